#pragma once

// The loops of the render tests over every value of whole pictures (the outlines of a tool's
// picture, the differences against ours, the bytes two renders paint), kept apart from the tests
// and compiled as hot test loops (tests/OptimizedLoop.h): written inline over raw pointers, a
// picture's millions of values cost a call of std::min, std::max and vector::operator[] each in
// unoptimised test code.

#include "tests/OptimizedLoop.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pictureloops {

// Per pixel of a picture of width x height pixels of channels interleaved values, row after row:
// 1 where the values of some channel over the pixel's 3 x 3 neighbourhood (cut at the picture's
// sides) span more than spread levels, else 0. The neighbourhood's lowest and highest values are
// those of the three rows' lowest and highest over three columns.
QZV_OPTIMIZED_TEST_LOOP inline std::vector<uint8_t>
OutlineMask(const uint8_t* values, int32_t width, int32_t height, int32_t channels, int spread) {
    std::vector<uint8_t> mask;
    if (width <= 0 || height <= 0 || channels <= 0)
        return mask;
    const size_t w = size_t(width);
    const size_t pixels = w * size_t(height);
    const size_t n = size_t(channels);
    mask.assign(pixels, 0);
    std::vector<uint8_t> lowRows(pixels);
    std::vector<uint8_t> highRows(pixels);
    uint8_t* const low = lowRows.data();
    uint8_t* const high = highRows.data();
    uint8_t* const marks = mask.data();
    for (size_t k = 0; k < n; ++k) {
        for (size_t y = 0; y < size_t(height); ++y) {
            const uint8_t* const row = values + y * w * n + k;
            for (size_t x = 0; x < w; ++x) {
                const uint8_t left = row[(x > 0 ? x - 1 : 0) * n];
                const uint8_t middle = row[x * n];
                const uint8_t right = row[(x + 1 < w ? x + 1 : x) * n];
                uint8_t lo = left < middle ? left : middle;
                uint8_t hi = left > middle ? left : middle;
                lo = right < lo ? right : lo;
                hi = right > hi ? right : hi;
                low[y * w + x] = lo;
                high[y * w + x] = hi;
            }
        }
        for (size_t y = 0; y < size_t(height); ++y) {
            const size_t above = (y > 0 ? y - 1 : 0) * w;
            const size_t at = y * w;
            const size_t below = (y + 1 < size_t(height) ? y + 1 : y) * w;
            for (size_t x = 0; x < w; ++x) {
                uint8_t lo = low[above + x] < low[at + x] ? low[above + x] : low[at + x];
                uint8_t hi = high[above + x] > high[at + x] ? high[above + x] : high[at + x];
                lo = low[below + x] < lo ? low[below + x] : lo;
                hi = high[below + x] > hi ? high[below + x] : hi;
                if (int(hi) - int(lo) > spread)
                    marks[at + x] = 1;
            }
        }
    }
    return mask;
}

// What the values of two pictures give over the pixels they share: how many values were
// compared, how many lie more than limit levels apart, and the sum of the differences.
struct Differences {
    int64_t compared = 0;
    int64_t off = 0;
    double total = 0;
};

// The differences of the values of the first width x height pixels of pictures a and b (rows of
// aWidth and bWidth pixels of channels values), the pixels marked in skip (a mask of b as
// OutlineMask gives it; empty leaves none out) left out.
QZV_OPTIMIZED_TEST_LOOP inline Differences
DifferencesOutside(const uint8_t* a, int32_t aWidth, const uint8_t* b, int32_t bWidth,
                   int32_t width, int32_t height, int32_t channels,
                   const std::vector<uint8_t>& skip, int limit) {
    Differences result;
    const size_t n = size_t(channels);
    const uint8_t* const marks = skip.empty() ? nullptr : skip.data();
    for (size_t y = 0; y < size_t(height); ++y) {
        const uint8_t* const p = a + y * size_t(aWidth) * n;
        const uint8_t* const q = b + y * size_t(bWidth) * n;
        const uint8_t* const mark = marks ? marks + y * size_t(bWidth) : nullptr;
        for (size_t x = 0; x < size_t(width); ++x) {
            if (mark && mark[x])
                continue;
            for (size_t k = 0; k < n; ++k) {
                const int u = p[x * n + k];
                const int v = q[x * n + k];
                const int d = u > v ? u - v : v - u;
                result.total += d;
                ++result.compared;
                if (d > limit)
                    ++result.off;
            }
        }
    }
    return result;
}

// Two renders of the same page byte by byte: how many bytes of the reference differ from the
// paper's value (what the page inks), how many bytes the other render paints otherwise, and the
// largest difference of a byte.
struct ByteDifferences {
    size_t inked = 0;
    size_t differing = 0;
    int32_t worst = 0;
};

QZV_OPTIMIZED_TEST_LOOP inline ByteDifferences CompareBytes(const std::vector<uint8_t>& reference,
                                                            const std::vector<uint8_t>& other,
                                                            uint8_t paper) {
    ByteDifferences result;
    const size_t n = reference.size() < other.size() ? reference.size() : other.size();
    const uint8_t* const r = reference.data();
    const uint8_t* const o = other.data();
    for (size_t i = 0; i < n; ++i) {
        result.inked += r[i] != paper ? 1 : 0;
        const int d = r[i] > o[i] ? int(r[i]) - int(o[i]) : int(o[i]) - int(r[i]);
        result.differing += d != 0 ? 1 : 0;
        result.worst = d > result.worst ? d : result.worst;
    }
    return result;
}

} // namespace pictureloops
