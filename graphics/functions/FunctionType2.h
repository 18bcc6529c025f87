#pragma once

#include "graphics/functions/Function.h"

#include <vector>

namespace GraphicsTools {

// An exponential-interpolation function (PDF type 2): C0 + x^N (C1 - C0). x^N comes from a
// table of 513 points over the domain, so evaluation never calls pow.
class FunctionType2 : public Function {
public:
    static constexpr int kTableSize = 513;

    FunctionType2();
    ~FunctionType2() override;

    void Evaluate(const double* inputs, double* outputs) override;
    void EvaluateScalar(double input, double* outputs) override;
    // n becomes the length of C0.
    void Init() override;
    bool IsLinear() override;

    std::vector<double> c0;
    std::vector<double> c1;
    double exponent = 1.0;
    std::vector<double> table;
};

} // namespace GraphicsTools
