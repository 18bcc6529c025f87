#include "model/content/GOImageSampleDecoder.h"

#include "core/platform/GProcessorFeatures.h"
#include "model/GOException.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/elements/GOImageInterface.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__x86_64__) && (defined(__clang__) || defined(__GNUC__))
#include <immintrin.h>
#define QZV_COMPUTED_BYTE_SAMPLES 1
#endif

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

bool sComputedByteSamples = true;
bool sOneLanePerComponent = true;
bool sUnclampedInRange = true;

#if defined(QZV_COMPUTED_BYTE_SAMPLES)
// Samples of one byte each of N components (1, 3 or 4) worked out four a vector register as the
// tables are made: offset + byte x scale, then held to the range as Clamped holds it (the
// larger of the value and the low end, the value where they compare equal, then the smaller of
// that and the high end). lanes holds the offsets, scales, lows and highs of twelve samples in a
// row, the component of each, the values lanes of the three registers of twelve samples. Answers
// how many samples it did: whole runs of twelve.
template <bool Clamp>
__attribute__((target("avx2"))) int32_t
ComputeByteSamples(const double* lanes, const uint8_t* bytes, int32_t count, double* out) {
    __m256d offset[3], scale[3], low[3], high[3];
    for (int32_t v = 0; v < 3; ++v) {
        offset[v] = _mm256_loadu_pd(lanes + 4 * v);
        scale[v] = _mm256_loadu_pd(lanes + 12 + 4 * v);
        low[v] = _mm256_loadu_pd(lanes + 24 + 4 * v);
        high[v] = _mm256_loadu_pd(lanes + 36 + 4 * v);
    }
    int32_t k = 0;
    for (; k + 12 <= count; k += 12) {
        for (int32_t v = 0; v < 3; ++v) {
            int32_t four;
            std::memcpy(&four, bytes + k + 4 * v, sizeof four);
            const __m256d sample = _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(four)));
            __m256d value = _mm256_add_pd(offset[v], _mm256_mul_pd(sample, scale[v]));
            if (Clamp) {
                value = _mm256_blendv_pd(value, low[v], _mm256_cmp_pd(value, low[v], _CMP_LT_OQ));
                value = _mm256_blendv_pd(value, high[v], _mm256_cmp_pd(high[v], value, _CMP_LT_OQ));
            }
            _mm256_storeu_pd(out + k + 4 * v, value);
        }
    }
    return k;
}
#endif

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
    MakeComputedLanes();
}

void GOImageSampleDecoder::SetComputedByteSamples(bool on) {
    sComputedByteSamples = on;
}

void GOImageSampleDecoder::SetOneLanePerComponentChecked(bool on) {
    sOneLanePerComponent = on;
}

void GOImageSampleDecoder::SetUnclampedInRange(bool on) {
    sUnclampedInRange = on;
}

// The lanes of twelve samples in a row for ComputeByteSamples, kept only where what it works out
// for every byte of every component is its table entry to the bit: the tables answer otherwise.
void GOImageSampleDecoder::MakeComputedLanes() {
#if defined(QZV_COMPUTED_BYTE_SAMPLES)
    if (mTableSize != 256 || (mComponents != 1 && mComponents != 3 && mComponents != 4) ||
        !GProcessorHasAvx2())
        return;
    const bool clamps = mRanges.GetCount() == 2 * mComponents;
    std::vector<double> lanes(48);
    for (int32_t l = 0; l < 12; ++l) {
        const int32_t c = l % mComponents;
        lanes[size_t(l)] = mOffsets[c];
        lanes[size_t(12 + l)] = mScales[c];
        lanes[size_t(24 + l)] = clamps ? mRanges[2 * c] : 0;
        lanes[size_t(36 + l)] = clamps ? mRanges[2 * c + 1] : 0;
    }
    // Every byte in every component (1, 3 and 4 divide twelve). A lane's value stands on its
    // own offset, scale, ends and byte alone, and the lanes of one component hold the same
    // ones: with one lane per component checked, a run of twelve checks 12 / n bytes, pixel p
    // of run j byte j x 12 / n + p (the last run's bytes past 255 held at 255); else run b
    // holds byte b in all twelve lanes.
    const int32_t perRun = sOneLanePerComponent ? 12 / mComponents : 1;
    const int32_t count = (256 + perRun - 1) / perRun * 12;
    std::vector<uint8_t> bytes(static_cast<size_t>(count));
    for (int32_t k = 0; k < count; ++k)
        bytes[size_t(k)] = uint8_t(std::min(255, k / 12 * perRun + k % 12 / (12 / perRun)));
    std::vector<double> values(static_cast<size_t>(count));
    // Whether the registers, clamping or not, give every table entry to the bit.
    const auto givesTables = [&](bool clamp) {
        const int32_t done =
            clamp ? ComputeByteSamples<true>(lanes.data(), bytes.data(), count, values.data())
                  : ComputeByteSamples<false>(lanes.data(), bytes.data(), count, values.data());
        if (done != count)
            return false;
        for (int32_t k = 0; k < count; ++k) {
            const double entry = mLookup[size_t(k % mComponents) * 256 + bytes[size_t(k)]];
            if (std::memcmp(&entry, &values[size_t(k)], sizeof entry) != 0)
                return false;
        }
        return true;
    };
    // Most decode pairs keep every byte's value inside its range: the clamps then change no
    // entry, and the registers give the tables without them.
    if (clamps && sUnclampedInRange && givesTables(false)) {
        mComputedLanes = std::move(lanes);
        mComputedClamps = false;
        return;
    }
    if (!givesTables(clamps))
        return;
    mComputedLanes = std::move(lanes);
    mComputedClamps = clamps;
#endif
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
    int32_t computed = 0;
#if defined(QZV_COMPUTED_BYTE_SAMPLES)
    // Whole runs of twelve samples worked out, their tables' entries to the bit (a single pixel
    // goes through the tables alone).
    if (sComputedByteSamples && !mComputedLanes.empty() && count >= 12) {
        computed = mComputedClamps
                       ? ComputeByteSamples<true>(mComputedLanes.data(), bytes, count, out)
                       : ComputeByteSamples<false>(mComputedLanes.data(), bytes, count, out);
        if (computed == count)
            return;
    }
#endif
    if (mTableSize > 0) {
        // The runs of twelve leave the components in step: the rest starts at a whole pixel.
        bytes += computed;
        out += computed;
        const int32_t rest = count - computed;
        const double* tablesHere[kMaxTablePointers];
        std::vector<const double*> tablesElsewhere;
        const double** tables = tablesHere;
        if (mComponents > kMaxTablePointers) {
            tablesElsewhere.resize(size_t(mComponents));
            tables = tablesElsewhere.data();
        }
        for (int32_t c = 0; c < mComponents; ++c)
            tables[c] = mLookup.data() + size_t(c) * size_t(mTableSize);
        DecodeThroughTables(tables, mComponents, bytes, rest, out,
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
