#pragma once

#include "core/memory/GSharedObject.h"
#include "visitors/framework/GOVDefaultChange.h"
#include "visitors/structure/GOVFontWidthDeltas.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

class GOFontResource;
class GOVisitorRegistration;
class GString;

// Rebuilds the width table (FirstChar, LastChar, Widths) of every Type 3 font whose Widths
// disagree with its glyph procedures by more than 5 glyph-space units, in a copy that replaces
// the font for the rest of the run, and re-spaces each text switched to the copy by the width
// changes, so that every glyph stays where it was drawn. The font's own dictionary and its other
// users stay untouched. No settings.
class GOVChangeType3FontWidths : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4970;

    GOVChangeType3FontWidths();
    // Shares the width-change maps of the rebuilt fonts.
    GOVChangeType3FontWidths(const GOVChangeType3FontWidths& other);
    ~GOVChangeType3FontWidths() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;
    // Forgets the rebuilt fonts.
    void FinishRun() override;

    int32_t ChangeFontResource(GOFontResource* font) override;
    int32_t ChangeTextBase(GOTextBase* text) override;

    // The rebuilt fonts of this run.
    int32_t GetReplacementCount() const { return int32_t(mReplacements.size()); }

private:
    struct Replacement {
        GSharedObject<GOFontResource> font;
        std::shared_ptr<const GOVWidthDeltaMap> deltas;
    };
    // By rebuilt copy.
    std::unordered_map<const GOFontResource*, Replacement> mReplacements;
};

void CreateChangeType3FontWidths(GOVisitorRegistration&);
