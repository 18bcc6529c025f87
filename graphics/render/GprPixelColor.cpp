/*
 * Starts shape and alpha at zero and sizes the process and spot arrays separately.
 */
#include "graphics/render/GprPixelColor.h"

GprPixelColor::GprPixelColor() : mShape(0), mAlpha(0) {}

GprPixelColor::~GprPixelColor() = default;

void GprPixelColor::Resize(int32_t processCount, int32_t spotCount) {
    mProcessValues.Resize(processCount);
    mSpotValues.Resize(spotCount);
}
