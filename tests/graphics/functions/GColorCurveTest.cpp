/*
 * Checks color curves built from cubic segments against a NumPy reference, hand-worked numbers and
 * curves rebuilt from the expected knots. The tests go from the spline equations for a single
 * coordinate, through whole curves and the editing of their knots, to the text form and the
 * sampled function. A curve may hold several runs, which meet at one x with a step in y, and the
 * editing tests check that such a curve stays a function of x. Small builders make the knots,
 * straight segments and the two-run curve, and each editing case works on a fresh curve so that no
 * edit leaks into the next.
 */
#include "graphics/functions/GColorCurve.h"

#include "core/text/GBuffer.h"
#include "graphics/functions/GSampledFunction.h"

#include "tests/TestTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Point = GPointBase<double>;
constexpr const char* kColorCurvePython = "/usr/bin/python3";
const double kThird = 1.0 / 3;

GTable<Point> Knots(std::initializer_list<Point> points) {
    GTable<Point> knots;
    for (const Point& p : points)
        knots.Append(p);
    return knots;
}

// Puts the controls at one and two thirds of the chord, which makes x and y linear in the curve
// parameter. From (0.5, 0.6) to (1, 1) they are about (0.667, 0.733) and (0.833, 0.867).
GCurveSegment Line(Point a, Point b) {
    return GCurveSegment(a, b, Point(a.mX + (b.mX - a.mX) / 3, a.mY + (b.mY - a.mY) / 3),
                         Point(a.mX + 2 * (b.mX - a.mX) / 3, a.mY + 2 * (b.mY - a.mY) / 3));
}

// A tolerance of 0 demands equal coordinates; the tests use it for knots, which must be carried
// over without rounding.
void ExpectPoint(const Point& actual, const Point& expected, double tolerance, const char* what) {
    EXPECT_NEAR(actual.mX, expected.mX, tolerance) << what;
    EXPECT_NEAR(actual.mY, expected.mY, tolerance) << what;
}

// Returns what the command prints, or an empty string if it cannot be started or exits with an
// error. Partial output is dropped, so a script that stops halfway cannot pass for one with fewer
// cases.
std::string RunReference(const std::string& command) {
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t got;
        // A read may return less than the buffer holds, so just the bytes received are appended;
        // zero ends the loop.
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, got);
        if (::pclose(pipe) != 0)
            output.clear();
    }
    return output;
}

// Splits a line at white space, drops the first word as a label and converts the rest. A label
// followed by three numbers gives three values; a later word that does not start with a number
// makes std::stod throw.
std::vector<double> Numbers(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    std::vector<double> values;
    in >> word;
    while (in >> word)
        values.push_back(std::stod(word));
    return values;
}

TEST(GColorCurveTest, SplineMatchesNumPyNaturalSpline) {
    // The exit status is 0 only if the interpreter starts and can import numpy, so this probes for
    // both at once.
    QZV_NEED(std::system(
                 (std::string(kColorCurvePython) + " -c 'import numpy' 2>/dev/null").c_str()) == 0,
             "python3-numpy");
    // QZV_SOURCE_DIR has to expand to a string literal, because it is joined with the literals
    // beside it at compile time.
    std::istringstream lines(RunReference(std::string(kColorCurvePython) +
                                          " " QZV_SOURCE_DIR
                                          "/tests/graphics/functions/spline_reference.py"));
    std::string knotLine;
    std::string controlLine;
    int32_t cases = 0;
    // The reference prints two lines per case, knots and then controls. Empty output gives no
    // rounds at all, which the count of cases after the loop catches.
    while (std::getline(lines, knotLine) && std::getline(lines, controlLine)) {
        const std::vector<double> k = Numbers(knotLine);
        const std::vector<double> expected = Numbers(controlLine);
        SCOPED_TRACE(std::to_string(k.size()) + " knots");
        // n knots bound n - 1 segments with two control values each, so 4 knots need 6 numbers.
        // The check must stop the test here, since the loop below indexes by these sizes.
        ASSERT_EQ(expected.size(), 2 * (k.size() - 1));
        GTable<Point> controls;
        // The solver handles one coordinate at a time. Each resulting point is therefore a pair of
        // control values, P1 in mX and P2 in mY, and not a position. The empty table forces no
        // segment straight.
        SplineControlValues(GTable<double>(k.data(), int32_t(k.size())), GTable<int32_t>(),
                            controls);
        ASSERT_EQ(size_t(controls.GetCount()), k.size() - 1);
        for (int32_t i = 0; i < controls.GetCount(); ++i) {
            EXPECT_NEAR(controls[i].mX, expected[2 * i], 1e-12) << "P1 of " << i;
            EXPECT_NEAR(controls[i].mY, expected[2 * i + 1], 1e-12) << "P2 of " << i;
        }
        ++cases;
    }
    EXPECT_EQ(cases, 6);
}

