#pragma once

#include <cstdint>
#include <memory>

namespace GraphicsTools {

struct StrokeStyle;

// How a device path is to be painted: modes 0 and 2 fill the touched pixels by the nonzero rule,
// 1 and 3 by the even-odd rule, 4 strokes with the style, 5 fills the pixels whose centres lie
// inside, 6 does so with dropout control for small shapes. The flatness (device pixels) serves
// every mode but 5, which always flattens with 1.0.
struct ScanRequest {
    int32_t mode = 0;
    float flatness = 1.0f;
    std::shared_ptr<const StrokeStyle> strokeStyle;
};

} // namespace GraphicsTools
