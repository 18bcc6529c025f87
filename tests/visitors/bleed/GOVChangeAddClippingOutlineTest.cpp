// The clipping outline over pages pikepdf wrote: which elements get which clip, the outline
// mapped from display space into each content's space, and what pdftoppm draws afterwards.
#include "visitors/bleed/GOVChangeAddClippingOutline.h"

#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GRectBase.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOClippingGroup.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOPath.h"
#include "tests/model/content/RenderedInk.h"
#include "tests/visitors/bleed/BleedStepFixtures.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVSelectObjects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace govchangeaddclippingoutlinetest {

using bleedstepfixtures::ElementCollector;

// Returns a closed four-corner outline that starts at (x0, y0) and runs along the x direction
// first. The tests hand it to the visitor in display space, so its corners are not page
// coordinates on a turned page.
GOPathSegments Rectangle(double x0, double y0, double x1, double y1) {
    GOPathSegments segments;
    segments.MoveTo({x0, y0});
    segments.LineTo({x1, y0});
    segments.LineTo({x1, y1});
    segments.LineTo({x0, y1});
    segments.ClosePath();
    return segments;
}

// The tolerance of 1e-6 absorbs rounding from the mapping between spaces. The edges are checked
// without aborting, so one run reports every edge that is off, under the label given in what.
void ExpectBox(const GRectBase<double>& box, double x0, double y0, double x1, double y1,
               const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(box.mX0, x0, 1e-6);
    EXPECT_NEAR(box.mY0, y0, 1e-6);
    EXPECT_NEAR(box.mX1, x1, 1e-6);
    EXPECT_NEAR(box.mY1, y1, 1e-6);
}

class AddClippingOutlineTest : public ::testing::Test {
protected:
    // The tools and fixture folder are checked before the library starts. A fatal failure here
    // keeps the test body from running, but GoogleTest still calls TearDown.
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        ASSERT_FALSE(bleedstepfixtures::Folder().empty());
        ASSERT_TRUE(GOVLibraryStartup());
    }
    void TearDown() override { GOVLibraryShutdown(); }
};

// The page is turned by 90 degrees: display (X, Y) is page (612 - Y, X), so the display
// rectangle (100, 100)-(300, 200) is the page rectangle (412, 100)-(512, 300).
TEST_F(AddClippingOutlineTest, SelectedElementsGetTheOutlineAndSharedClipsStayShared) {
    GODocument document(bleedstepfixtures::In("clips.pdf"));
    const GSharedObject<GOPage> page = document.GetPage(0);
    ElementCollector collector;
    page->Process(collector);
    const std::vector<GOPath*> paths = collector.Of<GOPath>();
    const std::vector<GOForm*> forms = collector.Of<GOForm>();
    // The counts are fatal checks because the fixed indexes below rely on them. The first five
    // paths lie on the page itself, the sixth inside the form.
    ASSERT_EQ(paths.size(), 6u);
    ASSERT_EQ(forms.size(), 1u);
    GOPath* a = paths[0];
    GOPath* b = paths[1];
    GOPath* c = paths[2];
    GOPath* d = paths[3];
    GOPath* e = paths[4];
    GOPath* inner = paths[5];
    GOClippingObject* formerB = b->GetClipState();
    GOClippingObject* formerD = d->GetClipState();
    ASSERT_NE(formerB, nullptr);
    ASSERT_EQ(formerB, c->GetClipState());
    ASSERT_NE(formerD, nullptr);
    ASSERT_NE(formerD, formerB);
    // These references keep the former clips alive after the elements change to new ones. Without
    // them the pointer comparisons and the box query further down could meet a freed object.
    const GSharedObject<GOClippingObject> keepB(formerB);
    const GSharedObject<GOClippingObject> keepD(formerD);

    // Path e is left out on purpose: it is the control that must come through the run without a
    // clip.
    GTable<GOObject*> chosen;
    for (GOObject* object : {static_cast<GOObject*>(a), static_cast<GOObject*>(b),
                             static_cast<GOObject*>(c), static_cast<GOObject*>(d),
                             static_cast<GOObject*>(forms[0]), static_cast<GOObject*>(inner)})
        chosen.Append(object);
    GOVSelectObjects select(chosen);
    page->Process(select);
    ASSERT_FALSE(e->IsSelected());

    GOVChangeAddClippingOutline clipper(Rectangle(100, 100, 300, 200));
    page->Process(clipper);

    // The clip of this path is the bare outline rather than a group. The same object is looked for
    // again below as a group member.
    auto* clipA = dynamic_cast<GOClipPath*>(a->GetClipState());
    ASSERT_NE(clipA, nullptr);
    EXPECT_EQ(clipA->GetFillRule(), 1);
    GRectBase<double> box;
    clipA->GetBBox(box, 0);
    ExpectBox(box, 412, 100, 512, 300, "page-level outline in page space");

    // B and C shared one clip before, so they must share one group now. It holds the former clip
    // first and then the very outline object that A got, which shows that the outline is reused
    // within one content.
    auto* groupB = dynamic_cast<GOClippingGroup*>(b->GetClipState());
    ASSERT_NE(groupB, nullptr);
    EXPECT_EQ(c->GetClipState(), groupB);
    ASSERT_EQ(groupB->GetMemberCount(), 2);
    EXPECT_EQ(groupB->GetMember(0), formerB);
    EXPECT_EQ(groupB->GetMember(1), clipA);

    // D had a different former clip, so it needs a group of its own; sharing the group of B would
    // clip it by the wrong path.
    auto* groupD = dynamic_cast<GOClippingGroup*>(d->GetClipState());
    ASSERT_NE(groupD, nullptr);
    EXPECT_NE(groupD, groupB);
    ASSERT_EQ(groupD->GetMemberCount(), 2);
    EXPECT_EQ(groupD->GetMember(0), formerD);
    // The former clip itself is left as it was.
    formerB->GetBBox(box, 0);
    ExpectBox(box, 100, 100, 300, 300, "former clip of B and C");

    // One element was not selected; the form was, yet it carries no clip itself, because the
    // outline goes to the path inside it.
    EXPECT_EQ(e->GetClipState(), nullptr);
    EXPECT_EQ(forms[0]->GetClipState(), nullptr);

    // Inside the form placed 100 points up, the outline is in the form's coordinates.
    auto* clipInner = dynamic_cast<GOClipPath*>(inner->GetClipState());
    ASSERT_NE(clipInner, nullptr);
    clipInner->GetBBox(box, 0);
    // The page box has y from 100 to 300; taking off the form's offset of 100 gives 0 to 200,
    // while x stays 412 to 512.
    ExpectBox(box, 412, 0, 512, 200, "outline in the form's content space");
}

