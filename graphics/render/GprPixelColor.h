#pragma once

#include "graphics/render/GprDoubleArray.h"

// The colour of one raster pixel, split into process and spot values, with its shape and its
// alpha (shape x opacity).
class GprPixelColor {
public:
    GprPixelColor();
    ~GprPixelColor();

    // Sizes the two arrays.
    void Resize(int32_t processCount, int32_t spotCount);

    GprDoubleArray mProcessValues;
    GprDoubleArray mSpotValues;
    double mShape;
    double mAlpha;
};
