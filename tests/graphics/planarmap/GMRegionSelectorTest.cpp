/*
 * Checks how a fill selector gets from a cell reference to a yes or no. Select looks up the fill,
 * taking it from the owner when the cell is a hole contour, and passes fill and cell to
 * AcceptFill. TRecordingFillSelector overrides AcceptFill to note what arrives, while
 * TNonEmptyFillSelector shows the real decision. The cells are filled in by hand, so no graph is
 * built.
 */
#include "graphics/planarmap/GMRegionSelector.h"

#include "graphics/planarmap/GMFill.h"
#include "graphics/planarmap/GMGraph.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using GeoMapper::TFill;
using GeoMapper::TFillSelector;
using GeoMapper::TGraphCell;
using GeoMapper::TNonEmptyFillSelector;
using GeoMapper::TRegionSelector;

// Records what the fill selector handed on.
struct TRecordingFillSelector : TFillSelector {
    bool AcceptFill(const TFill* fill, const TGraphCell* cell) override {
        ++Calls;
        Fill = fill;
        Cell = cell;
        // Accepting everything makes a false result from Select mean that AcceptFill was not
        // reached.
        return true;
    }
    int Calls = 0;
    const TFill* Fill = nullptr;
    const TGraphCell* Cell = nullptr;
};

// Provides one fill with a single element and one with none. Covered points at the Element beside
// it, so the object must stay in place while its fills are read.
struct TFills {
    TFill::TElement Element{nullptr, nullptr};
    TFill Covered;
    TFill Empty;
    TFills() { Covered.Elements.push_back(&Element); }
};

TEST(FillSelector, ReadsTheRegionsFillAndNonEmptySelectsCoveredRegions) {
    TFills fills;
    TGraphCell region, emptyRegion, noFillRegion, hole, closedHole, orphanHole, emptyHole;
    region.Kind = 1;
    region.Fill = &fills.Covered;
    emptyRegion.Kind = 3;
    emptyRegion.Fill = &fills.Empty;
    noFillRegion.Kind = 1;
    hole.Kind = 2;
    hole.Owner = &region;
    closedHole.Kind = 4;
    closedHole.Owner = &region;
    orphanHole.Kind = 2;
    emptyHole.Kind = 4;
    emptyHole.Owner = &emptyRegion;
    // A hole contour's own Fill is never read: only its region's counts.
    hole.Fill = &fills.Empty;
    closedHole.Fill = &fills.Empty;
    orphanHole.Fill = &fills.Covered;

    struct Case {
        const char* name;
        TGraphCell* cell;
        const TFill* handedOn;
        bool nonEmpty;
    };
    const Case cases[] = {
        {"open region covered by an element", &region, &fills.Covered, true},
        {"closed region with an empty fill", &emptyRegion, &fills.Empty, false},
        {"region without fill", &noFillRegion, nullptr, false},
        {"open hole contour reads its region", &hole, &fills.Covered, true},
        {"closed hole contour reads its region", &closedHole, &fills.Covered, true},
        {"hole contour without region", &orphanHole, nullptr, false},
        {"hole contour of an empty region", &emptyHole, &fills.Empty, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TGraphCell* slot = c.cell;
        TRecordingFillSelector recorder;
        EXPECT_TRUE(recorder.Select(&slot));
        EXPECT_EQ(recorder.Calls, 1);
        EXPECT_EQ(recorder.Fill, c.handedOn);
        // The cell handed on is the one asked about, even for a hole contour; only the fill comes
        // from the region.
        EXPECT_EQ(recorder.Cell, c.cell);
        TNonEmptyFillSelector nonEmpty;
        EXPECT_EQ(nonEmpty.Select(&slot), c.nonEmpty);
        // Asked directly with the same fill and cell, the selector must agree with Select, also
        // when the fill is null.
        EXPECT_EQ(nonEmpty.AcceptFill(c.handedOn, c.cell), c.nonEmpty);
    }

    // A null reference, or a reference to no cell, is never selected nor asked about.
    TRecordingFillSelector recorder;
    TGraphCell* none = nullptr;
    EXPECT_FALSE(recorder.Select(nullptr));
    EXPECT_FALSE(recorder.Select(&none));
    EXPECT_EQ(recorder.Calls, 0);
}

TEST(FillSelector, SelectorsOfferNoSeedsAndDieThroughTheirBase) {
    std::unique_ptr<TRegionSelector> selectors[] = {std::make_unique<TNonEmptyFillSelector>(),
                                                    std::make_unique<TRecordingFillSelector>()};
    for (auto& s : selectors) {
        EXPECT_EQ(s->SeedRegion(nullptr, nullptr), nullptr);
        EXPECT_EQ(s->SeedRegions(), nullptr);
        // The object is destroyed through a TRegionSelector pointer, which the language allows
        // only if that base has a virtual destructor.
        s.reset();
    }
}

} // namespace
