#include "graphics/geometry/facade/CurveApproxInputEngine.h"

#include "graphics/geometry/facade/CurveApproxCurveStore.h"
#include "graphics/planarmap/GMInputChainData.h"
#include "graphics/planarmap/GMInputPath.h"
#include "graphics/planarmap/GMInputPathBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace curveapproxinputenginetest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using ADT::TDoublePoint;
using ADT::TIntPoint;
using CurveApprox::TCurveStore;
using CurveApprox::TInputEngine;
using Strings = std::vector<std::string>;

// Logs the grid calls: "M x y", "L x y", "T id" (unsigned), "C", "E".
class GridRecorder : public ADT::TIntPointVectorContourEngine {
public:
    using ADT::TIntPointVectorContourEngine::LineTo;
    using ADT::TIntPointVectorContourEngine::MoveTo;
    Strings Calls;
    std::vector<TIntPoint> Lines;
    int64_t LineCount = 0;
    bool Record = true;
    void SetSegmentTag(int32_t tag, bool) override {
        if (Record)
            Calls.push_back("T " + std::to_string(uint32_t(tag)));
    }
    void MoveTo(const TIntPoint& p) override {
        if (Record)
            Calls.push_back("M " + std::to_string(p.x) + " " + std::to_string(p.y));
    }
    void LineTo(const TIntPoint& p) override {
        ++LineCount;
        if (!Record)
            return;
        Calls.push_back("L " + std::to_string(p.x) + " " + std::to_string(p.y));
        Lines.push_back(p);
    }
    void CloseContour() override { Calls.push_back("C"); }
    void EndContour() override { Calls.push_back("E"); }
};

std::shared_ptr<TCurveStore> Store(bool tagging, double scale = 1, bool flip = false) {
    return std::make_shared<TCurveStore>(scale, 2, flip, tagging);
}

// The cubic at t by its Bernstein form, rounded half away from zero onto the grid.
TIntPoint CubicGridPoint(const TDoublePoint (&q)[4], double t) {
    const double u = 1 - t;
    const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
    const double x = b0 * q[0].x + b1 * q[1].x + b2 * q[2].x + b3 * q[3].x;
    const double y = b0 * q[0].y + b1 * q[1].y + b2 * q[2].y + b3 * q[3].y;
    return TIntPoint{int32_t(std::lround(x)), int32_t(std::lround(y))};
}

TEST(CurveApproxInputEngineTest, LinesAreChainedAndTagged) {
    GridRecorder out;
    auto store = Store(true, 2, true);
    TInputEngine engine(out, store);
    engine.MoveTo(TDoublePoint{0, 0});
    engine.LineTo(TDoublePoint{1.5, 2.5});
    engine.LineTo(TDoublePoint{-0.25, 2.5});
    engine.CloseContour();
    // Scale 2 with y negated; halves round away from zero. The closing line starts at the last
    // point of the chain; each line's tag names its start point.
    const Strings expected{"M 0 0", "T 2", "L 3 -5", "T 3", "L -1 -5", "T 4", "L 0 0", "C"};
    EXPECT_EQ(out.Calls, expected);
    EXPECT_EQ(store->LookupPoint(4)->x, -0.25);
    EXPECT_EQ(store->LookupPoint(5)->x, 0);
    // A contour already at its start closes without an extra line.
    out.Calls.clear();
    engine.MoveTo(TDoublePoint{0, 0});
    engine.LineTo(TDoublePoint{1, 0});
    engine.LineTo(TDoublePoint{0, 0});
    engine.CloseContour();
    EXPECT_EQ(out.Calls.size(), 6u);
    EXPECT_EQ(out.Calls.back(), "C");
    // NaN maps to 0 and coordinates beyond the grid saturate.
    EXPECT_EQ(engine.GridPoint(TDoublePoint{NAN, 1e300}).x, 0);
    EXPECT_EQ(engine.GridPoint(TDoublePoint{NAN, -1e300}).y, INT32_MAX);
}

