/*
 * Checks the steps that turn a path into polygons for hit testing. Curves are cut into lines by a
 * tolerance, dash patterns cut polygons into open pieces, and the stroke outline is then built as
 * separate polygons for sides, caps and joins. A closed polygon does not store its closing side;
 * the flag stands for it, so a closed square holds three lines and each later step has to add the
 * fourth side itself. When a list is built from a path, the search area decides which sub-paths
 * are kept and which of their pieces are worked out in detail.
 */
#include "model/resources/GOPathPolygons.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GRectBase.h"
#include "model/GOLibraryStartup.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/resources/GOHitPolygon.h"
#include "model/resources/GOHitPolygonList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gopathpolygonstest {

using Point = GPointBase<double>;
// Compares unequal to everything, itself included, so the tests look for it with isnan.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class GOPathPolygonsTest : public ::testing::Test {
protected:
    // Each test starts the library before its body and shuts it down afterwards, so no test builds
    // on another's library state.
    void SetUp() override { ASSERT_TRUE(GOLibraryStartup()); }
    void TearDown() override { GOLibraryShutdown(); }
};

// Joins neighbouring points by near lines whose source indexes count from 1. Closing sets the flag
// and adds no line: four points give three lines either way. Fewer than two points give a polygon
// without lines.
GOHitPolygonList OpenLine(const std::vector<Point>& points, bool closed = false) {
    GOHitPolygonList list;
    GOHitPolygon& polygon = list.Append();
    for (size_t i = 0; i + 1 < points.size(); ++i)
        polygon.AddLine(points[i], points[i + 1], GOHitSegment::kNearLine, int32_t(i + 1));
    polygon.SetClosed(closed);
    return list;
}

// Caps are 0 butt, 1 round and 2 square; joins are 0 miter, 1 round and 2 bevel.
GOGraphicsState StrokeState(double width, int32_t cap, int32_t join, double miterLimit) {
    GOGraphicsState state;
    state.SetLineWidth(width);
    state.SetLineCap(cap);
    state.SetLineJoin(join);
    state.SetMiterLimit(miterLimit);
    return state;
}

// Looks at both ends of each piece. The closing side is not stored, so the first corner may occur
// just as a start and the last one just as an end.
bool HasCorner(const GOHitPolygon& polygon, const Point& corner) {
    for (int32_t i = 0; i < polygon.GetCount(); ++i) {
        for (const Point& p : {polygon[i].mStart, polygon[i].mEnd}) {
            if (std::fabs(p.mX - corner.mX) < 1e-12 && std::fabs(p.mY - corner.mY) < 1e-12)
                return true;
        }
    }
    return false;
}

// The count grows with the square root of the bend over the tolerance and is kept between 2 and
// 10000.
TEST_F(GOPathPolygonsTest, CurveSegmentCountFollowsTheSecondDifferencesWithinBounds) {
    struct Case {
        const char* name;
        Point p[4];
        double tolerance;
        int32_t count;
    };
    const double huge = 1e300;
    // The arch has the second differences (10, -10) and (-10, -10). A tolerance a hundred times
    // finer asks for about ten times the pieces, 39 and not 4. The straight curve has zero
    // differences and gets the lower bound, as does the NaN point; the huge control point and the
    // zero tolerance would ask for more than any int holds and get the upper bound.
    const std::vector<Case> cases = {
        {"arch at tolerance 1", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 1, 4},
        {"arch at tolerance 0.01", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 0.01, 39},
        {"straight curve", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 1, 2},
        {"NaN point", {{0, 0}, {kNaN, 0}, {2, 0}, {3, 0}}, 1, 2},
        {"huge control", {{0, 0}, {huge, huge}, {2, 0}, {3, 0}}, 1, 10000},
        {"tolerance zero", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 0, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CurveSegmentCount(c.p[0], c.p[1], c.p[2], c.p[3], c.tolerance), c.count);
    }
}

