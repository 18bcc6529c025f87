#include "graphics/functions/GSampledFunction.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GSampleGrid.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace {

// Grid offsets are capped here, well below the point where the offsets of many inputs could
// overflow when summed; a capped offset lies beyond any table and reads as 0.
constexpr int64_t kBeyond = int64_t(1) << 56;
// Grid points combined along one input: 2 for linear, 6 for cubic interpolation.
constexpr int32_t kMaxTaps = 6;
// The most inputs of the direct linear way.
constexpr int32_t kMaxLinearInputs = 4;

bool gDirectLinearEvaluation = true;
bool gFixedOutputCounts = true;

// Clips to [low, high] with the maximum taken first, so that a value that is not a number
// becomes low.
double ClipMaxFirst(double value, double low, double high) {
    const double raised = value > low ? value : low;
    return raised < high ? raised : high;
}

// Holds a mirrored grid index inside [0, size - 1]: order 3 on fewer than 4 samples would mirror
// past the other end of the table.
int64_t MirrorIndex(int64_t index, int32_t size) {
    const int64_t last = size - 1;
    if (index > last)
        index = 2 * last - index;
    if (index < 0)
        index = -index;
    if (index > last)
        index = last;
    return index;
}

// The weights of the samples at c - 2 ... c + 3 in the cubic from the sample at c to the one at
// c + 1, a fraction r of the way: a Bezier whose inner control values come from central
// differences over the six samples, and whose abscissa controls sit at 0.2686 and 0.7314, so
// that its parameter for r is the root in [0, 1] of the abscissa cubic.
void CubicWeights(double r, double* weights) {
    // The abscissa cubic rises through [0, 1] with a slope of at least 0.8058, so Newton's
    // method from r itself reaches the root to rounding in four steps.
    double t = r;
    for (int32_t step = 0; step < 4; ++step) {
        const double x = ((-0.3884 * t + 0.5826) * t + 0.8058) * t;
        const double slope = (-1.1652 * t + 1.1652) * t + 0.8058;
        t -= (x - r) / slope;
    }
    if (GComparisonTolerance::IsNearlyEqual(t, 0))
        t = 0;
    if (GComparisonTolerance::IsNearlyEqual(t, 1))
        t = 1;
    // The controls are y0 + a (y1 - y-1) - b (y2 - y-2) and y1 - a (y2 - y0) + b (y3 - y-1).
    constexpr double a = 0.2677;
    constexpr double b = 0.0667;
    const double s = 1 - t;
    const double b0 = s * s * s;
    const double b1 = 3 * t * s * s;
    const double b2 = 3 * t * t * s;
    const double b3 = t * t * t;
    weights[0] = b * b1;
    weights[1] = -a * b1 - b * b2;
    weights[2] = b0 + b1 + a * b2;
    weights[3] = a * b1 + b2 + b3;
    weights[4] = -b * b1 - a * b2;
    weights[5] = b * b2;
}

} // namespace

GSampledFunction::GSampledFunction()
    : mOrder(1), mMapsReady(false), mInputCount(0), mOutputCount(0) {
    Prepare();
}

GSampledFunction::GSampledFunction(GFunction& function, const GTable<int32_t>& sizes)
    : mOrder(1), mDomain(function.GetDomain()), mRange(function.GetRange()), mSizes(sizes),
      mMapsReady(false), mInputCount(0), mOutputCount(0) {
    GFunction* chain[1] = {&function};
    SampleChain(chain, 1);
}

GSampledFunction::GSampledFunction(GFunction& function, int32_t count)
    : mOrder(1), mDomain(function.GetDomain()), mRange(function.GetRange()), mMapsReady(false),
      mInputCount(0), mOutputCount(0) {
    for (int32_t i = 0; i < function.GetInputCount(); ++i)
        mSizes.Append(count);
    GFunction* chain[1] = {&function};
    SampleChain(chain, 1);
}

GSampledFunction::GSampledFunction(const GTable<GFunction*>& chain, const GTable<int32_t>& sizes)
    : mOrder(1), mSizes(sizes), mMapsReady(false), mInputCount(0), mOutputCount(0) {
    if (chain.GetCount() > 0) {
        mDomain = chain[0]->GetDomain();
        mRange = chain[chain.GetCount() - 1]->GetRange();
    }
    SampleChain(chain.GetElements(), chain.GetCount());
}

