/*
 * Checks the geometry behind hit testing of paths: first the pieces (arc flattening, cubic
 * splitting, segment crossing, removal of degenerate edges), then PathTouchesQuad, which answers
 * whether a quadrilateral meets the painted area of a path. Most tests are tables of named cases,
 * run in a loop under SCOPED_TRACE so that a failure names its case. PathSpec describes a path and
 * MakePath turns it into a GOPath, for the hand-written tables as well as for lines read from a
 * file. The last two tests have a Python script write random cases into a scratch folder, and
 * CheckHitCases replays them against PathTouchesQuad.
 */
#include "model/content/GOPathOperations.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GQuad.h"
#include "core/geometry/GRectBase.h"
#include "model/GOLibraryStartup.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "model/resources/GOHitPolygon.h"
#include "model/resources/GOHitPolygonList.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gopathoperationstest {

using Point = GPointBase<double>;
// Comparisons with NaN come out false, so a bounds test written the wrong way round would let it
// through. The cases built on it expect the answer "no".
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = 3.14159265358979323846;

// A failed startup is a fatal failure, so GoogleTest skips the test's body but still calls
// TearDown.
class GOPathOperationsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(GOLibraryStartup()); }
    void TearDown() override { GOLibraryShutdown(); }
};

// The corners go round the box, not row by row. Swapping the last two would give a quadrilateral
// that crosses itself.
GQuad Box(double x0, double y0, double x1, double y1) {
    return GQuad(Point(x0, y0), Point(x1, y0), Point(x1, y1), Point(x0, y1));
}

// Joins neighbouring points only: three points give two edges, numbered 1 and 2, and no edge back
// to the first point. The condition i + 1 < size() also keeps an empty list from wrapping below
// zero.
GOHitPolygon Edges(const std::vector<Point>& points, uint8_t kind = GOHitSegment::kNearLine) {
    GOHitPolygon polygon;
    for (size_t i = 0; i + 1 < points.size(); ++i)
        polygon.AddLine(points[i], points[i + 1], kind, int32_t(i + 1));
    return polygon;
}

