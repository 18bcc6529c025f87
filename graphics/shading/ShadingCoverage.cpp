/*
 * Works out which device pixels a shading can paint, one entry point for each kind of geometry.
 * The function-based, axial and radial kinds build an outline in the shading's own space, map it
 * by the matrix and, where an end is extended, stretch it to reach the clip. Meshes arrive in
 * device space and are covered by their triangles or, for patches that do not fold, by the
 * outlines of their grids. All these paths end in CoveragePathToRegion, which scans them, and mesh
 * regions have their cracks closed at the end.
 */
#include "graphics/shading/ShadingCoverage.h"

#include "graphics/raster/DevicePath.h"
#include "graphics/raster/DevicePathElement.h"
#include "graphics/raster/PixelRect.h"
#include "graphics/raster/Ress.h"
#include "graphics/raster/ScanRequest.h"
#include "graphics/shading/PatchMesh.h"
#include "graphics/shading/PathBuilder.h"
#include "graphics/shading/ScanConvertPath.h"
#include "graphics/shading/ShadingResolver.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace GraphicsTools {

using Private::RasterBox;
using Private::RasterCircle;
using Private::RasterCubic;
using Private::RasterPoint;
using Private::RasterSegment;

namespace {

constexpr double kLargest = std::numeric_limits<double>::max();

RasterPoint CoverageMap(const double m[6], RasterPoint p) {
    return {m[0] * p.x + m[2] * p.y + m[4], m[1] * p.x + m[3] * p.y + m[5]};
}

double CoverageCross(RasterPoint u, RasterPoint w) {
    return u.x * w.y - u.y * w.x;
}

RasterPoint CoverageMinus(RasterPoint a, RasterPoint b) {
    return {a.x - b.x, a.y - b.y};
}

// Gives 0 for NaN as well as for zero.
double CoverageSign(double v) {
    return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0);
}

// The cubics of the arc of c from a to b (b raised by 2 pi when a > b), in quarter turns at
// most, mapped by m.
std::vector<RasterCubic> CoverageArc(const RasterCircle& c, double a, double b, const double m[6]) {
    // An arc that passes the zero angle arrives with a > b: from 3/2 pi to 1/2 pi, b becomes 5/2
    // pi and the sweep is pi, in two cubics.
    if (a > b)
        b += 2 * M_PI;
    std::vector<RasterCubic> cubics;
    const double parts = std::ceil((b - a) / (M_PI / 2));
    // The negated comparison also catches NaN. An empty sweep, or one of more than 64 quarter
    // turns, gives no cubics, which the callers have to expect.
    if (!(parts >= 1.0) || parts > 64.0)
        return cubics;
    const int32_t n = int32_t(parts);
    const double step = (b - a) / n;
    for (int32_t i = 0; i < n; ++i) {
        // An affine map of the control points maps the whole cubic, so circles become the right
        // ellipses under a skewed or uneven matrix. The arc has to be made before mapping, while
        // it is still circular.
        RasterCubic cubic = Private::ArcAsCubic(c, a + i * step, a + (i + 1) * step);
        for (RasterPoint& p : cubic.p)
            p = CoverageMap(m, p);
        cubics.push_back(cubic);
    }
    return cubics;
}

// Adds the arc either as a new subpath or joined by a line to what is already there. Reversed, it
// takes the cubics from last to first and swaps each one's control points, so the same curve is
// traced backwards. An empty arc adds nothing, not even the starting point.
void CoverageAppendArc(PathBuilder& builder, const std::vector<RasterCubic>& cubics, bool reversed,
                       bool startSubpath) {
    if (cubics.empty())
        return;
    if (!reversed) {
        if (startSubpath)
            builder.MoveTo(cubics.front().p[0]);
        else
            builder.LineTo(cubics.front().p[0]);
        for (const RasterCubic& c : cubics)
            builder.CurveTo(c.p[1], c.p[2], c.p[3]);
        return;
    }
    if (startSubpath)
        builder.MoveTo(cubics.back().p[3]);
    else
        builder.LineTo(cubics.back().p[3]);
    for (auto it = cubics.rbegin(); it != cubics.rend(); ++it)
        builder.CurveTo(it->p[2], it->p[1], it->p[0]);
}

