#include "graphics/geometry/facade/CurveApproxCurveStore.h"

#include "graphics/geometry/ADTBlockMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace curveapproxcurvestoretest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using ADT::TDoublePoint;
using CurveApprox::TCurveStore;
using CurveApprox::TTagReference;

std::vector<TDoublePoint> Points(uint32_t n, double from = 0) {
    std::vector<TDoublePoint> points;
    for (uint32_t i = 0; i < n; ++i)
        points.push_back(TDoublePoint{from + i, -(from + i)});
    return points;
}

TEST(CurveApproxCurveStoreTest, SettingsAndClassification) {
    TCurveStore store(4, 0.5, true, true);
    EXPECT_DOUBLE_EQ(store.Scale(), 4);
    EXPECT_DOUBLE_EQ(store.Tolerance(), 0.5);
    EXPECT_TRUE(store.Flip());
    // (tolerance + 1) · 2 / scale
    EXPECT_DOUBLE_EQ(store.SubCurveTolerance(), 0.75);
    const struct {
        uint32_t id;
        int32_t kind;
    } cases[] = {
        {0, 16},         {1, 17},         {2, 0},           {0x5FFFFFFF, 0},
        {0x60000000, 1}, {0xBFFFFFFF, 1}, {0xC0000000, 2},  {0xDFFFFFFF, 2},
        {0xE0000000, 3}, {0xFFFFFFFE, 3}, {0xFFFFFFFF, 16},
    };
    TCurveStore plain(1, 2, false, false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(store.Classify(c.id), c.kind);
        // Without tagging every id is untagged and nothing is stored.
        EXPECT_EQ(plain.Classify(c.id), 16);
    }
    const TDoublePoint p{1, 2};
    EXPECT_EQ(plain.AddPoint(p).Id, 0u);
    EXPECT_EQ(plain.AddPoint(p).Item, nullptr);
    EXPECT_EQ(plain.AddStep(nullptr, 1).Id, 0u);
    EXPECT_EQ(plain.ResolveTag(2, 1).Kind, 16);
}

TEST(CurveApproxCurveStoreTest, PointRunsKeepToOnePage) {
    TCurveStore store(1, 2, false, true);
    const std::vector<TDoublePoint> three = Points(3);
    // The first point id is 2; a run in reverse stores its points backwards.
    const auto first = store.AddPointRun(3, three.data(), false);
    ASSERT_NE(first.Item, nullptr);
    EXPECT_EQ(first.Id, 2u);
    EXPECT_EQ(first.Item[0].x, 2);
    EXPECT_EQ(first.Item[2].x, 0);
    EXPECT_EQ(store.LookupPoint(3), &first.Item[1]);
    EXPECT_EQ(store.LookupPoint(5), nullptr);
    EXPECT_EQ(store.LookupPoint(1), nullptr);

    // Chained behind the newest point: the contour's pieces share it.
    const std::vector<TDoublePoint> two = Points(2, 10);
    const auto chained = store.ChainPoints(2, two.data(), &first.Item[2]);
    EXPECT_EQ(chained.Item, &first.Item[2]);
    EXPECT_EQ(chained.Id, 4u);
    EXPECT_EQ(store.LookupPoint(5)->x, 10);
    EXPECT_EQ(store.LookupPoint(6)->x, 11);
    // Not behind an older point, nor after another contour's points.
    EXPECT_EQ(store.ChainPoints(1, two.data(), &first.Item[1]).Item, nullptr);
    const auto other = store.AddPoint(TDoublePoint{7, 7});
    EXPECT_EQ(other.Id, 7u);
    EXPECT_EQ(store.ChainPoints(1, two.data(), &first.Item[2]).Item, nullptr);

    // A run that does not fit into the rest of the page starts the next one; the slots left
    // empty still take ids.
    const std::vector<TDoublePoint> many = Points(TCurveStore::PointsPerPage);
    const auto full = store.AddPointRun(TCurveStore::PointsPerPage, many.data(), true);
    ASSERT_NE(full.Item, nullptr);
    EXPECT_EQ(full.Id, 2u + TCurveStore::PointsPerPage);
    EXPECT_EQ(store.LookupPoint(full.Id + 8191)->x, 8191);
    // A page holds no more than its points, and a chain does not cross into the next page.
    EXPECT_EQ(store.AddPointRun(TCurveStore::PointsPerPage + 1, many.data(), true).Id, 0u);
    EXPECT_EQ(store.ChainPoints(1, many.data(), &full.Item[8191]).Item, nullptr);
    EXPECT_EQ(store.AddPoint(TDoublePoint{1, 1}).Id, 2u + 2 * TCurveStore::PointsPerPage);
}

