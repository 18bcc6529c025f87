// The painted regions of the elements of a page pikepdf wrote (regions.pdf): own area, clip
// paths and form boxes, in display space; the expected boxes are the fixture's numbers.
#include "visitors/bleed/GOVGetElementIntersectionsWithEdge.h"

#include "core/geometry/GRectBase.h"
#include "graphics/geometry/facade/GpgCompound.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/resources/GOImage.h"
#include "tests/visitors/bleed/BleedStepFixtures.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <gtest/gtest.h>

#include <vector>

namespace govgetelementintersectionswithedgetest {

using bleedstepfixtures::ElementCollector;

// The library has to be up before a document is opened, and a fatal failure in SetUp skips the
// test body, so the tests don't check either again.
class ElementIntersectionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        ASSERT_FALSE(bleedstepfixtures::Folder().empty());
        ASSERT_TRUE(GOVLibraryStartup());
    }
    void TearDown() override { GOVLibraryShutdown(); }
};

// The elements are collected in one walk and their regions in a second walk over the same page, so
// the pointers from the first serve as keys into the map filled by the second.
TEST_F(ElementIntersectionsTest, RegionsAreOwnAreaWithinClipsAndFormBoxes) {
    GODocument document(bleedstepfixtures::In("regions.pdf"));
    const GSharedObject<GOPage> page = document.GetPage(0);
    ElementCollector collector;
    page->Process(collector);
    const std::vector<GOPath*> paths = collector.Of<GOPath>();
    const std::vector<GOShading*> shadings = collector.Of<GOShading>();
    const std::vector<GOImage*> images = collector.Of<GOImage>();
    const std::vector<GOForm*> forms = collector.Of<GOForm>();
    // A lower bound, not an exact count: the model may or may not keep the path that paints
    // nothing. The table uses indexes 0 to 4, and the loop at the end takes whatever follows.
    ASSERT_GE(paths.size(), 5u);
    ASSERT_EQ(shadings.size(), 2u);
    ASSERT_EQ(images.size(), 1u);
    ASSERT_EQ(forms.size(), 1u);

    // The visitor writes into this map through a pointer, so the map is declared first and
    // outlives it.
    GOVElementCompounds regions;
    GOVGetElementIntersectionsWithEdge visitor(&regions);
    page->Process(visitor);

    struct Case {
        const char* what;
        const GOObject* element;
        bool reported;
        GRectBase<double> box;
    };
    // The stroked line shows how a box is derived: width 4 puts 2 points on either side of y =
    // 200, giving 198 to 202, while butt caps add nothing to the ends at x = 200 and 300. The
    // square in the form and the form itself share one box, since the form's box cuts the square.
    const Case cases[] = {
        {"filled rectangle without clip", paths[0], true, {10, 10, 110, 60}},
        {"stroked line, butt caps, width 4", paths[1], true, {200, 198, 300, 202}},
        {"square cut by its clip path", paths[2], true, {20, 20, 50, 50}},
        {"rectangle clipped by text only", paths[3], true, {10, 650, 210, 750}},
        {"square inside the form, cut by the form box", paths[4], true, {500, 500, 550, 550}},
        {"shading without clip or form", shadings[0], false, {}},
        {"shading within its clip", shadings[1], true, {300, 300, 350, 350}},
        {"image: its unit square", images[0], true, {400, 100, 500, 150}},
        {"form: its box", forms[0], true, {500, 500, 550, 550}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto found = regions.find(c.element);
        // Checks both directions: an expected region that is missing fails, and so does an entry
        // for the shading that has neither clip nor form.
        ASSERT_EQ(found != regions.end(), c.reported);
        if (!c.reported)
            continue;
        ASSERT_TRUE(found->second);
        // Only the bounding box is compared, so a region of another shape with the same extent
        // would pass as well.
        const GRectBase<double> box = found->second->GetBounds();
        EXPECT_NEAR(box.mX0, c.box.mX0, 1e-3);
        EXPECT_NEAR(box.mY0, c.box.mY0, 1e-3);
        EXPECT_NEAR(box.mX1, c.box.mX1, 1e-3);
        EXPECT_NEAR(box.mY1, c.box.mY1, 1e-3);
    }
    // The path that is neither stroked nor filled, when the model keeps it, has no entry.
    for (size_t i = 5; i < paths.size(); ++i)
        EXPECT_EQ(regions.count(paths[i]), 0u) << "path " << i;
}

// A stroke far wider than the geometry engine's range has no painted region; the walk goes on.
TEST_F(ElementIntersectionsTest, AStrokeBeyondTheEngineRangeHasNoRegion) {
    GODocument document(bleedstepfixtures::In("regions.pdf"));
    // The index counts from zero: this is the second page of the fixture, apart from the one the
    // test above uses.
    const GSharedObject<GOPage> page = document.GetPage(1);
    ElementCollector collector;
    page->Process(collector);
    const std::vector<GOPath*> paths = collector.Of<GOPath>();
    ASSERT_EQ(paths.size(), 2u);
    GOVElementCompounds regions;
    GOVGetElementIntersectionsWithEdge visitor(&regions);
    page->Process(visitor);
    EXPECT_EQ(regions.count(paths[0]), 0u);
    // Asserted before the map is indexed below, which relies on the entry being there. This second
    // path shows that the walk went on after the stroke that yielded no region.
    ASSERT_EQ(regions.count(paths[1]), 1u);
    EXPECT_NEAR(regions[paths[1]]->GetBounds().mX1, 60, 1e-3);
}

} // namespace govgetelementintersectionswithedgetest
