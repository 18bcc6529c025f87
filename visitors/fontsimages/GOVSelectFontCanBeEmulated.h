#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the texts and clipping texts whose font a viewer can emulate: a Type 1 or TrueType
// font whose flags hold the Nonsymbolic bit.
class GOVSelectFontCanBeEmulated : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 1237;

    GOVSelectFontCanBeEmulated();
    ~GOVSelectFontCanBeEmulated() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    // No settings: nothing is written or read.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    bool SelectTextBase(GOTextBase* textBase) override;
};

void CreateSelectFontCanBeEmulated(GOVisitorRegistration& registration);
