#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Reports the objects that paint in a DeviceN space naming spot colorants its colorant
// definitions lack. The undefined-colorant select finds them.
class GOVCheckDeviceNColorants : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4370;

    GOVCheckDeviceNColorants();
    GOVCheckDeviceNColorants(const GOVCheckDeviceNColorants& other);
    ~GOVCheckDeviceNColorants() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void CheckShading(GOShading* shading) override;
    void CheckImageInterface(GOImageInterface* image) override;
    void CheckText(GOText* text) override;
    void CheckPath(GOPath* path) override;

private:
    void Report();
};

void CreateCheckDeviceNColorants(GOVisitorRegistration&);
