#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOPage;
class GOVisitorRegistration;
class GString;

// Reports every page whose media box does not start at the origin (within a thousandth of a
// point, unless a coordinates rounding rule decides).
class GOVCheckMediaBoxOrigin : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 4502;

    GOVCheckMediaBoxOrigin();
    ~GOVCheckMediaBoxOrigin() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void CheckPage(GOPage* page) override;
};

void CreateCheckMediaBoxOrigin(GOVisitorRegistration&);
