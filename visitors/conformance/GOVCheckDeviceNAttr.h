#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Reports the objects that paint in a DeviceN space of a chosen kind (plain DeviceN or NChannel)
// carrying a chosen attribute entry. The DeviceN-attribute select finds them; the check builds
// it from its settings.
class GOVCheckDeviceNAttr : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4400;
    enum : int32_t { kAttributeTag = 1, kDeviceNTypeTag = 2 };

    GOVCheckDeviceNAttr(int32_t deviceNType, int32_t attribute);
    GOVCheckDeviceNAttr(const GOVCheckDeviceNAttr& other);
    ~GOVCheckDeviceNAttr() override;

    int32_t GetDeviceNType() const { return mDeviceNType; }
    int32_t GetAttribute() const { return mAttribute; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    // "Check if <kind> has <attribute>".
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    // Takes the values of the right types and rebuilds the select from them.
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void CheckShading(GOShading* shading) override;
    void CheckImageInterface(GOImageInterface* image) override;
    void CheckText(GOText* text) override;
    void CheckPath(GOPath* path) override;

private:
    void InstallSelectVisitor();
    void Report();

    int32_t mDeviceNType;
    int32_t mAttribute;
};

// Registers the prototype: NChannel spaces with dot gain.
void CreateCheckDeviceNAttr(GOVisitorRegistration&);
