#pragma once

#include "graphics/functions/Function.h"

#include <cstdint>
#include <utility>
#include <vector>

class GAStream;
class GInStream;

namespace GraphicsTools {

// A sampled function (PDF type 0): multilinear (order 1) or cubic-spline (order 3)
// interpolation in a table of samples, then Decode (or Range) and the Range clip.
class FunctionType0 : public Function {
public:
    // The most values (outputs times grid points) a table may hold: far above any real table,
    // it keeps a hostile Size array from allocating without bound or evaluating for ever.
    static constexpr int64_t kMaxSampleValues = int64_t(1) << 24;
    // Multi-input evaluation recurses once per input.
    static constexpr int32_t kMaxLinearInputs = 63;
    static constexpr int32_t kMaxCubicInputs = 64;

    FunctionType0();
    ~FunctionType0() override;

    void Evaluate(const double* inputs, double* outputs) override;
    void EvaluateScalar(double input, double* outputs) override;
    // m is the number of Domain pairs and n the number of Range pairs.
    void Init() override;
    bool IsLinear() override;

    // Reads count samples of bitsPerSample bits (1 to 32), most significant bit first, from the
    // decoded stream data, as values in [0, 1]; bytes missing at the end read as zero. A count
    // outside 1 to kMaxSampleValues or another bit width leaves samples empty, which Init reports.
    static void ReadSamples(const GAStream& stream, int32_t count, int32_t bitsPerSample,
                            std::vector<double>& samples);
    // The same from the stream's decoded data; a null source reads as all zero.
    static void ReadSamples(GInStream* data, int32_t count, int32_t bitsPerSample,
                            std::vector<double>& samples);

    // The second derivatives of the natural cubic spline through count values at unit spacing
    // (values[k * stride]); q is scratch of count doubles. Needs count >= 4.
    static void SecondDerivatives(const double* values, int64_t stride, int32_t count, double* q,
                                  double* result);
    // The spline's value at position d in [0, count - 1].
    static double CubicValue(const double* values, int64_t stride, int32_t count,
                             const double* secondDerivatives, double d);

    std::vector<std::pair<double, double>> encode;
    std::vector<std::pair<double, double>> decode;
    int32_t order = 1;
    std::vector<int32_t> size;
    std::vector<double> samples;
    int32_t sampleCount = 0;
    std::vector<double> workA;
    std::vector<double> workB;
    std::vector<double> secondDerivatives;

private:
    // The position of x in the sample grid of input j, inside [0, Size j - 1] even for a NaN
    // input or a zero-width domain (which take the position of the domain start).
    double EncodedPosition(int32_t j, double x) const;
    void Decode(const double* interpolated, double* outputs) const;
    void EvaluateMultilinear(double* outputs);
    void AddCorners(int32_t j, double weight, int64_t offset, double* outputs) const;
    void EvaluateTensorCubic(double* outputs);

    // Per input: the offset of one step along it in the sample table (n times the grid points
    // of the inputs before it).
    std::vector<int64_t> mStrides;
    std::vector<int32_t> mLower;
    std::vector<int32_t> mUpper;
    std::vector<double> mFraction;
    std::vector<double> mPosition;
    std::vector<double> mScalarInputs;
    std::vector<double> mInterpolated;
    std::vector<double> mSplineScratch;
};

} // namespace GraphicsTools
