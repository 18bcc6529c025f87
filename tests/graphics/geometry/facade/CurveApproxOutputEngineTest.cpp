#include "graphics/geometry/facade/CurveApproxOutputEngine.h"

#include "graphics/geometry/facade/CurveApproxCurveStore.h"
#include "graphics/geometry/facade/CurveApproxInputEngine.h"
#include "tests/graphics/geometry/RecordingContourEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace curveapproxoutputenginetest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using ADT::TDoublePoint;
using ADT::TIntPoint;
using CurveApprox::TCurveStore;
using CurveApprox::TOutputEngine;
using Strings = std::vector<std::string>;

// The grid edges an input engine sends, each with the tag announced before it.
class EdgeRecorder : public ADT::TIntPointVectorContourEngine {
public:
    using ADT::TIntPointVectorContourEngine::LineTo;
    using ADT::TIntPointVectorContourEngine::MoveTo;
    struct Edge {
        bool Tagged = false;
        int32_t Tag = 0;
        bool Flag = true;
        TIntPoint End;
    };
    TIntPoint Start;
    std::vector<Edge> Edges;
    void SetSegmentTag(int32_t tag, bool flag) override {
        Pending_.Tagged = true;
        Pending_.Tag = tag;
        Pending_.Flag = flag;
    }
    void MoveTo(const TIntPoint& p) override { Start = p; }
    void LineTo(const TIntPoint& p) override {
        Pending_.End = p;
        Edges.push_back(Pending_);
        Pending_ = Edge();
    }

private:
    Edge Pending_;
};

// Sends the recorded closed contour into the engine, starting at vertex `first`, the way the
// overlap map reports a boundary that starts wherever its walk began.
void Replay(const EdgeRecorder& in, size_t first, TOutputEngine& out) {
    const size_t n = in.Edges.size();
    const TIntPoint start = first == 0 ? in.Start : in.Edges[first - 1].End;
    out.MoveTo(start);
    for (size_t k = 0; k < n; ++k) {
        const EdgeRecorder::Edge& e = in.Edges[(first + k) % n];
        if (e.Tagged)
            out.SetSegmentTag(e.Tag, e.Flag);
        out.LineTo(e.End);
    }
    out.CloseContour();
}

std::string Q(const TDoublePoint& c1, const TDoublePoint& c2, const TDoublePoint& e) {
    using N = RecordingContourEngine;
    return "Q " + N::Num(c1.x) + " " + N::Num(c1.y) + " " + N::Num(c2.x) + " " + N::Num(c2.y) +
           " " + N::Num(e.x) + " " + N::Num(e.y);
}

TEST(CurveApproxOutputEngineTest, CircleComesBackAsItsFourCubics) {
    const double r = 100, k = 0.5523 * r;
    const TDoublePoint p[13] = {{r, 0},   {r, k},   {k, r},  {0, r},  {-k, r}, {-r, k}, {-r, 0},
                                {-r, -k}, {-k, -r}, {0, -r}, {k, -r}, {r, -k}, {r, 0}};
    auto store = std::make_shared<TCurveStore>(1, 2, true, true);
    EdgeRecorder edges;
    CurveApprox::TInputEngine input(edges, store);
    input.MoveTo(p[0]);
    for (int32_t i = 0; i < 4; ++i)
        input.CurveTo(p[3 * i + 1], p[3 * i + 2], p[3 * i + 3]);
    input.CloseContour();
    ASSERT_GT(edges.Edges.size(), 8u);
    // Start in the middle of each cubic in turn: the contour starts at the end of that cubic
    // and the cubic it was cut in comes out whole at the end.
    const size_t perCubic = edges.Edges.size() / 4;
    for (int32_t c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        RecordingContourEngine out;
        TOutputEngine engine(out, store);
        Replay(edges, size_t(c) * perCubic + perCubic / 2, engine);
        const TDoublePoint end = p[3 * c + 3];
        Strings expected{"F 0", "M " + RecordingContourEngine::Num(end.x) + " " +
                                    RecordingContourEngine::Num(end.y)};
        for (int32_t i = 1; i <= 4; ++i) {
            const int32_t j = (c + i) % 4;
            expected.push_back(Q(p[3 * j + 1], p[3 * j + 2], p[3 * j + 3]));
        }
        expected.push_back("C");
        EXPECT_EQ(out.Calls, expected);
    }
}

