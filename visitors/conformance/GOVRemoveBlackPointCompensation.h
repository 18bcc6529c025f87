#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Takes the black-point compensation setting off every element of the page and soft-mask
// contents, so that the element follows the default.
class GOVRemoveBlackPointCompensation : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4956;

    GOVRemoveBlackPointCompensation();
    GOVRemoveBlackPointCompensation(const GOVRemoveBlackPointCompensation& other);
    ~GOVRemoveBlackPointCompensation() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    int32_t ChangeElement(GOElement* element) override;
};

void CreateRemoveBlackPointCompensation(GOVisitorRegistration&);
