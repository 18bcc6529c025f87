#include "graphics/render/GprRenderedImageByteStream.h"

#include "graphics/render/GprProcessSpace.h"
#include "graphics/render/GprRenderedImage.h"

#include <algorithm>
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

namespace {

bool sWideByteConversion = true;

} // namespace

void GprRenderedImageByteStream::SetWideByteConversion(bool on) {
    sWideByteConversion = on;
}

void GprRenderedImageByteStream::ValuesToBytes(const double* values, int64_t n, uint8_t* bytes) {
    int64_t i = 0;
#if defined(__SSE2__)
    // Sixteen values at a time by the same selections: MAXPD (a > 0 ? a : 0) and MINPD
    // (a < 255 ? a : 255) are the two below, NaN included, and the truncation of 0 ... 255 to
    // 32 bits then packed down to bytes without saturating anything.
    if (sWideByteConversion) {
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

namespace {

bool sUniformFill = true;

} // namespace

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
            std::memset(out, first, size_t(pixels * count));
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