TEST(CurveApproxOutputEngineTest, LinesSplitsAndMeetingPoints) {
    auto store = std::make_shared<TCurveStore>(1, 2, false, true);
    // Two lines stored apart: the first ends at (10, 0), the second starts at (10.5, 0).
    const TDoublePoint a[2] = {{0, 0}, {10, 0}}, b[2] = {{10.5, 0}, {10.5, 10}};
    const auto lineA = store->AddPointRun(2, a, true);
    const auto lineB = store->AddPointRun(2, b, true);
    // A split of a cubic between two exact points, flagged inexact: a straight line between them.
    const TDoublePoint q[4] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    const auto cubic = store->AddPointRun(4, q, true);
    CurveApprox::TCurveHeader header;
    header.Points = cubic.Item;
    header.Steps = 4;
    const auto step = store->AddStep(store->AddCurveHeader(header), 2);
    const TDoublePoint from{2.5, 7.25}, to{5.125, 7.5};
    CurveApprox::TSplit split;
    split.Base = store->AddReference(store->ResolveTag(step.Id, 1));
    split.Start = &from;
    split.StartParameter = 0.5;
    split.End = &to;
    split.EndParameter = 0.2;
    split.Flag = 0;
    const auto s = store->AddSplit(split);

    const auto tag = [](uint32_t id) { return int32_t(id); };
    struct Edge {
        uint32_t id; // 0: untagged
        TIntPoint end;
    };
    const struct {
        const char* name;
        bool open;
        std::vector<Edge> edges;
        Strings expected;
    } cases[] = {
        // Untagged edges with explicit ends stay two lines; the closed contour starts at the
        // end of its first piece.
        {"two untagged edges",
         false,
         {{0, {10, 0}}, {0, {10, 10}}},
         {"F 0", "M 10 0", "L 10 10", "L 10 0", "C"}},
        // Exact ends that differ meet at their midpoint.
        {"midpoint",
         false,
         {{lineA.Id, {10, 0}}, {lineB.Id, {10, 10}}, {0, {0, 0}}},
         {"F 0", "M 10.25 0", "L 10.5 10", "L 0 0", "L 10.25 0", "C"}},
        // The untagged edge back runs to the split's exact start.
        {"inexact split",
         false,
         {{s.Id, {5, 8}}, {0, {0, 0}}},
         {"F 0", "M 5.125 7.5", "L 2.5 7.25", "L 5.125 7.5", "C"}},
        // An open contour starts at once, at its first piece's exact start.
        {"open line", true, {{lineA.Id, {10, 0}}}, {"F 1", "M 0 0", "L 10 0", "E"}},
        {"nothing", false, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingContourEngine out;
        TOutputEngine engine(out, store);
        engine.SetContourFlag(c.open);
        engine.MoveTo(TIntPoint{0, 0});
        for (const Edge& e : c.edges) {
            if (e.id)
                engine.SetSegmentTag(tag(e.id), true);
            engine.LineTo(e.end);
        }
        if (c.open)
            engine.EndContour();
        else
            engine.CloseContour();
        EXPECT_EQ(out.Calls, c.expected);
    }
}

// Keeps the last cubic it receives.
class CubicKeeper : public RecordingContourEngine {
public:
    using RecordingContourEngine::CurveTo;
    TDoublePoint Last[3];
    void CurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) override {
        RecordingContourEngine::CurveTo(c1x, c1y, c2x, c2y, x, y);
        Last[0] = {c1x, c1y};
        Last[1] = {c2x, c2y};
        Last[2] = {x, y};
    }
};

