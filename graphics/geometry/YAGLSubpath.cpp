/*
 * Walks the flat point array of a subpath as segments, using the curve runs to decide whether the
 * next step covers one point or three. The iterator keeps a bare pointer, so the subpath must
 * outlive it.
 */
#include "graphics/geometry/YAGLSubpath.h"

#include <cmath>
#include <limits>

namespace YAGL {

bool SubpathSegment::IsCurve() const {
    // One finite or NaN coordinate among the four is enough to make the segment a curve.
    return !(std::isinf(c1.x) && std::isinf(c1.y) && std::isinf(c2.x) && std::isinf(c2.y));
}

SegmentIterator::SegmentIterator(const Subpath& subpath, bool atEnd)
    : mSubpath(&subpath), mRun(atEnd ? subpath.curveRuns.size() : 0),
      mIndex(atEnd ? static_cast<int64_t>(subpath.points.size()) : 1) {
    // An empty subpath would otherwise begin at 1, past its end of 0.
    if (mIndex > static_cast<int64_t>(subpath.points.size()))
        mIndex = static_cast<int64_t>(subpath.points.size());
}

bool SegmentIterator::AtEnd() const {
    return mIndex >= static_cast<int64_t>(mSubpath->points.size());
}

bool SegmentIterator::IsCurve() const {
    const auto& runs = mSubpath->curveRuns;
    // The second test keeps Segment from reading beyond the points, as a cubic takes three from
    // mIndex on.
    return mRun < runs.size() && mIndex >= runs[mRun].first &&
           mIndex + 2 < static_cast<int64_t>(mSubpath->points.size());
}

SubpathSegment SegmentIterator::Segment() const {
    const std::vector<Point>& p = mSubpath->points;
    SubpathSegment segment;
    segment.p0 = p[mIndex - 1];
    if (IsCurve()) {
        segment.c1 = p[mIndex];
        segment.c2 = p[mIndex + 1];
        segment.p1 = p[mIndex + 2];
    } else {
        const double inf = std::numeric_limits<double>::infinity();
        segment.c1 = {inf, inf};
        segment.c2 = {inf, inf};
        segment.p1 = p[mIndex];
    }
    return segment;
}

bool SegmentIterator::IsClosingLine() const {
    return mSubpath->closed == Subpath::kClosedByLine &&
           mIndex + 1 == static_cast<int64_t>(mSubpath->points.size());
}

SegmentIterator& SegmentIterator::operator++() {
    // The step is chosen before mRun moves on: with 8 points and the run [1, 7), the index goes 1,
    // 4, 7, then 8.
    mIndex += IsCurve() ? 3 : 1;
    const auto& runs = mSubpath->curveRuns;
    while (mRun < runs.size() && mIndex >= runs[mRun].second)
        ++mRun;
    return *this;
}

} // namespace YAGL
