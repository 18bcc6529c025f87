/*
 * Declares the device space for CMYK, where type, component count and ranges are constants rather
 * than data read from the PDF object.
 */
#pragma once

#include "model/resources/GODeviceColorSpace.h"

// The DeviceCMYK space: four components in [0, 1], CMYK values, full black by default.
class GODeviceCMYKSpace : public GODeviceColorSpace {
public:
    static constexpr int32_t kKind = 64;

    explicit GODeviceCMYKSpace(const GAObject& object) : GODeviceColorSpace(object) {}

    const GOObjectKindSet& GetKindSet() const override;
    GOResource* CloneResource(GOCloneStrategy& strategy) const override;
    void ClampValue(GOColorValue& value) const override;
    std::unique_ptr<GOColorValue> AdoptValue(std::unique_ptr<GOColorValue> value) const override;
    std::unique_ptr<GOColorValue> CreateDefaultValue() const override;
    bool IsEquivalent(const GOColorSpaceResource& other) const override;
    ColorSpaceType GetType() const override { return kDeviceCMYK; }
    void GetFamilyName(GBuffer& name) const override;
    // Has to agree with the number of pairs GetComponentRanges appends and with the count
    // AdoptValue asks of an N value.
    int32_t GetComponentCount() override { return 4; }
    int32_t GetComponentRanges(GTable<double>& ranges) override;

private:
    // Private, so that copies are made through CloneResource, which also registers them.
    GODeviceCMYKSpace(const GODeviceCMYKSpace& source, GOCloneStrategy& strategy)
        : GODeviceColorSpace(source, strategy) {}
};
