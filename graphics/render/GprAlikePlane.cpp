#include "graphics/render/GprAlikePlane.h"

#include "core/platform/GProcessorFeatures.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include <cstdint>

namespace {

bool WideScansRun() {
#if defined(__x86_64__) && defined(__GNUC__)
    return GProcessorHasAvx2();
#else
    return false;
#endif
}

#if defined(__x86_64__) && defined(__GNUC__)
// The bytes of a and b from k on compared 32 at a time: a byte mask of the bytes alike.
__attribute__((target("avx2"))) inline __m256i AlikeBytesAvx2(const char* a, const char* b,
                                                              int64_t k) {
    return _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + k)),
                             _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + k)));
}

// The place of the first differing byte of the 32 from k on whose mask of the bytes alike is
// given, or -1 where they are all alike.
__attribute__((target("avx2"))) inline int64_t FirstUnlikeAvx2(__m256i alike, int64_t k) {
    const uint32_t mask = uint32_t(_mm256_movemask_epi8(alike));
    return mask == 0xFFFFFFFFu ? -1 : k + __builtin_ctz(~mask);
}

// Four registers of 32 bytes a step while 128 bytes are left, then two, the place of the first
// differing byte found only in the step that has one.
__attribute__((target("avx2"))) int64_t FirstChangedByteAvx2(const char* a, const char* b,
                                                             int64_t bytes) {
    int64_t k = 0;
    for (; k + 128 <= bytes; k += 128) {
        const __m256i e0 = AlikeBytesAvx2(a, b, k);
        const __m256i e1 = AlikeBytesAvx2(a, b, k + 32);
        const __m256i e2 = AlikeBytesAvx2(a, b, k + 64);
        const __m256i e3 = AlikeBytesAvx2(a, b, k + 96);
        const __m256i all = _mm256_and_si256(_mm256_and_si256(e0, e1), _mm256_and_si256(e2, e3));
        if (uint32_t(_mm256_movemask_epi8(all)) == 0xFFFFFFFFu)
            continue;
        const __m256i steps[4] = {e0, e1, e2, e3};
        for (int32_t j = 0; j < 4; ++j) {
            const int64_t first = FirstUnlikeAvx2(steps[j], k + 32 * j);
            if (first >= 0)
                return first;
        }
    }
    for (; k + 64 <= bytes; k += 64) {
        const __m256i low = AlikeBytesAvx2(a, b, k);
        const __m256i high = AlikeBytesAvx2(a, b, k + 32);
        if (uint32_t(_mm256_movemask_epi8(_mm256_and_si256(low, high))) == 0xFFFFFFFFu)
            continue;
        const int64_t first = FirstUnlikeAvx2(low, k);
        return first >= 0 ? first : FirstUnlikeAvx2(high, k + 32);
    }
    for (; k + 16 <= bytes; k += 16) {
        const int mask = _mm_movemask_epi8(
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + k)),
                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + k))));
        if (mask != 0xFFFF)
            return k + __builtin_ctz(unsigned(~mask));
    }
    for (; k < bytes; ++k)
        if (a[k] != b[k])
            return k;
    return bytes;
}
#endif

} // namespace

int64_t GprFirstChangedByteWide(const char* a, const char* b, int64_t bytes) {
#if defined(__x86_64__) && defined(__GNUC__)
    if (GProcessorHasAvx2())
        return FirstChangedByteAvx2(a, b, bytes);
#endif
    for (int64_t k = 0; k < bytes; ++k)
        if (a[k] != b[k])
            return k;
    return bytes;
}

bool gGprAlikeScansWide = WideScansRun();

void GprSetAlikeScansWide(bool on) {
    gGprAlikeScansWide = on && WideScansRun();
}
