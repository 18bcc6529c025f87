#include "graphics/functions/FunctionType2.h"

#include "graphics/functions/Exception.h"

#include <cmath>

namespace GraphicsTools {

FunctionType2::FunctionType2() {
    inputCount = 1;
    outputCount = 1;
}

FunctionType2::~FunctionType2() = default;

void FunctionType2::Evaluate(const double* inputs, double* outputs) {
    EvaluateScalar(inputs[0], outputs);
}

void FunctionType2::EvaluateScalar(double input, double* outputs) {
    const double d0 = domain[0].first;
    const double d1 = domain[0].second;
    const double x = ClipToInterval(input, d0, d1);
    double t = 512.0 / (d1 - d0) * (x - d0);
    // A NaN input or a zero-width domain reads the table at the domain start.
    if (!(t > 0.0))
        t = 0.0;
    else if (t > 512.0)
        t = 512.0;
    const int k = static_cast<int>(t);
    const double f = k == 512
                         ? table[512]
                         : table[size_t(k)] + (table[size_t(k + 1)] - table[size_t(k)]) * (t - k);
    for (int32_t j = 0; j < outputCount; ++j)
        outputs[j] = (c1[size_t(j)] - c0[size_t(j)]) * f + c0[size_t(j)];
    ClipToRange(outputs);
}

void FunctionType2::Init() {
    if (domain.empty())
        throw Exception("Type 2 function data missing");
    if (c0.empty()) {
        c0.assign(1, 0.0);
        outputCount = 1;
    }
    if (c1.empty()) {
        c1.assign(1, 1.0);
        outputCount = 1;
    }
    // Evaluation writes one output per C0 entry, whatever the factory counted.
    outputCount = static_cast<int32_t>(c0.size());
    AllocateOutputBuffer();
    if (domain.size() != 1 || c0.size() != c1.size())
        throw Exception("Inconsistent type 2 function data");
    if (!range.empty() && range.size() != 2 * c0.size())
        throw Exception("Inconsistent type 2 Range data");
    inputCount = 1;
    const double d0 = domain[0].first;
    const double d1 = domain[0].second;
    table.resize(kTableSize);
    // x^1 is x itself, bit for bit: the linear table (nearly every shading's) takes no pow.
    const bool linear = exponent == 1.0;
    for (int i = 0; i < 512; ++i) {
        const double x = (d1 - d0) * (i * 0.001953125) + d0;
        table[size_t(i)] = linear ? x : std::pow(x, exponent);
    }
    table[512] = linear ? d1 : std::pow(d1, exponent);
}

bool FunctionType2::IsLinear() {
    return exponent == 1.0;
}

} // namespace GraphicsTools
