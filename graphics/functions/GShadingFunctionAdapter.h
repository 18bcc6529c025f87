#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GFunction.h"

#include <cstdint>

// The function entry of a shading, one function with n outputs or n functions of one output
// each, presented as one n-output function. The functions are borrowed: the shading resource
// owns them and outlives the adapter.
class GShadingFunctionAdapter : public GFunction {
public:
    // At least one function.
    explicit GShadingFunctionAdapter(const GTable<GFunction*>& functions);
    ~GShadingFunctionAdapter() override;

    // Every function on the same input, their outputs appended in order.
    void Evaluate(const GTable<double>& input, GTable<double>& output) override;
    int32_t GetInputCount() const override;
    int32_t GetOutputCount() const override;
    int32_t GetDomainSize() const override;
    int32_t GetRangeSize() const override;
    const GTable<double>& GetDomain() const override { return mDomain; }
    GTable<double> GetRange() const override { return mRange; }
    // A change of the total lands on the last function: with f functions, k outputs in all
    // means k - f + 1 from the last one.
    bool CanSetOutputCount(int32_t count) const override;
    bool SetOutputCount(int32_t count) override;

private:
    GTable<GFunction*> mFunctions;
    GTable<double> mDomain;
    GTable<double> mRange;
};
