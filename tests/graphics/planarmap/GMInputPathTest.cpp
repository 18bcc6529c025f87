/*
 * Draws contours into paths and files runs into the chain store, then checks the chains that come
 * out. A path hands its points to a builder, which clamps them, drops repeats and cuts the contour
 * where its direction in sweep order turns; the store copies each run into pages and links the
 * chains by store, path and contour. Neighbouring chains share their joint point, so checks that
 * string them together skip the first point of each later chain. Finish must come before a path's
 * chains are read, since it files what is pending and closes the last contour.
 */
#include "graphics/planarmap/GMInputPath.h"
#include "graphics/planarmap/GMInputChainData.h"
#include "graphics/planarmap/GMInputPathBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

using ADT::TIntPoint;
using GeoMapper::Input::TChain;
using GeoMapper::Input::TChainData;
using GeoMapper::Input::TPath;
using GeoMapper::Input::TPathBuilder;

namespace {

// Coordinates are clamped to this bound either way. The store's frame chains lie at 536870911, one
// unit farther out, so a clamped point stays strictly inside the frame.
constexpr int32_t kLimit = 536870910;

bool MInputPathSame(const TIntPoint& a, const TIntPoint& b) {
    return a.x == b.x && a.y == b.y;
}
// Sweep order: y decides, and x only on a level step, so (5, 0) comes before (0, 1) and (0, 0)
// before (5, 0). A chain stores its points strictly rising in this order, whichever way the path
// runs.
bool Before(const TIntPoint& a, const TIntPoint& b) {
    return a.y < b.y || (a.y == b.y && a.x < b.x);
}

std::vector<TIntPoint> Line(int n, int32_t x0) {
    std::vector<TIntPoint> pts;
    for (int i = 0; i < n; ++i)
        pts.push_back({x0, i});
    return pts;
}

// Files one run directly, as the path builder would, into a contour of its own.
struct TRunFiler {
    TChainData& Store;
    TChain* PathFirst = nullptr;
    TChain* PathLast = nullptr;
    TChain* ContourFirst = nullptr;
    TChain* ContourLast = nullptr;

    TChain* File(const std::vector<TIntPoint>& pts, const int32_t* values = nullptr,
                 bool forward = true) {
        return Store.AddChain(nullptr, static_cast<uint32_t>(pts.size()), pts.data(), forward,
                              values, true, PathFirst, PathLast, ContourFirst, ContourLast,
                              nullptr);
    }
};

// A backward chain is stored from its low end to its high end while the path runs it the other
// way, so its points are reversed to get the path's own sequence.
std::vector<TIntPoint> PathOrderPoints(const TChain* c) {
    std::vector<TIntPoint> pts(c->Points, c->Points + c->Count);
    if (!c->Forward())
        std::reverse(pts.begin(), pts.end());
    return pts;
}

} // namespace

