/*
 * Builds real maps from boxes with TScene, then reads the resulting regions back through the
 * region, fill and contour iterators, the size and box helpers and the fill selectors. Each test
 * adds elements, calls Compute, and finds its regions by how many elements cover them, since the
 * order of Graph->Regions is not relied on. The reading functions take a TCellRef, the address of
 * a cell pointer, which is why the tests copy a cell into a local slot before asking about it.
 */
#include "graphics/planarmap/GMRegionReading.h"

#include "graphics/planarmap/GMFill.h"
#include "graphics/planarmap/GMGraph.h"
#include "graphics/planarmap/GMMap.h"
#include "graphics/planarmap/GMRegionSelector.h"
#include "tests/graphics/planarmap/GMMapSceneSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

using namespace GeoMapper;
using GeoMapperTest::Box;
using GeoMapperTest::TContour;
using GeoMapperTest::TScene;

namespace {

// Collects the regions the iterator yields, in its order, and then calls Next once more to check
// that a finished iterator stays finished. A null selector means no filtering by fill.
std::vector<TCellRef> Visit(const TMap& map, bool includeOuter, TFillSelector* selector) {
    TRegionIterator it(map, includeOuter, selector);
    std::vector<TCellRef> out;
    TCellRef r = nullptr;
    while (it.Next(r))
        out.push_back(r);
    EXPECT_FALSE(it.Next(r));
    return out;
}

// The region covered by exactly `size` elements; fails unless there is exactly one.
TGraphCell* RegionWithFill(const TMap& map, int32_t size) {
    TGraphCell* found = nullptr;
    int count = 0;
    for (TGraphCell* r : map.Graph->Regions) {
        TGraphCell* const slot = r;
        // The outer region is left out here, and the count goes on after a hit so that a second
        // region of the same size fails the test instead of being passed over.
        if (FillSize(&slot) == size && !r->IsOuter()) {
            found = r;
            ++count;
        }
    }
    EXPECT_EQ(count, 1);
    return found;
}

// Accepts everything, and fails the test if the iterator goes through Select.
class TAcceptAll : public TFillSelector {
public:
    bool Select(TCellRef) override {
        ADD_FAILURE() << "the region iterator must ask AcceptFill directly";
        return false;
    }
    bool AcceptFill(const TFill* fill, const TGraphCell* cell) override {
        // Entries are kept in the order of the calls, so when everything is accepted entry i
        // belongs to the i-th region the iterator returns.
        Seen.push_back({fill, cell});
        return true;
    }
    std::vector<std::pair<const TFill*, const TGraphCell*>> Seen;
};

} // namespace

TEST(RegionReadingOnMaps, OneSquareCoversOneRegionAndTheOuterRegionComesOnlyWhenAsked) {
    TScene scene;
    scene.Add(11, false, {Box(0, 0, 10, 10)});
    const TMap& map = scene.Compute();
    ASSERT_TRUE(map.Graph);

    const std::vector<TCellRef> inner = Visit(map, false, nullptr);
    int covered = 0;
    for (TCellRef r : inner) {
        EXPECT_FALSE(IsOuterRegion(r));
        // Uncovered regions other than the outer one are tolerated here; what must hold is that
        // exactly one region is covered by the square.
        EXPECT_TRUE(FillSize(r) == 0 || FillSize(r) == 1);
        covered += FillSize(r) == 1;
    }
    EXPECT_EQ(covered, 1);

    const std::vector<TCellRef> all = Visit(map, true, nullptr);
    EXPECT_EQ(all.size(), inner.size() + 1);
    int outer = 0;
    for (TCellRef r : all)
        if (IsOuterRegion(r)) {
            ++outer;
            EXPECT_EQ(FillSize(r), 0);
        }
    EXPECT_EQ(outer, 1);
}

