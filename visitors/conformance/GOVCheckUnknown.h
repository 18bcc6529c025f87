#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports the content objects that stand for operators the content parser does not know.
class GOVCheckUnknown : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 3208;

    GOVCheckUnknown();
    GOVCheckUnknown(const GOVCheckUnknown& other);
    ~GOVCheckUnknown() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    // No settings of its own.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;
    void CheckUnknownObject(GOUnknownObject* unknownObject) override;
};

void CreateCheckUnknown(GOVisitorRegistration& registration);