// Arcs run counterclockwise from start to end, and the table draws up to a quarter turn. From (0,
// 1) to (1, 0) the sweep goes from 90 to 360 degrees, which is 270 and refused. The case across
// the negative x axis runs from 135 to 225 degrees, where atan2 jumps from pi to -pi: a plain
// difference of angles would give -270 instead of 90.
TEST_F(GOPathOperationsTest, FlattenArcDrawsQuarterTurnsAndRefusesMore) {
    struct Case {
        const char* name;
        Point centre;
        Point start;
        Point end;
        bool radius;
        bool drawn;
    };
    // The cosine and sine of 45 degrees, so (s, s) lies on the unit circle and 1 + s is the same
    // point about the centre (1, 1).
    const double s = std::sqrt(0.5);
    const std::vector<Case> cases = {
        {"a quarter turn", {0, 0}, {1, 0}, {0, 1}, false, true},
        {"an eighth with the radius", {1, 1}, {2, 1}, {1 + s, 1 + s}, true, true},
        {"across the negative x axis", {0, 0}, {-s, s}, {-s, -s}, false, true},
        {"a half turn", {0, 0}, {1, 0}, {-1, 0}, false, false},
        {"clockwise is three quarters", {0, 0}, {0, 1}, {1, 0}, false, false},
        {"NaN", {0, 0}, {kNaN, 0}, {0, 1}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOHitPolygon polygon;
        ASSERT_EQ(FlattenArc(c.centre, c.start, c.end, 0.001, polygon, c.radius), c.drawn);
        // A refused arc must leave the polygon empty. With the radius asked for, this also shows
        // that the line from the centre is not added before the refusal.
        if (!c.drawn) {
            EXPECT_EQ(polygon.GetCount(), 0);
            continue;
        }
        // With the radius, piece 0 is the straight line from the centre to the start, so the arc
        // itself begins at piece 1.
        const int32_t first = c.radius ? 1 : 0;
        if (c.radius) {
            EXPECT_EQ(polygon[0].mStart.mX, c.centre.mX);
            EXPECT_EQ(polygon[0].mEnd.mX, c.start.mX);
        }
        EXPECT_GE(polygon.GetCount() - first, 2);
        // Compared exactly: the last piece has to end on the caller's own end point, not on a
        // recomputed one a rounding error away, or the outline would not join what follows.
        EXPECT_EQ(polygon[polygon.GetCount() - 1].mEnd.mX, c.end.mX);
        EXPECT_EQ(polygon[polygon.GetCount() - 1].mEnd.mY, c.end.mY);
        const double r = std::hypot(c.start.mX - c.centre.mX, c.start.mY - c.centre.mY);
        for (int32_t i = first; i < polygon.GetCount(); ++i) {
            // Only the ends of pieces are measured, since the middle of a chord lies inside the
            // circle by design. One cubic drawn for a quarter circle strays from it by about
            // 2.7e-4 of the radius, and the tolerance of 3e-4 leaves room for that.
            EXPECT_NEAR(
                std::hypot(polygon[i].mEnd.mX - c.centre.mX, polygon[i].mEnd.mY - c.centre.mY), r,
                3e-4 * r);
            // The arc's pieces carry -1 as their source index, which keeps them apart from edges
            // numbered from 1 as Edges does.
            EXPECT_EQ(polygon[i].mSourceIndex, -1);
        }
    }
    // The coarsest flatness still gives two pieces.
    GOHitPolygon coarse;
    // The arc spans pi / 8, or 22.5 degrees, and the flatness of 1e9 would accept a single chord.
    ASSERT_TRUE(FlattenArc(Point(0, 0), Point(1, 0), Point(std::cos(kPi / 8), std::sin(kPi / 8)),
                           1e9, coarse, false));
    EXPECT_EQ(coarse.GetCount(), 2);
}

// Traced by hand: the sides' midpoints are (0, 5), (5, 10) and (10, 5), the midpoints of those are
// (2.5, 7.5) and (7.5, 7.5), and the midpoint of these is (5, 7.5), the point both halves share.
// Halves and quarters of such small numbers are exact in binary, so the comparison needs no
// tolerance.
TEST_F(GOPathOperationsTest, SplitCubicAtMidpointHalvesByDeCasteljau) {
    const Point in[4] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    Point first[4];
    Point second[4];
    SplitCubicAtMidpoint(in, first, second);
    const Point expectFirst[4] = {{0, 0}, {0, 5}, {2.5, 7.5}, {5, 7.5}};
    const Point expectSecond[4] = {{5, 7.5}, {7.5, 7.5}, {10, 5}, {10, 0}};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(first[i].mX, expectFirst[i].mX) << i;
        EXPECT_EQ(first[i].mY, expectFirst[i].mY) << i;
        EXPECT_EQ(second[i].mX, expectSecond[i].mX) << i;
        EXPECT_EQ(second[i].mY, expectSecond[i].mY) << i;
    }
}

