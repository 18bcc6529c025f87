#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GFunction.h"

#include <cstdint>

// Paints one colorant of a DeviceN space on its own: one input, n outputs, the input on
// output k and 0 on every other. Chained before the space's tint transform it gives the colour
// of that colorant alone.
class GprSingleInputForDeviceNFunction : public GFunction {
public:
    // A negative or too large index puts the input on no output.
    GprSingleInputForDeviceNFunction(int32_t outputs, int32_t index);
    ~GprSingleInputForDeviceNFunction() override;

    void Evaluate(const GTable<double>& input, GTable<double>& output) override;
    int32_t GetInputCount() const override { return mDomain.GetCount() / 2; }
    int32_t GetOutputCount() const override { return mRange.GetCount() / 2; }
    int32_t GetDomainSize() const override { return mDomain.GetCount(); }
    int32_t GetRangeSize() const override { return mRange.GetCount(); }
    const GTable<double>& GetDomain() const override { return mDomain; }
    GTable<double> GetRange() const override { return mRange; }

private:
    int32_t mIndex;
    GTable<double> mDomain;
    GTable<double> mRange;
    GTable<double> mOutputTemplate;
};