// Cuts the curve into four pieces and compares the inner joints with the curve's own formula. The
// first joint, at t = 1/4, lies at x 1.5625 and y 5.6265625.
TEST_F(GOPathPolygonsTest, FlattenedCurveRunsThroughTheCurveAndEndsExactlyAtItsEnd) {
    GOHitPolygon polygon;
    polygon.AddFlattenedCurve(Point(0, 0), Point(0, 10), Point(10, 10), Point(10, 0.1), 4, 7);
    ASSERT_EQ(polygon.GetCount(), 4);
    // The Bernstein form of the curve at t = 1/4, 1/2, 3/4, then the end itself.
    const double ys[] = {0.1 * 0.015625 + 10 * (3 * 0.25 * 0.5625 + 3 * 0.0625 * 0.75),
                         0.1 * 0.125 + 10 * 0.75,
                         0.1 * 0.421875 + 10 * (3 * 0.75 * 0.0625 + 3 * 0.5625 * 0.25)};
    const double xs[] = {10 * (3 * 0.0625 * 0.75 + 0.015625), 5,
                         10 * (3 * 0.5625 * 0.25 + 0.421875)};
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(polygon[i].mEnd.mX, xs[i], 1e-12);
        EXPECT_NEAR(polygon[i].mEnd.mY, ys[i], 1e-12);
        // Each piece must begin at exactly the value where the one before it ended, or the outline
        // would have gaps.
        EXPECT_EQ(polygon[i + 1].mStart.mX, polygon[i].mEnd.mX);
    }
    // Exact comparison on purpose: the last piece has to end on the given point itself and not on
    // a computed value that is merely close. 0.1 has no exact binary form, so rounding on the way
    // would show.
    EXPECT_EQ(polygon[3].mEnd.mX, 10);
    EXPECT_EQ(polygon[3].mEnd.mY, 0.1);
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(polygon[i].mKind, GOHitSegment::kNearLine);
        // All pieces keep the index of the one curve they come from.
        EXPECT_EQ(polygon[i].mSourceIndex, 7);
        EXPECT_EQ(polygon[i].mControl1.mX, 0);
    }
}