TEST(GColorCurveTest, SplineRowsForTwoKnotsAndForcedSegments) {
    GTable<Point> controls;
    // One segment: 7 P1 = 8 K0 + K1 and P2 = (K1 + P1) / 2, not a straight line.
    SplineControlValues({0.2, 0.9}, GTable<int32_t>(), controls);
    ASSERT_EQ(controls.GetCount(), 1);
    // P1 is 2.5 / 7, about 0.357, and P2 about 0.629; a straight line would have 0.433 and 0.667.
    EXPECT_NEAR(controls[0].mX, (8 * 0.2 + 0.9) / 7, 1e-15);
    EXPECT_NEAR(controls[0].mY, (0.9 + (8 * 0.2 + 0.9) / 7) / 2, 1e-15);

    const GTable<double> k{0, 1, 3, 2, 5};
    // Segment 1 forced straight: its controls at the thirds, segment 2 leaves along it and
    // segment 0 arrives along it.
    SplineControlValues(k, {1}, controls);
    // The table still held the row of the previous call, so a count of 4 also shows that the
    // results replace old content instead of being appended.
    ASSERT_EQ(controls.GetCount(), 4);
    EXPECT_NEAR(controls[1].mX, (2 * 1 + 3) / 3.0, 1e-14);
    EXPECT_NEAR(controls[1].mY, (2 * 3 + 1) / 3.0, 1e-14);
    // Segment 1 climbs from 1 to 3, so its controls are 2/3 apart. The same step past knot 3 gives
    // 3.667 for the next P1, and the same step back from knot 1 gives 1/3 for the previous P2.
    EXPECT_NEAR(controls[2].mX, 3 + (3 - 1) / 3.0, 1e-14);
    EXPECT_NEAR(controls[0].mY, (4 * 1 - 3) / 3.0, 1e-14);

    // Forcing the last segment changes only its own row.
    SplineControlValues(k, {3}, controls);
    // The last segment runs from 2 to 5, so its controls are 3 and 4. P2 of segment 2 mirrors the
    // 3 about the shared knot 2 and becomes 1.
    EXPECT_NEAR(controls[3].mX, (2 * 2 + 5) / 3.0, 1e-14);
    EXPECT_NEAR(controls[3].mY, (2 * 5 + 2) / 3.0, 1e-14);
    EXPECT_NEAR(controls[2].mY, 2 * 2 - controls[3].mX, 1e-14);
    // The remaining rows are those of the natural spline: row 0 and the inner rows hold.
    EXPECT_NEAR(2 * controls[0].mX + controls[1].mX, 0 + 2 * 1, 1e-13);
    // An inner row ties three neighbouring P1 values to the knots: P1[i-1] + 4 P1[i] + P1[i+1] = 4
    // K[i] + 2 K[i+1]. With the last P1 fixed at 3 the other three solve to about 0.115, 1.769 and
    // 2.808, which give 2, 10 and 16 on the right-hand sides.
    EXPECT_NEAR(controls[0].mX + 4 * controls[1].mX + controls[2].mX, 4 * 1 + 2 * 3, 1e-13);
    EXPECT_NEAR(controls[1].mX + 4 * controls[2].mX + controls[3].mX, 4 * 3 + 2 * 2, 1e-13);
}

TEST(GColorCurveTest, SplineThroughThreeKnotsIsASmoothFunction) {
    GColorCurve curve;
    ASSERT_TRUE(BuildFunctionSplineCurve(Knots({{0, 0}, {0.5, 0.8}, {1, 1}}), curve));
    ASSERT_EQ(curve.segments.GetCount(), 2);
    const GCurveSegment& left = curve.segments[0];
    const GCurveSegment& right = curve.segments[1];
    ExpectPoint(left.end, {0.5, 0.8}, 0, "join");
    ExpectPoint(right.start, {0.5, 0.8}, 0, "join");
    // Equal tangents: the knot is the midpoint of the controls on either side.
    EXPECT_NEAR(left.end.mX - left.control2.mX, right.control1.mX - right.start.mX, 1e-15);
    // A cubic arrives with three times end minus control2 and leaves with three times control1
    // minus start. Equal differences thus mean equal derivatives, in length as well as direction.
    EXPECT_NEAR(left.end.mY - left.control2.mY, right.control1.mY - right.start.mY, 1e-15);
    EXPECT_TRUE(curve.IsFunction());
}

