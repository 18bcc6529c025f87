// The object blender over small pages: only selected objects are painted at the top, a fill
// and stroke that overprint with equal alphas are painted as one unit (else the fill only
// outside the stroke), a group whose box lies outside the page paints nothing, and a pattern
// that asks for too many cells, for cells that together cost far more than the page's pixels, or
// for cells whose paths (dashed outlines, clips and mesh shadings included) together hold far more
// vertices than cells may paint, or whose images together read far more samples than cells may
// read, ends the band with "Page too complex to render".
#include "graphics/render/GprObjectBlender.h"

#include "graphics/render/GprRenderLimits.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprSimpleException.h"
#include "model/GODocument.h"
#include "tests/graphics/render/RenderFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprobjectblendertest {

using renderfixtures::MediaBoxOf;

class GprObjectBlenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/graphics/render/make_render_fixtures.py", mFolder));
        mDoc = std::make_unique<GODocument>(pikepdffixtures::PathOf(mFolder->Path("small.pdf")));
    }
    void TearDown() override { mDoc.reset(); }

    // The CMYK values of one pixel of the page (numbered from 1) at 72 dpi over paper.
    std::vector<double> PixelOf(int32_t number, bool select, int32_t x, int32_t y) {
        const GSharedObject<GOPage> page = mDoc->GetPage(number - 1);
        if (select)
            renderfixtures::SelectAll(*page);
        GprRenderedImage::GuardHolder none;
        GprRenderedImage image(page.Get(), MediaBoxOf(*page), GprResolutionSettings(72.0), 1,
                               nullptr, none);
        GTable<double> values;
        const int64_t index = int64_t(y) * image.GetWidth() + x;
        image.ReadColorValues(index, index + 1, values);
        return std::vector<double>(values.GetElements(), values.GetElements() + values.GetCount());
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    std::unique_ptr<GODocument> mDoc;
    renderfixtures::GathererScope mGatherer;
};

void ExpectCMYK(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 0.02) << "channel " << i;
}

TEST_F(GprObjectBlenderTest, TheTopBlenderPaintsSelectedObjectsOnly) {
    // Page 5: a red square over the whole page, painted into CMYK.
    const std::vector<double> unselected = PixelOf(5, false, 2, 2);
    ExpectCMYK(unselected, {0, 0, 0, 0});
    const std::vector<double> selected = PixelOf(5, true, 2, 2);
    ASSERT_EQ(selected.size(), 4u);
    EXPECT_GT(selected[1], 0.5); // magenta
    EXPECT_GT(selected[2], 0.5); // yellow
}

