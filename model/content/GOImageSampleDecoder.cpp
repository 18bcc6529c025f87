#include "model/content/GOImageSampleDecoder.h"

#include "model/GOException.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/elements/GOImageInterface.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kCouldNotGetDecode = 1116015;
constexpr int32_t kCouldNotGetBits = 1116017;
// Table pointers kept on the stack; more components (DeviceN) use the heap.
constexpr int32_t kMaxTablePointers = 32;
// The most table entries of one decoder (32 MB of doubles): a file's DeviceN space of very many
// colorants at 16 bits would otherwise claim half a megabyte per colorant. Beyond it the values
// are computed sample by sample, with the same arithmetic.
constexpr int64_t kMaxTableEntries = int64_t(1) << 22;

int32_t SampleBytesOfDecoder(int32_t bits) {
    return bits <= 8 ? 1 : bits / 8;
}

} // namespace

GOImageSampleDecoder::GOImageSampleDecoder(GOImageInterface& image)
    : mBits(image.GetBitsPerComponent()) {
    switch (mBits) {
    case 1:
    case 2:
    case 4:
    case 8:
        mTableSize = 256;
        break;
    case 16:
    case 32:
        break;
    default:
        throw GOSimpleException(kCouldNotGetBits);
    }
    GTable<double> decode;
    const bool own = image.GetDecode(decode);
    const bool mask = image.IsImageMask();
    if (mask) {
        mComponents = 1;
    } else {
        GOColorSpaceResource* space = image.GetColorSpace();
        auto* uniform =
            space && space->IsUniform() ? dynamic_cast<GOUniformColorSpace*>(space) : nullptr;
        mComponents = uniform ? uniform->GetComponentRanges(mRanges) : decode.GetCount() / 2;
    }
    // A file's own Decode may be short for its colour space: its pairs cannot be guessed, so
    // the default pairs stand in for the whole array.
    if (own && decode.GetCount() < 2 * mComponents)
        image.GetDefaultDecode(decode);
    if (mComponents < 1 || decode.GetCount() < 2 * mComponents)
        throw GOSimpleException(kCouldNotGetDecode);
    const double maximum = std::ldexp(1.0, mBits) - 1.0;
    for (int32_t c = 0; c < mComponents; ++c) {
        mOffsets.Append(decode[2 * c]);
        mScales.Append((decode[2 * c + 1] - decode[2 * c]) / maximum);
    }
    if (int64_t(mTableSize) * mComponents > kMaxTableEntries)
        mTableSize = 0;
    if (mTableSize > 0) {
        mLookup.resize(size_t(mTableSize) * size_t(mComponents));
        for (int32_t c = 0; c < mComponents; ++c) {
            double* table = mLookup.data() + size_t(c) * size_t(mTableSize);
            for (int32_t j = 0; j < mTableSize; ++j)
                table[j] = Clamped(c, mOffsets[c] + j * mScales[c]);
        }
    }
    mPixel.Resize(mComponents);
}

double GOImageSampleDecoder::Clamped(int32_t component, double value) const {
    if (mRanges.GetCount() != 2 * mComponents)
        return value;
    return std::min(std::max(value, mRanges[2 * component]), mRanges[2 * component + 1]);
}

