// Strokes of few straight pieces are outlined directly, without the overlap map: the outline must
// be the one the map gives (same area, every vertex of either on the other's boundary, within
// 1e-9 of the size), and strokes the direct way cannot take must still go through the map. A
// single segment with round caps or joins is outlined as one convex contour with its curves: the
// map's outline again, and the area GEOS buffers with round ends. So is the ring of a closed
// convex curve.
#include "graphics/geometry/facade/YAGLCompoundOperations.h"

#include "core/geometry/GMatrix.h"
#include "graphics/geometry/YAGLSubpath.h"
#include "graphics/geometry/YAGLSubpathBuilder.h"

#include <geos_c.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace yagldirectstroketest {

using YAGL::Compound;
using YAGL::CompoundPtr;
using YAGL::Point;

// A chain of points joined by straight pieces. It must hold at least one point, because Make reads
// the first without checking. The closed flag decides whether the chain ends with Close or End, so
// a closed line need not repeat its first point.
struct Line {
    std::vector<Point> points;
    bool closed = false;
};

// Turns each line into one subpath, in the given order, with a fresh builder for each so that no
// state carries over between lines.
CompoundPtr Make(const std::vector<Line>& lines) {
    auto compound = std::make_shared<Compound>();
    for (const Line& line : lines) {
        YAGL::SubpathBuilder builder;
        builder.MoveTo(line.points.front());
        // Repeated points are passed on unfiltered, since the zero-length and repeated-end cases
        // are there to see how the stroke copes with them.
        for (size_t i = 1; i < line.points.size(); ++i)
            builder.LineTo(line.points[i]);
        compound->subpaths.push_back(line.closed ? builder.Close() : builder.End());
    }
    return compound;
}

// The corners run so that SignedArea is positive for positive w and h. The angle is in radians and
// turns the rectangle about its first corner, which stays at (x, y), not about its centre.
Line Rectangle(double x, double y, double w, double h, double angle = 0) {
    const double c = std::cos(angle), s = std::sin(angle);
    Line line;
    for (const Point& q : {Point{0, 0}, Point{w, 0}, Point{w, h}, Point{0, h}})
        line.points.push_back({x + c * q.x - s * q.y, y + s * q.x + c * q.y});
    line.closed = true;
    return line;
}

// A contour's vertices (end points of lines and cubics, control points of cubics).
std::vector<Point> Vertices(const YAGL::Subpath& subpath) {
    std::vector<Point> v(subpath.points.begin(), subpath.points.end());
    // SignedArea and DistanceToContour wrap from the last vertex to the first themselves, so a
    // closing point that repeats the first exactly is dropped. The size check keeps a lone point
    // from being compared with itself and removed.
    if (v.size() > 1 && v.back().x == v.front().x && v.back().y == v.front().y)
        v.pop_back();
    return v;
}

