#pragma once

#include "model/resources/GOImageChainingFilter.h"

#include <memory>

class GOImageInterface;

// Turns the stored samples of a JPEG 2000 greyscale image, which follow the sRGB tone curve,
// into linear values: v / 12.92 up to 0.04045, else ((v + 0.055) / 1.055)^2.4.
// Values outside 0 to 1 take the same formulas; nothing is clamped.
class GOJPXGrey17CreateDataFilter : public GOImageChainingFilter {
public:
    // Takes the upstream over (an image source over the image read with option 0).
    explicit GOJPXGrey17CreateDataFilter(std::unique_ptr<GOImageFilter> upstream);
    // Over an image source reading the stored samples of the image, which must outlive the filter.
    explicit GOJPXGrey17CreateDataFilter(GOImageInterface& image);
    GOJPXGrey17CreateDataFilter(const GOJPXGrey17CreateDataFilter& other) = default;
    ~GOJPXGrey17CreateDataFilter() override;

    // Over a clone of the upstream chain.
    std::unique_ptr<GOImageFilter> Clone() override;
    // The upstream's pixels, every value converted; false when none came.
    bool ReadPixels(GTable<double>& values, int32_t count) override;
};