// Touching counts as crossing, and the polygon is taken as its listed edges.
TEST_F(GOPathOperationsTest, SegmentCrossesPolygonByBoxesThenExactly) {
    struct Case {
        const char* name;
        GOHitPolygon polygon;
        Point a;
        Point b;
        bool crosses;
    };
    // From (6, 0) to (10, 3) x - y grows from 6 to 7, so the segment never meets the diagonal
    // although the boxes overlap. The parallel case from (1, 0) to (11, 10) never meets it either,
    // yet the answer is true: for parallel lines the overlap of the boxes decides. The far-line
    // case repeats the first one with another kind and must turn false.
    const std::vector<Case> cases = {
        {"crossing", Edges({{0, 0}, {10, 10}}), {0, 10}, {10, 0}, true},
        {"apart", Edges({{0, 0}, {10, 10}}), {20, 0}, {30, 5}, false},
        {"boxes meet, lines miss", Edges({{0, 0}, {10, 10}}), {6, 0}, {10, 3}, false},
        {"touching at an end", Edges({{0, 0}, {10, 0}}), {10, 0}, {10, 5}, true},
        {"parallel, boxes overlapping", Edges({{0, 0}, {10, 10}}), {1, 0}, {11, 10}, true},
        {"parallel, boxes apart", Edges({{0, 0}, {1, 0}}), {5, 0}, {6, 0}, false},
        {"an edge starting at the origin", Edges({{0, 0}, {0, 10}}), {-1, 5}, {1, 5}, true},
        {"far pieces take no part",
         Edges({{0, 0}, {10, 10}}, GOHitSegment::kFarLine),
         {0, 10},
         {10, 0},
         false},
        {"NaN", Edges({{0, 0}, {10, 10}}), {kNaN, 10}, {10, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SegmentCrossesPolygon(c.polygon, c.a, c.b), c.crosses);
    }
}

// Of four pieces two go: the line of length 1e-6, so the test for length has a tolerance, and the
// far line from a point to itself, so the kind of line does not matter.
TEST_F(GOPathOperationsTest, RemoveDegenerateEdgesKeepsCurvesAndTheClosedFlag) {
    GOHitPolygonList list;
    // The reference stays in use after the removal, so the list must edit this polygon in place
    // and not put another one in its stead.
    GOHitPolygon& polygon = list.Append();
    polygon.AddLine(Point(0, 0), Point(1e-6, 0), GOHitSegment::kNearLine, 1);
    polygon.AddLine(Point(0, 0), Point(5, 0), GOHitSegment::kNearLine, 2);
    polygon.AddLine(Point(5, 0), Point(5, 0), GOHitSegment::kFarLine, 3);
    GOHitSegment curve;
    // Start and end coincide, but the control point at (6, 6) pulls the curve away from them.
    // Judging a curve by the distance between its ends would drop a visible loop.
    curve.mStart = curve.mEnd = Point(5, 0);
    curve.mControl1 = Point(6, 6);
    curve.mKind = GOHitSegment::kFarCurve;
    curve.mSourceIndex = 4;
    polygon.Append(curve);
    // The flag must survive the removal, because it belongs to the polygon and not to any of its
    // edges.
    polygon.SetClosed(true);
    RemoveDegenerateEdges(list);
    ASSERT_EQ(polygon.GetCount(), 2);
    EXPECT_EQ(polygon[0].mSourceIndex, 2);
    EXPECT_EQ(polygon[1].mSourceIndex, 4);
    EXPECT_TRUE(polygon.IsClosed());
}

// Paths for the hit-test table: segments, paint and line settings, a matrix.
struct PathSpec {
    // Called by MakePath to draw into an empty segment list. It must not be empty, since calling
    // an empty std::function throws.
    std::function<void(GOPathSegments&)> segments;
    int32_t fillRule = 0; // 0 none, 1 nonzero, 2 even-odd
    bool stroked = false;
    double width = 1;
    int32_t cap = 0;
    int32_t join = 0;
    double miterLimit = 10;
    // In user units, drawn and skipped lengths in turn. While it is empty, MakePath leaves the
    // path's dash setting alone.
    std::vector<double> dashes;
    GMatrix matrix;
};

// The segments go in under an identity matrix and the case's matrix is set afterwards, so the
// segments stay in the path's own space and PathTouchesQuad has to apply the matrix itself. The
// caller owns the result.
std::unique_ptr<GOPath> MakePath(const PathSpec& spec) {
    GOPathSegments segments;
    spec.segments(segments);
    GOGraphicsState state;
    auto path = std::make_unique<GOPath>(state, segments, GMatrix());
    path->SetMatrix(spec.matrix);
    path->SetPaintFill(spec.fillRule);
    path->SetPaintStroke(spec.stroked);
    path->SetLineWidth(spec.width);
    path->SetLineCap(spec.cap);
    path->SetLineJoin(spec.join);
    path->SetMiterLimit(spec.miterLimit);
    if (!spec.dashes.empty())
        path->SetDash(GTable<double>(spec.dashes.data(), int32_t(spec.dashes.size())), 0);
    return path;
}

// Always goes round in the same sense for x0 < x1 and y0 < y1. The nested squares depend on that:
// two turns the same way add up, two opposite ones would cancel.
void Square(GOPathSegments& s, double x0, double y0, double x1, double y1) {
    s.MoveTo(Point(x0, y0));
    s.LineTo(Point(x1, y0));
    s.LineTo(Point(x1, y1));
    s.LineTo(Point(x0, y1));
    s.ClosePath();
}

// The quadrilateral is given in the space after the path's matrix. A case touches when the
// quadrilateral meets painted area, so lying wholly inside a fill counts, while lying inside a
// thin stroke's outline does not.
TEST_F(GOPathOperationsTest, PathTouchesQuadAsThePathIsPainted) {
    const auto square = [](GOPathSegments& s) { Square(s, 0, 0, 10, 10); };
    // Both squares turn the same way, so the inner one has winding number 2: filled under the
    // nonzero rule, a hole under even-odd.
    const auto nested = [](GOPathSegments& s) {
        Square(s, 0, 0, 10, 10);
        Square(s, 3, 3, 7, 7);
    };
    const auto line = [](GOPathSegments& s) {
        s.MoveTo(Point(0, 0));
        s.LineTo(Point(10, 0));
    };
    const auto corner = [](GOPathSegments& s) {
        s.MoveTo(Point(0, 0));
        s.LineTo(Point(10, 0));
        s.LineTo(Point(10, 10));
    };
    // At t = 0.5 the curve reaches its top, y = 0.375 * 10 + 0.375 * 10 = 7.5, though its controls
    // lie at y = 10. The box from 7.8 to 9 is therefore above the arch but within its control
    // polygon, and catches a test that uses the controls' box. The path is left open, so its fill
    // relies on the implied closing line.
    const auto arch = [](GOPathSegments& s) {
        s.MoveTo(Point(0, 0));
        s.CurveTo(Point(0, 10), Point(10, 10), Point(10, 0));
    };
    struct Case {
        const char* name;
        PathSpec path;
        GQuad quad;
        bool touches;
    };
    const auto spec = [](std::function<void(GOPathSegments&)> segments, int32_t fill, bool stroked,
                         double width) {
        PathSpec p;
        p.segments = std::move(segments);
        p.fillRule = fill;
        p.stroked = stroked;
        p.width = width;
        return p;
    };
    // Takes the specification by value, so strokedLine and strokedCorner stay as they are for the
    // cases that follow.
    const auto with = [](PathSpec p, const std::function<void(PathSpec&)>& change) {
        change(p);
        return p;
    };
    // Width 2 means 1 unit to either side: the line covers y from -1 to 1, and a round or square
    // cap carries it from x = 10 to x = 11.
    const PathSpec strokedLine = spec(line, 0, true, 2);
    const PathSpec strokedCorner = spec(corner, 0, true, 2);
    // Lies past the end at x = 10 but within the reach of a cap, so it separates a butt cap from
    // the other two.
    const GQuad beyondEnd = Box(10.3, -0.2, 10.7, 0.2);
    // Lies near the miter's tip at (11, -1). Its nearest corner, (10.8, -0.8), is 1.13 from the
    // joint at (10, 0), so outside a round join of radius 1, and also beyond the bevel, which runs
    // from (10, -1) to (11, 0).
    const GQuad outerCorner = Box(10.8, -0.9, 10.9, -0.8);
    // A right angle's miter is 1.414 line widths long, so the limit of 1.2 turns it into a bevel.
    // The box at (10.4, -0.7) lies beyond the bevel but within 0.87 of the joint, so a round join
    // covers it. At a cap's corner, (10.8, 0.8) is 1.13 from the line's end: outside a round cap,
    // inside a square one. The matrix (0 1 -1 0 0 0) takes (x, y) to (-y, x), so the rotated
    // square covers x from -10 to 0 and the box on the positive side misses.
    const std::vector<Case> cases = {
        {"inside a filled square", spec(square, 1, false, 1), Box(4, 4, 6, 6), true},
        {"inside a thinly stroked square", spec(square, 0, true, 0.1), Box(4, 4, 6, 6), false},
        {"across a thinly stroked square", spec(square, 0, true, 0.1), Box(9, 4, 11, 6), true},
        {"outside a filled square", spec(square, 1, true, 1), Box(12, 4, 14, 6), false},
        {"in the even-odd hole", spec(nested, 2, false, 1), Box(4, 4, 6, 6), false},
        {"in the nonzero hole", spec(nested, 1, false, 1), Box(4, 4, 6, 6), true},
        {"in the even-odd ring", spec(nested, 2, false, 1), Box(1, 1, 2, 2), true},
        {"under a filled arch", spec(arch, 1, false, 1), Box(4, 6, 6, 7), true},
        {"above a filled arch", spec(arch, 1, false, 1), Box(4, 7.8, 6, 9), false},
        {"on a stroked arch", spec(arch, 0, true, 1), Box(4.8, 7.3, 5.2, 7.7), true},
        {"under a stroked arch", spec(arch, 0, true, 1), Box(4, 4, 6, 6), false},
        {"a dash",
         with(strokedLine,
              [](PathSpec& p) {
                  // Drawn from 0 to 2, skipped from 2 to 4. The box from 0.5 to 1.5 lies in the
                  // first dash.
                  p.dashes = {2, 2};
              }),
         Box(0.5, -0.2, 1.5, 0.2), true},
        {"a dash gap",
         with(strokedLine,
              [](PathSpec& p) {
                  // The same pattern, with the box from 2.5 to 3.5 wholly inside the first gap.
                  p.dashes = {2, 2};
              }),
         Box(2.5, -0.2, 3.5, 0.2), false},
        {"butt cap", strokedLine, beyondEnd, false},
        {"round cap", with(strokedLine, [](PathSpec& p) { p.cap = 1; }), beyondEnd, true},
        {"square cap", with(strokedLine, [](PathSpec& p) { p.cap = 2; }), beyondEnd, true},
        {"round cap's corner", with(strokedLine, [](PathSpec& p) { p.cap = 1; }),
         Box(10.8, 0.8, 10.95, 0.95), false},
        {"square cap's corner", with(strokedLine, [](PathSpec& p) { p.cap = 2; }),
         Box(10.8, 0.8, 10.95, 0.95), true},
        {"miter join", strokedCorner, outerCorner, true},
        {"miter join over its limit", with(strokedCorner, [](PathSpec& p) { p.miterLimit = 1.2; }),
         outerCorner, false},
        {"bevel join", with(strokedCorner, [](PathSpec& p) { p.join = 2; }), outerCorner, false},
        {"round join", with(strokedCorner, [](PathSpec& p) { p.join = 1; }), outerCorner, false},
        {"round join's arc", with(strokedCorner, [](PathSpec& p) { p.join = 1; }),
         Box(10.4, -0.7, 10.5, -0.6), true},
        {"scaled fill",
         with(spec(square, 1, false, 1), [](PathSpec& p) { p.matrix = GMatrix(2, 0, 0, 2, 0, 0); }),
         Box(15, 15, 16, 16), true},
        {"rotated fill",
         with(spec(square, 1, false, 1),
              [](PathSpec& p) { p.matrix = GMatrix(0, 1, -1, 0, 0, 0); }),
         Box(-6, 4, -4, 6), true},
        {"rotated fill, other side",
         with(spec(square, 1, false, 1),
              [](PathSpec& p) { p.matrix = GMatrix(0, 1, -1, 0, 0, 0); }),
         Box(4, 4, 6, 6), false},
        {"painting nothing", spec(square, 0, false, 1), Box(9, 4, 11, 6), false},
        {"NaN quad", spec(square, 1, true, 1), Box(kNaN, 4, 6, 6), false},
        {"NaN path", spec([](GOPathSegments& s) { Square(s, 0, 0, kNaN, 10); }, 1, true, 1),
         Box(4, 4, 6, 6), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<GOPath> path = MakePath(c.path);
        EXPECT_EQ(PathTouchesQuad(c.quad, *path, 1), c.touches);
    }
}

// A small round glyph (a circle of radius 0.5 in glyph space) shown large: the flattened outline
// stays within one unit of the true circle in the space the quadrilateral is given in, so a
// point a little more than one unit inside the circle hits the fill, and one on the outside of
// the curve does not, at every angle and under rotation too.
TEST_F(GOPathOperationsTest, CurvesFlattenAfterThePathMatrix) {
    // The distance of a control point from its end, as a share of the radius, that makes a cubic
    // follow a quarter circle. The curve strays outward by about 0.03 percent: under 0.01 at
    // radius 24, well below the 0.05 by which the outside cases stand off.
    constexpr double kKappa = 0.5522847498307936;
    const double r = 0.5;
    const auto circle = [r](GOPathSegments& s) {
        const double k = r * kKappa;
        s.MoveTo(Point(r, 0));
        s.CurveTo(Point(r, k), Point(k, r), Point(0, r));
        s.CurveTo(Point(-k, r), Point(-r, k), Point(-r, 0));
        s.CurveTo(Point(-r, -k), Point(-k, -r), Point(0, -r));
        s.CurveTo(Point(k, -r), Point(r, -k), Point(r, 0));
        s.ClosePath();
    };
    struct Case {
        const char* name;
        double scale;
        double turn;   // radians
        double offset; // distance from the true circle in the quad's space, + outside
        bool touches;
    };
    const std::vector<Case> cases = {
        {"48 times, 1.2 inside", 48, 0, -1.2, true},
        {"48 times turned, 1.2 inside", 48, 0.3, -1.2, true},
        {"400 times, 1.1 inside", 400, 0, -1.1, true},
        {"48 times, just outside", 48, 0, 0.05, false},
        {"12 times, 1.05 inside", 12, 0, -1.05, true},
        {"12 times, just outside", 12, 0.7, 0.05, false},
    };
    for (const Case& c : cases) {
        PathSpec spec;
        spec.segments = circle;
        spec.fillRule = 1;
        // Scales and turns about the circle's centre, then moves that centre to (300, 400), which
        // the loop below uses to place its probes.
        spec.matrix = GMatrix(c.scale * std::cos(c.turn), c.scale * std::sin(c.turn),
                              -c.scale * std::sin(c.turn), c.scale * std::cos(c.turn), 300, 400);
        const std::unique_ptr<GOPath> path = MakePath(spec);
        // For the first case 48 * 0.5 - 1.2 = 22.8, so the probe lies 1.2 units inside a circle of
        // radius 24.
        const double radius = c.scale * r + c.offset;
        for (int32_t degrees = 0; degrees < 360; degrees += 5) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(degrees));
            const double a = degrees * kPi / 180;
            const double x = 300 + radius * std::cos(a);
            const double y = 400 + radius * std::sin(a);
            const double e = 0.001;
            // The box is only 0.002 wide and acts as a point. The path has no stroke, so the fill
            // alone decides.
            EXPECT_EQ(PathTouchesQuad(Box(x - e, y - e, x + e, y + e), *path, 1), c.touches);
        }
    }
}

