#pragma once

// The geometry engines' own contour: a start point followed by lines and cubics in double
// precision, made once by YAGL::SubpathBuilder and shared read-only afterwards.

#include "graphics/geometry/ADTContourEngine.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace YAGL {

using Point = ADT::TDoublePoint;

struct SubpathBounds {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    // 1 while the subpath is being built, 0 once the builder has stored the box.
    uint8_t empty = 1;
};

struct Subpath {
    // 0 open; 1 closed with a closing line back to the start appended as the last point; 2
    // closed, the last point already was the start.
    static constexpr int32_t kOpen = 0;
    static constexpr int32_t kClosedByLine = 1;
    static constexpr int32_t kClosedAtStart = 2;

    // The start point, then line ends and, inside the curve runs, cubics as control, control,
    // end.
    std::vector<Point> points;
    // Index ranges [first, end) of consecutive cubics, increasing and disjoint.
    std::vector<std::pair<int64_t, int64_t>> curveRuns;
    int32_t closed = kOpen;
    SubpathBounds bounds;
};

using SubpathPtr = std::shared_ptr<const Subpath>;

// A line carries +infinity in both coordinates of both control points.
struct SubpathSegment {
    Point p0;
    Point c1;
    Point c2;
    Point p1;

    bool IsCurve() const;
};

// The segments of a subpath in order from the start point: index 1 is the first segment, the
// number of points is the end.
class SegmentIterator {
public:
    SegmentIterator(const Subpath& subpath, bool atEnd = false);

    static SegmentIterator Begin(const Subpath& subpath) { return SegmentIterator(subpath); }
    static SegmentIterator End(const Subpath& subpath) { return SegmentIterator(subpath, true); }

    bool AtEnd() const;
    int64_t Index() const { return mIndex; }
    bool IsCurve() const;
    SubpathSegment Segment() const;
    // The appended closing line of a subpath of closed state 1.
    bool IsClosingLine() const;
    SegmentIterator& operator++();

    bool operator==(const SegmentIterator& other) const {
        return mSubpath == other.mSubpath && mIndex == other.mIndex;
    }
    bool operator!=(const SegmentIterator& other) const { return !(*this == other); }

private:
    const Subpath* mSubpath;
    size_t mRun;
    int64_t mIndex;
};

} // namespace YAGL
