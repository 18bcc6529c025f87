/*
 * Checks the operations that send subpaths to a contour engine, transform them, or collect engine
 * calls back into a compound. Feeding tests run a built subpath through a matrix into a recording
 * engine and compare the logged calls, whose order matters as much as their coordinates. Transform
 * tests compare the points and handles of source and result. The compound engine tests go the
 * other way: they issue contour calls and inspect the subpaths that come out.
 */
#include "graphics/geometry/YAGLSubpathOperations.h"
#include "graphics/geometry/YAGLCompoundEngine.h"
#include "graphics/geometry/YAGLSubpathBuilder.h"

#include "core/geometry/GMatrix.h"
#include "tests/graphics/geometry/RecordingContourEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace yaglsubpathoperationstest {

using YAGL::Point;
using YAGL::SubpathBuilder;
using YAGL::SubpathPtr;
using Calls = std::vector<std::string>;

// Common outline for several tests: 5 points when open. Closing it appends (0,0), because the
// curve ends at (10,10), which makes 6 points and closed state 1.
SubpathPtr LineCurveSubpath(bool close) {
    SubpathBuilder builder;
    builder.MoveTo({0, 0});
    builder.LineTo({10, 0});
    builder.CurveTo({12, 2}, {12, 8}, {10, 10});
    return close ? builder.Close() : builder.End();
}

TEST(YAGLSubpathOperationsTest, FeedOrdersCallsAndCloses) {
    struct Case {
        const char* name;
        bool closeSubpath;
        // Forcing ends an open subpath with C instead of E but sends no line back to the start;
        // that line appears only when the subpath itself holds it.
        bool force;
        GMatrix matrix;
        Calls expected;
    };
    const Case cases[] = {
        {"open, identity", false, false, GMatrix(), {"M 0 0", "L 10 0", "Q 12 2 12 8 10 10", "E"}},
        {"open, forced close",
         false,
         true,
         GMatrix(),
         {"M 0 0", "L 10 0", "Q 12 2 12 8 10 10", "C"}},
        {"closed: the closing line as a line",
         true,
         false,
         GMatrix(),
         {"M 0 0", "L 10 0", "Q 12 2 12 8 10 10", "L 0 0", "C"}},
        {"mapped by (2, 0, 0, -1, 5, 7)",
         false,
         false,
         GMatrix(2, 0, 0, -1, 5, 7),
         {"M 5 7", "L 25 7", "Q 29 5 29 -1 25 -3", "E"}},
    };
    // In the mapped case x becomes 2x + 5 and y becomes 7 - y, applied to control points too: the
    // control (12,8) arrives as (29,-1).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingContourEngine engine;
        YAGL::Feed(*LineCurveSubpath(c.closeSubpath), engine, c.force, c.matrix);
        EXPECT_EQ(engine.Calls, c.expected);
    }
}

TEST(YAGLSubpathOperationsTest, FeedClampsAndNeverPassesNaN) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double in;
        double out;
    };
    // Values beyond the limit stop at it, infinities included, and NaN becomes 0. The entry
    // 536370910.5 lies just inside and must pass with its fraction intact, so clamping may not
    // round.
    const Case cases[] = {
        {1e12, 536370911.0}, {-1e12, -536370911.0},      {inf, 536370911.0}, {-inf, -536370911.0},
        {nan, 0.0},          {536370910.5, 536370910.5}, {-12.25, -12.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "coordinate " << c.in);
        SubpathBuilder builder;
        // The value goes in once as x and once as y, so both coordinates are covered, in a move as
        // well as in a line.
        builder.MoveTo({c.in, 1});
        builder.LineTo({2, c.in});
        RecordingContourEngine engine;
        YAGL::Feed(*builder.End(), engine, false, GMatrix());
        const std::string v = RecordingContourEngine::Num(c.out);
        EXPECT_EQ(engine.Calls, (Calls{"M " + v + " 1", "L 2 " + v, "E"}));
    }
    // Through the matrix: 1e9 * 1000 is clamped after mapping.
    SubpathBuilder builder;
    builder.MoveTo({1e9, 0});
    RecordingContourEngine engine;
    YAGL::Feed(*builder.End(), engine, false, GMatrix(1000, 0, 0, 1, 0, 0));
    EXPECT_EQ(engine.Calls, (Calls{"M 536370911 0", "E"}));
}