TEST(CurveApproxCurveStoreTest, ChainedPointsFillTheirPageToItsEnd) {
    // Points chained behind the newest one, one or three at a time, up to the last slot of its
    // page and refused past it: copied into their slots at once or made and assigned one by
    // one, each must hold its point, with the ids and items both ways give.
    for (const bool copied : {true, false}) {
        SCOPED_TRACE(copied ? "copied in" : "assigned one by one");
        TCurveStore::SetChainedPointsCopiedIn(copied);
        TCurveStore store(1, 2, false, true);
        const uint32_t page = TCurveStore::PointsPerPage;
        const std::vector<TDoublePoint> head = Points(page - 7);
        const auto run = store.AddPointRun(page - 7, head.data(), true);
        ASSERT_NE(run.Item, nullptr);
        const TDoublePoint* newest = &run.Item[page - 8];
        uint32_t id = run.Id + page - 8;
        double next = 1000;
        for (const uint32_t count : {3u, 1u, 3u}) {
            SCOPED_TRACE(count);
            const std::vector<TDoublePoint> more = Points(count, next);
            const auto chained = store.ChainPoints(count, more.data(), newest);
            ASSERT_EQ(chained.Item, newest);
            EXPECT_EQ(chained.Id, id);
            for (uint32_t i = 0; i < count; ++i) {
                const TDoublePoint* at = store.LookupPoint(id + 1 + i);
                ASSERT_EQ(at, newest + 1 + i);
                EXPECT_EQ(at->x, next + i);
                EXPECT_EQ(at->y, -(next + i));
            }
            newest += count;
            id += count;
            next += 100;
        }
        // The page is full: nothing more chains, and the refusal leaves nothing behind.
        const std::vector<TDoublePoint> one = Points(1, 5000);
        EXPECT_EQ(store.ChainPoints(1, one.data(), newest).Item, nullptr);
        EXPECT_EQ(store.LookupPoint(id + 1), nullptr);
        // The points before are kept as they were.
        EXPECT_EQ(store.LookupPoint(run.Id + 5)->x, 5);
        TCurveStore::SetChainedPointsCopiedIn(true);
    }
}

