#pragma once

#include "core/containers/GTable.h"
#include "model/elements/GOCalibratedColorSpace.h"
#include "model/resources/GORGBValue.h"

#include <memory>
#include <utility>

// A CalRGB space as far as the calibrated base leaves it to its subclasses, answered plainly:
// RGB values, three components in [0, 1]. Spaces of the same family are equivalent; they are
// equal only with equivalent definitions, so a different white point tells them apart.
class GOTestCalRGBSpace : public GOCalibratedColorSpace {
public:
    explicit GOTestCalRGBSpace(const GAObject& object) : GOCalibratedColorSpace(object) {}

    GOResource* CloneResource(GOCloneStrategy& strategy) const override {
        return Registered(new GOTestCalRGBSpace(*this, strategy));
    }
    void Process(GOVisitor&) override {}
    void ClampValue(GOColorValue&) const override {}
    std::unique_ptr<GOColorValue> AdoptValue(std::unique_ptr<GOColorValue> value) const override {
        if (value && value->GetKind() != GOColorValue::kRGB)
            return nullptr;
        return value;
    }
    std::unique_ptr<GOColorValue> CreateDefaultValue() const override {
        return std::make_unique<GORGBValue>(0, 0, 0);
    }
    bool IsEquivalent(const GOColorSpaceResource& other) const override {
        return other.GetType() == kCalRGB;
    }
    bool IsEqual(const GOColorSpaceResource& other) const override {
        return &other == this || (IsEquivalent(other) && HasEquivalentDefinition(other));
    }
    ColorSpaceType GetType() const override { return kCalRGB; }
    int32_t GetComponentCount() override { return 3; }
    int32_t GetComponentRanges(GTable<double>& ranges) override {
        for (int32_t i = 0; i < 3; ++i) {
            ranges.Append(0.0);
            ranges.Append(1.0);
        }
        return 3;
    }

private:
    GOTestCalRGBSpace(const GOTestCalRGBSpace& source, GOCloneStrategy& strategy)
        : GOCalibratedColorSpace(source, strategy) {}
};
