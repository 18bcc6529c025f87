/*
 * Checks the functions that analyse and fit Bezier segments, the segment flattener and the affine
 * transform against values worked out by hand. A small helper turns a point list into a segment,
 * which the tests hand to the function under test. The root finders return a count and put the
 * parameters into a vector owned by the caller, so the tests clear it between unrelated queries.
 * The flattener keeps state: Init sets segment and tolerance, Next is then called until it returns
 * false, and Init may start the same object again.
 */
#include "graphics/geometry/ADTBezierOperations.h"
#include "graphics/geometry/ADTLinearTransform.h"
#include "graphics/geometry/ADTSegmentFlattener.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace ADT;

namespace {

// The degree is the number of points less one, so the list must hold one to four points; nothing
// here checks its length.
TBezierSegment Segment(std::initializer_list<TDoublePoint> points, double tolerance = 0.01) {
    TBezierSegment s;
    s.Degree = int32_t(points.size()) - 1;
    s.Tolerance = tolerance;
    int32_t i = 0;
    for (const TDoublePoint& p : points)
        s.ControlPoints[i++] = p;
    return s;
}

TEST(ADTBezierOperationsTest, ExtremaInflectionsAndCurvature) {
    // x = 9t, y = 18t - 36t^2 + 21t^3: dy/dt = 18 - 72t + 63t^2 vanishes at (72 -+ sqrt(648)) /
    // 126.
    const TBezierSegment s = Segment({{0, 0}, {3, 6}, {6, 0}, {9, 3}});
    std::vector<double> roots;
    ASSERT_EQ(ExtremaY(s, roots), 2);
    EXPECT_NEAR(roots[0], (72.0 - std::sqrt(648.0)) / 126.0, 1e-10);
    EXPECT_NEAR(roots[1], (72.0 + std::sqrt(648.0)) / 126.0, 1e-10);
    roots.clear();
    EXPECT_EQ(ExtremaX(s, roots), 0);
    // dy/dt of (0,0), (1,2), (1,2) vanishes at t = 1 only, an end that counts only when asked.
    const TBezierSegment halfArch = Segment({{0, 0}, {1, 2}, {1, 2}});
    roots.clear();
    // The two calls share the vector without a clear in between, so the size of 1 below also
    // proves that the first call added nothing.
    EXPECT_EQ(ExtremaY(halfArch, roots), 0);
    EXPECT_EQ(ExtremaY(halfArch, roots, true), 1);
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0], 1.0);
    // y'' = -72 + 126t with x'' = 0: the inflection at t = 4/7.
    roots.clear();
    // The cross product x'y'' - y'x'' is 9(126t - 72) here, and its only zero is 72/126 = 4/7.
    ASSERT_EQ(InflectionParameters(s, roots), 1);
    EXPECT_NEAR(roots[0], 4.0 / 7.0, 1e-10);
    roots.clear();
    // A parabola has a constant cross product, here 2 * -8 = -16, so it never changes its bending
    // side.
    EXPECT_EQ(InflectionParameters(Segment({{0, 0}, {1, 2}, {2, 0}}), roots), 0);

    double cross = 0.0, speed3 = 0.0;
    s.CurvatureTerms(4.0 / 7.0, cross, speed3);
    EXPECT_NEAR(cross, 0.0, 1e-10);
    s.CurvatureTerms(0.0, cross, speed3);
    // B'(0) = (9, 18), B''(0) = (0, -72)
    EXPECT_DOUBLE_EQ(cross, 9.0 * -72.0);
    EXPECT_NEAR(speed3, std::pow(std::hypot(9.0, 18.0), 3.0), 1e-9);

    // The parabola (0,0), (1,2), (2,0): x = 2t, y = 4t - 4t^2; curvature radius at the apex is
    // |B'|^3 / |cross| = 8 / 16 = 0.5, larger elsewhere. A radius of 1 is met twice.
    const TBezierSegment parabola = Segment({{0, 0}, {1, 2}, {2, 0}});
    roots.clear();
    // |B'|^3 must equal 16, so 4 + (4 - 8t)^2 = 16^(2/3) = 6.35, which gives t = 0.308 and t =
    // 0.692.
    ASSERT_EQ(CurvatureRadiusParameters(parabola, 1.0, roots), 2);
    for (double t : roots) {
        parabola.CurvatureTerms(t, cross, speed3);
        EXPECT_NEAR(speed3 / std::fabs(cross), 1.0, 1e-6) << t;
    }
}

