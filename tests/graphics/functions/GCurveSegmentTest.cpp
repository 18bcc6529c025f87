/*
 * Pins down the geometry of a single cubic segment: solving for the parameter where a coordinate
 * takes a value, reading y at an x or every x at a y, classifying the shape, and splitting at an
 * x. Most tests run tables of cases whose expected numbers can be worked out by hand. Many cases
 * sit just inside or just outside a tolerance near 1e-10, so changing that tolerance in the
 * segment code shows up here. Where a call is refused, the tests also check that its outputs keep
 * their old values.
 */
#include "graphics/functions/GCurveSegment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using CurveSegmentPoint = GPointBase<double>;

// Both ends come first and then both controls, which is not the order in which a Bezier's points
// are usually written.
GCurveSegment Segment(CurveSegmentPoint start, CurveSegmentPoint end, CurveSegmentPoint control1,
                      CurveSegmentPoint control2) {
    return GCurveSegment(start, end, control1, control2);
}

// Roots are compared in ascending order, so the tests do not depend on the order in which the
// solver finds them.
std::vector<double> Sorted(const GTable<double>& table) {
    std::vector<double> values(table.GetElements(), table.GetElements() + table.GetCount());
    std::sort(values.begin(), values.end());
    return values;
}

TEST(GCurveSegmentTest, CubicBezierRootsWindowAndDuplicates) {
    struct Case {
        const char* name;
        // The four Bezier coefficients of one coordinate. With 0, 1/3, 2/3, 1 the polynomial is t
        // itself, so the root equals the requested value and the window's edges can be tested
        // directly: -5e-11 is kept and -2e-10 is not.
        double p[4];
        double value;
        std::vector<double> expected;
    };
    const double third = 1.0 / 3;
    const Case cases[] = {
        {"straight, middle", {0, third, 2 * third, 1}, 0.5, {0.5}},
        {"straight, outside", {0, third, 2 * third, 1}, 1.5, {}},
        {"just below 0 is kept", {0, third, 2 * third, 1}, -5e-11, {-5e-11}},
        {"further below 0 is dropped", {0, third, 2 * third, 1}, -2e-10, {}},
        {"just above 1 is kept", {0, third, 2 * third, 1}, 1 + 5e-11, {1 + 5e-11}},
        {"constant: every t, none reported", {0.5, 0.5, 0.5, 0.5}, 0.5, {}},
        {"constant, other value", {0.5, 0.5, 0.5, 0.5}, 0.7, {}},
        // t^2 (1.5 - 0.5 t): the double root 0 is reported once; 3 is outside.
        {"double root at the start", {0, 0, 0.5, 1}, 0, {0}},
        // 16t^3 - 24t^2 + 9t - 0.5: three crossings (numpy.roots).
        {"three crossings",
         {0, 3, -2, 1},
         0.5,
         {0.06698729810778066, 0.50000000000000067, 0.93301270189221752}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> roots =
            Sorted(CubicBezierRoots(c.p[0], c.p[1], c.p[2], c.p[3], c.value));
        // The count is asserted before the loop, since the loop indexes expected by the number of
        // roots.
        ASSERT_EQ(roots.size(), c.expected.size());
        for (size_t i = 0; i < roots.size(); ++i)
            EXPECT_NEAR(roots[i], c.expected[i], 1e-12);
    }
}

TEST(GCurveSegmentTest, ValueAtCases) {
    const double third = 1.0 / 3;
    struct Case {
        const char* name;
        GCurveSegment segment;
        double x;
        bool ok;
        double t;
        double y;
    };
    // A single parameter has to reach x on a segment running left to right. The scaled diagonal
    // gives x = (2 + 9 + 9 + 4) / 8 = 3 at t = 0.5, and y = (1 + 9 + 9 + 5) / 8 = 3.
    const Case cases[] = {
        {"diagonal", Segment({0, 0}, {1, 1}, {third, third}, {2 * third, 2 * third}), 0.25, true,
         0.25, 0.25},
        {"scaled diagonal", Segment({2, 1}, {4, 5}, {3, 3}, {3, 3}), 3, true, 0.5, 3},
        // control1.x = start.x: the double root 0 collapses to one.
        {"flat start", Segment({0, 0.2}, {1, 1}, {0, 0.2}, {0.5, 1}), 0, true, 0, 0.2},
        {"left of the segment", Segment({0, 0}, {1, 1}, {0.5, 0.5}, {0.5, 0.5}), -0.1, false, -7,
         -7},
        {"right of the segment", Segment({0, 0}, {1, 1}, {0.5, 0.5}, {0.5, 0.5}), 1.1, false, -7,
         -7},
        {"right to left", Segment({1, 0}, {0, 1}, {0.5, 0.5}, {0.5, 0.5}), 0.5, false, -7, -7},
        {"vertical", Segment({0.5, 0}, {0.5, 1}, {0.5, 0.2}, {0.5, 0.7}), 0.5, false, -7, -7},
        // x turns back: three parameters reach 0.5.
        {"x swings back", Segment({0, 0}, {1, 1}, {3, 0}, {-2, 1}), 0.5, false, -7, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // -7 marks both outputs as unwritten. The refused cases expect it back, so ValueAt must
        // not touch t or y unless it succeeds.
        double t = -7;
        double y = -7;
        EXPECT_EQ(c.segment.ValueAt(c.x, t, y), c.ok);
        EXPECT_NEAR(t, c.t, 1e-12);
        EXPECT_NEAR(y, c.y, 1e-12);
    }
}

TEST(GCurveSegmentTest, XValuesAtFollowsEveryCrossing) {
    const double third = 1.0 / 3;
    // The controls' x lie at the thirds, so x equals t, and the y values 0, 3, -2, 1 are those of
    // the three-crossings case above. The x values found must therefore equal its roots.
    const GCurveSegment wave = Segment({0, 0}, {1, 1}, {third, 3}, {2 * third, -2});
    const std::vector<double> xs = Sorted(wave.XValuesAt(0.5));
    ASSERT_EQ(xs.size(), 3u);
    EXPECT_NEAR(xs[0], 0.06698729810778066, 1e-12);
    EXPECT_NEAR(xs[1], 0.5, 1e-12);
    EXPECT_NEAR(xs[2], 0.93301270189221752, 1e-12);
    EXPECT_EQ(wave.XValuesAt(5).GetCount(), 0);
    // A level segment at the requested height meets it at every x, and the answer is then an empty
    // table, as for a height never reached.
    EXPECT_EQ(Segment({0, 0.5}, {1, 0.5}, {0.3, 0.5}, {0.6, 0.5}).XValuesAt(0.5).GetCount(), 0);
}

TEST(GCurveSegmentTest, StraightAndMonotonicCases) {
    const double third = 1.0 / 3;
    struct Case {
        const char* name;
        GCurveSegment segment;
        bool straight;
        bool monotonic;
    };
    // The two answers are independent. A vertical segment can be straight without being monotonic,
    // and a line running right to left counts as monotonic although ValueAt refuses such a
    // segment. Controls out of order in x, such as 1 then 0, are not monotonic even where x(t)
    // merely pauses. The last two cases bracket the distance from the chord that still counts as
    // straight.
    const Case cases[] = {
        {"diagonal, controls at the thirds",
         Segment({0, 0}, {1, 1}, {third, third}, {2 * third, 2 * third}), true, true},
        {"diagonal, controls at the middle", Segment({0, 0}, {1, 1}, {0.5, 0.5}, {0.5, 0.5}), true,
         true},
        {"falling line", Segment({0, 1}, {2, 0}, {0.5, 0.75}, {1.5, 0.25}), true, true},
        {"right to left line", Segment({1, 1}, {0, 0}, {2 * third, 2 * third}, {third, third}),
         true, true},
        {"right to left, y out of order", Segment({1, 1}, {0, 0}, {0.5, 1.2}, {0.4, 0.4}), false,
         false},
        {"vertical, controls on it", Segment({0.5, 0}, {0.5, 1}, {0.5, 3}, {0.5, -2}), true, false},
        {"vertical, control off it", Segment({0.5, 0}, {0.5, 1}, {0.6, 0.2}, {0.5, 0.7}), false,
         false},
        {"control beyond the end in x", Segment({0, 0}, {1, 1}, {0.5, 0.5}, {1.2, 1.2}), false,
         false},
        {"curved, rising", Segment({0, 0}, {1, 1}, {0.5, 0}, {0.5, 1}), false, true},
        {"curved, x turns back inside", Segment({0, 0}, {1, 1}, {1, 0}, {0, 1}), false, false},
        {"off the chord by 2e-10", Segment({0, 0}, {1, 1}, {0.5, 0.5 + 2e-10}, {0.5, 0.5}), false,
         true},
        {"off the chord by 5e-11", Segment({0, 0}, {1, 1}, {0.5, 0.5 + 5e-11}, {0.5, 0.5}), true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.segment.IsStraight(), c.straight);
        EXPECT_EQ(c.segment.IsMonotonicInX(), c.monotonic);
    }
}

TEST(GCurveSegmentTest, SplitAtXTakesTheRequestedX) {
    const double third = 1.0 / 3;
    const GCurveSegment diagonal = Segment({0, 0}, {1, 1}, {third, third}, {2 * third, 2 * third});
    GTable<GCurveSegment> halves;
    ASSERT_TRUE(diagonal.SplitAtX(0.5, halves));
    ASSERT_EQ(halves.GetCount(), 2);
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(halves[i].IsStraight()) << "half " << i;
        EXPECT_TRUE(halves[i].IsMonotonicInX()) << "half " << i;
    }
    EXPECT_EQ(halves[0].end.mX, 0.5);
    EXPECT_NEAR(halves[0].end.mY, 0.5, 1e-15);
    // The shared x is compared exactly because neighbouring segments must join without a gap or an
    // overlap.
    EXPECT_EQ(halves[1].start.mX, 0.5);
    EXPECT_EQ(halves[0].start.mX, 0);
    EXPECT_EQ(halves[1].end.mX, 1);

    // A curved segment: each piece retraces its part of the original (de Casteljau).
    const GCurveSegment curve = Segment({0, 0}, {1, 1}, {0.5, 0}, {0.6, 1.1});
    double t = 0;
    double y = 0;
    ASSERT_TRUE(curve.ValueAt(0.3, t, y));
    // The table still holds the diagonal's halves. Finding the new piece at index 0 shows that a
    // successful split replaces the contents and does not append.
    ASSERT_TRUE(curve.SplitAtX(0.3, halves));
    EXPECT_EQ(halves[0].end.mX, 0.3);
    // The joint takes y from the same solution that ValueAt finds, while its x is the requested
    // number itself, free of the solver's rounding.
    EXPECT_EQ(halves[0].end.mY, y);
    // Each half has its own parameter from 0 to 1, so the pieces are compared with the whole at
    // equal x and not at equal t.
    for (double x : {0.05, 0.2, 0.29}) {
        double whole = 0;
        double piece = 0;
        ASSERT_TRUE(curve.ValueAt(x, whole));
        ASSERT_TRUE(halves[0].ValueAt(x, piece));
        EXPECT_NEAR(piece, whole, 1e-9) << x;
    }
    for (double x : {0.31, 0.6, 0.95}) {
        double whole = 0;
        double piece = 0;
        ASSERT_TRUE(curve.ValueAt(x, whole));
        ASSERT_TRUE(halves[1].ValueAt(x, piece));
        EXPECT_NEAR(piece, whole, 1e-9) << x;
    }

    // Within 1e-10 of an end nothing is split and the output keeps what it held.
    GTable<GCurveSegment> untouched;
    // One element is enough to tell an untouched table from one that was cleared or filled with
    // two halves.
    untouched.Resize(1);
    for (double x : {0.0, 5e-11, 1 - 5e-11, 1.0, 1.5, -1.0}) {
        EXPECT_FALSE(diagonal.SplitAtX(x, untouched)) << x;
        EXPECT_EQ(untouched.GetCount(), 1);
    }
}

} // namespace
