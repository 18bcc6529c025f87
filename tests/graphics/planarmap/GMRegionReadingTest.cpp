/*
 * Reads regions that are put together by hand, without computing a map. The fill test pushes three
 * paths through a winding list to get a fill and hangs it on bare TGraphCell objects; the contour
 * and box tests build a small graph edge by edge and look at its cells after Finish. The helpers
 * Walk and Contours drain an iterator and check that it stays drained. Null references, references
 * to a null cell and hole contours without an owner must all give empty results.
 */
#include "graphics/planarmap/GMRegionReading.h"

#include "GMGraphTestSupport.h"
#include "graphics/planarmap/GMElementAttribute.h"
#include "graphics/planarmap/GMFill.h"
#include "graphics/planarmap/GMFillPool.h"
#include "graphics/planarmap/GMInputChainData.h"
#include "graphics/planarmap/GMInputObjects.h"
#include "graphics/planarmap/GMInputPath.h"
#include "graphics/planarmap/GMRecordPool.h"
#include "graphics/planarmap/GMWindings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using GeoMapper::TContourIterator;
using GeoMapper::TContourRef;
using GeoMapper::TElementAttribute;
using GeoMapper::TFillIterator;
using GeoMapper::TGraphCell;

// Lists the attributes in the order asked for. NextAttribute signals the end with null, so the
// loop needs no count, and a region without fill gives an empty list.
std::vector<const TElementAttribute*> Walk(GeoMapper::TCellRef region, bool topFirst) {
    TFillIterator it(region, topFirst);
    std::vector<const TElementAttribute*> out;
    while (const TElementAttribute* a = it.NextAttribute())
        out.push_back(a);
    // Done stays done.
    EXPECT_EQ(it.NextAttribute(), nullptr);
    return out;
}

TEST(RegionReading, FillAttributesTopDownAndBottomUp) {
    GeoMapper::Input::TChainData chains;
    GeoMapper::Input::TObjectData objects;
    GeoMapper::TTransparentElementAttribute lowest, middle, highest;
    GeoMapper::Input::TGroup* root = objects.Root();
    // Added bottom to top: each element is painted over the ones before it.
    std::vector<GeoMapper::Input::TPath*> paths;
    for (const TElementAttribute* a : {&lowest, &middle, &highest})
        paths.push_back(root->AddElement(objects.NewPath(&chains), a)->Path);
    objects.PrepareForSweep();
    GeoMapper::TRecordPool cells{sizeof(GeoMapper::TWindingCell), 64};
    GeoMapper::TMultiFillPoolFactory factory;
    GeoMapper::TWindingList list(&cells);
    // Once the loop is done all three paths are in the list together, which is why the computed
    // fill has three elements.
    for (GeoMapper::Input::TPath* p : paths) {
        p->FillRule = 11;
        list.AddPath(p, 1);
    }
    GeoMapper::TFill* covered = list.ComputeFill(factory);
    // The fill is read only after the list has been cleared, so it must not depend on the list's
    // contents. The factory it was made with stays in scope until the test ends.
    list.Clear();
    ASSERT_NE(covered, nullptr);

    TGraphCell region, hole, orphan;
    region.Kind = 3;
    region.Fill = covered;
    // The hole gets an Owner but no Fill of its own, so its answers can come only from the region.
    // The orphan has neither and must read as empty, with size 0 and a null fill.
    hole.Kind = 4;
    hole.Owner = &region;
    orphan.Kind = 2;
    TGraphCell* r = &region;
    TGraphCell* h = &hole;
    TGraphCell* o = &orphan;

    const std::vector<const TElementAttribute*> topDown = {&highest, &middle, &lowest};
    const std::vector<const TElementAttribute*> bottomUp = {&lowest, &middle, &highest};
    EXPECT_EQ(Walk(&r, true), topDown);
    EXPECT_EQ(Walk(&r, false), bottomUp);
    EXPECT_EQ(Walk(&h, true), topDown) << "a hole contour reads its region's fill";
    EXPECT_EQ(GeoMapper::FillSize(&r), 3);
    EXPECT_EQ(GeoMapper::FillSize(&h), 3);
    EXPECT_EQ(GeoMapper::FillOf(&h), covered);
    EXPECT_EQ(GeoMapper::FillSize(&o), 0);
    EXPECT_EQ(GeoMapper::FillOf(&o), nullptr);
    EXPECT_EQ(GeoMapper::FillSize(nullptr), 0);
    EXPECT_TRUE(Walk(nullptr, true).empty());
    EXPECT_TRUE(Walk(&o, false).empty());
}

