#include "graphics/render/GprRenderedImageByteStream.h"

#include "core/platform/GProcessorFeatures.h"
#include "graphics/render/GprProcessSpace.h"
#include "graphics/render/GprRenderedImage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

GprRenderedImageByteStream::GprRenderedImageByteStream(GprRenderedImage* image)
    : mImage(image), mProcessCount(0), mSpotCount(0), mPosition(0) {
    mProcessCount = GprProcessSpace(image->GetColorSpace().Get()).GetComponentCount();
    mSpotCount = image->GetInkChannelMap()->GetSpotCount();
}

GprRenderedImageByteStream::GprRenderedImageByteStream(const GprRenderedImageByteStream& other)
    : GInStream(), mImage(other.mImage), mProcessCount(other.mProcessCount),
      mSpotCount(other.mSpotCount), mValues(other.mValues), mPosition(other.mPosition),
      mLeftover(other.mLeftover) {}

GprRenderedImageByteStream::~GprRenderedImageByteStream() = default;

int32_t GprRenderedImageByteStream::Read(GBuffer& out, int32_t n) {
    if (out.Length() != 0)
        out.SetLength(0);
    if (mLeftover.Length() > 0)
        out.Swap(mLeftover);
    const int32_t bytesPerPixel = GetBytesPerPixel();
    if (bytesPerPixel > 0 && n > out.Length()) {
        const int64_t wanted = (int64_t(n) + bytesPerPixel - 1 - out.Length()) / bytesPerPixel;
        const int64_t end = std::min(mImage->GetPixelCount(), mPosition + wanted);
        if (end > mPosition) {
            FetchPixels(mPosition, end);
            ConvertPixels(out);
        }
        mPosition = std::max(mPosition, end);
    }
    if (n < 0)
        n = 0;
    if (out.Length() > n) {
        mLeftover.Assign(out.Data() + n, out.Length() - n);
        out.SetLength(n);
    }
    return out.Length() > 0 ? out.Length() : -1;
}

void GprRenderedImageByteStream::Rewind() {
    mPosition = 0;
    mLeftover.SetLength(0);
}

void GprRenderedImageByteStream::FetchPixels(int64_t first, int64_t end) {
    mImage->ReadColorValues(first, end, mValues);
}

#if defined(__x86_64__) && (defined(__clang__) || defined(__GNUC__))
#include <immintrin.h>
#define QZV_FOUR_LANE_BYTES 1
#endif

