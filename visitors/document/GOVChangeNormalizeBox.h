#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Clips the crop, trim, bleed and art boxes of each selected page to its media box and removes
// those that are empty or lie wholly outside it.
class GOVChangeNormalizeBox : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4518;

    GOVChangeNormalizeBox();
    ~GOVChangeNormalizeBox() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    int32_t ChangePage(GOPage* page) override;

private:
    // Whether the box of the kind was rewritten or removed.
    bool NormalizeBox(GOPage& page, int32_t kind);
};

void CreateChangeNormalizeBox(GOVisitorRegistration& registration);