// The reference handed to the iterator is the address of the parameter, so Contours(nullptr) tests
// a valid reference to no cell, not a null reference.
std::vector<TGraphCell*> Contours(TGraphCell* cell, std::vector<bool>* outer = nullptr) {
    std::vector<TGraphCell*> out;
    TContourIterator it(&cell);
    TContourRef c;
    while (it.Next(c)) {
        EXPECT_TRUE(c.Valid);
        out.push_back(c.Cell);
        if (outer)
            outer->push_back(GeoMapper::IsOuterContour(c));
    }
    EXPECT_FALSE(it.Next(c));
    return out;
}

TEST(RegionReading, ContoursAreTheRegionThenItsHoles) {
    // A square with two square holes, and a square standing alone beside it.
    GeoMapperTest::TGraphBuilder b;
    // Edges are given one by one, each from its smaller to its larger coordinate, not as a walk
    // round the outline. Shared end points are what join them into squares.
    b.AddEdge({0, 0}, {20, 0});
    b.AddEdge({20, 0}, {20, 10});
    b.AddEdge({0, 10}, {20, 10});
    b.AddEdge({0, 0}, {0, 10});
    // x = 2 gives a hole from (2, 2) to (6, 6) and x = 12 one from (12, 2) to (16, 6); they touch
    // neither each other nor the frame, so each becomes a hole contour of its own.
    for (int x : {2, 12}) {
        b.AddEdge({x, 2}, {x + 4, 2});
        b.AddEdge({x + 4, 2}, {x + 4, 6});
        b.AddEdge({x, 6}, {x + 4, 6});
        b.AddEdge({x, 2}, {x, 6});
    }
    b.AddEdge({30, 0}, {32, 0});
    b.AddEdge({32, 0}, {32, 2});
    b.AddEdge({30, 2}, {32, 2});
    b.AddEdge({30, 0}, {30, 2});
    b.Finish();

    // The big square's region: the only one with holes besides the outer region.
    TGraphCell* frame = nullptr;
    std::vector<TGraphCell*> holeContours;
    for (TGraphCell* c : b.Graph.Regions) {
        if (c->IsOuter() || !c->FirstHole)
            continue;
        frame = c;
    }
    ASSERT_NE(frame, nullptr);
    for (TGraphCell* hc = frame->FirstHole; hc; hc = hc->NextHole)
        holeContours.push_back(hc);
    ASSERT_EQ(holeContours.size(), 2u);

    std::vector<bool> outer;
    const std::vector<TGraphCell*> got = Contours(frame, &outer);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], frame);
    EXPECT_EQ(got[1], holeContours[0]);
    EXPECT_EQ(got[2], holeContours[1]);
    EXPECT_EQ(outer, (std::vector<bool>{true, false, false}));

    // The outer region reports only its hole contours: the outlines of the two squares.
    TGraphCell* outerRegion = b.Graph.Outer;
    EXPECT_TRUE(GeoMapper::IsOuterRegion(&outerRegion));
    EXPECT_FALSE(GeoMapper::IsOuterRegion(&frame));
    std::vector<bool> outerFlags;
    const std::vector<TGraphCell*> outerContours = Contours(outerRegion, &outerFlags);
    int outerHoles = 0;
    for (TGraphCell* hc = outerRegion->FirstHole; hc; hc = hc->NextHole)
        ++outerHoles;
    // The expected number is counted from the hole list itself, so the iterator must report every
    // link of that list and add nothing for the outer region.
    EXPECT_EQ(int(outerContours.size()), outerHoles);
    EXPECT_GE(outerHoles, 2);
    for (size_t i = 0; i < outerContours.size(); ++i) {
        EXPECT_NE(outerContours[i], outerRegion);
        EXPECT_FALSE(outerFlags[i]);
    }

    // A region without holes is its one contour; no cell gives nothing.
    TGraphCell* inner = holeContours[0]->Edge->Sides[1 - holeContours[0]->Side].Cell;
    // The cell was reached across the hole contour's edge: Side is 0 or 1, so 1 - Side picks the
    // opposite side, which is the region lying inside the hole.
    ASSERT_NE(inner, nullptr);
    ASSERT_TRUE(inner->IsRegion());
    EXPECT_EQ(Contours(inner), std::vector<TGraphCell*>{inner});
    EXPECT_TRUE(Contours(nullptr).empty());
    // TakeContour must refuse a null cell and leave the contour invalid, and an invalid contour
    // must not count as an outer one.
    TContourRef none;
    EXPECT_FALSE(GeoMapper::TakeContour(nullptr, none));
    EXPECT_FALSE(none.Valid);
    EXPECT_FALSE(GeoMapper::IsOuterContour(none));
}