TEST(CurveApproxCurveStoreTest, StepsSplitsListsAndReferences) {
    TCurveStore store(1, 2, false, true);
    const std::vector<TDoublePoint> cubic = Points(4);
    const auto points = store.AddPointRun(4, cubic.data(), true);
    CurveApprox::TCurveHeader header;
    header.Points = points.Item;
    header.Steps = 5;
    const CurveApprox::TCurveHeader* stored = store.AddCurveHeader(header);
    ASSERT_NE(stored, nullptr);
    const auto step1 = store.AddStep(stored, 1);
    const auto step2 = store.AddStep(stored, 2);
    EXPECT_EQ(step1.Id, 0x60000000u);
    EXPECT_EQ(step2.Id, 0x60000001u);
    EXPECT_EQ(store.LookupStep(step2.Id)->Step, 2u);
    EXPECT_EQ(store.LookupStep(0x60000002), nullptr);

    const TTagReference r = store.ResolveTag(step2.Id, 0);
    EXPECT_EQ(r.Kind, CurveApprox::TagCurveStep);
    EXPECT_EQ(r.Direction, 0);
    EXPECT_EQ(r.Item, step2.Item);
    // An id in a pool's range that names nothing stored is untagged.
    EXPECT_EQ(store.ResolveTag(0x60000009, 1).Kind, CurveApprox::TagUntagged);
    EXPECT_EQ(store.ResolveTag(1, 1).Kind, CurveApprox::TagReserved);

    // Copies keep or invert the direction; only kinds 0 to 3 keep their item.
    const TTagReference inverted = r.Copy(false);
    EXPECT_EQ(inverted.Direction, 1);
    EXPECT_EQ(inverted.Item, r.Item);
    TTagReference untagged;
    untagged.Item = &header;
    EXPECT_EQ(untagged.Copy(true).Item, nullptr);

    CurveApprox::TSplit split;
    const TTagReference* base = store.AddReference(store.ResolveTag(step1.Id, 1));
    split.Base = base;
    split.EndParameter = 0.5;
    const auto s = store.AddSplit(split);
    EXPECT_EQ(s.Id, 0xC0000000u);
    EXPECT_EQ(store.LookupSplit(s.Id)->EndParameter, 0.5);

    const TTagReference refs[2] = {store.ResolveTag(step1.Id, 1), store.ResolveTag(step2.Id, 1)};
    const TTagReference* run = store.AddReferences(2, refs, false);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run[0].Item, step2.Item);
    const auto list = store.AddTagList(run, 2);
    EXPECT_EQ(list.Id, 0xE0000000u);
    EXPECT_EQ(store.LookupTagList(list.Id)->Count, 2u);
    EXPECT_EQ(store.AddReferences(TCurveStore::ReferencesPerPage + 1, refs, true), nullptr);
}

TEST(CurveApproxCurveStoreTest, StepRunsTakeTheIdsOfSingleSteps) {
    // Runs of steps appended at several places of a page, up to and across its end and onto a
    // fresh page, against the same steps appended one by one: the same ids, each naming its step.
    const uint32_t page = TCurveStore::StepsPerPage;
    const struct {
        const char* name;
        uint32_t before;
        uint32_t count;
    } cases[] = {
        {"from a fresh page", 0, 5},
        {"inside a page", 7, 30},
        {"up to the page's end", page - 4, 4},
        {"across the page's end", page - 3, 10},
        {"from the start of the second page", page, 3},
        {"longer than a page", 1, page + 2},
    };
    CurveApprox::TCurveHeader header;
    header.Steps = 1u << 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TCurveStore runs(1, 2, false, true), single(1, 2, false, true);
        for (uint32_t i = 0; i < c.before; ++i) {
            runs.AddStep(&header, 1);
            single.AddStep(&header, 1);
        }
        std::vector<uint32_t> got, expected;
        for (uint32_t step = 1; step <= c.count;) {
            CurveApprox::TStored<CurveApprox::TCurveStep> run;
            const uint32_t n = runs.AddSteps(&header, step, c.count - step + 1, run);
            ASSERT_GT(n, 0u);
            ASSERT_LE(n, c.count - step + 1);
            for (uint32_t k = 0; k < n; ++k) {
                EXPECT_EQ(runs.LookupStep(run.Id + k), run.Item + k);
                got.push_back(run.Id + k);
            }
            step += n;
        }
        for (uint32_t step = 1; step <= c.count; ++step)
            expected.push_back(single.AddStep(&header, step).Id);
        ASSERT_EQ(got, expected);
        for (uint32_t k = 0; k < c.count; ++k) {
            const CurveApprox::TCurveStep* item = runs.LookupStep(got[k]);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->Header, &header);
            EXPECT_EQ(item->Step, k + 1);
        }
    }
    // A store without tagging, or whose memory refuses the page, appends nothing.
    CurveApprox::TStored<CurveApprox::TCurveStep> none;
    TCurveStore plain(1, 2, false, false);
    EXPECT_EQ(plain.AddSteps(&header, 1, 3, none), 0u);
    EXPECT_EQ(none.Item, nullptr);
    const ADT::TBlockSource previous =
        ADT::SetBlockSource([](std::size_t) -> void* { return nullptr; });
    TCurveStore starved(1, 2, false, true);
    EXPECT_EQ(starved.AddSteps(&header, 1, 3, none), 0u);
    ADT::SetBlockSource(previous);
    EXPECT_EQ(none.Id, 0u);
    EXPECT_EQ(starved.AddSteps(&header, 1, 3, none), 3u);
    EXPECT_EQ(none.Id, TCurveStore::FirstStepId);
}

