#include "graphics/geometry/facade/CurveApproxIntersectionEngine.h"

#include "graphics/geometry/facade/CurveApproxCurveStore.h"
#include "graphics/planarmap/GMChainSample.h"

#include <gtest/gtest.h>

#include <cstdint>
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

} // namespace curveapproxintersectionenginetest