// Shoelace sum over the edges, including the one from the last point back to the first. The sign
// gives the direction: (0,0), (2,0), (2,1), (0,1) adds 0 + 2 + 2 + 0 and returns 2, and the
// reverse order returns -2. For a contour with cubics this is the area of the polygon through its
// control points, not of the curve itself.
double SignedArea(const std::vector<Point>& c) {
    double a = 0;
    for (size_t i = 0; i < c.size(); ++i) {
        const Point& p = c[i];
        const Point& q = c[(i + 1) % c.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

// Smallest distance from p to the closed polygon through c, measured to the edges and not just to
// the vertices. An empty contour returns HUGE_VAL, so nothing can match it.
double DistanceToContour(const Point& p, const std::vector<Point>& c) {
    double best = HUGE_VAL;
    for (size_t i = 0; i < c.size(); ++i) {
        const Point& a = c[i];
        const Point& b = c[(i + 1) % c.size()];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double l2 = dx * dx + dy * dy;
        // Position of p's projection along the edge, 0 at a and 1 at b. A zero-length edge would
        // divide by zero, so it is treated as the point a.
        double t = l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0;
        // Clamping keeps the nearest point on the edge itself. For p = (5,3) and the edge (0,0) to
        // (4,0), t is 20/16 = 1.25, becomes 1, and the distance is taken to (4,0): hypot(1,3),
        // about 3.16.
        t = std::min(1.0, std::max(0.0, t));
        best = std::min(best, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
    }
    return best;
}

// The same painted outline: as many contours, each matched by one of the same signed area
// whose boundary passes every vertex of it and the other way round, within 1e-9 of the size.
void ExpectSameOutline(const Compound& direct, const Compound& mapped) {
    EXPECT_EQ(direct.fillRule, mapped.fillRule);
    // With different counts a pairing is pointless, so this assertion leaves the function at once.
    // ASSERT macros need a function returning void, which is why the result is reported through
    // expectations rather than returned.
    ASSERT_EQ(direct.subpaths.size(), mapped.subpaths.size());
    double size = 0;
    for (const YAGL::SubpathPtr& s : mapped.subpaths)
        for (const Point& p : s->points)
            size = std::max(size, std::max(std::fabs(p.x), std::fabs(p.y)));
    // The size is the largest absolute coordinate of the mapped outline, so the allowance grows
    // with distance from the origin as rounding does: coordinates up to 10000 allow 1e-5.
    const double tolerance = 1e-9 * size;
    // A mapped contour can be claimed once. Without this, two equal direct contours could both
    // match the same mapped one and hide a missing contour.
    std::vector<bool> used(mapped.subpaths.size(), false);
    for (const YAGL::SubpathPtr& d : direct.subpaths) {
        const std::vector<Point> dv = Vertices(*d);
        const double da = SignedArea(dv);
        bool matched = false;
        for (size_t j = 0; j < mapped.subpaths.size() && !matched; ++j) {
            if (used[j])
                continue;
            const std::vector<Point> mv = Vertices(*mapped.subpaths[j]);
            // The areas are signed, so an outer contour cannot match a hole of the same shape
            // drawn the other way. The comparison is relative, and two zero areas go on to the
            // vertex check.
            if (std::fabs(SignedArea(mv) - da) > 1e-9 * std::fabs(da))
                continue;
            // Both directions are needed. A contour that skips a corner still has all its own
            // vertices on the other's boundary, and just the reverse check notices the corner.
            // Extra vertices along a straight side pass, as they lie on the boundary.
            bool on = true;
            for (const Point& p : dv)
                on = on && DistanceToContour(p, mv) <= tolerance;
            for (const Point& p : mv)
                on = on && DistanceToContour(p, dv) <= tolerance;
            if (on)
                used[j] = matched = true;
        }
        EXPECT_TRUE(matched) << "a contour of area " << da << " has no match";
    }
}

// Fills in what the cases vary and fixes tolerance and cleanup for the whole suite. Dashes are not
// an argument: tests that want them set p.dashes afterwards. The direct flag keeps its default
// here and is switched by Compare and RouteOf on their own copies.
YAGL::StrokeParameters Parameters(double width, int32_t join, int32_t cap, double miterLimit) {
    YAGL::StrokeParameters p;
    p.width = width;
    p.join = join;
    p.cap = cap;
    p.miterLimit = miterLimit;
    p.tolerance = 1;
    p.cleanup = 2;
    return p;
}

// The stroke both ways; whether it went the direct way.
bool Compare(const CompoundPtr& shape, YAGL::StrokeParameters p, const GMatrix& matrix) {
    // The parameters come by value, so switching the direct flag below does not reach the caller.
    // The two strokes get a residual matrix each, so that the matrices can be compared as well as
    // the outlines.
    GMatrix r1, r2;
    p.direct = true;
    const CompoundPtr direct = YAGL::StrokeCompound(shape, p, matrix, r1);
    const bool taken = YAGL::IsDirectStroke(shape, p, matrix);
    p.direct = false;
    const CompoundPtr mapped = YAGL::StrokeCompound(shape, p, matrix, r2);
    // Clearing the flag must rule out the direct way. Otherwise the second stroke would not be the
    // map's, and the comparison would set the direct outline against itself.
    EXPECT_FALSE(YAGL::IsDirectStroke(shape, p, matrix));
    // The outlines are compared before the residual is applied, so equal contours mean equal
    // strokes only if both residuals scale and turn alike.
    EXPECT_DOUBLE_EQ(r1.mA, r2.mA);
    EXPECT_DOUBLE_EQ(r1.mB, r2.mB);
    EXPECT_DOUBLE_EQ(r1.mC, r2.mC);
    EXPECT_DOUBLE_EQ(r1.mD, r2.mD);
    // Here taken means the straight way alone, whose outline must be free of curves. Strokes that
    // went the convex way carry curves and are not held to this.
    if (taken) {
        for (const YAGL::SubpathPtr& d : direct->subpaths) {
            EXPECT_TRUE(d->curveRuns.empty());
        }
    }
    ExpectSameOutline(*direct, *mapped);
    return taken;
}

// The numeric values matter: the GEOS test passes k % 3 as the join and so relies on the joins
// being 0, 1 and 2.
constexpr int32_t kBevel = 1, kMiter = 2, kRound = 0;
// Round is 0 for joins and caps alike, but 1 is a bevel join and a square cap, and 2 a miter join
// and a butt cap. The order of arguments to Parameters is join first, then cap, and the compiler
// will not notice a swap.
constexpr int32_t kSquare = 1, kButt = 2, kRoundCap = 0;

// kStraight is a stroke that IsDirectStroke accepts, kConvex one that IsConvexStroke accepts, and
// kMap one that neither does.
enum class Route { kMap, kStraight, kConvex };

// The stroke both ways (compared as Compare does) and the way it went directly.
Route RouteOf(const CompoundPtr& shape, const YAGL::StrokeParameters& p, const GMatrix& matrix) {
    // Going through Compare means that asking for the route also checks the outline against the
    // map's, whichever route comes back.
    const bool straight = Compare(shape, p, matrix);
    const bool convex = YAGL::IsConvexStroke(shape, p, matrix);
    // A shape may be claimed by one of the two direct ways at most. If both said yes, the route
    // returned below would depend on the order of the tests.
    EXPECT_FALSE(straight && convex);
    YAGL::StrokeParameters mapped = p;
    // Turning off the direct flag must close the convex way too, since Compare relies on that flag
    // to get the map's outline.
    mapped.direct = false;
    EXPECT_FALSE(YAGL::IsConvexStroke(shape, mapped, matrix));
    return convex ? Route::kConvex : straight ? Route::kStraight : Route::kMap;
}

// A point of the outline as the stroke places it.
Point Placed(const GMatrix& residual, const Point& q) {
    // Applies an affine matrix with the translation in mE and mF. With mA = mD = 2, mB = mC = 0,
    // mE = 10 and mF = 0, the point (3,4) lands on (16,8).
    return {residual.mA * q.x + residual.mC * q.y + residual.mE,
            residual.mB * q.x + residual.mD * q.y + residual.mF};
}

// The outline's contours in page space, every cubic cut into 64 chords.
std::vector<std::vector<Point>> FlattenedOutline(const Compound& outline, const GMatrix& residual) {
    std::vector<std::vector<Point>> rings;
    for (const YAGL::SubpathPtr& subpath : outline.subpaths) {
        // The ring starts with the subpath's first point, and after that a segment adds just what
        // follows its start. No joint is therefore doubled, but the subpath must have at least one
        // point.
        std::vector<Point> ring{Placed(residual, subpath->points.front())};
        for (auto it = YAGL::SegmentIterator::Begin(*subpath);
             it != YAGL::SegmentIterator::End(*subpath); ++it) {
            const YAGL::SubpathSegment g = it.Segment();
            if (!it.IsCurve()) {
                ring.push_back(Placed(residual, g.p1));
                continue;
            }
            // Counting starts at 1 because t = 0 is the end of the segment before, already in the
            // ring. At k = 64, t is exactly 1 and the chord ends on the cubic's end point.
            for (int32_t k = 1; k <= 64; ++k) {
                const double t = k / 64.0, u = 1 - t;
                // Bernstein weights of the cubic, which add up to 1; at t = 0.5 they are 0.125,
                // 0.375, 0.375 and 0.125. Because of that sum, placing the computed point gives
                // the same result as placing the control points first.
                const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
                ring.push_back(
                    Placed(residual, {a * g.p0.x + b * g.c1.x + c * g.c2.x + d * g.p1.x,
                                      a * g.p0.y + b * g.c1.y + c * g.c2.y + d * g.p1.y}));
            }
        }
        rings.push_back(ring);
    }
    return rings;
}

} // namespace yagldirectstroketest

using namespace yagldirectstroketest;

TEST(YAGLDirectStrokeTest, CasesGoTheDirectWayOnlyWhereTheOutlineIsTheMapsOwn) {
    // Pi / 6, a turn of 30 degrees, so that no side is parallel to an axis.
    const double kTurn = std::acos(-1.0) / 6;
    // One row of the table. Empty lines stand for the single open cubic built in the loop below,
    // and direct is the answer expected from IsDirectStroke.
    struct Case {
        const char* name;
        std::vector<Line> lines;
        YAGL::StrokeParameters p;
        GMatrix matrix;
        bool direct;
    };
    YAGL::StrokeParameters dashed = Parameters(2000, kMiter, kButt, 10);
    dashed.dashes = {3000, 1000};
    // Several rows sit beside a limit. A height of 2500 under a width of 2000 leaves a hole 500
    // high, while a height of 2000 leaves none, as the half-widths of 1000 meet. The hairpin's
    // arms are 800 apart but reach 500 each, so they overlap. The last piece of the deep corner is
    // about 949 long against a half-width of 2000. The nested rectangles expect false although
    // their strokes do not touch.
    const std::vector<Case> cases = {
        {"rectangle",
         {Rectangle(0, 0, 10000, 5000)},
         Parameters(2000, kMiter, kButt, 10),
         GMatrix(),
         true},
        {"rectangle drawn clockwise",
         {{{{0, 0}, {0, 5000}, {10000, 5000}, {10000, 0}}, true}},
         Parameters(2000, kMiter, kButt, 10),
         GMatrix(),
         true},
        {"turned rectangle under a scale and a shift",
         {Rectangle(300.5, -70.25, 9000, 4000, 0.5)},
         Parameters(700, kMiter, kButt, 10),
         GMatrix(1.7, 0, 0, 1.7, 3000, 4000),
         true},
        {"rectangle under a rotation",
         {Rectangle(0, 0, 9000, 4000)},
         Parameters(700, kBevel, kSquare, 10),
         GMatrix(0.6, 0.8, -0.8, 0.6, 10, 20),
         true},
        {"bevel joins",
         {Rectangle(0, 0, 10000, 5000, kTurn)},
         Parameters(1500, kBevel, kButt, 10),
         GMatrix(),
         true},
        // A 20-degree corner needs a miter of 5.8 widths: beyond a limit of 4 it is bevelled.
        {"miter limit exceeded",
         {{{{0, 0}, {20000, 0}, {20000 - 18794, 6840}}, true}},
         Parameters(600, kMiter, kButt, 4),
         GMatrix(),
         true},
        {"miter limit kept",
         {{{{0, 0}, {20000, 0}, {20000 - 18794, 6840}}, true}},
         Parameters(600, kMiter, kButt, 10),
         GMatrix(),
         true},
        {"collinear points on the sides",
         {{{{0, 0}, {4000, 0}, {10000, 0}, {10000, 2500}, {10000, 5000}, {0, 5000}}, true}},
         Parameters(2000, kMiter, kButt, 10),
         GMatrix(),
         true},
        {"zero-length segments",
         {{{{0, 0}, {0, 0}, {10000, 0}, {10000, 5000}, {10000, 5000}, {0, 5000}, {0, 0}}, true}},
         Parameters(2000, kMiter, kButt, 10),
         GMatrix(),
         true},
        {"two-point line",
         {{{{0, 0}, {10000, 3000}}, false}},
         Parameters(2000, kMiter, kButt, 10),
         GMatrix(),
         true},
        {"two-point line, square caps",
         {{{{0, 0}, {10000, 3000}}, false}},
         Parameters(2000, kMiter, kSquare, 10),
         GMatrix(),
         true},
        {"two-point line with a repeated end",
         {{{{0, 0}, {10000, 3000}, {10000, 3000}}, false}},
         Parameters(2000, kMiter, kButt, 10),
         GMatrix(),
         true},
        {"polyline",
         {{{{0, 0}, {10000, 3000}, {12000, 9000}}, false}},
         Parameters(2000, kMiter, kButt, 10),
         GMatrix(),
         true},
        {"zigzag",
         {{{{0, 0}, {5000, 3000}, {10000, 0}, {15000, 3000}, {20000, 500}}, false}},
         Parameters(800, kBevel, kSquare, 10),
         GMatrix(),
         true},
        {"thin rectangle far from its width",
         {Rectangle(0, 0, 10000, 2500)},
         Parameters(2000, kMiter, kButt, 10),
         GMatrix(),
         true},
        {"thin line",
         {{{{0, 0}, {10000, 10}}, false}},
         Parameters(60, kMiter, kButt, 10),
         GMatrix(),
         true},
        {"two rectangles apart",
         {Rectangle(0, 0, 4000, 4000), Rectangle(8000, 0, 4000, 4000)},
         Parameters(1000, kMiter, kButt, 10),
         GMatrix(),
         true},
        // The hole closes: the stroke covers the whole rectangle.
        {"very thin rectangle",
         {Rectangle(0, 0, 10000, 1)},
         Parameters(2000, kMiter, kButt, 10),
         GMatrix(),
         false},
        {"hole just closing",
         {Rectangle(0, 0, 10000, 2000)},
         Parameters(2000, kMiter, kButt, 10),
         GMatrix(),
         false},
        {"dashes", {Rectangle(0, 0, 10000, 5000)}, dashed, GMatrix(), false},
        {"round joins",
         {Rectangle(0, 0, 10000, 5000)},
         Parameters(2000, kRound, kButt, 10),
         GMatrix(),
         false},
        {"round caps",
         {{{{0, 0}, {10000, 3000}}, false}},
         Parameters(2000, kMiter, kRoundCap, 10),
         GMatrix(),
         false},
        {"overlapping rectangles",
         {Rectangle(0, 0, 4000, 4000), Rectangle(3000, 0, 4000, 4000)},
         Parameters(1000, kMiter, kButt, 10),
         GMatrix(),
         false},
        {"rectangle in a rectangle",
         {Rectangle(0, 0, 10000, 10000), Rectangle(4000, 4000, 500, 500)},
         Parameters(100, kMiter, kButt, 10),
         GMatrix(),
         false},
        {"concave polygon",
         {{{{0, 0}, {8000, 0}, {8000, 3000}, {3000, 3000}, {3000, 8000}, {0, 8000}}, true}},
         Parameters(500, kMiter, kButt, 10),
         GMatrix(),
         true},
        {"turning back on itself",
         {{{{0, 0}, {10000, 0}, {4000, 0}}, false}},
         Parameters(500, kMiter, kButt, 10),
         GMatrix(),
         false},
        {"hairpin whose arms overlap",
         {{{{0, 0}, {10000, 0}, {10000, 800}, {0, 800}}, false}},
         Parameters(1000, kMiter, kButt, 10),
         GMatrix(),
         false},
        {"corner cut deeper than its piece",
         {{{{0, 0}, {10000, 0}, {10300, 900}}, false}},
         Parameters(4000, kMiter, kButt, 10),
         GMatrix(),
         false},
        {"curve", {}, Parameters(500, kMiter, kButt, 10), GMatrix(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompoundPtr shape;
        if (c.lines.empty()) {
            YAGL::SubpathBuilder builder;
            builder.MoveTo({0, 0});
            builder.CurveTo({3000, 4000}, {7000, 4000}, {10000, 0});
            auto compound = std::make_shared<Compound>();
            compound->subpaths.push_back(builder.End());
            shape = compound;
        } else {
            shape = Make(c.lines);
        }
        // An expected false says just that the straight way was refused. The "round caps" row goes
        // the convex way, as the same stroke in the single-segment test shows, and Compare checks
        // its outline against the map's all the same.
        EXPECT_EQ(Compare(shape, c.p, c.matrix), c.direct);
    }
}

TEST(YAGLDirectStrokeTest, RandomStrokesGiveTheMapsOutline) {
    // The fixed seed makes a failing case number repeatable. The draws come from one stream, so
    // adding or removing one changes the shapes that follow it.
    std::mt19937 random(20261231);
    std::uniform_real_distribution<double> unit(0, 1);
    int32_t direct = 0;
    const int32_t count = 500;
    for (int32_t k = 0; k < count; ++k) {
        SCOPED_TRACE("case " + std::to_string(k));
        std::vector<Line> lines;
        // The kinds take turns, 100 cases each: 0 is a rectangle, 1 a convex polygon, 2 a
        // two-point line, 3 a polyline of three to five points and 4 a nearly collinear shape.
        const int32_t kind = k % 5;
        if (kind == 4) {
            // Nearly collinear: a side's middle point off the side by up to a unit, or a line
            // bent by as little.
            Line line = Rectangle(0, 0, 1000 + unit(random) * 20000, 1000 + unit(random) * 5000,
                                  unit(random) * 7);
            const Point a = line.points[1], b = line.points[2];
            // The extra point stays between 0.1 and 0.9 of the side, clear of the corners. Its
            // offset is spread evenly over the powers of ten from 1 down to 1e-6, so tiny bends
            // come up as often as visible ones.
            const double t = 0.1 + unit(random) * 0.8, off = std::pow(10.0, -6 * unit(random));
            const double dx = b.x - a.x, dy = b.y - a.y, l = std::hypot(dx, dy);
            // (-dy, dx) / l is the unit normal to the left of the side, which for this rectangle
            // points inwards, so the closed shape gets a very shallow dent. The side is at least
            // 1000 long, so l is not zero.
            line.points.insert(line.points.begin() + 2,
                               {a.x + t * dx - dy / l * off, a.y + t * dy + dx / l * off});
            if (unit(random) < 0.5) {
                line.closed = false;
                // After the insertion the order is corner, a, middle, b, corner. Removing index 4
                // before index 0 leaves the bent line a, middle, b; the other way round, index 4
                // would already be past the last point.
                line.points.erase(line.points.begin() + 4);
                line.points.erase(line.points.begin());
            }
            lines.push_back(line);
        } else if (kind == 0) {
            lines.push_back(Rectangle(unit(random) * 20000 - 10000, unit(random) * 20000 - 10000,
                                      100 + unit(random) * 20000, 100 + unit(random) * 20000,
                                      unit(random) * 7));
        } else if (kind == 1) {
            // A convex polygon: points on an ellipse at increasing angles.
            Line line;
            const int32_t n = 3 + int32_t(unit(random) * 4);
            const double rx = 500 + unit(random) * 15000, ry = 500 + unit(random) * 15000;
            std::vector<double> angles;
            for (int32_t i = 0; i < n; ++i)
                angles.push_back(unit(random) * 6.283185307179586);
            std::sort(angles.begin(), angles.end());
            for (double a : angles)
                line.points.push_back({rx * std::cos(a), ry * std::sin(a)});
            // Sorted angles run counterclockwise, so reversing half of the polygons covers both
            // drawing directions.
            if (unit(random) < 0.5)
                std::reverse(line.points.begin(), line.points.end());
            line.closed = true;
            lines.push_back(line);
        } else {
            Line line;
            // Three to five points for kind 3. They fall anywhere in the square, so arms may cross
            // or overlap, and such strokes should end up with the map.
            const int32_t n = kind == 2 ? 2 : 3 + int32_t(unit(random) * 3);
            for (int32_t i = 0; i < n; ++i)
                line.points.push_back({unit(random) * 20000, unit(random) * 20000});
            if (unit(random) < 0.2)
                line.points.push_back(line.points.back());
            lines.push_back(line);
        }
        // The logarithm of the width is uniform, so thin strokes are as well covered as wide ones:
        // from 3 up to about 6002, with a middle draw of 0.5 giving about 79.
        const double width = std::exp(unit(random) * std::log(6000.0)) + 2;
        YAGL::StrokeParameters p =
            Parameters(width, unit(random) < 0.5 ? kMiter : kBevel,
                       unit(random) < 0.5 ? kButt : kSquare, 1 + unit(random) * 9);
        const double scale = 0.2 + unit(random) * 3;
        const double turn = unit(random) * 6.283185307179586;
        // Half of the matrices scale and shift, the others also turn. The scale is the same in
        // both directions here, unlike in the later random tests.
        const GMatrix matrix =
            unit(random) < 0.5
                ? GMatrix(scale, 0, 0, scale, unit(random) * 1000, 0)
                : GMatrix(scale * std::cos(turn), scale * std::sin(turn), -scale * std::sin(turn),
                          scale * std::cos(turn), 0, unit(random) * 1000);
        if (Compare(Make(lines), p, matrix))
            ++direct;
    }
    // Most of these strokes are simple enough for the direct way.
    EXPECT_GT(direct, count / 3);
}

TEST(YAGLDirectStrokeTest, SingleSegmentsWithRoundEndsAreOneConvexContourAsTheMapGivesIt) {
    struct Case {
        const char* name;
        std::vector<Line> lines;
        YAGL::StrokeParameters p;
        GMatrix matrix;
        Route route;
    };
    YAGL::StrokeParameters dashed = Parameters(2000, kRound, kRoundCap, 10);
    dashed.dashes = {3000, 1000};
    // About 10440 long and slanted, so the caps do not line up with the axes.
    const Line segment{{{0, 0}, {10000, 3000}}, false};
    // Repeating the end still leaves a single segment, but a dot has no direction and goes to the
    // map. "Short and wide" is 50 long under a width of 9000, so its outline is almost a circle.
    // In the drawn-backwards row 0.6 and 0.8 are the cosine and sine of the turn, both multiplied
    // by the scale of 1.7.
    const std::vector<Case> cases = {
        {"round caps, miter join",
         {segment},
         Parameters(2000, kMiter, kRoundCap, 10),
         GMatrix(),
         Route::kConvex},
        {"round caps and join",
         {segment},
         Parameters(2000, kRound, kRoundCap, 10),
         GMatrix(),
         Route::kConvex},
        {"round caps, bevel join, the end repeated",
         {{{{0, 0}, {10000, 3000}, {10000, 3000}}, false}},
         Parameters(2000, kBevel, kRoundCap, 10),
         GMatrix(),
         Route::kConvex},
        {"drawn backwards under a turn, a scale and a shift",
         {{{{10000, 3000}, {-200.5, 17.25}}, false}},
         Parameters(700, kRound, kRoundCap, 10),
         GMatrix(0.6 * 1.7, 0.8 * 1.7, -0.8 * 1.7, 0.6 * 1.7, 3000, 4000),
         Route::kConvex},
        {"short and wide",
         {{{{0, 0}, {30, 40}}, false}},
         Parameters(9000, kRound, kRoundCap, 10),
         GMatrix(),
         Route::kConvex},
        {"vertical",
         {{{{500, 0}, {500, 8000}}, false}},
         Parameters(1000, kRound, kRoundCap, 10),
         GMatrix(),
         Route::kConvex},
        // Without curves the outline is the straight one, whatever the join.
        {"butt caps, round join",
         {segment},
         Parameters(2000, kRound, kButt, 10),
         GMatrix(),
         Route::kStraight},
        {"square caps, round join",
         {segment},
         Parameters(2000, kRound, kSquare, 10),
         GMatrix(),
         Route::kStraight},
        // Thinner than the map's snapping keeps apart.
        {"hairline", {segment}, Parameters(6, kRound, kRoundCap, 10), GMatrix(), Route::kMap},
        {"a dot",
         {{{{500, 500}, {500, 500}}, false}},
         Parameters(2000, kRound, kRoundCap, 10),
         GMatrix(),
         Route::kMap},
        {"polyline",
         {{{{0, 0}, {10000, 3000}, {12000, 9000}}, false}},
         Parameters(2000, kRound, kRoundCap, 10),
         GMatrix(),
         Route::kMap},
        {"two segments apart",
         {segment, {{{0, 20000}, {10000, 23000}}, false}},
         Parameters(2000, kRound, kRoundCap, 10),
         GMatrix(),
         Route::kMap},
        {"closed triangle, round joins",
         {{{{0, 0}, {10000, 0}, {5000, 8000}}, true}},
         Parameters(2000, kRound, kRoundCap, 10),
         GMatrix(),
         Route::kMap},
        {"dashes", {segment}, dashed, GMatrix(), Route::kMap},
        {"curve", {}, Parameters(500, kRound, kRoundCap, 10), GMatrix(), Route::kMap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompoundPtr shape;
        if (c.lines.empty()) {
            YAGL::SubpathBuilder builder;
            builder.MoveTo({0, 0});
            builder.CurveTo({3000, 4000}, {7000, 4000}, {10000, 0});
            auto compound = std::make_shared<Compound>();
            compound->subpaths.push_back(builder.End());
            shape = compound;
        } else {
            shape = Make(c.lines);
        }
        // The casts make a failure print plain numbers: 0 for the map, 1 for straight and 2 for
        // convex.
        EXPECT_EQ(int(RouteOf(shape, c.p, c.matrix)), int(c.route));
        if (c.route != Route::kConvex)
            continue;
        GMatrix residual;
        const CompoundPtr outline = YAGL::StrokeCompound(shape, c.p, c.matrix, residual);
        // Must stop the test on failure, since the checks below index the first contour.
        ASSERT_EQ(outline->subpaths.size(), 1u);
        EXPECT_FALSE(outline->subpaths[0]->curveRuns.empty());
        EXPECT_NE(outline->subpaths[0]->closed, YAGL::Subpath::kOpen);
        // The contour has to run counterclockwise. The polygon through the control points is
        // enough for this, as on a convex contour it turns the same way as the curve.
        EXPECT_GT(SignedArea(Vertices(*outline->subpaths[0])), 0);
    }
}

TEST(YAGLDirectStrokeTest, RandomSingleSegmentsGiveTheMapsOutline) {
    std::mt19937 random(20270101);
    std::uniform_real_distribution<double> unit(0, 1);
    int32_t convex = 0;
    const int32_t count = 400;
    const int32_t joins[] = {kRound, kMiter, kBevel};
    // The round cap is listed twice, so half of each block of 12 cases has round caps, 202 of the
    // 400 in all. The join changes with k and the cap after every third case, which brings all
    // pairs together within a block.
    const int32_t caps[] = {kRoundCap, kRoundCap, kButt, kSquare};
    for (int32_t k = 0; k < count; ++k) {
        SCOPED_TRACE("case " + std::to_string(k));
        Line line;
        const Point a{unit(random) * 40000 - 20000, unit(random) * 40000 - 20000};
        // Lengths from 1 to 20000 and, below, widths from 2 to about 8001 are both spread by
        // logarithm, so segments far shorter than their width turn up as well as long thin ones.
        const double length = std::exp(unit(random) * std::log(20000.0)), turn = unit(random) * 7;
        line.points = {a, {a.x + length * std::cos(turn), a.y + length * std::sin(turn)}};
        if (unit(random) < 0.2)
            line.points.push_back(line.points.back());
        const double width = std::exp(unit(random) * std::log(8000.0)) + 1;
        YAGL::StrokeParameters p = Parameters(width, joins[k % 3], caps[(k / 3) % 4], 10);
        const double scale = 0.2 + unit(random) * 3, angle = unit(random) * 6.283185307179586;
        // The first kind scales y by 0.5 to 1.5 times as much as x, which turns round caps into
        // ellipses on the page. The second keeps angles and proportions.
        const GMatrix matrix =
            unit(random) < 0.5
                ? GMatrix(scale, 0, 0, scale * (0.5 + unit(random)), unit(random) * 1000, 0)
                : GMatrix(scale * std::cos(angle), scale * std::sin(angle),
                          -scale * std::sin(angle), scale * std::cos(angle), 0,
                          unit(random) * 1000);
        if (RouteOf(Make({line}), p, matrix) == Route::kConvex)
            ++convex;
    }
    // The round-capped quarter: most are wide enough for the convex way.
    EXPECT_GT(convex, count / 4);
}

// The convex outlines cover the area GEOS buffers the segment to with round ends: the symmetric
// difference is below 0.1 % of the area.
TEST(YAGLDirectStrokeTest, ConvexOutlinesAreTheGeosBuffersWithRoundEnds) {
    GEOSContextHandle_t h = GEOS_init_r();
    // Builds a GEOS polygon without holes. The ring takes over the sequence and the polygon takes
    // over the ring, so the caller destroys just the polygon.
    const auto polygon = [h](const std::vector<Point>& ring) {
        GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(h, unsigned(ring.size() + 1), 2);
        // GEOS wants the last point of a ring to repeat the first, hence one step beyond the size,
        // with the modulo leading back to point 0.
        for (size_t i = 0; i <= ring.size(); ++i)
            GEOSCoordSeq_setXY_r(h, sequence, unsigned(i), ring[i % ring.size()].x,
                                 ring[i % ring.size()].y);
        return GEOSGeom_createPolygon_r(h, GEOSGeom_createLinearRing_r(h, sequence), nullptr, 0);
    };
    std::mt19937 random(57);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int32_t k = 0; k < 60; ++k) {
        SCOPED_TRACE("case " + std::to_string(k));
        const Point a{unit(random) * 20000, unit(random) * 20000};
        const Point b{unit(random) * 20000, unit(random) * 20000};
        const double width = 200 + unit(random) * 6000, scale = 0.3 + unit(random) * 2;
        const double angle = unit(random) * 6.283185307179586;
        // The scale must be equal in both directions: a buffer has one radius, so a stretched
        // stroke could not be compared with it. Turning does not matter to a buffer.
        const GMatrix matrix(scale * std::cos(angle), scale * std::sin(angle),
                             -scale * std::sin(angle), scale * std::cos(angle), 0, 0);
        const YAGL::StrokeParameters p = Parameters(width, k % 3, kRoundCap, 10);
        const CompoundPtr shape = Make({{{a, b}, false}});
        // Without this the test could end up measuring the map's outline, which is not what is
        // being checked here.
        ASSERT_TRUE(YAGL::IsConvexStroke(shape, p, matrix));
        GMatrix residual;
        const CompoundPtr outline = YAGL::StrokeCompound(shape, p, matrix, residual);
        const std::vector<std::vector<Point>> rings = FlattenedOutline(*outline, residual);
        ASSERT_EQ(rings.size(), 1u);
        GEOSGeometry* ours = polygon(rings[0]);
        // The segment's ends go through the full matrix, whereas the outline went through the
        // residual alone, because the stroke has already worked the rest of the matrix into it.
        // Both shapes are then in page space.
        const Point pa = Placed(matrix, a), pb = Placed(matrix, b);
        GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(h, 2, 2);
        GEOSCoordSeq_setXY_r(h, sequence, 0, pa.x, pa.y);
        GEOSCoordSeq_setXY_r(h, sequence, 1, pb.x, pb.y);
        GEOSGeometry* line = GEOSGeom_createLineString_r(h, sequence);
        // The radius is half the width as it appears on the page: a width of 1000 under a scale of
        // 2 gives 1000. The 64 segments per quarter circle keep the buffer's own flattening far
        // below the 0.1 % allowed.
        GEOSGeometry* buffer = GEOSBufferWithStyle_r(h, line, width * scale / 2, 64,
                                                     GEOSBUF_CAP_ROUND, GEOSBUF_JOIN_ROUND, 10);
        // Comparing areas alone would let a shifted outline pass. The symmetric difference counts
        // what either shape covers without the other, so too much in one place cannot make up for
        // too little elsewhere.
        GEOSGeometry* difference = GEOSSymDifference_r(h, ours, buffer);
        double expected = 0, off = 0;
        GEOSArea_r(h, buffer, &expected);
        GEOSArea_r(h, difference, &off);
        EXPECT_LT(off, 1e-3 * expected);
        // The buffer and the difference are new geometries that leave their inputs alone, so all
        // four are destroyed here, before the context is finished. The line's sequence belongs to
        // the line and goes with it.
        for (GEOSGeometry* g : {ours, line, buffer, difference})
            GEOSGeom_destroy_r(h, g);
    }
    GEOS_finish_r(h);
}

namespace yagldirectstroketest {

// An ellipse of four cubics about (cx, cy), turned by the angle; clockwise when asked.
CompoundPtr Ellipse(double cx, double cy, double rx, double ry, double angle, bool clockwise) {
    // The handle length that makes a cubic follow a quarter circle closely. On a unit circle the
    // middle of the arc has x = (1 + 3 + 3k) / 8, about 0.7071, which is the cosine of 45 degrees.
    const double k = 0.5522847498, c = std::cos(angle), s = std::sin(angle);
    std::vector<Point> q = {{rx, 0},        {rx, k * ry},  {k * rx, ry},  {0, ry},
                            {-k * rx, ry},  {-rx, k * ry}, {-rx, 0},      {-rx, -k * ry},
                            {-k * rx, -ry}, {0, -ry},      {k * rx, -ry}, {rx, -k * ry},
                            {rx, 0}};
    // The list reads end, handle, handle, end from either side and starts and finishes on the same
    // point, so reversing it yields the same ellipse drawn the other way.
    if (clockwise)
        std::reverse(q.begin(), q.end());
    for (Point& p : q)
        p = {cx + c * p.x - s * p.y, cy + s * p.x + c * p.y};
    YAGL::SubpathBuilder builder;
    builder.MoveTo(q[0]);
    // Thirteen points make a start and four groups of three: i takes 1, 4, 7 and 10, and the last
    // curve ends on q[12], the starting point again.
    for (size_t i = 1; i + 2 < q.size(); i += 3)
        builder.CurveTo(q[i], q[i + 1], q[i + 2]);
    auto compound = std::make_shared<Compound>();
    compound->subpaths.push_back(builder.Close());
    return compound;
}

// A rectangle with quarter-circle corners of radius r.
CompoundPtr RoundedRectangle(double w, double h, double r) {
    // Handle length for the corner arcs: a radius of 1500 gives about 828. The radius must not
    // exceed half the shorter side, or the straight sides would run backwards.
    const double k = 0.5522847498 * r;
    YAGL::SubpathBuilder b;
    b.MoveTo({r, 0});
    b.LineTo({w - r, 0});
    b.CurveTo({w - r + k, 0}, {w, r - k}, {w, r});
    b.LineTo({w, h - r});
    b.CurveTo({w, h - r + k}, {w - r + k, h}, {w - r, h});
    b.LineTo({r, h});
    b.CurveTo({r - k, h}, {0, h - r + k}, {0, h - r});
    b.LineTo({0, r});
    b.CurveTo({0, r - k}, {r - k, 0}, {r, 0});
    auto compound = std::make_shared<Compound>();
    compound->subpaths.push_back(b.Close());
    return compound;
}

} // namespace yagldirectstroketest

TEST(YAGLDirectStrokeTest, ClosedConvexCurvesAreARingAsTheMapGivesIt) {
    struct Case {
        const char* name;
        CompoundPtr shape;
        YAGL::StrokeParameters p;
        GMatrix matrix;
        Route route;
    };
    YAGL::StrokeParameters dashed = Parameters(300, kMiter, kButt, 10);
    dashed.dashes = {3000, 1000};
    // An "S": a closed curve that is not convex.
    YAGL::SubpathBuilder s;
    s.MoveTo({0, 0});
    s.CurveTo({4000, 6000}, {6000, -6000}, {10000, 0});
    s.LineTo({10000, 3000});
    s.LineTo({0, 3000});
    auto wavy = std::make_shared<Compound>();
    wavy->subpaths.push_back(s.Close());
    YAGL::SubpathBuilder o;
    o.MoveTo({0, 0});
    o.CurveTo({3000, 4000}, {7000, 4000}, {10000, 0});
    auto open = std::make_shared<Compound>();
    open->subpaths.push_back(o.End());
    // A circle of radius 1000 under a width of 2500 has no hole, as the half-width is 1250. Under
    // 1990 a hole of radius 5 remains, yet that stroke is still left to the map. The tiny radius
    // of 0.01 makes the corners practically sharp while the shape still consists of curves and
    // lines.
    const std::vector<Case> cases = {
        {"circle, miter joins", Ellipse(0, 0, 5000, 5000, 0, false),
         Parameters(300, kMiter, kButt, 10), GMatrix(), Route::kConvex},
        {"circle, bevel joins, round caps", Ellipse(0, 0, 5000, 5000, 0, false),
         Parameters(300, kBevel, kRoundCap, 10), GMatrix(), Route::kConvex},
        {"circle, round joins", Ellipse(0, 0, 5000, 5000, 0, false),
         Parameters(300, kRound, kRoundCap, 10), GMatrix(), Route::kConvex},
        {"clockwise circle", Ellipse(0, 0, 5000, 5000, 0, true), Parameters(300, kMiter, kButt, 10),
         GMatrix(), Route::kConvex},
        // The offset engine's pieces of this outline do not pass the convexity check: the map
        // takes it.
        {"clockwise turned ellipse under a scale and a shift",
         Ellipse(300.5, -70.25, 9000, 4000, 0.5, true), Parameters(700, kMiter, kButt, 10),
         GMatrix(1.7, 0, 0, 1.7, 3000, 4000), Route::kMap},
        {"ellipse under a rotation", Ellipse(0, 0, 9000, 4000, 0, false),
         Parameters(700, kMiter, kButt, 10), GMatrix(0.6, 0.8, -0.8, 0.6, 10, 20), Route::kConvex},
        {"rounded rectangle", RoundedRectangle(10000, 6000, 1500),
         Parameters(400, kBevel, kRoundCap, 10), GMatrix(), Route::kConvex},
        {"thin ring", Ellipse(0, 0, 50000, 50000, 0, false), Parameters(500, kMiter, kButt, 10),
         GMatrix(), Route::kConvex},
        // The hole closes: nothing inside is left unpainted.
        {"stroke wider than the circle", Ellipse(0, 0, 1000, 1000, 0, false),
         Parameters(2500, kMiter, kButt, 10), GMatrix(), Route::kMap},
        {"hole just closing", Ellipse(0, 0, 1000, 1000, 0, false),
         Parameters(1990, kMiter, kButt, 10), GMatrix(), Route::kMap},
        {"hairline", Ellipse(0, 0, 5000, 5000, 0, false), Parameters(6, kMiter, kButt, 10),
         GMatrix(), Route::kMap},
        {"corners where the curves meet", RoundedRectangle(10000, 6000, 0.01),
         Parameters(400, kMiter, kButt, 10), GMatrix(), Route::kMap},
        {"not convex", wavy, Parameters(300, kMiter, kButt, 10), GMatrix(), Route::kMap},
        {"open curve", open, Parameters(300, kMiter, kButt, 10), GMatrix(), Route::kMap},
        {"dashes", Ellipse(0, 0, 5000, 5000, 0, false), dashed, GMatrix(), Route::kMap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(int(RouteOf(c.shape, c.p, c.matrix)), int(c.route));
        if (c.route != Route::kConvex)
            continue;
        GMatrix residual;
        const CompoundPtr outline = YAGL::StrokeCompound(c.shape, c.p, c.matrix, residual);
        // A ring is an outer contour and a hole, in that order, and the checks below depend on
        // both being there.
        ASSERT_EQ(outline->subpaths.size(), 2u);
        EXPECT_GT(SignedArea(Vertices(*outline->subpaths[0])), 0);
        // The hole runs against the outer contour, so it stays unpainted under a non-zero as well
        // as an even-odd fill. The clockwise circle must give the same signs, whatever the
        // direction it was drawn in.
        EXPECT_LT(SignedArea(Vertices(*outline->subpaths[1])), 0);
    }
}

TEST(YAGLDirectStrokeTest, RandomRingsGiveTheMapsOutline) {
    std::mt19937 random(1231);
    std::uniform_real_distribution<double> unit(0, 1);
    int32_t convex = 0;
    const int32_t count = 200;
    const int32_t joins[] = {kRound, kMiter, kBevel};
    for (int32_t k = 0; k < count; ++k) {
        SCOPED_TRACE("case " + std::to_string(k));
        const double rx = std::exp(unit(random) * std::log(40000.0)) + 50;
        // From nearly flat, a twentieth of rx, to slightly taller than wide.
        const double ry = rx * (0.05 + unit(random));
        // One case in four is a rounded rectangle. Its sides are twice rx and ry, so a radius
        // below the smaller of them always fits.
        const CompoundPtr shape =
            k % 4 == 3 ? RoundedRectangle(rx * 2, ry * 2, std::min(rx, ry) * unit(random))
                       : Ellipse(unit(random) * 20000 - 10000, unit(random) * 20000 - 10000, rx, ry,
                                 unit(random) * 7, unit(random) < 0.5);
        // Widths reach about three times the smaller radius. The hole is gone once half the width
        // reaches that radius, so both open rings and filled shapes occur.
        const double width = std::exp(unit(random) * std::log(std::min(rx, ry) * 3)) + 1;
        // The shapes are closed and have no ends, so the cap is left fixed while the joins take
        // turns.
        YAGL::StrokeParameters p = Parameters(width, joins[k % 3], kButt, 1 + unit(random) * 9);
        const double scale = 0.2 + unit(random) * 3, angle = unit(random) * 6.283185307179586;
        const GMatrix matrix =
            unit(random) < 0.5
                ? GMatrix(scale, 0, 0, scale * (0.5 + unit(random)), unit(random) * 1000, 0)
                : GMatrix(scale * std::cos(angle), scale * std::sin(angle),
                          -scale * std::sin(angle), scale * std::cos(angle), 0,
                          unit(random) * 1000);
        if (RouteOf(shape, p, matrix) == Route::kConvex)
            ++convex;
    }
    // Thin, flat or clockwise ellipses often leave the check to the map; enough go directly.
    EXPECT_GT(convex, count / 10);
}