TEST(CurveApproxCurveStoreTest, SourceEnds) {
    TCurveStore store(1, 2, false, true);
    const std::vector<TDoublePoint> line = Points(2, 100);
    const auto linePoints = store.AddPointRun(2, line.data(), true);
    const std::vector<TDoublePoint> cubic = Points(4);
    const auto cubicPoints = store.AddPointRun(4, cubic.data(), true);
    CurveApprox::TCurveHeader header;
    header.Points = cubicPoints.Item;
    header.Steps = 5;
    const CurveApprox::TCurveHeader* h = store.AddCurveHeader(header);
    const auto step1 = store.AddStep(h, 1);
    const auto step2 = store.AddStep(h, 2);
    const auto step5 = store.AddStep(h, 5);
    const TDoublePoint resolved{50, 50};
    CurveApprox::TSplit split;
    const TTagReference* base = store.AddReference(store.ResolveTag(step5.Id, 1));
    split.Base = base;
    split.Start = &resolved;
    split.StartParameter = 0.9;
    split.EndParameter = 1;
    const auto s = store.AddSplit(split);
    const TTagReference pieces[2] = {store.ResolveTag(step1.Id, 1), store.ResolveTag(step5.Id, 1)};
    const auto list = store.AddTagList(store.AddReferences(2, pieces, true), 2);

    const TDoublePoint* lineStart = &linePoints.Item[0];
    const TDoublePoint* lineEnd = &linePoints.Item[1];
    const TDoublePoint* p0 = &cubicPoints.Item[0];
    const TDoublePoint* p3 = &cubicPoints.Item[3];
    const struct {
        const char* name;
        uint32_t id;
        uint8_t direction;
        const TDoublePoint* start;
        const TDoublePoint* end;
    } cases[] = {
        {"line", linePoints.Id, 1, lineStart, lineEnd},
        {"line backwards", linePoints.Id, 0, lineEnd, lineStart},
        {"step 1 of 5", step1.Id, 1, p0, nullptr},
        {"step 1 backwards", step1.Id, 0, nullptr, p0},
        {"step 2 of 5", step2.Id, 1, nullptr, nullptr},
        {"step 5 of 5", step5.Id, 1, nullptr, p3},
        {"split with its own start", s.Id, 1, &resolved, p3},
        {"split backwards", s.Id, 0, p3, &resolved},
        {"tag list", list.Id, 1, p0, p3},
        {"tag list backwards", list.Id, 0, p3, p0},
        {"untagged", 0, 1, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TTagReference r = store.ResolveTag(c.id, c.direction);
        EXPECT_EQ(store.SourceEnd(r, 0), c.start);
        EXPECT_EQ(store.SourceEnd(r, 1), c.end);
    }
}

TEST(CurveApproxCurveStoreTest, SelfReferringListsAndRefusedPagesEndCleanly) {
    TCurveStore store(1, 2, false, true);
    // A tag list whose only piece is the list itself: the chain is cut off, not followed for
    // ever.
    TTagReference* slot = store.AddReference(TTagReference());
    const auto list = store.AddTagList(slot, 1);
    *slot = store.ResolveTag(list.Id, 1);
    EXPECT_EQ(store.SourceEnd(store.ResolveTag(list.Id, 1), 0), nullptr);

    // A page the memory refuses gives id 0, and the store goes on working afterwards.
    const ADT::TBlockSource previous =
        ADT::SetBlockSource([](std::size_t) -> void* { return nullptr; });
    TCurveStore starved(1, 2, false, true);
    const auto refused = starved.AddPoint(TDoublePoint{1, 2});
    ADT::SetBlockSource(previous);
    EXPECT_EQ(refused.Id, 0u);
    EXPECT_EQ(refused.Item, nullptr);
    EXPECT_EQ(starved.AddPoint(TDoublePoint{1, 2}).Id, 2u);
}

} // namespace curveapproxcurvestoretest
