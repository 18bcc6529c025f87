/*
 * Drives the subpath builder with small hand-made outlines and checks the points, closing state,
 * curve runs and bounds of what it hands out. A move begins a subpath, lines and curves append to
 * it, and End or Close delivers the result. The finished subpath is then walked segment by
 * segment, or handed to an accumulator that gathers subpaths and a fill rule into a compound.
 */
#include "graphics/geometry/YAGLSubpathBuilder.h"
#include "graphics/geometry/YAGLCompound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace yaglsubpathbuildertest {

using YAGL::Point;
using YAGL::SegmentIterator;
using YAGL::Subpath;
using YAGL::SubpathBuilder;
using YAGL::SubpathPtr;

TEST(YAGLSubpathBuilderTest, LoneMoveIsOnePointWithItsBox) {
    SubpathBuilder builder;
    builder.MoveTo({2, 3});
    const SubpathPtr s = builder.End();
    ASSERT_TRUE(s);
    ASSERT_EQ(s->points.size(), 1u);
    EXPECT_EQ(s->closed, 0);
    EXPECT_TRUE(s->curveRuns.empty());
    EXPECT_EQ(s->bounds.x, 2.0);
    EXPECT_EQ(s->bounds.y, 3.0);
    EXPECT_EQ(s->bounds.width, 0.0);
    EXPECT_EQ(s->bounds.height, 0.0);
    // A box without width or height still counts as non-empty, because it holds the one point.
    EXPECT_EQ(s->bounds.empty, 0);
    // A segment needs two points, so the iterator of a lone move is at its end from the start.
    EXPECT_TRUE(SegmentIterator(*s).AtEnd());
    EXPECT_FALSE(builder.HasSubpath());
    // Nothing begun: the calls are ignored and nothing is handed out.
    builder.LineTo({1, 1});
    EXPECT_FALSE(builder.End());
    EXPECT_FALSE(builder.Close());
}

TEST(YAGLSubpathBuilderTest, ClosedStatesAndRuns) {
    struct Case {
        const char* name;
        // Each m or l takes one entry of points and each c takes three, two controls and an end,
        // so both lists must agree or the index below runs past the end.
        std::vector<char> calls; // m, l, c, with the points below in turn
        std::vector<Point> points;
        bool close;
        // 0 is open, 1 is closed by a line to an appended copy of the start, and 2 is closed where
        // the last point already equals the start, with nothing appended. The triangle thus grows
        // from 3 to 4 points in state 1, while the outline already back at (0,0) keeps its 4.
        int32_t closed;
        size_t pointCount;
        // Half-open index ranges into the points, leaving out the point a run starts from. In
        // move, curve, line, curve the indices are 0, 1 to 3, 4 and 5 to 7, which gives {1, 4} and
        // {5, 8}; adjacent curves merge into one range.
        std::vector<std::pair<int64_t, int64_t>> runs;
    };
    // NaN compares unequal even to itself, so closing a lone NaN move still appends a copy of the
    // start: 2 points, state 1.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"open triangle", {'m', 'l', 'l'}, {{0, 0}, {5, 0}, {5, 5}}, false, 0, 3, {}},
        {"closed by an appended line", {'m', 'l', 'l'}, {{0, 0}, {5, 0}, {5, 5}}, true, 1, 4, {}},
        {"closed at the start",
         {'m', 'l', 'l', 'l'},
         {{0, 0}, {5, 0}, {5, 5}, {0, 0}},
         true,
         2,
         4,
         {}},
        {"two curves in a row: one run",
         {'m', 'c', 'c'},
         {{0, 0}, {1, 1}, {2, 1}, {3, 0}, {4, -1}, {5, -1}, {6, 0}},
         false,
         0,
         7,
         {{1, 7}}},
        {"a line between: two runs",
         {'m', 'c', 'l', 'c'},
         {{0, 0}, {1, 1}, {2, 1}, {3, 0}, {4, 0}, {5, 1}, {6, 1}, {7, 0}},
         false,
         0,
         8,
         {{1, 4}, {5, 8}}},
        {"curve closed back at the start",
         {'m', 'c'},
         {{0, 0}, {1, 1}, {2, 1}, {0, 0}},
         true,
         2,
         4,
         {{1, 4}}},
        {"curve closed by a line: the run ends before it",
         {'m', 'c'},
         {{0, 0}, {1, 1}, {2, 1}, {3, 0}},
         true,
         1,
         5,
         {{1, 4}}},
        {"NaN last point counts as different", {'m', 'l'}, {{0, 0}, {nan, 0}}, true, 1, 3, {}},
        {"NaN start never equals itself", {'m'}, {{nan, nan}}, true, 1, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SubpathBuilder builder;
        size_t next = 0;
        for (char call : c.calls) {
            if (call == 'm') {
                builder.MoveTo(c.points[next++]);
            } else if (call == 'l') {
                builder.LineTo(c.points[next++]);
            } else {
                builder.CurveTo(c.points[next], c.points[next + 1], c.points[next + 2]);
                next += 3;
            }
        }
        // Both calls hand out the subpath; only Close may add a point to it.
        const SubpathPtr s = c.close ? builder.Close() : builder.End();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->closed, c.closed);
        EXPECT_EQ(s->points.size(), c.pointCount);
        EXPECT_EQ(s->curveRuns, c.runs);
    }
}