TEST(CurveApproxOutputEngineTest, ExactSplitIsCutOutOfItsCubic) {
    const TDoublePoint q[4] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    const auto at = [&q](double t) {
        const double w = 1 - t;
        return TDoublePoint{w * w * w * q[0].x + 3 * w * w * t * q[1].x + 3 * w * t * t * q[2].x +
                                t * t * t * q[3].x,
                            w * w * w * q[0].y + 3 * w * w * t * q[1].y + 3 * w * t * t * q[2].y +
                                t * t * t * q[3].y};
    };
    const auto slope = [&q](double t) {
        const double w = 1 - t;
        return TDoublePoint{3 * (w * w * (q[1].x - q[0].x) + 2 * w * t * (q[2].x - q[1].x) +
                                 t * t * (q[3].x - q[2].x)),
                            3 * (w * w * (q[1].y - q[0].y) + 2 * w * t * (q[2].y - q[1].y) +
                                 t * t * (q[3].y - q[2].y))};
    };
    // Step 2 covers [0.25, 0.5]: fractions 0.5 and 0.8 of it are the parameters 0.375 and 0.45
    // along the cubic, 0.375 and 0.3 against it.
    const struct {
        int direction;
        double u, v;
    } cases[] = {{1, 0.375, 0.45}, {0, 0.375, 0.3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        auto store = std::make_shared<TCurveStore>(1, 2, false, true);
        const auto cubic = store->AddPointRun(4, q, true);
        CurveApprox::TCurveHeader header;
        header.Points = cubic.Item;
        header.Steps = 4;
        const auto step = store->AddStep(store->AddCurveHeader(header), 2);
        const double u = c.u, v = c.v;
        const TDoublePoint from = at(u), to = at(v);
        CurveApprox::TSplit split;
        split.Base = store->AddReference(store->ResolveTag(step.Id, c.direction));
        split.Start = &from;
        split.StartParameter = 0.5;
        split.End = &to;
        split.EndParameter = 0.8;
        split.Flag = 1;
        const auto s = store->AddSplit(split);
        CubicKeeper out;
        TOutputEngine engine(out, store);
        engine.MoveTo(TIntPoint{3, 7});
        engine.SetSegmentTag(int32_t(s.Id), true);
        engine.LineTo(TIntPoint{5, 8});
        engine.LineTo(TIntPoint{3, 7});
        engine.CloseContour();
        ASSERT_EQ(out.Calls.size(), 5u);
        EXPECT_EQ(out.Calls[2], "L " + RecordingContourEngine::Num(from.x) + " " +
                                    RecordingContourEngine::Num(from.y));
        const double third = (v - u) / 3;
        const TDoublePoint expected[3] = {
            {from.x + third * slope(u).x, from.y + third * slope(u).y},
            {to.x - third * slope(v).x, to.y - third * slope(v).y},
            to};
        for (int32_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(out.Last[i].x, expected[i].x, 1e-12);
            EXPECT_NEAR(out.Last[i].y, expected[i].y, 1e-12);
        }
    }
}

// An empty row hands over no edge: the tag set before it stays for the next edge, in place as
// through the single tagged lines, and the calls are those without the row.
TEST(CurveApproxOutputEngineTest, AnEmptyRowLeavesTheTagSetBeforeIt) {
    auto store = std::make_shared<TCurveStore>(1, 2, false, true);
    const TDoublePoint a[2] = {{0, 0}, {10, 0}};
    const auto line = store->AddPointRun(2, a, true);
    const auto run = [&](bool emptyRow) {
        RecordingContourEngine out;
        TOutputEngine engine(out, store);
        engine.MoveTo(TIntPoint{0, 0});
        engine.SetSegmentTag(int32_t(line.Id), true);
        const ADT::TTaggedIntPoint none[1];
        if (emptyRow)
            engine.TaggedLinesTo(none, 0);
        // The grid end is off the line's exact end: tagged, the line's end comes out.
        engine.LineTo(TIntPoint{9, 1});
        engine.LineTo(TIntPoint{0, 0});
        engine.CloseContour();
        return out.Calls;
    };
    const Strings expected{"F 0", "M 10 0", "L 0 0", "L 10 0", "C"};
    ASSERT_EQ(run(false), expected);
    for (const bool inPlace : {true, false}) {
        SCOPED_TRACE(inPlace ? "in place" : "single tagged lines");
        TOutputEngine::SetTaggedLinesInPlace(inPlace);
        EXPECT_EQ(run(true), expected);
        TOutputEngine::SetTaggedLinesInPlace(true);
    }
}

// Edges of cubic steps in every arrangement next to each other: in and against a cubic's
// direction, turning direction between consecutive step numbers, steps of another cubic, gaps
// and repeats, steps of a cubic without points (whose pieces end at their edges' ends), steps
// behind a split and lists (one leaving no explicit end), and a contour closing onto its first
// piece, open and closed. The calls must be those of the general piece handling.
TEST(CurveApproxOutputEngineTest, StepsExtendedInPlaceGiveTheGeneralHandlingsCalls) {
    // Grid units as user units, and a scaled and flipped grid (whose ends are made user points).
    const struct {
        double scale;
        bool flip;
    } grids[] = {{1, false}, {4, true}};
    for (const auto& grid : grids) {
        SCOPED_TRACE(grid.flip ? "scaled and flipped" : "user units");
        auto store = std::make_shared<TCurveStore>(grid.scale, 2, grid.flip, true);
        const TDoublePoint qa[4] = {{0, 0}, {0, 60}, {60, 60}, {60, 0}};
        const TDoublePoint qb[4] = {{60, 0}, {80, -40}, {20, -40}, {0, 0}};
        const auto header = [&](const TDoublePoint* q, uint32_t steps) {
            CurveApprox::TCurveHeader h;
            h.Points = q ? store->AddPointRun(4, q, true).Item : nullptr;
            h.Steps = steps;
            return store->AddCurveHeader(h);
        };
        const CurveApprox::TCurveHeader* a = header(qa, 6);
        const CurveApprox::TCurveHeader* b = header(qb, 4);
        const CurveApprox::TCurveHeader* bare = header(nullptr, 4);
        std::vector<uint32_t> as(7), bs(5), bares(5);
        for (uint32_t k = 1; k <= 6; ++k)
            as[k] = store->AddStep(a, k).Id;
        for (uint32_t k = 1; k <= 4; ++k) {
            bs[k] = store->AddStep(b, k).Id;
            bares[k] = store->AddStep(bare, k).Id;
        }
        const TDoublePoint from{12.5, 40.25}, to{20.125, 50.5};
        CurveApprox::TSplit split;
        split.Base = store->AddReference(store->ResolveTag(as[2], 1));
        split.Start = &from;
        split.StartParameter = 0.5;
        split.End = &to;
        split.EndParameter = 1;
        split.Flag = 1;
        const uint32_t cut = store->AddSplit(split).Id;
        const CurveApprox::TTagReference listed[2] = {store->ResolveTag(as[3], 1),
                                                      store->ResolveTag(as[4], 1)};
        const uint32_t list = store->AddTagList(listed, 2).Id;
        // A list whose last tag is the reserved one leaves a pending piece without an explicit end.
        const CurveApprox::TTagReference listedBare[2] = {store->ResolveTag(bares[1], 1),
                                                          store->ResolveTag(1, 1)};
        const uint32_t bareList = store->AddTagList(listedBare, 2).Id;

        struct Edge {
            uint32_t id; // 0: untagged
            bool along;
            TIntPoint end;
        };
        const auto along = [](const std::vector<uint32_t>& ids, std::vector<uint32_t> steps,
                              bool forward) {
            std::vector<Edge> edges;
            for (const uint32_t k : steps)
                edges.push_back(
                    {ids[k], forward, {int32_t(10 * k), int32_t(7 * k + (forward ? 0 : 3))}});
            return edges;
        };
        const auto join = [](std::vector<std::vector<Edge>> parts) {
            std::vector<Edge> edges;
            for (const auto& part : parts)
                edges.insert(edges.end(), part.begin(), part.end());
            edges.push_back({0, true, {0, 0}});
            return edges;
        };
        const struct {
            const char* name;
            std::vector<Edge> edges;
        } cases[] = {
            {"along a cubic", join({along(as, {1, 2, 3, 4, 5, 6}, true)})},
            {"against a cubic", join({along(as, {6, 5, 4, 3, 2, 1}, false)})},
            {"turning between consecutive steps",
             join({along(as, {2}, true), along(as, {1}, false), along(as, {4}, false),
                   along(as, {5}, true), along(as, {6}, false), along(as, {5}, false)})},
            {"the next step of another cubic", join({along(as, {2}, true), along(bs, {3}, true)})},
            {"gaps and repeats",
             join({along(as, {1, 3, 3, 2, 2}, true), along(as, {3, 1}, false)})},
            {"a cubic without points",
             join({along(bares, {1, 2, 3}, true), along(bares, {2, 1}, false)})},
            {"behind a split and a list", join({{{cut, true, {15, 45}}},
                                                along(as, {3}, true),
                                                {{list, true, {40, 40}}},
                                                along(as, {5, 6}, true),
                                                {{cut, false, {5, 5}}},
                                                along(as, {1}, false)})},
            {"closing onto the first piece", join({along(as, {3, 4, 5, 6}, true)})},
            {"a first piece closed onto",
             [&] {
                 std::vector<Edge> e = along(as, {3, 4, 5, 6}, true);
                 const std::vector<Edge> rest = along(as, {1, 2}, true);
                 e.insert(e.end(), rest.begin(), rest.end());
                 return e;
             }()},
            {"ending on a cubic without points", along(bares, {1, 2, 3, 4}, true)},
            {"behind a list without an explicit end",
             join({{{bareList, true, {30, 30}}}, along(bares, {2, 3}, true)})},
            {"ending behind a list without an explicit end",
             [&] {
                 std::vector<Edge> e{{bareList, true, {30, 30}}};
                 const std::vector<Edge> rest = along(bares, {2}, true);
                 e.insert(e.end(), rest.begin(), rest.end());
                 return e;
             }()},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            for (const bool open : {false, true}) {
                SCOPED_TRACE(open ? "open" : "closed");
                // `tagged`: every tagged edge handed over in one call, as the boundary walks do;
                // `mixed`: every other tagged edge in one call, the rest as the two calls, so
                // that a step extending the piece follows one whose grid end is kept; `row`:
                // the tagged edges in rows of up to that many, so that runs of steps start,
                // end and break at row ends.
                const auto run = [&](bool tagged = false, bool mixed = false, size_t row = 0) {
                    RecordingContourEngine out;
                    TOutputEngine engine(out, store);
                    engine.SetContourFlag(open);
                    engine.MoveTo(TIntPoint{0, 0});
                    size_t taggedSoFar = 0;
                    std::vector<ADT::TTaggedIntPoint> pending;
                    const auto flush = [&] {
                        for (size_t at = 0; at < pending.size(); at += row)
                            engine.TaggedLinesTo(pending.data() + at,
                                                 std::min(row, pending.size() - at));
                        pending.clear();
                    };
                    for (const Edge& e : c.edges) {
                        if (e.id && row > 0) {
                            pending.push_back({int32_t(e.id), e.along, e.end});
                            continue;
                        }
                        flush();
                        if (e.id && (tagged || (mixed && taggedSoFar++ % 2 == 0))) {
                            engine.TaggedLineTo(int32_t(e.id), e.along, e.end);
                            continue;
                        }
                        if (e.id)
                            engine.SetSegmentTag(int32_t(e.id), e.along);
                        engine.LineTo(e.end);
                    }
                    flush();
                    if (open)
                        engine.EndContour();
                    else
                        engine.CloseContour();
                    return out.Calls;
                };
                const Strings inPlace = run();
                TOutputEngine::SetStepsExtendedInPlace(false);
                const Strings general = run();
                const Strings taggedGeneral = run(true);
                TOutputEngine::SetStepsExtendedInPlace(true);
                ASSERT_GT(general.size(), 2u);
                EXPECT_EQ(inPlace, general);
                // Tagged lines with their grid ends kept, and as the two calls they stand for.
                EXPECT_EQ(run(true), general);
                EXPECT_EQ(run(false, true), general);
                TOutputEngine::SetTaggedLinesInPlace(false);
                EXPECT_EQ(run(true), general);
                TOutputEngine::SetTaggedLinesInPlace(true);
                EXPECT_EQ(taggedGeneral, general);
                // Rows of tagged lines, in place and as single tagged lines, and with the
                // steps through the general piece handling.
                for (const size_t row : {size_t(1), size_t(2), size_t(3), c.edges.size()}) {
                    SCOPED_TRACE("rows of " + std::to_string(row));
                    EXPECT_EQ(run(false, false, row), general);
                    TOutputEngine::SetTaggedLinesInPlace(false);
                    EXPECT_EQ(run(false, false, row), general);
                    TOutputEngine::SetTaggedLinesInPlace(true);
                    TOutputEngine::SetStepsExtendedInPlace(false);
                    EXPECT_EQ(run(false, false, row), general);
                    TOutputEngine::SetStepsExtendedInPlace(true);
                    TOutputEngine::SetRunStepsFromNeighbours(false);
                    EXPECT_EQ(run(false, false, row), general);
                    TOutputEngine::SetRunStepsFromNeighbours(true);
                }
            }
        }
    }
}

// Rows of steps whose tags follow each other where the steps of one cubic lie on two pages of the
// store, where the step before on the page belongs to another cubic, where a tag names the slot
// behind the newest step (no step), in and against the cubic's direction: a step is taken from
// the slot next to the step before only where that slot is the one its tag names, and the calls
// are those of every tag resolved by the store.
TEST(CurveApproxOutputEngineTest, RunStepsFromNeighboursGiveTheResolvedTagsCalls) {
    auto store = std::make_shared<TCurveStore>(1, 2, false, true);
    const TDoublePoint q[4] = {{0, 0}, {0, 60}, {60, 60}, {60, 0}};
    CurveApprox::TCurveHeader h;
    h.Points = store->AddPointRun(4, q, true).Item;
    h.Steps = 6;
    const CurveApprox::TCurveHeader* cubic = store->AddCurveHeader(h);
    h.Steps = TCurveStore::StepsPerPage;
    const CurveApprox::TCurveHeader* filler = store->AddCurveHeader(h);
    // All but three slots of the first page hold another cubic's steps; the cubic's steps 1 to
    // 3 end the page and 4 to 6 start the next.
    const auto addSteps = [&](const CurveApprox::TCurveHeader* header, uint32_t first,
                              uint32_t last, std::vector<uint32_t>& ids) {
        while (first <= last) {
            CurveApprox::TStored<CurveApprox::TCurveStep> stored;
            const uint32_t n = store->AddSteps(header, first, last - first + 1, stored);
            ASSERT_GT(n, 0u);
            for (uint32_t k = 0; k < n; ++k)
                ids.push_back(stored.Id + k);
            first += n;
        }
    };
    std::vector<uint32_t> fillers, steps{0};
    addSteps(filler, 1, TCurveStore::StepsPerPage - 3, fillers);
    addSteps(cubic, 1, 6, steps);
    ASSERT_EQ(steps[3] + 1, steps[4]);
    ASSERT_EQ(steps[3] - TCurveStore::FirstStepId, TCurveStore::StepsPerPage - 1);
    const uint32_t behindNewest = steps[6] + 1;

    struct Edge {
        uint32_t id;
        bool along;
    };
    const struct {
        const char* name;
        std::vector<Edge> edges;
    } cases[] = {
        {"along the cubic across the page",
         {{steps[1], true},
          {steps[2], true},
          {steps[3], true},
          {steps[4], true},
          {steps[5], true},
          {steps[6], true}}},
        {"against the cubic across the page",
         {{steps[6], false},
          {steps[5], false},
          {steps[4], false},
          {steps[3], false},
          {steps[2], false},
          {steps[1], false}}},
        {"from another cubic's last step on the page",
         {{fillers.back() - 1, true}, {fillers.back(), true}, {steps[1], true}, {steps[2], true}}},
        {"onto the slot behind the newest step",
         {{steps[4], true}, {steps[5], true}, {steps[6], true}, {behindNewest, true}}},
        {"turning at the page's end", {{steps[2], true}, {steps[3], true}, {steps[4], false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = [&](size_t row) {
            RecordingContourEngine out;
            TOutputEngine engine(out, store);
            engine.MoveTo(TIntPoint{0, 0});
            std::vector<ADT::TTaggedIntPoint> edges;
            for (size_t k = 0; k < c.edges.size(); ++k)
                edges.push_back({int32_t(c.edges[k].id), c.edges[k].along,
                                 TIntPoint{int32_t(10 * (k + 1)), int32_t(7 * (k + 1))}});
            for (size_t at = 0; at < edges.size(); at += row)
                engine.TaggedLinesTo(edges.data() + at, std::min(row, edges.size() - at));
            engine.LineTo(TIntPoint{0, 0});
            engine.CloseContour();
            return out.Calls;
        };
        TOutputEngine::SetRunStepsFromNeighbours(false);
        const Strings resolved = run(c.edges.size());
        TOutputEngine::SetRunStepsFromNeighbours(true);
        ASSERT_GT(resolved.size(), 2u);
        for (const size_t row : {size_t(1), size_t(2), size_t(3), c.edges.size()}) {
            SCOPED_TRACE("rows of " + std::to_string(row));
            EXPECT_EQ(run(row), resolved);
        }
    }
}

} // namespace curveapproxoutputenginetest