// The polygon holds two sides of a triangle, and the third, from (10, 10) back to (0, 0), is only
// implied. Filling needs that side, but the caller's list must not gain it.
TEST_F(GOPathOperationsTest, QuadTouchesPolygonsLeavesThePolygonsAsTheyWere) {
    GOHitPolygonList list;
    list.Append(new GOHitPolygon(Edges({{0, 0}, {10, 0}, {10, 10}})));
    struct Case {
        const char* name;
        int32_t mode;
        GQuad quad;
        bool touches;
    };
    // By the names of the cases, mode 0 is nonzero, 1 even-odd and 2 an outline. The box at (7, 2)
    // lies below the diagonal, inside the triangle, and the one at (2, 7) lies above it.
    const std::vector<Case> cases = {
        {"an edge box inside", 0, Box(-1, -1, 11, 1), true},
        {"inside, nonzero", 0, Box(7, 2, 8, 3), true},
        {"inside, even-odd", 1, Box(7, 2, 8, 3), true},
        {"inside, outline", 2, Box(7, 2, 8, 3), true},
        {"beyond the implied closing edge", 0, Box(2, 7, 3, 8), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QuadTouchesPolygons(c.quad, GMatrix(), c.mode, list), c.touches);
        // Still two edges after each call. The loop reuses the same list, so an edge left behind
        // by one case would also change the next.
        EXPECT_EQ(list[0].GetCount(), 2);
    }
}

