#pragma once

#include "core/memory/GSharedObject.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <map>
#include <utility>

class GADoc;
class GOFontResource;
class GOVisitorRegistration;

// Removes the glyph sets of fonts, the CharSet of a Type 1 font's descriptor and the CIDSet of a
// Type 0 font's descendant descriptor: each text and clipping text in such a font moves to one
// copy of the font without it, and the document's glyph-set mode becomes 1 (removed), so that
// what writes glyph sets later leaves them out too. Other font kinds are left alone.
class GOVChangeRemoveGlyphSet : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4939;

    GOVChangeRemoveGlyphSet();
    GOVChangeRemoveGlyphSet(const GOVChangeRemoveGlyphSet& other);
    ~GOVChangeRemoveGlyphSet() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PrepareRun() override;
    void VisitDocument(GODocument* document) override;
    int32_t ChangeTextBase(GOTextBase* textBase) override;
    void ConfigurationCreated() override;

    // Mode 1, or mode 2 in a document of a PDF major version above 1.
    static bool IsRemovalWanted(const GADoc& document);

private:
    // The font's copy without glyph set, made once per run; null when the font has none.
    GOFontResource* GetCopyWithoutGlyphSet(GOFontResource& font);

    // By font: the font held, and its copy (none when it keeps its glyph set).
    std::map<GOFontResource*,
             std::pair<GSharedObject<GOFontResource>, GSharedObject<GOFontResource>>>
        mCopies;
};

void CreateChangeRemoveGlyphSet(GOVisitorRegistration& registration);
