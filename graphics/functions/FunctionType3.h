#pragma once

#include "graphics/functions/Function.h"

#include <memory>
#include <vector>

namespace GraphicsTools {

// A stitching function (PDF type 3): Bounds cut the one-input domain into k intervals, each
// mapped through its Encode pair onto one of k one-input sub-functions.
class FunctionType3 : public Function {
public:
    FunctionType3();
    ~FunctionType3() override;

    void Evaluate(const double* inputs, double* outputs) override;
    void EvaluateScalar(double input, double* outputs) override;
    // Inits every sub-function too; n comes from the Range, else from the first sub-function.
    void Init() override;
    bool IsLinear() override;

    std::vector<std::shared_ptr<Function>> functions;
    std::vector<double> bounds;
    std::vector<double> encode;
    bool firstBoundAtStart = false;
    bool lastBoundAtEnd = false;

private:
    // Set while Init runs, so that a function reached again through its own sub-functions is
    // refused instead of recursing for ever.
    bool mInitialising = false;
};

} // namespace GraphicsTools