TEST(YAGLSubpathOperationsTest, FeedCompoundAndRectangle) {
    YAGL::CompoundAccumulator accumulator;
    accumulator.AddSubpath(LineCurveSubpath(false));
    SubpathBuilder builder;
    builder.MoveTo({3, 4});
    accumulator.AddSubpath(builder.End());
    accumulator.SetFillRule(1);
    RecordingContourEngine engine;
    YAGL::Feed(*accumulator.TakeCompound(), engine, false, GMatrix());
    // Subpaths arrive in the order they were added, each with its own end call, and a lone point
    // still gives a move and an end. The fill rule of 1 produces no F entry.
    EXPECT_EQ(engine.Calls, (Calls{"M 0 0", "L 10 0", "Q 12 2 12 8 10 10", "E", "M 3 4", "E"}));

    RecordingContourEngine up;
    // The numbers are two x values, then two y values. The flag picks which y the outline starts
    // from, 2 when true and 7 when false, which reverses the winding; x runs from 1 to 5 first
    // either way.
    YAGL::FeedRectangle(up, 1, 5, 2, 7, true);
    EXPECT_EQ(up.Calls, (Calls{"F 0", "M 1 2", "L 5 2", "L 5 7", "L 1 7", "C"}));
    RecordingContourEngine down;
    YAGL::FeedRectangle(down, 1, 5, 2, 7, false);
    EXPECT_EQ(down.Calls, (Calls{"F 0", "M 1 7", "L 5 7", "L 5 2", "L 1 2", "C"}));
}

TEST(YAGLSubpathOperationsTest, TransformKeepsIdentityAndCurves) {
    const SubpathPtr source = LineCurveSubpath(true);
    const double one = 1.0;
    // Two representable steps above 1. Together with the tiny entries and the negative zero below
    // it must still count as identity, so the source handle itself comes back; a shift of 1e-300
    // is already too large for that.
    const double nearOne = std::nextafter(std::nextafter(one, 2.0), 2.0);
    const double tiny = 4 * std::numeric_limits<double>::denorm_min();
    EXPECT_EQ(YAGL::TransformSubpath(source, GMatrix()), source);
    EXPECT_EQ(YAGL::TransformSubpath(source, GMatrix(nearOne, tiny, -tiny, 1, -0.0, tiny)), source);
    EXPECT_NE(YAGL::TransformSubpath(source, GMatrix(1, 0, 0, 1, 1e-300, 0)), source);
    EXPECT_FALSE(YAGL::TransformSubpath(nullptr, GMatrix(2, 0, 0, 2, 0, 0)));

    // A quarter turn with a shift: x becomes 100 - y and y becomes the old x, so (12,8) lands on
    // (92,12).
    const SubpathPtr moved = YAGL::TransformSubpath(source, GMatrix(0, 1, -1, 0, 100, 0));
    ASSERT_TRUE(moved);
    // Closed 1 comes out closed 2: the closing line is copied as a line.
    EXPECT_EQ(source->closed, 1);
    EXPECT_EQ(moved->closed, 2);
    EXPECT_EQ(moved->curveRuns, source->curveRuns);
    // The mapped closing point equals the mapped start, both (100,0), so no seventh point is
    // added.
    ASSERT_EQ(moved->points.size(), source->points.size());
    for (size_t i = 0; i < source->points.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "point " << i);
        EXPECT_EQ(moved->points[i].x, 100 - source->points[i].y);
        EXPECT_EQ(moved->points[i].y, source->points[i].x);
    }

    // A mapped NaN becomes 0 rather than travel on to the engines.
    SubpathBuilder builder;
    builder.MoveTo({std::numeric_limits<double>::quiet_NaN(), 5});
    const SubpathPtr withNaN = YAGL::TransformSubpath(builder.End(), GMatrix(2, 0, 0, 2, 0, 0));
    EXPECT_EQ(withNaN->points[0].x, 0.0);
    // Only x is replaced. Since 0 times NaN is NaN, the x value must not reach y through the
    // matrix's zero entry, and y stays 2 * 5 = 10.
    EXPECT_EQ(withNaN->points[0].y, 10.0);
}