TEST(ADTBezierOperationsTest, NearestPointAndFeet) {
    const TBezierSegment straight = Segment({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    double t = -1.0, d = -1.0;
    // With x = 3t the foot of (5, 1) would lie past the end, so t stops at 1. The distance comes
    // back squared: (5 - 3)^2 + 1^2 = 5.
    NearestPoint(straight, {5, 1}, t, d);
    EXPECT_EQ(t, 1.0);
    EXPECT_DOUBLE_EQ(d, 5.0);
    NearestPoint(straight, {1.5, 2}, t, d);
    EXPECT_NEAR(t, 0.5, 1e-9);
    EXPECT_NEAR(d, 4.0, 1e-9);
    const TBezierSegment parabola = Segment({{0, 0}, {1, 2}, {2, 0}});
    NearestPoint(parabola, {1, 3}, t, d);
    EXPECT_NEAR(t, 0.5, 1e-9);
    EXPECT_NEAR(d, 4.0, 1e-9);
}

TEST(ADTBezierOperationsTest, FitCubicThroughPoint) {
    // Both tangents run along the chord, so no handle lengths can lift the curve to y = 3. The fit
    // then leaves both handles at length zero, on their end points.
    const TBezierSegment straight =
        FitCubicThroughPoint({0, 0}, {10, 0}, {1, 0}, {1, 0}, {5, 3}, 0.5, 0.02);
    EXPECT_EQ(straight.Degree, 3);
    EXPECT_EQ(straight.Tolerance, 0.02);
    EXPECT_EQ(straight.ControlPoints[1].x, 0.0);
    EXPECT_EQ(straight.ControlPoints[2].x, 10.0);
    // Tangents up at the start, down at the end: the fitted cubic passes through the point.
    const TBezierSegment arch =
        FitCubicThroughPoint({0, 0}, {10, 0}, {1, 2}, {1, -2}, {5, 6}, 0.5, 0.01);
    // With handles a(1, 2) and b(1, -2), x = 5 forces a = b and y = 6 forces 12a = 48, so P1 = (4,
    // 8) and P2 = (6, 8).
    EXPECT_NEAR(arch.Evaluate(0.5).x, 5.0, 1e-12);
    EXPECT_NEAR(arch.Evaluate(0.5).y, 6.0, 1e-12);
    EXPECT_NEAR(arch.ControlPoints[1].x * 2.0, arch.ControlPoints[1].y, 1e-12);
    // A point behind the start pulls P1 back onto P0.
    const TBezierSegment pulled =
        FitCubicThroughPoint({0, 0}, {10, 0}, {1, 1}, {1, -1}, {-5, -1}, 0.5, 0.01);
    // Solving for the handle lengths gives -44/3 at the start and 12 at the end; a negative length
    // would reverse the start tangent, so it becomes zero.
    EXPECT_EQ(pulled.ControlPoints[1].x, 0.0);
    EXPECT_EQ(pulled.ControlPoints[1].y, 0.0);
}

TEST(ADTBezierOperationsTest, Flattener) {
    TSegmentFlattener f;
    f.Init(Segment({{0, 0}, {3, 4}}), 0.1);
    TDoublePoint p;
    double t = 0.0;
    ASSERT_TRUE(f.Next(&p, &t));
    EXPECT_EQ(p.x, 3.0);
    EXPECT_EQ(t, 1.0);
    EXPECT_FALSE(f.Next(&p, &t));
    EXPECT_FALSE(f.Next(nullptr, nullptr));

    const TBezierSegment cubic = Segment({{0, 0}, {0, 10}, {10, 10}, {10, 0}});
    f.Init(cubic, 0.1);
    // The second differences have length 14.14, and the usual bound sqrt(0.75 * 14.14 / 0.1) =
    // 10.3 rounds up to 11 steps.
    EXPECT_EQ(f.Steps(), 11);
    int32_t count = 0;
    while (f.Next(&p, &t)) {
        ++count;
        const TDoublePoint exact = cubic.Evaluate(t);
        EXPECT_NEAR(p.x, exact.x, 1e-9) << count;
        EXPECT_NEAR(p.y, exact.y, 1e-9) << count;
    }
    EXPECT_EQ(count, 11);
    // The last point must equal the end point exactly, without the rounding that stepping could
    // build up.
    EXPECT_EQ(p.x, 10.0);
    EXPECT_EQ(p.y, 0.0);
    // Second differences below sqrt(1.77) x tolerance: one step.
    f.Init(Segment({{0, 0}, {1, 0.05}, {2, 0.05}, {3, 0}}), 0.1);
    EXPECT_EQ(f.Steps(), 1);
    // A quadratic walks its exact points too.
    const TBezierSegment quad = Segment({{0, 0}, {50, 100}, {100, 0}});
    f.Init(quad, 0.5);
    EXPECT_GT(f.Steps(), 1);
    while (f.Next(&p, &t)) {
        EXPECT_NEAR(p.x, quad.Evaluate(t).x, 1e-9);
        EXPECT_NEAR(p.y, quad.Evaluate(t).y, 1e-9);
    }
}

TEST(ADTBezierOperationsTest, LinearTransform) {
    const TLinearTransform reflection{0, 0, -1, 0, 0, 1};
    const TLinearTransform inverse = reflection.Inverted();
    EXPECT_EQ(inverse.a, -1.0);
    EXPECT_EQ(inverse.d, 1.0);
    EXPECT_EQ(inverse.b, 0.0);
    EXPECT_TRUE(reflection.IsMirroring());
    const TLinearTransform m{5, -3, 2, 1, -1, 3};
    const TLinearTransform n{1, 2, 0, 1, -1, 0};
    // Compose applies its first argument first, so mn maps a point through m and then through n.
    const TLinearTransform mn = TLinearTransform::Compose(m, n);
    const TDoublePoint p{2.5, -4};
    const TDoublePoint viaBoth = n.MapPoint(m.MapPoint(p));
    EXPECT_DOUBLE_EQ(mn.MapPoint(p).x, viaBoth.x);
    EXPECT_DOUBLE_EQ(mn.MapPoint(p).y, viaBoth.y);
    const TDoublePoint back = m.Inverted().MapPoint(m.MapPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-12);
    EXPECT_NEAR(back.y, p.y, 1e-12);
    EXPECT_FALSE(m.IsSingular());
    EXPECT_TRUE((TLinearTransform{0, 0, 1, 2, 2, 4}).IsSingular());
    // The determinant is 1 * 4 - 2 * 2 = 0, so there is no inverse to divide out; the result still
    // carries the original tx.
    const TLinearTransform singular{1, 1, 1, 2, 2, 4};
    EXPECT_EQ(singular.Inverted().tx, 1.0);
}

} // namespace
