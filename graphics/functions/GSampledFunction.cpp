#include "graphics/functions/GSampledFunction.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GNumericFunctions.h"
#include "core/geometry/GSampleGrid.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

namespace {

// Above this many inputs the linear path's 2^m corner table would outgrow the recursion's
// scratch; such functions take the recursive path.
constexpr int32_t kMaxCornerInputs = 10;

// Clips to [low, high] with the maximum taken first, so that a value that is not a number
// becomes low.
double ClipMaxFirst(double value, double low, double high) {
    const double raised = value > low ? value : low;
    return raised < high ? raised : high;
}

// Holds a mirrored grid index inside [0, size - 1]: order 3 on fewer than 4 samples would mirror
// past the other end of the table.
int32_t MirrorIndex(int64_t index, int32_t size) {
    const int64_t last = size - 1;
    if (index > last)
        index = 2 * last - index;
    if (index < 0)
        index = -index;
    if (index > last)
        index = last;
    return static_cast<int32_t>(index);
}

} // namespace

GSampledFunction::GSampledFunction() : mOrder(1), mInputCount(0), mOutputCount(0) {
    Prepare();
}

GSampledFunction::GSampledFunction(GFunction& function, const GTable<int32_t>& sizes)
    : mOrder(1), mDomain(function.GetDomain()), mRange(function.GetRange()), mSizes(sizes),
      mInputCount(0), mOutputCount(0) {
    GFunction* chain[1] = {&function};
    SampleChain(chain, 1);
}

GSampledFunction::GSampledFunction(GFunction& function, int32_t count)
    : mOrder(1), mDomain(function.GetDomain()), mRange(function.GetRange()), mInputCount(0),
      mOutputCount(0) {
    for (int32_t i = 0; i < function.GetInputCount(); ++i)
        mSizes.Append(count);
    GFunction* chain[1] = {&function};
    SampleChain(chain, 1);
}

GSampledFunction::GSampledFunction(const GTable<GFunction*>& chain, const GTable<int32_t>& sizes)
    : mOrder(1), mSizes(sizes), mInputCount(0), mOutputCount(0) {
    if (chain.GetCount() > 0) {
        mDomain = chain[0]->GetDomain();
        mRange = chain[chain.GetCount() - 1]->GetRange();
    }
    SampleChain(chain.GetElements(), chain.GetCount());
}

GSampledFunction::GSampledFunction(GSampledFunction&& source)
    : mOrder(1), mInputCount(0), mOutputCount(0) {
    *this = std::move(source);
}

GSampledFunction::~GSampledFunction() = default;

void GSampledFunction::SampleChain(GFunction* const* chain, int32_t count) {
    if (count > 0) {
        GSampleGrid grid(mDomain, mSizes);
        GTable<double> point;
        GTable<double> buffers[2];
        while (grid.NextGridPoint(point)) {
            const GTable<double>* in = &point;
            GTable<double>* out = nullptr;
            for (int32_t i = 0; i < count; ++i) {
                out = &buffers[i % 2];
                chain[i]->Evaluate(*in, *out);
                in = out;
            }
            mSamples.AppendArray(out->GetElements(), out->GetCount());
        }
    }
    mSampleRange = mRange;
    Prepare();
}

GSampledFunction& GSampledFunction::operator=(GSampledFunction&& source) {
    if (this == &source)
        return *this;
    mOrder = source.mOrder;
    // Emptied here first, then exchanged: the source keeps nothing of ours.
    mDomain.RemoveAll();
    mRange.RemoveAll();
    mSamples.RemoveAll();
    mSizes.RemoveAll();
    mSampleRange.RemoveAll();
    mPosition.RemoveAll();
    mGridIndex.RemoveAll();
    mDimensionScratch.RemoveAll();
    mCorners.RemoveAll();
    std::swap(mDomain, source.mDomain);
    std::swap(mRange, source.mRange);
    std::swap(mSamples, source.mSamples);
    std::swap(mSizes, source.mSizes);
    std::swap(mSampleRange, source.mSampleRange);
    std::swap(mPosition, source.mPosition);
    std::swap(mGridIndex, source.mGridIndex);
    std::swap(mDimensionScratch, source.mDimensionScratch);
    std::swap(mCorners, source.mCorners);
    mEncode = source.mEncode;
    mDecode = source.mDecode;
    mInputCount = source.mInputCount;
    mOutputCount = source.mOutputCount;
    return *this;
}