TEST(YAGLSubpathBuilderTest, SegmentsInOrderWithTheClosingLine) {
    SubpathBuilder builder;
    builder.MoveTo({0, 0});
    builder.LineTo({10, 0});
    builder.CurveTo({12, 2}, {12, 8}, {10, 10});
    builder.LineTo({0, 10});
    // The last point (0,10) differs from the start, so closing appends (0,0) and creates the
    // fourth segment expected below.
    const SubpathPtr s = builder.Close();
    const double inf = std::numeric_limits<double>::infinity();
    struct Expected {
        bool curve;
        Point p0, c1, c2, p1;
        bool closing;
    };
    // Lines carry infinity in both controls, and each segment starts where the one before it
    // ended.
    const Expected expected[] = {
        {false, {0, 0}, {inf, inf}, {inf, inf}, {10, 0}, false},
        {true, {10, 0}, {12, 2}, {12, 8}, {10, 10}, false},
        {false, {10, 10}, {inf, inf}, {inf, inf}, {0, 10}, false},
        {false, {0, 10}, {inf, inf}, {inf, inf}, {0, 0}, true},
    };
    SegmentIterator it(*s);
    for (const Expected& e : expected) {
        SCOPED_TRACE(testing::Message() << "segment at index " << it.Index());
        ASSERT_FALSE(it.AtEnd());
        const YAGL::SubpathSegment segment = it.Segment();
        EXPECT_EQ(segment.IsCurve(), e.curve);
        EXPECT_EQ(it.IsCurve(), e.curve);
        EXPECT_EQ(segment.p0.x, e.p0.x);
        EXPECT_EQ(segment.p0.y, e.p0.y);
        // Infinity equals infinity, so the same comparison serves lines and curves; a NaN
        // placeholder would fail it.
        EXPECT_EQ(segment.c1.x, e.c1.x);
        EXPECT_EQ(segment.c2.y, e.c2.y);
        EXPECT_EQ(segment.p1.x, e.p1.x);
        EXPECT_EQ(segment.p1.y, e.p1.y);
        // Only the line added by Close reports true; the line to (0,10) before it is an ordinary
        // one.
        EXPECT_EQ(it.IsClosingLine(), e.closing);
        ++it;
    }
    EXPECT_TRUE(it.AtEnd());
    // An iterator stepped past the last segment must equal the one made by End, so loops may
    // compare against either form.
    EXPECT_TRUE(it == SegmentIterator::End(*s));
    EXPECT_TRUE(SegmentIterator::Begin(*s) != it);
}

TEST(YAGLSubpathBuilderTest, CurveBoundsReachTheRoundedExtremes) {
    struct Case {
        const char* name;
        Point p0, c1, c2, p3;
        // The expected box is an origin with a size, rounded outward to whole units. The left
        // bulge reaches x = -22.5, so its left edge moves to -23 while the right edge stays at 0,
        // giving width 23.
        double x, y, width, height;
    };
    // Extremes by hand: (0,0) (0,100) (100,100) (100,0) peaks at y = 75 for t = 0.5; the
    // bulge of (0,0) (-30,10) (-30,20) (0,30) reaches x = -22.5; (0,0) (1.5,3) (2.5,3) (4,0)
    // peaks at y = 2.25, widened to 3.
    const Case cases[] = {
        {"arch", {0, 0}, {0, 100}, {100, 100}, {100, 0}, 0, 0, 100, 75},
        {"left bulge", {0, 0}, {-30, 10}, {-30, 20}, {0, 30}, -23, 0, 23, 30},
        {"small arch widened to whole units", {0, 0}, {1.5, 3}, {2.5, 3}, {4, 0}, 0, 0, 4, 3},
        {"controls inside the end box", {0, 0}, {2, 1}, {3, 2}, {5, 5}, 0, 0, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SubpathBuilder builder;
        builder.MoveTo(c.p0);
        builder.CurveTo(c.c1, c.c2, c.p3);
        const SubpathPtr s = builder.End();
        EXPECT_EQ(s->bounds.x, c.x);
        EXPECT_EQ(s->bounds.y, c.y);
        EXPECT_EQ(s->bounds.width, c.width);
        EXPECT_EQ(s->bounds.height, c.height);
    }
}

TEST(YAGLSubpathBuilderTest, AccumulatorCollectsAndStartsAfresh) {
    YAGL::CompoundAccumulator accumulator;
    // Taking from an unused accumulator gives an empty compound with fill rule 0, not a null
    // handle.
    const YAGL::CompoundPtr untouched = accumulator.TakeCompound();
    ASSERT_TRUE(untouched);
    EXPECT_TRUE(untouched->subpaths.empty());
    EXPECT_EQ(untouched->fillRule, 0);

    SubpathBuilder builder;
    builder.MoveTo({1, 1});
    const SubpathPtr s = builder.End();
    accumulator.SetFillRule(1);
    accumulator.AddSubpath(s);
    // The same subpath is added twice on purpose: duplicates are kept, so the count below is 2.
    accumulator.AddSubpath(s);
    const YAGL::CompoundPtr full = accumulator.TakeCompound();
    EXPECT_EQ(full->subpaths.size(), 2u);
    EXPECT_EQ(full->subpaths[0], s);
    EXPECT_EQ(full->fillRule, 1);
    EXPECT_TRUE(accumulator.TakeCompound()->subpaths.empty());
}

} // namespace yaglsubpathbuildertest