namespace {

// Samples through per-component tables, pixel by pixel, with the component count known to the
// compiler for the common spaces; Sample reads sample k of the bytes.
template <int32_t N, class Sample>
int32_t DecodeWholePixels(const double* const* tables, const uint8_t* bytes, int32_t count,
                          double* out, Sample sample) {
    const int32_t whole = count / N * N;
    for (int32_t k = 0; k < whole; k += N) {
        for (int32_t c = 0; c < N; ++c)
            out[k + c] = tables[c][sample(bytes, k + c)];
    }
    return whole;
}

template <class Sample>
void DecodeThroughTables(const double* const* tables, int32_t components, const uint8_t* bytes,
                         int32_t count, double* out, Sample sample) {
    int32_t done = 0;
    switch (components) {
    case 1:
        done = DecodeWholePixels<1>(tables, bytes, count, out, sample);
        break;
    case 3:
        done = DecodeWholePixels<3>(tables, bytes, count, out, sample);
        break;
    case 4:
        done = DecodeWholePixels<4>(tables, bytes, count, out, sample);
        break;
    default:
        break;
    }
    int32_t c = 0;
    for (int32_t k = done; k < count; ++k) {
        out[k] = tables[c][sample(bytes, k)];
        if (++c == components)
            c = 0;
    }
}

// 16-bit samples computed as their table entries would be: offset + sample × scale, clamped
// to the component's range when there are ranges. Tables of 65536 entries per component
// outgrow the caches, so the arithmetic is faster than the lookup. N is the component count
// when the compiler knows it, else 0.
template <int32_t N, bool Clamp>
void ComputeSixteenBitSamples(const double* offsets, const double* scales, const double* ranges,
                              int32_t components, const uint8_t* bytes, int32_t count,
                              double* out) {
    const auto value = [&](int32_t k, int32_t c) {
        const uint32_t sample = (uint32_t(bytes[2 * k]) << 8) | bytes[2 * k + 1];
        const double v = offsets[c] + double(sample) * scales[c];
        return Clamp ? std::min(std::max(v, ranges[2 * c]), ranges[2 * c + 1]) : v;
    };
    int32_t done = 0;
    if (N > 0) {
        // Copies the output cannot alias, so that they stay in registers.
        double offset[N > 0 ? N : 1];
        double scale[N > 0 ? N : 1];
        double low[N > 0 ? N : 1];
        double high[N > 0 ? N : 1];
        for (int32_t c = 0; c < N; ++c) {
            offset[c] = offsets[c];
            scale[c] = scales[c];
            low[c] = Clamp ? ranges[2 * c] : 0.0;
            high[c] = Clamp ? ranges[2 * c + 1] : 0.0;
        }
        done = count / N * N;
        for (int32_t k = 0; k < done; k += N) {
            for (int32_t c = 0; c < N; ++c) {
                const uint32_t sample =
                    (uint32_t(bytes[2 * (k + c)]) << 8) | bytes[2 * (k + c) + 1];
                const double v = offset[c] + double(sample) * scale[c];
                out[k + c] = Clamp ? std::min(std::max(v, low[c]), high[c]) : v;
            }
        }
    }
    int32_t c = 0;
    for (int32_t k = done; k < count; ++k) {
        out[k] = value(k, c);
        if (++c == components)
            c = 0;
    }
}

template <bool Clamp>
void ComputeSixteenBitSamplesOf(const double* offsets, const double* scales, const double* ranges,
                                int32_t components, const uint8_t* bytes, int32_t count,
                                double* out) {
    switch (components) {
    case 1:
        ComputeSixteenBitSamples<1, Clamp>(offsets, scales, ranges, 1, bytes, count, out);
        break;
    case 3:
        ComputeSixteenBitSamples<3, Clamp>(offsets, scales, ranges, 3, bytes, count, out);
        break;
    case 4:
        ComputeSixteenBitSamples<4, Clamp>(offsets, scales, ranges, 4, bytes, count, out);
        break;
    default:
        ComputeSixteenBitSamples<0, Clamp>(offsets, scales, ranges, components, bytes, count, out);
        break;
    }
}

} // namespace

void GOImageSampleDecoder::Decode(const uint8_t* bytes, int32_t length,
                                  GTable<double>& values) const {
    const int32_t sampleBytes = SampleBytesOfDecoder(mBits);
    const int32_t count = length / sampleBytes;
    if (values.GetCount() != count)
        values.Resize(count);
    double* out = values.GetElements();
    if (mTableSize > 0) {
        const double* tablesHere[kMaxTablePointers];
        std::vector<const double*> tablesElsewhere;
        const double** tables = tablesHere;
        if (mComponents > kMaxTablePointers) {
            tablesElsewhere.resize(size_t(mComponents));
            tables = tablesElsewhere.data();
        }
        for (int32_t c = 0; c < mComponents; ++c)
            tables[c] = mLookup.data() + size_t(c) * size_t(mTableSize);
        DecodeThroughTables(tables, mComponents, bytes, count, out,
                            [](const uint8_t* b, int32_t k) { return b[k]; });
        return;
    }
    if (mBits == 16) {
        const double* ranges =
            mRanges.GetCount() == 2 * mComponents ? mRanges.GetElements() : nullptr;
        // offset + sample × scale never falls as the sample grows (rounding keeps the order):
        // when the values of samples 0 and 65535 lie in the range, every value does and
        // clamping changes nothing.
        bool clamps = false;
        for (int32_t c = 0; ranges && c < mComponents; ++c) {
            const double first = mOffsets[c] + 0.0 * mScales[c];
            const double last = mOffsets[c] + 65535.0 * mScales[c];
            const double low = std::min(first, last);
            const double high = std::max(first, last);
            if (!(low >= ranges[2 * c] && high <= ranges[2 * c + 1]))
                clamps = true;
        }
        if (!clamps)
            ranges = nullptr;
        if (ranges)
            ComputeSixteenBitSamplesOf<true>(mOffsets.GetElements(), mScales.GetElements(), ranges,
                                             mComponents, bytes, count, out);
        else
            ComputeSixteenBitSamplesOf<false>(mOffsets.GetElements(), mScales.GetElements(),
                                              nullptr, mComponents, bytes, count, out);
        return;
    }
    int32_t c = 0;
    for (int32_t k = 0; k < count; ++k) {
        const uint8_t* s = bytes + size_t(sampleBytes) * size_t(k);
        uint32_t sample = 0;
        for (int32_t b = 0; b < sampleBytes; ++b)
            sample = (sample << 8) | s[b];
        out[k] = Clamped(c, sample * mScales[c] + mOffsets[c]);
        if (++c == mComponents)
            c = 0;
    }
}

const GTable<double>& GOImageSampleDecoder::DecodePixel(const uint8_t* bytes) {
    Decode(bytes, mComponents * SampleBytesOfDecoder(mBits), mPixel);
    return mPixel;
}