bool CirclesNested(const RasterCircle& c0, const RasterCircle& c1) {
    const double d = std::hypot(c1.x - c0.x, c1.y - c0.y);
    const bool touching0 = c0.r == 0 && d - c1.r >= 0 && d - c1.r <= 0.0001;
    const bool touching1 = c1.r == 0 && d - c0.r >= 0 && d - c0.r <= 0.0001;
    return touching0 || touching1 ||
           (Private::CirclesOverlap(c0, c1) && !Private::CirclesCross(c0, c1));
}

// Moves centre and radius linearly: s = 0 gives c0, s = 1 gives c1, and values outside that range
// extrapolate. With radii 2 and 4, s = -1 gives radius 0, the tip of the cone.
RasterCircle ConeCircleAt(const RasterCircle& c0, const RasterCircle& c1, double s) {
    return {c0.x + s * (c1.x - c0.x), c0.y + s * (c1.y - c0.y), c0.r + s * (c1.r - c0.r)};
}

void AddFullCircle(PathBuilder& builder, const RasterCircle& c, bool reversed, const double m[6]) {
    const std::vector<RasterCubic> cubics = CoverageArc(c, 0, 2 * M_PI, m);
    CoverageAppendArc(builder, cubics, reversed, true);
    builder.ClosePath();
}

bool PathIsFinite(const RasterCircle& c) {
    return std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.r);
}

} // namespace

// Scans with mode 5 first and with mode 0 only when that gives a null region, so a path that
// yields pixels in the first scan never takes those of the second. The choice is made for the path
// as a whole, not for its subpaths.
Ress ShadingCoverage::CoveragePathToRegion(const DevicePath& path, const PixelRect& clip) {
    if (path.IsEmpty())
        return Ress();
    // Coordinates that overflowed (hostile Coords, radii or matrices) paint nothing.
    for (const DevicePathElement& e : path.Elements()) {
        if (!std::isfinite(e.x) || !std::isfinite(e.y))
            return Ress();
    }
    ScanRequest centres;
    centres.mode = 5;
    centres.flatness = 0.2f;
    Ress region = ScanConvertPath(path, clip, centres);
    if (!region.IsNull())
        return region;
    ScanRequest touched;
    touched.mode = 0;
    touched.flatness = 0.2f;
    return ScanConvertPath(path, clip, touched);
}

// The corners are mapped one by one, since under rotation or skew the rectangle becomes a general
// parallelogram. In r the first two values are one corner and the last two the opposite one.
Ress ShadingCoverage::FunctionBased(const double domainMatrix[6], const double r[4],
                                    const double m[6], const PixelRect& clip) {
    double composed[6];
    ShadingResolver::Concatenate(domainMatrix, m, composed);
    PathBuilder builder;
    builder.MoveTo(CoverageMap(composed, {r[0], r[1]}));
    builder.LineTo(CoverageMap(composed, {r[2], r[1]}));
    builder.LineTo(CoverageMap(composed, {r[2], r[3]}));
    builder.LineTo(CoverageMap(composed, {r[0], r[3]}));
    builder.ClosePath();
    return CoveragePathToRegion(builder.Path(), clip);
}

