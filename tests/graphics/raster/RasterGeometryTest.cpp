/*
 * Checks the raster geometry helpers against values worked out by hand: crossings of curves,
 * segments and circles, projections, the quick hypotenuse, the floor to 32 bits and the cutting of
 * cubics. Where a helper returns a parameter, it runs along the first argument, from 0 at its
 * start to 1 at its end. The tests share no state and can run in any order.
 */
#include "graphics/raster/RasterGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace rastergeometrytest {

using namespace GraphicsTools::Private;

TEST(RasterGeometryTest, CubicLineCrossings) {
    struct Case {
        const char* name;
        RasterCubic cubic;
        RasterSegment segment;
        std::vector<double> expected;
    };
    // With evenly spaced control points the first cubic has x(t) = 3t, so the line at x = 0.75 is
    // met at t = 0.25. Crossings are expected in rising order of t, about 0.146 and 0.854 for the
    // arch.
    const Case cases[] = {
        {"straight cubic, one crossing at a quarter",
         {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
         {0.75, -1, 0.75, 1},
         {0.25}},
        {"arch crossing a horizontal line twice",
         {{{0, 0}, {0, 4}, {4, 4}, {4, 0}}},
         {-10, 1.5, 10, 1.5},
         // y(t) = 12 t (1 - t) = 1.5: t = (1 -+ sqrt(1/2)) / 2.
         {(1 - std::sqrt(0.5)) / 2, (1 + std::sqrt(0.5)) / 2}},
        {"boxes apart: none", {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}}, {5, -1, 5, 1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double out[4];
        const int32_t n = CubicLineCrossings(c.cubic, c.segment, out);
        // Has to stop the test on a mismatch, since the loop below indexes the expected values by
        // n.
        ASSERT_EQ(size_t(n), c.expected.size());
        for (int32_t i = 0; i < n; ++i)
            EXPECT_NEAR(out[i], c.expected[size_t(i)], 1e-5);
    }
}

TEST(RasterGeometryTest, SegmentsAndLines) {
    double t = -1;
    // Meeting at an end point counts as an intersection; t is 1 because the meeting point ends the
    // first segment.
    EXPECT_EQ(SegmentIntersection({0, 0, 1, 0}, {1, 0, 1, 1}, t), 1);
    EXPECT_EQ(t, 1);
    // Two segments that overlap along one line give 2 instead of 1.
    EXPECT_EQ(SegmentIntersection({0, 0, 2, 0}, {1, 0, 3, 0}, t), 2);
    EXPECT_EQ(SegmentIntersection({0, 0, 1, 0}, {2, -1, 2, 1}, t), 0);
    EXPECT_EQ(SegmentIntersection({0, 0, 2, 2}, {0, 2, 2, 0}, t), 1);
    EXPECT_DOUBLE_EQ(t, 0.5);
    // The second segment would reach the diagonal at (0.8, 0.8) but stops at x = 0.4.
    EXPECT_FALSE(SegmentsCross({0, 0, 1, 1}, {0, 1, 0.4, 0.9}));

    EXPECT_DOUBLE_EQ(LineIntersectionParam({0, 0, 4, 0}, {1, -1, 1, 1}), 0.25);
    // Parallel lines have no parameter. The marker is the largest finite double, which, unlike a
    // NaN, can be tested with ==.
    EXPECT_EQ(LineIntersectionParam({0, 0, 4, 0}, {0, 1, 4, 1}), kNoResult);
    EXPECT_EQ(kNoResult, 1.7976931348623157e308);

    // The parameter of the perpendicular's foot: (7, 1) falls on (0, 1), a quarter of the way up,
    // however far away the point lies.
    EXPECT_DOUBLE_EQ(ProjectionParam({0, 0, 0, 4}, {7, 1}), 0.25);
    EXPECT_DOUBLE_EQ(ProjectionParam({0, 2, 4, 2}, {3, 9}), 0.75);
    EXPECT_DOUBLE_EQ(ProjectionParam({0, 0, 2, 2}, {2, 0}), 0.5);
    const RasterPoint p = SegmentPointAt({0, 0, 4, 8}, 0.25);
    EXPECT_DOUBLE_EQ(p.x, 1);
    EXPECT_DOUBLE_EQ(p.y, 2);
}

TEST(RasterGeometryTest, FastHypotAndFloor) {
    // Pins the size of the error as well as the result: an exact hypotenuse would fail here, its
    // error of 0 being outside 2.3e-7 +- 1e-8.
    EXPECT_NEAR(FastHypot(3, 4) - 5, 2.3e-7, 0.1e-7);
    EXPECT_EQ(FastHypot(0, -7), 7);
    EXPECT_NEAR(FastHypot(1, 1) - std::sqrt(2.0), 2.1e-6, 0.1e-6);

    struct Case {
        double v;
        int32_t expected;
    };
    // Negative values round down and not towards zero, and what does not fit in 32 bits ends at
    // the nearer limit: the floor of -2147483648.5 is one below INT32_MIN.
    const Case cases[] = {{2.5, 2},
                          {-2.5, -3},
                          {-0.0, 0},
                          {1e300, INT32_MAX},
                          {-1e300, INT32_MIN},
                          {2147483647.5, INT32_MAX},
                          {-2147483648.5, INT32_MIN}};
    for (const Case& c : cases)
        EXPECT_EQ(FloorToInt(c.v), c.expected) << c.v;
}

TEST(RasterGeometryTest, CubicPiecesAndHalves) {
    const RasterCubic c{{{0, 0}, {1, 3}, {3, 3}, {4, 0}}};
    const RasterCubic piece = SubCubic(c, 0.25, 0.75);
    for (double s : {0.0, 0.3, 0.5, 1.0}) {
        const RasterPoint a = CubicPoint(piece, s);
        // Parameter s of the piece is 0.25 + 0.5 s of the whole curve, so 0.3 is compared with
        // 0.4.
        const RasterPoint b = CubicPoint(c, 0.25 + 0.5 * s);
        EXPECT_NEAR(a.x, b.x, 1e-12);
        EXPECT_NEAR(a.y, b.y, 1e-12);
    }
    RasterCubic first, second;
    SplitCubicHalf(c, first, second);
    const RasterPoint m = CubicMidpoint(c);
    EXPECT_DOUBLE_EQ(first.p[3].x, m.x);
    EXPECT_DOUBLE_EQ(second.p[0].y, m.y);
    // The midpoint weighs the control points 1, 3, 3, 1 over 8: (0 + 9 + 9 + 0) / 8 = 2.25.
    EXPECT_DOUBLE_EQ(m.y, 2.25);
    // The tangent reaches from the start to the first control point, (1, 3), not the derivative,
    // which is three times as long.
    const RasterSegment tangent = CubicPointAndTangent(c, 0);
    EXPECT_DOUBLE_EQ(tangent.x1 - tangent.x0, 1);
    EXPECT_DOUBLE_EQ(tangent.y1 - tangent.y0, 3);
}

TEST(RasterGeometryTest, Circles) {
    // A quarter circle of radius 1: control distance (4/3) tan(pi/8).
    const RasterCubic arc = ArcAsCubic({0, 0, 1}, 0, M_PI / 2);
    const double k = 4.0 / 3 * std::tan(M_PI / 8);
    EXPECT_NEAR(k, 0.5523, 1e-4);
    EXPECT_NEAR(arc.p[1].x, 1, 1e-12);
    EXPECT_NEAR(arc.p[1].y, k, 1e-12);
    EXPECT_NEAR(arc.p[2].x, k, 1e-12);
    EXPECT_NEAR(arc.p[2].y, 1, 1e-12);

    // Two zero angles are the answer when there is nothing to report, here for circles apart and
    // below for concentric ones.
    const RasterAnglePair apart = IntersectionAngles({0, 0, 1}, {5, 0, 1});
    EXPECT_EQ(apart.first, 0);
    EXPECT_EQ(apart.second, 0);
    const RasterAnglePair concentric = OuterTangentAngles({0, 0, 1}, {0, 0, 2});
    EXPECT_EQ(concentric.first, 0);
    EXPECT_EQ(concentric.second, 0);
    // Unit circles at distance 1 cross at +-60 degrees on the first.
    const RasterAnglePair crossing = IntersectionAngles({0, 0, 1}, {1, 0, 1});
    EXPECT_NEAR(crossing.first, -M_PI / 3, 1e-12);
    EXPECT_NEAR(crossing.second, M_PI / 3, 1e-12);
    EXPECT_NEAR(DirectionAngle({0, 0, 1}, {-1, 0, 1}), M_PI, 1e-12);
    EXPECT_TRUE(CirclesOverlap({0, 0, 1}, {1.5, 0, 1}));
    // The small circle lies wholly inside the large one (0.5 + 1 < 3), so the outlines never meet.
    EXPECT_FALSE(CirclesCross({0, 0, 3}, {0.5, 0, 1}));
}

} // namespace rastergeometrytest