void GSampledFunction::Prepare() {
    mInputCount = mDomain.GetCount() / 2;
    mOutputCount = mRange.GetCount() / 2;
    mPosition.Resize(mInputCount);
    mGridIndex.Resize(mInputCount);
    const int32_t perInput = mOrder == 3 ? 6 : 2;
    mDimensionScratch.RemoveAll();
    mDimensionScratch.Reserve(mInputCount);
    for (int32_t j = 0; j < mInputCount; ++j) {
        GTable<GTable<double>>& scratch = mDimensionScratch.Append(GTable<GTable<double>>());
        scratch.Reserve(perInput);
        for (int32_t k = 0; k < perInput; ++k)
            scratch.Append(GTable<double>()).Resize(mOutputCount);
    }
    mCorners.RemoveAll();
    if (mOrder != 3 && mInputCount <= kMaxCornerInputs)
        mCorners.Resize(((int32_t(1) << mInputCount) + 2) * mOutputCount);
}

void GSampledFunction::SetDomain(const GTable<double>& domain) {
    mDomain = domain;
    Prepare();
}

void GSampledFunction::SetRange(const GTable<double>& range) {
    mRange = range;
    Prepare();
}

void GSampledFunction::SetOrder(int32_t order) {
    mOrder = order;
    Prepare();
}

void GSampledFunction::SetSizes(const GTable<int32_t>& sizes) {
    mSizes = sizes;
}

void GSampledFunction::SetSamples(const GTable<double>& samples, const GTable<int32_t>& sizes,
                                  const GTable<double>& sampleRange) {
    mSamples = samples;
    mSizes = sizes;
    mSampleRange = sampleRange;
}

void GSampledFunction::SetEncode(const GTable<double>& encode) {
    if (!mEncode.Get())
        mEncode = GAutoPtr<GTable<double>>(new GTable<double>());
    *mEncode = encode;
}

void GSampledFunction::SetDecode(const GTable<double>& decode) {
    if (!mDecode.Get())
        mDecode = GAutoPtr<GTable<double>>(new GTable<double>());
    *mDecode = decode;
}

const GTable<double>& GSampledFunction::GetEncode() {
    if (!mEncode.Get()) {
        GAutoPtr<GTable<double>> encode(new GTable<double>());
        for (int32_t j = 0; j < mInputCount; ++j) {
            encode->Append(0);
            encode->Append(SizeAt(j) - 1);
        }
        mEncode = encode;
    }
    return *mEncode;
}

const GTable<double>& GSampledFunction::GetDecode() {
    if (!mDecode.Get())
        mDecode = GAutoPtr<GTable<double>>(new GTable<double>(mRange));
    return *mDecode;
}

int32_t GSampledFunction::SizeAt(int32_t input) const {
    if (input >= mSizes.GetCount() || mSizes[input] < 1)
        return 1;
    return mSizes[input];
}

void GSampledFunction::Evaluate(const GTable<double>& input, GTable<double>& output) {
    output.Resize(mOutputCount);
    const GTable<double>& encode = GetEncode();
    for (int32_t j = 0; j < mInputCount; ++j) {
        const double d0 = mDomain[2 * j];
        const double d1 = mDomain[2 * j + 1];
        const double last = SizeAt(j) - 1;
        const double x = ClipMaxFirst(j < input.GetCount() ? input[j] : d0, d0, d1);
        const double e0 = 2 * j + 1 < encode.GetCount() ? encode[2 * j] : 0;
        const double e1 = 2 * j + 1 < encode.GetCount() ? encode[2 * j + 1] : last;
        double p = (x - d0) * (e1 - e0) / (d1 - d0) + e0;
        // A domain of zero width makes p not a number; it reads as the first sample.
        p = p > 0 ? p : 0;
        mPosition[j] = p < last ? p : last;
    }
    if (mOutputCount > 0) {
        if (mCorners.GetCount() > 0)
            InterpolateLinear(output.GetElements());
        else
            InterpolateDimension(mInputCount - 1, output.GetElements());
    }
    DecodeAndClip(output);
}

void GSampledFunction::EvaluateAtIndex(const GTable<double>& coordinates, GTable<double>& output) {
    output.Resize(mOutputCount);
    for (int32_t j = 0; j < mInputCount; ++j) {
        const double c = j < coordinates.GetCount() ? coordinates[j] : 0;
        const double last = SizeAt(j) - 1;
        // Held inside the grid before the conversion, which a huge or NaN value would overflow.
        mGridIndex[j] = static_cast<int32_t>(ClipMaxFirst(c, 0, last));
    }
    if (mOutputCount > 0)
        FetchSamples(output.GetElements());
    DecodeAndClip(output);
}

