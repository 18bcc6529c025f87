#include "graphics/render/GprAlikePlane.h"

#include "core/platform/GProcessorFeatures.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace {

bool WideScansRun() {
#if defined(__x86_64__) && defined(__GNUC__)
    return GProcessorHasAvx2();
#else
    return false;
#endif
}

#if defined(__x86_64__) && defined(__GNUC__)
// Two registers of 32 bytes a step, the place of the first differing byte found only in the
// step that has one.
__attribute__((target("avx2"))) int64_t FirstChangedByteAvx2(const char* a, const char* b,
                                                             int64_t bytes) {
    int64_t k = 0;
    for (; k + 64 <= bytes; k += 64) {
        const __m256i low =
            _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + k)),
                              _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + k)));
        const __m256i high =
            _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + k + 32)),
                              _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + k + 32)));
        if (uint32_t(_mm256_movemask_epi8(_mm256_and_si256(low, high))) == 0xFFFFFFFFu)
            continue;
        const uint32_t first = uint32_t(_mm256_movemask_epi8(low));
        if (first != 0xFFFFFFFFu)
            return k + __builtin_ctz(~first);
        return k + 32 + __builtin_ctz(~uint32_t(_mm256_movemask_epi8(high)));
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