TEST(YAGLSubpathOperationsTest, CompoundEngineCollectsContours) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; each works only
        // on the engine passed in.
        void (*drive)(YAGL::CompoundEngine&);
        std::vector<size_t> pointCounts;
    };
    const Case cases[] = {
        {"nothing", [](YAGL::CompoundEngine&) {}, {}},
        {"a move while open drops that contour",
         [](YAGL::CompoundEngine& e) {
             e.MoveTo(0.0, 0.0);
             // The second move discards the open contour, so the result is one subpath of 2
             // points, not two subpaths.
             e.MoveTo(1.0, 1.0);
             e.LineTo(2.0, 2.0);
             e.EndContour();
         },
         {2}},
        {"single point contour is kept",
         [](YAGL::CompoundEngine& e) {
             e.MoveTo(2.0, 3.0);
             e.EndContour();
         },
         {1}},
        {"closed and open contours, curves in every form",
         [](YAGL::CompoundEngine& e) {
             e.MoveTo(ADT::TIntPoint{0, 0});
             e.CurveTo(ADT::TDoublePoint{1, 1}, ADT::TDoublePoint{2, 1}, ADT::TDoublePoint{3, 0});
             // The casts select the integer overload. The contour now has 1 + 3 + 3 = 7 points,
             // and closing from (6,0) back to (0,0) appends the eighth.
             e.CurveTo(int32_t(4), int32_t(1), int32_t(5), int32_t(1), int32_t(6), int32_t(0));
             e.CloseContour();
             e.MoveTo(9.0, 9.0);
             e.LineTo(ADT::TIntPoint{10, 9});
             // Tangents and segment tags leave no points behind, so this contour keeps its 2.
             e.SetTangent(1.0, 0.0);
             e.SetSegmentTag(7, true);
             e.EndContour();
         },
         {8, 2}},
        {"an unfinished contour is not added",
         [](YAGL::CompoundEngine& e) {
             e.MoveTo(0.0, 0.0);
             // A contour joins the compound only when it is ended or closed, so taking the result
             // now yields no subpaths.
             e.LineTo(1.0, 0.0);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        YAGL::CompoundEngine engine;
        c.drive(engine);
        const YAGL::CompoundPtr compound = engine.TakeCompound();
        ASSERT_TRUE(compound);
        EXPECT_EQ(compound->fillRule, 0);
        ASSERT_EQ(compound->subpaths.size(), c.pointCounts.size());
        for (size_t i = 0; i < c.pointCounts.size(); ++i)
            EXPECT_EQ(compound->subpaths[i]->points.size(), c.pointCounts[i]) << "subpath " << i;
    }

    YAGL::CompoundEngine engine;
    engine.MoveTo(int32_t(10), int32_t(20));
    engine.EndContour();
    // Set after the contour has ended, the rule still applies, since it belongs to the whole
    // compound.
    engine.SetFillRule(1);
    const YAGL::CompoundPtr first = engine.TakeCompound();
    ASSERT_EQ(first->subpaths.size(), 1u);
    EXPECT_EQ(first->subpaths[0]->points[0].x, 10.0);
    EXPECT_EQ(first->subpaths[0]->points[0].y, 20.0);
    EXPECT_EQ(first->subpaths[0]->bounds.x, 10.0);
    EXPECT_EQ(first->fillRule, 1);
    // Taking starts afresh.
    const YAGL::CompoundPtr second = engine.TakeCompound();
    EXPECT_TRUE(second->subpaths.empty());
    EXPECT_EQ(second->fillRule, 0);
}

} // namespace yaglsubpathoperationstest
