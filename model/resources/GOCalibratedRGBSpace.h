#pragma once

#include "model/elements/GOCalibratedColorSpace.h"

// A CalRGB space: three components in [0, 1] with a white point, a black point, three gammas
// and a matrix toward XYZ.
class GOCalibratedRGBSpace : public GOCalibratedColorSpace {
public:
    static constexpr int32_t kKind = 60;

    explicit GOCalibratedRGBSpace(const GAObject& object) : GOCalibratedColorSpace(object) {}

    const GOObjectKindSet& GetKindSet() const override;
    GOResource* CloneResource(GOCloneStrategy& strategy) const override;
    void Process(GOVisitor& visitor) override;
    void ClampValue(GOColorValue& value) const override;
    std::unique_ptr<GOColorValue> AdoptValue(std::unique_ptr<GOColorValue> value) const override;
    std::unique_ptr<GOColorValue> CreateDefaultValue() const override;
    bool IsEquivalent(const GOColorSpaceResource& other) const override;
    // White points first; then matrices, black points and gammas, all nearly equal. Reading
    // failures pass.
    bool IsEqual(const GOColorSpaceResource& other) const override;
    ColorSpaceType GetType() const override { return kCalRGB; }
    int32_t GetComponentCount() override { return 3; }
    int32_t GetComponentRanges(GTable<double>& ranges) override;

private:
    GOCalibratedRGBSpace(const GOCalibratedRGBSpace& source, GOCloneStrategy& strategy)
        : GOCalibratedColorSpace(source, strategy) {}
};
