#include "graphics/planarmap/GMActiveList.h"

#include "graphics/planarmap/GMInputChainData.h"
#include "graphics/planarmap/GMRecordPool.h"
#include "graphics/planarmap/GMWindings.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <vector>

using namespace GeoMapper;

namespace {

struct TTestSegment {
    ADT::TIntPoint points[2];
    Input::TChain chain;
    TSegment key;
    TTestSegment(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        points[0] = {x0, y0};
        points[1] = {x1, y1};
        chain.Points = points;
        chain.Count = 2;
        key.Chain = &chain;
        key.Index = 0;
    }
    TTestSegment(const TTestSegment&) = delete;
};

} // namespace

TEST(ActiveList, CompareDirection) {
    // Segments leaving (0, 0), compared by dx/dy; a horizontal one goes after all others.
    struct Case {
        const char* name;
        int32_t ax, ay, bx, by;
        int32_t expected;
    } cases[] = {
        {"left-leaning before right-leaning", -1, 2, 1, 2, -1},
        {"steeper right-leaning first", 1, 3, 1, 2, -1},
        {"same direction, different length", 2, 4, 3, 6, 0},
        {"vertical before right-leaning", 0, 5, 1, 100, -1},
        {"horizontal after a steep one", 7, 0, 1, 1, 1},
        {"horizontal after a left-leaning one", 3, 0, -5, 1, 1},
        {"two horizontals equal", 3, 0, 9, 0, 0},
        {"zero length equals anything", 0, 0, 4, 1, 0},
        {"zero length equals a horizontal", 0, 0, 4, 0, 0},
        {"far coordinates", -536870910, 1, 536870910, 1, -1},
        {"near-equal large slopes", 536870909, 536870910, 536870908, 536870909, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTestSegment a(0, 0, c.ax, c.ay);
        TTestSegment b(0, 0, c.bx, c.by);
        EXPECT_EQ(a.key.CompareDirection(b.key), c.expected);
        EXPECT_EQ(b.key.CompareDirection(a.key), -c.expected);
    }
}

TEST(ActiveList, ParallelAndSameKey) {
    TTestSegment a(0, 0, 2, 4);
    TTestSegment b(5, 1, 6, 3);
    TTestSegment c(5, 1, 6, 4);
    EXPECT_TRUE(a.key.IsParallel(b.key));
    EXPECT_FALSE(a.key.IsParallel(c.key));

    TSweepPoint sweep;
    TActiveList list(nullptr, &sweep, nullptr);
    // A key without geometry: the identity answers before any point is read.
    TSegment bare;
    EXPECT_EQ(list.Compare(&bare, &bare), 0);

    const TGridPoint at{0, 2};
    sweep.Point = &at;
    sweep.OnGrid = 1;
    TTestSegment left(-5, 0, -5, 9);
    TTestSegment right(5, 0, 3, 9);
    EXPECT_LT(list.Compare(&left.key, &right.key), 0);
    EXPECT_GT(list.Compare(&right.key, &left.key), 0);
}

TEST(ActiveList, ReplaceRangeReusesAddsAndDropsNodes) {
    TSweepPoint sweep;
    TActiveList list(nullptr, &sweep, nullptr);
    std::vector<std::unique_ptr<TActiveInfo>> entries;
    std::vector<TSegment> keys(12);
    auto entry = [&](int i) {
        entries.push_back(std::make_unique<TActiveInfo>());
        entries.back()->Init(nullptr, false);
        entries.back()->Bundle = &keys[size_t(i)];
        return entries.back().get();
    };
    TActiveInfo* l = entry(0);
    TActiveInfo* r = entry(1);
    l->Node = list.InsertBefore(list.GetNil(), l->Bundle, l);
    r->Node = list.InsertBefore(list.GetNil(), r->Bundle, r);

    auto order = [&]() {
        std::vector<TActiveInfo*> out;
        for (auto* n = list.First(); n != list.GetNil(); n = n->Next) {
            EXPECT_EQ(n->Value_->Node, n);
            EXPECT_EQ(n->Key_, n->Value_->Bundle);
            out.push_back(n->Value_);
        }
        return out;
    };

    struct Step {
        int count;
    } steps[] = {{3}, {5}, {1}, {0}, {2}};
    int next = 2;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.count);
        std::vector<TActiveInfo*> fresh;
        for (int i = 0; i < s.count; ++i)
            fresh.push_back(entry(next++ % 12));
        list.ReplaceRange(l->Node, r->Node, fresh.data(), fresh.size());
        std::vector<TActiveInfo*> expected{l};
        expected.insert(expected.end(), fresh.begin(), fresh.end());
        expected.push_back(r);
        EXPECT_EQ(order(), expected);
        EXPECT_EQ(list.Size(), int32_t(expected.size()));
    }
    // Without a right end the new entries go to the end of the list.
    TActiveInfo* tail[] = {entry(3), entry(4)};
    list.ReplaceRange(r->Node, nullptr, tail, 2);
    EXPECT_EQ(order().back(), tail[1]);
    EXPECT_EQ(list.Size(), 6);
}