// The painted band lies between two lines normal to the axis, one through each end. Both lines are
// cut to the clip's extent, and when one end is extended its line is pushed out past the clip.
// Extended both ways, the band is the whole clip.
Ress ShadingCoverage::Axial(RasterPoint p0, RasterPoint p1, bool e0, bool e1, const double m[6],
                            const PixelRect& clip) {
    if (e0 && e1)
        return MakeRectRegion(clip.x0, clip.y0, clip.x1, clip.y1);
    RasterSegment l0, l1;
    // Without a length the axis has no normal, so a vertical line through the point serves for
    // both ends. Only an extended second end paints then, covering the side that the shifting step
    // below picks for lines that coincide.
    if (p0.x == p1.x && p0.y == p1.y) {
        if (!e1)
            return Ress();
        l0 = {p0.x, p0.y, p0.x, p0.y + 1};
        l1 = l0;
    } else {
        l0 = Private::NormalLineThrough(p0, p1, p0);
        l1 = Private::NormalLineThrough(p0, p1, p1);
    }
    // The normals are built before mapping because a skewed matrix does not keep right angles; a
    // normal to the mapped axis would be a different line.
    auto mapSegment = [&](const RasterSegment& s) {
        const RasterPoint a = CoverageMap(m, {s.x0, s.y0});
        const RasterPoint b = CoverageMap(m, {s.x1, s.y1});
        return RasterSegment{a.x, a.y, b.x, b.y};
    };
    l0 = mapSegment(l0);
    l1 = mapSegment(l1);
    const RasterBox box{double(clip.x0), double(clip.y0), double(clip.x1), double(clip.y1)};
    // Parallel lines stay parallel under the matrix, so l0 alone decides for both. The lines are
    // cut by the pair of box edges they run across, which keeps the intersections well defined.
    const bool steep = std::fabs(l0.y1 - l0.y0) > std::fabs(l0.x1 - l0.x0);
    // The segment's line between the two box edge lines across the given axis.
    auto extend = [&](RasterSegment s) {
        if (steep) {
            if (s.y0 > s.y1)
                s = {s.x1, s.y1, s.x0, s.y0};
            const RasterSegment top{box.xMin, box.yMin, box.xMax, box.yMin};
            const RasterSegment bottom{box.xMin, box.yMax, box.xMax, box.yMax};
            // The first end comes to lie on the yMin line and the second on the yMax line for l0
            // and l1 alike, so the quadrilateral built from them does not cross itself.
            const RasterPoint a =
                Private::SegmentPointAt(s, Private::LineIntersectionParam(s, top));
            const RasterPoint b =
                Private::SegmentPointAt(s, Private::LineIntersectionParam(s, bottom));
            return RasterSegment{a.x, a.y, b.x, b.y};
        }
        if (s.x0 > s.x1)
            s = {s.x1, s.y1, s.x0, s.y0};
        const RasterSegment left{box.xMin, box.yMin, box.xMin, box.yMax};
        const RasterSegment right{box.xMax, box.yMin, box.xMax, box.yMax};
        const RasterPoint a = Private::SegmentPointAt(s, Private::LineIntersectionParam(s, left));
        const RasterPoint b = Private::SegmentPointAt(s, Private::LineIntersectionParam(s, right));
        return RasterSegment{a.x, a.y, b.x, b.y};
    };
    l0 = extend(l0);
    l1 = extend(l1);
    // The line of the extended end moves away from the other until all of it is at or beyond the
    // clip's edge. With the clip from x = 0 to 100, a moved line from 30 to 40 and the other at
    // 60, the shift is 0 - 40 = -40 and the line ends up from -10 to 0. Lines that coincide take
    // the else branch, towards the greater coordinate.
    if (e0 != e1) {
        RasterSegment& moved = e0 ? l0 : l1;
        const RasterSegment& other = e0 ? l1 : l0;
        if (steep) {
            double shift;
            if (moved.x0 < other.x0)
                shift = box.xMin - std::max(moved.x0, moved.x1);
            else
                shift = box.xMax - std::min(moved.x0, moved.x1);
            moved.x0 += shift;
            moved.x1 += shift;
        } else {
            double shift;
            if (moved.y0 < other.y0)
                shift = box.yMin - std::max(moved.y0, moved.y1);
            else
                shift = box.yMax - std::min(moved.y0, moved.y1);
            moved.y0 += shift;
            moved.y1 += shift;
        }
    }
    for (double v : {l0.x0, l0.y0, l0.x1, l0.y1, l1.x0, l1.y0, l1.x1, l1.y1}) {
        if (!std::isfinite(v))
            return Ress();
    }
    PathBuilder builder;
    builder.MoveTo({l0.x0, l0.y0});
    builder.LineTo({l0.x1, l0.y1});
    builder.LineTo({l1.x1, l1.y1});
    builder.LineTo({l1.x0, l1.y0});
    builder.ClosePath();
    return CoveragePathToRegion(builder.Path(), clip);
}

