#pragma once

#include "model/resources/GOImageChainingFilter.h"

#include <memory>

class GOImageInterface;

// Turns linear grey values back into the sRGB-curved samples a JPEG 2000 greyscale image
// stores: 12.92 c up to 0.0031308049535603713, else 1.055 c^(1/2.4) - 0.055.
// Values outside 0 to 1 take the same formulas; nothing is clamped.
class GOJPXGrey17SetDataFilter : public GOImageChainingFilter {
public:
    // Takes the upstream over (an image source over the image read with option 1).
    explicit GOJPXGrey17SetDataFilter(std::unique_ptr<GOImageFilter> upstream);
    // Over an image source reading the samples with the grey view of the image, which must outlive
    // the filter.
    explicit GOJPXGrey17SetDataFilter(GOImageInterface& image);
    GOJPXGrey17SetDataFilter(const GOJPXGrey17SetDataFilter& other) = default;
    ~GOJPXGrey17SetDataFilter() override;

    // Over a clone of the upstream chain.
    std::unique_ptr<GOImageFilter> Clone() override;
    // The upstream's pixels, every value converted; false when none came.
    bool ReadPixels(GTable<double>& values, int32_t count) override;
};
