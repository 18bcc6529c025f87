// Visible bounds of pages read from a file that pikepdf writes (filled paths and images under
// clips), against the box of the pixels pdftoppm inks at 300 dpi.
#include "model/content/GOPageGeometry.h"

#include "core/memory/GSharedObject.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/model/content/RenderedInk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gopagegeometryfiletest {

constexpr int kDpi = 300;
constexpr double kPageHeight = 800;

class GOPageGeometryFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("pdftoppm", pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/model/content/make_visible_bounds_fixtures.py", mFolder));
        ASSERT_TRUE(GOLibraryStartup());
    }
    void TearDown() override { GOLibraryShutdown(); }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
};

// The pages' painted areas are their boxes cut to their clips, so the bounds are the ink, each
// edge within one pixel.
TEST_F(GOPageGeometryFileTest, VisibleBoundsAreTheInkPdftoppmRenders) {
    const std::string file = mFolder->Path("visible.pdf");
    GODocument doc(pikepdffixtures::PathOf(file));
    ASSERT_EQ(doc.GetPageCount(), 4);
    std::vector<renderedink::InkBox> ink;
    ASSERT_TRUE(renderedink::RenderInk(file, doc.GetPageCount(), kDpi, ink));
    const double k = kDpi / 72.0;
    for (int32_t i = 0; i < doc.GetPageCount(); ++i) {
        SCOPED_TRACE(i);
        const GSharedObject<GOPage> page = doc.GetPage(i);
        GOContent* content = page->GetContent();
        ASSERT_NE(content, nullptr);
        ASSERT_TRUE(content->IsComplete());
        const GRectBase<double> bounds = GetVisibleBounds(*content);
        const renderedink::InkBox& theirs = ink[static_cast<size_t>(i)];
        ASSERT_TRUE(theirs.inked);
        // A pixel is inked when the paint covers its centre: the right and bottom edges lie
        // after the last inked pixel.
        EXPECT_NEAR(bounds.mX0 * k, theirs.left, 1);
        EXPECT_NEAR(bounds.mX1 * k, theirs.right + 1, 1);
        EXPECT_NEAR((kPageHeight - bounds.mY1) * k, theirs.top, 1);
        EXPECT_NEAR((kPageHeight - bounds.mY0) * k, theirs.bottom + 1, 1);
    }
}

} // namespace gopagegeometryfiletest
