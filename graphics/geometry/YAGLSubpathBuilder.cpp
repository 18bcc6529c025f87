/*
 * Builds a subpath point by point while tracking its box and the current run of cubics. MoveTo
 * starts it, LineTo and CurveTo extend it, and End stores the last run and the box before giving
 * the subpath away; Close settles the closed state first and then goes through End. After that the
 * builder is empty until the next MoveTo.
 */
#include "graphics/geometry/YAGLSubpathBuilder.h"

#include "graphics/geometry/ADTBezierOperations.h"

#include <cmath>
#include <vector>

namespace YAGL {

namespace {

// The extremes of one coordinate of the cubic beyond [low, high], widened to whole units.
void WidenBySubpathCubic(const ADT::TBezierSegment& cubic, bool alongX, double& low, double& high,
                         std::vector<double>& roots) {
    roots.clear();
    if (alongX)
        ADT::ExtremaX(cubic, roots);
    else
        ADT::ExtremaY(cubic, roots);
    for (double t : roots) {
        // Written as a negation so that a NaN root is skipped as well.
        if (!(t >= 0.0 && t <= 1.0))
            continue;
        const ADT::TDoublePoint at = cubic.Evaluate(t);
        const double v = alongX ? at.x : at.y;
        // Only an extreme outside the box moves it, and then to a whole unit: with low = 0, an
        // extreme of -0.3 gives -1.
        if (v < low)
            low = std::floor(v);
        if (v > high)
            high = std::ceil(v);
    }
}

bool OutsideSubpathRange(double v, double low, double high) {
    return v < low || v > high;
}

} // namespace

void SubpathBuilder::MoveTo(const Point& p) {
    mSubpath = std::make_shared<Subpath>();
    mSubpath->points.reserve(kPointRoom);
    mSubpath->points.push_back(p);
    mCurrent = p;
    mMinX = mMaxX = p.x;
    mMinY = mMaxY = p.y;
    // Index 0 is the start point, so the first run can begin at 1 at the earliest.
    mRunStart = mCount = 1;
}

// A NaN coordinate fails each comparison and leaves the box as it was.
void SubpathBuilder::TakeExtremes(const Point& p) {
    if (mMinX > p.x)
        mMinX = p.x;
    if (p.x > mMaxX)
        mMaxX = p.x;
    if (mMinY > p.y)
        mMinY = p.y;
    if (p.y > mMaxY)
        mMaxY = p.y;
}

// Stores the cubics added since the last line, if there are any. It leaves mRunStart alone, so a
// caller that goes on building must move it.
void SubpathBuilder::CloseRun() {
    if (mRunStart < mCount)
        mSubpath->curveRuns.emplace_back(mRunStart, mCount);
}

void SubpathBuilder::LineTo(const Point& p) {
    if (!mSubpath)
        return;
    // Must come before the new point is counted, or the line's end would fall into the run. A
    // start, one cubic and a line give the run [1, 4), then mCount and mRunStart are both 5.
    CloseRun();
    mSubpath->points.push_back(p);
    ++mCount;
    mRunStart = mCount;
    mCurrent = p;
    TakeExtremes(p);
}

void SubpathBuilder::CurveTo(const Point& c1, const Point& c2, const Point& p) {
    if (!mSubpath)
        return;
    ADT::TBezierSegment cubic;
    cubic.Degree = 3;
    cubic.Tolerance = 0.01;
    cubic.ControlPoints[0] = mCurrent;
    cubic.ControlPoints[1] = c1;
    cubic.ControlPoints[2] = c2;
    cubic.ControlPoints[3] = p;
    mSubpath->points.push_back(c1);
    mSubpath->points.push_back(c2);
    mSubpath->points.push_back(p);
    mCount += 3;
    TakeExtremes(p);
    // The curve stays within the hull of its four control points, and both its ends are already in
    // the box. Extremes are therefore solved for only when an inner control point lies outside.
    if (OutsideSubpathRange(c1.x, mMinX, mMaxX) || OutsideSubpathRange(c2.x, mMinX, mMaxX))
        WidenBySubpathCubic(cubic, true, mMinX, mMaxX, mRoots);
    if (OutsideSubpathRange(c1.y, mMinY, mMaxY) || OutsideSubpathRange(c2.y, mMinY, mMaxY))
        WidenBySubpathCubic(cubic, false, mMinY, mMaxY, mRoots);
    mCurrent = p;
}

SubpathPtr SubpathBuilder::Close() {
    if (!mSubpath)
        return nullptr;
    const Point start = mSubpath->points.front();
    const Point last = mSubpath->points.back();
    if (!(last.x == start.x) || !(last.y == start.y)) {
        // LineTo also ends a pending run, so the closing line is never counted as part of a cubic.
        LineTo(start);
        mSubpath->closed = Subpath::kClosedByLine;
    } else {
        mSubpath->closed = Subpath::kClosedAtStart;
    }
    return End();
}

SubpathPtr SubpathBuilder::End() {
    if (!mSubpath)
        return nullptr;
    CloseRun();
    // A subpath is kept as long as its compound: room it took at the start and left mostly
    // unused is given back.
    std::vector<Point>& points = mSubpath->points;
    if (points.size() < points.capacity() / 2)
        points.shrink_to_fit();
    mSubpath->bounds = {mMinX, mMinY, mMaxX - mMinX, mMaxY - mMinY, 0};
    SubpathPtr finished = std::move(mSubpath);
    mSubpath.reset();
    return finished;
}

} // namespace YAGL