void GSampledFunction::DecodeAndClip(GTable<double>& output) {
    const GTable<double>& decode = GetDecode();
    for (int32_t i = 0; i < mOutputCount; ++i) {
        const double r0 = mRange[2 * i];
        const double r1 = mRange[2 * i + 1];
        const bool hasDecode = 2 * i + 1 < decode.GetCount();
        const bool hasScale = 2 * i + 1 < mSampleRange.GetCount();
        const double d0 = hasDecode ? decode[2 * i] : r0;
        const double d1 = hasDecode ? decode[2 * i + 1] : r1;
        const double s0 = hasScale ? mSampleRange[2 * i] : r0;
        const double s1 = hasScale ? mSampleRange[2 * i + 1] : r1;
        const double v = (d1 - d0) * (output[i] - s0) / (s1 - s0) + d0;
        output[i] = ClipMaxFirst(v, r0, r1);
    }
}

void GSampledFunction::FetchSamples(double* out) const {
    // The flat number in 64 bits with every term capped: sizes from a document may multiply past
    // any table, and such a sample simply reads as 0.
    constexpr int64_t kBeyond = int64_t(1) << 56;
    int64_t flat = 0;
    int64_t stride = 1;
    for (int32_t j = 0; j < mInputCount; ++j) {
        const int64_t index = mGridIndex[j];
        if (index > 0)
            flat += stride > kBeyond / index ? kBeyond : index * stride;
        if (flat > kBeyond)
            flat = kBeyond;
        const int32_t size = SizeAt(j);
        stride = stride > kBeyond / size ? kBeyond : stride * size;
    }
    const int64_t count = mSamples.GetCount();
    const int64_t base = flat < count ? flat * mOutputCount : count;
    const double* samples = mSamples.GetElements();
    for (int32_t i = 0; i < mOutputCount; ++i)
        out[i] = base + i < count ? samples[base + i] : 0.0;
}

void GSampledFunction::InterpolateDimension(int32_t input, double* out) {
    if (input < 0) {
        FetchSamples(out);
        return;
    }
    const double p = mPosition[input];
    const double f = std::floor(p);
    const int32_t size = SizeAt(input);
    int64_t c = static_cast<int64_t>(f);
    GTable<GTable<double>>& scratch = mDimensionScratch[input];
    const int32_t n = mOutputCount;
    if (mOrder != 3) {
        if (c + 1 == size && c > 0)
            c = c - 1;
        mGridIndex[input] = MirrorIndex(c, size);
        InterpolateDimension(input - 1, scratch[0].GetElements());
        mGridIndex[input] = MirrorIndex(size == 1 ? c : c + 1, size);
        InterpolateDimension(input - 1, scratch[1].GetElements());
        const double* a = scratch[0].GetElements();
        const double* b = scratch[1].GetElements();
        const double w = p - static_cast<double>(c);
        for (int32_t i = 0; i < n; ++i)
            out[i] = w * (b[i] - a[i]) + a[i];
        return;
    }
    // Scratch order: c, c + 1, c - 1, c + 2, c - 2, c + 3.
    static constexpr int32_t kOffsets[6] = {0, 1, -1, 2, -2, 3};
    for (int32_t k = 0; k < 6; ++k) {
        const int64_t index = (k == 1 && size == 1) ? c : c + kOffsets[k];
        mGridIndex[input] = MirrorIndex(index, size);
        InterpolateDimension(input - 1, scratch[k].GetElements());
    }
    double values[6];
    const double fraction = p - f;
    for (int32_t i = 0; i < n; ++i) {
        // Ordered by position: c - 2, c - 1, c, c + 1, c + 2, c + 3.
        values[0] = scratch[4][i];
        values[1] = scratch[2][i];
        values[2] = scratch[0][i];
        values[3] = scratch[1][i];
        values[4] = scratch[3][i];
        values[5] = scratch[5][i];
        out[i] = CubicSegmentValue(values, fraction);
    }
}

