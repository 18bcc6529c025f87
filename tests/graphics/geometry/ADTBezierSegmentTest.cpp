#include "graphics/geometry/ADTBezierSegment.h"

#include <gtest/gtest.h>

using namespace ADT;

namespace {

TEST(ADTBezierSegmentTest, FreshRecordAndEvaluation) {
    TBezierSegment s;
    EXPECT_EQ(s.Degree, 0);
    EXPECT_EQ(s.Tolerance, 0.01);
    s.ControlPoints[0] = {3.0, 4.0};
    s.ControlPoints[1] = {9.0, 9.0};
    EXPECT_EQ(s.Evaluate(0.5).x, 3.0); // degree 0: P0

    struct Case {
        int32_t degree;
        double t;
        double x, y;
    };
    // Control points (0,0), (3,6), (6,0), (9,3); values worked by hand in Bernstein form.
    const Case cases[] = {
        {1, 0.5, 1.5, 3.0},   {1, 2.0, 6.0, 12.0},  {1, -1.0, -3.0, -6.0}, {2, 0.5, 3.0, 3.0},
        {2, 0.25, 1.5, 2.25}, {3, 0.5, 4.5, 2.625}, {3, 1.0, 9.0, 3.0},    {3, 2.0, 18.0, 60.0},
    };
    s.ControlPoints[0] = {0.0, 0.0};
    s.ControlPoints[1] = {3.0, 6.0};
    s.ControlPoints[2] = {6.0, 0.0};
    s.ControlPoints[3] = {9.0, 3.0};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "degree " << c.degree << " t " << c.t);
        s.Degree = c.degree;
        EXPECT_DOUBLE_EQ(s.Evaluate(c.t).x, c.x);
        EXPECT_DOUBLE_EQ(s.Evaluate(c.t).y, c.y);
    }
    s.Degree = 7;
    EXPECT_EQ(s.Evaluate(0.5).x, 0.0);
}

TEST(ADTBezierSegmentTest, PowerBasisAndHodograph) {
    TBezierSegment s;
    s.Degree = 3;
    s.Tolerance = 0.5;
    s.ControlPoints[0] = {0.0, 0.0};
    s.ControlPoints[1] = {3.0, 6.0};
    s.ControlPoints[2] = {6.0, 0.0};
    s.ControlPoints[3] = {9.0, 3.0};
    const TPowerBasis b = s.PowerBasis();
    // x = 9t; y = 18t - 36t^2 + 21t^3
    EXPECT_EQ(b.A[1].x, 9.0);
    EXPECT_EQ(b.A[2].x, 0.0);
    EXPECT_EQ(b.A[3].x, 0.0);
    EXPECT_EQ(b.A[1].y, 18.0);
    EXPECT_EQ(b.A[2].y, -36.0);
    EXPECT_EQ(b.A[3].y, 21.0);
    const TBezierSegment d = s.Derivative();
    EXPECT_EQ(d.Degree, 2);
    EXPECT_DOUBLE_EQ(d.Tolerance, 0.0005);
    EXPECT_EQ(d.ControlPoints[1].y, -18.0);
    // The hodograph at t is B'(t) = 18 - 72t + 63t^2.
    EXPECT_DOUBLE_EQ(d.Evaluate(0.5).y, 18.0 - 36.0 + 63.0 / 4.0);
    const TBezierSegment none = TBezierSegment().Derivative();
    EXPECT_EQ(none.Degree, 0);
    EXPECT_EQ(none.Tolerance, 0.0);
}

} // namespace
