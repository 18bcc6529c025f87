/*
 * Checks SolveQuadratic, SolveCubic and InvertParameter against hand-worked roots, a reference
 * table and points evaluated on known curves. The solvers take coefficients from the constant term
 * upwards, write the real roots into the caller's array and return how many there are, so the
 * count is asserted before a root is read. InvertParameter runs opposite to Evaluate: it takes a
 * point and gives back the parameter that reaches it, or -1.0 when none does within the tolerance.
 */
#include "graphics/geometry/ADTSegmentIntersection.h"

#include "tests/graphics/geometry/ADTRootTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace ADT;

namespace {

TEST(ADTSegmentIntersectionTest, QuadraticAndCubicWorkedCases) {
    double r[3];
    // This is -2 + t^2 = 0, and the positive root is expected first.
    ASSERT_EQ(SolveQuadratic(-2.0, 0.0, 1.0, r), 2);
    EXPECT_DOUBLE_EQ(r[0], 1.4142135623730951);
    EXPECT_DOUBLE_EQ(r[1], -1.4142135623730951);
    EXPECT_EQ(SolveQuadratic(1.0, 0.0, 1.0, r), 0);
    ASSERT_EQ(SolveQuadratic(1.0, -2.0, 1.0, r), 2); // double root reported twice
    EXPECT_DOUBLE_EQ(r[0], 1.0);
    EXPECT_DOUBLE_EQ(r[1], 1.0);
    ASSERT_EQ(SolveQuadratic(-3.0, 2.0, 0.0, r), 1); // linear
    EXPECT_DOUBLE_EQ(r[0], 1.5);
    // Small leading coefficient: the stable form keeps the small root accurate.
    ASSERT_EQ(SolveQuadratic(-1.0, 1.0, 1e-12, r), 2);
    // The textbook formula would subtract 1 from sqrt(1 + 4e-12) and divide by 2e-12, turning a
    // rounding error of 1e-16 into about 5e-5.
    EXPECT_NEAR(r[0], 1.0, 1e-11);

    // (t - 1)(t - 2)(t - 3) yields 1, 3, 2, so callers can't rely on ascending roots.
    ASSERT_EQ(SolveCubic(-6.0, 11.0, -6.0, 1.0, r), 3);
    EXPECT_NEAR(r[0], 1.0, 1e-12);
    EXPECT_NEAR(r[1], 3.0, 1e-12);
    EXPECT_NEAR(r[2], 2.0, 1e-12);
    ASSERT_EQ(SolveCubic(-2.0, 5.0, -4.0, 1.0, r), 3);
    // In (t - 1)^2 (t - 2), rounding near 1e-16 can shift the double root by about its square
    // root, 1e-8, hence the looser tolerance.
    EXPECT_NEAR(r[0], 2.0, 1e-7);
    EXPECT_NEAR(r[1], 1.0, 1e-7);
    EXPECT_NEAR(r[2], 1.0, 1e-7);
    ASSERT_EQ(SolveCubic(-1.0, 0.0, 0.0, 1.0, r), 1);
    EXPECT_DOUBLE_EQ(r[0], 1.0);
    ASSERT_EQ(SolveCubic(-2.0, 0.0, 1.0, 0.0, r), 2); // falls back to the quadratic
}

TEST(ADTSegmentIntersectionTest, CubicWithCloseRootsKeepsThemApart) {
    // (t - 0.1)(t - 0.2)(t - 0.3): D is about -3.7e-8, far below 1e-5, yet the roots differ.
    double r[3];
    ASSERT_EQ(SolveCubic(-0.006, 0.11, -0.6, 1.0, r), 3);
    std::sort(r, r + 3);
    EXPECT_NEAR(r[0], 0.1, 1e-9);
    EXPECT_NEAR(r[1], 0.2, 1e-9);
    EXPECT_NEAR(r[2], 0.3, 1e-9);
    // (t - 0.1)^3: whichever branch rounding picks, every root reported is 0.1.
    const int32_t count = SolveCubic(-0.001, 0.03, -0.3, 1.0, r);
    ASSERT_GE(count, 1);
    // Entries past count may still hold 0.2 and 0.3 from the cubic above.
    for (int32_t i = 0; i < count; ++i)
        EXPECT_NEAR(r[i], 0.1, 1e-4);
    const double eps = 1e-9;
    // Expands (t - 1)(t - (1 + eps))^2, a double root only 1e-9 away from the third one.
    ASSERT_EQ(SolveCubic(-(1 + eps) * (1 + eps), (1 + eps) * (1 + eps) + 2 * (1 + eps),
                         -(2 + 2 * eps + 1), 1.0, r),
              3);
    for (double v : r)
        EXPECT_NEAR(v, 1.0, 1e-4);
}

TEST(ADTSegmentIntersectionTest, CubicsAgreeWithMpmath) {
    for (const auto& c : ADTRootTable::kCubicCases) {
        SCOPED_TRACE(testing::Message()
                     << c.k[0] << " " << c.k[1] << " " << c.k[2] << " " << c.k[3]);
        double r[3];
        ASSERT_EQ(SolveCubic(c.k[0], c.k[1], c.k[2], c.k[3], r), c.rootCount);
        // The table is compared by index, so its roots have to be listed in ascending order.
        std::sort(r, r + c.rootCount);
        for (int i = 0; i < c.rootCount; ++i)
            EXPECT_NEAR(r[i], c.roots[i], 1e-9 * std::max(1.0, std::fabs(c.roots[i]))) << i;
    }
}

TEST(ADTSegmentIntersectionTest, NonFiniteCoefficientsHaveNoRoots) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    double r[3];
    EXPECT_EQ(SolveQuadratic(nan, 1.0, 1.0, r), 0);
    EXPECT_EQ(SolveQuadratic(1.0, inf, 1.0, r), 0);
    EXPECT_EQ(SolveCubic(1.0, 2.0, -inf, 1.0, r), 0);
    EXPECT_EQ(SolveCubic(1.0, 2.0, 3.0, nan, r), 0);
    TPowerBasis b;
    b.A[1] = {nan, 0.0};
    EXPECT_EQ(InvertParameter(b, {1.0, 0.0}, 0.01), -1.0);
}

