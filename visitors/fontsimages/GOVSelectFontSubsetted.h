#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the texts and clipping texts whose font is an embedded subset.
class GOVSelectFontSubsetted : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 1235;

    GOVSelectFontSubsetted();
    ~GOVSelectFontSubsetted() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    // No settings: nothing is written or read.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    bool SelectTextBase(GOTextBase* textBase) override;
};

void CreateSelectFontSubsetted(GOVisitorRegistration& registration);
