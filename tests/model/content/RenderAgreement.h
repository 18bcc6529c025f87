#pragma once

// Whether two renders of a page agree: the same size, and at most one sample in straySamples off
// by more than tolerance levels. The corpus tests compare megabytes of samples per page; the
// loop is compiled with optimisation, which the rest of the test code goes without.

#include <cstddef>
#include <string>

namespace renderagreement {

// GCC compiles the loop with optimisation; clang, which has no optimisation per function, at
// least without the sanitizers' checks of every byte it reads (in bounds by construction), which
// made it some three times slower.
#if defined(__clang__)
#define QZV_RENDER_AGREEMENT_OPTIMIZED __attribute__((no_sanitize("address", "undefined")))
#elif defined(__GNUC__)
#define QZV_RENDER_AGREEMENT_OPTIMIZED __attribute__((optimize("O2")))
#else
#define QZV_RENDER_AGREEMENT_OPTIMIZED
#endif

// The number of samples off by more than tolerance; -1 when the sizes differ.
QZV_RENDER_AGREEMENT_OPTIMIZED inline long StraySamples(const std::string& before,
                                                        const std::string& after, int tolerance) {
    if (before.size() != after.size())
        return -1;
    const unsigned char* a = reinterpret_cast<const unsigned char*>(before.data());
    const unsigned char* b = reinterpret_cast<const unsigned char*>(after.data());
    const size_t size = before.size();
    long stray = 0;
    for (size_t i = 0; i < size; ++i) {
        const int d = int(a[i]) - int(b[i]);
        stray += (d > tolerance || -d > tolerance) ? 1 : 0;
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

#undef QZV_RENDER_AGREEMENT_OPTIMIZED

} // namespace renderagreement