namespace {

bool sWideByteConversion = true;
bool sFourLaneByteConversion = true;
bool sLowEndByPacking = true;

#if defined(QZV_FOUR_LANE_BYTES)
// Four values' bytes as 32-bit integers by the selections of the two-lane conversion: VMAXPD
// (a > 0 ? a : 0) and VMINPD (a < 255 ? a : 255), NaN included, then the truncation. The
// products are single multiplications (the target has no fused multiply-add to contract them).
// With the low end left to the packing, the maximum is not taken: VMINPD with the value second
// (255 < a ? 255 : a) keeps NaN and every value up to 255; the truncation makes NaN and values
// below the integers' range the integer 0x80000000 and the other negative values negative
// integers (or 0), which the packings make 0 as the maximum would have.
template <bool LowEndByPacking>
__attribute__((target("avx2"))) inline __m128i FourValuesToIntegers(const double* v) {
    const __m256d a = _mm256_mul_pd(_mm256_loadu_pd(v), _mm256_set1_pd(256.0));
    if (LowEndByPacking)
        return _mm256_cvttpd_epi32(_mm256_min_pd(_mm256_set1_pd(255.0), a));
    return _mm256_cvttpd_epi32(
        _mm256_min_pd(_mm256_max_pd(a, _mm256_setzero_pd()), _mm256_set1_pd(255.0)));
}

// ValuesToBytes four values a register: thirty-two values a step, then four at a time; the
// last values (fewer than four) are left to the caller. The integers, at most 255, pack down to
// bytes: the signed packing keeps 0 ... 255 and takes the negative ones to negative words, and
// the unsigned one those to 0.
template <bool LowEndByPacking>
__attribute__((target("avx2"))) int64_t ValuesToBytesFourLanes(const double* values, int64_t n,
                                                               uint8_t* bytes) {
    int64_t i = 0;
    for (; i + 32 <= n; i += 32) {
        const double* v = values + i;
        const __m128i a = _mm_packs_epi32(FourValuesToIntegers<LowEndByPacking>(v),
                                          FourValuesToIntegers<LowEndByPacking>(v + 4));
        const __m128i b = _mm_packs_epi32(FourValuesToIntegers<LowEndByPacking>(v + 8),
                                          FourValuesToIntegers<LowEndByPacking>(v + 12));
        const __m128i c = _mm_packs_epi32(FourValuesToIntegers<LowEndByPacking>(v + 16),
                                          FourValuesToIntegers<LowEndByPacking>(v + 20));
        const __m128i d = _mm_packs_epi32(FourValuesToIntegers<LowEndByPacking>(v + 24),
                                          FourValuesToIntegers<LowEndByPacking>(v + 28));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + i), _mm_packus_epi16(a, b));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + i + 16), _mm_packus_epi16(c, d));
    }
    for (; i + 4 <= n; i += 4) {
        const __m128i a =
            _mm_packs_epi32(FourValuesToIntegers<LowEndByPacking>(values + i), _mm_setzero_si128());
        const int32_t packed = _mm_cvtsi128_si32(_mm_packus_epi16(a, a));
        std::memcpy(bytes + i, &packed, 4);
    }
    return i;
}
#endif

} // namespace

void GprRenderedImageByteStream::SetWideByteConversion(bool on) {
    sWideByteConversion = on;
}

void GprRenderedImageByteStream::SetFourLaneByteConversion(bool on) {
    sFourLaneByteConversion = on;
}

void GprRenderedImageByteStream::SetLowEndByPacking(bool on) {
    sLowEndByPacking = on;
}

bool GprRenderedImageByteStream::ConvertsFourLanes() {
#if defined(QZV_FOUR_LANE_BYTES)
    return sWideByteConversion && sFourLaneByteConversion && GProcessorHasAvx2();
#else
    return false;
#endif
}

void GprRenderedImageByteStream::ValuesToBytes(const double* values, int64_t n, uint8_t* bytes) {
    int64_t i = 0;
    bool fourLanes = false;
#if defined(QZV_FOUR_LANE_BYTES)
    fourLanes = ConvertsFourLanes();
    if (fourLanes)
        i = sLowEndByPacking ? ValuesToBytesFourLanes<true>(values, n, bytes)
                             : ValuesToBytesFourLanes<false>(values, n, bytes);
#endif
    (void)fourLanes;
#if defined(__SSE2__)
    // Sixteen values at a time by the same selections: MAXPD (a > 0 ? a : 0) and MINPD
    // (a < 255 ? a : 255) are the two below, NaN included, and the truncation of 0 ... 255 to
    // 32 bits then packed down to bytes without saturating anything.
    if (sWideByteConversion && !fourLanes) {
        const __m128d scale = _mm_set1_pd(256.0);
        const __m128d low = _mm_setzero_pd();
        const __m128d high = _mm_set1_pd(255.0);
        const auto four = [&](const double* v) {
            __m128d a = _mm_mul_pd(_mm_loadu_pd(v), scale);
            __m128d b = _mm_mul_pd(_mm_loadu_pd(v + 2), scale);
            a = _mm_min_pd(_mm_max_pd(a, low), high);
            b = _mm_min_pd(_mm_max_pd(b, low), high);
            return _mm_unpacklo_epi64(_mm_cvttpd_epi32(a), _mm_cvttpd_epi32(b));
        };
        for (; i + 16 <= n; i += 16) {
            const __m128i lo = _mm_packs_epi32(four(values + i), four(values + i + 4));
            const __m128i hi = _mm_packs_epi32(four(values + i + 8), four(values + i + 12));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + i), _mm_packus_epi16(lo, hi));
        }
    }
