/*
 * Declares a colour space whose answers follow from its type alone, with no fields added to those
 * of the base class.
 */
#pragma once

#include "model/resources/GODeviceColorSpace.h"

// The DeviceRGB space: three components in [0, 1], RGB values, black by default.
class GODeviceRGBSpace : public GODeviceColorSpace {
public:
    // GetKindSet adds this number to the kinds of the base class.
    static constexpr int32_t kKind = 66;

    explicit GODeviceRGBSpace(const GAObject& object) : GODeviceColorSpace(object) {}

    const GOObjectKindSet& GetKindSet() const override;
    GOResource* CloneResource(GOCloneStrategy& strategy) const override;
    void ClampValue(GOColorValue& value) const override;
    std::unique_ptr<GOColorValue> AdoptValue(std::unique_ptr<GOColorValue> value) const override;
    std::unique_ptr<GOColorValue> CreateDefaultValue() const override;
    bool IsEquivalent(const GOColorSpaceResource& other) const override;
    ColorSpaceType GetType() const override { return kDeviceRGB; }
    void GetFamilyName(GBuffer& name) const override;
    // Must agree with the number of pairs GetComponentRanges appends.
    int32_t GetComponentCount() override { return 3; }
    int32_t GetComponentRanges(GTable<double>& ranges) override;

private:
    // Private, so copies are made through CloneResource, which also registers them.
    GODeviceRGBSpace(const GODeviceRGBSpace& source, GOCloneStrategy& strategy)
        : GODeviceColorSpace(source, strategy) {}
};
