// The registration-mark detection of the three styles over the pages pikepdf wrote
// (make_registration_mark_fixtures.py gives every page's crosses): the candidate lines, the
// sets found and the bound on the search.
#include "visitors/marks/GOCenterRegistrationMarksSupport.h"
#include "visitors/marks/GOIllustratorRegistrationMarksSupport.h"
#include "visitors/marks/GOTomboRegistrationMarksSupport.h"

#include "core/geometry/GRectBase.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOPath.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "tests/visitors/output/PikepdfRunListTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace goregistrationmarkssupporttest {

// The trim box lies 30 inside the media box on each side, and the marks are expected mainly in the
// band between them.
const GRectBase<double> kTrim(30, 30, 270, 270);
const GRectBase<double> kMedia(0, 0, 300, 300);

// Runs the three detection styles over one generated document. Collect and Find are templates, so
// the tests can pass any of the support classes directly.
class GORegistrationMarksSupportTest
    : public pikepdfrunlisttest::PikepdfRunListTest<GORegistrationMarksSupportTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        // Leaves SetUp if the fixtures could not be made, before the document is opened.
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/marks/make_registration_mark_fixtures.py"));
        mDocument = std::make_unique<GODocument>(pikepdffixtures::PathOf(Fixture("marks.pdf")));
        for (int32_t i = 0; i < mDocument->GetPageCount(); ++i)
            mPages.push_back(mDocument->GetPage(i));
    }
    void TearDown() override {
        // Pages are released before the document that handed them out.
        mPages.clear();
        mDocument.reset();
        PikepdfRunListTest::TearDown();
    }

    // Candidates collected from the page for the support, its areas set first.
    template <class Support>
    void Collect(int32_t page, Support& support) {
        // The document has to be current while its page is processed.
        const selectionchain::DocumentScope scope(*mDocument);
        // The table is shared by all runs of a test, so paths of the previous page must go first.
        mPaths.RemoveAll();
        GOVCollectPaths collect(&mPaths);
        mPages.at(size_t(page))->Process(collect);
        // Drops the candidates of an earlier run, which lets a test collect twice with the same
        // support.
        support.Reset();
        support.SetSearchAreas(kTrim, kMedia);
        support.CollectCandidates(mPaths);
    }

    // Runs the whole detection for one page and returns each complete set. An empty result means
    // either that no set fits or that the search hit its bound.
    template <class Support>
    std::vector<GORegistrationMarkSet> Find(int32_t page, Support& support) {
        Collect(page, support);
        std::vector<GORegistrationMarkSet> sets;
        support.FindMarks(sets);
        return sets;
    }

    // Declared before mPages, so the pages are destroyed first even without TearDown.
    std::unique_ptr<GODocument> mDocument;
    std::vector<GSharedObject<GOPage>> mPages;
    GTable<GOVCollectedPath> mPaths;
};

// The cross's centre as "x y", from the middle of its vertical line.
std::string Centre(const GORegistrationCross& c) {
    char text[64];
    // %g keeps six significant digits, so rounding noise disappears and whole numbers print
    // without decimals, as the expected strings need.
    std::snprintf(text, sizeof text, "%g %g", c.v.x0, (c.v.y0 + c.v.y1) / 2);
    return text;
}

// Keeps the order of the crosses in the set, since the tests check which cross stands in which
// position.
std::vector<std::string> Centres(const GORegistrationMarkSet& set) {
    std::vector<std::string> out;
    for (const GORegistrationCross& c : set.crosses)
        out.push_back(Centre(c));
    return out;
}