TEST_F(GOPathOperationsTest, ElementsTestTheirPaintedOutline) {
    GOPathSegments segments;
    Square(segments, 0, 0, 10, 10);
    GOGraphicsState state;
    struct Case {
        const char* name;
        std::function<bool(const GQuad&)> test;
        GQuad quad;
        bool touches;
    };
    GOPath unpainted(state, segments, GMatrix());
    GOClipPath clip(segments);
    clip.SetFillRule(1);
    // Half a unit of width carries the path's outline from x = 10 to 10.5, so the box from 10.2 to
    // 10.4 touches it, while the sub-path's hairline at x = 10 misses the same box. The lambdas
    // hold references to the path and the clip path above, which outlive the table.
    const std::vector<Case> cases = {
        {"an unpainted path by a unit-wide outline",
         [&](const GQuad& q) { return unpainted.IntersectsQuad(q); }, Box(10.2, 4, 10.4, 6), true},
        {"nothing inside an unpainted path",
         [&](const GQuad& q) { return unpainted.IntersectsQuad(q); }, Box(4, 4, 6, 6), false},
        {"a clip path filled", [&](const GQuad& q) { return clip.IntersectsQuad(q, true); },
         Box(4, 4, 6, 6), true},
        {"a clip path unfilled", [&](const GQuad& q) { return clip.IntersectsQuad(q, false); },
         Box(4, 4, 6, 6), false},
        {"a clip path's outline", [&](const GQuad& q) { return clip.IntersectsQuad(q); },
         Box(9.8, 4, 10.4, 6), true},
        {"a sub-path of an unpainted path: a hairline",
         [&](const GQuad& q) { return unpainted.GetSubPath(0)->IntersectsQuad(q); },
         Box(10.2, 4, 10.4, 6), false},
        {"a sub-path's hairline crossed",
         [&](const GQuad& q) { return unpainted.GetSubPath(0)->IntersectsQuad(q); },
         Box(9.9, 4, 10.1, 6), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.test(c.quad), c.touches);
    }
    // Testing an unpainted path by an outline must not leave stroke settings behind on the
    // element, or a hit test would change how it is painted.
    EXPECT_FALSE(unpainted.IsStroked());
    EXPECT_EQ(unpainted.GetLineWidth(), 1);
}

