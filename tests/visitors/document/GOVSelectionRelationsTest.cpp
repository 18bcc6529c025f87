// The selection relations run as steps of an action list after a selection by place: objects
// from their page, pages from their objects, clipped objects and the clips of selected objects,
// over a file pikepdf wrote (a clip shared by two paths, one of them of three sub-paths; a group
// of two clips; an unclipped path; a second page with one unclipped path).
#include "visitors/document/GOVDeferredProcess.h"
#include "visitors/document/GOVSelectClipIfObjectSelected.h"
#include "visitors/document/GOVSelectClippedObjects.h"
#include "visitors/document/GOVSelectObjIfPageSel.h"
#include "visitors/document/GOVSelectPageIfObjSel.h"

#include "core/geometry/GRectBase.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOSubPath.h"
#include "model/resources/GOPathBase.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/visitors/document/GeometryFixtures.h"
#include "tests/visitors/document/PlaceSelection.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVDefaultSelect.h"
#include "visitors/framework/GOVSelectOperator.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace govselectionrelationstest {

using runlistfixture::Entries;
using selectionchain::Seen;

using SelectionRelationsByPlace = placeselection::ByPlace;

// What a run left: per page whether it is selected, and the painted paths and clip paths of
// each page with their selection, by the place of their box (x0 of the box).
struct SelectionRelationsState {
    std::vector<bool> pages;
    // Page, x0 of the box: selected. Clip paths are keyed by x0 + 10000.
    std::map<std::pair<int32_t, int32_t>, bool> objects;
    // Sub-paths of the three-part path by x0.
    std::map<int32_t, bool> subPaths;
};

class SelectionRelationsTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(geometryfixtures::NeedFixtures(mFolder));
        RunListTest::SetUp();
    }

    SelectionRelationsState RunList(const std::vector<const GOVisitorBase*>& actions) {
        GODocument document(pikepdffixtures::PathOf(mFolder + "/clips.pdf"));
        Entries entries;
        runlistfixture::Expand(actions, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        SelectionRelationsState state;
        const std::vector<Seen> seen = selectionchain::Collect(document, pages);
        for (const Seen& s : selectionchain::OfKind(seen, 3))
            state.pages.push_back(s.selected);
        for (const Seen& s : seen) {
            GRectBase<double> box;
            if (s.Is(18)) {
                static_cast<GOElement*>(const_cast<GOObject*>(s.object))->GetBBox(box, 0);
                state.objects[{s.page, int32_t(box.mX0)}] = s.selected;
            } else if (s.Is(22)) {
                static_cast<GOClippingObject*>(const_cast<GOObject*>(s.object))->GetBBox(box, 0);
                const auto key = std::make_pair(s.page, 10000 + int32_t(box.mX0));
                // A shared clip is offered with every element it clips: its state is one.
                if (state.objects.count(key)) {
                    EXPECT_EQ(state.objects[key], s.selected);
                }
                state.objects[key] = s.selected;
            } else if (s.Is(17) && s.page == 1 && !s.Is(22)) {
                GOSubPath* subPath = static_cast<GOSubPath*>(const_cast<GOObject*>(s.object));
                subPath->GetBBox(box, 0);
                if (subPath->GetOwnerPath() && subPath->GetOwnerPath()->GetSubPathCount() == 3)
                    state.subPaths[int32_t(box.mX0)] = s.selected;
            }
        }
        return state;
    }

    std::string mFolder;
};

// The painted paths of the fixture by page and x0; the clip paths by page and 10000 + x0.
const std::vector<std::pair<int32_t, int32_t>> kSelectionRelationsPaths = {
    {1, 10}, {1, 70}, {1, 230}, {1, 400}, {2, 500}};
const std::vector<std::pair<int32_t, int32_t>> kSelectionRelationsClips = {
    {1, 10000}, {1, 10200}, {1, 10220}};

TEST_F(SelectionRelationsTest, TheFixtureHoldsItsPathsAndClips) {
    const SelectionRelationsState state = RunList({});
    ASSERT_EQ(state.pages.size(), 2u);
    for (const auto& key : kSelectionRelationsPaths)
        EXPECT_EQ(state.objects.count(key), 1u) << key.second;
    for (const auto& key : kSelectionRelationsClips)
        EXPECT_EQ(state.objects.count(key), 1u) << key.second;
    EXPECT_EQ(state.subPaths.size(), 3u);
}

