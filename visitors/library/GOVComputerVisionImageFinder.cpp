/*
 * Reduces a match's four corners, in whatever order they come, to an upright pixel box.
 */
#include "visitors/library/GOVComputerVisionImageFinder.h"

#include <algorithm>

GRectBase<int32_t> FindImageMatch::Bounds() const {
    // Starting from a corner instead of zero keeps the origin out: (5,9), (8,7), (10,12), (7,14)
    // give (5,7,10,14).
    GRectBase<int32_t> box(mPoints[0][0], mPoints[0][1], mPoints[0][0], mPoints[0][1]);
    for (const auto& point : mPoints) {
        box.mX0 = std::min(box.mX0, point[0]);
        box.mY0 = std::min(box.mY0, point[1]);
        box.mX1 = std::max(box.mX1, point[0]);
        box.mY1 = std::max(box.mY1, point[1]);
    }
    return box;
}

GOVComputerVisionImageFinder::~GOVComputerVisionImageFinder() = default;
