/*
 * Reduces three-component pixels to the sum of the squares of their second and third components;
 * the first is ignored. Samples pass from the upstream through mScratch, and a trailing part of a
 * pixel is dropped.
 */
#include "graphics/objectcolour/GOSquareChromaConversionFilter.h"

GOSquareChromaConversionFilter::GOSquareChromaConversionFilter(
    std::unique_ptr<GOImageFilter> upstream)
    : GOImageChainingFilter(std::move(upstream)) {}

GOSquareChromaConversionFilter::GOSquareChromaConversionFilter(
    const GOSquareChromaConversionFilter& other)
    : GOImageChainingFilter(other) {}

GOSquareChromaConversionFilter::~GOSquareChromaConversionFilter() = default;

std::unique_ptr<GOImageFilter> GOSquareChromaConversionFilter::Clone() {
    return std::make_unique<GOSquareChromaConversionFilter>(*this);
}

bool GOSquareChromaConversionFilter::ReadPixels(GTable<double>& values, int32_t count) {
    values.RemoveAll();
    mScratch.RemoveAll();
    if (!Upstream().ReadPixels(mScratch, count))
        return false;
    const int32_t pixels = mScratch.GetCount() / 3;
    values.Reserve(pixels);
    for (int32_t i = 0; i < pixels; ++i) {
        const double a = mScratch[3 * i + 1];
        const double b = mScratch[3 * i + 2];
        // For a = 3 and b = -4 this gives 25; no root is taken.
        values.Append(a * a + b * b);
    }
    // A read that gave no whole pixel counts as a failed one.
    return values.GetCount() > 0;
}
