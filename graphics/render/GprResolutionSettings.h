#pragma once

#include <cstdint>

// How big a rendered image is: a resolution in pixels per inch, or a fixed pixel size. The
// fixed size wins whenever its width or height is not 0.
class GprResolutionSettings {
public:
    explicit GprResolutionSettings(double resolution)
        : mResolution(resolution), mWidth(0), mHeight(0) {}
    GprResolutionSettings(int32_t width, int32_t height)
        : mResolution(0), mWidth(width), mHeight(height) {}

    bool HasFixedSize() const { return mWidth != 0 || mHeight != 0; }

    double mResolution;
    int32_t mWidth;
    int32_t mHeight;
};
