#include "graphics/geometry/facade/CurveApproxIntersectionEngine.h"

#include "graphics/geometry/facade/CurveApproxCurveStore.h"
#include "graphics/planarmap/GMChainSample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace curveapproxintersectionenginetest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using ADT::TDoublePoint;
using CurveApprox::TCurveStore;
using CurveApprox::TIntersectionEngine;
using GeoMapper::TChainSample;

// Records of one vertex, each with its current entry (index 2) tagged with one id.
struct Records {
    std::vector<TChainSample> samples;
    std::vector<int32_t> values;
    std::vector<uint8_t> sides;
    Records(const std::vector<uint32_t>& ids, const std::vector<double>& fractions)
        : samples(ids.size()), values(ids.size() * 5, 0), sides(ids.size() * 5, 1) {
        for (size_t i = 0; i < ids.size(); ++i) {
            TChainSample& r = samples[i];
            r.Values = &values[i * 5];
            r.Sides = &sides[i * 5];
            r.Values[TChainSample::kCurrentIndex] = int32_t(ids[i]);
            r.CurrentParam = fractions[i];
            r.Next = i + 1 < ids.size() ? &samples[i + 1] : nullptr;
        }
    }
    TChainSample* First() { return samples.empty() ? nullptr : &samples[0]; }
};

TEST(CurveApproxIntersectionEngineTest, UntaggedStoreKeepsEveryChain) {
    TIntersectionEngine engine(std::make_shared<TCurveStore>(1, 2, false, false));
    Records records({2, 3}, {0.5, 0.25});
    records.samples[0].AnswerCount = 7;
    const GeoMapper::TGridPoint vertex{1, 1};
    EXPECT_TRUE(engine.ProcessChainRef(records.First(), &vertex, nullptr));
    for (const TChainSample& r : records.samples) {
        EXPECT_EQ(r.AnswerIndex, r.CurrentIndex);
        EXPECT_EQ(r.AnswerCount, 0);
        EXPECT_EQ(r.Keep, 1);
    }
}

TEST(CurveApproxIntersectionEngineTest, SharedCornerNeedsNoSearch) {
    auto store = std::make_shared<TCurveStore>(1, 2, false, true);
    // (0, 0)-(10, 0)-(10, 10): the second line is chained, so both name the corner point id 3.
    const TDoublePoint a[2] = {{0, 0}, {10, 0}}, b{10, 10};
    const auto lineA = store->AddPointRun(2, a, true);
    const auto lineB = store->ChainPoints(1, &b, &lineA.Item[1]);
    ASSERT_EQ(lineB.Id, 3u);
    TIntersectionEngine engine(store);
    Records records({lineA.Id, lineB.Id}, {1, 0});
    const GeoMapper::TGridPoint vertex{10, 1};
    EXPECT_TRUE(engine.ProcessChainRef(records.First(), &vertex, nullptr));
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TChainSample& r = records.samples[i];
        EXPECT_EQ(r.Keep, 1);
        EXPECT_EQ(r.AnswerIndex, TChainSample::kCurrentIndex);
        const CurveApprox::TSplit* split = store->LookupSplit(uint32_t(r.AnswerCount));
        ASSERT_NE(split, nullptr);
        // The corner itself, exact, not the map's vertex.
        EXPECT_EQ(split->End, store->LookupPoint(3));
        EXPECT_EQ(split->EndParameter, r.CurrentParam);
        EXPECT_EQ(split->Flag, 1);
        EXPECT_EQ(split->Base->Kind, CurveApprox::TagLine);
    }
}

