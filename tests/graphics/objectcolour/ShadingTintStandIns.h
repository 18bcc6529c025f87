/*
 * Supplies an affine function for checking conversions against values worked out by hand. The
 * constructor fixes the coefficients and a 0 to 1 interval per input and output, and Evaluate then
 * reads them without changing them.
 */
#pragma once

// Tint functions whose results the shading conversion tests know exactly.

#include "core/containers/GTable.h"
#include "core/geometry/GFunction.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace shadingtintstandins {

// out = bias + matrix * in, row by row: a tint function whose results the tests know exactly.
class AffineTint : public GFunction {
public:
    // The matrix is row-major with one row per bias entry, so it needs bias.size() * inputs
    // values. With two inputs, bias {0.1, 0} and matrix {0.5, 0, 0, 1}, the input (1, 0.5) gives
    // (0.6, 0.5).
    AffineTint(int32_t inputs, std::vector<double> bias, std::vector<double> matrix)
        : mBias(std::move(bias)), mMatrix(std::move(matrix)) {
        for (int32_t i = 0; i < inputs; ++i) {
            mDomain.Append(0.0);
            mDomain.Append(1.0);
        }
        for (size_t i = 0; i < mBias.size(); ++i) {
            mRange.Append(0.0);
            mRange.Append(1.0);
        }
    }
    void Evaluate(const GTable<double>& input, GTable<double>& output) override {
        output.RemoveAll();
        const int32_t n = GetInputCount();
        for (size_t j = 0; j < mBias.size(); ++j) {
            double value = mBias[j];
            // Inputs absent from a short table add nothing, as if zero. The sum is not clamped to
            // mRange.
            for (int32_t i = 0; i < n && i < input.GetCount(); ++i)
                value += mMatrix[j * n + i] * input[i];
            output.Append(value);
        }
    }
    int32_t GetInputCount() const override { return mDomain.GetCount() / 2; }
    int32_t GetOutputCount() const override { return int32_t(mBias.size()); }
    int32_t GetDomainSize() const override { return mDomain.GetCount(); }
    int32_t GetRangeSize() const override { return mRange.GetCount(); }
    const GTable<double>& GetDomain() const override { return mDomain; }
    GTable<double> GetRange() const override { return mRange; }

private:
    std::vector<double> mBias;
    std::vector<double> mMatrix;
    GTable<double> mDomain;
    GTable<double> mRange;
};

} // namespace shadingtintstandins
