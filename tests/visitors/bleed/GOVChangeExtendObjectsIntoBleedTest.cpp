// The extension step of the add-bleed run over extend.pdf (pikepdf): the decisions, then the
// extension, then pdftoppm's renders of the result against extend_expected.pdf, which pikepdf
// draws as the extension should leave each page (at most 1% of the pixels of the page and of
// each bleed strip off by more than 24 of 255).
#include "visitors/bleed/GOVChangeExtendObjectsIntoBleed.h"

#include "core/geometry/GPointBase.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOPath.h"
#include "model/resources/GOImage.h"
#include "tests/visitors/bleed/BleedStepFixtures.h"
#include "visitors/bleed/GOBleedDecisions.h"
#include "visitors/bleed/GOVCollectBleedDecisions.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/CVContourSet.h"
#include "visitors/library/GOVComputerVisionContourSupport.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace govchangeextendobjectsintobleedtest {

using bleedstepfixtures::ElementCollector;

// Drives the decision pass and the extension pass page by page and checks the outcome from two
// sides: the before and after boxes the pass reports, and renders of the saved file. RunExtension
// fills a StepRun for one page and commits that page's content, so Save has to follow the runs,
// and ExpectRenderedLike has to follow Save because it reads the file from disk. ExtensionHook
// takes the place of the contour service, without which a turned rectangle is left alone. The
// fixture starts and shuts down the visitor library around the tests.
const double kPageHeight = 840;

// A host's contour service that continues every object by the rectangle (11, 330)-(40, 400)
// and keeps what it was handed.
class ExtensionHook : public GOVComputerVisionContourSupport {
public:
    bool IsAvailable() const override { return true; }
    void CreateContours(CVContourSetHandle& out, int32_t) override { out = new CVContourSet; }
    bool ComputeExtension(GOVComputerVisionHandle, const CVContourSet* inner,
                          const CVContourSet* bleed, const CVContourSet* object,
                          CVContourSet* result) override {
        ++mCalls;
        // A null set is recorded as -1, which keeps it apart from a set that was passed but holds
        // no contour (0).
        mInnerContours = inner ? inner->GetContourCount() : -1;
        mBleedContours = bleed ? bleed->GetContourCount() : -1;
        mObjectContours = object ? object->GetContourCount() : -1;
        // Keeps the smallest x over all inner contours, so the test can see how far the inner box
        // was shrunk before it was handed on.
        if (inner)
            for (int32_t i = 0; i < inner->GetContourCount(); ++i)
                for (const GPointBase<double>& p : inner->GetContour(i))
                    mInnerLeft = p.mX < mInnerLeft ? p.mX : mInnerLeft;
        // The answer ignores the object's shape. It starts at the bleed edge x = 11 and overlaps
        // the page past the trim line at 20, so the result's left edge is known in advance. The
        // first point is not repeated; EndContour ends the outline.
        result->MoveTo(11, 330);
        result->LineTo(40, 330);
        result->LineTo(40, 400);
        result->LineTo(11, 400);
        result->EndContour();
        return true;
    }
    int mCalls = 0;
    int mInnerContours = 0;
    int mBleedContours = 0;
    int mObjectContours = 0;
    // Starts beyond any page coordinate, so the first point read replaces it.
    double mInnerLeft = 1e9;
};

// The tables are filled only when needsExtension is true. An empty table can therefore mean that
// the pass did not run or that it ran and changed nothing; the tests check the flag to tell the
// two apart.
struct StepRun {
    GTable<GOVBleedAreaChange> changed;
    GTable<GOContentObject*> added;
    bool needsExtension = false;
};

class ExtendObjectsIntoBleedTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython, "pdftoppm", "qpdf");
        ASSERT_FALSE(bleedstepfixtures::Folder().empty());
        ASSERT_TRUE(GOVLibraryStartup());
    }
    void TearDown() override { GOVLibraryShutdown(); }

    // Decisions and extension over one page, everything selected, the boxes the page's own.
    static void RunExtension(GODocument& document, int index,
                             std::array<bool, 4> leftRightTopBottom, bool corners, StepRun& run) {
        // The document stays current through both passes and the commit. The token has to be
        // popped at the end, so an early return added in between would leave the document on the
        // stack.
        const GOContextStack::Token current = GOContextStack::SetCurrentDocument(&document);
        GSharedObject<GOPage> page = document.GetPage(index);
        GOVSelectOperator selectAll(GOVSelectOperator::kSelectAll);
        page->Process(selectAll);
        const GRectBase<double> trim = page->GetBox(GOPage::kTrimBox, false, 2);
        const GRectBase<double> bleed = page->GetBox(GOPage::kBleedBox, false, 2);
        // The sides go in as left, right, top, bottom, while the changes come back as left,
        // bottom, right, top. Keep the two orders apart when adding a case with some sides off.
        GOBleedDecisions decisions(leftRightTopBottom[0], leftRightTopBottom[1],
                                   leftRightTopBottom[2], leftRightTopBottom[3], trim, bleed, false,
                                   corners, false, false, false);
        {
            GOVCollectBleedDecisions collect(decisions);
            page->Process(collect);
        }
        run.needsExtension = decisions.NeedsExtension();
        if (run.needsExtension) {
            GOVChangeExtendObjectsIntoBleed extend(decisions, &run.changed, &run.added);
            page->Process(extend);
        }
        // Takes off the selection that selectAll put on, so the page leaves this helper with the
        // selection state it came with.
        GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
        page->Process(removeTop);
        page->CommitContent(true);
        GOContextStack::Pop(current);
    }

    static void Save(GODocument& document, const std::string& file) {
        document.SetSavePath(pikepdffixtures::PathOf(file));
        document.Save(nullptr);
        std::string check;
        // qpdf also exits with a nonzero code for mere warnings, so these fail here too. A failed
        // ASSERT leaves this helper, not the calling test.
        ASSERT_EQ(shellcommand::RunCommand("qpdf --check '" + file + "' 2>&1", &check), 0) << check;
    }

    // The page against the expected page: whole, and each bleed strip.
    static void ExpectRenderedLike(const std::string& file, int page, int expectedPage) {
        SCOPED_TRACE("page " + std::to_string(page));
        bleedstepfixtures::GreyPage ours;
        bleedstepfixtures::GreyPage expected;
        // Render pages count from 1 while GetPage counts from 0: page 3 here is GetPage(2). At 150
        // dpi the 9 points of bleed are 18.75 pixels wide.
        ASSERT_TRUE(bleedstepfixtures::RenderGrey(file, page, 150, ours));
        ASSERT_TRUE(bleedstepfixtures::RenderGrey(
            bleedstepfixtures::Folder() + "/extend_expected.pdf", expectedPage, 150, expected));
        struct Region {
            const char* what;
            double x0, y0, x1, y1;
        };
        // The strips are measured apart because the whole page would hide them: a left strip wrong
        // over half its area is 3681 of 537600 square points, about 0.7%, and would pass the
        // page's 1% limit.
        const Region regions[] = {
            {"page", 0, 0, 640, 840},          {"left strip", 11, 11, 20, 829},
            {"bottom strip", 11, 11, 629, 20}, {"right strip", 620, 11, 629, 829},
            {"top strip", 11, 820, 629, 829},
        };
        for (const Region& r : regions) {
            const double off =
                bleedstepfixtures::ShareOff(ours, expected, kPageHeight, r.x0, r.y0, r.x1, r.y1);
            // A negative share would slip under the upper limit, so it is ruled out first.
            EXPECT_GE(off, 0) << r.what;
            EXPECT_LE(off, 0.01) << r.what;
        }
    }

    static void ExpectChange(const GOVBleedAreaChange& change, const GRectBase<double>& before,
                             const GRectBase<double>& after, const char* what) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(change.first.IsNearlyEqual(before));
        EXPECT_TRUE(change.second.IsNearlyEqual(after));
    }
};

