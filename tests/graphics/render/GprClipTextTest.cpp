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
#include <vector>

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

    // The page with every object selected (the page's blender paints the selected ones).
    GSharedObject<GOPage> SelectedPage(int32_t index) {
        GSharedObject<GOPage> page = mDoc->GetPage(index);
        GOContent* content = page->GetContent();
        EXPECT_NE(content, nullptr);
        for (int32_t i = 0; content && i < content->GetCount(); ++i)
            content->GetAt(i)->PushSelection(true);
        return page;
    }
    // The blue pixels of the page rendered at 72 dpi, binary, missing glyphs tolerated.
    std::vector<bool> BluePixels(GOPage& page) {
        GprRenderedImage::GuardHolder none;
        const uint8_t tolerant[2] = {1, 0};
        GprRenderedImage image(&page, renderfixtures::MediaBoxOf(page), GprResolutionSettings(72.0),
                               renderfixtures::WhiteRGB(), 0, tolerant, none);
        GTable<double> values;
        image.ReadColorValues(0, 100 * 100, values);
        std::vector<bool> blue(100 * 100);
        for (int32_t i = 0; i < 100 * 100 && 3 * i + 2 < values.GetCount(); ++i)
            blue[size_t(i)] = values[3 * i] < 0.5 && values[3 * i + 2] > 0.5;
        return blue;
    }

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

// Two clip texts of one text object clip to the union of their glyphs.
TEST_F(GprClipTextTest, TheGlyphsOfATextClipUnite) {
    const GSharedObject<GOPage> page = SelectedPage(1);
    const std::vector<bool> blue = BluePixels(*page);
    // Glyph boxes (10, 10)-(30, 30) and (50, 50)-(70, 70); placeholders 2 units in at the sides.
    int32_t count = 0;
    for (int32_t y = 0; y < 100; ++y) {
        for (int32_t x = 0; x < 100; ++x) {
            const int32_t pageY = 99 - y;
            const bool inFirst = x >= 12 && x < 28 && pageY >= 10 && pageY < 30;
            const bool inSecond = x >= 52 && x < 68 && pageY >= 50 && pageY < 70;
            EXPECT_EQ(blue[size_t(y * 100 + x)], inFirst || inSecond) << x << ", " << y;
            count += blue[size_t(y * 100 + x)] ? 1 : 0;
        }
        if (HasFailure())
            break;
    }
    EXPECT_EQ(count, 2 * 16 * 20);
}

} // namespace gprcliptexttest
