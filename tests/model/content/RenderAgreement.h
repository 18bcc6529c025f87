#pragma once

// Whether two renders of a page agree: the same size, and at most one sample in straySamples off
// by more than tolerance levels. The corpus tests compare megabytes of samples per page; the
// loop is compiled with optimisation, which the rest of the test code goes without.

#include "tests/OptimizedLoop.h"

#include <cstddef>
#include <cstring>
#include <string>

namespace renderagreement {

// The number of samples off by more than tolerance; -1 when the sizes differ.
QZV_OPTIMIZED_TEST_LOOP inline long StraySamples(const std::string& before,
                                                 const std::string& after, int tolerance) {
    if (before.size() != after.size())
        return -1;
    const unsigned char* a = reinterpret_cast<const unsigned char*>(before.data());
    const unsigned char* b = reinterpret_cast<const unsigned char*>(after.data());
    const size_t size = before.size();
    // Renders mostly agree sample for sample: blocks that compare equal whole are passed over,
    // only the samples of the others are weighed one by one.
    constexpr size_t kBlock = 256;
    long stray = 0;
    for (size_t start = 0; start < size; start += kBlock) {
        const size_t stop = size - start < kBlock ? size : start + kBlock;
        if (std::memcmp(a + start, b + start, stop - start) == 0)
            continue;
        for (size_t i = start; i < stop; ++i) {
            const int d = int(a[i]) - int(b[i]);
            stray += (d > tolerance || -d > tolerance) ? 1 : 0;
        }
    }
    return stray;
}

// Whether the renders agree; why says by how much they differ.
inline bool RendersAgree(const std::string& before, const std::string& after, int tolerance,
                         size_t straySamples, std::string& why) {
    const long stray = StraySamples(before, after, tolerance);
    if (stray < 0) {
        why = "sizes " + std::to_string(before.size()) + " and " + std::to_string(after.size());
        return false;
    }
    why = std::to_string(stray) + " of " + std::to_string(before.size()) + " samples differ";
    return size_t(stray) * straySamples <= before.size();
}

} // namespace renderagreement