TEST(RegionReading, BoxOfTheCellsOwnBoundary) {
    // A 10 x 10 square with a 2 x 2 hole: the square's region box ignores the hole.
    GeoMapperTest::TGraphBuilder b;
    b.AddEdge({0, 0}, {10, 0});
    b.AddEdge({10, 0}, {10, 10});
    b.AddEdge({0, 10}, {10, 10});
    b.AddEdge({0, 0}, {0, 10});
    b.AddEdge({4, 4}, {6, 4});
    b.AddEdge({6, 4}, {6, 6});
    b.AddEdge({4, 6}, {6, 6});
    b.AddEdge({4, 4}, {4, 6});
    b.Finish();
    TGraphCell* square = nullptr;
    TGraphCell* little = nullptr;
    // With the outer region skipped, two regions are left, and having a hole is enough to tell
    // them apart: the big square has one, the little square has none.
    for (TGraphCell* c : b.Graph.Regions) {
        if (c->IsOuter())
            continue;
        (c->FirstHole ? square : little) = c;
    }
    ASSERT_NE(square, nullptr);
    ASSERT_NE(little, nullptr);
    TGraphCell* hole = square->FirstHole;
    TGraphCell* outer = b.Graph.Outer;
    TGraphCell* none = nullptr;
    struct Case {
        const char* name;
        GeoMapper::TCellRef cell;
        ADT::TIntBoxBounds box;
    };
    // The smallest int is written as -2147483647 - 1 because 2147483648 does not fit in a 32-bit
    // int.
    const ADT::TIntBoxBounds empty{2147483647, -2147483647 - 1, 2147483647, -2147483647 - 1};
    // The cases hold addresses of the local cell pointers, so those locals must outlive the table.
    // The hole contour and the region inside the hole share the same edges and so must have the
    // same box.
    const Case cases[] = {
        {"square region", &square, {0, 10, 0, 10}},
        {"region inside the hole", &little, {4, 6, 4, 6}},
        {"hole contour", &hole, {4, 6, 4, 6}},
        {"outer region", &outer, empty},
        {"no cell", &none, empty},
        {"no reference", nullptr, empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ADT::TIntBoxBounds box{1, 2, 3, 4};
        GeoMapper::RegionBox(c.cell, box);
        EXPECT_EQ(box.x0, c.box.x0);
        EXPECT_EQ(box.x1, c.box.x1);
        EXPECT_EQ(box.y0, c.box.y0);
        EXPECT_EQ(box.y1, c.box.y1);
    }
}

} // namespace
