/*
 * Declares the one-component gray space as a set of overrides of GODeviceColorSpace, made either
 * from a PDF object or by cloning.
 */
#pragma once

#include "model/resources/GODeviceColorSpace.h"

// The DeviceGray space: one component in [0, 1], tint values, black by default.
class GODeviceGraySpace : public GODeviceColorSpace {
public:
    // Joined to the base's kinds by GetKindSet.
    static constexpr int32_t kKind = 65;

    explicit GODeviceGraySpace(const GAObject& object) : GODeviceColorSpace(object) {}

    const GOObjectKindSet& GetKindSet() const override;
    GOResource* CloneResource(GOCloneStrategy& strategy) const override;
    void ClampValue(GOColorValue& value) const override;
    std::unique_ptr<GOColorValue> AdoptValue(std::unique_ptr<GOColorValue> value) const override;
    std::unique_ptr<GOColorValue> CreateDefaultValue() const override;
    bool IsEquivalent(const GOColorSpaceResource& other) const override;
    // The value that IsEquivalent compares on the other space.
    ColorSpaceType GetType() const override { return kDeviceGray; }
    void GetFamilyName(GBuffer& name) const override;
    // Must agree with the number of pairs GetComponentRanges appends.
    int32_t GetComponentCount() override { return 1; }
    int32_t GetComponentRanges(GTable<double>& ranges) override;

private:
    // Private, so that copies are made only through CloneResource, which passes them to
    // Registered.
    GODeviceGraySpace(const GODeviceGraySpace& source, GOCloneStrategy& strategy)
        : GODeviceColorSpace(source, strategy) {}
};
