#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GFunction.h"

#include <cstdint>
#include <functional>

namespace functiontests {

// A function given by a callable: m inputs to n outputs over a domain and a range.
class GCallableFunction : public GFunction {
public:
    using Body = std::function<void(const double* in, double* out)>;

    // outputs defaults to the range's count; a function without range names it.
    GCallableFunction(GTable<double> domain, GTable<double> range, Body body, int32_t outputs = -1)
        : mDomain(domain), mRange(range), mBody(body),
          mOutputs(outputs >= 0 ? outputs : range.GetCount() / 2) {}
    void Evaluate(const GTable<double>& input, GTable<double>& output) override {
        ++mEvaluations;
        output.Resize(GetOutputCount());
        mBody(input.GetElements(), output.GetElements());
    }
    int32_t GetInputCount() const override { return mDomain.GetCount() / 2; }
    int32_t GetOutputCount() const override { return mOutputs; }
    int32_t GetDomainSize() const override { return mDomain.GetCount(); }
    int32_t GetRangeSize() const override { return mRange.GetCount(); }
    const GTable<double>& GetDomain() const override { return mDomain; }
    GTable<double> GetRange() const override { return mRange; }

    int32_t mEvaluations = 0;

private:
    GTable<double> mDomain;
    GTable<double> mRange;
    Body mBody;
    int32_t mOutputs;
};

} // namespace functiontests