TEST_F(ExtendObjectsIntoBleedTest, RectanglesAndRectangularClipsReachTheBleedEdge) {
    scratch::ScratchFolder out;
    const std::string file = out.Path() + "/extended.pdf";
    GODocument document(bleedstepfixtures::In("extend.pdf"));
    StepRun background;
    StepRun clipped;
    StepRun shape;
    StepRun leftOnly;
    RunExtension(document, 0, {true, true, true, true}, false, background);
    {
        GSharedObject<GOPage> page = document.GetPage(1);
        ElementCollector collector;
        page->Process(collector);
        const std::vector<GOImage*> images = collector.Of<GOImage>();
        ASSERT_EQ(images.size(), 1u);
        // Holding a reference keeps the former clip alive after the image lets go of it. Its box
        // can then still be read, and the new clip cannot turn up at the same address and spoil
        // the comparison.
        const GSharedObject<GOClippingObject> former(images[0]->GetClipState());
        const GMatrix matrix = images[0]->GetMatrix();
        RunExtension(document, 1, {true, true, true, true}, false, clipped);
        // A copy of the clip takes the former's place; the image itself keeps its matrix.
        EXPECT_NE(images[0]->GetClipState(), former.Get());
        EXPECT_TRUE(images[0]->GetMatrix().IsNearlyEqual(matrix));
        GRectBase<double> box;
        // The former clip still measures 20 to 120, which shows that the edit went to the copy and
        // that another user of the same clip would see no change.
        former->GetBBox(box, 0);
        EXPECT_TRUE(box.IsNearlyEqual(GRectBase<double>(20, 300, 120, 350)));
    }
    RunExtension(document, 2, {true, true, true, true}, false, shape);
    // Corners are on but only the left side is asked for: the box must grow from 20 to 11 on the
    // left and keep its bottom at 20 and its top at 820.
    RunExtension(document, 3, {true, false, false, false}, true, leftOnly);

    ASSERT_TRUE(background.needsExtension);
    // One change per side, each starting from the box the one before it left: the bottom step
    // already begins at x = 11.
    ASSERT_EQ(background.changed.GetCount(), 4);
    ExpectChange(background.changed[0], {20, 20, 620, 820}, {11, 20, 620, 820}, "left");
    ExpectChange(background.changed[1], {11, 20, 620, 820}, {11, 11, 620, 820}, "bottom");
    ExpectChange(background.changed[2], {11, 11, 620, 820}, {11, 11, 629, 820}, "right");
    ExpectChange(background.changed[3], {11, 11, 629, 820}, {11, 11, 629, 829}, "top");
    // All four sides were asked for, but this clip touches the trim line on the left alone, so one
    // change is reported.
    ASSERT_EQ(clipped.changed.GetCount(), 1);
    ExpectChange(clipped.changed[0], {20, 300, 120, 350}, {11, 300, 120, 350}, "clip");
    // Without the contour service the turned rectangle stays as it is.
    EXPECT_TRUE(shape.needsExtension);
    EXPECT_EQ(shape.changed.GetCount(), 0);
    EXPECT_EQ(shape.added.GetCount(), 0);
    EXPECT_EQ(document.GetPage(2)->GetContent()->GetCount(), 1);
    ASSERT_EQ(leftOnly.changed.GetCount(), 1);
    ExpectChange(leftOnly.changed[0], {20, 20, 620, 820}, {11, 20, 620, 820}, "left only");

    Save(document, file);
    for (int page = 1; page <= 4; ++page)
        ExpectRenderedLike(file, page, page);
}

TEST_F(ExtendObjectsIntoBleedTest, TheContourServiceContinuesTheShape) {
    auto* hook = new ExtensionHook;
    // Has to be installed before RunExtension, which consults the service during the extension
    // pass.
    GOVComputerVisionContourSupport::SetInstance(hook);
    scratch::ScratchFolder out;
    const std::string file = out.Path() + "/shape.pdf";
    GODocument document(bleedstepfixtures::In("extend.pdf"));
    // Kept for its address alone. The pass replaces this object, so the pointer must not be
    // followed after the run.
    GOContentObject* old = document.GetPage(2)->GetContent()->GetAt(0);
    StepRun shape;
    RunExtension(document, 2, {true, true, true, true}, false, shape);
    // One call for the object, although four sides were asked for.
    EXPECT_EQ(hook->mCalls, 1);
    EXPECT_EQ(hook->mInnerContours, 1);
    EXPECT_EQ(hook->mBleedContours, 1);
    EXPECT_EQ(hook->mObjectContours, 1);
    // The inner box is handed on shrunk by a hundredth of a point.
    EXPECT_NEAR(hook->mInnerLeft, 20.01, 1e-3);
    // The new path replaces the old one, with the strip the service added.
    GOContent* content = document.GetPage(2)->GetContent();
    ASSERT_EQ(content->GetCount(), 1);
    EXPECT_NE(content->GetAt(0), old);
    EXPECT_NE(content->GetAt(0)->GetUserFlags() & 2u, 0u);
    // The left edge moves from 20 to the service's 11, and the top edge stays because the added
    // strip, ending at y = 400, does not rise above the shape.
    ASSERT_EQ(shape.changed.GetCount(), 1);
    EXPECT_NEAR(shape.changed[0].first.mX0, 20, 1e-3);
    EXPECT_NEAR(shape.changed[0].second.mX0, 11, 1e-3);
    EXPECT_NEAR(shape.changed[0].second.mY1, shape.changed[0].first.mY1, 1e-3);
    Save(document, file);
    // Expected page 5 shows the shape with its added strip; expected page 3, used by the test
    // without the service, shows it unextended.
    ExpectRenderedLike(file, 3, 5);
    GOVComputerVisionContourSupport::SetInstance(nullptr);
}

} // namespace govchangeextendobjectsintobleedtest
