#pragma once

#include "core/geometry/GMatrix.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GRefCount.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"

#include <cstdint>
#include <memory>
#include <vector>

class GBuffer;
class GOContentObject;
class GOTaggedRecord;

// A sample text the user grabbed from a page (a footer such as "page 7 of 12"): copies of its
// text objects, the matrix kept for the file and the matrix applied to the objects it makes, the
// text read from the objects and the number runs found in that text. A number run is a maximal
// run of ASCII digits within one text object, counted in reading order (object order, then glyph
// order) from 1; the text holds one line per text object, so no run crosses two objects. The
// grab is shared by the clones of the action that holds it and never changes once made.
class GOVGrabbedTextInfo : public GRefCount {
public:
    using Objects = std::vector<std::unique_ptr<GOContentObject>>;
    // A number run: where it stands in the text (UTF-16 units) and in its text object.
    struct NumberRun {
        int32_t start = 0;
        int32_t length = 0;
        int32_t object = 0;
        // The first glyph's segment and byte offset, the last glyph's segment and the byte after
        // it.
        int32_t firstSegment = 0;
        int32_t firstOffset = 0;
        int32_t lastSegment = 0;
        int32_t endOffset = 0;
    };

    // Takes the objects; objects that are no text are kept and copied but hold no runs.
    GOVGrabbedTextInfo(Objects objects, const GMatrix& fileMatrix, const GMatrix& objectMatrix);
    GOVGrabbedTextInfo(const GOVGrabbedTextInfo&) = delete;
    GOVGrabbedTextInfo& operator=(const GOVGrabbedTextInfo&) = delete;
    ~GOVGrabbedTextInfo() override;

    const GMatrix& GetFileMatrix() const { return mFileMatrix; }
    const GMatrix& GetObjectMatrix() const { return mObjectMatrix; }
    const Objects& GetObjects() const { return mObjects; }
    const GString& GetText() const { return mText; }
    const std::vector<NumberRun>& GetNumberRuns() const { return mRuns; }

    // Appends copies of the grabbed objects to out, the sequence-th number run (from 1) holding
    // the decimal number instead of its digits, each digit written with the code the grabbed
    // text uses for it in that font, else with the font's encoding (a digit neither gives is
    // left out). A sequence number that names no run gives plain copies.
    void MakeNumberObjects(int32_t sequence, int64_t number, Objects& out) const;
    // Whether a grabbed text object uses a font with an embedded subset program.
    bool UsesSubsetFont() const;

    // Stores copies of the objects in the record's object repository under the name the key tag
    // holds, or under a new name made unique from the base name (written under the key tag).
    // Nothing without a repository.
    void StoreObjects(const GOTaggedRecord& record, int32_t keyTag, const GBuffer& baseName) const;
    // The grab rebuilt from the repository objects named under the key tag and the two matrices;
    // null without the tag or a repository. Objects the repository cannot read are left out.
    static GSharedObject<GOVGrabbedTextInfo> Load(const GOTaggedRecord& record, int32_t keyTag,
                                                  const GMatrix& fileMatrix,
                                                  const GMatrix& objectMatrix);

private:
    void FindNumberRuns();

    Objects mObjects;
    GMatrix mFileMatrix;
    GMatrix mObjectMatrix;
    GString mText;
    std::vector<NumberRun> mRuns;
};

// Stored data and panes know this number.
QZV_VALUE_TYPE_CODE(1027, GSharedObject<GOVGrabbedTextInfo>);