TEST_F(GOPathPolygonsTest, BezierLengthMeasuresTheCurve) {
    struct Case {
        const char* name;
        Point p[4];
        double length;
        double within;
    };
    // The usual control distance for drawing a quarter circle of radius 1 with a cubic curve. The
    // curve runs slightly outside the true circle, so its length is 1.57102 and not pi / 2 =
    // 1.57080.
    const double k = 0.552284749831;
    const std::vector<Case> cases = {
        {"straight curve: its chord", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 3, 0},
        // Independently: 10^6 chords of the curve summed in Python.
        {"quarter circle", {{1, 0}, {1, k}, {k, 1}, {0, 1}}, 1.57101669807385, 1e-4},
        {"NaN stops", {{0, 0}, {kNaN, 0}, {2, 5}, {3, 0}}, kNaN, 0},
        {"huge ends", {{0, 0}, {1e308, -1e308}, {-1e308, 1e308}, {3, 0}}, kNaN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double length = BezierLength(c.p[0], c.p[1], c.p[2], c.p[3], 1e-4);
        // A NaN here means that no particular length is expected. Differences of the 1e308 points
        // overflow to infinity, so for this case and the NaN point the test is just that the call
        // returns.
        if (std::isnan(c.length))
            continue; // it came back: no hang, no unbounded recursion
        EXPECT_NEAR(length, c.length, c.within);
    }
}

// The dash starts and ends along the line from (0, 0) to (10, 0).
std::vector<std::pair<double, double>> DashesOf(const std::vector<double>& array, double phase,
                                                const GRectBase<double>& area) {
    // Lays the pattern on a line along the x axis, where the x values alone describe a dash.
    GOGraphicsState state;
    state.SetDashPattern(GTable<double>(array.data(), int32_t(array.size())), phase);
    GOHitPolygonList dashed;
    ApplyDashPattern(OpenLine({{0, 0}, {10, 0}}), dashed, state, area);
    std::vector<std::pair<double, double>> out;
    for (int32_t i = 0; i < dashed.GetCount(); ++i) {
        EXPECT_GT(dashed[i].GetCount(), 0);
        // From the start of the dash's first piece to the end of its last, since a dash may
        // consist of several pieces.
        out.emplace_back(dashed[i][0].mStart.mX, dashed[i][dashed[i].GetCount() - 1].mEnd.mX);
    }
    return out;
}

// A phase moves the start into the pattern, an odd number of entries is run through twice, and an
// array that cannot be used leaves the line whole.
TEST_F(GOPathPolygonsTest, DashArraysAreCutAlongTheLine) {
    struct Case {
        const char* name;
        std::vector<double> array;
        double phase;
        GRectBase<double> area;
        std::vector<std::pair<double, double>> dashes;
    };
    const GRectBase<double> all(-1, -1, 11, 1);
    // [3 0 0] doubled is 3 on, 0 off, 0 on, 3 off, 0 on, 0 off, so the visible dashes are 0 to 3
    // and 6 to 9, as with [3]. In [0 2] the zero dash gets the length 1e-6, which makes the period
    // 2.000001 and shifts each dash by a further 1e-6. Phase 7 in [2 1] is two periods of 3 plus
    // 1, so it gives the same dashes as phase 1.
    const std::vector<Case> cases = {
        {"[3 0 0] is [3]", {3, 0, 0}, 0, all, {{0, 3}, {6, 9}}},
        {"[0 2] is [1e-6 2]",
         {0, 2},
         0,
         all,
         {{0, 1e-6},
          {2.000001, 2.000002},
          {4.000002, 4.000003},
          {6.000003, 6.000004},
          {8.000004, 8.000005}}},
        {"phase inside the first dash", {2, 1}, 1, all, {{0, 1}, {2, 4}, {5, 7}, {8, 10}}},
        {"phase past a whole period", {2, 1}, 7, all, {{0, 1}, {2, 4}, {5, 7}, {8, 10}}},
        {"dashes outside the area removed",
         {3, 0, 0},
         0,
         GRectBase<double>(5, -1, 6.5, 1),
         {{6, 9}}},
        {"all zeros leave the line undashed", {0, 0}, 0, all, {{0, 10}}},
        {"a negative entry leaves it undashed", {2, -1}, 0, all, {{0, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dashes = DashesOf(c.array, c.phase, c.area);
        // Must stop the test on failure, because the loop indexes both lists by the size of one.
        ASSERT_EQ(dashes.size(), c.dashes.size());
        for (size_t i = 0; i < dashes.size(); ++i) {
            // The tolerance is well below 1e-6, so the lengthened zero dashes are really told
            // apart.
            EXPECT_NEAR(dashes[i].first, c.dashes[i].first, 1e-9) << i;
            EXPECT_NEAR(dashes[i].second, c.dashes[i].second, 1e-9) << i;
        }
    }
}

// The square's outline is 40 long, so dashes of 5 with gaps of 5 give four dashes, each starting
// at a corner. The fourth lies on the closing side, which shows that this side is dashed too
// although it is not stored.
TEST_F(GOPathPolygonsTest, AClosedPolygonsFirstDashStartsWithAShortLineFromTheClosingSide) {
    GOGraphicsState state;
    state.SetDashPattern(GTable<double>{5, 5}, 0);
    GOHitPolygonList dashed;
    ApplyDashPattern(OpenLine({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true), dashed, state,
                     GRectBase<double>(-1, -1, 11, 11));
    ASSERT_EQ(dashed.GetCount(), 4);
    const GOHitSegment& lead = dashed[0][0];
    // The closing line (0, 10) -> (0, 0), its start minus its end halved twenty times.
    EXPECT_EQ(lead.mStart.mX, 0);
    EXPECT_EQ(lead.mStart.mY, 10.0 / 1048576);
    EXPECT_EQ(lead.mEnd.mX, 0);
    EXPECT_EQ(lead.mEnd.mY, 0);
    // The short lead belongs to no segment of the source, hence the index -1.
    EXPECT_EQ(lead.mSourceIndex, -1);
    EXPECT_EQ(dashed[0][1].mEnd.mX, 5);
    for (int32_t i = 0; i < dashed.GetCount(); ++i)
        EXPECT_FALSE(dashed[i].IsClosed());
}

// A period of 2e-7 along 1000 units would make 5e9 dashes, more than an int32_t can count. The one
// line comes back whole.
TEST_F(GOPathPolygonsTest, TooManyDashesStrokeThePolygonSolid) {
    GOGraphicsState state;
    state.SetDashPattern(GTable<double>{1e-7, 1e-7}, 0);
    GOHitPolygonList dashed;
    ApplyDashPattern(OpenLine({{0, 0}, {1e3, 0}}), dashed, state,
                     GRectBase<double>(-1, -1, 1e3, 1));
    ASSERT_EQ(dashed.GetCount(), 1);
    EXPECT_EQ(dashed[0].GetCount(), 1);
}

// A line from a point to itself has no direction to set a butt or square cap by, so just the round
// cap leaves a mark: a closed polygon around the point with half the width, 2, as its radius.
TEST_F(GOPathPolygonsTest, ASinglePointIsACircleWithRoundCapsAndNothingElse) {
    struct Case {
        const char* name;
        int32_t cap;
        int32_t polygons;
    };
    for (const Case& c : std::vector<Case>{{"round", 1, 1}, {"butt", 0, 0}, {"square", 2, 0}}) {
        SCOPED_TRACE(c.name);
        GOHitPolygonList point;
        point.Append().AddLine(Point(5, 5), Point(5, 5), GOHitSegment::kNearLine, 1);
        GOHitPolygonList out;
        BuildStrokeOutline(point, StrokeState(4, c.cap, 0, 10), out, 1);
        ASSERT_EQ(out.GetCount(), c.polygons);
        // Without a polygon there is no first element for the checks below to read.
        if (c.polygons == 0)
            continue;
        EXPECT_TRUE(out[0].IsClosed());
        EXPECT_GE(out[0].GetCount(), 7);
        for (int32_t i = 0; i < out[0].GetCount(); ++i)
            EXPECT_NEAR(std::hypot(out[0][i].mEnd.mX - 5, out[0][i].mEnd.mY - 5), 2, 2e-3);
    }
}

// With width 2 the outer edges of the two sides end at (10, -1) and (11, 0). A miter carries them
// on to their crossing at (11, -1), while a bevel joins them directly. At a right angle the miter
// length is about 1.41 times the width, so limit 10 allows it and limit 1 turns it into a bevel.
TEST_F(GOPathPolygonsTest, ARightAngleJoinsByItsMiterLimit) {
    struct Case {
        const char* name;
        int32_t join;
        double limit;
        int32_t corners;
        Point corner;
    };
    const std::vector<Case> cases = {
        {"miter limit 10: square corner", 0, 10, 4, Point(11, -1)},
        {"miter limit 1: bevel", 0, 1, 3, Point(11, 0)},
        {"bevel", 2, 10, 3, Point(11, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOHitPolygonList out;
        BuildStrokeOutline(OpenLine({{0, 0}, {10, 0}, {10, 10}}),
                           StrokeState(2, 0, c.join, c.limit), out, 1);
        // Two side quadrilaterals (butt caps add nothing), then the join.
        ASSERT_EQ(out.GetCount(), 3);
        const GOHitPolygon& join = out[2];
        // The closing side is not stored, so a polygon has one corner more than it has lines.
        EXPECT_EQ(join.GetCount() + 1, c.corners);
        EXPECT_TRUE(HasCorner(join, Point(10, 0)));
        EXPECT_TRUE(HasCorner(join, Point(10, -1)));
        EXPECT_TRUE(HasCorner(join, c.corner));
        EXPECT_TRUE(HasCorner(out[0], Point(0, 1)) && HasCorner(out[0], Point(10, -1)));
    }
}

// Butt caps add no polygon. Round and square caps add one at each end and reach half the width, 1,
// beyond the line, the square one with its full corner at (11, 1).
TEST_F(GOPathPolygonsTest, CapsOfAnOpenLine) {
    struct Case {
        const char* name;
        int32_t cap;
        int32_t polygons;
        Point farthest;
    };
    const std::vector<Case> cases = {
        {"butt", 0, 1, Point(10, 1)},
        {"round", 1, 3, Point(11, 0)},
        {"square", 2, 3, Point(11, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOHitPolygonList out;
        BuildStrokeOutline(OpenLine({{0, 0}, {10, 0}}), StrokeState(2, c.cap, 0, 10), out, 0.01);
        ASSERT_EQ(out.GetCount(), c.polygons);
        bool found = false;
        double reach = 0;
        for (int32_t i = 0; i < out.GetCount(); ++i) {
            found = found || HasCorner(out[i], c.farthest);
            for (int32_t k = 0; k < out[i].GetCount(); ++k)
                reach = std::max(reach, out[i][k].mEnd.mX);
        }
        EXPECT_TRUE(found);
        // The farthest point must be hit exactly and nothing may stick out past it.
        EXPECT_EQ(reach, c.farthest.mX);
    }
}

// The ends of a closed outline meet, so its first corner needs a join where an open line would
// have two caps.
TEST_F(GOPathPolygonsTest, AClosedRectangleIsJoinedAtAllFourCorners) {
    struct Case {
        const char* name;
        int32_t join;
    };
    for (const Case& c : std::vector<Case>{{"bevel", 2}, {"round", 1}, {"miter", 0}}) {
        SCOPED_TRACE(c.name);
        GOPathSegments segments;
        segments.AddRect(Point(0, 0), Point(10, 10));
        GOHitPolygonList centre;
        AppendSubpathSegments(segments, centre.Append());
        // Three lines are stored for the rectangle; the fourth side exists just through the closed
        // flag.
        ASSERT_EQ(centre[0].GetCount(), 3);
        EXPECT_TRUE(centre[0].IsClosed());
        GOHitPolygonList out;
        BuildStrokeOutline(centre, StrokeState(2, 0, c.join, 10), out, 0.1);
        // Four sides, the closing one included, and four joins; no caps.
        ASSERT_EQ(out.GetCount(), 8);
        int32_t joinsAtStart = 0;
        // A join starts at its corner on the centre line, while the sides start half a width away
        // from it. Counting the polygons that start at (0, 0) therefore counts the joins there,
        // and exactly one is right.
        for (int32_t i = 0; i < out.GetCount(); ++i)
            joinsAtStart += out[i][0].mStart.mX == 0 && out[i][0].mStart.mY == 0 ? 1 : 0;
        EXPECT_EQ(joinsAtStart, 1) << "the join at the start point";
    }
}

// The kinds are written as digits: 0 for a near line, 1 for a far line, 2 for a curve kept whole
// because it is far. The path has an open sub-path of line, curve, line and a square from (100,
// 100) to (105, 105), and no area here is near both.
TEST_F(GOPathPolygonsTest, SubPathsFarFromTheAreaAreLeftOutAndFarPiecesMarked) {
    GOGraphicsState state;
    GOPathSegments segments;
    segments.MoveTo(Point(0, 0));
    segments.LineTo(Point(10, 0));
    segments.CurveTo(Point(20, 0), Point(20, 10), Point(10, 10));
    segments.LineTo(Point(0, 10));
    segments.AddRect(Point(100, 100), Point(5, 5));
    GOPath path(state, segments, GMatrix());
    struct Case {
        const char* name;
        GRectBase<double> area;
        std::vector<std::string> kinds; // per polygon, its pieces' kinds
    };
    const std::vector<Case> cases = {
        {"nothing near", GRectBase<double>(50, 50, 60, 60), {}},
        {"the square: its lower side far", GRectBase<double>(104, 104, 110, 110), {"100"}},
        {"the first line only", GRectBase<double>(2, -1, 3, 1), {"021"}},
        {"the curve",
         GRectBase<double>(16, 4, 17, 6),
         {"1" +
          std::string(size_t(CurveSegmentCount(Point(10, 0), Point(20, 0), Point(20, 10),
                                               Point(10, 10), 1)),
                      '0') +
          "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOHitPolygonList list;
        list.BuildFromPath(c.area, path, 1);
        ASSERT_EQ(list.GetCount(), int32_t(c.kinds.size()));
        for (int32_t i = 0; i < list.GetCount(); ++i) {
            std::string kinds;
            for (int32_t k = 0; k < list[i].GetCount(); ++k)
                kinds += char('0' + list[i][k].mKind);
            EXPECT_EQ(kinds, c.kinds[size_t(i)]);
        }
    }
}

// The area is given in the space outside the path's matrix, so it is mapped back through the
// matrix before being widened by what the stroke can reach.
TEST_F(GOPathPolygonsTest, TheSearchAreaIsMappedIntoThePathAndWidenedByTheStroke) {
    GOGraphicsState state;
    GOPathSegments segments;
    segments.MoveTo(Point(0, 0));
    segments.LineTo(Point(10, 0));
    struct Case {
        const char* name;
        bool stroked;
        int32_t join;
        GRectBase<double> area;
        bool kept;
    };
    // Under (2 0 0 2 0 0) the line lies at y 0 and the area 3 above it is 1.5 above in the path.
    const std::vector<Case> cases = {
        {"unstroked misses", false, 2, GRectBase<double>(2, 3, 4, 4), false},
        {"width 2 bevel misses", true, 2, GRectBase<double>(2, 3, 4, 4), false},
        {"width 2 miter 10 reaches", true, 0, GRectBase<double>(2, 3, 4, 4), true},
        {"width 2 bevel reaches nearer", true, 2, GRectBase<double>(2, 1.9, 4, 4), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOPath path(state, segments, GMatrix());
        path.SetMatrix(GMatrix(2, 0, 0, 2, 0, 0));
        path.SetPaintStroke(c.stroked);
        path.SetLineWidth(2);
        path.SetLineJoin(c.join);
        path.SetMiterLimit(10);
        GOHitPolygonList list;
        list.BuildFromPath(c.area, path, 1);
        EXPECT_EQ(list.GetCount(), c.kept ? 1 : 0);
    }
}

// Changes a point and the length of the copy. Sharing at either level, list or polygon, would let
// one of the changes show in the original.
TEST_F(GOPathPolygonsTest, CopiesOfAListAreDeep) {
    GOHitPolygonList list = OpenLine({{0, 0}, {1, 0}, {1, 1}});
    GOHitPolygonList copy(list);
    copy[0][0].mEnd.mX = 5;
    copy.Append();
    EXPECT_EQ(list[0][0].mEnd.mX, 1);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(copy.GetCount(), 2);
}

} // namespace gopathpolygonstest
