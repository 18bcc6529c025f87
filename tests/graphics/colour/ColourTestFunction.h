#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GFunction.h"

#include <functional>
#include <utility>

namespace colourtest {

// A one-in, one-out function given by a lambda, standing in for a PDF transfer, black-generation
// or undercolour-removal function.
class LambdaFunction : public GFunction {
public:
    explicit LambdaFunction(std::function<double(double)> f) : mF(std::move(f)) {}
    void Evaluate(const GTable<double>& input, GTable<double>& output) override {
        output.RemoveAll();
        output.Append(mF(input[0]));
    }
    int32_t GetInputCount() const override { return 1; }
    int32_t GetOutputCount() const override { return 1; }
    int32_t GetDomainSize() const override { return 2; }
    int32_t GetRangeSize() const override { return 0; }
    const GTable<double>& GetDomain() const override { return mDomain; }
    GTable<double> GetRange() const override { return GTable<double>(); }

private:
    std::function<double(double)> mF;
    GTable<double> mDomain{0.0, 1.0};
};

inline GTable<double> Values(std::initializer_list<double> values) {
    return GTable<double>(values);
}

} // namespace colourtest