TEST_F(AddClippingOutlineTest, RenderedPageShowsOnlyTheOutline) {
    QZV_NEED_TOOLS("pdftoppm", "qpdf");
    scratch::ScratchFolder out;
    const std::string file = out.Path() + "/clipped.pdf";
    {
        GODocument document(bleedstepfixtures::In("full.pdf"));
        GSharedObject<GOPage> page = document.GetPage(0);
        GOVSelectOperator selectAll(GOVSelectOperator::kSelectAll);
        page->Process(selectAll);
        GOVChangeAddClippingOutline clipper(Rectangle(100, 100, 300, 200));
        page->Process(clipper);
        // The changed elements have to be committed to the page's content before Save, or the file
        // would not show the clip.
        page->CommitContent(true);
        page = GSharedObject<GOPage>();
        document.SetSavePath(pikepdffixtures::PathOf(file));
        document.Save(nullptr);
    }
    std::string check;
    // The error stream is merged into the captured text, so a failure prints what qpdf complained
    // about.
    ASSERT_EQ(shellcommand::RunCommand("qpdf --check '" + file + "' 2>&1", &check), 0) << check;
    std::vector<renderedink::InkBox> ink;
    ASSERT_TRUE(renderedink::RenderInk(file, 1, 72, ink));
    ASSERT_EQ(ink.size(), 1u);
    // Shown 792 wide and 612 high; rows count from the top.
    EXPECT_EQ(ink[0].width, 792);
    EXPECT_EQ(ink[0].height, 612);
    ASSERT_TRUE(ink[0].inked);
    EXPECT_NEAR(ink[0].left, 100, 1);
    // Pixel columns count from 0, so an area from 100 to 300 covers columns 100 to 299. Likewise
    // the display heights 100 to 200 become rows 412 to 511. The tolerance of one pixel allows for
    // softened edges.
    EXPECT_NEAR(ink[0].right, 299, 1);
    EXPECT_NEAR(ink[0].top, 612 - 200, 1);
    EXPECT_NEAR(ink[0].bottom, 612 - 100 - 1, 1);
}

} // namespace govchangeaddclippingoutlinetest
