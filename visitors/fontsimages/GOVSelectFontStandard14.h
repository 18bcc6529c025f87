#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the texts and clipping texts whose font is a Type 1 font named like one of the 14
// standard fonts (subset tags left out; case, spaces, hyphens, underscores and commas ignored).
class GOVSelectFontStandard14 : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 1236;

    GOVSelectFontStandard14();
    ~GOVSelectFontStandard14() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    // No settings: nothing is written or read.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    bool SelectTextBase(GOTextBase* textBase) override;
};

void CreateSelectFontStandard14(GOVisitorRegistration& registration);
