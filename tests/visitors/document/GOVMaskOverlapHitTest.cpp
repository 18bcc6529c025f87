// The outside-mask, overlap and hit selections run as actions of a list over pages pikepdf wrote:
// the paths each selects against GEOS (shapely) predicates over the rectangles, lines and clips
// pikepdf parses; their records and the hit selection's target and rules.
#include "visitors/document/GOVSelectHitElement.h"
#include "visitors/document/GOVSelectOutsideMask.h"
#include "visitors/document/GOVSelectOverlapping.h"
#include "visitors/document/GOVSelectSize.h"

#include "core/containers/GTable.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/GeometryFixtures.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govmaskoverlaphittest {

using runlistfixture::Entries;

class MaskOverlapHitTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(geometryfixtures::NeedFixtures(mFolder));
        RunListTest::SetUp();
    }

    // One line per page (or the page asked), "0 1 ..." per path.
    std::vector<std::string> Modelled(const std::string& arguments) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR
                                               "/tests/visitors/document/mask_hit_model.py '" +
                                               mFolder + "/masks.pdf' " + arguments + " 2>&1",
                                           &output),
                  0)
            << output;
        std::vector<std::string> lines;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // Per page, "0 1 ..." for the paths the run left selected; the count of selected paths and
    // sub-paths in total.
    std::vector<std::string> Selected(const std::vector<const GOVisitorBase*>& actions,
                                      int* selectedObjects = nullptr) {
        GODocument document(pikepdffixtures::PathOf(mFolder + "/masks.pdf"));
        Entries entries;
        runlistfixture::Expand(actions, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        std::vector<std::string> lines(pages.size());
        int count = 0;
        for (const selectionchain::Seen& s : selectionchain::Collect(document, pages)) {
            if ((s.Is(GOPath::kKind) || s.Is(GOSubPath::kKind)) && s.selected)
                ++count;
            if (!s.Is(GOPath::kKind) || s.page < 1)
                continue;
            std::string& line = lines[size_t(s.page - 1)];
            line += (line.empty() ? "" : " ") + std::string(s.selected ? "1" : "0");
        }
        if (selectedObjects)
            *selectedObjects = count;
        return lines;
    }

    std::string mFolder;
};

TEST_F(MaskOverlapHitTest, ElementsHiddenByTheirClipsAreSelected) {
    const std::vector<std::string> model = Modelled("outside");
    ASSERT_EQ(model.size(), 2u);
    // Beside its clip, both sub-paths outside and under clips that do not meet.
    EXPECT_EQ(model[0], "0 1 0 0 0 1 1");
    GOVSelectOutsideMask select(false);
    EXPECT_EQ(Selected({&select}), model);
}

// Two words shown as one clipping text: a rectangle meeting neither word's box is hidden, even
// between the words within their common extent; the word boxes are fontTools' bounds of the
// embedded program's outlines, the predicate shapely's (text_clip_mask_outside.txt).
TEST_F(MaskOverlapHitTest, ElementsBetweenTheWordsOfAClippingTextAreHidden) {
    std::ifstream modelled(mFolder + "/text_clip_mask_outside.txt");
    std::string expected;
    ASSERT_TRUE(std::getline(modelled, expected));
    // Between the words and below both: hidden; over one word or across both: shown.
    EXPECT_EQ(expected, "1 0 1 0 0");
    GODocument document(pikepdffixtures::PathOf(mFolder + "/text_clip_mask.pdf"));
    GOVSelectOutsideMask select(false);
    Entries entries;
    runlistfixture::Expand({&select}, entries);
    std::vector<GSharedObject<GOPage>> pages;
    Run(entries, document, pages);
    std::string found;
    for (const selectionchain::Seen& s : selectionchain::Collect(document, pages))
        if (s.Is(GOPath::kKind) && s.page == 1)
            found += (found.empty() ? "" : " ") + std::string(s.selected ? "1" : "0");
    EXPECT_EQ(found, expected);
}