TEST_F(GprObjectBlenderTest, OverprintingFillAndStrokeWithEqualAlphasPaintAsOneUnit) {
    struct Case {
        const char* name;
        int32_t page;
        int32_t x;
        int32_t y;
        std::vector<double> cmyk;
    };
    const Case cases[] = {
        // Inside the fill, away from the stroke: cyan at 0.5.
        {"equal alphas, fill", 11, 10, 10, {0.5, 0, 0, 0}},
        // On the stroke: fill and stroke composited once at 0.5; overprint mode 1 keeps the
        // fill's cyan under the stroke's magenta.
        {"equal alphas, stroke over fill", 11, 5, 10, {0.5, 0.5, 0, 0}},
        {"different alphas, fill", 12, 10, 10, {0.5, 0, 0, 0}},
        // Painted one after the other, the fill only outside the stroke: magenta at 0.6.
        {"different alphas, stroke over fill", 12, 5, 10, {0, 0.6, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectCMYK(PixelOf(c.page, true, c.x, c.y), c.cmyk);
    }
}

TEST_F(GprObjectBlenderTest, DashArrays) {
    struct Case {
        const char* name;
        int32_t page;
        int32_t x;
        double black;
    };
    const Case cases[] = {
        {"[0 0] strokes solid", 13, 1, 1},     {"[0 0] strokes solid, further on", 13, 5, 1},
        {"[4 4], in a dash", 14, 1, 1},        {"[4 4], in a gap", 14, 5, 0},
        {"[4 4], in the next dash", 14, 9, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectCMYK(PixelOf(c.page, true, c.x, 9), {0, 0, 0, c.black});
    }
}

// A pattern left as it is that cuts a line into more dashes than the dasher makes of one path
// leaves the path out as too complex, whether it is painted as it is or through a copy.
TEST_F(GprObjectBlenderTest, DashesBeyondTheDashersBoundLeaveThePathOutEitherWay) {
    struct Restore {
        ~Restore() { GprObjectBlender::SetUnchangedDashesUncopied(true); }
    } restore;
    mDoc = std::make_unique<GODocument>(pikepdffixtures::PathOf(mFolder->Path("dash_bound.pdf")));
    for (const bool uncopied : {false, true}) {
        SCOPED_TRACE(uncopied ? "painted as it is" : "painted through a copy");
        GprObjectBlender::SetUnchangedDashesUncopied(uncopied);
        ExpectCMYK(PixelOf(1, true, 20, 20), {0, 0, 0, 0});
    }
}

TEST_F(GprObjectBlenderTest, AGroupOutsideThePagePaintsNothing) {
    ExpectCMYK(PixelOf(7, true, 1, 1), {0, 0, 0, 0});
}

TEST_F(GprObjectBlenderTest, TooManyCellsEndTheBand) {
    const struct {
        const char* name;
        int32_t page;
    } cases[] = {
        {"more cells than the cell limit", 8},
        {"cells under the limit that paint the same pixels over and over", 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t error = 0;
        try {
            PixelOf(c.page, true, 0, 0);
        } catch (const GprSimpleException& e) {
            error = e.GetErrorId();
        }
        EXPECT_EQ(error, GprSimpleException::kPageTooComplex);
    }
}

TEST_F(GprObjectBlenderTest, CellsWhosePathsHoldTooManyVerticesEndTheBand) {
    GODocument doc(pikepdffixtures::PathOf(mFolder->Path("cell_vertices.pdf")));
    const struct {
        const char* name;
        int32_t page;
        int32_t error;
    } cases[] = {
        {"4,096 cells of 8,192 vertices each", 0, GprSimpleException::kPageTooComplex},
        {"the same cell four times", 1, 0},
        {"4,096 cells of a line dashed into 100 dots each", 2, GprSimpleException::kPageTooComplex},
        {"the same dashed cell four times", 3, 0},
        {"4,096 cells clipped by 8,192 vertices each", 4, GprSimpleException::kPageTooComplex},
        {"the same clipped cell four times", 5, 0},
        {"4,096 cells of 8,192 vertices filled and dashed", 6, GprSimpleException::kPageTooComplex},
        {"the same filled and dashed cell four times", 7, 0},
        {"4,096 cells of a mesh of 8,193 points", 8, GprSimpleException::kPageTooComplex},
        {"the same meshed cell four times", 9, 0},
        {"4,096 cells of 8,192 vertices stroked with dashes past them", 10,
         GprSimpleException::kPageTooComplex},
        {"the same cell stroked with dashes past it four times", 11, 0},
        {"4,096 cells clipped by 512 glyphs each", 12, GprSimpleException::kPageTooComplex},
        {"the same cell clipped by glyphs four times", 13, 0},
        {"4,096 cells of 512 stroked glyphs each", 14, GprSimpleException::kPageTooComplex},
        {"the same cell of stroked glyphs four times", 15, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GSharedObject<GOPage> page = doc.GetPage(c.page);
        renderfixtures::SelectAll(*page);
        int32_t error = 0;
        try {
            GprRenderedImage::GuardHolder none;
            GprRenderedImage image(page.Get(), MediaBoxOf(*page), GprResolutionSettings(72.0), 1,
                                   nullptr, none);
            GTable<double> values;
            image.ReadColorValues(0, 1, values);
            // The cell's blue square multiplied over paper: much cyan and magenta.
            ASSERT_EQ(values.GetCount(), 4);
            EXPECT_GT(values[0], 0.5);
            EXPECT_GT(values[1], 0.5);
        } catch (const GprSimpleException& e) {
            error = e.GetErrorId();
        }
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(GprObjectBlenderTest, CellsWhoseImagesReadTooManySamplesEndTheBand) {
    // Lowered so that images of 4,096 samples reach it in 256 cells: the default is reached the
    // same way by larger images, at a cost no test should pay.
    struct LoweredLimit {
        int64_t mWas = GprRenderLimits::GetCellSampleLimit();
        LoweredLimit() { GprRenderLimits::SetCellSampleLimit(int64_t(1) << 20); }
        ~LoweredLimit() { GprRenderLimits::SetCellSampleLimit(mWas); }
    } lowered;
    GODocument doc(pikepdffixtures::PathOf(mFolder->Path("cell_images.pdf")));
    const struct {
        const char* name;
        int32_t page;
        int32_t error;
    } cases[] = {
        {"4,096 cells of an image in Multiply", 0, GprSimpleException::kPageTooComplex},
        {"the same image cell four times", 1, 0},
        {"4,096 cells of an image drawn straight", 2, GprSimpleException::kPageTooComplex},
        {"the same straight image cell four times", 3, 0},
        {"4,096 cells of a 1-bit image mask", 4, GprSimpleException::kPageTooComplex},
        {"the same image mask cell four times", 5, 0},
        {"4,096 cells of an image under a soft mask", 6, GprSimpleException::kPageTooComplex},
        {"the same soft-masked cell four times", 7, 0},
        // Counted as read: the samples it claims and lacks cost nothing.
        {"four cells of an image that claims 64 million samples", 8, 0},
        {"four cells of an image mask that claims 64 million samples", 9, 0},
        // One image past the limit read once, as outside cells, paints; read again it does not.
        {"one cell of an image past the limit", 10, 0},
        {"four cells of an image past the limit", 11, GprSimpleException::kPageTooComplex},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GSharedObject<GOPage> page = doc.GetPage(c.page);
        renderfixtures::SelectAll(*page);
        int32_t error = 0;
        try {
            GprRenderedImage::GuardHolder none;
            GprRenderedImage image(page.Get(), MediaBoxOf(*page), GprResolutionSettings(72.0), 1,
                                   nullptr, none);
            GTable<double> values;
            image.ReadColorValues(0, 1, values);
            // Blue square and blue image over paper: much cyan and magenta, no yellow.
            ASSERT_EQ(values.GetCount(), 4);
            EXPECT_GT(values[0], 0.5);
            EXPECT_GT(values[1], 0.5);
            EXPECT_LT(values[2], 0.2);
        } catch (const GprSimpleException& e) {
            error = e.GetErrorId();
        }
        EXPECT_EQ(error, c.error);
    }
}

} // namespace gprobjectblendertest
