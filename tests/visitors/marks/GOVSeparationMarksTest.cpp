// The layout engine of the per-ink marks on pages made in memory: the length a run may take for
// each placement and turn, the turns, and repeated bars that cannot end on their own.
#include "visitors/marks/GOVSeparationMarks.h"

#include "core/geometry/GMatrix.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"

#include <gtest/gtest.h>

#include <cmath>

namespace govseparationmarkstest {

TEST(GOVSeparationMarksTest, AvailableLengthFollowsTheRunsDirection) {
    GODocument document(true);
    // The page is larger than the trim box set below on all sides, so a length measured on the
    // wrong box would not match.
    document.InsertNewPage(0, GRectBase<double>(-50, -50, 550, 750));
    const GOContextStack::Token scope = GOContextStack::SetCurrentDocument(&document);
    {
        GSharedObject<GOPage> page = document.GetPage(0);
        page->SetBox(GOPage::kTrimBox, GRectBase<double>(0, 0, 500, 700), false);
        // The trim box is 500 wide and 700 high. The centred row has its centre at 250 + 50 = 300;
        // 200 remain to the right, and as it grows to both sides it may take 2 x 200 = 400. The 45
        // degree case starts at x = 100 and keeps 500 - 100 = 400. An anchor at x = 600 lies
        // beyond 500 and gets 0.
        const struct {
            const char* what;
            int32_t rotation, boxAnchor, objectsAnchor;
            double dx, dy, length;
        } cases[] = {
            {"a row from the top-left corner", 0, 2, 1, 0, 10, 500},
            {"a row ending at the top-right corner", 0, 4, 3, 0, 10, 500},
            {"a centred row off the centre by 50", 0, 0, 0, 50, 0, 400},
            {"upward from below the box: nothing", 90, 1, 2, 10, -10, 0},
            {"downward from the top-left corner", 90, 2, 4, -10, 0, 700},
            {"upward from the bottom", 270, 1, 1, 0, 0, 700},
            {"a turn that is no quarter runs as a row", 45, 1, 1, 100, 0, 400},
            {"an anchor outside the box has no length", 0, 1, 1, 600, 0, 0},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            GOVReferenceBoxPlacement placement;
            placement.mReferenceBox = GOPage::kTrimBox;
            placement.mReferenceBoxAnchor = c.boxAnchor;
            placement.mObjectsAnchor = c.objectsAnchor;
            placement.mXOffset = c.dx;
            placement.mYOffset = c.dy;
            // The available length is computed from the page's box and the placement alone; no
            // marks are drawn for it.
            EXPECT_NEAR(GetAvailableMarkLength(*page, c.rotation, placement), c.length, 1e-9);
        }
    }
    // Popped after the inner block, so the page handle is released while its document is still the
    // current one.
    GOContextStack::Pop(scope);
}

TEST(GOVSeparationMarksTest, QuarterTurnsAreExact) {
    // Each quarter turn is given in both directions: 90 and -270 must give the same matrix, as
    // must 180 and -180, and 270 and -90.
    const struct {
        int32_t degrees;
        double a, b, c, d;
    } cases[] = {
        {90, 0, 1, -1, 0},    {-270, 0, 1, -1, 0}, {180, -1, 0, 0, -1},
        {-180, -1, 0, 0, -1}, {270, 0, -1, 1, 0},  {-90, 0, -1, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        const GMatrix m = SeparationMarksRotation(c.degrees);
        // Compared exactly and not with a tolerance: a cosine of 90 degrees computed in doubles is
        // about 6e-17 and not 0, so quarter turns have to use whole numbers.
        EXPECT_EQ(m.mA, c.a);
        EXPECT_EQ(m.mB, c.b);
        EXPECT_EQ(m.mC, c.c);
        EXPECT_EQ(m.mD, c.d);
    }
    const GMatrix m = SeparationMarksRotation(45);
    // Other angles do go through sine and cosine, hence the tolerance; at 45 degrees both are
    // about 0.7071.
    EXPECT_NEAR(m.mA, std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(m.mB, std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(m.mC, -std::sqrt(0.5), 1e-12);
}

// A repeated bar whose patches take no length would repeat for ever, and one of tiny patches
// along a huge box would fill memory: both end.
TEST(GOVSeparationMarksTest, RepeatedBarsEnd) {
    GODocument document(true);
    // With patches of 0.001 this width of 1e9 would hold 1e12 of them.
    document.InsertNewPage(0, GRectBase<double>(0, 0, 1e9, 100));
    const GOContextStack::Token scope = GOContextStack::SetCurrentDocument(&document);
    {
        GSharedObject<GOPage> page = document.GetPage(0);
        GOVReferenceBoxPlacement placement;
        placement.mReferenceBox = GOPage::kMediaBox;
        placement.mReferenceBoxAnchor = 2;
        placement.mObjectsAnchor = 1;
        GOVSeparationNameList names;
        names.Append(GBuffer("Cyan"));
        names.Append(GBuffer("Black"));
        GTable<double> tints;
        tints.Append(1.0);
        // A size of 0 never moves the run forward and a negative one moves it backward, so neither
        // would reach the end of the box; 0.001 does move, but far too slowly.
        for (double size : {0.0, -5.0, 0.001}) {
            SCOPED_TRACE(size);
            // A new list for each size, so the count below covers one call only, although all
            // three draw on the same page.
            GTable<GOObject*> added;
            int32_t status = 0;
            DrawSeparationMarks(nullptr, *page, status, kGOVLayoutRow, 0, placement, GString(), 12,
                                true, size, false, tints, true, false, false, names, added);
            // Ending the repetition early is not reported as an error.
            EXPECT_EQ(status, 0);
            // Two inks with one tint each make 2 x 1 = 2 patches, and these are drawn even when
            // the size is zero or negative.
            EXPECT_GE(added.GetCount(), 2);
            // The upper bound is what shows that the repetition is cut off: it is far below the
            // 1e12 patches the box has room for.
            EXPECT_LE(added.GetCount(), 100002);
        }
    }
    GOContextStack::Pop(scope);
}

} // namespace govseparationmarkstest