#endif
    for (; i < n; ++i) {
        // ValueToByte's cases as two selections the compiler turns into max and min: NaN and
        // values up to 0 give 0, values from 255/256 on give 255, the rest truncate.
        double scaled = values[i] * 256.0;
        scaled = scaled > 0.0 ? scaled : 0.0;
        scaled = scaled < 255.0 ? scaled : 255.0;
        bytes[i] = static_cast<uint8_t>(static_cast<int32_t>(scaled));
    }
}

#if defined(QZV_FOUR_LANE_BYTES)
#define QZV_WIDE_FILL 1
#endif

namespace {

bool sUniformFill = true;
bool sWideFill = true;

#if defined(QZV_WIDE_FILL)
// The C library fills runs of a row's length (kilobytes) with string instructions, which some
// processors run at half the speed of vector stores: the row of paper is half of a blank page's
// read. n is at least 32. The stores between the first and the last are aligned (a store across
// two cache lines costs two); the first and the last overlap them where the run is not.
__attribute__((target("avx2"))) void FillBytesWide(uint8_t* out, uint8_t value, size_t n) {
    const __m256i v = _mm256_set1_epi8(char(value));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), v);
    size_t i = 32 - (reinterpret_cast<uintptr_t>(out) & 31);
    for (; i + 128 <= n; i += 128) {
        _mm256_store_si256(reinterpret_cast<__m256i*>(out + i), v);
        _mm256_store_si256(reinterpret_cast<__m256i*>(out + i + 32), v);
        _mm256_store_si256(reinterpret_cast<__m256i*>(out + i + 64), v);
        _mm256_store_si256(reinterpret_cast<__m256i*>(out + i + 96), v);
    }
    for (; i + 32 <= n; i += 32)
        _mm256_store_si256(reinterpret_cast<__m256i*>(out + i), v);
    if (i < n)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + n - 32), v);
}

#endif

} // namespace

void GprRepeatedPixelBytes::SetWideFill(bool on) {
    sWideFill = on;
}

void GprRepeatedPixelBytes::Fill(uint8_t* out, uint8_t value, int64_t n) {
    if (n <= 0)
        return;
#if defined(QZV_WIDE_FILL)
    if (sWideFill && n >= 32 && GProcessorHasAvx2()) {
        FillBytesWide(out, value, size_t(n));
        return;
    }
#endif
    std::memset(out, value, size_t(n));
}

void GprRepeatedPixelBytes::SetUniformFill(bool on) {
    sUniformFill = on;
}

bool GprRepeatedPixelBytes::IsUniformFill() {
    return sUniformFill;
}

void GprRepeatedPixelBytes::Write(const uint8_t* pixel, int32_t count, int64_t pixels,
                                  uint8_t* out) {
    if (count <= 0 || pixels <= 0)
        return;
    if (sUniformFill) {
        const uint8_t first = pixel[0];
        int32_t k = 1;
        while (k < count && pixel[k] == first)
            ++k;
        if (k == count) {
            Fill(out, first, pixels * count);
            return;
        }
    }
    if (count != mCount || std::memcmp(mCopies.data(), pixel, size_t(count)) != 0) {
        mCopies.assign(pixel, pixel + count);
        mCount = count;
    }
    const int64_t total = pixels * count;
    // The copies kept reach the run or the most kept, whole pixels each.
    const int64_t wanted = std::min(total, std::max<int64_t>(count, kKeptBytes / count * count));
    int64_t have = int64_t(mCopies.size());
    if (have < wanted) {
        mCopies.resize(size_t(wanted));
        for (; have < wanted;) {
            const int64_t n = std::min(have, wanted - have);
            std::memcpy(mCopies.data() + have, mCopies.data(), size_t(n));
            have += n;
        }
    }
    const int64_t block = int64_t(mCopies.size());
    for (int64_t done = 0; done < total;) {
        const int64_t n = std::min(block, total - done);
        std::memcpy(out + done, mCopies.data(), size_t(n));
        done += n;
    }
}
