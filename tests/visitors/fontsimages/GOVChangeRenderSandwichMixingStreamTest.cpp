// The samples of a sandwich image: a run's raster where it painted, the backdrop where it left
// pixels fully transparent. The page is pikepdf's (make_sandwich_fixtures.py): a 60 x 50 pt red
// image at (20, 10) under the text, a blue one at (80, 20) over it, on white.
#include "visitors/fontsimages/GOVChangeRenderSandwichMixingStream.h"

#include "core/geometry/GRectBase.h"
#include "core/text/GBuffer.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprRenderedImageOutputPreviewStream.h"
#include "graphics/render/GprResolutionSettings.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/elements/GOColorSpec.h"
#include "model/resources/GORGBValue.h"
#include "tests/TestTools.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace govchangerendersandwichmixingstreamtest {

std::string ReadAll(GInStream& stream, int32_t chunk) {
    std::string bytes;
    GBuffer piece;
    while (stream.Read(piece, chunk) > 0)
        bytes.append(piece.Data(), size_t(piece.Length()));
    return bytes;
}

class GOVChangeRenderSandwichMixingStreamTest
    : public pikepdfrunlisttest::PikepdfRunListTest<GOVChangeRenderSandwichMixingStreamTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/fontsimages/make_sandwich_fixtures.py"));
        ASSERT_TRUE(GOVLibraryStartup());
        mStarted = true;
    }
    void TearDown() override {
        if (mStarted)
            GOVLibraryShutdown();
        PikepdfRunListTest::TearDown();
    }

    // The run over the area (points of the unrotated page) at 72 ppi on a transparent
    // background, and the whole page at 7.2 ppi on white, both in DeviceRGB.
    void Render(GOPage& page, const GRectBase<double>& area) {
        GOVSelectOperator all(GOVSelectOperator::kSelectAll);
        page.Process(all);
        GOColorSpaceResource* rgb = GOObjectFactory::Instance()->GetDeviceRGBSpace();
        GprRenderedImage::GuardHolder none;
        mMain = std::make_unique<GprRenderedImage>(&page, area, GprResolutionSettings(72.0),
                                                   GOColorSpec(rgb, nullptr), 0, nullptr, none);
        mBackdrop = std::make_unique<GprRenderedImage>(
            &page, page.GetBox(GOPage::kMediaBox, false, GOPage::kPageMatrixSpace),
            GprResolutionSettings(7.2), GOColorSpec(rgb, std::make_unique<GORGBValue>(1, 0.5, 1)),
            0, nullptr, none);
    }

    bool mStarted = false;
    std::unique_ptr<GprRenderedImage> mMain;
    std::unique_ptr<GprRenderedImage> mBackdrop;
};

TEST_F(GOVChangeRenderSandwichMixingStreamTest, CoveredPixelsKeepTheRunsBytes) {
    GODocument document(pikepdffixtures::PathOf(Fixture("sandwich-stack.pdf")));
    const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
    GSharedObject<GOPage> page = document.GetPage(0);
    // Inside the red image only.
    Render(*page, GRectBase<double>(24, 12, 44, 26));
    GprRenderedImageOutputPreviewStream main(mMain.get());
    GOVChangeRenderSandwichMixingStream mixed(mMain.get(), mBackdrop.get());
    const std::string expected = ReadAll(main, 1 << 16);
    EXPECT_EQ(expected.size(), size_t(20 * 14 * 3));
    EXPECT_EQ(ReadAll(mixed, 1 << 16), expected);
    GOContextStack::Pop(token);
}

TEST_F(GOVChangeRenderSandwichMixingStreamTest, TransparentPixelsTakeTheBackdrop) {
    GODocument document(pikepdffixtures::PathOf(Fixture("sandwich-stack.pdf")));
    const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
    GSharedObject<GOPage> page = document.GetPage(0);
    // Left of the red image: nothing painted; the backdrop's background there is (255 128 255).
    Render(*page, GRectBase<double>(0, 0, 10, 72));
    GOVChangeRenderSandwichMixingStream mixed(mMain.get(), mBackdrop.get());
    const std::string bytes = ReadAll(mixed, 1 << 16);
    ASSERT_EQ(bytes.size(), size_t(10 * 72 * 3));
    for (size_t i = 0; i < bytes.size(); i += 3) {
        SCOPED_TRACE(i / 3);
        ASSERT_EQ(uint8_t(bytes[i]), 255);
        ASSERT_NEAR(int(uint8_t(bytes[i + 1])), 128, 1);
        ASSERT_EQ(uint8_t(bytes[i + 2]), 255);
    }
    GOContextStack::Pop(token);
}

// Reads that split pixels, a rewind and a clone deliver the same bytes as one read.
TEST_F(GOVChangeRenderSandwichMixingStreamTest, ReadsOfAnySizeAgree) {
    GODocument document(pikepdffixtures::PathOf(Fixture("sandwich-stack.pdf")));
    const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
    GSharedObject<GOPage> page = document.GetPage(0);
    // Over the red image's left edge: covered and transparent pixels.
    Render(*page, GRectBase<double>(10, 0, 40, 72));
    GOVChangeRenderSandwichMixingStream mixed(mMain.get(), mBackdrop.get());
    const std::string whole = ReadAll(mixed, 1 << 20);
    ASSERT_EQ(whole.size(), size_t(30 * 72 * 3));
    EXPECT_NE(whole.find(std::string("\xff\x80\xff", 3)), std::string::npos);
    mixed.Rewind();
    EXPECT_EQ(ReadAll(mixed, 7), whole);
    mixed.Rewind();
    GBuffer first;
    ASSERT_EQ(mixed.Read(first, 100), 100);
    std::unique_ptr<GInStream> copy(mixed.Clone());
    EXPECT_EQ(std::string(first.Data(), 100) + ReadAll(*copy, 5), whole);
    GOContextStack::Pop(token);
}

} // namespace govchangerendersandwichmixingstreamtest
