#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GFunction.h"

#include <cstdint>

// The function of the colour-curve fix for one colour space: component i goes through curve i
// (a null curve passes it unchanged) and is clamped to 0..1. Domain and range are 0..1 per
// channel. The curves are borrowed: whoever made them keeps them alive while this is in use.
class GOCombinedColorCurvesFunction : public GFunction {
public:
    explicit GOCombinedColorCurvesFunction(const GTable<GFunction*>& curves);
    ~GOCombinedColorCurvesFunction() override;

    void Evaluate(const GTable<double>& input, GTable<double>& output) override;
    int32_t GetInputCount() const override;
    int32_t GetOutputCount() const override;
    int32_t GetDomainSize() const override;
    int32_t GetRangeSize() const override;
    const GTable<double>& GetDomain() const override;
    GTable<double> GetRange() const override;

private:
    GTable<GFunction*> mCurves;
    GTable<double> mDomain;
    GTable<double> mRange;
};
