#include "graphics/geometry/OffsetCorners.h"
#include "graphics/geometry/OffsetPen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace offsetcornerstest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using ADT::TDoublePoint;
using namespace Offset;

struct Fixture {
    TPen Pen;
    TCornerSettings Settings;
    explicit Fixture(double w, double tol, bool curves = true, double limit = 4.0) {
        Pen.SetDistance(w);
        Settings.Pen = &Pen;
        Settings.Tolerance = tol;
        Settings.CurvesAllowed = curves;
        Settings.MiterLimit = limit;
        Settings.LoopCleanup = 1;
    }
    TCorners Corners() const { return TCorners(Settings); }
};

// The left normal of length w of the direction at angle a (degrees).
TDoublePoint NormalAt(double degrees, double w) {
    // Right angles exactly, as a path along the axes gives them.
    const double a = degrees * M_PI / 180;
    const auto exact = [](double v) { return std::fabs(v) < 1e-15 ? 0.0 : v; };
    return TDoublePoint{-exact(std::sin(a)) * w, exact(std::cos(a)) * w};
}

std::vector<int32_t> Degrees(const SideList& list) {
    std::vector<int32_t> out;
    for (const OffsetPiece& p : list.Items())
        out.push_back(p.Segment.Degree);
    return out;
}

