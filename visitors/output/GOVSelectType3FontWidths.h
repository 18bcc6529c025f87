#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOTextBase;
class GOVisitorRegistration;
class GString;

// Selects texts and clip texts set in a Type 3 font whose Widths entry for a character they use
// differs by more than one glyph-space unit from the width the character's glyph procedure
// declares (d0 or d1). Characters without a glyph procedure are not compared. No settings.
class GOVSelectType3FontWidths : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4963;

    GOVSelectType3FontWidths();
    ~GOVSelectType3FontWidths() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectTextBase(GOTextBase* text) override;
};

void CreateSelectType3FontWidths(GOVisitorRegistration&);
