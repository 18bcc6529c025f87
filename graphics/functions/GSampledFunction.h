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
class GSampledFunction : public GFunction {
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

    // None of the setters validates. Domain, range and order re-size the scratch tables;
    // sizes and samples do not.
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

private:
    void SampleChain(GFunction* const* chain, int32_t count);
    void Prepare();
    int32_t SizeAt(int32_t input) const;
    void InterpolateDimension(int32_t input, double* out);
    void InterpolateLinear(double* out);
    void FetchSamples(double* out) const;
    double CubicSegmentValue(const double* values, double fraction) const;
    void DecodeAndClip(GTable<double>& output);

    int32_t mOrder;
    GTable<double> mDomain;
    GAutoPtr<GTable<double>> mEncode;
    GTable<double> mRange;
    GAutoPtr<GTable<double>> mDecode;
    GTable<double> mSamples;
    GTable<int32_t> mSizes;
    GTable<double> mSampleRange;
    GTable<double> mPosition;
    GTable<int32_t> mGridIndex;
    // Per input: 2 (order 1) or 6 (order 3) tables of n values.
    GTable<GTable<GTable<double>>> mDimensionScratch;
    // The corner values of the linear path: 2^m groups of n values.
    GTable<double> mCorners;
    int32_t mInputCount;
    int32_t mOutputCount;
};
