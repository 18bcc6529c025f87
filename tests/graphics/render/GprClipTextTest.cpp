// Text clips on a rendered page (make_clip_text_fixtures.py): a glyph without outline raises
// error 16000 unless the missing-glyph tolerance is set, which clips to its placeholder of two
// nested rectangles inside the glyph box.

#include "graphics/render/GprRenderedImage.h"

#include "graphics/render/GprSimpleException.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/graphics/render/RenderFixtures.h"
#include "tests/model/PikepdfFixtures.h"

#include <gtest/gtest.h>

#include <memory>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprcliptexttest {

class GprClipTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/graphics/render/make_clip_text_fixtures.py", mFolder));
        mDoc =
            std::make_unique<GODocument>(pikepdffixtures::PathOf(mFolder->Path("clip-text.pdf")));
    }
    void TearDown() override { mDoc.reset(); }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    std::unique_ptr<GODocument> mDoc;
    renderfixtures::GathererScope mGatherer;
};

TEST_F(GprClipTextTest, AGlyphWithoutOutlineFailsUnlessTolerated) {
    const GSharedObject<GOPage> page = mDoc->GetPage(0);
    // The page's blender paints the selected objects.
    GOContent* content = page->GetContent();
    ASSERT_NE(content, nullptr);
    for (int32_t i = 0; i < content->GetCount(); ++i)
        content->GetAt(i)->PushSelection(true);
    {
        GprRenderedImage::GuardHolder none;
        const uint8_t strict[2] = {0, 0};
        GprRenderedImage image(page.Get(), renderfixtures::MediaBoxOf(*page),
                               GprResolutionSettings(72.0), renderfixtures::WhiteRGB(), 0, strict,
                               none);
        GTable<double> values;
        try {
            image.ReadColorValues(0, 1, values);
            ADD_FAILURE() << "no exception";
        } catch (const GprSimpleException& e) {
            EXPECT_EQ(e.GetErrorId(), 16000);
        }
    }
    GprRenderedImage::GuardHolder none;
    const uint8_t tolerant[2] = {1, 0};
    GprRenderedImage image(page.Get(), renderfixtures::MediaBoxOf(*page),
                           GprResolutionSettings(72.0), renderfixtures::WhiteRGB(), 0, tolerant,
                           none);
    GTable<double> values;
    image.ReadColorValues(0, 100 * 100, values);
    ASSERT_EQ(values.GetCount(), 3 * 100 * 100);
    // Glyph box (0, 0)-(100, 100) in glyph space, at size 50 and 0.01: the page square
    // (20, 20)-(70, 70). Its placeholder's outer rectangle spans x 25..65 and the whole height;
    // the inner one lies inside it. Rows count from the top: y 20..70 is rows 30..79.
    int32_t blue = 0;
    for (int32_t y = 0; y < 100; ++y) {
        for (int32_t x = 0; x < 100; ++x) {
            const int32_t at = 3 * (y * 100 + x);
            const bool isBlue = values[at] < 0.5 && values[at + 2] > 0.5;
            const bool inside = x >= 25 && x < 65 && y >= 30 && y < 80;
            EXPECT_EQ(isBlue, inside) << x << ", " << y;
            blue += isBlue ? 1 : 0;
        }
        if (HasFailure())
            break;
    }
    EXPECT_EQ(blue, 40 * 50);
}

} // namespace gprcliptexttest