// Replaces the two circles by those at which the extended shading stops mattering for the box,
// given in the same space as the circles. Nested circles grow without limit or shrink to a point,
// while others slide along their common cone.
void ShadingCoverage::ExtendCircles(RasterCircle& c0, RasterCircle& c1, bool e0, bool e1,
                                    const RasterBox& box) {
    if (CirclesNested(c0, c1)) {
        // Going on past the larger circle grows it, going on past the smaller one shrinks it to
        // nothing. The value kLargest marks a circle without limit, and Radial compares with
        // exactly that value.
        if (c0.r > c1.r) {
            if (e0)
                c0.r = kLargest;
            if (e1)
                c1.r = 0;
        } else {
            if (e0)
                c0.r = 0;
            if (e1)
                c1.r = kLargest;
        }
        return;
    }
    double sMin = 0, sMax = 1;
    // The cone ends where the radius reaches 0. Radii 2 and 4 give sMin = -2 / 2 = -1; radii 4 and
    // 2 give sMax = 2 / 2 + 1 = 2. On the side where the radius does not shrink there is no end.
    if (e0)
        sMin = c0.r < c1.r ? -c0.r / (c1.r - c0.r) : -kLargest;
    if (e1)
        sMax = c0.r > c1.r ? c1.r / (c0.r - c1.r) + 1 : kLargest;
    const Private::RasterAnglePair angles = Private::OuterTangentAngles(c0, c1);
    double h = kLargest, top = -kLargest;
    for (double angle : {angles.first, angles.second}) {
        const RasterPoint t0 = Private::PointOnCircle(c0, angle);
        const RasterPoint t1 = Private::PointOnCircle(c1, angle);
        const double dx = t1.x - t0.x, dy = t1.y - t0.y;
        double a, b;
        // The points at one angle of the circles move linearly with s, so a parameter along the
        // tangent is also the s of a circle. Dividing by the larger component keeps the divisor
        // away from zero, and a tangent of no length keeps the range from 0 to 1.
        if (std::fabs(dy) > std::fabs(dx)) {
            a = (box.yMin - t0.y) / dy;
            b = (box.yMax - t0.y) / dy;
        } else if (dx != 0) {
            a = (box.xMin - t0.x) / dx;
            b = (box.xMax - t0.x) / dx;
        } else {
            a = 0;
            b = 1;
        }
        if (a > b)
            std::swap(a, b);
        // Clamping keeps the range at 0 or 1 on an end that is not extended and stops it at the
        // tip of the cone. The two tangents' ranges are then joined, so both sides of the cone
        // reach across the box.
        a = std::min(std::max(a, sMin), sMax);
        b = std::min(std::max(b, sMin), sMax);
        h = std::min(h, a);
        top = std::max(top, b);
    }
    // Both circles are computed before either is stored, because each depends on both old ones.
    const RasterCircle start = ConeCircleAt(c0, c1, h);
    const RasterCircle end = ConeCircleAt(c0, c1, top);
    c0 = start;
    c1 = end;
}

