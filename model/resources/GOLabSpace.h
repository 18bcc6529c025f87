#pragma once

#include "model/elements/GOCalibratedColorSpace.h"

// A Lab space: L in [0, 100], a and b in the pairs of "Range" ([-100, 100] each by default),
// with a white point and a black point.
class GOLabSpace : public GOCalibratedColorSpace {
public:
    static constexpr int32_t kKind = 62;

    explicit GOLabSpace(const GAObject& object) : GOCalibratedColorSpace(object) {}

    const GOObjectKindSet& GetKindSet() const override;
    GOResource* CloneResource(GOCloneStrategy& strategy) const override;
    void Process(GOVisitor& visitor) override;
    // Each component limited to its pair of GetComponentRanges; reading failures pass.
    void ClampValue(GOColorValue& value) const override;
    std::unique_ptr<GOColorValue> AdoptValue(std::unique_ptr<GOColorValue> value) const override;
    std::unique_ptr<GOColorValue> CreateDefaultValue() const override;
    bool IsEquivalent(const GOColorSpaceResource& other) const override;
    // White points first; then black points and the a and b ranges, all nearly equal. Reading
    // failures pass.
    bool IsEqual(const GOColorSpaceResource& other) const override;
    ColorSpaceType GetType() const override { return kLab; }
    int32_t GetComponentCount() override { return 3; }
    // (0, 100), then the two pairs of "Range" when it is an array, else (-100, 100) twice. A
    // failure empties the table and raises GOSimpleException 1112015.
    int32_t GetComponentRanges(GTable<double>& ranges) override;

private:
    GOLabSpace(const GOLabSpace& source, GOCloneStrategy& strategy)
        : GOCalibratedColorSpace(source, strategy) {}

    int32_t ReadRanges(GTable<double>& ranges) const;
};