// The recursion of InterpolateDimension unrolled for order 1: every corner of the cell is
// fetched once, then the inputs are folded from the first to the last, which is the order in
// which the recursion combines them, so the arithmetic and its rounding are the same.
void GSampledFunction::InterpolateLinear(double* out) {
    // Offsets are capped well below the point where ten of them could overflow when summed; a
    // capped offset lies beyond any table and reads as 0.
    constexpr int64_t kBeyond = int64_t(1) << 56;
    const int32_t m = mInputCount;
    const int32_t n = mOutputCount;
    int64_t low[kMaxCornerInputs];
    int64_t high[kMaxCornerInputs];
    double weight[kMaxCornerInputs];
    int64_t stride = 1;
    for (int32_t j = 0; j < m; ++j) {
        const int32_t size = SizeAt(j);
        const double p = mPosition[j];
        int64_t c = static_cast<int64_t>(std::floor(p));
        if (c + 1 == size && c > 0)
            c = c - 1;
        weight[j] = p - static_cast<double>(c);
        const int64_t indices[2] = {MirrorIndex(c, size), MirrorIndex(size == 1 ? c : c + 1, size)};
        int64_t offsets[2];
        for (int32_t k = 0; k < 2; ++k)
            offsets[k] = indices[k] == 0                 ? 0
                         : stride > kBeyond / indices[k] ? kBeyond
                                                         : indices[k] * stride;
        low[j] = offsets[0];
        high[j] = offsets[1];
        stride = stride > kBeyond / size ? kBeyond : stride * size;
    }
    const int64_t count = mSamples.GetCount();
    const double* samples = mSamples.GetElements();
    double* corners = mCorners.GetElements();
    const int32_t cornerCount = int32_t(1) << m;
    // The samples of one grid point, read in place when the table holds all of them; otherwise
    // copied into scratch with the missing ones as 0.
    double* scratch = corners + static_cast<ptrdiff_t>(cornerCount) * n;
    auto row = [&](int64_t flat, double* buffer) -> const double* {
        if (flat < count && (flat + 1) * n <= count)
            return samples + flat * n;
        const int64_t base = flat < count ? flat * n : count;
        for (int32_t i = 0; i < n; ++i)
            buffer[i] = base + i < count ? samples[base + i] : 0.0;
        return buffer;
    };
    if (m == 0) {
        const double* only = row(0, scratch);
        for (int32_t i = 0; i < n; ++i)
            out[i] = only[i];
        return;
    }
    // The first input is folded while the corners are read.
    const double w0 = weight[0];
    for (int32_t k = 0; k < cornerCount / 2; ++k) {
        int64_t rest = 0;
        for (int32_t j = 1; j < m; ++j)
            rest += (k >> (j - 1)) & 1 ? high[j] : low[j];
        const double* a = row(rest + low[0], scratch);
        const double* b = row(rest + high[0], scratch + n);
        double* target = corners + static_cast<ptrdiff_t>(k) * n;
        for (int32_t i = 0; i < n; ++i)
            target[i] = w0 * (b[i] - a[i]) + a[i];
    }
    int32_t remaining = cornerCount / 2;
    for (int32_t j = 1; j < m; ++j) {
        remaining /= 2;
        const double w = weight[j];
        for (int32_t k = 0; k < remaining; ++k) {
            const double* a = corners + static_cast<ptrdiff_t>(2 * k) * n;
            const double* b = a + n;
            double* target = corners + static_cast<ptrdiff_t>(k) * n;
            for (int32_t i = 0; i < n; ++i)
                target[i] = w * (b[i] - a[i]) + a[i];
        }
    }
    for (int32_t i = 0; i < n; ++i)
        out[i] = corners[i];
}

// A cubic Bezier from the sample at c to the one at c + 1 whose inner control values come from
// central differences over six samples; its abscissa controls sit at 0.2686 and 0.7314, so the
// parameter of a fraction r is the root in [0, 1] of the abscissa cubic.
double GSampledFunction::CubicSegmentValue(const double* y, double r) const {
    double roots[3] = {0, 0, 0};
    const int32_t count = SolveCubic(-0.3884, 0.5826, 0.8058, -r, roots[0], roots[1], roots[2]);
    double t = 0;
    for (int32_t k = 0; k < count && k < 3; ++k) {
        double root = roots[k];
        if (GComparisonTolerance::IsNearlyEqual(root, 0))
            root = 0;
        if (GComparisonTolerance::IsNearlyEqual(root, 1))
            root = 1;
        if (root >= 0 && root <= 1)
            t = root;
    }
    const double y0 = y[2];
    const double y1 = y[3];
    const double p1 = y0 + 0.2677 * (y1 - y[1]) - 0.0667 * (y[4] - y[0]);
    const double p2 = y1 - 0.2677 * (y[4] - y0) + 0.0667 * (y[5] - y[1]);
    const double s = 1 - t;
    return s * s * s * y0 + 3 * t * s * s * p1 + 3 * t * t * s * p2 + t * t * t * y1;
}