// Nested circles give a ring, others the hull of the two circles bounded by their outer tangents.
// The circles stay in shading space until their arcs are mapped by m.
Ress ShadingCoverage::Radial(RasterCircle c0, RasterCircle c1, bool e0, bool e1, const double m[6],
                             const PixelRect& clip) {
    if (c0.r == 0 && c1.r == 0)
        return Ress();
    // Kept from before the extension, which may set c1.r to kLargest; the distance would then no
    // longer show that a point circle touches the original edge.
    const double endRadius = c1.r;
    if (e0 || e1) {
        double inverse[6];
        ShadingResolver::InvertMatrix(m, inverse);
        // The clip is carried back into shading space, where ExtendCircles works. All four corners
        // are needed, since under a rotation any of them can be the outermost.
        RasterBox box{kLargest, kLargest, -kLargest, -kLargest};
        for (RasterPoint corner : {RasterPoint{double(clip.x0), double(clip.y0)},
                                   RasterPoint{double(clip.x1), double(clip.y0)},
                                   RasterPoint{double(clip.x1), double(clip.y1)},
                                   RasterPoint{double(clip.x0), double(clip.y1)}}) {
            const RasterPoint p = CoverageMap(inverse, corner);
            box.xMin = std::min(box.xMin, p.x);
            box.yMin = std::min(box.yMin, p.y);
            box.xMax = std::max(box.xMax, p.x);
            box.yMax = std::max(box.yMax, p.y);
        }
        ExtendCircles(c0, c1, e0, e1, box);
    }
    if (!std::isfinite(c0.x) || !std::isfinite(c0.y) || !std::isfinite(c1.x) ||
        !std::isfinite(c1.y) || std::isnan(c0.r) || std::isnan(c1.r))
        return Ress();
    const double d = std::hypot(c1.x - c0.x, c1.y - c0.y);
    const bool nested =
        (c0.r == 0 && d - endRadius >= 0 && d - endRadius <= 0.0001) ||
        (c0.r != 0 && endRadius == 0 && c1.r == 0 && d - c0.r >= 0 && d - c0.r <= 0.0001) ||
        (Private::CirclesOverlap(c0, c1) && !Private::CirclesCross(c0, c1));
    PathBuilder builder;
    if (nested) {
        const RasterCircle& big = c0.r > c1.r ? c0 : c1;
        const RasterCircle& small = c0.r > c1.r ? c1 : c0;
        // A circle without limit cannot be traced, so the clip rectangle, already in device space,
        // takes its place.
        if (big.r == kLargest) {
            const RasterPoint a = CoverageMap(m, {double(clip.x0), double(clip.y0)});
            const RasterPoint b = CoverageMap(m, {double(clip.x1), double(clip.y1)});
            const double x0 = clip.x0, y0 = clip.y0, x1 = clip.x1, y1 = clip.y1;
            if ((b.x > a.x) != (b.y > a.y)) {
                builder.MoveTo({x0, y0});
                builder.LineTo({x0, y1});
                builder.LineTo({x1, y1});
                builder.LineTo({x1, y0});
            } else {
                builder.MoveTo({x0, y0});
                builder.LineTo({x1, y0});
                builder.LineTo({x1, y1});
                builder.LineTo({x0, y1});
            }
            builder.ClosePath();
        } else if (big.r > 0 && PathIsFinite(big)) {
            AddFullCircle(builder, big, false, m);
        }
        // The inner circle is traced backwards, against the outer one, so the two windings cancel
        // and leave a hole. With radius 0 there is no hole to cut.
        if (small.r > 0 && PathIsFinite(small))
            AddFullCircle(builder, small, true, m);
    } else {
        if (!PathIsFinite(c0) || !PathIsFinite(c1))
            return Ress();
        const Private::RasterAnglePair angles = Private::OuterTangentAngles(c0, c1);
        RasterPoint start;
        // The outline follows an arc of c0, crosses to c1 along a tangent, follows its arc and
        // returns to start. A circle of radius 0 gives a single point in place of its arc.
        if (c0.r > 0) {
            const std::vector<RasterCubic> arc =
                CoverageArc(c0, angles.first, angles.second + 2 * M_PI, m);
            CoverageAppendArc(builder, arc, false, true);
            start = arc.empty() ? CoverageMap(m, {c0.x, c0.y}) : arc.front().p[0];
            if (arc.empty())
                builder.MoveTo(start);
        } else {
            start = CoverageMap(m, {c0.x, c0.y});
            builder.MoveTo(start);
        }
        if (c1.r > 0)
            CoverageAppendArc(builder, CoverageArc(c1, angles.second, angles.first, m), false,
                              false);
        else
            builder.LineTo(CoverageMap(m, {c1.x, c1.y}));
        builder.LineTo(start);
        builder.ClosePath();
        // A point inside both of two crossing circles is inside all the circles between them, so
        // no circle's edge passes through it and it gets no colour. The second subpath joins an
        // arc of each circle, traced against the outline, to take such an area out again.
        if (Private::CirclesCross(c0, c1)) {
            const Private::RasterAnglePair a0 = Private::IntersectionAngles(c0, c1);
            const Private::RasterAnglePair a1 = Private::IntersectionAngles(c1, c0);
            CoverageAppendArc(builder, CoverageArc(c0, a0.first, a0.second, m), true, true);
            CoverageAppendArc(builder, CoverageArc(c1, a1.first, a1.second, m), true, false);
            builder.ClosePath();
        }
    }
    return CoveragePathToRegion(builder.Path(), clip);
}