TEST(CurveApproxIntersectionEngineTest, MapVertexFallback) {
    auto store = std::make_shared<TCurveStore>(2, 2, true, true);
    const TDoublePoint a[2] = {{0, 0}, {10, 0}};
    const auto line = store->AddPointRun(2, a, true);
    TIntersectionEngine engine(store);
    struct Case {
        const char* name;
        size_t records;
        bool exact;
        TDoublePoint expected;
    } cases[] = {
        // Grid (8, -6) at scale 2, y flipped: (4, 3), moved into the line's box: (4, 0).
        {"grid vertex, clamped", 1, false, {4, 0}},
        // Exact (21/2, -9/2): (5.25, 2.25), clamped to (5.25, 0).
        {"exact vertex", 2, true, {5.25, 0}},
        // Five records go to the map's vertex as well.
        {"five records", 5, false, {4, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Records records(std::vector<uint32_t>(c.records, line.Id),
                        std::vector<double>(c.records, 0.4));
        const GeoMapper::TGridPoint vertex{8, -6};
        const GeoMapper::TExactPoint exact(GeoMapper::TBigInt(21), GeoMapper::TBigInt(-9),
                                           GeoMapper::TBigInt(2));
        EXPECT_TRUE(engine.ProcessChainRef(records.First(), c.exact ? nullptr : &vertex,
                                           c.exact ? &exact : nullptr));
        for (const TChainSample& r : records.samples) {
            const CurveApprox::TSplit* split = store->LookupSplit(uint32_t(r.AnswerCount));
            ASSERT_NE(split, nullptr);
            EXPECT_EQ(split->Flag, 0);
            EXPECT_EQ(split->EndParameter, 0.4);
            EXPECT_EQ(split->Start, nullptr);
            EXPECT_EQ(split->StartParameter, -1);
            EXPECT_DOUBLE_EQ(split->End->x, c.expected.x);
            EXPECT_DOUBLE_EQ(split->End->y, c.expected.y);
        }
    }
    // Without any vertex nothing can be resolved.
    Records records({line.Id}, {0.4});
    EXPECT_FALSE(engine.ProcessChainRef(records.First(), nullptr, nullptr));
}

TEST(CurveApproxIntersectionEngineTest, ExactCrossingOfTwoSources) {
    // Two lines crossing at (500, 500) with a map vertex far off at (700, 700): the crossing of the
    // sources themselves is stored and both edges end there exactly.
    auto store = std::make_shared<TCurveStore>(1, 2, false, true);
    const TDoublePoint a[2] = {{0, 0}, {1000, 1000}}, b[2] = {{0, 1000}, {1000, 0}};
    const auto lineA = store->AddPointRun(2, a, true);
    const auto lineB = store->AddPointRun(2, b, true);
    TIntersectionEngine engine(store);
    // Four edge ends: each line arrives and leaves (the leaving ends run against the source).
    Records records({lineA.Id, lineA.Id, lineB.Id, lineB.Id}, {0.7, 0.3, 0.7, 0.3});
    records.samples[1].Sides[TChainSample::kCurrentIndex] = 0;
    records.samples[3].Sides[TChainSample::kCurrentIndex] = 0;
    const GeoMapper::TGridPoint vertex{700, 700};
    EXPECT_TRUE(engine.ProcessChainRef(records.First(), &vertex, nullptr));
    const double expected[4] = {0.5, 0.5, 0.5, 0.5};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const CurveApprox::TSplit* split =
            store->LookupSplit(uint32_t(records.samples[i].AnswerCount));
        ASSERT_NE(split, nullptr);
        EXPECT_EQ(split->Flag, 1);
        EXPECT_DOUBLE_EQ(split->End->x, 500);
        EXPECT_DOUBLE_EQ(split->End->y, 500);
        EXPECT_DOUBLE_EQ(split->EndParameter, expected[i]);
    }
    EXPECT_EQ(store->LookupSplit(uint32_t(records.samples[0].AnswerCount))->End,
              store->LookupSplit(uint32_t(records.samples[2].AnswerCount))->End);
}

TEST(CurveApproxIntersectionEngineTest, CrossingSearchedInNeighbouringSteps) {
    // The cubic (0,0) (0,1000) (1000,1000) (1000,0) in four steps has y = 3000 t (1 - t), so the
    // line y = 500 crosses it at t = (1 -+ 1/sqrt(3)) / 2 (about 0.211 in step 1 and 0.789 in
    // step 4), at x = 3000 t^2 - 2000 t^3.
    enum Outcome { Fallback, FirstCrossing, SecondCrossing };
    struct Case {
        const char* name;
        uint32_t currentStep;
        double fraction;
        // The curve's edge also holds the step before (entry 1) and after (entry 3) the current.
        bool before, after;
        Outcome outcome;
    } cases[] = {
        {"estimate in the crossing's step", 1, 0.9, false, true, FirstCrossing},
        // The map's vertex is a step late: the search moves back one step.
        {"estimate one step late", 2, 0.1, true, true, FirstCrossing},
        // The crossing lies in the entry after the current one: a tag list from the current on.
        {"crossing in the next entry", 3, 0.9, true, true, SecondCrossing},
        // Neither crossing lies in a step the records hold.
        {"crossings beyond the records", 3, 0.1, true, false, Fallback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = std::make_shared<TCurveStore>(1, 2, false, true);
        const TDoublePoint controls[4] = {{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}};
        const TDoublePoint line[2] = {{-100, 500}, {1100, 500}};
        const auto points = store->AddPointRun(4, controls, true);
        const auto horizontal = store->AddPointRun(2, line, true);
        CurveApprox::TCurveHeader header;
        header.Points = points.Item;
        header.Steps = 4;
        const CurveApprox::TCurveHeader* h = store->AddCurveHeader(header);
        uint32_t steps[6] = {0, 0, 0, 0, 0, 0};
        for (uint32_t i = 1; i <= 4; ++i)
            steps[i] = store->AddStep(h, i).Id;
        TIntersectionEngine engine(store);
        Records records({steps[c.currentStep], horizontal.Id}, {c.fraction, 0.5});
        TChainSample& curve = records.samples[0];
        curve.Values[1] = c.before ? int32_t(steps[c.currentStep - 1]) : 0;
        curve.Values[3] = c.after ? int32_t(steps[c.currentStep + 1]) : 0;
        curve.LowIndex = 1;
        curve.HighIndex = 3;
        records.samples[1].LowIndex = records.samples[1].HighIndex = TChainSample::kCurrentIndex;
        const GeoMapper::TGridPoint vertex{300, 600};
        EXPECT_TRUE(engine.ProcessChainRef(records.First(), &vertex, nullptr));
        const CurveApprox::TSplit* lineSplit =
            store->LookupSplit(uint32_t(records.samples[1].AnswerCount));
        ASSERT_NE(lineSplit, nullptr);
        const CurveApprox::TSplit* curveSplit = store->LookupSplit(uint32_t(curve.AnswerCount));
        if (c.outcome == SecondCrossing) {
            // The current step whole, then the split of the next one.
            const CurveApprox::TTagList* list = store->LookupTagList(uint32_t(curve.AnswerCount));
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(list->Count, 2u);
            EXPECT_EQ(curve.AnswerIndex, TChainSample::kCurrentIndex);
            EXPECT_EQ(list->References[0].Kind, CurveApprox::TagCurveStep);
            ASSERT_EQ(list->References[1].Kind, CurveApprox::TagSplit);
            curveSplit = static_cast<const CurveApprox::TSplit*>(list->References[1].Item);
        }
        ASSERT_NE(curveSplit, nullptr);
        EXPECT_EQ(curveSplit->Flag, c.outcome == Fallback ? 0 : 1);
        if (c.outcome == Fallback) {
            // The map's vertex (300, 600), moved into the line's box.
            EXPECT_DOUBLE_EQ(lineSplit->End->x, 300);
            EXPECT_DOUBLE_EQ(lineSplit->End->y, 500);
            continue;
        }
        const double t = (1 + (c.outcome == FirstCrossing ? -1 : 1) / std::sqrt(3.0)) / 2;
        const TDoublePoint crossing{3000 * t * t - 2000 * t * t * t, 500};
        EXPECT_EQ(curveSplit->End, lineSplit->End);
        EXPECT_NEAR(curveSplit->End->x, crossing.x, 1e-9);
        EXPECT_NEAR(curveSplit->End->y, crossing.y, 1e-9);
        // The cut's step and its fraction within it; on the line at (x + 100) / 1200.
        const auto* cut = static_cast<const CurveApprox::TCurveStep*>(curveSplit->Base->Item);
        const uint32_t step = c.outcome == FirstCrossing ? 1 : 4;
        EXPECT_EQ(cut->Step, step);
        EXPECT_NEAR(curveSplit->EndParameter, t * 4 - (step - 1), 1e-9);
        EXPECT_NEAR(lineSplit->EndParameter, (crossing.x + 100) / 1200, 1e-9);
    }
}

TEST(CurveApproxIntersectionEngineTest, EdgeCutAtBothEndsRunsBetweenTheCuts) {
    // The line (0, 0)-(1000, 0) is crossed by verticals at x = 200 and x = 700. The edge between
    // the two cuts is resolved at one cut and then at the other, where the map hands the first
    // answer along as the edge's earlier split: the second split must run from the first cut,
    // not from the line's far source end.
    struct Case {
        const char* name;
        bool leftFirst;
        // The record of the middle edge at the second cut: direction and fraction.
        uint8_t direction;
        double fraction;
        TDoublePoint start, end;
        double startParameter;
    } cases[] = {
        {"left cut first", true, 1, 0.7, {200, 0}, {700, 0}, 0.2},
        {"right cut first", false, 0, 0.8, {700, 0}, {200, 0}, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = std::make_shared<TCurveStore>(1, 2, false, true);
        const TDoublePoint a[2] = {{0, 0}, {1000, 0}};
        const TDoublePoint left[2] = {{200, -100}, {200, 100}};
        const TDoublePoint right[2] = {{700, -100}, {700, 100}};
        const auto line = store->AddPointRun(2, a, true);
        const auto leftLine = store->AddPointRun(2, left, true);
        const auto rightLine = store->AddPointRun(2, right, true);
        TIntersectionEngine engine(store);
        // Each cut: the line arriving and leaving, the vertical arriving and leaving; the leaving
        // ends run against their sources. Record 0 or 1 is the middle edge.
        const auto cut = [&](uint32_t vertical, double x, int32_t previous) {
            auto records = std::make_unique<Records>(
                std::vector<uint32_t>{line.Id, line.Id, vertical, vertical},
                std::vector<double>{x / 1000, 1 - x / 1000, 0.5, 0.5});
            records->samples[1].Sides[TChainSample::kCurrentIndex] = 0;
            records->samples[3].Sides[TChainSample::kCurrentIndex] = 0;
            for (TChainSample& r : records->samples)
                r.LowIndex = TChainSample::kCurrentIndex;
            if (previous != 0) {
                TChainSample& middle = records->samples[x == 700 ? 0 : 1];
                middle.PrevValue = previous;
                middle.NoPrevValue = 0;
            }
            const GeoMapper::TGridPoint vertex{int32_t(x), 3};
            EXPECT_TRUE(engine.ProcessChainRef(records->First(), &vertex, nullptr));
            return records;
        };
        const auto first = c.leftFirst ? cut(leftLine.Id, 200, 0) : cut(rightLine.Id, 700, 0);
        const int32_t earlier = first->samples[c.leftFirst ? 1 : 0].AnswerCount;
        const auto second =
            c.leftFirst ? cut(rightLine.Id, 700, earlier) : cut(leftLine.Id, 200, earlier);
        const TChainSample& middle = second->samples[c.leftFirst ? 0 : 1];
        ASSERT_EQ(middle.Sides[TChainSample::kCurrentIndex], c.direction);
        ASSERT_EQ(middle.CurrentParam, c.fraction);
        const CurveApprox::TSplit* split = store->LookupSplit(uint32_t(middle.AnswerCount));
        ASSERT_NE(split, nullptr);
        ASSERT_NE(split->Start, nullptr);
        EXPECT_EQ(split->Start, store->LookupSplit(uint32_t(earlier))->End);
        EXPECT_DOUBLE_EQ(split->Start->x, c.start.x);
        EXPECT_DOUBLE_EQ(split->Start->y, c.start.y);
        EXPECT_DOUBLE_EQ(split->StartParameter, c.startParameter);
        EXPECT_DOUBLE_EQ(split->End->x, c.end.x);
        EXPECT_DOUBLE_EQ(split->End->y, c.end.y);
        EXPECT_DOUBLE_EQ(split->EndParameter, c.fraction);
        EXPECT_EQ(split->Base->Direction, c.direction);
        EXPECT_EQ(split->Flag, 1);
        // The output engine draws the edge from here.
        const CurveApprox::TTagReference tag = store->ResolveTag(uint32_t(middle.AnswerCount), 1);
        EXPECT_EQ(store->SourceEnd(tag, 0), split->Start);
        // The other edges at the second cut are not continuations.
        for (size_t i = 0; i < 4; ++i) {
            if (&second->samples[i] == &middle)
                continue;
            const CurveApprox::TSplit* other =
                store->LookupSplit(uint32_t(second->samples[i].AnswerCount));
            ASSERT_NE(other, nullptr);
            EXPECT_EQ(other->Start, nullptr) << i;
        }
    }
}

TEST(CurveApproxIntersectionEngineTest, CollinearSourcesFallBackToTheMapVertex) {
    // Lines along one another in the same direction share a stretch, not a crossing.
    auto store = std::make_shared<TCurveStore>(1, 2, false, true);
    const TDoublePoint a[2] = {{0, 0}, {1000, 0}}, b[2] = {{200, 0}, {1200, 0}};
    const auto lineA = store->AddPointRun(2, a, true);
    const auto lineB = store->AddPointRun(2, b, true);
    TIntersectionEngine engine(store);
    Records records({lineA.Id, lineB.Id}, {0.5, 0.3});
    const GeoMapper::TGridPoint vertex{500, 100};
    EXPECT_TRUE(engine.ProcessChainRef(records.First(), &vertex, nullptr));
    for (const TChainSample& r : records.samples) {
        const CurveApprox::TSplit* split = store->LookupSplit(uint32_t(r.AnswerCount));
        ASSERT_NE(split, nullptr);
        EXPECT_EQ(split->Flag, 0);
        EXPECT_DOUBLE_EQ(split->End->x, 500);
        EXPECT_DOUBLE_EQ(split->End->y, 0);
    }
}

// What a resolved vertex leaves in its records, bit for bit: each record's answer and, through
// the store, its split (or tag list and the split ending it).
std::vector<uint64_t> ResolvedBits(const TCurveStore& store, const Records& records) {
    std::vector<uint64_t> bits;
    const auto put = [&bits](double v) {
        uint64_t b = 0;
        std::memcpy(&b, &v, sizeof b);
        bits.push_back(b);
    };
    const auto putSplit = [&](const CurveApprox::TSplit* split) {
        bits.push_back(split ? 1 : 0);
        if (!split)
            return;
        bits.push_back(split->Flag);
        put(split->EndParameter);
        put(split->StartParameter);
        bits.push_back(split->Start ? 1 : 0);
        bits.push_back(split->End ? 1 : 0);
        if (split->End) {
            put(split->End->x);
            put(split->End->y);
        }
        bits.push_back(split->Base ? uint64_t(split->Base->Kind) : 99);
        // Which source piece the split cuts, and in which direction.
        if (split->Base) {
            bits.push_back(split->Base->Direction);
            if (split->Base->Kind == CurveApprox::TagCurveStep && split->Base->Item)
                bits.push_back(
                    static_cast<const CurveApprox::TCurveStep*>(split->Base->Item)->Step);
        }
    };
    for (const TChainSample& r : records.samples) {
        bits.push_back(uint64_t(r.AnswerIndex));
        bits.push_back(uint64_t(uint32_t(r.AnswerCount)));
        bits.push_back(r.Keep);
        if (const CurveApprox::TTagList* list = store.LookupTagList(uint32_t(r.AnswerCount))) {
            bits.push_back(list->Count);
            if (list->Count > 0 && list->References[list->Count - 1].Kind == CurveApprox::TagSplit)
                putSplit(static_cast<const CurveApprox::TSplit*>(
                    list->References[list->Count - 1].Item));
        } else {
            putSplit(store.LookupSplit(uint32_t(r.AnswerCount)));
        }
    }
    return bits;
}

TEST(CurveApproxIntersectionEngineTest, OwnStepsGiveTheSearchedAnswers) {
    // The cubic (0,0) (0,1000) (1000,1000) (1000,0) in four steps, or the line (0,0)-(1000,0)
    // (one step), crossed by a level or a slanting line: each curve's own step is known to be
    // held without asking the records; every answer must be the one the records give.
    struct Case {
        const char* name;
        bool cubic;
        uint32_t currentStep;
        double fraction;
        bool before, after;
        // The cubic arrives and leaves (two records of it, the second against its source).
        bool twice;
        // The crossing line: level at y = 500, or through (0, 1000) and (1000, 0).
        bool slanting;
        // The curve's record also holds the step two before the current (entry 0).
        bool farBefore = false;
        // The cubic's second control point lies at infinity: no exact crossing.
        bool infinite = false;
        // The level line starts far to the left, so its parameters at the crossings are far
        // from the cubic's.
        bool farStart = false;
    } cases[] = {
        {"crossing in the first step", true, 1, 0.9, false, true, false, false},
        {"crossing in the last step", true, 4, 0.2, true, false, false, false},
        {"crossing a step back", true, 2, 0.1, true, true, false, false},
        {"crossing a step on", true, 3, 0.9, true, true, false, false},
        {"crossing two steps back, not held", true, 3, 0.1, true, false, false, false},
        {"arriving and leaving", true, 1, 0.8, false, true, true, false},
        {"leaving the last step", true, 4, 0.3, true, false, true, false},
        {"slanting line through the middle step", true, 2, 0.95, true, true, false, true},
        {"two lines crossing", false, 1, 0.4, false, false, false, true},
        {"two lines, arriving and leaving", false, 1, 0.6, false, false, true, true},
        // The level line runs along the line (0,0)-(1000,0)'s far side: no crossing at all.
        {"lines apart", false, 1, 0.5, false, false, false, false},
        // The step after the current one is tried first but not held: the crossing two steps
        // back, which is held, is the answer.
        {"crossing two steps back, held", true, 3, 0.9, true, false, false, false, true},
        {"cubic with a point at infinity", true, 2, 0.95, true, true, false, true, false, true},
        {"cubic with a point at infinity, arriving and leaving", true, 2, 0.5, true, true, true,
         false, false, true},
        // Both estimates halfway along their steps: the line leads the search.
        {"the line leading", true, 1, 0.5, false, true, false, false, false, false, true},
    };
    const auto run = [](const Case& c) {
        auto store = std::make_shared<TCurveStore>(1, 2, false, true);
        const TDoublePoint controls[4] = {
            {0, 0}, {0, c.infinite ? HUGE_VAL : 1000}, {1000, 1000}, {1000, 0}};
        const TDoublePoint flat[2] = {{0, 0}, {1000, 0}};
        const TDoublePoint level[2] = {{c.farStart ? -2000.0 : -100.0, 500}, {1100, 500}};
        const TDoublePoint slant[2] = {{0, 1000}, {1000, 0}};
        uint32_t ids[6] = {0, 0, 0, 0, 0, 0};
        if (c.cubic) {
            const auto points = store->AddPointRun(4, controls, true);
            CurveApprox::TCurveHeader header;
            header.Points = points.Item;
            header.Steps = 4;
            const CurveApprox::TCurveHeader* h = store->AddCurveHeader(header);
            for (uint32_t i = 1; i <= 4; ++i)
                ids[i] = store->AddStep(h, i).Id;
        } else {
            ids[1] = store->AddPointRun(2, flat, true).Id;
        }
        const uint32_t crossing = store->AddPointRun(2, c.slanting ? slant : level, true).Id;
        TIntersectionEngine engine(store);
        std::vector<uint32_t> tags{ids[c.currentStep], crossing};
        std::vector<double> fractions{c.fraction, 0.5};
        if (c.twice) {
            tags.insert(tags.begin() + 1, ids[c.currentStep]);
            fractions.insert(fractions.begin() + 1, 1 - c.fraction);
        }
        auto records = std::make_unique<Records>(tags, fractions);
        const size_t curveRecords = c.twice ? 2 : 1;
        for (size_t k = 0; k < records->samples.size(); ++k) {
            TChainSample& r = records->samples[k];
            if (k >= curveRecords) {
                r.LowIndex = r.HighIndex = TChainSample::kCurrentIndex;
                continue;
            }
            // The second record runs against the source: its entries in the other order.
            const bool against = k == 1;
            const uint32_t below = c.before ? ids[c.currentStep - 1] : 0;
            const uint32_t above = c.after ? ids[c.currentStep + 1] : 0;
            r.Values[1] = int32_t(against ? above : below);
            r.Values[3] = int32_t(against ? below : above);
            r.Sides[1] = r.Sides[2] = r.Sides[3] = against ? 0 : 1;
            r.LowIndex = 1;
            r.HighIndex = 3;
            if (c.farBefore && !against) {
                r.Values[0] = int32_t(ids[c.currentStep - 2]);
                r.Sides[0] = 1;
                r.LowIndex = 0;
            }
        }
        const GeoMapper::TGridPoint vertex{300, 600};
        EXPECT_TRUE(engine.ProcessChainRef(records->First(), &vertex, nullptr));
        return ResolvedBits(*store, *records);
    };
    // Each general path against the answers of all the shortcuts, bit for bit: the records
    // asked for the curves' own steps; the crossing placed on each record with its current
    // entry's source read again from the store, rather than kept from the pairing; each curve's
    // step worked out again from its entry's interval, not taken from the entry; the curves'
    // points tested for finite values before the numerics and each split's entry resolved again;
    // the own steps' windows worked out and asked for rather than taken from the entries.
    struct Switch {
        const char* name;
        void (*set)(bool);
    };
    const Switch switches[] = {
        {"own steps searched", &TIntersectionEngine::SetOwnStepsWitnessed},
        {"current entries read again", &TIntersectionEngine::SetCurrentEntriesKept},
        {"steps rounded back", &TIntersectionEngine::SetStepsFromEntries},
        {"sources read again", &TIntersectionEngine::SetSourcesReadOnce},
        {"own windows worked out", &TIntersectionEngine::SetOwnWindowsKept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint64_t> known = run(c);
        for (const Switch& sw : switches) {
            SCOPED_TRACE(sw.name);
            sw.set(false);
            const std::vector<uint64_t> general = run(c);
            sw.set(true);
            EXPECT_EQ(known, general);
        }
    }
}

TEST(CurveApproxIntersectionEngineTest, StepIntervalsRoundBackToTheirSteps) {
    // An entry's interval ends at step / steps (1 for the last step); multiplied by the step
    // count and rounded, that end gives the step again, for every count a header can hold.
    const uint32_t counts[] = {1u,
                               2u,
                               3u,
                               7u,
                               10u,
                               1000u,
                               4095u,
                               65537u,
                               1u << 20,
                               (1u << 31) - 1,
                               1u << 31,
                               3000000019u,
                               UINT32_MAX - 1,
                               UINT32_MAX};
    int64_t checked = 0;
    for (const uint32_t steps : counts) {
        SCOPED_TRACE(steps);
        const auto check = [&](uint32_t step) {
            const double end = step == steps ? 1.0 : step / double(steps);
            ASSERT_EQ(std::llround(end * steps), int64_t(step));
            ++checked;
        };
        for (uint32_t step = 1; step <= std::min<uint32_t>(steps, 5000); ++step)
            check(step);
        for (uint32_t k = 0; k < 5000 && steps > 5000; ++k)
            check(steps - k);
        for (uint64_t step = 1; step < steps; step = step * 3 + 1)
            check(uint32_t(step));
    }
    EXPECT_GT(checked, 50000);
}

} // namespace curveapproxintersectionenginetest
