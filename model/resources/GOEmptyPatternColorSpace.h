#pragma once

#include "model/resources/GOPatternResource.h"

// The plain pattern space, /Pattern or [/Pattern]: which pattern paints is up to the colour
// operand, so the space itself has no values, no base space and nothing to visit.
class GOEmptyPatternColorSpace : public GOPatternResource {
public:
    static constexpr int32_t kKind = 70;

    explicit GOEmptyPatternColorSpace(const GAObject& object) : GOPatternResource(object) {}

    const GOObjectKindSet& GetKindSet() const override;
    GOResource* CloneResource(GOCloneStrategy& strategy) const override;
    void Process(GOVisitor& visitor) override;
    void ClampValue(GOColorValue& value) const override;
    std::unique_ptr<GOColorValue> AdoptValue(std::unique_ptr<GOColorValue> value) const override;
    std::unique_ptr<GOColorValue> CreateDefaultValue() const override;
    bool IsEquivalent(const GOColorSpaceResource& other) const override;
    bool IsEqual(const GOColorSpaceResource& other) const override;
    ColorSpaceType GetType() const override { return kEmptyPattern; }
    void GetFamilyName(GBuffer& name) const override;
    // Raises GOSimpleException 1118500.
    GOColorSpaceResource* GetBaseSpace() override;
    void GetBBox(GRectBase<double>& box) override;
    void GetMatrix(GMatrix& matrix) override;
    void SetMatrix(const GMatrix& matrix) override;

private:
    GOEmptyPatternColorSpace(const GOEmptyPatternColorSpace& source, GOCloneStrategy& strategy)
        : GOPatternResource(source, strategy) {}
};