// One case written by path_hit_cases.py: the path in the segment syntax of its header.
struct ShapelyCase {
    PathSpec path;
    GQuad quad;
    bool touches = false;
};

// A line holds paint settings and matrix, a separator, the segments up to ";", the four corners,
// ";" and the expected answer. Returns false when a value is missing or unreadable.
bool ReadShapelyCase(const std::string& line, ShapelyCase& c) {
    std::istringstream in(line);
    // Numbers in the file use a point, whatever global locale the test runs under.
    in.imbue(std::locale::classic());
    int32_t stroked = 0;
    GMatrix& m = c.path.matrix;
    std::string bar;
    in >> c.path.fillRule >> stroked >> c.path.width >> c.path.cap >> c.path.join >>
        c.path.miterLimit >> m.mA >> m.mB >> m.mC >> m.mD >> m.mE >> m.mF >> bar;
    c.path.stroked = stroked != 0;
    GOPathSegments segments;
    std::string op;
    while (in >> op && op != ";") {
        double v[6] = {};
        // A curve takes six numbers, a close none, and the others one point.
        const int32_t count = op == "c" ? 6 : op == "h" ? 0 : 2;
        for (int32_t i = 0; i < count; ++i)
            in >> v[i];
        if (op == "m")
            segments.MoveTo(Point(v[0], v[1]));
        else if (op == "l")
            segments.LineTo(Point(v[0], v[1]));
        else if (op == "c")
            segments.CurveTo(Point(v[0], v[1]), Point(v[2], v[3]), Point(v[4], v[5]));
        else if (op == "h")
            segments.ClosePath();
    }
    // Captures a copy: the local list is gone by the time MakePath calls the function.
    c.path.segments = [segments](GOPathSegments& out) { out = segments; };
    for (Point& corner : c.quad.mPoints)
        in >> corner.mX >> corner.mY;
    // The corners were written straight into the quadrilateral, so the flag that it holds a value
    // is set by hand.
    c.quad.mValid = 1;
    int32_t expected = 0;
    in >> bar >> expected;
    c.touches = expected != 0;
    return !in.fail() && bar == ";";
}