TEST_F(MaskOverlapHitTest, ObjectsOfTheFirstSelectionMeetingOnesOfTheSecondAreSelected) {
    struct Case {
        double firstWidth;
        int32_t firstOp;
        double secondWidth;
        int32_t secondOp;
        const char* firstIndexes;
        const char* secondIndexes;
    };
    // Under 45 wide against at least 40 wide; 20 wide against 20 wide (two touching along an
    // edge, each in both selections, never matched with itself).
    const Case cases[] = {{45, 1, 40, 5, "0,1,2,3", "2,4,5"}, {20, 3, 20, 3, "0,1", "0,1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstIndexes);
        GOVSelectSize first;
        first.Set(1, c.firstOp, c.firstWidth, true);
        GOVSelectSize second;
        second.Set(1, c.secondOp, c.secondWidth, true);
        GOVSelectOverlapping overlap;
        const std::vector<std::string> selected = Selected({&first, &second, &overlap});
        ASSERT_EQ(selected.size(), 2u);
        EXPECT_EQ(selected[1],
                  Modelled(std::string("overlap 1 ") + c.firstIndexes + " " + c.secondIndexes)[0]);
    }
}

TEST_F(MaskOverlapHitTest, TargetsHitAsTheRulesSay) {
    struct Case {
        int32_t rule;
        int32_t clipMode;
        GRectBase<double> target;
    };
    const Case cases[] = {
        {0, 0, {5, 5, 55, 35}},       {1, 0, {15, 15, 35, 35}},     {2, 0, {15, 15, 35, 35}},
        {3, 0, {15, 15, 35, 35}},     {4, 0, {121, 121, 124, 124}}, {4, 0, {122, 122, 122, 122}},
        {0, 0, {10, 10, 30, 30}},     {1, 0, {10, 10, 30, 30}},     {1, 0, {380, 300, 400, 320}},
        {1, 0, {340, 340, 360, 360}}, {1, 0, {230, 230, 240, 240}}, {1, 2, {230, 230, 240, 240}},
        {1, 1, {230, 230, 240, 240}}, {1, 2, {205, 205, 210, 210}}, {4, 2, {195, 195, 196, 196}},
    };
    for (const Case& c : cases) {
        std::ostringstream arguments;
        arguments << "hit 1 " << c.rule << " " << c.clipMode << " " << c.target.mX0 << " "
                  << c.target.mY0 << " " << c.target.mX1 << " " << c.target.mY1;
        SCOPED_TRACE(arguments.str());
        GOVSelectHitElement select(c.target, false, false, false);
        select.SetHitType(c.rule);
        select.SetClipMode(c.clipMode);
        const std::vector<std::string> selected = Selected({&select});
        ASSERT_EQ(selected.size(), 2u);
        EXPECT_EQ(selected[1], Modelled(arguments.str())[0]);
    }
}

TEST_F(MaskOverlapHitTest, OnlyTheFirstHitIsSelectedWhenAsked) {
    GOVSelectHitElement select(GRectBase<double>(5, 5, 55, 35), true, false, false);
    int count = 0;
    Selected({&select}, &count);
    // The first sub-path of the first rectangle comes before its path.
    EXPECT_EQ(count, 1);
    // Without it: the two rectangles of page 2 and the first of page 1, each path and sub-path.
    GOVSelectHitElement every(GRectBase<double>(5, 5, 55, 35), false, false, false);
    Selected({&every}, &count);
    EXPECT_EQ(count, 6);
}

TEST(MaskOverlapHitUnitTest, TargetsRulesAndRecords) {
    GOVSelectHitElement point(GRectBase<double>(10, 20, 10, 20), false, true, false);
    EXPECT_EQ(point.GetTarget().mX0, 9.5);
    EXPECT_EQ(point.GetTarget().mX1, 10.5);
    EXPECT_EQ(point.GetTarget().mY0, 19.5);
    EXPECT_EQ(point.GetTarget().mY1, 20.5);
    EXPECT_EQ(point.GetHitType(), GOVSelectHitElement::kInside);
    EXPECT_EQ(point.GetID(), -1);
    EXPECT_EQ(point.GetFlags(), 0x4400u);
    point.SetHitType(4);
    EXPECT_EQ(point.GetHitType(), 4);
    point.SetHitType(2);
    EXPECT_EQ(point.GetHitType(), 2);
    // An unbounded target is kept as given.
    const double inf = std::numeric_limits<double>::infinity();
    GOVSelectHitElement wide(GRectBase<double>(-inf, 5, inf, 5), false, false, false);
    EXPECT_EQ(wide.GetTarget().mY0, 5);

    GADoc doc(GAMakeInMemoryDocument());
    for (bool form : {false, true}) {
        SCOPED_TRACE(form);
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        GOVSelectOutsideMask(form).WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        EXPECT_EQ(versions[0], form ? 2 : 1);
        bool stored = false;
        EXPECT_EQ(record.ReadBool(1, stored), form);
        GOVSelectOutsideMask read(!form);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetSelectOutsideForm(), form);
    }
    EXPECT_EQ(GOVSelectOverlapping().OperandCount(), 2);
}

} // namespace govmaskoverlaphittest