double Distance(TDoublePoint a, TDoublePoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

TEST(OffsetCornersTest, JoinKindsAtARightTurn) {
    // The path runs along +x and turns by the given angle to the right at the origin: the left
    // side (0) is the outer one, the right side (1) the inner one.
    struct Case {
        const char* name;
        double w, tol, limit;
        int32_t kind;
        double turn;
        std::vector<int32_t> outerDegrees;
    } cases[] = {
        {"round, w 10, tol 0.01", 10, 0.01, 4, JoinRound, 90, {3}},
        {"round, w 1, tol 1 stays round", 1, 1, 4, JoinRound, 90, {3}},
        {"round, w 1, tol 1.5 is a bevel", 1, 1.5, 4, JoinRound, 90, {1}},
        {"round, a slight turn is a miter", 10, 1, 4, JoinRound, 10, {1, 1}},
        {"miter 90 at Q 4", 1, 0.01, 4, JoinMiter, 90, {1, 1}},
        {"miter 160 at Q 4 is a bevel", 1, 0.01, 4, JoinMiter, 160, {1}},
        {"miter 160 at Q 20", 1, 0.01, 20, JoinMiter, 160, {1, 1}},
        {"bevel 90", 1, 0.01, 4, JoinBevel, 90, {1}},
        {"bevel, a slight turn is a miter", 10, 1, 4, JoinBevel, 10, {1, 1}},
        {"clipped 160 at Q 2", 1, 0.01, 2, JoinClippedMiter, 160, {1, 1, 1}},
        {"clipped 90 at Q 2 is a miter", 1, 0.01, 2, JoinClippedMiter, 90, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(c.w, c.tol, true, c.limit);
        const TDoublePoint q = NormalAt(0, c.w), r = NormalAt(-c.turn, c.w);
        SideList outer, inner;
        f.Corners().BuildJoin(outer, {0, 0}, q, r, c.kind, c.w, 0);
        f.Corners().BuildJoin(inner, {0, 0}, {-q.x, -q.y}, {-r.x, -r.y}, c.kind, c.w, 1);
        EXPECT_EQ(Degrees(outer), c.outerDegrees);
        // The inner side runs through the vertex.
        ASSERT_EQ(inner.Size(), 2u);
        EXPECT_EQ(inner.Items().front().EndKind, LinkInnerVertex);
        EXPECT_EQ(inner.Items().back().First().x, 0);
        EXPECT_EQ(inner.Items().back().First().y, 0);
        // Every join starts at the offset of the previous side and ends at that of the next.
        EXPECT_LT(Distance(outer.Items().front().First(), q), 1e-12);
        EXPECT_LT(Distance(outer.Items().back().Last(), r), 1e-12);
    }
}

TEST(OffsetCornersTest, JoinGeometry) {
    // Round, w 10: the control points lie on the end tangents at (4/3) tan(22.5 deg) w.
    Fixture f(10, 0.01);
    SideList arc;
    f.Corners().BuildJoin(arc, {0, 0}, {0, 10}, {10, 0}, JoinRound, 10, 0);
    ASSERT_EQ(arc.Size(), 1u);
    const double k = 4.0 / 3.0 * std::tan(M_PI / 8) * 10;
    const ADT::TBezierSegment& s = arc.Items().front().Segment;
    EXPECT_NEAR(s.ControlPoints[1].x, k, 1e-6);
    EXPECT_NEAR(s.ControlPoints[1].y, 10, 1e-6);
    EXPECT_NEAR(s.ControlPoints[2].x, 10, 1e-6);
    EXPECT_NEAR(s.ControlPoints[2].y, k, 1e-6);
    // Miter at 90 degrees: the corner point (1, 1).
    Fixture g(1, 0.01);
    SideList miter;
    g.Corners().BuildJoin(miter, {0, 0}, {0, 1}, {1, 0}, JoinMiter, 1, 0);
    ASSERT_EQ(miter.Size(), 2u);
    EXPECT_NEAR(miter.Items().front().Last().x, 1, 1e-12);
    EXPECT_NEAR(miter.Items().front().Last().y, 1, 1e-12);
    // Clipped at Q 2 after a 160 degree turn: the middle piece is perpendicular to the bisector
    // and 2 w from the vertex.
    Fixture h(1, 0.01, true, 2);
    SideList clipped;
    const TDoublePoint q = NormalAt(0, 1), r = NormalAt(-160, 1);
    h.Corners().BuildJoin(clipped, {0, 0}, q, r, JoinClippedMiter, 1, 0);
    ASSERT_EQ(clipped.Size(), 3u);
    const OffsetPiece& middle = *std::next(clipped.Items().begin());
    const TDoublePoint bisector{(q.x + r.x) / std::hypot(q.x + r.x, q.y + r.y),
                                (q.y + r.y) / std::hypot(q.x + r.x, q.y + r.y)};
    for (const TDoublePoint& p : {middle.First(), middle.Last()})
        EXPECT_NEAR(p.x * bisector.x + p.y * bisector.y, 2, 1e-9);
    // A reversal: both sides get a half circle of two quarter cubics.
    for (int32_t side = 0; side < 2; ++side) {
        SideList half;
        const double sign = side == 0 ? 1 : -1;
        f.Corners().BuildJoin(half, {5, 0}, {0, 10 * sign}, {0, -10 * sign}, JoinRound, 10, side);
        EXPECT_EQ(Degrees(half), (std::vector<int32_t>{3, 3}));
        // The tip lies ahead of the vertex in the path's direction (+x).
        EXPECT_NEAR(half.Items().front().Last().x, 15, 1e-9);
    }
}

TEST(OffsetCornersTest, ArcsWithoutCurves) {
    struct Case {
        const char* name;
        double w, tol;
        size_t quarterChords;
    } cases[] = {
        // K = max(4, ceil(pi / acos(1 - tol / (2 w)))) chords on the full circle.
        {"w 1, tol 0.01", 1, 0.01, 8},
        {"w 1, tol 0.5", 1, 0.5, 2},
        {"w not above tol / 2", 0.25, 0.5, 1},
        {"w far above tol (capped)", 1e300, 1e-300, TCorners::MaxArcSteps / 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(c.w, c.tol, false);
        SideList list;
        f.Corners().BuildArc(list, {0, 0}, {c.w, 0}, {0, c.w}, c.w, 1, true);
        EXPECT_EQ(list.Size(), c.quarterChords);
        for (const OffsetPiece& p : list.Items()) {
            EXPECT_EQ(p.Segment.Degree, 1);
            EXPECT_NEAR(std::hypot(p.Last().x, p.Last().y) / c.w, 1, 1e-12);
        }
        EXPECT_EQ(list.Items().back().Last().x, 0);
    }
}

TEST(OffsetCornersTest, CapsAndDots) {
    Fixture f(1, 0.01);
    struct Case {
        const char* name;
        int32_t cap, half;
        TDoublePoint n;
        std::vector<TDoublePoint> points; // first point, then each piece's last point
    } cases[] = {
        {"square half 1", CapSquare, 1, {0, -1}, {{10, -1}, {11, -1}, {11, 0}}},
        {"square half 2", CapSquare, 2, {0, -1}, {{10, 1}, {11, 1}, {11, 0}}},
        {"butt half 1", CapButt, 1, {0, -1}, {{10, -1}, {10, 0}}},
        {"butt half 2", CapButt, 2, {0, -1}, {{10, 1}, {10, 0}}},
        {"round half 1", CapRound, 1, {0, -1}, {{10, -1}, {11, 0}}},
        {"round half 2", CapRound, 2, {0, -1}, {{10, 1}, {11, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SideList list;
        f.Corners().BuildCap(list, {10, 0}, c.n, c.cap, c.half, true);
        std::vector<TDoublePoint> points{list.Items().front().First()};
        for (const OffsetPiece& p : list.Items())
            points.push_back(p.Last());
        ASSERT_EQ(points.size(), c.points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].x, c.points[i].x, 1e-12);
            EXPECT_NEAR(points[i].y, c.points[i].y, 1e-12);
        }
    }
    SideList none;
    EXPECT_FALSE(f.Corners().BuildDot(none, {5, 5}, CapButt, 2));
    EXPECT_FALSE(f.Corners().BuildDot(none, {5, 5}, CapSquare, 2));
    EXPECT_TRUE(none.Empty());
    Fixture g(2, 0.01);
    SideList dot;
    ASSERT_TRUE(g.Corners().BuildDot(dot, {5, 5}, CapRound, 2));
    ASSERT_EQ(dot.Size(), 4u);
    for (const OffsetPiece& p : dot.Items()) {
        const TDoublePoint mid = p.Segment.Evaluate(0.5);
        EXPECT_NEAR(Distance(mid, {5, 5}), 2, 2 * 3e-4); // a quarter cubic's known error
    }
    EXPECT_EQ(dot.Items().front().First().x, dot.Items().back().Last().x);
}

TEST(OffsetCornersTest, InnerLoopRemoval) {
    // The left side of (0, 0) -> (10, 0) -> (10, 10) with w 1: the pieces through the inner
    // vertex are cut away and the sides meet at (9, 1).
    Fixture f(1, 0.01);
    SideList list;
    list.AddLine({0, 1}, {10, 1}, LinkSmooth, LinkSmooth, true, 0.01);
    f.Corners().BuildJoin(list, {10, 0}, {0, 1}, {-1, 0}, JoinRound, 1, 0);
    list.AddLine({9, 0}, {9, 10}, LinkSmooth, LinkSmooth, true, 0.01);
    ASSERT_EQ(list.Size(), 4u);
    f.Corners().RemoveInnerLoops(list, 0);
    ASSERT_EQ(list.Size(), 2u);
    const OffsetPiece& a = list.Items().front();
    const OffsetPiece& b = list.Items().back();
    EXPECT_NEAR(a.Last().x, 9, 1e-9);
    EXPECT_NEAR(a.Last().y, 1, 1e-9);
    EXPECT_EQ(a.EndKind, LinkCorner);
    EXPECT_NEAR(b.First().x, 9, 1e-9);
    EXPECT_NEAR(b.First().y, 1, 1e-9);
    EXPECT_EQ(b.StartKind, LinkCorner);
    EXPECT_EQ(b.Last().y, 10);
    // Pieces that do not cross back (a short inner leg) keep their loop.
    SideList kept;
    kept.AddLine({0, 1}, {10, 1}, LinkSmooth, LinkSmooth, true, 0.01);
    f.Corners().BuildJoin(kept, {10, 0}, {0, 1}, {-1, 0}, JoinRound, 1, 0);
    kept.AddLine({9, 0}, {9, 0.5}, LinkSmooth, LinkSmooth, true, 0.01);
    f.Corners().RemoveInnerLoops(kept, 0);
    EXPECT_EQ(kept.Size(), 4u);
}

} // namespace offsetcornerstest