TEST(CurveApproxInputEngineTest, ClippedSegmentsAreNotStored) {
    GridRecorder out;
    CurveApprox::TClipRectangle clip{0, 10, 0, 10};
    TInputEngine engine(out, Store(true), &clip);
    EXPECT_EQ(engine.ClipFlags(TDoublePoint{-1, -1}), 5);
    EXPECT_EQ(engine.ClipFlags(TDoublePoint{11, 11}), 10);
    EXPECT_EQ(engine.ClipFlags(TDoublePoint{5, 5}), 0);
    engine.MoveTo(TDoublePoint{-5, 1});
    engine.LineTo(TDoublePoint{-5, 9}); // left of the rectangle: untagged, the chain breaks
    engine.LineTo(TDoublePoint{5, 9});  // a fresh run: ids 2 and 3
    engine.LineTo(TDoublePoint{5, 5});  // chained: id 3
    engine.EndContour();
    Strings tags;
    for (const std::string& call : out.Calls)
        if (call[0] == 'T')
            tags.push_back(call);
    EXPECT_EQ(tags, (Strings{"T 2", "T 3"}));
}

TEST(CurveApproxInputEngineTest, CubicSteps) {
    struct Case {
        const char* name;
        TDoublePoint q[4];
        int32_t steps;
    } cases[] = {
        // d = |A|² = 10000 at tolerance 2: trunc(1 / sqrt(1.333 · 2 / 100)) + 1 = 7.
        {"d 10000", {{0, 0}, {0, 0}, {100, 0}, {200, 0}}, 7},
        // Control points on the chord: one step.
        {"on the chord", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 1},
        // d = 20000: trunc(1 / sqrt(1.333 · 2 / 141.42)) + 1 = 8.
        {"arch", {{0, 0}, {0, 100}, {100, 100}, {100, 0}}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridRecorder out;
        auto store = Store(true);
        TInputEngine engine(out, store);
        engine.MoveTo(c.q[0]);
        engine.CurveTo(c.q[1], c.q[2], c.q[3]);
        engine.EndContour();
        const size_t n = out.Lines.size();
        EXPECT_EQ(n, size_t(c.steps));
        // The vertices lie on the cubic at i / n, the last exactly at its end; every step is
        // tagged with its number in source order.
        for (size_t i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            const TIntPoint e = CubicGridPoint(c.q, double(i + 1) / n);
            EXPECT_NEAR(out.Lines[i].x, e.x, 1);
            EXPECT_NEAR(out.Lines[i].y, e.y, 1);
            const CurveApprox::TCurveStep* step = store->LookupStep(0x60000000u + uint32_t(i));
            ASSERT_NE(step, nullptr);
            EXPECT_EQ(step->Step, i + 1);
            EXPECT_EQ(step->Header->Steps, n);
            EXPECT_EQ(step->Header->Points[3].x, c.q[3].x);
        }
        EXPECT_EQ(out.Lines.back().x, int32_t(c.q[3].x));
        EXPECT_EQ(out.Lines.back().y, int32_t(c.q[3].y));
    }
}

TEST(CurveApproxInputEngineTest, BothDirectionsGiveTheSameVertices) {
    const TDoublePoint q[4] = {{0, 0}, {30, 80}, {90, -40}, {100, 50}};
    GridRecorder forward, backward;
    TInputEngine f(forward, Store(true)), b(backward, Store(true));
    f.MoveTo(q[0]);
    f.CurveTo(q[1], q[2], q[3]);
    f.EndContour();
    b.MoveTo(q[3]);
    b.CurveTo(q[2], q[1], q[0]);
    b.EndContour();
    ASSERT_GT(forward.Lines.size(), 2u);
    ASSERT_EQ(forward.Lines.size(), backward.Lines.size());
    const size_t n = forward.Lines.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(forward.Lines[i].x, backward.Lines[n - 2 - i].x);
        EXPECT_EQ(forward.Lines[i].y, backward.Lines[n - 2 - i].y);
    }
}