TEST(ADTSegmentIntersectionTest, InvertParameterFindsThePointsParameter) {
    TPowerBasis line;
    line.A[1] = {2.0, 0.0};
    EXPECT_DOUBLE_EQ(InvertParameter(line, {1.0, 0.0}, 0.01), 0.5);
    TPowerBasis point;
    point.A[0] = {3.0, 3.0};
    // A constant curve has no parameter to solve for: 0.001 away is within the tolerance and gives
    // 0, while 1 away gives -1.
    EXPECT_EQ(InvertParameter(point, {3.001, 3.0}, 0.01), 0.0);
    EXPECT_EQ(InvertParameter(point, {4.0, 3.0}, 0.01), -1.0);

    // Quadratic and cubic segments: the parameter of a point on them comes back.
    TBezierSegment quad;
    quad.Degree = 2;
    quad.ControlPoints[0] = {0.0, 0.0};
    quad.ControlPoints[1] = {5.0, 10.0};
    quad.ControlPoints[2] = {10.0, 0.0};
    TBezierSegment cubic;
    cubic.Degree = 3;
    cubic.ControlPoints[0] = {0.0, 0.0};
    cubic.ControlPoints[1] = {10.0, 30.0};
    cubic.ControlPoints[2] = {40.0, -20.0};
    cubic.ControlPoints[3] = {50.0, 10.0};
    // x rises steadily along both curves, so each point has one parameter. On the quadratic, y =
    // 20t(1 - t) alone couldn't tell 0.1 from 0.9.
    for (const TBezierSegment& s : {quad, cubic}) {
        const TPowerBasis basis = s.PowerBasis();
        for (double t : {0.0, 0.1, 0.37, 0.5, 0.81, 1.0}) {
            SCOPED_TRACE(testing::Message() << "degree " << s.Degree << " t " << t);
            EXPECT_NEAR(InvertParameter(basis, s.Evaluate(t), 0.01), t, 1e-6);
        }
    }
}

} // namespace