// A page holds 8192 points. When a run is split, the joint point is filed in both pieces: 2048
// points meeting 1000 free places become 1000 and 1049. With 13 places free a run of 20 still
// splits, into 13 and 8, but with 12 it goes whole onto the next page.
TEST(ChainStore, RunsSplitOnlyWhereThePageHasRoomToSpare) {
    struct Case {
        const char* name;
        int fill; // points filed first (0: fresh store)
        int run;
        std::vector<int> pieces;
        uint64_t pagesAfter;
    } cases[] = {
        {"fresh store takes the run whole", 0, 2048, {2048}, 1},
        {"1000 free places", 8192 - 1000, 2048, {1000, 1049}, 2},
        {"12 free places open a new page", 8192 - 12, 20, {20}, 2},
        {"13 free places split", 8192 - 13, 20, {13, 8}, 2},
        {"run fits the rest exactly", 8192 - 20, 20, {20}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TChainData store;
        TRunFiler filer{store};
        if (c.fill > 0)
            filer.File(Line(c.fill, -1));
        int32_t before = store.ChainCount();
        std::vector<TIntPoint> run = Line(c.run, 7);
        filer.File(run);
        ASSERT_EQ(store.ChainCount() - before, static_cast<int32_t>(c.pieces.size()));
        EXPECT_EQ(store.PointStore().PageCount(), c.pagesAfter);

        // Walk the pieces backwards from the last chain and check they rebuild the run.
        std::vector<const TChain*> pieces;
        // The expected number of pieces ends the walk, since PrevInStore goes on to the filler's
        // chain. Inserting at the front puts the pieces back into run order.
        for (const TChain* ch = store.LastChain(); pieces.size() < c.pieces.size();
             ch = ch->PrevInStore)
            pieces.insert(pieces.begin(), ch);
        size_t at = 0;
        for (size_t i = 0; i < pieces.size(); ++i) {
            ASSERT_EQ(pieces[i]->Count, c.pieces[i]);
            for (int k = 0; k < pieces[i]->Count; ++k)
                ASSERT_TRUE(MInputPathSame(pieces[i]->Points[k], run[at + k])) << "piece " << i;
            // The next piece begins with this one's last point, so at moves by one less than
            // Count. For pieces of 1000 and 1049 it goes 0, 999, 2047, the last index of the run.
            at += pieces[i]->Count - 1;
        }
        EXPECT_EQ(at, run.size() - 1);
    }
}

// Twelve free places are too few to split the run of 20, so it starts page 1, and places 8180 to
// 8191 of page 0 stay unused. Their indexes are still counted: the next index is 8192 + 20, not
// 8180 + 20.
TEST(ChainStore, AbandonedPointPageIsZeroFilledAndValuesFollowThePieces) {
    TChainData store;
    TRunFiler filer{store};
    filer.File(Line(8192 - 12, 3));
    std::vector<TIntPoint> run = Line(20, 5);
    filer.File(run);
    const TIntPoint* page0 = store.PointStore().Page(0);
    for (int i = 8192 - 12; i < 8192; ++i)
        EXPECT_TRUE(MInputPathSame(page0[i], TIntPoint{0, 0})) << i;
    EXPECT_EQ(store.PointStore().NextIndex(), 8192u + 20u);

    // With values: both stores have 1000 free places; 2048 points, values numbered 1..2047.
    TChainData store2;
    TRunFiler filer2{store2};
    std::vector<int32_t> firstValues(8192 - 1000 - 1, 5);
    filer2.File(Line(8192 - 1000, 0), firstValues.data());
    // A run of 2048 points has 2047 segments and so as many values. The first piece has 1000
    // points and takes values 1 to 999, the second has 1049 and takes 1000 to 2047; the joint
    // point is held twice, but no value is.
    std::vector<int32_t> values(2047);
    for (int i = 0; i < 2047; ++i)
        values[i] = i + 1;
    filer2.File(Line(2048, 9), values.data());
    const TChain* second = store2.LastChain();
    const TChain* first = second->PrevInStore;
    ASSERT_EQ(first->Count, 1000);
    ASSERT_NE(first->Values, nullptr);
    EXPECT_EQ(first->Values[0], 1);
    EXPECT_EQ(first->Values[998], 999);
    ASSERT_EQ(second->Count, 1049);
    EXPECT_EQ(second->Values[0], 1000);
    EXPECT_EQ(second->Values[1047], 2047);
}

// One append must fit one page, so 0 and 8193 items are refused. The full page that follows lands
// at index 0, which shows that a refused append uses up no places.
TEST(ChainStore, PagedStoreRejectsEmptyAndOversizedRuns) {
    GeoMapper::Input::TPagedStore<int32_t> store;
    std::vector<int32_t> data(8193, 1);
    EXPECT_EQ(store.Append(0, data.data(), true, nullptr), nullptr);
    EXPECT_EQ(store.Append(8193, data.data(), true, nullptr), nullptr);
    uint64_t index = 99;
    EXPECT_NE(store.Append(8192, data.data(), true, &index), nullptr);
    EXPECT_EQ(index, 0u);
    store.SetLimit(8192 + 4);
    EXPECT_EQ(store.Append(5, data.data(), true, nullptr), nullptr);
    EXPECT_NE(store.Append(4, data.data(), true, &index), nullptr);
    EXPECT_EQ(index, 8192u);
}

// The two frame chains run from the low corner to the high one, the first by way of (-m, m), the
// second by (m, -m), and both rise in sweep order. They take numbers 1 and 2 but are left out of
// ChainCount, so the first run filed gets number 3 and makes the count 1.
TEST(ChainStore, FrameChainsAndSerialNumbers) {
    constexpr int32_t m = 536870911;
    TChainData store;
    const TIntPoint expected[2][3] = {{{-m, -m}, {-m, m}, {m, m}}, {{-m, -m}, {m, -m}, {m, m}}};
    for (int i = 0; i < 2; ++i) {
        const TChain* f = store.FrameChain(i);
        EXPECT_EQ(f->Number, static_cast<uint64_t>(i + 1));
        EXPECT_EQ(f->Count, 3);
        EXPECT_EQ(f->Path, nullptr);
        EXPECT_EQ(f->Values, nullptr);
        EXPECT_TRUE(f->Forward());
        EXPECT_TRUE(f->HasValueFlag());
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(MInputPathSame(f->Points[k], expected[i][k])) << i << "," << k;
    }
    EXPECT_EQ(store.ChainCount(), 0);
    TRunFiler filer{store};
    EXPECT_EQ(filer.File(Line(2, 0))->Number, 3u);
    EXPECT_EQ(store.ChainCount(), 1);
}

// A path takes a builder when it is made, from the pool if one is there, and Finish hands it back.
// Of 17 builders returned the pool keeps 16, and the next path brings it down to 15.
TEST(ChainStore, BuilderPoolKeepsSixteen) {
    TChainData store;
    std::vector<std::unique_ptr<TPath>> paths;
    for (int i = 0; i < 17; ++i)
        paths.push_back(std::make_unique<TPath>(&store));
    EXPECT_EQ(store.PooledBuilders(), 0);
    for (auto& p : paths)
        p->Finish();
    EXPECT_EQ(store.PooledBuilders(), 16);
    TPath reuse(&store);
    EXPECT_EQ(store.PooledBuilders(), 15);
    reuse.Finish();
    reuse.MoveTo(TIntPoint{0, 0});
    reuse.LineTo(TIntPoint{0, 5});
    reuse.Finish();
    EXPECT_EQ(store.ChainCount(), 0) << "a finished path takes no more points";
}

// The closing line is part of the contour and may extend its last run. In the zigzag it goes from
// (4, 0) to (0, 0), a level step toward smaller x, which counts as going down, so it joins the run
// from (3, 5) and that chain has 3 points. After a rise, the same kind of step cuts the run, as
// (0, 5) to (-2, 5) does in the fifth case.
TEST(PathBuilder, ContoursFileOneChainPerMonotoneRun) {
    struct Case {
        const char* name;
        std::vector<TIntPoint> pts;
        std::vector<int> counts; // chain counts in contour order
        std::vector<bool> forward;
    } cases[] = {
        {"one point", {{3, 3}}, {}, {}},
        {"repeats only", {{3, 3}, {3, 3}, {3, 3}}, {}, {}},
        {"zigzag",
         {{0, 0}, {1, 5}, {2, 0}, {3, 5}, {4, 0}},
         {2, 2, 2, 3},
         {true, false, true, false}},
        {"square with horizontal steps", {{0, 0}, {5, 0}, {5, 5}, {0, 5}}, {3, 3}, {true, false}},
        {"horizontal step against the run",
         {{0, 0}, {0, 5}, {-2, 5}, {0, 10}},
         {2, 2, 2, 2},
         {true, false, true, false}},
        {"closed by its own last point", {{0, 0}, {4, 4}, {8, 0}, {0, 0}}, {2, 3}, {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TChainData store;
        TPath path(&store);
        path.MoveTo(c.pts[0]);
        for (size_t i = 1; i < c.pts.size(); ++i)
            path.LineTo(c.pts[i]);
        path.Finish();
        EXPECT_EQ(store.PooledBuilders(), 1);
        ASSERT_EQ(store.ChainCount(), static_cast<int32_t>(c.counts.size()));
        const TChain* ch = path.FirstChain();
        for (size_t i = 0; i < c.counts.size(); ++i, ch = ch->NextInContour) {
            ASSERT_NE(ch, nullptr);
            EXPECT_EQ(ch->Count, c.counts[i]) << i;
            EXPECT_EQ(ch->Forward(), c.forward[i]) << i;
            EXPECT_EQ(ch->Path, &path);
        }
        if (!c.counts.empty()) {
            EXPECT_EQ(ch, path.FirstChain()) << "the contour is a ring";
        }
    }
}

// A tag is good for the next segment only, and an untagged segment of the same run reads 0. A
// changed flag cuts a run even where the direction goes on: (0, 20) to (0, 30) still rises but
// starts chain b.
TEST(PathBuilder, SegmentTagsMarkOneSegmentAndFlagChangesSplit) {
    TChainData store;
    TPath path(&store);
    path.MoveTo(TIntPoint{0, 0});
    path.SetSegmentTag(7, true);
    path.LineTo(TIntPoint{0, 10});
    path.LineTo(TIntPoint{0, 20});
    path.SetSegmentTag(9, false);
    path.LineTo(TIntPoint{0, 30});
    // Had tag 4 stayed pending, its flag would have cut the run at (0, 30) and left b with 2
    // points instead of 3.
    path.SetSegmentTag(4, true);
    path.LineTo(TIntPoint{0, 30}); // a repeat drops the pending tag
    path.LineTo(TIntPoint{5, 30});
    path.Finish();

    // Runs: up (0,0)-(0,20) tagged 7 on its first segment; up (0,20)-(0,30) with flag clear;
    // (0,30)-(5,30) continues that run untagged; the closing run goes down untagged.
    ASSERT_EQ(store.ChainCount(), 3);
    const TChain* a = path.FirstChain();
    const TChain* b = a->NextInContour;
    const TChain* c = b->NextInContour;
    ASSERT_EQ(a->Count, 3);
    ASSERT_NE(a->Values, nullptr);
    EXPECT_EQ(a->Values[0], 7);
    EXPECT_EQ(a->Values[1], 0);
    EXPECT_TRUE(a->HasValueFlag());
    ASSERT_EQ(b->Count, 3);
    ASSERT_NE(b->Values, nullptr);
    EXPECT_EQ(b->Values[0], 9);
    EXPECT_EQ(b->Values[1], 0);
    EXPECT_FALSE(b->HasValueFlag());
    EXPECT_EQ(c->Values, nullptr);
    EXPECT_FALSE(c->Forward());
    EXPECT_EQ(c->NextInContour, a);
}

// Halves round away from zero, so -2.5 gives -3 and 2.5 gives 3; not-a-number gives 0. Clamping
// comes after, and takes 1e300 to kLimit and INT32_MIN to -kLimit.
TEST(PathBuilder, DoubleAndOutOfRangeCoordinatesAreRoundedThenClamped) {
    TChainData store;
    TPath path(&store);
    path.MoveTo(std::numeric_limits<double>::quiet_NaN(), -2.5);
    path.LineTo(1e300, 2.5);
    path.LineTo(INT32_MIN, INT32_MAX);
    path.Finish();
    std::vector<TIntPoint> got;
    for (const TChain* ch = path.FirstChain(); ch; ch = ch->NextInContour) {
        std::vector<TIntPoint> pts = PathOrderPoints(ch);
        got.insert(got.end(), pts.begin() + (got.empty() ? 0 : 1), pts.end());
        if (ch->NextInContour == path.FirstChain())
            break;
    }
    const std::vector<TIntPoint> expected = {{0, -3}, {kLimit, 3}, {-kLimit, kLimit}, {0, -3}};
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(MInputPathSame(got[i], expected[i]))
            << i << ": " << got[i].x << "," << got[i].y;
}

// The seed is fixed, so a failing round comes up again. The model clamps, drops repeats and closes
// on its own, and the chains must give back its very point sequence. Every fifth round may draw
// thousands of points per contour, which can fill more than one page of the store.
TEST(PathBuilder, RandomContoursComeBackFromTheirChains) {
    std::mt19937 rng(73);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        TChainData store;
        TPath path(&store);
        std::vector<std::vector<TIntPoint>> expected;
        int contours = 1 + static_cast<int>(rng() % 3);
        for (int k = 0; k < contours; ++k) {
            int n = 2 + static_cast<int>(rng() % (round % 5 == 0 ? 6000 : 40));
            std::vector<TIntPoint> raw;
            int32_t x = static_cast<int32_t>(rng() % 100), y = 0;
            for (int i = 0; i < n; ++i) {
                switch (rng() % 8) {
                case 0:
                    break; // repeat
                case 1:
                    x += static_cast<int32_t>(rng() % 5) - 2;
                    break; // horizontal
                case 2:
                    // From here on y stays beyond the limit, since the other steps move it by 3 at
                    // most; only another jump can change its sign. After the clamp such small
                    // steps in y are repeats.
                    y = (rng() % 2 ? 1 : -1) * 700000000;
                    break; // beyond the clamp
                case 3:
                case 4:
                case 5:
                    y += 1 + static_cast<int32_t>(rng() % 3);
                    break;
                default:
                    y -= 1 + static_cast<int32_t>(rng() % 3);
                    break;
                }
                raw.push_back({x, y});
            }
            // Independent expectation: clamp, drop consecutive repeats, close.
            std::vector<TIntPoint> want;
            // Clamping goes before the comparison: 700000000 and 700000003 differ, but both become
            // kLimit and count as one.
            for (TIntPoint p : raw) {
                p = {std::clamp(p.x, -kLimit, kLimit), std::clamp(p.y, -kLimit, kLimit)};
                if (want.empty() || !MInputPathSame(want.back(), p))
                    want.push_back(p);
            }
            if (!MInputPathSame(want.back(), want.front()))
                want.push_back(want.front());
            // If all points fall together, want holds one point and the contour files no chain.
            // The empty entry keeps the contour's place in the list, and the walk below steps over
            // it.
            expected.push_back(want.size() >= 2 ? want : std::vector<TIntPoint>{});
            // MoveTo also closes the contour before it, as only the last one is ended by Finish.
            path.MoveTo(raw[0]);
            for (size_t i = 1; i < raw.size(); ++i)
                path.LineTo(raw[i]);
        }
        path.Finish();

        const TChain* contourFirst = path.FirstChain();
        for (size_t k = 0; k < expected.size(); ++k) {
            if (expected[k].empty())
                continue;
            ASSERT_NE(contourFirst, nullptr) << "contour " << k;
            std::vector<TIntPoint> got;
            const TChain* ch = contourFirst;
            do {
                ASSERT_LE(ch->Count, 2048);
                ASSERT_GE(ch->Count, 2);
                for (int i = 1; i < ch->Count; ++i)
                    ASSERT_TRUE(Before(ch->Points[i - 1], ch->Points[i]));
                std::vector<TIntPoint> pts = PathOrderPoints(ch);
                if (!got.empty()) {
                    ASSERT_TRUE(MInputPathSame(got.back(), pts.front()));
                }
                got.insert(got.end(), pts.begin() + (got.empty() ? 0 : 1), pts.end());
                ASSERT_EQ(ch->NextInContour->PrevInContour, ch);
                ch = ch->NextInContour;
            } while (ch != contourFirst);
            ASSERT_EQ(got.size(), expected[k].size()) << "contour " << k;
            for (size_t i = 0; i < got.size(); ++i)
                ASSERT_TRUE(MInputPathSame(got[i], expected[k][i]))
                    << "contour " << k << " point " << i;
            // Every chain of a contour carries the same link to the first chain of the next
            // contour, so the next one can be reached from anywhere in the ring.
            const TChain* next = contourFirst->NextContour;
            for (ch = contourFirst->NextInContour; ch != contourFirst; ch = ch->NextInContour)
                ASSERT_EQ(ch->NextContour, next);
            contourFirst = next;
        }
    }
}

// Precedes compares values first, then path order, then direction, then number, and the first
// difference decides. Later keys, where there are any, point the other way in each case: the chain
// with values leads although its order is 3 against 8, it runs backward and its number is lower.
TEST(ChainOrder, PrecedesInFourSteps) {
    TChainData store;
    TPath low(&store), high(&store);
    low.Order = 3;
    high.Order = 8;
    int32_t value = 1;
    TIntPoint pts[2] = {{0, 0}, {0, 1}};
    auto make = [&](TPath* path, bool forward, bool values, uint64_t number) {
        auto* c = new TChain;
        c->Init(number, path, 2, pts, forward, values ? &value : nullptr, true, nullptr, nullptr);
        return std::unique_ptr<TChain>(c);
    };
    struct Case {
        const char* name;
        TPath* aPath;
        bool aForward, aValues;
        uint64_t aNumber;
        TPath* bPath;
        bool bForward, bValues;
        uint64_t bNumber;
        bool expected;
    } cases[] = {
        {"values lead", &low, false, true, 1, &high, true, false, 9, true},
        {"no values follow", &high, true, false, 9, &low, false, true, 1, false},
        {"higher order leads", &high, false, false, 1, &low, true, false, 9, true},
        {"no path counts -1", nullptr, true, false, 9, &low, false, false, 1, false},
        {"forward leads", &low, true, false, 1, &low, false, false, 9, true},
        {"higher number leads", &low, true, false, 9, &low, true, false, 1, true},
        {"lower number follows", &low, false, false, 1, &low, false, false, 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = make(c.aPath, c.aForward, c.aValues, c.aNumber);
        auto b = make(c.bPath, c.bForward, c.bValues, c.bNumber);
        EXPECT_EQ(TChain::Precedes(a.get(), b.get()), c.expected);
    }
    // Pieces of one split run compare by the number of the run's last piece.
    auto a1 = make(&low, true, false, 1), a2 = make(&low, true, false, 10);
    auto b1 = make(&low, true, false, 5);
    // a1 itself has number 1, below b1's 5, but its run ends with a2, whose number is 10, so a1
    // leads.
    TChain::LinkNext(a1.get(), a2.get());
    EXPECT_TRUE(TChain::Precedes(a1.get(), b1.get()));
    low.Finish();
    high.Finish();
}

namespace {

// A path's chains in filing order: points in path order, values, direction, flag and the place
// of the chain each one links to in its contour.
struct TFiledChain {
    std::vector<TIntPoint> Points;
    std::vector<int32_t> Values;
    bool Forward = false;
    bool ValueFlag = false;
    int32_t NextInContour = -1;
};

// Links become places in the list, so that chains lying in different stores can be compared. The
// list by NextOfPath ends with null, unlike the ring of a contour, and a link to a chain outside
// the list gives -1.
std::vector<TFiledChain> FiledChains(const TPath& path) {
    std::vector<const TChain*> order;
    for (const TChain* c = path.FirstChain(); c; c = c->NextOfPath)
        order.push_back(c);
    std::vector<TFiledChain> out;
    for (const TChain* c : order) {
        TFiledChain f;
        // The points are taken as the chain stores them; Forward tells which way the path runs
        // them, so both must match for two paths to agree.
        f.Points.assign(c->Points, c->Points + c->Count);
        if (c->Values)
            f.Values.assign(c->Values, c->Values + (c->Count - 1));
        f.Forward = c->Forward();
        f.ValueFlag = c->HasValueFlag();
        const auto at = std::find(order.begin(), order.end(), c->NextInContour);
        f.NextInContour = at == order.end() ? -1 : int32_t(at - order.begin());
        out.push_back(f);
    }
    return out;
}

} // namespace

// The path named lines is the reference and gets each point by SetValue and LineTo. The others get
// the same runs through LinesWithCountingValues under different switch settings, and their chains
// must equal the reference's one by one. No switch may change what is filed.
TEST(PathBuilder, CountingValueRunsFileWhatTaggedLinesFile) {
    // A run of lines handed over at once with counting values must file the chains, values and
    // links that SetValue and LineTo file point by point: turns, repeats, level steps, runs past
    // the builder's capacity, clamped coordinates, ids counting through 0 (an untagged step),
    // a flag other than the pending run's, a plain line after the run, lines before any move.
    struct Piece {
        std::vector<TIntPoint> points;
        uint32_t first;
        bool flag;
        // A plain line (no value) to this point before the piece, when set.
        bool lineBefore;
        // A value set before the piece and overridden by its first step, when not 0.
        int32_t pendingValue = 0;
    };
    struct Case {
        const char* name;
        bool move;
        std::vector<Piece> pieces;
    };
    // y goes up at each point, so x may move back and forth without ending the run: upward(5000,
    // 0) is one run, longer than the 2048 points the builder puts in a chain.
    const auto upward = [](int32_t n, int32_t x0) {
        std::vector<TIntPoint> pts;
        for (int32_t i = 1; i <= n; ++i)
            pts.push_back({x0 + i % 3, i});
        return pts;
    };
    // Ids end up as signed values in the chains: a first id of 0xFFFFFFFE over five points gives
    // -2, -1, 0, 1, 2, and the third step counts as untagged.
    const std::vector<Case> cases = {
        {"one monotone run", true, {{upward(12, 5), 40, true, false}}},
        {"turns, repeats and level steps",
         true,
         {{{{0, 3}, {0, 3}, {4, 3}, {4, 1}, {2, 1}, {2, 1}, {2, 6}, {-3, 6}, {-3, 9}, {-3, 9}},
           100,
           true,
           false}}},
        {"past the run capacity", true, {{upward(5000, 0), 7, true, false}}},
        {"ids through zero",
         true,
         {{{{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}}, 0xFFFFFFFEu, true, false}}},
        {"clamped coordinates",
         true,
         {{{{kLimit + 9, 4}, {INT32_MAX, INT32_MAX}, {0, 700000000}, {-700000000, INT32_MIN}},
           3,
           true,
           false}}},
        {"a flag other than the run's",
         true,
         {{{{0, 1}, {0, 2}, {0, 3}}, 10, true, false},
          {{{0, 4}, {0, 5}, {0, 6}}, 20, false, false},
          {{{0, 7}, {1, 7}}, 30, true, false}}},
        {"plain lines between the runs",
         true,
         {{{{0, 1}, {0, 2}}, 10, true, true}, {{{0, 4}, {0, 3}, {0, 2}}, 20, true, true}}},
        {"lines before any move", false, {{{{0, 1}, {0, 2}}, 10, true, false}}},
        // Under a flag other than the pending run's, an id of 0 tags no step and so files
        // nothing; the run is filed where the next id comes.
        {"an id of 0 under another flag",
         true,
         {{{{0, 1}, {0, 2}}, 10, false, false}, {{{0, 3}, {0, 4}, {0, 5}}, 0, true, false}}},
        // Runs across the signs of both coordinates and out to the limit either way: a point
        // goes on in its run's direction by its y and x as signed numbers, so -1 lies below 0
        // and -kLimit below everything, rising, falling and level either way.
        {"runs across the signs",
         true,
         {{{{-3, -2}, {-1, -2}, {0, -2}, {2, -2}, {-2, -1}, {1, 0}, {-1, 1}, {0, 1}, {0, 2}},
           50,
           true,
           false},
          {{{3, 4}, {1, 4}, {0, 4}, {-1, 4}, {-4, 4}, {-4, 2}, {5, 0}, {-5, -1}, {-5, -3}},
           60,
           true,
           false},
          {{{-kLimit, -kLimit},
            {kLimit, -kLimit},
            {-kLimit, -kLimit + 1},
            {-1, kLimit},
            {0, kLimit},
            {kLimit, kLimit},
            {kLimit, 0},
            {-kLimit, 0},
            {-kLimit, -1}},
           70,
           true,
           false}}},
        // A value left pending before the run tags none of the lines after it.
        {"a value pending before the run",
         true,
         {{{{0, 1}, {0, 2}}, 10, true, false, 77}, {{{0, 1}, {0, 0}}, 20, false, true, 88}}},
    };
    std::mt19937 rng(20270103);
    std::vector<Case> all = cases;
    for (int32_t r = 0; r < 30; ++r) {
        Case c{"random", true, {}};
        TIntPoint at{0, 0};
        const int32_t pieces = 1 + int32_t(rng() % 4);
        for (int32_t k = 0; k < pieces; ++k) {
            Piece piece{{}, uint32_t(rng()), rng() % 4 != 0, rng() % 3 == 0};
            // Rounds 0, 7, 14, 21 and 28 may draw up to 3000 points a piece, so that one path can
            // fill more than a page of 8192.
            const int32_t n = 1 + int32_t(rng() % (r % 7 == 0 ? 3000 : 60));
            for (int32_t i = 0; i < n; ++i) {
                const uint32_t move = rng() % 10;
                if (move < 5)
                    at.y += 1 + int32_t(rng() % 3);
                else if (move < 7)
                    at.y -= 1 + int32_t(rng() % 3);
                else if (move < 9)
                    at.x += int32_t(rng() % 5) - 2;
                piece.points.push_back(at);
            }
            c.pieces.push_back(piece);
        }
        all.push_back(c);
    }
    for (size_t ci = 0; ci < all.size(); ++ci) {
        const Case& c = all[ci];
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(ci));
        // A store each: runs of one store share its pages, so the second path's would split
        // where the first path's left a page.
        TChainData lineStore, runStore, unclampedStore, generalStore, generalUnclampedStore;
        TChainData steppedStore, steppedUnclampedStore, elementStore;
        TPath lines(&lineStore), runs(&runStore), unclamped(&unclampedStore);
        // The runs again with the loop that extends a run telling each point's direction by the
        // step from the last (TPathBuilder::SetRunsExtendedByKeys(false)), and with the filed
        // runs copied into the store element by element (TChainData::SetRunsCopiedAsBytes).
        TPath stepped(&steppedStore), steppedUnclamped(&steppedUnclampedStore);
        TPath elementwise(&elementStore);
        // And with the runs filed backward copied element by element rather than in chunks
        // (TChainData::SetBackwardRunsInChunks).
        TChainData unchunkedStore;
        TPath unchunked(&unchunkedStore);
        // The runs again with every point through the general steps, not the loop that extends
        // a run in its direction (TPathBuilder::SetRunsExtendedInLoop(false)).
        TPath general(&generalStore), generalUnclamped(&generalUnclampedStore);
        // Runs whose points all lie within the limit go to the builder a third time, told so:
        // without the clamp they must be filed as the clamped ones.
        const bool inLimit = std::all_of(c.pieces.begin(), c.pieces.end(), [](const Piece& piece) {
            return std::all_of(piece.points.begin(), piece.points.end(), [](const TIntPoint& p) {
                // The coordinates are widened first because abs of INT32_MIN overflows in 32 bits,
                // and one of the cases holds that value.
                return std::abs(int64_t(p.x)) <= kLimit && std::abs(int64_t(p.y)) <= kLimit;
            });
        });
        std::vector<TPath*> paths = {&lines, &runs, &general, &stepped, &elementwise, &unchunked};
        if (inLimit) {
            paths.push_back(&unclamped);
            paths.push_back(&generalUnclamped);
            paths.push_back(&steppedUnclamped);
        }
        for (TPath* path : paths) {
            // These switches are static and hold for all paths, so they are set afresh for each
            // one before its first point. A switch is false only for the paths that are meant to
            // test it.
            TPathBuilder::SetRunsExtendedByKeys(path != &stepped && path != &steppedUnclamped);
            TChainData::SetRunsCopiedAsBytes(path != &elementwise);
            TChainData::SetBackwardRunsInChunks(path != &unchunked);
            if (c.move)
                path->MoveTo(TIntPoint{0, 0});
            for (const Piece& piece : c.pieces) {
                if (piece.lineBefore)
                    path->LineTo(TIntPoint{piece.points[0].x + 1, piece.points[0].y});
                // The flag is the opposite of the piece's, so a pending value that was not dropped
                // would show among the values or as an extra cut.
                if (piece.pendingValue != 0)
                    path->Builder->SetValue(piece.pendingValue, !piece.flag);
                if (path == &lines) {
                    uint32_t id = piece.first;
                    for (const TIntPoint& p : piece.points) {
                        int32_t value = 0;
                        // The bits are copied because an id above INT32_MAX has no equal as an
                        // int32_t: 0xFFFFFFFE becomes -2. The increment below wraps from
                        // 0xFFFFFFFF to 0, as the run's own count must.
                        std::memcpy(&value, &id, sizeof value);
                        path->Builder->SetValue(value, piece.flag);
                        path->Builder->LineTo(p);
                        ++id;
                    }
                } else {
                    TPathBuilder::SetRunsExtendedInLoop(path != &general &&
                                                        path != &generalUnclamped);
                    // The last argument tells the builder that all points lie within the limit and
                    // need no clamp, so it may be true only for the paths that inLimit let into
                    // the list.
                    path->Builder->LinesWithCountingValues(
                        piece.points.data(), uint32_t(piece.points.size()), piece.first, piece.flag,
                        path == &unclamped || path == &generalUnclamped ||
                            path == &steppedUnclamped);
                    TPathBuilder::SetRunsExtendedInLoop(true);
                }
            }
            // A plain line after the last run takes no value of it.
            path->LineTo(TIntPoint{-5, -5});
            path->Finish();
            // Finish still files the pending run, so these switches go back to true only after it.
            // The asserts come later still: a failed one leaves the test at once, and the switches
            // must not stay changed for the tests that follow.
            TChainData::SetBackwardRunsInChunks(true);
            TChainData::SetRunsCopiedAsBytes(true);
            TPathBuilder::SetRunsExtendedByKeys(true);
        }
        const std::vector<TFiledChain> want = FiledChains(lines);
        for (TPath* path : paths) {
            if (path == &lines)
                continue;
            SCOPED_TRACE(path == &runs               ? "runs"
                         : path == &unclamped        ? "runs in the limit"
                         : path == &general          ? "runs by the general steps"
                         : path == &stepped          ? "runs extended by steps"
                         : path == &steppedUnclamped ? "runs in the limit extended by steps"
                         : path == &elementwise      ? "runs copied element by element"
                         : path == &unchunked        ? "backward runs copied element by element"
                                                     : "runs in the limit by the general steps");
            const std::vector<TFiledChain> got = FiledChains(*path);
            ASSERT_EQ(got.size(), want.size());
            for (size_t i = 0; i < want.size(); ++i) {
                SCOPED_TRACE("chain " + std::to_string(i));
                ASSERT_EQ(got[i].Points.size(), want[i].Points.size());
                for (size_t k = 0; k < want[i].Points.size(); ++k)
                    ASSERT_TRUE(MInputPathSame(got[i].Points[k], want[i].Points[k])) << k;
                EXPECT_EQ(got[i].Values, want[i].Values);
                EXPECT_EQ(got[i].Forward, want[i].Forward);
                EXPECT_EQ(got[i].ValueFlag, want[i].ValueFlag);
                // Equal places show that both paths link their chains into the same ring, though
                // the chains lie in different stores.
                EXPECT_EQ(got[i].NextInContour, want[i].NextInContour);
            }
        }
    }
}
