#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace benchsamples {

// 8-bit samples as doubles: smooth fields over the image, each sample with noise of one step
// either way, as a scanned photograph; the seed chooses the noise.
inline std::vector<double> PhotoSamples(int32_t width, int32_t height, int32_t components,
                                        uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int32_t> noise(-1, 1);
    std::vector<double> out;
    out.reserve(size_t(width) * size_t(height) * size_t(components));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            for (int32_t k = 0; k < components; ++k) {
                const double field =
                    128 + 100 * std::sin(x / (97.0 + 31 * k)) * std::cos(y / (131.0 - 17 * k));
                const int32_t sample = std::max(0, std::min(255, int32_t(field) + noise(random)));
                out.push_back(sample / 255.0);
            }
    return out;
}

} // namespace benchsamples
