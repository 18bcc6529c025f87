// Filled glyphs painted together against each glyph painted through PaintElement alone: the
// pages of make_glyph_fill_fixtures.py (overlapping glyphs plain, with alpha and text knockout
// and without, clipped off the pixel grid, under Multiply, a soft mask, tiling and shading
// patterns, overprint, a Separation colour, fill-and-clip text) in RGB and CMYK at two
// resolutions, and two text pages of the corpus, give the same bytes both ways.
#include "graphics/render/GprObjectBlender.h"

#include "core/streams/GException.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprRenderedImageColorStream.h"
#include "graphics/render/GprResolutionSettings.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/graphics/render/RenderFixtures.h"
#include "tests/model/PikepdfFixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprobjectblendertexttest {

class GprObjectBlenderTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        QZV_NEED(std::ifstream("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf").good(),
                 "fonts-dejavu-core");
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/graphics/render/make_glyph_fill_fixtures.py", mFolder));
    }
    void TearDown() override { GprObjectBlender::SetGlyphFillsTogether(true); }

    // The first page's bytes in all channels, the glyph fills painted together or one by one.
    static std::vector<uint8_t> RenderFile(const std::string& file, bool cmyk, double dpi,
                                           bool together) {
        GprObjectBlender::SetGlyphFillsTogether(together);
        GODocument document(pikepdffixtures::PathOf(file));
        const GSharedObject<GOPage> page = document.GetPage(0);
        renderfixtures::SelectAll(*page);
        GprRenderedImage::GuardHolder none;
        GprRenderedImage image(
            page.Get(), renderfixtures::MediaBoxOf(*page), GprResolutionSettings(dpi),
            cmyk ? renderfixtures::PaperCMYK() : renderfixtures::WhiteRGB(), 1, nullptr, none);
        GprRenderedImageColorStream stream(&image, GprRenderedImageColorStream::kAllChannels, -1);
        std::vector<uint8_t> bytes = renderfixtures::ReadAll(stream, 65536);
        GprObjectBlender::SetGlyphFillsTogether(true);
        return bytes;
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    renderfixtures::GathererScope mGatherer;
};

TEST_F(GprObjectBlenderTextTest, GlyphFillsTogetherPaintWhatEachGlyphAlonePaints) {
    const char* const pages[] = {"plain",     "knockout",   "apart",   "clipped",
                                 "multiply",  "softmask",   "tiled",   "shaded",
                                 "overprint", "separation", "fillclip"};
    for (const char* name : pages) {
        for (const bool cmyk : {false, true}) {
            for (const double dpi : {72.0, 150.0}) {
                SCOPED_TRACE(testing::Message()
                             << name << (cmyk ? " in CMYK" : " in RGB") << " at " << dpi << " dpi");
                std::vector<uint8_t> together;
                std::vector<uint8_t> alone;
                try {
                    const std::string file = mFolder->Path(std::string(name) + ".pdf");
                    together = RenderFile(file, cmyk, dpi, true);
                    alone = RenderFile(file, cmyk, dpi, false);
                } catch (const GException& e) {
                    FAIL() << e.GetErrorId();
                }
                ASSERT_FALSE(alone.empty());
                ASSERT_EQ(together.size(), alone.size());
                // The text paints: a page of paper alone would show nothing.
                const uint8_t paper = cmyk ? 0 : 255;
                size_t inked = 0;
                size_t differing = 0;
                for (size_t i = 0; i < alone.size(); ++i) {
                    inked += alone[i] != paper ? 1 : 0;
                    differing += together[i] != alone[i] ? 1 : 0;
                }
                EXPECT_GT(inked, size_t(100));
                EXPECT_EQ(differing, size_t(0)) << "of " << alone.size() << " bytes";
            }
        }
    }
}

// Pages of the corpus full of text: a paper's page and text filled with a shading pattern.
TEST_F(GprObjectBlenderTextTest, CorpusTextPaintsTheSameTogetherAsGlyphByGlyph) {
    QZV_NEED_CORPUS();
    const char* const files[] = {"pdfjs/tracemonkey.pdf", "pdfjs/ShowText-ShadingPattern.pdf"};
    for (const char* name : files) {
        for (const bool cmyk : {false, true}) {
            SCOPED_TRACE(testing::Message() << name << (cmyk ? " in CMYK" : " in RGB"));
            const std::string file = testtools::CorpusPath(name);
            std::vector<uint8_t> together;
            std::vector<uint8_t> alone;
            try {
                together = RenderFile(file, cmyk, 100, true);
                alone = RenderFile(file, cmyk, 100, false);
            } catch (const GException& e) {
                FAIL() << e.GetErrorId();
            }
            ASSERT_FALSE(alone.empty());
            ASSERT_TRUE(together == alone);
        }
    }
}

} // namespace gprobjectblendertexttest