TEST_F(GORegistrationMarksSupportTest, TheStylesRangesAndAreas) {
    GOCenterRegistrationMarksSupport center;
    GOIllustratorRegistrationMarksSupport illustrator;
    GOTomboRegistrationMarksSupport tombo;
    // Each row asks about a length and a width independently; the two values do not form one mark.
    struct Range {
        const GORegistrationMarksSupport* support;
        double length;
        bool lengthIn;
        double width;
        bool widthIn;
    };
    // The limits themselves count as inside: Center takes lengths 8 to 60 and widths 0.1 to 2,
    // Illustrator 17 to 19 and 0.2 to 0.5, Tombo 8 to 90 and 0.1 to 2.
    const Range ranges[] = {
        {&center, 8, true, 0.1, true},
        {&center, 60, true, 2, true},
        {&center, 7.99, false, 0.09, false},
        {&center, 60.5, false, 2.01, false},
        {&illustrator, 17, true, 0.2, true},
        {&illustrator, 19, true, 0.5, true},
        {&illustrator, 16.9, false, 0.19, false},
        {&illustrator, 19.1, false, 0.51, false},
        {&tombo, 8, true, 0.1, true},
        {&tombo, 90, true, 2, true},
        {&tombo, 90.1, false, 2.1, false},
    };
    for (const Range& r : ranges) {
        EXPECT_EQ(r.support->IsMarkSizeInRange(r.length), r.lengthIn) << r.length;
        EXPECT_EQ(r.support->IsLineWidthInRange(r.width), r.widthIn) << r.width;
    }
    EXPECT_EQ(center.GetVeriformFlags(), 20480u);
    EXPECT_TRUE(center.GetDetect100PercentBlack());
    EXPECT_FALSE(center.GetDetectExtraColor());
    // Filled is the default, so tests on stroked Tombo marks have to set the paint mode first.
    EXPECT_EQ(tombo.GetPaintMode(), GOTomboRegistrationMarksSupport::kFilledMarks);

    // The Center and Tombo areas reach 5 into the trim box, the Illustrator ones stop at it.
    center.SetSearchAreas(kTrim, kMedia);
    ASSERT_EQ(center.GetSearchAreas().size(), 4u);
    // The area covers the middle half of the trim's top edge: the edge is 240 wide and 60 is left
    // out at either end, giving 90 to 210. It starts at 270 - 5 = 265.
    const GRectBase<double>& top = center.GetSearchAreas()[0];
    EXPECT_EQ(top.mX0, 90);
    EXPECT_EQ(top.mY0, 265);
    EXPECT_EQ(top.mX1, 210);
    EXPECT_EQ(top.mY1, 330);
    tombo.SetSearchAreas(kTrim, kMedia);
    EXPECT_EQ(tombo.GetSearchAreas()[3].mX0, 265);
    // Tombo areas reach nearer to the corners: this one starts 30 from the trim's corner, the
    // Center one above 60 from it.
    EXPECT_EQ(tombo.GetSearchAreas()[3].mY0, 60);
    illustrator.SetSearchAreas(kTrim, kMedia);
    ASSERT_EQ(illustrator.GetSearchAreas().size(), 8u);
    // Illustrator has two areas by each trim corner. This one begins at the trim edge, x 270, and
    // runs 28 up from the lower corner, 30 to 58.
    const GRectBase<double>& right = illustrator.GetSearchAreas()[7];
    EXPECT_EQ(right.mX0, 270);
    EXPECT_EQ(right.mY0, 30);
    EXPECT_EQ(right.mX1, 310);
    EXPECT_EQ(right.mY1, 58);
}