GSampledFunction::GSampledFunction(GSampledFunction&& source)
    : mOrder(1), mMapsReady(false), mInputCount(0), mOutputCount(0) {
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
    std::swap(mDomain, source.mDomain);
    std::swap(mRange, source.mRange);
    std::swap(mSamples, source.mSamples);
    std::swap(mSizes, source.mSizes);
    std::swap(mSampleRange, source.mSampleRange);
    mEncode = source.mEncode;
    mDecode = source.mDecode;
    Prepare();
    source.Prepare();
    return *this;
}

void GSampledFunction::Prepare() {
    mInputCount = mDomain.GetCount() / 2;
    mOutputCount = mRange.GetCount() / 2;
    mMapsReady = false;
}

void GSampledFunction::PrepareMaps() {
    if (mMapsReady)
        return;
    const GTable<double>& encode = GetEncode();
    const GTable<double>& decode = GetDecode();
    mInputMaps.Resize(mInputCount);
    int64_t stride = 1;
    for (int32_t j = 0; j < mInputCount; ++j) {
        InputMap& map = mInputMaps[j];
        map.size = SizeAt(j);
        map.last = map.size - 1;
        map.domainLow = mDomain[2 * j];
        map.domainHigh = mDomain[2 * j + 1];
        const bool hasEncode = 2 * j + 1 < encode.GetCount();
        map.encodeLow = hasEncode ? encode[2 * j] : 0;
        const double encodeHigh = hasEncode ? encode[2 * j + 1] : map.last;
        map.scale = (encodeHigh - map.encodeLow) / (map.domainHigh - map.domainLow);
        map.lastCell = map.size > 1 ? map.last - 1 : 0;
        map.stride = stride;
        map.upperStep = map.size > 1 ? stride : 0;
        map.indexLimit = kBeyond / stride;
        stride = stride > kBeyond / map.size ? kBeyond : stride * map.size;
    }
    mOutputMaps.Resize(mOutputCount);
    for (int32_t i = 0; i < mOutputCount; ++i) {
        OutputMap& map = mOutputMaps[i];
        map.rangeLow = mRange[2 * i];
        map.rangeHigh = mRange[2 * i + 1];
        const bool hasDecode = 2 * i + 1 < decode.GetCount();
        const bool hasScale = 2 * i + 1 < mSampleRange.GetCount();
        map.decodeLow = hasDecode ? decode[2 * i] : map.rangeLow;
        const double decodeHigh = hasDecode ? decode[2 * i + 1] : map.rangeHigh;
        map.sampleLow = hasScale ? mSampleRange[2 * i] : map.rangeLow;
        const double sampleHigh = hasScale ? mSampleRange[2 * i + 1] : map.rangeHigh;
        map.factor = (decodeHigh - map.decodeLow) / (sampleHigh - map.sampleLow);
    }
    // The direct linear way reads every corner in place: the whole grid lies inside the table.
    mLinearInputs = 0;
    if (mOrder != 3 && mInputCount >= 1 && mInputCount <= kMaxLinearInputs && mOutputCount > 0) {
        int64_t lastFlat = 0;
        bool inside = true;
        for (int32_t j = 0; j < mInputCount && inside; ++j) {
            const InputMap& map = mInputMaps[j];
            inside = map.stride < kBeyond && map.size - 1 <= map.indexLimit;
            // Only an offset held below the cap is added: a capped stride times the size would
            // overflow.
            if (inside)
                lastFlat += int64_t(map.size - 1) * map.stride;
        }
        const int64_t count = mSamples.GetCount();
        if (inside && lastFlat < count && (lastFlat + 1) * mOutputCount <= count)
            mLinearInputs = mInputCount;
    }
    mTapOffsets.Resize(kMaxTaps * mInputCount);
    mTapWeights.Resize(kMaxTaps * mInputCount);
    mScratch.Resize(kMaxTaps * mOutputCount * mInputCount);
    mMapsReady = true;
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
    mMapsReady = false;
}