namespace {

// All triangles are traced with a positive turn, so those that overlap in one path add up under
// the nonzero rule and do not cancel. For (0, 0), (0, 1), (1, 0) the orientation is -1 and the
// last two points change places. Triangles without area, or with NaN in the result, are left out.
void AddTrianglePath(PathBuilder& builder, const GourardShadedTriangle& t) {
    const RasterPoint& p0 = *t.points[0];
    const RasterPoint& p1 = *t.points[1];
    const RasterPoint& p2 = *t.points[2];
    const double orientation = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
    if (orientation == 0 || std::isnan(orientation))
        return;
    builder.MoveTo(p0);
    if (orientation > 0) {
        builder.LineTo(p1);
        builder.LineTo(p2);
    } else {
        builder.LineTo(p2);
        builder.LineTo(p1);
    }
    builder.ClosePath();
}

// Scans the triangles from begin up to, but not including, end in batches, which bounds the size
// of a single path, and unites the regions. The second scan mode of CoveragePathToRegion is thus
// decided for each batch. Null entries in the list are passed over, and an empty range gives a
// null region.
Ress UniteTriangles(const TriangleList& triangles, size_t begin, size_t end,
                    const PixelRect& clip) {
    Ress result;
    for (size_t first = begin; first < end; first += ShadingCoverage::kTriangleBatch) {
        const size_t last = std::min(end, first + ShadingCoverage::kTriangleBatch);
        PathBuilder builder;
        for (size_t i = first; i < last; ++i) {
            if (triangles[i])
                AddTrianglePath(builder, *triangles[i]);
        }
        Ress batch = ShadingCoverage::CoveragePathToRegion(builder.Path(), clip);
        if (batch.IsNull())
            continue;
        result = result.IsNull() ? batch : result.Unite(batch);
    }
    return result;
}

// Traces the border of a grid stored row by row, which needs (rows + 1) * (columns + 1) points.
// The signs of the four corner turns choose the direction, with the turn at the first corner as
// tie-break.
void AddGridOutline(PathBuilder& builder, const RasterPoint* grid, size_t rows, size_t columns) {
    const size_t width = columns + 1;
    auto g = [&](size_t i, size_t j) { return grid[i * width + j]; };
    const RasterPoint a = g(0, 0), b = g(0, columns), c = g(rows, columns), d = g(rows, 0);
    const double vc = CoverageCross(CoverageMinus(b, a), CoverageMinus(c, a));
    const double ve = CoverageCross(CoverageMinus(c, b), CoverageMinus(d, b));
    const double vg = CoverageCross(CoverageMinus(d, c), CoverageMinus(a, c));
    const double vf = CoverageCross(CoverageMinus(a, d), CoverageMinus(b, d));
    const double s = CoverageSign(vc) + CoverageSign(ve) + CoverageSign(vg) + CoverageSign(vf);
    builder.MoveTo(a);
    // Positive corners are walked down the first column first and negative ones along the first
    // row, so convex outlines all come out turning the same way and overlapping patches do not
    // cancel. The corners (0, 0), (1, 0), (1, 1), (0, 1) give s = 4 and are traced through (0, 1)
    // first. Without a direction only the start is added, which encloses nothing.
    if (s > 0 || (s == 0 && vf > 0)) {
        for (size_t i = 1; i <= rows; ++i)
            builder.LineTo(g(i, 0));
        for (size_t j = 1; j <= columns; ++j)
            builder.LineTo(g(rows, j));
        for (size_t i = rows; i-- > 0;)
            builder.LineTo(g(i, columns));
        for (size_t j = columns; j-- > 0;)
            builder.LineTo(g(0, j));
    } else if (s < 0 || (s == 0 && vf < 0)) {
        for (size_t j = 1; j <= columns; ++j)
            builder.LineTo(g(0, j));
        for (size_t i = 1; i <= rows; ++i)
            builder.LineTo(g(i, columns));
        for (size_t j = columns; j-- > 0;)
            builder.LineTo(g(rows, j));
        for (size_t i = rows; i-- > 0;)
            builder.LineTo(g(i, 0));
    }
    builder.ClosePath();
}

} // namespace