TEST(GColorCurveTest, SwingingSplineIsRebuiltWithStraightSegments) {
    // Close in x with a large step in y: the free spline swings back in x.
    const GTable<Point> knots = Knots({{0, 0}, {0.45, 0.05}, {0.5, 0.95}, {1, 1}});
    GColorCurve free;
    // Nothing is forced straight here, which shows what the spline does by itself. A natural
    // spline of x through these knots gives the middle segment the controls 0.509 and 0.431
    // between the ends 0.45 and 0.5. The first lies past the end and the second before the start,
    // so x runs backwards in between.
    BuildSplineCurve(knots, free, GTable<int32_t>());
    ASSERT_FALSE(free.IsFunction());
    GTable<int32_t> failing;
    for (int32_t i = 0; i < free.segments.GetCount(); ++i) {
        if (!free.segments[i].IsMonotonicInX())
            failing.Append(i);
    }
    // Without a failing segment the loop at the end would check nothing and the test would pass
    // for no reason.
    ASSERT_GT(failing.GetCount(), 0);

    GColorCurve curve;
    EXPECT_TRUE(BuildFunctionSplineCurve(knots, curve));
    // Straightening replaces segments in place: no knot is added or dropped, so the indices
    // collected from the free spline still fit.
    ASSERT_EQ(curve.segments.GetCount(), 3);
    for (int32_t j = 0; j < failing.GetCount(); ++j) {
        const GCurveSegment& s = curve.segments[failing[j]];
        SCOPED_TRACE(failing[j]);
        EXPECT_TRUE(s.IsStraight());
        ExpectPoint(s.control1, {(2 * s.start.mX + s.end.mX) / 3, (2 * s.start.mY + s.end.mY) / 3},
                    1e-14, "control1 at the first third");
    }
}

