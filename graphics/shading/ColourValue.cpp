/*
 * Checks that a span's run lengths and colour components agree with each other.
 */
#include "graphics/shading/ColourValue.h"

#include <cmath>

namespace GraphicsTools {

ColourValue::~ColourValue() = default;

bool ColourValue::IsValid() const {
    if (n == 0)
        return components.empty() && runLengths.empty();
    if (n < 0 || components.size() % size_t(n) != 0)
        return false;
    // Components without run lengths pass as long as they make whole runs; with n = 3 and two
    // lengths there must be exactly six.
    if ((!runLengths.empty() || components.empty()) &&
        components.size() != size_t(n) * runLengths.size())
        return false;
    for (int32_t length : runLengths) {
        if (length < 0)
            return false;
    }
    for (float c : components) {
        if (std::isnan(c) || c < 0.0f || c > 1.0f)
            return false;
    }
    return true;
}

} // namespace GraphicsTools