void GSampledFunction::SetSamples(const GTable<double>& samples, const GTable<int32_t>& sizes,
                                  const GTable<double>& sampleRange) {
    mSamples = samples;
    mSizes = sizes;
    mSampleRange = sampleRange;
    mMapsReady = false;
}

void GSampledFunction::SetEncode(const GTable<double>& encode) {
    if (!mEncode.Get())
        mEncode = GAutoPtr<GTable<double>>(new GTable<double>());
    *mEncode = encode;
    mMapsReady = false;
}

void GSampledFunction::SetDecode(const GTable<double>& decode) {
    if (!mDecode.Get())
        mDecode = GAutoPtr<GTable<double>>(new GTable<double>());
    *mDecode = decode;
    mMapsReady = false;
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

int64_t GSampledFunction::OffsetOf(const InputMap& map, int64_t index) const {
    return index <= map.indexLimit ? index * map.stride : kBeyond;
}

void GSampledFunction::SetDirectLinearEvaluation(bool on) {
    gDirectLinearEvaluation = on;
}

void GSampledFunction::SetFixedOutputCounts(bool on) {
    gFixedOutputCounts = on;
}

// Evaluate for order 1 on M inputs with the whole grid inside the samples table: the cells and
// weights as SetLinearTaps finds them, the corners read in place. The corners of the cell are
// folded the first input first, each step as Interpolate combines two values. With a fixed
// output count N, each output is decoded and clipped as DecodeAndClip does it, while it is still
// in a register, and the outputs are stored together at the end.
template <int32_t M, int32_t N>
void GSampledFunction::EvaluateLinear(const GTable<double>& input, double* out) const {
    constexpr int32_t kCorners = 1 << M;
    int64_t low[M];
    int64_t high[M];
    double weights[M];
    const InputMap* maps = mInputMaps.GetElements();
    const int32_t given = input.GetCount();
    for (int32_t j = 0; j < M; ++j) {
        const InputMap& map = maps[j];
        const double x =
            ClipMaxFirst(j < given ? input[j] : map.domainLow, map.domainLow, map.domainHigh);
        double p = (x - map.domainLow) * map.scale + map.encodeLow;
        p = p > 0 ? p : 0;
        p = p < map.last ? p : map.last;
        // The cell SetLinearTaps finds, held below the last grid point before the truncation.
        const int64_t c = static_cast<int64_t>(p < map.lastCell ? p : map.lastCell);
        low[j] = c * map.stride;
        high[j] = low[j] + map.upperStep;
        weights[j] = p - static_cast<double>(c);
    }
    const int32_t n = N > 0 ? N : mOutputCount;
    // Corner k takes the upper grid point along input j where bit j of k is set.
    const double* samples = mSamples.GetElements();
    const double* corners[kCorners];
    for (int32_t k = 0; k < kCorners; ++k) {
        int64_t flat = 0;
        for (int32_t j = 0; j < M; ++j)
            flat += (k >> j) & 1 ? high[j] : low[j];
        corners[k] = samples + flat * n;
    }
    const auto fold = [&](int32_t i) {
        double v[kCorners];
        for (int32_t k = 0; k < kCorners; ++k)
            v[k] = corners[k][i];
        int32_t count = kCorners;
        for (int32_t j = 0; j < M; ++j) {
            count /= 2;
            for (int32_t q = 0; q < count; ++q)
                v[q] = weights[j] * (v[2 * q + 1] - v[2 * q]) + v[2 * q];
        }
        return v[0];
    };
    if constexpr (N > 0) {
        const OutputMap* outputMaps = mOutputMaps.GetElements();
        double values[N];
        for (int32_t i = 0; i < N; ++i) {
            const OutputMap& map = outputMaps[i];
            const double v = (fold(i) - map.sampleLow) * map.factor + map.decodeLow;
            values[i] = ClipMaxFirst(v, map.rangeLow, map.rangeHigh);
        }
        for (int32_t i = 0; i < N; ++i)
            out[i] = values[i];
    } else {
        for (int32_t i = 0; i < n; ++i)
            out[i] = fold(i);
        DecodeAndClip(out);
    }
}

// The output counts of gray, RGB and CMYK process colours take fixed steps of their own.
template <int32_t M>
void GSampledFunction::EvaluateLinearOutputs(const GTable<double>& input, double* out) const {
    if (!gFixedOutputCounts) {
        EvaluateLinear<M, 0>(input, out);
        return;
    }
    switch (mOutputCount) {
    case 1:
        EvaluateLinear<M, 1>(input, out);
        return;
    case 3:
        EvaluateLinear<M, 3>(input, out);
        return;
    case 4:
        EvaluateLinear<M, 4>(input, out);
        return;
    default:
        EvaluateLinear<M, 0>(input, out);
        return;
    }
}

bool GSampledFunction::EvaluateLinearInto(const GTable<double>& input, double* out,
                                          int32_t outputs) {
    if (!mMapsReady)
        PrepareMaps();
    if (mLinearInputs == 0 || !gDirectLinearEvaluation || outputs != mOutputCount)
        return false;
    switch (mLinearInputs) {
    case 1:
        EvaluateLinearOutputs<1>(input, out);
        break;
    case 2:
        EvaluateLinearOutputs<2>(input, out);
        break;
    case 3:
        EvaluateLinearOutputs<3>(input, out);
        break;
    default:
        EvaluateLinearOutputs<4>(input, out);
        break;
    }
    return true;
}

void GSampledFunction::Evaluate(const GTable<double>& input, GTable<double>& output) {
    if (!mMapsReady)
        PrepareMaps();
    output.Resize(mOutputCount);
    if (EvaluateLinearInto(input, output.GetElements(), mOutputCount))
        return;
    for (int32_t j = 0; j < mInputCount; ++j) {
        const InputMap& map = mInputMaps[j];
        const double x = ClipMaxFirst(j < input.GetCount() ? input[j] : map.domainLow,
                                      map.domainLow, map.domainHigh);
        double p = (x - map.domainLow) * map.scale + map.encodeLow;
        // A domain of zero width makes p not a number; it reads as the first sample.
        p = p > 0 ? p : 0;
        p = p < map.last ? p : map.last;
        if (mOrder == 3)
            SetCubicTaps(j, p);
        else
            SetLinearTaps(j, p);
    }
    if (mOutputCount > 0) {
        if (mOrder != 3 && (mInputCount == 1 || mInputCount == 2))
            InterpolateInPlace(output.GetElements());
        else
            Interpolate(mInputCount - 1, 0, output.GetElements());
    }
    DecodeAndClip(output.GetElements());
}

void GSampledFunction::EvaluateAtIndex(const GTable<double>& coordinates, GTable<double>& output) {
    PrepareMaps();
    output.Resize(mOutputCount);
    int64_t flat = 0;
    for (int32_t j = 0; j < mInputCount; ++j) {
        const InputMap& map = mInputMaps[j];
        const double c = j < coordinates.GetCount() ? coordinates[j] : 0;
        // Held inside the grid before the conversion, which a huge or NaN value would overflow.
        const int64_t index = static_cast<int64_t>(ClipMaxFirst(c, 0, map.last));
        flat = std::min(flat + OffsetOf(map, index), kBeyond);
    }
    if (mOutputCount > 0) {
        double* out = output.GetElements();
        const double* row = SampleRow(flat, out);
        std::copy(row, row + mOutputCount, out);
    }
    DecodeAndClip(output.GetElements());
}

// The cell is the one below p, except at the last grid point, which ends the cell before it.
void GSampledFunction::SetLinearTaps(int32_t input, double p) {
    const InputMap& map = mInputMaps[input];
    // p is not negative, so the truncation is the floor.
    int64_t c = static_cast<int64_t>(p);
    if (c + 1 == map.size && c > 0)
        c = c - 1;
    int64_t* offsets = mTapOffsets.GetElements() + kMaxTaps * input;
    offsets[0] = OffsetOf(map, c);
    offsets[1] = OffsetOf(map, map.size == 1 ? c : c + 1);
    mTapWeights[kMaxTaps * input] = p - static_cast<double>(c);
}

void GSampledFunction::SetCubicTaps(int32_t input, double p) {
    const InputMap& map = mInputMaps[input];
    const double f = std::floor(p);
    const int64_t c = static_cast<int64_t>(f);
    int64_t* offsets = mTapOffsets.GetElements() + kMaxTaps * input;
    for (int32_t k = 0; k < kMaxTaps; ++k)
        offsets[k] = OffsetOf(map, MirrorIndex(c + k - 2, map.size));
    CubicWeights(p - f, mTapWeights.GetElements() + kMaxTaps * input);
}

// The values at the taps of this input, each one interpolated along the inputs before it, then
// combined: the first input is folded first.
void GSampledFunction::Interpolate(int32_t input, int64_t flat, double* out) {
    const int32_t n = mOutputCount;
    if (input < 0) {
        const double* row = SampleRow(flat, out);
        std::copy(row, row + n, out);
        return;
    }
    const int32_t taps = mOrder == 3 ? kMaxTaps : 2;
    const int64_t* offsets = mTapOffsets.GetElements() + kMaxTaps * input;
    const double* w = mTapWeights.GetElements() + kMaxTaps * input;
    double* scratch = mScratch.GetElements() + static_cast<ptrdiff_t>(kMaxTaps) * n * input;
    const double* rows[kMaxTaps];
    for (int32_t k = 0; k < taps; ++k) {
        const int64_t at = std::min(flat + offsets[k], kBeyond);
        double* buffer = scratch + static_cast<ptrdiff_t>(k) * n;
        if (input == 0) {
            rows[k] = SampleRow(at, buffer);
        } else {
            Interpolate(input - 1, at, buffer);
            rows[k] = buffer;
        }
    }
    if (taps == 2) {
        const double* a = rows[0];
        const double* b = rows[1];
        for (int32_t i = 0; i < n; ++i)
            out[i] = w[0] * (b[i] - a[i]) + a[i];
        return;
    }
    for (int32_t i = 0; i < n; ++i)
        out[i] = w[0] * rows[0][i] + w[1] * rows[1][i] + w[2] * rows[2][i] + w[3] * rows[3][i] +
                 w[4] * rows[4][i] + w[5] * rows[5][i];
}

// Interpolate for order 1 on one or two inputs, the common shading and tint cases, without the
// recursion's copies: the corners are read in place and folded in the same order.
void GSampledFunction::InterpolateInPlace(double* out) {
    const int32_t n = mOutputCount;
    const int64_t* x = mTapOffsets.GetElements();
    const double wx = mTapWeights[0];
    double* scratch = mScratch.GetElements();
    if (mInputCount == 1) {
        const double* a = SampleRow(x[0], scratch);
        const double* b = SampleRow(x[1], scratch + n);
        for (int32_t i = 0; i < n; ++i)
            out[i] = wx * (b[i] - a[i]) + a[i];
        return;
    }
    const int64_t* y = x + kMaxTaps;
    const double wy = mTapWeights[kMaxTaps];
    const double* a0 = SampleRow(x[0] + y[0], scratch);
    const double* b0 = SampleRow(x[1] + y[0], scratch + n);
    const double* a1 = SampleRow(x[0] + y[1], scratch + 2 * n);
    const double* b1 = SampleRow(x[1] + y[1], scratch + 3 * n);
    for (int32_t i = 0; i < n; ++i) {
        const double low = wx * (b0[i] - a0[i]) + a0[i];
        const double high = wx * (b1[i] - a1[i]) + a1[i];
        out[i] = wy * (high - low) + low;
    }
}

// The samples of one grid point, read in place when the table holds all of them; otherwise
// copied into the buffer with the missing ones as 0.
const double* GSampledFunction::SampleRow(int64_t flat, double* buffer) const {
    const int64_t count = mSamples.GetCount();
    const int32_t n = mOutputCount;
    const double* samples = mSamples.GetElements();
    if (flat < count && (flat + 1) * n <= count)
        return samples + flat * n;
    const int64_t base = flat < count ? flat * n : count;
    for (int32_t i = 0; i < n; ++i)
        buffer[i] = base + i < count ? samples[base + i] : 0.0;
    return buffer;
}

void GSampledFunction::DecodeAndClip(double* out) const {
    const OutputMap* maps = mOutputMaps.GetElements();
    for (int32_t i = 0; i < mOutputCount; ++i) {
        const OutputMap& map = maps[i];
        const double v = (out[i] - map.sampleLow) * map.factor + map.decodeLow;
        out[i] = ClipMaxFirst(v, map.rangeLow, map.rangeHigh);
    }
}