TEST(ActiveList, TakeWindingsHandsLongListsOverAndCopiesShortOnes) {
    TRecordPool lists(sizeof(TWindingList), 8);
    TRecordPool cells(sizeof(TWindingCell), 64);
    auto makeList = [&](int cellCount) {
        auto* w = new (lists.New()) TWindingList(&cells);
        for (int i = 0; i < cellCount; ++i) {
            auto* c = new (cells.New()) TWindingCell;
            c->Count = i;
            c->Next = w->Head;
            w->Head = c;
        }
        return w;
    };
    // Handed over when n * n is below the cell count.
    struct Case {
        const char* name;
        int cells;
        int32_t n;
        bool sentinel;
        bool handedOver;
    } cases[] = {
        {"5 cells, n 2", 5, 2, false, true},
        {"4 cells, n 2", 4, 2, false, false},
        {"1 cell, n 1", 1, 1, false, false},
        {"2 cells, n 1", 2, 1, false, true},
        {"sentinel always copies", 50, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TActiveInfo e;
        e.Init(&lists, c.sentinel);
        e.Windings = makeList(c.cells);
        TWindingList* own = e.Windings;
        int32_t n = c.n;
        TWindingList* w = e.TakeWindings(n);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->CellCount(), size_t(c.cells));
        if (c.handedOver) {
            EXPECT_EQ(w, own);
            EXPECT_EQ(e.Windings, nullptr);
            EXPECT_EQ(n, c.n + 1);
        } else {
            EXPECT_NE(w, own);
            EXPECT_EQ(e.Windings, own);
            EXPECT_EQ(n, c.n);
            e.ReleaseWindings();
            EXPECT_EQ(e.Windings, nullptr);
        }
        w->Clear();
        lists.Delete(w);
    }
    TActiveInfo empty;
    empty.Init(&lists, false);
    int32_t n = 3;
    EXPECT_EQ(empty.TakeWindings(n), nullptr);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(cells.BytesInUse(), 0);
    EXPECT_EQ(lists.BytesInUse(), 0);
}

TEST(ActiveList, RemoveFromBundle) {
    TSegment s[3];
    s[0].Next = &s[1];
    s[1].Next = &s[2];
    TActiveInfo e;
    e.Init(nullptr, false);
    e.Bundle = &s[0];
    TSegment stranger;
    EXPECT_FALSE(e.RemoveFromBundle(&stranger));
    EXPECT_TRUE(e.RemoveFromBundle(&s[1]));
    EXPECT_EQ(s[0].Next, &s[2]);
    EXPECT_EQ(s[1].Next, nullptr);
    EXPECT_TRUE(e.RemoveFromBundle(&s[0]));
    EXPECT_EQ(e.Bundle, &s[2]);
    EXPECT_TRUE(e.RemoveFromBundle(&s[2]));
    EXPECT_EQ(e.Bundle, nullptr);
}

TEST(ActiveList, EntryInitClearsEverythingButThePool) {
    TRecordPool pool(sizeof(TWindingList), 4);
    TActiveInfo e;
    e.Flags = 0xFF;
    e.Fill = reinterpret_cast<TFill*>(&e);
    e.Init(&pool, true);
    EXPECT_EQ(e.Pool, &pool);
    EXPECT_EQ(e.Flags, TActiveInfo::kSentinel);
    EXPECT_EQ(e.Fill, nullptr);
    e.Init(&pool, false);
    EXPECT_EQ(e.Flags, 0u);
}