// Checks every case of the file; answers the number of cases and of touching ones.
void CheckHitCases(const std::string& file, int32_t& count, int32_t& touching) {
    // A file that cannot be opened gives no lines and a count of 0, which the callers' minimum
    // counts then report.
    std::ifstream in(file);
    std::string line;
    count = 0;
    touching = 0;
    while (std::getline(in, line)) {
        ShapelyCase c;
        // ASSERT returns from this function, which therefore has to be void and hands its counts
        // back by reference. An unreadable line ends the run, while a wrong answer below is
        // reported and the loop goes on.
        ASSERT_TRUE(ReadShapelyCase(line, c)) << line;
        const std::unique_ptr<GOPath> path = MakePath(c.path);
        EXPECT_EQ(PathTouchesQuad(c.quad, *path, 1), c.touches)
            << "line " << count + 1 << ": " << line;
        ++count;
        touching += c.touches ? 1 : 0;
    }
}

// Random paths with random caps, joins, widths and matrices against GEOS's buffers: every quad
// the generator found clearly inside or clearly outside the painted area.
TEST_F(GOPathOperationsTest, RandomPathsAgreeWithShapelyBuffers) {
    std::string output;
    QZV_NEED(shellcommand::RunCommand("/usr/bin/python3 -c 'import shapely' 2>&1", &output) == 0,
             "python3-shapely");
    scratch::ScratchFolder folder;
    const std::string cases = folder.Path() + "/cases.txt";
    // Standard error is joined to the output, so a failure of the generator shows its Python
    // message in the test's report.
    ASSERT_EQ(shellcommand::RunCommand("/usr/bin/python3 " QZV_SOURCE_DIR
                                       "/tests/model/content/path_hit_cases.py '" +
                                           cases + "' 2>&1",
                                       &output),
              0)
        << output;
    int32_t count = 0;
    int32_t touching = 0;
    CheckHitCases(cases, count, touching);
    // Without minimums, an empty or short case file would pass. The second one makes sure that
    // enough cases expect a hit, so answering "no" throughout could not look nearly right.
    EXPECT_GE(count, 1500);
    EXPECT_GE(touching, 200);
}

// Random straight-edged paths, self-crossing fills under both rules included, against the pixels
// of a pdftoppm render at 600 dpi, one pixel of margin.
TEST_F(GOPathOperationsTest, RandomPathsAgreeWithAPdftoppmRender) {
    std::string output;
    // Both tools must answer: the two checks are joined by &&, and the version call only shows
    // that pdftoppm can be run.
    QZV_NEED(shellcommand::RunCommand("/usr/bin/python3 -c 'import numpy' 2>&1 && "
                                      "pdftoppm -v 2>&1",
                                      &output) == 0,
             "python3-numpy and pdftoppm");
    scratch::ScratchFolder folder;
    ASSERT_EQ(shellcommand::RunCommand("/usr/bin/python3 " QZV_SOURCE_DIR
                                       "/tests/model/content/path_render_cases.py '" +
                                           folder.Path() + "' 2>&1",
                                       &output),
              0)
        << output;
    int32_t count = 0;
    int32_t touching = 0;
    // The script is given the folder, not a file name, and leaves its cases under this name in the
    // same line format as the other generator.
    CheckHitCases(folder.Path() + "/cases.txt", count, touching);
    EXPECT_GE(count, 1000);
    EXPECT_GE(touching, 100);
}

} // namespace gopathoperationstest
