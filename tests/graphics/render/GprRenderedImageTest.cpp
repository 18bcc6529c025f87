// Rendered images of the pages make_render_fixtures.py writes: sizes and matrices, bands that
// keep to the value budget and are rendered once each when read in order, inks, background,
// and the order of a rendering guard's calls with the exception End may raise.
#include "graphics/render/GprRenderedImage.h"

#include "core/streams/GException.h"
#include "graphics/render/GprPreviewInk.h"
#include "graphics/render/GprRaster.h"
#include "graphics/render/GprRenderingGuard.h"
#include "model/GODocument.h"
#include "tests/graphics/render/RenderFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprrenderedimagetest {

using renderfixtures::MediaBoxOf;

class GprRenderedImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/graphics/render/make_render_fixtures.py", mFolder));
        mDoc = std::make_unique<GODocument>(pikepdffixtures::PathOf(mFolder->Path("small.pdf")));
    }
    void TearDown() override { mDoc.reset(); }

    // Pages are numbered from 1, as the fixture script counts them.
    GSharedObject<GOPage> Page(int32_t number) { return mDoc->GetPage(number - 1); }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    std::unique_ptr<GODocument> mDoc;
    renderfixtures::GathererScope mGatherer;
};

// What a guard was asked to do, and what it raises.
struct GuardLog {
    std::vector<std::string> calls;
    bool failBegin = false;
    bool failEnd = false;
};

class LoggingGuard : public GprRenderingGuard {
public:
    explicit LoggingGuard(GuardLog& log) : mLog(log) {}
    ~LoggingGuard() override { mLog.calls.push_back("deleted"); }
    void Begin() override {
        mLog.calls.push_back("begin");
        if (mLog.failBegin)
            throw GSimpleException(4711);
    }
    void End() override {
        mLog.calls.push_back("end");
        if (mLog.failEnd)
            throw GSimpleException(4712);
    }

private:
    GuardLog& mLog;
};

TEST_F(GprRenderedImageTest, LetterPageSizesAndMatrices) {
    const GSharedObject<GOPage> page = Page(1);
    GprRenderedImage::GuardHolder none;
    GprRenderedImage image(page.Get(), MediaBoxOf(*page), GprResolutionSettings(150.0),
                           renderfixtures::WhiteRGB(), 1, nullptr, none);
    EXPECT_EQ(image.GetWidth(), 1275);
    EXPECT_EQ(image.GetHeight(), 1650);
    EXPECT_EQ(image.GetPixelCount(), 1275 * 1650);
    EXPECT_EQ(image.GetPage().Get(), page.Get());
    // Pixels back to the box: pixel (0, 0) is the top-left corner (0, 792).
    const GMatrix back = image.GetImageMatrix();
    EXPECT_NEAR(back.mE, 0, 1e-9);
    EXPECT_NEAR(back.mF, 792, 1e-9);
    EXPECT_NEAR(back.mA * 1275 + back.mE, 612, 1e-9);
    EXPECT_NEAR(back.mD * 1650 + back.mF, 0, 1e-9);
}

TEST_F(GprRenderedImageTest, FixedSizeMapsTheBoxCornersOntoThePixelCorners) {
    const GSharedObject<GOPage> page = Page(1);
    GprRenderedImage::GuardHolder none;
    GprRenderedImage image(page.Get(), GRectBase<double>(10, 20, 210, 120),
                           GprResolutionSettings(100, 50), renderfixtures::WhiteRGB(), 1, nullptr,
                           none);
    const GMatrix& m = image.GetRenderMatrix();
    EXPECT_NEAR(m.mA * 10 + m.mC * 120 + m.mE, 0, 1e-9);
    EXPECT_NEAR(m.mB * 10 + m.mD * 120 + m.mF, 0, 1e-9);
    EXPECT_NEAR(m.mA * 210 + m.mC * 20 + m.mE, 100, 1e-9);
    EXPECT_NEAR(m.mB * 210 + m.mD * 20 + m.mF, 50, 1e-9);
}

TEST_F(GprRenderedImageTest, BackgroundAndInks) {
    {
        const GSharedObject<GOPage> page = Page(2);
        GprRenderedImage::GuardHolder none;
        GOColorSpec spaceOnly(GOObjectFactory::Instance()->GetDeviceRGBSpace());
        GprRenderedImage image(page.Get(), MediaBoxOf(*page), GprResolutionSettings(72.0),
                               spaceOnly, 1, nullptr, none);
        EXPECT_EQ(image.GetBackgroundColor(), nullptr);
        GTable<GprPreviewInk> inks;
        GetPreviewInks(image, inks);
        EXPECT_EQ(inks.GetCount(), 0);
        GprRenderedImageColorStream all(&image, GprRenderedImageColorStream::kAllChannels, -1);
        EXPECT_EQ(all.GetBytesPerPixel(), 3);
    }
    {
        const GSharedObject<GOPage> page = Page(3);
        GprRenderedImage::GuardHolder none;
        GprRenderedImage image(page.Get(), MediaBoxOf(*page), GprResolutionSettings(72.0), 1,
                               nullptr, none);
        ASSERT_NE(image.GetBackgroundColor(), nullptr);
        GTable<double> paper;
        image.GetBackgroundColor()->GetComponents(paper);
        EXPECT_EQ(paper.GetCount(), 4);
        for (int32_t i = 0; i < paper.GetCount(); ++i)
            EXPECT_EQ(paper[i], 0.0);
        GTable<GprPreviewInk> inks;
        GetPreviewInks(image, inks);
        EXPECT_EQ(inks.GetCount(), 2);
    }
}

