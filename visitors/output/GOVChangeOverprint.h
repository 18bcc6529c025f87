#pragma once

#include "core/containers/GDict.h"
#include "pdf/objects/GAObject.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GAObjectImp;
class GOColorSpaceResource;
class GOVisitorRegistration;
class GString;

// Sets the fill and stroke overprint flags of the objects it visits, and rewrites the graphics
// state that a shading pattern carries when such a pattern paints a path, a text or an image:
// each pattern is copied once per side, and every later use of it gets the same copy.
class GOVChangeOverprint : public GOVDefaultChange {
public:
    static constexpr int32_t kChangeID = 1003;
    static constexpr int32_t kBlackTextID = 1016;
    static constexpr int32_t kWhiteTextID = 1017;
    enum : int32_t {
        kFillRequestTag = 1,
        kOldFillRequestTag = 2,
        kStrokeRequestTag = 3,
        kOldStrokeRequestTag = 4,
    };
    // Requests.
    enum : int32_t { kOff = 0, kOn = 2, kUnchanged = 999 };
    // Construction codes of the three ids.
    enum : int32_t { kGeneral = 0, kWhiteTextToKnockout = 1, kBlackTextToOverprint = 2 };

    GOVChangeOverprint(int32_t fillRequest, int32_t strokeRequest, int32_t code);
    // Copies the requests; the pattern tables start empty.
    GOVChangeOverprint(const GOVChangeOverprint& other);
    ~GOVChangeOverprint() override;

    int32_t GetFillRequest() const { return mFillRequest; }
    int32_t GetStrokeRequest() const { return mStrokeRequest; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    int32_t ChangeElement(GOElement* element) override;
    int32_t ChangePath(GOPath* path) override;
    int32_t ChangeText(GOText* text) override;
    int32_t ChangeImageInterface(GOImageInterface* image) override;

    // The rewritten copy of a shading pattern for one side, null when the space is no shading
    // pattern, has no graphics state or already prints as requested. Borrowed.
    GOColorSpaceResource* RewritePattern(GOColorSpaceResource* space, bool stroke);

private:
    using Replacements = GDict<GAObjectImp*, GAObject>;

    template <class Element>
    int32_t ChangePainted(Element& element);

    int32_t mFillRequest;
    int32_t mStrokeRequest;
    int32_t mCode;
    // Keyed by the pattern's object, which the value's copy keeps referring to.
    Replacements mFillReplacements;
    Replacements mStrokeReplacements;
    // The originals, held so that no key's address is given to another object meanwhile.
    GTable<GAObject> mHeldOriginals;
};

// Registers the three prototypes (1003, 1017, 1016), all setting fill and stroke to overprint.
void CreateChangeOverprint(GOVisitorRegistration&);
