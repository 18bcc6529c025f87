#include "RecordingContourEngine.h"

#include "graphics/geometry/OffsetDashEngine.h"
#include "graphics/geometry/OffsetDashEngineImpl.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace offsetdashenginetest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using ADT::TDoublePoint;
using Offset::TDashEngine;
using Strings = std::vector<std::string>;

struct Path {
    std::vector<TDoublePoint> Points;
    bool Closed;
};

Strings Dash(const std::vector<double>& array, double phase, double tolerance, const Path& path) {
    RecordingContourEngine out;
    TDashEngine dash(out);
    dash.Impl().SetDashArray(array);
    dash.Impl().SetDashPhase(phase);
    dash.Impl().SetDashTolerance(tolerance);
    dash.MoveTo(path.Points[0]);
    for (size_t i = 1; i < path.Points.size(); ++i)
        dash.LineTo(path.Points[i]);
    if (path.Closed)
        dash.CloseContour();
    else
        dash.EndContour();
    return out.Calls;
}

TEST(OffsetDashEngineTest, DashesOfPolylines) {
    const Path line{{{0, 0}, {10, 0}}, false};
    const Path square{{{0, 0}, {3, 0}, {3, 3}, {0, 3}}, true};
    struct Case {
        const char* name;
        std::vector<double> array;
        double phase, tolerance;
        Path path;
        Strings expected;
    } cases[] = {
        {"odd pattern doubled; the first dash last",
         {3},
         0,
         0.5,
         line,
         {"M 6 0", "L 9 0", "E", "M 0 0", "L 3 0", "E"}},
        {"zero-length dashes carry their direction",
         {0, 4},
         0,
         0.5,
         line,
         {"M 4 0", "L 4 0", "G 10 0", "E", "M 8 0", "L 8 0", "G 10 0", "E", "M 0 0", "L 0 0",
          "G 10 0", "E"}},
        {"the last dash joins the first across the start",
         {4, 1},
         0,
         0.5,
         square,
         {"M 3 2", "L 3 3", "L 0 3", "E", "M 0 2", "L 0 0", "L 3 0", "L 3 1", "E"}},
        {"a closed subpath never interrupted stays closed",
         {20, 1},
         0,
         0.5,
         square,
         {"M 0 0", "L 3 0", "L 3 3", "L 0 3", "L 0 0", "C"}},
        {"a pattern no longer than the tolerance passes the path",
         {1, 0.4},
         0,
         2,
         line,
         {"M 0 0", "L 10 0", "E"}},
        {"a boundary within the tolerance of the end happens at the end",
         {9.8, 5},
         0,
         0.5,
         line,
         {"M 0 0", "L 10 0", "E"}},
        {"the phase starts in a gap", {5, 5}, 5, 0.5, line, {"M 5 0", "L 10 0", "E"}},
        {"a huge phase is reduced at once", {3}, 6e300, 0.5, line, {}},
        {"a non-finite phase bypasses", {3}, NAN, 0.5, line, {"M 0 0", "L 10 0", "E"}},
        {"a pattern of zeros bypasses", {0, 0}, 0, 0.5, line, {"M 0 0", "L 10 0", "E"}},
        {"an infinite entry bypasses", {INFINITY, 1}, 0, 0.5, line, {"M 0 0", "L 10 0", "E"}},
        {"a negative entry bypasses", {-3, 4}, 0, 0.5, line, {"M 0 0", "L 10 0", "E"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Strings calls = Dash(c.array, c.phase, c.tolerance, c.path);
        if (c.expected.empty())
            EXPECT_FALSE(calls.empty());
        else
            EXPECT_EQ(calls, c.expected);
    }
}

TEST(OffsetDashEngineTest, StartValuesFromThePhase) {
    RecordingContourEngine out;
    TDashEngine dash(out);
    struct Case {
        std::vector<double> array;
        double phase;
        size_t index;
        double remainder;
    } cases[] = {
        {{5, 5}, 5, 1, 5},  {{5, 5}, 0, 0, 5}, {{5, 5}, 12, 0, 3},
        {{5, 5}, -2, 1, 2}, {{0, 4}, 0, 0, 0}, {{1, 2, 3}, 4, 2, 2},
    };
    for (const Case& c : cases) {
        dash.Impl().SetDashArray(c.array);
        dash.Impl().SetDashPhase(c.phase);
        EXPECT_EQ(dash.Impl().StartIndex(), c.index) << c.phase;
        EXPECT_DOUBLE_EQ(dash.Impl().StartRemainder(), c.remainder) << c.phase;
    }
    EXPECT_THROW(dash.Impl().SetDashTolerance(NAN), std::invalid_argument);
}

TEST(OffsetDashEngineTest, CurvesAreCutAtTheBoundaries) {
    // The cubic with control points at the thirds of (0, 0)-(3, 0) runs at constant speed:
    // pattern (1, 1) cuts it at x = 1 and x = 2.
    RecordingContourEngine out;
    TDashEngine dash(out);
    dash.Impl().SetDashArray({1, 1});
    dash.Impl().SetDashTolerance(0.1);
    dash.MoveTo(TDoublePoint{0, 0});
    dash.CurveTo(TDoublePoint{1, 0}, TDoublePoint{2, 0}, TDoublePoint{3, 0});
    dash.EndContour();
    ASSERT_EQ(out.Calls.size(), 6u);
    const std::vector<double> ends{3, 1};
    for (size_t dashIndex = 0; dashIndex < 2; ++dashIndex) {
        const std::string& move = out.Calls[3 * dashIndex];
        const std::string& curve = out.Calls[3 * dashIndex + 1];
        EXPECT_EQ(move[0], 'M');
        ASSERT_EQ(curve[0], 'Q');
        std::istringstream in(curve.substr(2));
        double v[6];
        for (double& x : v)
            in >> x;
        EXPECT_NEAR(v[4], ends[dashIndex], 1e-9);
        EXPECT_NEAR(v[0], ends[dashIndex] - 2.0 / 3.0, 1e-9);
        EXPECT_EQ(out.Calls[3 * dashIndex + 2], "E");
    }
    EXPECT_EQ(out.Calls[0], "M 2 0");
    EXPECT_EQ(out.Calls[3], "M 0 0");
}

TEST(OffsetDashEngineTest, EndlessDashingEndsInAnException) {
    // On a line this long the pattern's entries vanish against the distance travelled.
    RecordingContourEngine out;
    TDashEngine dash(out);
    dash.Impl().SetDashArray({1, 1});
    dash.MoveTo(TDoublePoint{0, 0});
    EXPECT_THROW(dash.LineTo(TDoublePoint{1e30, 0}), std::length_error);
}

// The geometry fuzz target's findings: a few segments under a pattern of a few thousandths made
// hundreds of thousands of dashes, each stroked, capped and merged afterwards. The boundaries of
// one path, over all its subpaths, are bounded: a path within the bound keeps every dash, one
// beyond it ends in the length error, also when its subpaths each stay within it.
TEST(OffsetDashEngineTest, DashesAreBoundedPerPath) {
    const uint64_t limit = Offset::TDashEngineImpl::MaxDashesPerPath;
    RecordingContourEngine out;
    TDashEngine dash(out);
    dash.Impl().SetDashArray({1, 1});
    // A subpath of the given length has a dash boundary at every whole unit along it.
    auto subpath = [&](double y, uint64_t boundaries) {
        dash.MoveTo(TDoublePoint{0, y});
        dash.LineTo(TDoublePoint{double(boundaries) + 0.5, y});
        dash.EndContour();
    };
    // Three quarters of the bound: every dash is there (one every two units).
    for (int i = 0; i < 3; ++i)
        subpath(10.0 * i, limit / 4);
    const auto moves = std::count_if(out.Calls.begin(), out.Calls.end(),
                                     [](const std::string& call) { return call[0] == 'M'; });
    EXPECT_EQ(uint64_t(moves), 3 * (limit / 8 + 1));
    // A fourth subpath, within the bound on its own, takes the path beyond it.
    EXPECT_THROW(subpath(40, limit / 2), std::length_error);
}

} // namespace offsetdashenginetest
