#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GFunction.h"
#include "core/memory/GAutoPtr.h"

#include <cstdint>

// The table-driven function: a grid of samples over an m-dimensional domain with n outputs per
// grid point, interpolated multilinearly (order 1) or piecewise-cubically (order 3), then
// decoded from the sample range into the decode pairs and clipped to the range.
//
// Grid point (k0, ..., k(m-1)) has the flat number k0 + Size0 * (k1 + Size1 * (...)), the first
// input varying fastest; its output i is sample n * flat + i.
//
// The tables may come from a document, so evaluation never reads outside them: grid indices
// stay inside the sizes (a missing size counts as 1), and a sample beyond the samples table
// reads as 0. Nothing throws; inconsistent tables give meaningless values, not faults.
class GSampledFunction final : public GFunction {
public:
    GSampledFunction();
    // Samples the function at every point of the regular grid over its domain.
    GSampledFunction(GFunction& function, const GTable<int32_t>& sizes);
    GSampledFunction(GFunction& function, int32_t count);
    // Samples the chain: the first function on each grid point, every further one on the
    // previous outputs. The domain is the first function's, the range the last one's.
    GSampledFunction(const GTable<GFunction*>& chain, const GTable<int32_t>& sizes);
    GSampledFunction(const GSampledFunction&) = delete;
    GSampledFunction(GSampledFunction&& source);
    GSampledFunction& operator=(const GSampledFunction&) = delete;
    // Takes over the source's tables; the source is left empty.
    GSampledFunction& operator=(GSampledFunction&& source);
    ~GSampledFunction() override;

    void Evaluate(const GTable<double>& input, GTable<double>& output) override;
    int32_t GetInputCount() const override { return mInputCount; }
    int32_t GetOutputCount() const override { return mOutputCount; }
    int32_t GetDomainSize() const override { return mDomain.GetCount(); }
    int32_t GetRangeSize() const override { return mRange.GetCount(); }
    const GTable<double>& GetDomain() const override { return mDomain; }
    GTable<double> GetRange() const override { return mRange; }

    // None of the setters validates; each makes the next evaluation rebuild what it derives
    // from the tables.
    void SetDomain(const GTable<double>& domain);
    void SetRange(const GTable<double>& range);
    // 3 for cubic interpolation, which needs at least 4 samples along every input; any other
    // value interpolates linearly.
    void SetOrder(int32_t order);
    void SetSizes(const GTable<int32_t>& sizes);
    void SetSamples(const GTable<double>& samples, const GTable<int32_t>& sizes,
                    const GTable<double>& sampleRange);
    void SetEncode(const GTable<double>& encode);
    void SetDecode(const GTable<double>& decode);
    // Built on first use as (0, Size - 1) per input and as a copy of the range, then kept even
    // when the sizes or the range change later.
    const GTable<double>& GetEncode();
    const GTable<double>& GetDecode();

    int32_t GetOrder() const { return mOrder; }
    const GTable<double>& GetSamples() const { return mSamples; }
    const GTable<int32_t>& GetSizes() const { return mSizes; }
    const GTable<double>& GetSampleRange() const { return mSampleRange; }

    // The samples of one grid point, decoded and clipped like Evaluate. The coordinates are
    // truncated to integers and held inside the grid.
    void EvaluateAtIndex(const GTable<double>& coordinates, GTable<double>& output);

    // Evaluate into out, which holds outputs values, by the direct way below; false, with out
    // untouched, where that way does not apply or outputs is not the output count.
    bool EvaluateLinearInto(const GTable<double>& input, double* out, int32_t outputs);

    // Whether Evaluate takes its direct way for linear interpolation on one to four inputs whose
    // grid lies inside the samples table (the default), or the general way; the same values to
    // the bit either way.
    static void SetDirectLinearEvaluation(bool on);
    // Whether the direct linear way takes steps of their own for one, three and four outputs,
    // each output decoded and clipped as it is folded (the default), or the steps of any output
    // count, decoded and clipped after the fold; the same values to the bit either way.
    static void SetFixedOutputCounts(bool on);

private:
    // What evaluation needs of the domain, encode and sizes along one input.
    struct InputMap {
        double domainLow;
        double domainHigh;
        // Encode width over domain width, so a position is (x - domainLow) * scale + encodeLow.
        double scale;
        double encodeLow;
        double last;
        // The first grid point of the last cell: size - 2, or 0 for a size of 1.
        double lastCell;
        int32_t size;
        // Grid points per step along this input, capped at kBeyond, and the largest index
        // whose offset index * stride stays below the cap.
        int64_t stride;
        int64_t indexLimit;
        // From the lower grid point of a cell to its upper one: the stride, or 0 for a size of 1.
        int64_t upperStep;
    };
    // The decode of one output folded into one factor, and its range.
    struct OutputMap {
        double sampleLow;
        double factor;
        double decodeLow;
        double rangeLow;
        double rangeHigh;
    };

    void SampleChain(GFunction* const* chain, int32_t count);
    void Prepare();
    void PrepareMaps();
    int32_t SizeAt(int32_t input) const;
    int64_t OffsetOf(const InputMap& map, int64_t index) const;
    void SetLinearTaps(int32_t input, double position);
    void SetCubicTaps(int32_t input, double position);
    void Interpolate(int32_t input, int64_t flat, double* out);
    void InterpolateInPlace(double* out);
    const double* SampleRow(int64_t flat, double* buffer) const;
    void DecodeAndClip(double* out) const;
    // The direct linear way on M inputs; N outputs where N is not 0, else the output count.
    template <int32_t M, int32_t N>
    void EvaluateLinear(const GTable<double>& input, double* out) const;
    template <int32_t M>
    void EvaluateLinearOutputs(const GTable<double>& input, double* out) const;

    int32_t mOrder;
    GTable<double> mDomain;
    GAutoPtr<GTable<double>> mEncode;
    GTable<double> mRange;
    GAutoPtr<GTable<double>> mDecode;
    GTable<double> mSamples;
    GTable<int32_t> mSizes;
    GTable<double> mSampleRange;
    // Built from the tables above on the first evaluation after any of them changed.
    bool mMapsReady;
    GTable<InputMap> mInputMaps;
    GTable<OutputMap> mOutputMaps;
    // The input count of the direct linear way, 0 where it does not apply.
    int32_t mLinearInputs = 0;
    // Per input, kMaxTaps grid offsets and weights along it for the current evaluation, and
    // kMaxTaps rows of n values to combine.
    GTable<int64_t> mTapOffsets;
    GTable<double> mTapWeights;
    GTable<double> mScratch;
    int32_t mInputCount;
    int32_t mOutputCount;
};
