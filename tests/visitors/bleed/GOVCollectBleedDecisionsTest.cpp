// The decision walk over decisions.pdf (pikepdf): trim box (20, 20, 620, 820), bleed box 9
// points beyond it, bleed on all sides. The expected codes follow from the fixture's geometry.
#include "visitors/bleed/GOVCollectBleedDecisions.h"

#include "graphics/geometry/facade/GpgCompound.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "model/resources/GOImage.h"
#include "tests/visitors/bleed/BleedStepFixtures.h"
#include "visitors/bleed/GOBleedDecisions.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVSelectObjects.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace govcollectbleeddecisionstest {

using bleedstepfixtures::ElementCollector;

// A fatal failure in SetUp keeps the test body from running, so both tests may take for granted
// that the fixture folder exists and the library has started. Each test opens its own copy of the
// document, so selections and decisions never carry over from one to the other.
class CollectBleedDecisionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        ASSERT_FALSE(bleedstepfixtures::Folder().empty());
        ASSERT_TRUE(GOVLibraryStartup());
    }
    void TearDown() override { GOVLibraryShutdown(); }

    // Everything selected but the one element.
    static void SelectAllBut(GOPage& page, const GOObject* left) {
        // Elements are compared by address, so the pointer has to come from the same loaded page.
        // A null pointer equals no element's address, which makes the call select everything; the
        // second test uses it that way.
        GOVSelectObjects select([left](const GOObject& object) { return &object != left; });
        page.Process(select);
    }
};

// The page is walked three times: to collect the elements, to set the selection, and to fill the
// decisions. The selection has to come before the decision walk, because an unselected element
// gets a code of its own.
TEST_F(CollectBleedDecisionsTest, CodesPerElementAndSide) {
    GODocument document(bleedstepfixtures::In("decisions.pdf"));
    const GSharedObject<GOPage> page = document.GetPage(0);
    ElementCollector collector;
    page->Process(collector);
    const std::vector<GOPath*> paths = collector.Of<GOPath>();
    const std::vector<GOImage*> images = collector.Of<GOImage>();
    const std::vector<GOText*> texts = collector.Of<GOText>();
    const std::vector<GOForm*> forms = collector.Of<GOForm>();
    // The table below picks elements by index, up to paths[8] and images[1], so exact counts are
    // asserted first. The nine paths include the square inside the form, paths[7].
    ASSERT_EQ(paths.size(), 9u);
    ASSERT_EQ(images.size(), 2u);
    ASSERT_EQ(texts.size(), 1u);
    ASSERT_EQ(forms.size(), 1u);
    SelectAllBut(*page, paths[6]);

    // The second box is the first moved out by 9 on each side: 20 - 9 = 11, 620 + 9 = 629, 820 + 9
    // = 829. The four leading flags switch on the sides, and the five trailing ones are all off
    // here.
    GOBleedDecisions decisions(true, true, true, true, {20, 20, 620, 820}, {11, 11, 629, 829},
                               false, false, false, false, false);
    {
        // As a run over the document has it: the layers are the current document's.
        const GOContextStack::Token current = GOContextStack::SetCurrentDocument(&document);
        GOVCollectBleedDecisions collect(decisions);
        page->Process(collect);
        GOContextStack::Pop(current);
    }

    // The position in codes is also the side number passed to GetCode, so the order left, bottom,
    // right, top must stay as it is.
    struct Case {
        const char* what;
        const GOObject* element;
        std::array<int32_t, 4> codes; // left, bottom, right, top
    };
    // Several rows form pairs that differ in one respect. With the trim line at x = 20, an edge 5
    // points inside (x = 25) gives 4 and one 12 points inside (x = 32) gives 0, so the limit for
    // being near lies between them. A turned rectangle gives 6 when only filled but 7 once it is
    // stroked too. Not being selected and lying in a hidden layer both give 2, on all four sides.
    const Case cases[] = {
        {"rectangle on the left trim line: its edge moves out", paths[0], {5, 0, 0, 0}},
        {"turned rectangle touching the line, fill only: shape extended", paths[1], {6, 0, 0, 0}},
        {"turned rectangle, filled and stroked: mirrored", paths[2], {7, 0, 0, 0}},
        {"image in the left bleed strip", images[0], {1, 0, 0, 0}},
        {"sub-paths in the bleed strip and beyond the bleed box", paths[3], {1, 1, 1, 1}},
        {"5 points inside the trim line: near the edge", paths[4], {4, 0, 0, 0}},
        {"12 points inside the trim line: nothing", paths[5], {0, 0, 0, 0}},
        {"text across the line, text mirroring off: kept", texts[0], {3, 0, 0, 0}},
        {"unselected rectangle", paths[6], {2, 2, 2, 2}},
        {"square in a form turned by 45 degrees: never extended", paths[7], {7, 0, 0, 0}},
        {"the turned form itself", forms[0], {7, 0, 0, 0}},
        {"rectangle in a layer that is off", paths[8], {2, 2, 2, 2}},
        {"image cut at the trim line by a rectangular clip", images[1], {5, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int32_t side = 0; side < 4; ++side)
            EXPECT_EQ(decisions.GetCode(c.element, side), c.codes[static_cast<size_t>(side)])
                << "side " << side;
    }
    // These are the largest codes in the left and bottom columns of the table. The left column
    // holds a 6 as well as several 7s; the side settles on 7, so mirroring is needed and extension
    // is not, although paths[1] on its own has the extending code.
    EXPECT_EQ(decisions.GetSideDecision(GOBleedDecisions::kLeft), 7);
    EXPECT_EQ(decisions.GetSideDecision(GOBleedDecisions::kBottom), 2);
    EXPECT_TRUE(decisions.NeedsMirror());
    EXPECT_FALSE(decisions.NeedsExtension());
    // Only the path whose shape is extended has its painted area kept, in display space.
    const GpgCompound* area = decisions.FindEntry(paths[1]);
    // Fatal on null, because the bounds are read through this pointer next.
    ASSERT_NE(area, nullptr);
    EXPECT_NEAR(area->GetBounds().mX0, 20, 1e-3);
    // The top is 436.6025; 50 and 86.6025 are 100 times the sine and cosine of 30 degrees, and the
    // tolerance absorbs the rounding to four decimals.
    EXPECT_NEAR(area->GetBounds().mY1, 300 + 50 + 86.6025, 1e-3);
    for (size_t i = 0; i < paths.size(); ++i)
        if (i != 1) {
            EXPECT_EQ(decisions.FindEntry(paths[i]), nullptr) << "path " << i;
        }
}

TEST_F(CollectBleedDecisionsTest, OnlyMirrorTurnsExtendingSidesIntoMirroredOnes) {
    GODocument document(bleedstepfixtures::In("decisions.pdf"));
    const GSharedObject<GOPage> page = document.GetPage(0);
    // Null leaves nothing out, so paths[6], unselected in the test above, now takes part.
    SelectAllBut(*page, nullptr);
    // Same sides and boxes as in the test above; the one setting that differs is the first of the
    // five trailing flags, now on.
    GOBleedDecisions decisions(true, true, true, true, {20, 20, 620, 820}, {11, 11, 629, 829}, true,
                               false, false, false, false);
    GOVCollectBleedDecisions collect(decisions);
    page->Process(collect);
    EXPECT_EQ(decisions.GetSideDecision(GOBleedDecisions::kLeft), 7);
    EXPECT_FALSE(decisions.NeedsExtension());
}

} // namespace govcollectbleeddecisionstest