TEST(GColorCurveTest, IsFunctionAndKnotsAround) {
    GColorCurve curve;
    // A curve without segments counts as a function.
    EXPECT_TRUE(curve.IsFunction());
    curve.segments.Append(Line({0, 0}, {0.5, 0.5}));
    // The joint is off by 2e-10 in x, which is too much, while the 5e-11 tried next is accepted.
    // The tolerance for joining lies between the two.
    curve.segments.Append(Line({0.5 + 2e-10, 0.5}, {1, 1}));
    EXPECT_FALSE(curve.IsFunction());
    curve.segments[1] = Line({0.5 + 5e-11, 0.5}, {1, 1});
    EXPECT_TRUE(curve.IsFunction());

    // One run of three segments.
    GColorCurve one;
    one.segments.Append(Line({0, 0}, {0.3, 0.2}));
    one.segments.Append(Line({0.3, 0.2}, {0.6, 0.7}));
    one.segments.Append(Line({0.6, 0.7}, {1, 1}));
    int32_t first = -1;
    int32_t last = -1;
    GTable<Point> knots;
    // The point is an inner knot, yet the result covers the whole run: segments 0 to 2 and all
    // four knots. Starting both indices at -1 shows that the call sets them.
    one.KnotsAround({0.3, 0.2}, first, last, knots);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 2);
    EXPECT_EQ(knots.GetCount(), 4);

    // Two runs meeting at x = 0.5 with a step from 0.3 to 0.7.
    GColorCurve two;
    two.segments.Append(Line({0, 0}, {0.2, 0.1}));
    two.segments.Append(Line({0.2, 0.1}, {0.5, 0.3}));
    two.segments.Append(Line({0.5, 0.7}, {0.8, 0.9}));
    two.segments.Append(Line({0.8, 0.9}, {1, 1}));
    struct Case {
        const char* name;
        Point point;
        int32_t first;
        int32_t last;
        Point firstKnot;
    };
    // At x = 0.5 both runs have a knot and y has to decide. Only the first run's own y of 0.3
    // selects that run; 0.7 and the 0.5 in the middle of the step select the second.
    const Case cases[] = {
        {"last knot of the first run", {0.5, 0.3}, 0, 1, {0, 0}},
        {"first knot of the second run", {0.5, 0.7}, 2, 3, {0.5, 0.7}},
        {"inner knot of the first run", {0.2, 0.1}, 0, 1, {0, 0}},
        {"inner knot of the second run", {0.8, 0.9}, 2, 3, {0.5, 0.7}},
        {"between the runs' y", {0.5, 0.5}, 2, 3, {0.5, 0.7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table is reused, so it is emptied to keep the knot count of one case from depending
        // on the case before.
        knots.RemoveAll();
        two.KnotsAround(c.point, first, last, knots);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
        // Segments first to last number last - first + 1 and have one more knot than that, so
        // segments 0 and 1 give 3 knots.
        ASSERT_EQ(knots.GetCount(), c.last - c.first + 2);
        ExpectPoint(knots[0], c.firstKnot, 0, "first knot");
    }
}

// A curve of two runs: a spline run through (0, 0), (0.25, 0.3), (0.5, 0.4), then a single
// straight segment from (0.5, 0.6) to (1, 1).
GColorCurve TwoRunCurve() {
    GColorCurve curve;
    // EXPECT is needed because the ASSERT macros return without a value and do not compile in a
    // function that returns one.
    EXPECT_TRUE(BuildFunctionSplineCurve(Knots({{0, 0}, {0.25, 0.3}, {0.5, 0.4}}), curve));
    curve.segments.Append(Line({0.5, 0.6}, {1, 1}));
    return curve;
}

// Compares the four points of each segment without tolerance, so even a rounding difference counts
// as a change. The cached function is not compared.
bool SameSegments(const GColorCurve& a, const GColorCurve& b) {
    if (a.segments.GetCount() != b.segments.GetCount())
        return false;
    for (int32_t i = 0; i < a.segments.GetCount(); ++i) {
        const GCurveSegment& s = a.segments[i];
        const GCurveSegment& t = b.segments[i];
        for (const auto& pair :
             {std::make_pair(s.start, t.start), std::make_pair(s.end, t.end),
              std::make_pair(s.control1, t.control1), std::make_pair(s.control2, t.control2)}) {
            if (pair.first.mX != pair.second.mX || pair.first.mY != pair.second.mY)
                return false;
        }
    }
    return true;
}

TEST(GColorCurveTest, MoveKnotCases) {
    struct Case {
        const char* name;
        Point from;
        Point to;
        bool ok;
        bool changed;
    };
    // ok and changed differ only in the first case: a move of 5e-11 counts as no move, succeeds
    // and writes nothing. A knot shared by two runs may move in y, which just alters the step, but
    // moving it to x = 0.45 or 0.6 would part or overlap the runs and is refused.
    const Case cases[] = {
        {"onto itself", {0.25, 0.3}, {0.25 + 5e-11, 0.3}, true, false},
        {"left of the curve", {-0.1, 0}, {0.1, 0}, false, false},
        {"right of the curve", {1.1, 1}, {0.9, 1}, false, false},
        {"not a knot", {0.3, 0.3}, {0.3, 0.5}, false, false},
        {"inner spline knot up", {0.25, 0.3}, {0.25, 0.35}, true, true},
        {"shared knot vertically", {0.5, 0.4}, {0.5, 0.45}, true, true},
        {"shared knot sideways", {0.5, 0.4}, {0.45, 0.4}, false, false},
        {"straight segment's end", {1, 1}, {1, 0.8}, true, true},
        {"straight segment's shared start sideways", {0.5, 0.6}, {0.6, 0.6}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GColorCurve curve = TwoRunCurve();
        // Building the same curve twice gives identical numbers, so the exact comparison below is
        // meaningful.
        const GColorCurve before = TwoRunCurve();
        EXPECT_EQ(curve.MoveKnot(c.from, c.to), c.ok);
        EXPECT_EQ(!SameSegments(curve, before), c.changed);
        EXPECT_TRUE(curve.IsFunction());
    }

    // The inner knot of the run moved up: both segments are the spline through the new knots,
    // the run's end knots stay, and the other run is untouched.
    GColorCurve curve = TwoRunCurve();
    ASSERT_TRUE(curve.MoveKnot({0.25, 0.3}, {0.3, 0.35}));
    GColorCurve expected;
    ASSERT_TRUE(BuildFunctionSplineCurve(Knots({{0, 0}, {0.3, 0.35}, {0.5, 0.4}}), expected));
    expected.segments.Append(Line({0.5, 0.6}, {1, 1}));
    EXPECT_TRUE(SameSegments(curve, expected));

    // A straight single segment stays straight with both controls at the new midpoint.
    ASSERT_TRUE(curve.MoveKnot({1, 1}, {1, 0.8}));
    const GCurveSegment& straight = curve.segments[2];
    ExpectPoint(straight.end, {1, 0.8}, 0, "moved end");
    // The midpoint of (0.5, 0.6) and (1, 0.8) is (0.75, 0.7). The controls no longer sit at the
    // thirds where they were first placed, and the segment still counts as straight.
    ExpectPoint(straight.control1, {0.75, 0.7}, 1e-15, "control1");
    ExpectPoint(straight.control2, {0.75, 0.7}, 1e-15, "control2");
    EXPECT_TRUE(straight.IsStraight());
}

TEST(GColorCurveTest, MoveKnotOfACurvedSingleSegment) {
    GColorCurve curve;
    // The controls lie off the chord, so this segment does not take the path of a straight one,
    // whose controls are reset to the midpoint.
    curve.segments.Append(GCurveSegment({0, 0}, {1, 1}, {0.25, 0.5}, {0.5, 0.9}));
    const GColorCurve before = curve;
    // The other end's x: the segment would stand vertical.
    EXPECT_FALSE(curve.MoveKnot({1, 1}, {0, 0.5}));
    EXPECT_TRUE(SameSegments(curve, before));

    // The ends span the box in x: the controls' x scale about the fixed start by 0.8. In y
    // control2 (0.9) stands above the moved end (0.5): each control's y shifts by its share of
    // the x distance times the move, -0.5.
    ASSERT_TRUE(curve.MoveKnot({1, 1}, {0.8, 0.5}));
    const GCurveSegment& s = curve.segments[0];
    ExpectPoint(s.end, {0.8, 0.5}, 0, "end");
    // The shares in y are 0.2 and 0.4, the x values after scaling, and not the earlier 0.25 and
    // 0.5. The controls end at (0.2, 0.4) and (0.4, 0.7).
    ExpectPoint(s.control1, {0.2, 0.5 - 0.2 * 0.5}, 1e-15, "control1");
    ExpectPoint(s.control2, {0.4, 0.9 - 0.4 * 0.5}, 1e-15, "control2");
    EXPECT_TRUE(s.IsMonotonicInX());
}

TEST(GColorCurveTest, RemoveKnotCases) {
    {
        SCOPED_TRACE("inner knot of a three-knot run");
        GColorCurve curve;
        ASSERT_TRUE(BuildFunctionSplineCurve(Knots({{0, 0}, {0.4, 0.7}, {1, 1}}), curve));
        ASSERT_TRUE(curve.RemoveKnot({0.4, 0.7}));
        // Two knots remain, and they are joined by a straight line. The spline equations for two
        // knots would instead put the controls at 1/7 and 4/7.
        ASSERT_EQ(curve.segments.GetCount(), 1);
        const GCurveSegment& s = curve.segments[0];
        ExpectPoint(s.control1, {kThird, kThird}, 1e-15, "control1 at a third");
        ExpectPoint(s.control2, {2 * kThird, 2 * kThird}, 1e-15, "control2 at two thirds");
    }
    {
        SCOPED_TRACE("first knot of a later run joins the previous run");
        GColorCurve curve = TwoRunCurve();
        // The extra segment gives the second run an inner knot. Without its first knot that run
        // would start at x = 1 and leave a gap after 0.5, so one spline is laid through the five
        // remaining knots.
        curve.segments.Append(Line({1, 1}, {1.5, 1.2}));
        ASSERT_TRUE(curve.RemoveKnot({0.5, 0.6}));
        GColorCurve expected;
        ASSERT_TRUE(BuildFunctionSplineCurve(
            Knots({{0, 0}, {0.25, 0.3}, {0.5, 0.4}, {1, 1}, {1.5, 1.2}}), expected));
        EXPECT_TRUE(SameSegments(curve, expected));
    }
    {
        SCOPED_TRACE("last knot of an earlier run joins the next run");
        GColorCurve curve = TwoRunCurve();
        // The knot at (0.5, 0.6) takes over the joint and the step disappears. The segment to (1,
        // 1), straight until now, becomes part of the spline.
        ASSERT_TRUE(curve.RemoveKnot({0.5, 0.4}));
        GColorCurve expected;
        ASSERT_TRUE(
            BuildFunctionSplineCurve(Knots({{0, 0}, {0.25, 0.3}, {0.5, 0.6}, {1, 1}}), expected));
        EXPECT_TRUE(SameSegments(curve, expected));
    }
    const struct {
        const char* name;
        Point point;
    } failures[] = {
        {"left of the curve", {-1, 0}}, {"right of the curve", {2, 1}}, {"not a knot", {0.1, 0.1}}};
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        GColorCurve curve = TwoRunCurve();
        EXPECT_FALSE(curve.RemoveKnot(f.point));
        EXPECT_TRUE(SameSegments(curve, TwoRunCurve()));
    }
    GColorCurve single;
    single.segments.Append(Line({0, 0}, {1, 1}));
    // Taking an end from the only segment would leave a single knot and nothing to draw, so the
    // call refuses and the segment stays.
    EXPECT_FALSE(single.RemoveKnot({0, 0}));
    EXPECT_EQ(single.segments.GetCount(), 1);
}

// Returns -1 unless exactly one value comes out. The curves tested here stay within 0 to 1, so
// that result fails the comparisons.
double CurveValue(GFunction& function, double x) {
    GTable<double> out;
    function.Evaluate(GTable<double>{x}, out);
    return out.GetCount() == 1 ? out[0] : -1;
}

TEST(GColorCurveTest, TextFormReadAndWritten) {
    struct Case {
        const char* text;
        int32_t segments;
        const char* written;
        bool identity;
    };
    // Eight numbers make a segment, and an incomplete group at the end is dropped. Empty fields
    // between separators are skipped, and a word that is no number reads as 0. Whole numbers are
    // written with a trailing .0. Identity needs the controls on the diagonal as well as the ends:
    // (0, 1) for both controls is enough to lose it.
    const Case cases[] = {
        {"", 0, "", true},
        {";;;", 0, "", true},
        {"0;0;1;1;0.25;0.25;0.75;0.75", 1, "0.0;0.0;1.0;1.0;0.25;0.25;0.75;0.75", true},
        // The ninth number starts a short group that is dropped.
        {"0;0;1;1;0.25;0.25;0.75;0.75;0.5", 1, "0.0;0.0;1.0;1.0;0.25;0.25;0.75;0.75", true},
        {"0;0;1;1;0.25;0.25;0.75", 0, "", true},
        {";;0;;0;;0.5;;0.5;;0.1;;0.1;;0.4;;0.4;;0.5;;0.5;;1;;1;;0.6;;0.6;;0.9;;0.9;;", 2,
         "0.0;0.0;0.5;0.5;0.1;0.1;0.4;0.4;0.5;0.5;1.0;1.0;0.6;0.6;0.9;0.9", true},
        {"0;0;1;0.5;0.25;0.125;0.75;0.375", 1, "0.0;0.0;1.0;0.5;0.25;0.125;0.75;0.375", false},
        {"0;0;1;1;0;1;0;1", 1, "0.0;0.0;1.0;1.0;0.0;1.0;0.0;1.0", false},
        {"0;0;1;1;0.1234567;0.25;0.75;0.75", 1, "0.0;0.0;1.0;1.0;0.123457;0.25;0.75;0.75",
         false},
        {"0;0;x;1;0.25;0.25;0.75;0.75", 1, "0.0;0.0;0.0;1.0;0.25;0.25;0.75;0.75", false},
        {"nan;nan;1;1;0.25;0.25;0.75;0.75", 1, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GColorCurve curve = GColorCurve::FromText(GBuffer(c.text));
        EXPECT_EQ(curve.segments.GetCount(), c.segments);
        // A null text marks the case whose written form is left unchecked.
        if (c.written) {
            EXPECT_STREQ(curve.ToText().CStr(), c.written);
        }
        EXPECT_EQ(curve.IsIdentity(), c.identity);
        // Reading builds no function; that waits for the first GetFunction call.
        EXPECT_TRUE(curve.function.IsNull());
        // Written text reads back to the same text.
        if (c.written) {
            // Rounding happens on the first writing only: 0.1234567 becomes 0.123457 and then
            // stays.
            EXPECT_STREQ(GColorCurve::FromText(curve.ToText()).ToText().CStr(), c.written);
        }
    }
    GColorCurve single = GColorCurve::FromText(GBuffer("0;0;1;1;0.25;0.25;0.75;0.75"));
    ExpectPoint(single.segments[0].start, {0, 0}, 0, "start");
    ExpectPoint(single.segments[0].end, {1, 1}, 0, "end");
    // The text names both ends before the controls, unlike the order in which the points act along
    // the curve.
    ExpectPoint(single.segments[0].control1, {0.25, 0.25}, 0, "control1");
    ExpectPoint(single.segments[0].control2, {0.75, 0.75}, 0, "control2");
}

TEST(GColorCurveTest, FunctionOfACurveIsSampledOnceAndKept) {
    GColorCurve empty;
    EXPECT_TRUE(empty.GetFunction().IsNull());

    // x(t) = t and y(t) = t^3: the curve is y = x^3.
    GColorCurve cube = GColorCurve::FromText(GBuffer("0;0;1;1;0.333333333333;0;0.666666666667;0"));
    GSmartPtr<GFunction> f = cube.GetFunction();
    ASSERT_FALSE(f.IsNull());
    // The second call must return the object kept from the first one, not an equal one sampled
    // again.
    EXPECT_EQ(cube.GetFunction().Get(), f.Get());
    for (double x : {0.0, 0.1, 0.35, 0.5, 0.8, 1.0})
        EXPECT_NEAR(CurveValue(*f, x), x * x * x, 1e-3) << x;

    // A copy has no function and samples its own.
    GColorCurve copy(cube);
    EXPECT_TRUE(copy.function.IsNull());
    GSmartPtr<GFunction> g = copy.GetFunction();
    ASSERT_FALSE(g.IsNull());
    // Both functions are still held here, so different addresses prove different objects.
    EXPECT_NE(g.Get(), f.Get());
    GColorCurve assigned;
    assigned = cube;
    EXPECT_TRUE(assigned.function.IsNull());

    // Segments that do not join in x cannot be sampled: no function, also on the next call.
    GColorCurve gap = GColorCurve::FromText(
        GBuffer("0;0;0.4;0.4;0.1;0.1;0.3;0.3;0.6;0.6;1;1;0.7;0.7;0.9;0.9"));
    // The first segment ends at x = 0.4 and the second starts at 0.6. The failure leaves the
    // member null, so the repeated call cannot return something half built.
    EXPECT_TRUE(gap.GetFunction().IsNull());
    EXPECT_TRUE(gap.function.IsNull());
    EXPECT_TRUE(gap.GetFunction().IsNull());
}

TEST(GColorCurveTest, CurveFromAFunctionHoldsThatFunction) {
    EXPECT_EQ(GColorCurve::FromFunction(GSmartPtr<GFunction>()).segments.GetCount(), 0);

    GSampledFunction* sampled = new GSampledFunction();
    sampled->SetDomain({0, 1});
    sampled->SetRange({0, 1});
    GTable<double> samples;
    // Both ends are included, giving 65 samples; the size table below takes that count for the
    // single input.
    for (int32_t i = 0; i <= 64; ++i)
        samples.Append(std::sqrt(i / 64.0));
    sampled->SetSamples(samples, GTable<int32_t>{samples.GetCount()}, {0, 1});
    // From here the smart pointer owns the function, and the raw pointer is not used again.
    GSmartPtr<GFunction> root(sampled);
    GColorCurve curve = GColorCurve::FromFunction(root);
    // The curve returns the function it was made from. The fitted segments are an approximation
    // and do not replace it.
    EXPECT_EQ(curve.GetFunction().Get(), root.Get());
    ASSERT_GT(curve.segments.GetCount(), 0);
    EXPECT_FALSE(curve.IsIdentity());
    // The fitted segments follow the square root; the copy samples them into its own function.
    GColorCurve copy(curve);
    // The copy does not take over the original function, so this one comes from the segments. The
    // wider tolerance of 0.02 allows for fitting and sampling in turn. The points start at 0.1
    // because the root is steepest at 0, where the first sample step alone climbs to 0.125.
    GSmartPtr<GFunction> own = copy.GetFunction();
    ASSERT_FALSE(own.IsNull());
    EXPECT_NE(own.Get(), root.Get());
    for (double x : {0.1, 0.3, 0.5, 0.9})
        EXPECT_NEAR(CurveValue(*own, x), std::sqrt(x), 0.02) << x;
}

} // namespace
