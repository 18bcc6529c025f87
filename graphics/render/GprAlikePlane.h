#pragma once

// Looks along the planes of raster rows for runs of pixels alike bit for bit, whose results the
// compositor and the mask makers take from the run's first pixel.

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The first of the bytes [0, bytes) of a that differs from the byte of b at its place, else
// bytes: 128 bytes a step while as many are left, then 64, where the processor has AVX2 (byte by
// byte where not).
int64_t GprFirstChangedByteWide(const char* a, const char* b, int64_t bytes);

// Whether GprFirstChangedValue looks along runs of at least kGprWideScanBytes bytes through
// GprFirstChangedByteWide (on, where the processor has the registers for it) or 16 bytes a step
// (off, the way before); the same answers. Read inline: the runs looked along are mostly short.
extern bool gGprAlikeScansWide;
inline bool GprAlikeScansWide() {
    return gGprAlikeScansWide;
}
void GprSetAlikeScansWide(bool on);
constexpr int64_t kGprWideScanBytes = 64;

// GprFirstChangedValue 16 bytes a step.
template <typename Value>
int64_t GprFirstChangedValueBySixteen(const Value* values, int64_t width, int64_t from,
                                      int64_t to) {
    const char* a = reinterpret_cast<const char*>(values + from);
    const char* b = reinterpret_cast<const char*>(values + from - width);
    const int64_t bytes = (to - from) * int64_t(sizeof(Value));
    int64_t k = 0;
#if defined(__SSE2__)
    for (; k + 16 <= bytes; k += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + k));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + k));
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi8(x, y));
        if (mask != 0xFFFF)
            return from + (k + __builtin_ctz(unsigned(~mask))) / int64_t(sizeof(Value));
    }
#endif
    for (; k < bytes; ++k)
        if (a[k] != b[k])
            return from + k / int64_t(sizeof(Value));
    return to;
}

// The first of the values [from, to) (of a plane of doubles or bytes) that differs bit for bit
// from the one before it, else to: 16 bytes a step, or through GprFirstChangedByteWide along a
// run of kGprWideScanBytes bytes or more while GprAlikeScansWide.
template <typename Value>
int64_t GprFirstChangedValue(const Value* values, int64_t width, int64_t from, int64_t to) {
    if ((to - from) * int64_t(sizeof(Value)) < kGprWideScanBytes || !GprAlikeScansWide())
        return GprFirstChangedValueBySixteen(values, width, from, to);
    return from + GprFirstChangedByteWide(reinterpret_cast<const char*>(values + from),
                                          reinterpret_cast<const char*>(values + from - width),
                                          (to - from) * int64_t(sizeof(Value))) /
                      int64_t(sizeof(Value));
}

// A plane of a row, pixel p at values + p * width, looked along for the pixels alike with a
// pixel: what was looked at before is kept, so that a row's looks cost a pass over each plane.
template <typename Value>
struct GprAlikePlane {
    const Value* values;
    int32_t width;
    // The pixels [start, end) are alike; broken: pixel end differs from them (or is the row's
    // end), else pixel end was not looked at.
    int32_t start = 0;
    int32_t end = 0;
    bool broken = false;

    // The end of the run of pixels from p on alike with pixel p, or limit where it reaches it.
    int32_t RunEnd(int32_t p, int32_t limit) {
        if (p >= end) {
            start = p;
            end = p + 1;
            broken = false;
        }
        if (!broken && end < limit) {
            const int64_t changed =
                GprFirstChangedValue(values, width, int64_t(end) * width, int64_t(limit) * width);
            end = int32_t(changed / width);
            broken = end < limit;
        }
        return std::min(end, limit);
    }
};