TEST(CurveApproxInputEngineTest, UntaggedAndHostileInput) {
    // Without tagging no tag is sent at all.
    GridRecorder plain;
    TInputEngine engine(plain, Store(false));
    engine.MoveTo(TDoublePoint{0, 0});
    engine.LineTo(TDoublePoint{10, 0});
    engine.CurveTo(TDoublePoint{10, 50}, TDoublePoint{50, 50}, TDoublePoint{50, 0});
    engine.CloseContour();
    for (const std::string& call : plain.Calls)
        EXPECT_NE(call[0], 'T') << call;
    // Infinite and huge control points flatten into a bounded number of steps: with no finite
    // curve between the ends one straight step; beyond the grid, where every point saturates,
    // as many steps as the widest cubic on the grid gets (second differences of 4 * 2^31 on
    // both axes).
    const double gridReach = 4 * 2147483648.0 * std::sqrt(2.0);
    const int64_t widest = int64_t(std::trunc(1 / std::sqrt(1.333 * 2 / gridReach))) + 1;
    struct Hostile {
        const char* name;
        TDoublePoint c1, c2;
        int64_t steps;
    } hostile[] = {
        {"infinite and NaN controls", {1e300, INFINITY}, {NAN, 0}, 1},
        {"an infinite control", {1e300, -1e300}, {INFINITY, 0}, 1},
        {"second difference overflowing", {1e300, -1e300}, {0, 0}, 1},
        {"controls far beyond the grid", {1e100, -1e100}, {0, 0}, widest},
    };
    for (const Hostile& c : hostile) {
        SCOPED_TRACE(c.name);
        GridRecorder counted;
        counted.Record = false;
        TInputEngine engine(counted, Store(true));
        engine.MoveTo(TDoublePoint{0, 0});
        engine.CurveTo(c.c1, c.c2, TDoublePoint{5, 5});
        engine.EndContour();
        EXPECT_EQ(counted.LineCount, c.steps);
    }
}

// The chains an overlap-map input path files from the engine's calls, in path order: each
// chain's points and tags as "x y tag" lines, a chain per block, a step's tag with its number and
// its cubic's step count.
Strings FiledChains(const GeoMapper::Input::TPath& path, const TCurveStore& store) {
    Strings lines;
    for (const GeoMapper::Input::TChain* c = path.FirstChain(); c; c = c->NextOfPath) {
        lines.push_back(std::string("chain ") + (c->Forward() ? "forward" : "backward") +
                        (c->HasValueFlag() ? " flagged" : ""));
        for (uint16_t k = 0; k < c->Count; ++k) {
            std::string line =
                std::to_string(c->Points[k].x) + " " + std::to_string(c->Points[k].y);
            // A chain's values are its segments' tags: none past its last point's segment.
            if (c->Values && k + 1 < c->Count) {
                const uint32_t id = uint32_t(c->Values[k]);
                line += " " + std::to_string(id);
                if (const CurveApprox::TCurveStep* step = store.LookupStep(id))
                    line += " step " + std::to_string(step->Step) + "/" +
                            std::to_string(step->Header ? step->Header->Steps : 0);
            }
            lines.push_back(line);
        }
    }
    return lines;
}

