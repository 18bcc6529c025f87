/*
 * Appends contours to a borrowed segment buffer, comparing each segment's end with the start that
 * MoveTo stored. LineTo and CurveTo emit the close-path themselves, and mClosed carries that state
 * to the next call.
 */
#include "visitors/bleed/OutlineEngine.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GOPathSegments.h"

#include <cmath>

namespace {
namespace outlineengine {

GPointBase<double> PointOf(const ADT::TDoublePoint& p) {
    return GPointBase<double>(p.x, p.y);
}

} // namespace outlineengine
} // namespace

OutlineEngine::OutlineEngine(GOPathSegments& target) : mTarget(target) {}

OutlineEngine::~OutlineEngine() = default;

// Each axis is compared on its own, so the tolerance is a square around the start, not a circle.
bool OutlineEngine::IsStart(const ADT::TDoublePoint& point) const {
    const double tolerance = GComparisonTolerance::kDefaultTolerance;
    return std::fabs(point.x - mStart.x) <= tolerance && std::fabs(point.y - mStart.y) <= tolerance;
}

void OutlineEngine::ReopenIfClosed() {
    // A segment after a close-path starts again from the contour's start.
    if (mClosed)
        mTarget.MoveTo(outlineengine::PointOf(mStart));
}

void OutlineEngine::MoveTo(const ADT::TDoublePoint& point) {
    mTarget.MoveTo(outlineengine::PointOf(point));
    mStart = point;
    mClosed = false;
}

void OutlineEngine::LineTo(const ADT::TDoublePoint& point) {
    ReopenIfClosed();
    // The close-path itself draws the straight edge back to the start, so writing this line too
    // would add a zero-length edge.
    if (IsStart(point)) {
        mTarget.ClosePath();
        mClosed = true;
        return;
    }
    mTarget.LineTo(outlineengine::PointOf(point));
    mClosed = false;
}

void OutlineEngine::CurveTo(const ADT::TDoublePoint& c1, const ADT::TDoublePoint& c2,
                            const ADT::TDoublePoint& end) {
    ReopenIfClosed();
    mTarget.CurveTo(outlineengine::PointOf(c1), outlineengine::PointOf(c2),
                    outlineengine::PointOf(end));
    mClosed = false;
    // Unlike a line, the closing curve has to be written before the close-path, which would draw
    // only a straight edge.
    if (IsStart(end)) {
        mTarget.ClosePath();
        mClosed = true;
    }
}