TEST_F(GORegistrationMarksSupportTest, CandidateLinesByLengthWidthPaintAndColour) {
    // Flags for one collection from page 6, with the number of horizontal candidates it should
    // give. The same page is used throughout, so differences come from the settings alone.
    struct Case {
        const char* name;
        bool tombo;
        bool black;
        bool extra;
        size_t horizontal;
    };
    // Center takes the 60 long line, the 0.8 thick bar and the gray line; Tombo also the one
    // 60.5 long; the dashed, the too wide and the 1.0 thick ones are never candidates.
    const Case cases[] = {
        {"Center", false, true, false, 3},
        {"Tombo", true, true, false, 4},
        {"Center without pure black", false, false, false, 2},
        {"Center with the spot as extra colour", false, true, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOCenterRegistrationMarksSupport center;
        GOTomboRegistrationMarksSupport tombo;
        // Both supports are built each round, and the base reference picks the one whose settings
        // and candidates are checked.
        GORegistrationMarksSupport& support =
            c.tombo ? static_cast<GORegistrationMarksSupport&>(tombo) : center;
        support.SetDetect100PercentBlack(c.black);
        if (c.extra) {
            // This first run only fills mPaths so that the spot colour can be looked up; the
            // second Collect below resets its candidates.
            Collect(6, center);
            GOColorSpec spot;
            for (int32_t i = 0; i < mPaths.GetCount(); ++i) {
                const GOColorSpec& colour = mPaths[i].path->GetStrokeColor();
                // The colour space may be null, so it is tested before its type is read. The
                // colour is taken into spot because the next Collect empties mPaths.
                if (colour.GetColorSpace() &&
                    colour.GetColorSpace()->GetType() == GOColorSpaceResource::kSeparation)
                    spot = colour;
            }
            ASSERT_TRUE(spot.HasColorSpace());
            support.SetExtraColor(true, spot);
            EXPECT_TRUE(support.GetDetectExtraColor());
        }
        // Colours are judged while candidates are collected, so the flags have to be set before
        // this call.
        if (c.tombo)
            Collect(6, tombo);
        else
            Collect(6, center);
        EXPECT_EQ(support.GetHorizontalCandidates().size(), c.horizontal);
        // The settings change only the horizontal lines; the single vertical one, 20 long at x
        // 100, stays in each case.
        ASSERT_EQ(support.GetVerticalCandidates().size(), 1u);
        const GORegistrationMark& v = support.GetVerticalCandidates()[0];
        EXPECT_EQ(v.x0, 100);
        EXPECT_EQ(v.y0, 280);
        EXPECT_EQ(v.y1, 300);
    }
    // The bar runs along its long side through its middle.
    GOCenterRegistrationMarksSupport center;
    Collect(6, center);
    bool bar = false;
    // The bar is 0.8 thick, so its edges lie at 279.6 and 280.4 and its middle at 280, while its
    // long side runs from 140 to 160.
    for (const GORegistrationMark& h : center.GetHorizontalCandidates())
        bar = bar || (h.y0 == 280 && h.x0 == 140 && h.x1 == 160);
    EXPECT_TRUE(bar);
    // An extra colour without a space leaves the flag off.
    center.SetExtraColor(true, GOColorSpec());
    // The flag needs both the request and a usable colour, so callers can read it to see whether
    // the colour was accepted.
    EXPECT_FALSE(center.GetDetectExtraColor());
}

TEST_F(GORegistrationMarksSupportTest, EachStyleFindsItsCompleteSets) {
    struct Case {
        const char* name;
        int32_t page;
        int32_t style; // 0 Center, 1 Illustrator, 2 Tombo filled, 3 Tombo stroked
        size_t sets;
    };
    // Pages are tried with several styles to show that a style rejects the marks of another. On
    // page 1, an offset of 0.01 is too much for Center but not for Tombo. On page 3, the paint
    // mode alone selects which of two sets is found. Three crosses give no set, as a partial one
    // is not reported.
    const Case cases[] = {
        {"Center set", 0, 0, 1},
        {"Center set, Illustrator", 0, 1, 0},
        {"Center set, Tombo stroked", 0, 3, 1},
        {"Center set, Tombo filled", 0, 2, 0},
        {"one cross 0.01 off centre, Center", 1, 0, 0},
        {"one cross 0.01 off centre, Tombo", 1, 3, 1},
        {"Illustrator set", 2, 1, 1},
        {"Illustrator set, Center", 2, 0, 0},
        {"filled and stroked Tombo sets, Center", 3, 0, 0},
        {"filled and stroked Tombo sets, filled", 3, 2, 1},
        {"filled and stroked Tombo sets, stroked", 3, 3, 1},
        {"three crosses", 4, 0, 0},
        {"three crosses, Tombo", 4, 3, 0},
        // Each top cross goes with the bottom cross of its own distance, either left and
        // either right cross: 2 x 2 x 2.
        {"two Center sets", 5, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GORegistrationMarkSet> sets;
        if (c.style == 0) {
            GOCenterRegistrationMarksSupport support;
            sets = Find(c.page, support);
        } else if (c.style == 1) {
            GOIllustratorRegistrationMarksSupport support;
            sets = Find(c.page, support);
        } else {
            GOTomboRegistrationMarksSupport support;
            // Style 2 maps to paint mode 0, filled, and style 3 to 1, stroked.
            support.SetPaintMode(c.style == 2 ? 0 : 1);
            sets = Find(c.page, support);
        }
        EXPECT_EQ(sets.size(), c.sets);
    }

    // The crosses in their positions: bottom, right, left, top.
    GOCenterRegistrationMarksSupport center;
    const std::vector<GORegistrationMarkSet> centerSets = Find(0, center);
    ASSERT_EQ(centerSets.size(), 1u);
    // The crosses stand at the trim's middle, 150, and 15 outside its edges: 30 - 15 = 15 and 270
    // + 15 = 285.
    EXPECT_EQ(Centres(centerSets[0]),
              (std::vector<std::string>{"150 15", "285 150", "15 150", "150 285"}));
    // Illustrator: the crosses of areas 4, 6, 2, 0, 5, 7, 3, 1.
    GOIllustratorRegistrationMarksSupport illustrator;
    const std::vector<GORegistrationMarkSet> illustratorSets = Find(2, illustrator);
    ASSERT_EQ(illustratorSets.size(), 1u);
    // Each cross stands 14 in from a trim corner, 30 + 14 = 44 or 270 - 14 = 256, which is the
    // middle of its 28 long search area.
    EXPECT_EQ(Centres(illustratorSets[0]),
              (std::vector<std::string>{"44 15", "285 256", "15 256", "44 285", "256 15", "285 44",
                                        "15 44", "256 285"}));
    // The stroked Tombo set's vertical lines stand 2 right of the middle.
    GOTomboRegistrationMarksSupport tombo;
    tombo.SetPaintMode(GOTomboRegistrationMarksSupport::kStrokedMarks);
    const std::vector<GORegistrationMarkSet> tomboSets = Find(3, tombo);
    ASSERT_EQ(tomboSets.size(), 1u);
    // Centre reads x from the vertical line, so each x includes the shift of 2. Without it the
    // crosses would stand at 150, 292, 8 and 150, each 22 from the trim like the y values 8 and
    // 292.
    EXPECT_EQ(Centres(tomboSets[0]),
              (std::vector<std::string>{"152 8", "294 150", "10 150", "152 292"}));
}

TEST_F(GORegistrationMarksSupportTest, AnEndlessSearchStopsAtItsBound) {
    GOTomboRegistrationMarksSupport tombo;
    tombo.SetPaintMode(GOTomboRegistrationMarksSupport::kStrokedMarks);
    // Once the bound is passed the result is empty, so sets found up to then are not returned.
    EXPECT_TRUE(Find(7, tombo).empty());
    EXPECT_GT(tombo.GetCombinationsTried(), GORegistrationMarksSupport::kMaxCombinations);
    // A real set needs few.
    GOTomboRegistrationMarksSupport real;
    // Needed because page 0 holds stroked crosses, which the default filled mode does not find.
    real.SetPaintMode(GOTomboRegistrationMarksSupport::kStrokedMarks);
    EXPECT_EQ(Find(0, real).size(), 1u);
    // A genuine set stays far below the bound, so the bound does not cut off ordinary pages.
    EXPECT_LT(real.GetCombinationsTried(), 1000);
}

} // namespace goregistrationmarkssupporttest