Ress ShadingCoverage::TriangleMesh(const TriangleList& triangles, const PixelRect& clip) {
    Ress result = UniteTriangles(triangles, 0, triangles.size(), clip);
    // Runs once on the finished union, so that it sees the triangles of all batches together.
    if (!result.IsNull())
        result.CloseCracks();
    return result;
}

// Walks three lists in step, as PatchMesh::Build leaves them: a patch of 2 rows and 4 columns owns
// 15 grid points and 16 triangles. The triangle list must begin with those of the first patch.
// Patches that do not fold go into one path as outlines, while the others are united triangle by
// triangle.
Ress ShadingCoverage::PatchMesh(const std::vector<RasterPoint>& grid, const TriangleList& triangles,
                                const std::vector<PatchGridInfo>& infos, const PixelRect& clip) {
    PathBuilder outlines;
    size_t gridCursor = 0;
    for (const PatchGridInfo& info : infos) {
        const size_t count = size_t((info.rows + 1) * (info.columns + 1));
        if (grid.size() - gridCursor < count)
            break;
        if (!info.mayFold)
            AddGridOutline(outlines, grid.data() + gridCursor, size_t(info.rows),
                           size_t(info.columns));
        // The cursor also moves past the patches that may fold; otherwise the next outline would
        // be read from their points.
        gridCursor += count;
    }
    // One scan serves all outlines, and the path is empty, giving a null region, when every patch
    // may fold.
    Ress result = CoveragePathToRegion(outlines.Path(), clip);
    size_t triangleCursor = 0;
    for (const PatchGridInfo& info : infos) {
        const size_t count = size_t(2 * info.rows * info.columns);
        const size_t end = std::min(triangles.size(), triangleCursor + count);
        if (info.mayFold) {
            Ress folded = UniteTriangles(triangles, triangleCursor, end, clip);
            if (!folded.IsNull())
                result = result.IsNull() ? folded : result.Unite(folded);
        }
        // Patches already covered by their outline are stepped over too, which keeps the cursor at
        // the first triangle of the next patch.
        triangleCursor = end;
    }
    if (!result.IsNull())
        result.CloseCracks();
    return result;
}

} // namespace GraphicsTools
