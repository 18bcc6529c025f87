#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports the texts and clipping texts set in the classic system fonts named after cities, as
// its attached GOVSelectCityFonts finds them. It has no settings.
class GOVCheckCityFonts : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 3128;

    GOVCheckCityFonts();
    GOVCheckCityFonts(const GOVCheckCityFonts& other);
    ~GOVCheckCityFonts() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void CheckTextBase(GOTextBase* textBase) override;
    void ConfigurationCreated() override;
};

void CreateCheckCityFonts(GOVisitorRegistration& registration);