TEST(RegionReadingOnMaps, NonEmptySelectorSkipsEmptyFills) {
    struct TCase {
        const char* Name;
        std::vector<std::vector<TContour>> Elements;
        size_t Covered;
    };
    // Covered counts regions, not elements. Two overlapping squares give 3: the part only in the
    // first, the shared part and the part only in the second. A square inside a square gives 2,
    // the ring and the middle, while the empty middle of a square with a hole is not counted.
    const TCase cases[] = {
        {"one square", {{Box(0, 0, 10, 10)}}, 1},
        {"square with a hole", {{Box(0, 0, 30, 30), Box(10, 10, 20, 20)}}, 1},
        {"overlapping squares", {{Box(0, 0, 10, 10)}, {Box(5, 5, 15, 15)}}, 3},
        {"disjoint squares", {{Box(0, 0, 10, 10)}, {Box(20, 0, 30, 10)}}, 2},
        {"square inside a square", {{Box(0, 0, 30, 30)}, {Box(10, 10, 20, 20)}}, 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TScene scene;
        for (const auto& element : c.Elements)
            scene.Add(10, false, element);
        const TMap& map = scene.Compute();
        ASSERT_TRUE(map.Graph);
        // The expected count is the same with and without the outer region, because that region
        // has an empty fill and the selector must drop it even when the iterator offers it.
        for (bool includeOuter : {false, true}) {
            TNonEmptyFillSelector selector;
            const std::vector<TCellRef> selected = Visit(map, includeOuter, &selector);
            EXPECT_EQ(selected.size(), c.Covered);
            for (TCellRef r : selected)
                EXPECT_GT(FillSize(r), 0);
        }
        // Every region reaches the selector with its own fill.
        TAcceptAll all;
        const std::vector<TCellRef> visited = Visit(map, true, &all);
        ASSERT_EQ(all.Seen.size(), visited.size());
        for (size_t i = 0; i < visited.size(); ++i) {
            EXPECT_EQ(all.Seen[i].first, (*visited[i])->Fill);
            EXPECT_EQ(all.Seen[i].second, *visited[i]);
        }
    }
}

TEST(RegionReadingOnMaps, ThreeStackedElementsReadTopFirstAndBottomFirst) {
    TScene scene;
    const TElementAttribute* bottom = scene.Add(11, false, {Box(0, 0, 10, 10)});
    const TElementAttribute* middle = scene.Add(11, false, {Box(2, 2, 12, 12)});
    const TElementAttribute* top = scene.Add(11, false, {Box(4, 4, 14, 14)});
    const TMap& map = scene.Compute();
    // All three boxes overlap only from (4, 4) to (10, 10), so exactly one region has a fill of
    // size 3.
    TGraphCell* const all = RegionWithFill(map, 3);
    ASSERT_NE(all, nullptr);
    struct TCase {
        bool TopFirst;
        std::vector<const TElementAttribute*> Expected;
    };
    const TCase cases[] = {{true, {top, middle, bottom}}, {false, {bottom, middle, top}}};
    for (const TCase& c : cases) {
        TFillIterator it(&all, c.TopFirst);
        std::vector<const TElementAttribute*> got;
        while (const TElementAttribute* a = it.NextAttribute())
            got.push_back(a);
        EXPECT_EQ(got, c.Expected);
        EXPECT_EQ(it.NextAttribute(), nullptr);
    }
}

TEST(RegionReadingOnMaps, HoleContourReadsItsRegionsFill) {
    // With two layers the same shape is added twice. The outlines coincide, so there must still be
    // one ring with one hole contour, now covered by 2 elements instead of 1.
    for (int layers : {1, 2}) {
        SCOPED_TRACE(layers);
        TScene scene;
        for (int i = 0; i < layers; ++i)
            scene.Add(10, false, {Box(0, 0, 30, 30), Box(10, 10, 20, 20)});
        const TMap& map = scene.Compute();
        TGraphCell* const ring = RegionWithFill(map, layers);
        ASSERT_NE(ring, nullptr);
        TGraphCell* const hole = ring->FirstHole;
        ASSERT_NE(hole, nullptr);
        EXPECT_EQ(hole->NextHole, nullptr);
        EXPECT_EQ(FillSize(&hole), layers);
        // The same fill object is expected, not merely one of equal size: the hole contour reads
        // through to its region.
        EXPECT_EQ(FillOf(&hole), ring->Fill);
    }
}

TEST(RegionReadingOnMaps, RegionBoxOfTheSquareAndOfTheOuterRegion) {
    TScene scene;
    scene.Add(10, false, {Box(0, 0, 10, 10)});
    scene.Add(10, false, {Box(20, 0, 40, 30), Box(25, 5, 35, 25)});
    const TMap& map = scene.Compute();
    struct TCase {
        const char* Name;
        TGraphCell* Cell;
        ADT::TIntBoxBounds Expected;
    };
    TGraphCell* square = nullptr;
    TGraphCell* frame = nullptr;
    for (TGraphCell* r : map.Graph->Regions) {
        TGraphCell* const slot = r;
        ADT::TIntBoxBounds box;
        RegionBox(&slot, box);
        // Both shapes have a fill of size 1, so the right edge tells them apart: the square ends
        // at x = 10 and the frame at x = 40.
        if (FillSize(&slot) == 1 && box.x1 == 10)
            square = r;
        if (FillSize(&slot) == 1 && box.x1 != 10)
            frame = r;
    }
    ASSERT_NE(square, nullptr);
    ASSERT_NE(frame, nullptr);
    // The bounds are listed as x0, x1, y0, y1. An empty box is inverted, with the lower bounds at
    // the largest int and the upper bounds at the smallest, so taking the minimum and maximum with
    // a first point would give that point.
    const ADT::TIntBoxBounds empty{INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN};
    const TCase cases[] = {
        {"square", square, {0, 10, 0, 10}},
        // Holes do not widen or narrow the box of the outer boundary.
        {"frame", frame, {20, 40, 0, 30}},
        {"its hole contour", frame->FirstHole, {25, 35, 5, 25}},
        {"outer region", map.Graph->Outer, empty},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TGraphCell* const slot = c.Cell;
        // The box starts with arbitrary values so that a RegionBox that returned without writing
        // would be noticed, above all in the empty case.
        ADT::TIntBoxBounds box{1, 2, 3, 4};
        RegionBox(&slot, box);
        EXPECT_EQ(box.x0, c.Expected.x0);
        EXPECT_EQ(box.x1, c.Expected.x1);
        EXPECT_EQ(box.y0, c.Expected.y0);
        EXPECT_EQ(box.y1, c.Expected.y1);
    }
    ADT::TIntBoxBounds box{1, 2, 3, 4};
    // A null reference must also overwrite the box with the empty one rather than leave 1, 2, 3, 4
    // in place.
    RegionBox(nullptr, box);
    EXPECT_EQ(box.x0, INT32_MAX);
    EXPECT_EQ(box.y1, INT32_MIN);
}

TEST(RegionReadingOnMaps, RegionWithTwoHolesHasThreeContours) {
    TScene scene;
    scene.Add(10, false, {Box(0, 0, 30, 10), Box(5, 2, 10, 8), Box(20, 2, 25, 8)});
    const TMap& map = scene.Compute();
    TGraphCell* const region = RegionWithFill(map, 1);
    ASSERT_NE(region, nullptr);
    struct TCase {
        const char* Name;
        TGraphCell* Region;
        std::vector<bool> Outer;
    };
    // Outer holds one flag per contour in the order of the walk, so it fixes the count and the
    // order together: the region's own boundary first, then one false for each hole.
    const TCase cases[] = {
        {"covered region", region, {true, false, false}},
        // The outer region reports no boundary of its own, only the element's outline.
        {"outer region", map.Graph->Outer, {false}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TGraphCell* const slot = c.Region;
        TContourIterator it(&slot);
        std::vector<bool> outer;
        // A set drops repeats, so a cell returned twice would leave it smaller than the number of
        // contours expected.
        std::set<TGraphCell*> cells;
        TContourRef contour;
        while (it.Next(contour)) {
            outer.push_back(IsOuterContour(contour));
            cells.insert(contour.Cell);
        }
        EXPECT_EQ(outer, c.Outer);
        EXPECT_EQ(cells.size(), c.Outer.size());
    }
}