TEST_F(GprRenderedImageTest, ReadingInOrderRendersEachBandOnce) {
    // 10,000 pixels wide, CMYK and two spot inks: 349-row bands over 700 rows.
    const GSharedObject<GOPage> page = Page(10);
    GprRenderedImage::GuardHolder none;
    GprRenderedImage image(page.Get(), MediaBoxOf(*page), GprResolutionSettings(72.0), 0, nullptr,
                           none);
    ASSERT_EQ(image.GetWidth(), 10000);
    ASSERT_EQ(image.GetHeight(), 700);
    GTable<double> values;
    const int64_t row = 10000;
    for (int64_t y = 0; y < 700; y += 50) {
        image.ReadColorValues(y * row, std::min<int64_t>(y + 50, 700) * row, values);
        ASSERT_EQ(values.GetCount(), int32_t(std::min<int64_t>(50, 700 - y) * row * 6));
    }
    // ceil(700 / 349) = 3 bands of ceil(700 / 3) = 234 rows, then 233 and 233: rows 0-233,
    // 234-466 and 467-699.
    EXPECT_EQ(image.GetBandRenderCount(), 3);
    ASSERT_NE(image.GetBand(), nullptr);
    EXPECT_EQ(image.GetBand()->GetBounds().mY0, 467);
    EXPECT_EQ(image.GetBand()->GetBounds().mY1, 700);
}

TEST_F(GprRenderedImageTest, EveryBandOfAReadTakesTheStorageOfTheFirst) {
    // The 700 rows of 10,000 CMYK and two-ink pixels in three bands: the second and the third
    // are sized to take the planes the band before them leaves, and a second image read the
    // same way takes them again. A last band of a few rows, far smaller than the storage left,
    // would get storage of its own.
    const GSharedObject<GOPage> page = Page(10);
    GprRaster::ReleaseKeptPlanes();
    std::vector<const double*> planes;
    for (int32_t image = 0; image < 2; ++image) {
        GprRenderedImage::GuardHolder none;
        GprRenderedImage rendered(page.Get(), MediaBoxOf(*page), GprResolutionSettings(72.0), 0,
                                  nullptr, none);
        GTable<double> values;
        const int64_t row = 10000;
        // The first row of each band in turn.
        for (int64_t y = 0; y < 700; y = rendered.GetBand()->GetBounds().mY1) {
            rendered.ReadColorValues(y * row, (y + 1) * row, values);
            ASSERT_NE(rendered.GetBand(), nullptr);
            planes.push_back(rendered.GetBand()->GetStoredColorValues());
        }
        EXPECT_EQ(rendered.GetBandRenderCount(), 3);
    }
    ASSERT_EQ(planes.size(), 6u);
    for (size_t i = 1; i < planes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(planes[i], planes[0]);
    }
    // Given back with the rest once the renders are done with them.
    EXPECT_GT(GprRaster::GetKeptPlaneCount(), 0);
    EXPECT_GT(GprRaster::ReleaseKeptPlanes(), 0);
    EXPECT_EQ(GprRaster::GetKeptPlaneCount(), 0);
}

TEST_F(GprRenderedImageTest, GuardCallsAroundEveryBand) {
    const GSharedObject<GOPage> page = Page(2);
    struct Case {
        const char* name;
        bool failBegin;
        bool failEnd;
        int32_t error;
        std::vector<std::string> calls;
        bool bandKept;
    };
    const Case cases[] = {
        {"plain", false, false, 0, {"begin", "end"}, true},
        {"End fails: raised after the band is kept", false, true, 4712, {"begin", "end"}, true},
        {"Begin fails: no End", true, false, 4711, {"begin"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuardLog log;
        log.failBegin = c.failBegin;
        log.failEnd = c.failEnd;
        GprRenderedImage::GuardHolder guard;
        guard.mGuard = new LoggingGuard(log);
        guard.mOwned = true;
        {
            GprRenderedImage image(page.Get(), MediaBoxOf(*page), GprResolutionSettings(72.0),
                                   renderfixtures::WhiteRGB(), 1, nullptr, guard);
            EXPECT_FALSE(guard.mOwned);
            GTable<double> values;
            int32_t error = 0;
            try {
                image.ReadColorValues(0, 6, values);
            } catch (const GException& e) {
                error = e.GetErrorId();
            }
            EXPECT_EQ(error, c.error);
            EXPECT_EQ(image.GetBand() != nullptr, c.bandKept);
            EXPECT_EQ(log.calls, c.calls);
        }
        ASSERT_FALSE(log.calls.empty());
        EXPECT_EQ(log.calls.back(), "deleted");
    }
}

TEST_F(GprRenderedImageTest, AFailedRenderingDropsTheGuardsException) {
    // Page 9's content stream cannot be decoded.
    const GSharedObject<GOPage> page = Page(9);
    GuardLog log;
    log.failEnd = true;
    LoggingGuard borrowed(log);
    GprRenderedImage::GuardHolder guard;
    guard.mGuard = &borrowed;
    GprRenderedImage image(page.Get(), MediaBoxOf(*page), GprResolutionSettings(72.0),
                           renderfixtures::WhiteRGB(), 1, nullptr, guard);
    GTable<double> values;
    int32_t error = 0;
    try {
        image.ReadColorValues(0, 1, values);
    } catch (const GException& e) {
        error = e.GetErrorId();
    }
    EXPECT_NE(error, 0);
    EXPECT_NE(error, 4712);
    EXPECT_EQ(image.GetBand(), nullptr);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"begin", "end"}));
}

} // namespace gprrenderedimagetest
