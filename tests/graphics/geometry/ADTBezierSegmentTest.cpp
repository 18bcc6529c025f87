/*
 * Checks the Bezier segment record itself: evaluation, power basis, derivative, cutting, reversal
 * and tangents for degrees 0 to 3. Most cases use small segments whose results can be worked out
 * by hand, and a final test runs a table of precomputed cases through the same cuts. The helpers
 * build a segment and compare all four control point slots, because a result of lower degree must
 * hold zeros in the slots beyond its degree. Cuts and reversal must also keep the degree and the
 * tolerance of their source.
 */
#include "graphics/geometry/ADTBezierSegment.h"

#include "tests/graphics/geometry/ADTBezierTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace ADT;

namespace {

TEST(ADTBezierSegmentTest, FreshRecordAndEvaluation) {
    TBezierSegment s;
    EXPECT_EQ(s.Degree, 0);
    EXPECT_EQ(s.Tolerance, 0.01);
    s.ControlPoints[0] = {3.0, 4.0};
    // A second point that degree 0 must ignore: Evaluate has to go by Degree and not by which
    // slots are filled.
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
    // One set of points serves all degrees; only Degree changes, so degree 1 reads P0 and P1 and
    // ignores the rest. Parameters outside [0, 1] extend the polynomial without clamping: degree 3
    // at t = 2 gives y = 36 - 144 + 168 = 60.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "degree " << c.degree << " t " << c.t);
        s.Degree = c.degree;
        EXPECT_DOUBLE_EQ(s.Evaluate(c.t).x, c.x);
        EXPECT_DOUBLE_EQ(s.Evaluate(c.t).y, c.y);
    }
    // A degree above 3 is not evaluated and yields the origin.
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
    // The coefficients come from differences of the control points: A[1] = 3(P1 - P0) = (9, 18),
    // A[2].y = 3(0 - 12 + 0) = -36 and A[3].y = 3 - 0 + 18 - 0 = 21.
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
    // The derivative gets a thousandth of the source tolerance, 0.5 / 1000, rather than the
    // tolerance itself.
    EXPECT_DOUBLE_EQ(d.Tolerance, 0.0005);
    // The points of the derivative are 3(P[i+1] - P[i]), so the middle one has y = 3(0 - 6) = -18.
    EXPECT_EQ(d.ControlPoints[1].y, -18.0);
    // The hodograph at t is B'(t) = 18 - 72t + 63t^2.
    EXPECT_DOUBLE_EQ(d.Evaluate(0.5).y, 18.0 - 36.0 + 63.0 / 4.0);
    // Degree 0 has no differences to take, so the result is a zero record; its tolerance is 0 and
    // not a fraction of the default 0.01.
    const TBezierSegment none = TBezierSegment().Derivative();
    EXPECT_EQ(none.Degree, 0);
    EXPECT_EQ(none.Tolerance, 0.0);
}

// The degree is passed separately and must match the list, which holds degree + 1 points. Slots
// that the list does not fill keep the zeros of a fresh record, and ExpectPoints relies on this
// when a short segment is reversed.
TBezierSegment MakeSegment(int32_t degree, std::initializer_list<TDoublePoint> points,
                           double tolerance = 0.25) {
    TBezierSegment s;
    s.Degree = degree;
    s.Tolerance = tolerance;
    int32_t i = 0;
    for (const TDoublePoint& p : points)
        s.ControlPoints[i++] = p;
    return s;
}

// The list gives the points up to the degree. The slots after it, up to the fourth, must be
// exactly zero, so leftovers from a cut are caught as well.
void ExpectPoints(const TBezierSegment& s, std::initializer_list<TDoublePoint> expected) {
    int32_t i = 0;
    for (const TDoublePoint& p : expected) {
        SCOPED_TRACE(testing::Message() << "point " << i);
        EXPECT_DOUBLE_EQ(s.ControlPoints[i].x, p.x);
        EXPECT_DOUBLE_EQ(s.ControlPoints[i].y, p.y);
        ++i;
    }
    for (; i < 4; ++i) {
        SCOPED_TRACE(testing::Message() << "point beyond the degree " << i);
        EXPECT_EQ(s.ControlPoints[i].x, 0.0);
        EXPECT_EQ(s.ControlPoints[i].y, 0.0);
    }
}

