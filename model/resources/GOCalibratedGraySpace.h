#pragma once

#include "model/elements/GOCalibratedColorSpace.h"

// A CalGray space: one component in [0, 1] with a white point, a black point and a gamma.
class GOCalibratedGraySpace : public GOCalibratedColorSpace {
public:
    static constexpr int32_t kKind = 59;

    explicit GOCalibratedGraySpace(const GAObject& object) : GOCalibratedColorSpace(object) {}

    const GOObjectKindSet& GetKindSet() const override;
    GOResource* CloneResource(GOCloneStrategy& strategy) const override;
    void Process(GOVisitor& visitor) override;
    void ClampValue(GOColorValue& value) const override;
    std::unique_ptr<GOColorValue> AdoptValue(std::unique_ptr<GOColorValue> value) const override;
    std::unique_ptr<GOColorValue> CreateDefaultValue() const override;
    bool IsEquivalent(const GOColorSpaceResource& other) const override;
    // White points, then black points, then gammas, each nearly equal; reading failures pass.
    bool IsEqual(const GOColorSpaceResource& other) const override;
    ColorSpaceType GetType() const override { return kCalGray; }
    int32_t GetComponentCount() override { return 1; }
    int32_t GetComponentRanges(GTable<double>& ranges) override;

private:
    GOCalibratedGraySpace(const GOCalibratedGraySpace& source, GOCloneStrategy& strategy)
        : GOCalibratedColorSpace(source, strategy) {}
};