// Curves of every kind into an overlap-map input path: rising and falling (flattened from their
// lower end and sent in reverse), level ones either way, negative and huge coordinates (saturating
// on the grid), a curve of many steps, a straight one, one of infinite control points, curves
// behind lines that chain their points, with and without tagging, flipped and scaled, and with a
// clipping rectangle. The chains filed must be those the contour engine calls file.
TEST(CurveApproxInputEngineTest, DirectPathStepsFileTheContourEngineCallsChains) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Piece {
        bool curve;
        TDoublePoint c1, c2, end;
    };
    const auto curve = [](TDoublePoint c1, TDoublePoint c2, TDoublePoint end) {
        return Piece{true, c1, c2, end};
    };
    const auto line = [](TDoublePoint end) { return Piece{false, {}, {}, end}; };
    struct Case {
        const char* name;
        TDoublePoint start;
        std::vector<Piece> pieces;
        // Step counts the case's cubics must get with tagging at scale 1, so that it tries what
        // its name says.
        std::vector<uint32_t> stepCounts = {};
        // Grid points the case's steps must reach with tagging at scale 1, as "x y".
        std::vector<std::string> gridPoints = {};
    };
    // A cubic rising from (0, 0) to (0, c) and one falling back, each bulging to the right, of
    // exactly n steps at the tolerance of 2: their second differences reach c * sqrt(2), and
    // the step count is sqrt(reach / 2.666) truncated, plus one.
    const auto sideOf = [](uint32_t n) { return 2.666 * (n - 0.5) * (n - 0.5) / std::sqrt(2.0); };
    const auto upAndDown = [&](uint32_t n) {
        const double c = sideOf(n);
        return std::vector<Piece>{curve({c, 0}, {c, c}, {0, c}), curve({c, c}, {c, 0}, {0, 0})};
    };
    const auto stepRuns = [&](std::initializer_list<uint32_t> counts) {
        std::vector<Piece> pieces;
        for (const uint32_t n : counts)
            for (const Piece& p : upAndDown(n))
                pieces.push_back(p);
        return pieces;
    };
    const Case cases[] = {
        {"rising and falling",
         {0, 0},
         {curve({0, 40}, {50, 90}, {100, 100}), curve({150, 110}, {180, 40}, {120, -30}),
          line({0, 0})}},
        {"level either way",
         {0, 0},
         {curve({30, 40}, {70, -40}, {100, 0}), curve({70, 30}, {30, 30}, {0, 0}),
          curve({-30, -20}, {-30, 20}, {0, 0})}},
        {"negative coordinates",
         {-500, -700},
         {curve({-520, -300}, {-900, -310}, {-910, -690}), line({-600, -1200}),
          line({-500, -700})}},
        {"beyond the grid",
         {-3e9, 2e9},
         {curve({4e9, 2e9}, {4e9, -5e9}, {-1e9, -3e9}), curve({1e12, 0}, {-1e12, 0}, {-3e9, 2e9})}},
        {"many steps", {0, 0}, {curve({0, 4e8}, {4e8, 4e8}, {4e8, 0}), line({0, 0})}},
        // A flat cubic whose steps stay well inside the builder's limit at scale 1, so they are
        // rounded without the clamp, and pass it once scaled by 8, so they must be clamped.
        {"near the limit once scaled",
         {0, 0},
         {curve({2.5e7, 2.51e7}, {5e7, 4.99e7}, {7.5e7, 7.5e7}), line({0, 7.5e7}), line({0, 0})}},
        // The same with the reach in y alone, the x coordinates a few units wide: rising and
        // falling back (flattened from its lower end), each bound taken on its own axis.
        {"tall near the limit once scaled",
         {0, 0},
         {curve({100, 2.5e7}, {100, 5e7}, {0, 7.5e7}), curve({-100, 5e7}, {-100, 2.5e7}, {0, 0})}},
        {"straight", {0, 0}, {curve({1, 1}, {2, 2}, {3, 3}), line({5, 0}), line({0, 0})}},
        {"infinite controls", {0, 0}, {curve({inf, 1}, {2, -inf}, {30, 30}), line({0, 0})}},
        // An end of NaN in one coordinate leaves the other's steps finite and small; the NaN
        // coordinate of every step maps to 0 on the grid. Rising, falling back from it
        // (flattened from its lower end, the NaN end last) and rising to a NaN y.
        {"not-a-number ends",
         {0, 0},
         {curve({0, 40}, {50, 90}, {nan, 100}), curve({50, 90}, {0, 40}, {0, 0}),
          curve({40, 0}, {90, 50}, {100, nan}), line({0, 0})}},
        {"behind chained lines",
         {10, 10},
         {line({200, 10}), curve({260, 40}, {260, 140}, {200, 180}), line({10, 180}),
          curve({-40, 120}, {-40, 60}, {10, 10})}},
        // Cubics of four steps whose inner steps land on half units exactly (every difference a
        // short binary fraction), 0.5, -0.5, 13.5 and -13.5 among them, and on 0: each rounds
        // half away from zero. Level ones flattened forward and from their far end, and one
        // bulging downward.
        {"steps on half units",
         {-3.5, -6},
         {curve({-3.5, 20}, {4.5, 20}, {4.5, -6}), line({3.5, -6}),
          curve({3.5, 20}, {-4.5, 20}, {-4.5, -6}), line({-1.5, 6}),
          curve({-1.5, -18}, {1.5, -18}, {1.5, 6}), line({-3.5, 6}),
          curve({-3.5, -20}, {4.5, -20}, {4.5, 6}), line({-3.5, -6})},
         {4, 4, 4, 4},
         {"1 14", "-1 14", "-1 -8", "0 -12", "1 -14", "-2 9", "2 9"}},
        // The builder takes a curve's grid points in batches of 256: curves of a batch and one
        // point, exactly a batch, one point short of one, several batches and a lone step after
        // them, each rising (flattened forward) and falling (flattened from its lower end).
        {"steps across batches",
         {0, 0},
         stepRuns({257, 256, 255, 513, 1024, 2}),
         {257, 256, 255, 513, 1024, 2}},
        // Runs filling the store's page of 8192 steps: the rising curve of 300 steps starts on
        // one page and ends on the next, the curves after it start on the fresh page.
        {"steps across a page", {0, 0}, stepRuns({4000, 4000, 300, 700}), {4000, 300, 700}},
    };
    struct Setting {
        const char* name;
        bool tagging;
        double scale;
        bool flip;
        bool clip;
    };
    const Setting settings[] = {{"tagging", true, 1, false, false},
                                {"without tagging", false, 1, false, false},
                                {"flipped and scaled", true, 8, true, false},
                                {"clipped", true, 1, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Setting& setting : settings) {
            SCOPED_TRACE(setting.name);
            const auto run = [&] {
                GeoMapper::Input::TChainData chains;
                GeoMapper::Input::TPath path(&chains);
                auto store = Store(setting.tagging, setting.scale, setting.flip);
                const CurveApprox::TClipRectangle clip{-600, 150, -800, 120};
                TInputEngine input(path, store, setting.clip ? &clip : nullptr);
                input.SetContourFlag(false);
                input.MoveTo(c.start);
                for (const Piece& p : c.pieces) {
                    if (p.curve)
                        input.CurveTo(p.c1, p.c2, p.end);
                    else
                        input.LineTo(p.end);
                }
                input.CloseContour();
                path.Finish();
                return FiledChains(path, *store);
            };
            const Strings direct = run();
            if (setting.tagging && setting.scale == 1 && !setting.clip) {
                for (const uint32_t n : c.stepCounts) {
                    const std::string last = " step " + std::to_string(n) + "/" + std::to_string(n);
                    EXPECT_TRUE(std::any_of(direct.begin(), direct.end(),
                                            [&](const std::string& line) {
                                                return line.size() >= last.size() &&
                                                       line.compare(line.size() - last.size(),
                                                                    last.size(), last) == 0;
                                            }))
                        << n << " steps";
                }
                for (const std::string& point : c.gridPoints)
                    EXPECT_TRUE(std::any_of(direct.begin(), direct.end(),
                                            [&](const std::string& line) {
                                                return line == point ||
                                                       line.compare(0, point.size() + 1,
                                                                    point + " ") == 0;
                                            }))
                        << point;
            }
            // Each way the steps reach the path's builder: through the contour engine calls,
            // stored one by one, and tagged and built one by one.
            const struct {
                const char* name;
                void (*set)(bool);
            } switches[] = {
                {"direct path steps", &TInputEngine::SetDirectPathSteps},
                {"steps stored in runs", &TInputEngine::SetStepsStoredInRuns},
                {"steps built together", &TInputEngine::SetStepsBuiltTogether},
                {"steps in limit unclamped", &TInputEngine::SetStepsInLimitUnclamped},
                {"reversed steps in place", &TInputEngine::SetReversedStepsInPlace},
                {"bounds inline", &TInputEngine::SetBoundsInline},
                {"runs extended in a loop", &GeoMapper::Input::TPathBuilder::SetRunsExtendedInLoop},
                {"axes in pairs", &TInputEngine::SetAxesInPairs},
                {"chained points copied in", &CurveApprox::TCurveStore::SetChainedPointsCopiedIn},
                {"runs extended by keys", &GeoMapper::Input::TPathBuilder::SetRunsExtendedByKeys},
                {"runs copied as bytes", &GeoMapper::Input::TChainData::SetRunsCopiedAsBytes},
                {"backward runs in chunks",
                 &GeoMapper::Input::TChainData::SetBackwardRunsInChunks}};
            for (const auto& sw : switches) {
                SCOPED_TRACE(sw.name);
                sw.set(false);
                const Strings general = run();
                sw.set(true);
                ASSERT_GT(general.size(), 3u);
                EXPECT_EQ(direct, general);
            }
        }
    }
}

} // namespace curveapproxinputenginetest