TEST(ADTBezierSegmentTest, HalvesOfTheArchCubic) {
    const TBezierSegment arch = MakeSegment(3, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    EXPECT_DOUBLE_EQ(arch.Evaluate(0.5).x, 0.5);
    EXPECT_DOUBLE_EQ(arch.Evaluate(0.5).y, 0.75);
    const TBezierSegment left = arch.LeftPart(0.5);
    const TBezierSegment right = arch.RightPart(0.5);
    // Repeated midpoints give (0, 0.5), (0.5, 1), (1, 0.5), then (0.25, 0.75), (0.75, 0.75), then
    // (0.5, 0.75). The left part takes the first point of each round and the right part the last,
    // so both share the cut point.
    ExpectPoints(left, {{0, 0}, {0, 0.5}, {0.25, 0.75}, {0.5, 0.75}});
    ExpectPoints(right, {{0.5, 0.75}, {0.75, 0.75}, {1, 0.5}, {1, 0}});
    EXPECT_EQ(left.Degree, 3);
    EXPECT_EQ(right.Tolerance, 0.25);

    // Lower degrees: the parts keep the degree and have zeros beyond it.
    const TBezierSegment quad = MakeSegment(2, {{0, 0}, {2, 4}, {4, 0}});
    ExpectPoints(quad.LeftPart(0.5), {{0, 0}, {1, 2}, {2, 2}});
    ExpectPoints(quad.RightPart(0.5), {{2, 2}, {3, 2}, {4, 0}});
    TBezierSegment line = MakeSegment(1, {{0, 0}, {8, 4}});
    line.ControlPoints[2] = {5, 5}; // stray values beyond the degree do not survive a cut
    // The cut is at 0.75 of (8, 4), which is (6, 3); it becomes the end of the left part and the
    // start of the right one.
    ExpectPoints(line.LeftPart(0.75), {{0, 0}, {6, 3}});
    ExpectPoints(line.RightPart(0.75), {{6, 3}, {8, 4}});
    const TBezierSegment point = MakeSegment(0, {{3, 4}});
    // A single point has nothing to cut, so both parts are the point itself at any parameter.
    ExpectPoints(point.LeftPart(0.3), {{3, 4}});
    ExpectPoints(point.RightPart(0.3), {{3, 4}});
}

TEST(ADTBezierSegmentTest, SubSegmentsForwardAndBackward) {
    const TBezierSegment arch = MakeSegment(3, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    const TBezierSegment forward = arch.SubSegment(0.25, 0.75);
    // Giving the larger parameter first yields the same stretch run the other way, which is why
    // the loop reads it at 1 - t.
    const TBezierSegment backward = arch.SubSegment(0.75, 0.25);
    for (double t : {0.0, 0.3, 1.0}) {
        SCOPED_TRACE(testing::Message() << "t " << t);
        const TDoublePoint f = forward.Evaluate(t);
        const TDoublePoint b = backward.Evaluate(1.0 - t);
        // The parameter of the part maps linearly onto the source: t = 0.3 in the part is 0.25 +
        // 0.15 = 0.4 on the arch.
        const TDoublePoint source = arch.Evaluate(0.25 + 0.5 * t);
        EXPECT_NEAR(f.x, source.x, 1e-15);
        EXPECT_NEAR(f.y, source.y, 1e-15);
        EXPECT_NEAR(b.x, source.x, 1e-15);
        EXPECT_NEAR(b.y, source.y, 1e-15);
    }
    EXPECT_EQ(backward.Tolerance, 0.25);
}

// Reversal works in place and must go by the degree: a line swaps P0 with P1 and a quadratic P0
// with P2. Swapping the outer slots of the array instead would bring a zero to the front of the
// lower degrees.
TEST(ADTBezierSegmentTest, ReverseSwapsEnds) {
    TBezierSegment quad = MakeSegment(2, {{1, 2}, {3, 4}, {5, 6}});
    quad.Reverse();
    ExpectPoints(quad, {{5, 6}, {3, 4}, {1, 2}});
    TBezierSegment line = MakeSegment(1, {{1, 2}, {3, 4}});
    line.Reverse();
    ExpectPoints(line, {{3, 4}, {1, 2}});
    TBezierSegment point = MakeSegment(0, {{1, 2}});
    point.Reverse();
    ExpectPoints(point, {{1, 2}});
    TBezierSegment cubic = MakeSegment(3, {{1, 2}, {3, 4}, {5, 6}, {7, 8}});
    cubic.Reverse();
    ExpectPoints(cubic, {{7, 8}, {5, 6}, {3, 4}, {1, 2}});
}

TEST(ADTBezierSegmentTest, TangentsWhereTheDerivativeVanishes) {
    struct Case {
        const char* name;
        TBezierSegment segment;
        double t;
        bool forward;
        TDoublePoint expected;
    };
    // P0 and P1 coincide, so B'(0) = 0 and the direction has to come from B''(0) = 6(P0 - 2P1 +
    // P2) = (0, 6).
    const TBezierSegment cusp = MakeSegment(3, {{0, 0}, {0, 0}, {0, 1}, {1, 1}});
    // P2 and P3 coincide, so B'(1) = 0 while B''(1) = 6(P1 - 2P2 + P3) = (0, -6).
    const TBezierSegment endCusp = MakeSegment(3, {{0, 0}, {1, 0}, {1, 1}, {1, 1}});
    const TBezierSegment dot = MakeSegment(1, {{2, 3}, {2, 3}});
    const Case cases[] = {
        {"cusp forward at 0: towards P2", cusp, 0.0, true, {0, 1}},
        // A cusp turns the direction: the extension before the start comes down to it.
        {"cusp backward at 0: the extension before the start", cusp, 0.0, false, {0, -1}},
        {"regular point", cusp, 1.0, true, {1, 0}},
        {"end cusp backward at 1: from P1", endCusp, 1.0, false, {0, 1}},
        {"end cusp forward at 1: the extension past the end", endCusp, 1.0, true, {0, -1}},
        {"zero-length line at 0", dot, 0.0, true, {1, 0}},
        {"zero-length line at 0.7 backward", dot, 0.7, false, {1, 0}},
        {"single point", MakeSegment(0, {{5, 5}}), 0.5, true, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Just after a zero of B' the derivative points along B'', just before it against B''. At
        // t = 0 of the first cusp, forward is therefore (0, 1) and backward (0, -1). When no
        // derivative gives a direction, the result is (1, 0), so callers get a unit vector even
        // for a single point.
        const TDoublePoint u = c.segment.UnitTangent(c.t, c.forward);
        EXPECT_NEAR(u.x, c.expected.x, 1e-12);
        EXPECT_NEAR(u.y, c.expected.y, 1e-12);
    }
}

TEST(ADTBezierSegmentTest, StartAndEndTangents) {
    struct Case {
        const char* name;
        TBezierSegment segment;
        TDoublePoint start;
        TDoublePoint end;
    };
    const Case cases[] = {
        {"from P3 - P0", MakeSegment(3, {{0, 0}, {0, 0}, {0, 0}, {0, 2}}), {0, 1}, {0, 1}},
        {"from P2 - P0 and P3 - P1",
         MakeSegment(3, {{0, 0}, {0, 0}, {0, 3}, {0, 3}}),
         {0, 1},
         {0, 1}},
        {"regular cubic", MakeSegment(3, {{0, 0}, {3, 4}, {6, 4}, {6, 0}}), {0.6, 0.8}, {0, -1}},
        {"zero-length line", MakeSegment(1, {{2, 3}, {2, 3}}), {1, 0}, {1, 0}},
        {"all one point", MakeSegment(3, {{2, 3}, {2, 3}, {2, 3}, {2, 3}}), {1, 0}, {1, 0}},
        {"single point", MakeSegment(0, {{2, 3}}), {1, 0}, {1, 0}},
        {"quadratic", MakeSegment(2, {{0, 0}, {0, 0}, {-5, 0}}), {-1, 0}, {-1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Where neighbouring points coincide, the tangent uses the next point that differs: the
        // start looks on from P0, the end looks back from the last point. For the regular cubic
        // the start is (3, 4) / 5 = (0.6, 0.8). If all points coincide, both tangents are (1, 0).
        const TDoublePoint s = c.segment.StartTangent();
        const TDoublePoint e = c.segment.EndTangent();
        EXPECT_NEAR(s.x, c.start.x, 1e-15);
        EXPECT_NEAR(s.y, c.start.y, 1e-15);
        EXPECT_NEAR(e.x, c.end.x, 1e-15);
        EXPECT_NEAR(e.y, c.end.y, 1e-15);
    }
}

TEST(ADTBezierSegmentTest, DerivativeAtParameters) {
    const TBezierSegment line = MakeSegment(1, {{1, 2}, {4, -2}});
    // A line has the constant derivative P1 - P0 = (3, -4), also outside [0, 1].
    for (double t : {-3.0, 0.0, 0.5, 1.0, 7.0}) {
        SCOPED_TRACE(testing::Message() << "line at " << t);
        EXPECT_EQ(line.Derivative(t).x, 3.0);
        EXPECT_EQ(line.Derivative(t).y, -4.0);
    }
    // Worked by hand: B'(0.5) of (0,0) (0,1) (1,1) (1,0) is (1.5, 0).
    const TBezierSegment arch = MakeSegment(3, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    EXPECT_DOUBLE_EQ(arch.Derivative(0.5).x, 1.5);
    EXPECT_DOUBLE_EQ(arch.Derivative(0.5).y, 0.0);
    EXPECT_EQ(MakeSegment(0, {{1, 1}}).Derivative(0.5).x, 0.0);
}

// Relative to the largest coordinate of the source: the cuts are affine combinations of it.
double BezierTableScale(const BezierTableCase& c) {
    // Starting at 1 keeps the tolerance from shrinking to nothing when the coordinates are close
    // to zero.
    double scale = 1.0;
    for (int i = 0; i <= c.degree; ++i)
        scale = std::max({scale, std::fabs(c.p[i][0]), std::fabs(c.p[i][1])});
    return scale;
}

// Compares all four slots, so the table rows must also hold the values expected beyond the degree.
void ExpectTablePoints(const TBezierSegment& s, const double (&expected)[4][2], double tolerance,
                       const char* what) {
    SCOPED_TRACE(what);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(s.ControlPoints[i].x, expected[i][0], tolerance) << "point " << i;
        EXPECT_NEAR(s.ControlPoints[i].y, expected[i][1], tolerance) << "point " << i;
    }
}

TEST(ADTBezierSegmentTest, CutsAgreeWithExactArithmetic) {
    int index = 0;
    for (const BezierTableCase& c : kBezierTable) {
        SCOPED_TRACE(testing::Message() << "case " << index++ << " degree " << c.degree);
        TBezierSegment s;
        s.Degree = c.degree;
        s.Tolerance = 0.5;
        for (int i = 0; i <= c.degree; ++i)
            s.ControlPoints[i] = {c.p[i][0], c.p[i][1]};
        // The sub-segment may extend the polynomial to [-1, 2], where it grows by up to 3^3.
        const double scale = BezierTableScale(c);
        const double tolerance = 1e-12 * scale;
        ExpectTablePoints(s.LeftPart(c.t), c.left, tolerance, "left part");
        ExpectTablePoints(s.RightPart(c.t), c.right, tolerance, "right part");
        // At t = -1 or t = 2 the cubic weights add up to (1 + 2)^3 = 27 in absolute value, so
        // rounding errors can grow by that factor.
        ExpectTablePoints(s.SubSegment(c.a, c.b), c.sub, 27.0 * tolerance, "sub-segment");
        TBezierSegment reversed = s;
        reversed.Reverse();
        // Reversal only moves values and does no arithmetic, so a tolerance of zero demands exact
        // equality.
        ExpectTablePoints(reversed, c.reversed, 0.0, "reversed");
        const TDoublePoint d = s.Derivative(c.t);
        // Each derivative point is 3 times a difference of two points, at most 3 * 2 = 6 times the
        // scale.
        EXPECT_NEAR(d.x, c.derivative[0], 6.0 * tolerance);
        EXPECT_NEAR(d.y, c.derivative[1], 6.0 * tolerance);
        EXPECT_EQ(s.SubSegment(c.a, c.b).Tolerance, 0.5);
    }
}

} // namespace