TEST_F(SelectionRelationsTest, PagesAreSelectedByTheirCountOfSelectedObjects) {
    const GRectBase<double> onlySquare(65, 65, 85, 85);
    const GRectBase<double> twoSubPaths(5, 5, 45, 45);
    const GRectBase<double> wholePath(5, 5, 65, 65);
    const GRectBase<double> nothing(1000, 1000, 1001, 1001);
    struct Case {
        const char* what;
        GRectBase<double> area;
        int32_t compareOperator;
        int32_t number;
        bool pageOnly;
        std::vector<bool> pages;
    };
    const Case cases[] = {
        {"one path, at least one", onlySquare, 5, 1, false, {true, false}},
        {"one path, page only", onlySquare, 5, 1, true, {true, false}},
        {"nothing, at least one", nothing, 5, 1, false, {false, false}},
        {"nothing, fewer than one", nothing, 1, 1, false, {true, true}},
        {"two sub-paths of an unselected path count two", twoSubPaths, 3, 2, true, {true, false}},
        {"two sub-paths are not one", twoSubPaths, 3, 1, true, {false, false}},
        {"a path with its sub-paths counts once", wholePath, 3, 1, true, {true, false}},
        {"more than one", wholePath, 6, 1, true, {false, false}},
        {"an operator outside 1 to 6 never holds", onlySquare, 7, 1, true, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SelectionRelationsByPlace place(c.area, {});
        GOVSelectPageIfObjSel pages(c.pageOnly);
        pages.SetComparison(c.compareOperator, c.number);
        const SelectionRelationsState state = RunList({&place, &pages});
        EXPECT_EQ(state.pages, c.pages);
        // A qualifying page without the page-only choice ends with everything on it selected;
        // otherwise every object's new top is false.
        for (const auto& entry : state.objects) {
            const bool pageSelected = c.pages[size_t(entry.first.first - 1)];
            EXPECT_EQ(entry.second, pageSelected && !c.pageOnly)
                << entry.first.first << " " << entry.first.second;
        }
    }
}

TEST_F(SelectionRelationsTest, ObjectsFollowTheSelectionOfTheirPage) {
    for (int32_t page : {1, 2}) {
        SCOPED_TRACE(page);
        // The place selection selects one path of page 1 but the page given.
        SelectionRelationsByPlace place(GRectBase<double>(65, 65, 85, 85), {page});
        GOVSelectObjIfPageSel objects;
        const SelectionRelationsState state = RunList({&place, &objects});
        EXPECT_EQ(state.pages, (std::vector<bool>{page == 1, page == 2}));
        for (const auto& entry : state.objects)
            EXPECT_EQ(entry.second, entry.first.first == page) << entry.first.second;
        for (const auto& entry : state.subPaths)
            EXPECT_EQ(entry.second, page == 1) << entry.first;
    }
}

TEST_F(SelectionRelationsTest, ClippedObjectsAndTheClipsOfSelectedObjects) {
    GOVSelectClippedObjects clipped;
    const SelectionRelationsState byClip = RunList({&clipped});
    const std::map<std::pair<int32_t, int32_t>, bool> clippedPaths = {
        {{1, 10}, true}, {{1, 70}, true}, {{1, 230}, true}, {{1, 400}, false}, {{2, 500}, false}};
    for (const auto& entry : clippedPaths)
        EXPECT_EQ(byClip.objects.at(entry.first), entry.second) << entry.first.second;
    EXPECT_EQ(byClip.pages, (std::vector<bool>{false, false}));

    struct Case {
        const char* what;
        GRectBase<double> area;
        // The clips at x0 0, 200 and 220, and how many the set holds (a group and its members).
        std::vector<bool> clips;
        int32_t gathered;
    };
    const Case cases[] = {
        {"one of two paths sharing a clip",
         GRectBase<double>(65, 65, 85, 85),
         {true, false, false},
         1},
        {"both paths sharing it: gathered once",
         GRectBase<double>(5, 5, 85, 85),
         {true, false, false},
         1},
        {"a path under a group of two clips",
         GRectBase<double>(225, 225, 245, 245),
         {false, true, true},
         3},
        {"an unclipped path", GRectBase<double>(395, 395, 415, 415), {false, false, false}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SelectionRelationsByPlace place(c.area, {});
        GOVSelectClipIfObjectSelected clips;
        GODocument document(pikepdffixtures::PathOf(mFolder + "/clips.pdf"));
        Entries entries;
        runlistfixture::Expand({&place, &clips}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        const GOVSelectClipIfObjectSelected* entry =
            runlistfixture::EntryOf<GOVSelectClipIfObjectSelected>(entries);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->GetClips().Count(), c.gathered);
        const SelectionRelationsState state = RunList({&place, &clips});
        for (size_t i = 0; i < kSelectionRelationsClips.size(); ++i)
            EXPECT_EQ(state.objects.at(kSelectionRelationsClips[i]), c.clips[i]) << i;
        // The painted objects and the pages are not selected by this step.
        for (const auto& key : kSelectionRelationsPaths)
            EXPECT_FALSE(state.objects.at(key)) << key.second;
        EXPECT_EQ(state.pages, (std::vector<bool>{false, false}));
    }
}

TEST_F(SelectionRelationsTest, PageIfObjectSelectedRecordAndSettings) {
    GADoc doc(GAMakeInMemoryDocument());
    struct Case {
        int32_t compareOperator;
        int32_t number;
        bool pageOnly;
        int32_t version;
    };
    const Case cases[] = {{5, 1, true, 1}, {5, 1, false, 1}, {5, 2, false, 2}, {1, 1, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.compareOperator * 10 + c.number);
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        GOVSelectPageIfObjSel written(c.pageOnly);
        written.SetComparison(c.compareOperator, c.number);
        written.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.version);
        EXPECT_EQ(record.Has(2), c.version == 2);
        EXPECT_EQ(record.Has(3), c.version == 2);
        GOVSelectPageIfObjSel read(!c.pageOnly);
        read.SetComparison(2, 9);
        EXPECT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetPageObjectOnly(), c.pageOnly);
        EXPECT_EQ(read.GetCompareOperator(), c.compareOperator);
        EXPECT_EQ(read.GetNumber(), c.number);
    }
    // A version 1 record with stray tags 2 and 3 reads the default comparison.
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    GOVSelectPageIfObjSel(true).WriteSettings(record);
    record.WriteLong(2, 1);
    record.WriteLong(3, 4);
    GOVSelectPageIfObjSel read(false);
    read.SetComparison(1, 4);
    EXPECT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(read.GetCompareOperator(), 5);
    EXPECT_EQ(read.GetNumber(), 1);

    // Settings: the operator only as a long, else one that never holds; the number only as a
    // long.
    GOVSelectPageIfObjSel loaded(false);
    loaded.SetSetting(GBuffer("CompareOperator"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<double>(3)));
    loaded.SetSetting(GBuffer("NumberOfObjectsToCompare"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<double>(7)));
    loaded.SetSetting(GBuffer("PageObjectOnly"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    loaded.LoadSettings();
    EXPECT_EQ(loaded.GetCompareOperator(), -1);
    EXPECT_EQ(loaded.GetNumber(), 1);
    EXPECT_TRUE(loaded.GetPageObjectOnly());
    // Both relation selections work on one earlier selection.
    EXPECT_EQ(loaded.OperandCount(), 1);
    EXPECT_EQ(GOVSelectObjIfPageSel().OperandCount(), 1);
    EXPECT_EQ(GOVSelectClippedObjects().OperandCount(), 0);
}

// The guard removes the temporary selection also when the step in between fails, and not once
// dismissed.
TEST_F(SelectionRelationsTest, ADeferredProcessUndoesATemporarySelection) {
    GODocument document(pikepdffixtures::PathOf(mFolder + "/clips.pdf"));
    const GSharedObject<GOPage> page = document.GetPage(0);
    const selectionchain::DocumentScope scope(document);
    page->PushSelection(false);
    GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
    try {
        page->PushSelection(true);
        DeferredProcess undo(*page, removeTop);
        throw std::runtime_error("step failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(page->IsSelected());
    {
        page->PushSelection(true);
        DeferredProcess undo(*page, removeTop);
        undo.Dismiss();
    }
    EXPECT_TRUE(page->IsSelected());
}

} // namespace govselectionrelationstest
