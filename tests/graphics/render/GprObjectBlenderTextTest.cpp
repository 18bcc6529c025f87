// Filled glyphs painted together against each glyph painted through PaintElement alone: the
// pages of make_glyph_fill_fixtures.py (overlapping glyphs plain, with alpha and text knockout
// and without, clipped off the pixel grid, under Multiply, a soft mask, tiling and shading
// patterns, overprint, a Separation colour, fill-and-clip text) in RGB and CMYK at two
// resolutions, and two text pages of the corpus, give the same bytes both ways. Fills and
// strokes alone inside the clip painted as they are against their intersection with the clip,
// over those pages and the feature pages of the rendering tests, give the same bytes too, and so
// do the glyphs of the glyph cache painted where the store keeps them against copied into place,
// and glyphs in shading patterns painted through one cache of the shading's colours against a
// cache of their own each.
#include "graphics/render/GprObjectBlender.h"

#include "core/streams/GException.h"
#include "graphics/render/GprCoveragePainting.h"
#include "graphics/render/GprGlyphCoverageStore.h"
#include "graphics/render/GprRaster.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprRenderedImageColorStream.h"
#include "graphics/render/GprResolutionSettings.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/graphics/render/PictureLoops.h"
#include "tests/graphics/render/RenderFixtures.h"
#include "tests/model/PikepdfFixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprobjectblendertexttest {

class GprObjectBlenderTextTest : public ::testing::Test {
public:
    static void TearDownTestSuite() { sFixtures.reset(); }

protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        QZV_NEED(std::ifstream("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf").good(),
                 "fonts-dejavu-core");
        // The tests only read the fixtures: they are written once for the suite.
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixturesOnce(
            "tests/graphics/render/make_glyph_fill_fixtures.py", sFixtures));
        if (!sFixtures)
            return;
        mFolder = sFixtures.get();
    }
    void TearDown() override {
        GprObjectBlender::SetGlyphFillsTogether(true);
        GprObjectBlender::SetFillsInsideClipUncut(true);
        GprObjectBlender::SetGlyphsInsideClipAtOnce(true);
        GprObjectBlender::SetGlyphCoveragesInPlace(true);
        GprObjectBlender::SetShadingColoursCarried(true);
        GprObjectBlender::SetShadingSpansJoined(true);
        GprRaster::SetCoverageOntoInitialTables(true);
        GprRaster::SetRowSpanClaims(true);
        GprSetCoverageDenseRows(true);
        GprObjectBlender::SetWholeKnockoutGlyphsPlaced(true);
    }

    // The page's bytes in all channels (the first page unless told), the glyph fills painted
    // together or one by one.
    static std::vector<uint8_t> RenderFile(const std::string& file, bool cmyk, double dpi,
                                           bool together, int32_t number = 1) {
        GprObjectBlender::SetGlyphFillsTogether(together);
        GODocument document(pikepdffixtures::PathOf(file));
        const GSharedObject<GOPage> page = document.GetPage(number - 1);
        renderfixtures::SelectAll(*page);
        GprRenderedImage::GuardHolder none;
        GprRenderedImage image(
            page.Get(), renderfixtures::MediaBoxOf(*page), GprResolutionSettings(dpi),
            cmyk ? renderfixtures::PaperCMYK() : renderfixtures::WhiteRGB(), 1, nullptr, none);
        GprRenderedImageColorStream stream(&image, GprRenderedImageColorStream::kAllChannels, -1);
        std::vector<uint8_t> bytes = renderfixtures::ReadAll(
            stream, 65536, size_t(image.GetPixelCount()) * size_t(stream.GetBytesPerPixel()));
        GprObjectBlender::SetGlyphFillsTogether(true);
        return bytes;
    }

    // A page of glyphs rendered in RGB or CMYK at a resolution.
    struct GlyphPage {
        std::string file;
        bool cmyk;
        double dpi;
    };
    // The glyph fixtures (overlapping glyphs with text knockout and without, clipped, patterns,
    // a soft mask, overprint, Multiply, a word shown again whole pixels away) in RGB and CMYK at
    // two resolutions, and text pages of the corpus where it is present.
    std::vector<GlyphPage> GlyphPages() const {
        std::vector<GlyphPage> pages;
        for (const char* name : {"plain", "knockout", "apart", "clipped", "multiply", "softmask",
                                 "tiled", "shaded", "overprint", "separation", "lines",
                                 "clippedlines", "overprintlines", "fillclip", "kernedback"})
            for (const bool cmyk : {false, true})
                for (const double dpi : {72.0, 150.0})
                    pages.push_back({mFolder->Path(std::string(name) + ".pdf"), cmyk, dpi});
        if (testtools::CorpusPresent()) {
            for (const char* name : {"pdfjs/tracemonkey.pdf", "pdfjs/ShowText-ShadingPattern.pdf"})
                for (const bool cmyk : {false, true})
                    pages.push_back({testtools::CorpusPath(name), cmyk, 100});
        }
        return pages;
    }

    // The shaded glyph fixtures rendered with a switch off and on, as told at the definition.
    void ExpectShadedGlyphsAlike(void (*setSwitch)(bool), int (*worst)(bool together));

    static inline std::unique_ptr<scratch::ScratchFolder> sFixtures;
    scratch::ScratchFolder* mFolder = nullptr;
    renderfixtures::GathererScope mGatherer;
};

TEST_F(GprObjectBlenderTextTest, GlyphFillsTogetherPaintWhatEachGlyphAlonePaints) {
    const char* const pages[] = {"plain",     "knockout",   "apart",   "clipped",
                                 "multiply",  "softmask",   "tiled",   "shaded",
                                 "overprint", "separation", "fillclip"};
    // Glyphs painted together in a shading pattern share one cache of its colours, which paints
    // within a level of each glyph's own (ShadedGlyphsPaintTheSameWithTheirColoursCarried): here
    // each glyph converts its own, so that both ways meet byte for byte.
    GprObjectBlender::SetShadingColoursCarried(false);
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
                const pictureloops::ByteDifferences d =
                    pictureloops::CompareBytes(alone, together, cmyk ? 0 : 255);
                EXPECT_GT(d.inked, size_t(100));
                EXPECT_EQ(d.differing, size_t(0)) << "of " << alone.size() << " bytes";
            }
        }
    }
}

// Pages of the corpus full of text: a paper's page, text filled with a shading pattern and
// Type 3 glyphs painted as shapes.
TEST_F(GprObjectBlenderTextTest, CorpusTextPaintsTheSameTogetherAsGlyphByGlyph) {
    QZV_NEED_CORPUS();
    const char* const files[] = {"pdfjs/tracemonkey.pdf", "pdfjs/ShowText-ShadingPattern.pdf",
                                 "pdfjs/Type3WordSpacing.pdf"};
    // Each glyph with its own shading colours, as above.
    GprObjectBlender::SetShadingColoursCarried(false);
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

// Fills without a stroke and strokes without a fill inside the clip's fully covered pixels,
// and tiling cells inside the area they fill, painted as they are, against the same through
// their intersection with the clip or area: the glyph pages, the feature pages of the rendering
// tests (strokes plain and dashed, paths, clips, tiling patterns plain and skewed, groups, soft
// masks) and text pages of the corpus give the same bytes both ways, glyphs painted together
// and one by one.
TEST_F(GprObjectBlenderTextTest, FillsInsideTheClipPaintWhatTheirIntersectionPaints) {
    std::unique_ptr<scratch::ScratchFolder> features;
    ASSERT_NO_FATAL_FAILURE(
        pikepdffixtures::WriteFixtures("tests/graphics/render/make_render_fixtures.py", features));
    struct Page {
        std::string file;
        int32_t number;
        bool cmyk;
    };
    std::vector<Page> pages;
    for (const char* name :
         {"plain", "knockout", "clipped", "tiled", "shaded", "fillclip", "strokealone"})
        for (const bool cmyk : {false, true})
            pages.push_back({mFolder->Path(std::string(name) + ".pdf"), 1, cmyk});
    for (int32_t number = 1; number <= 10; ++number) {
        pages.push_back({features->Path("features_rgb.pdf"), number, false});
        pages.push_back({features->Path("features_cmyk.pdf"), number, true});
    }
    if (testtools::CorpusPresent()) {
        for (const char* name : {"pdfjs/tracemonkey.pdf", "pdfjs/ShowText-ShadingPattern.pdf",
                                 "pdfjs/Type3WordSpacing.pdf"})
            pages.push_back({testtools::CorpusPath(name), 1, false});
    }
    for (const Page& page : pages) {
        for (const bool together : {true, false}) {
            SCOPED_TRACE(testing::Message() << page.file << " page " << page.number
                                            << (page.cmyk ? " in CMYK" : " in RGB")
                                            << (together ? ", together" : ", glyph by glyph"));
            std::vector<uint8_t> uncut;
            std::vector<uint8_t> cut;
            try {
                GprObjectBlender::SetFillsInsideClipUncut(true);
                uncut = RenderFile(page.file, page.cmyk, 100, together, page.number);
                GprObjectBlender::SetFillsInsideClipUncut(false);
                cut = RenderFile(page.file, page.cmyk, 100, together, page.number);
                GprObjectBlender::SetFillsInsideClipUncut(true);
            } catch (const GException& e) {
                FAIL() << e.GetErrorId();
            }
            ASSERT_FALSE(cut.empty());
            ASSERT_TRUE(uncut == cut);
        }
    }
}

// Glyphs painted together found inside the clip at once, where the clip covers them all, give
// the bytes of each glyph asked alone: the glyph pages (clipped off the page and inside a clip
// path, fill-and-clip text, knockout, a word shown again whole pixels away, moved into place
// from the cache, and clipped through) and the text pages of the corpus, in RGB at 72 dpi and
// CMYK at 100 dpi.
TEST_F(GprObjectBlenderTextTest, GlyphsFoundInsideTheClipAtOncePaintAsEachAskedAlone) {
    std::vector<std::string> files;
    for (const char* name : {"plain", "knockout", "apart", "clipped", "fillclip", "clippedlines",
                             "kernedback", "tiled"})
        files.push_back(mFolder->Path(std::string(name) + ".pdf"));
    if (testtools::CorpusPresent()) {
        for (const char* name : {"pdfjs/tracemonkey.pdf", "pdfjs/ShowText-ShadingPattern.pdf"})
            files.push_back(testtools::CorpusPath(name));
    }
    for (const std::string& file : files) {
        for (const bool cmyk : {false, true}) {
            // At 72 dpi the word shown again lies whole pixels away: its glyphs are the first
            // showing's moved into place.
            const double dpi = cmyk ? 100 : 72;
            SCOPED_TRACE(testing::Message() << file << (cmyk ? " in CMYK" : " in RGB"));
            std::vector<uint8_t> alone;
            std::vector<uint8_t> atOnce;
            try {
                GprObjectBlender::SetGlyphsInsideClipAtOnce(false);
                alone = RenderFile(file, cmyk, dpi, true);
                GprObjectBlender::SetGlyphsInsideClipAtOnce(true);
                atOnce = RenderFile(file, cmyk, dpi, true);
            } catch (const GException& e) {
                FAIL() << e.GetErrorId();
            }
            ASSERT_FALSE(alone.empty());
            EXPECT_TRUE(alone == atOnce);
        }
    }
}

// Glyphs of the glyph cache painted from the store's coverages where they are kept against the
// same glyphs copied into place first: the glyph pages (overlapping glyphs with text knockout
// and without, clipped, patterns, overprint, a word shown again whole pixels away, unclipped and
// clipped through its second showing, overprinting under Multiply) in RGB and
// CMYK at two resolutions, and text pages of the corpus, give the same bytes both ways, glyphs
// painted together and one by one, from an empty store (every glyph found then and there) and
// from one that holds the page's glyphs.
TEST_F(GprObjectBlenderTextTest, CachedGlyphsPaintTheSameInPlaceAsCopied) {
    const std::vector<GlyphPage> pages = GlyphPages();
    for (const GlyphPage& page : pages) {
        for (const bool together : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << page.file << (page.cmyk ? " in CMYK" : " in RGB") << " at " << page.dpi
                         << " dpi" << (together ? ", together" : ", glyph by glyph"));
            std::vector<uint8_t> copied;
            std::vector<uint8_t> fresh;
            std::vector<uint8_t> kept;
            try {
                GprObjectBlender::SetGlyphCoveragesInPlace(false);
                copied = RenderFile(page.file, page.cmyk, page.dpi, together);
                GprObjectBlender::SetGlyphCoveragesInPlace(true);
                GprGlyphCoverageStore::Shared().Clear();
                fresh = RenderFile(page.file, page.cmyk, page.dpi, together);
                kept = RenderFile(page.file, page.cmyk, page.dpi, together);
            } catch (const GException& e) {
                FAIL() << e.GetErrorId();
            }
            ASSERT_FALSE(copied.empty());
            EXPECT_TRUE(fresh == copied);
            EXPECT_TRUE(kept == copied);
        }
    }
}

// Glyphs of the glyph cache painted from the store's rows as runs of bytes against from their
// spans: the glyph pages (overlapping glyphs with text knockout and without, clipped, patterns,
// a soft mask, overprint, Multiply, a word shown again whole pixels away and clipped through its
// second showing) in RGB and CMYK at two resolutions, and text pages of the corpus, give the
// same bytes both ways, glyphs painted together and one by one, from a store that holds the
// page's glyphs; the plain pages' rows take the runs.
TEST_F(GprObjectBlenderTextTest, CachedGlyphsPaintTheSameFromRunsOfBytesAsFromSpans) {
    const std::vector<GlyphPage> pages = GlyphPages();
    for (const GlyphPage& page : pages) {
        for (const bool together : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << page.file << (page.cmyk ? " in CMYK" : " in RGB") << " at " << page.dpi
                         << " dpi" << (together ? ", together" : ", glyph by glyph"));
            std::vector<uint8_t> spans;
            std::vector<uint8_t> runs;
            int64_t painted = 0;
            try {
                GprGlyphCoverageStore::Shared().Clear();
                RenderFile(page.file, page.cmyk, page.dpi, together);
                GprSetCoverageDenseRows(false);
                spans = RenderFile(page.file, page.cmyk, page.dpi, together);
                GprSetCoverageDenseRows(true);
                const int64_t before = GprCoverageDenseRowsPainted();
                runs = RenderFile(page.file, page.cmyk, page.dpi, together);
                painted = GprCoverageDenseRowsPainted() - before;
            } catch (const GException& e) {
                FAIL() << e.GetErrorId();
            }
            ASSERT_FALSE(spans.empty());
            EXPECT_TRUE(runs == spans);
            if (together && page.file.find("/plain.pdf") != std::string::npos)
                EXPECT_GT(painted, 0);
        }
    }
}

// Glyphs of a knockout text that meet others but keep their pixels, painted where the glyph
// cache keeps them against from the copies the knockout moved into place: the glyph pages with
// overlapping glyphs (knockout and not, a word shown again whole pixels away, clipped, under
// Multiply and overprint) in RGB and CMYK at two resolutions, and the corpus's paper, give the
// same bytes both ways, glyphs painted together and one by one, from an empty store and from
// one that holds the page's glyphs.
TEST_F(GprObjectBlenderTextTest, WholeKnockoutGlyphsPaintTheSamePlacedAsCopied) {
    std::vector<std::pair<std::string, double>> files;
    for (const char* name : {"knockout", "plain", "kernedback", "clipped", "multiply", "overprint",
                             "lines", "clippedlines"})
        for (const double dpi : {72.0, 150.0})
            files.push_back({mFolder->Path(std::string(name) + ".pdf"), dpi});
    if (testtools::CorpusPresent())
        files.push_back({testtools::CorpusPath("pdfjs/tracemonkey.pdf"), 100});
    for (const auto& [file, dpi] : files) {
        for (const bool cmyk : {false, true}) {
            for (const bool together : {true, false}) {
                SCOPED_TRACE(testing::Message()
                             << file << (cmyk ? " in CMYK" : " in RGB") << " at " << dpi << " dpi"
                             << (together ? ", together" : ", glyph by glyph"));
                std::vector<uint8_t> copied;
                std::vector<uint8_t> fresh;
                std::vector<uint8_t> kept;
                try {
                    GprObjectBlender::SetWholeKnockoutGlyphsPlaced(false);
                    copied = RenderFile(file, cmyk, dpi, together);
                    GprObjectBlender::SetWholeKnockoutGlyphsPlaced(true);
                    GprGlyphCoverageStore::Shared().Clear();
                    fresh = RenderFile(file, cmyk, dpi, together);
                    kept = RenderFile(file, cmyk, dpi, together);
                } catch (const GException& e) {
                    FAIL() << e.GetErrorId();
                }
                ASSERT_FALSE(copied.empty());
                EXPECT_TRUE(fresh == copied);
                EXPECT_TRUE(kept == copied);
            }
        }
    }
}

// Glyph coverage rows onto unwritten pixels through the tables of each coverage byte's result
// against pixel by pixel: the glyph pages (among them a soft mask and a tiling pattern, whose
// rasters are painted on the same thread between the page's own rows, knockout, overprint and
// Multiply) in RGB and CMYK at two resolutions, and a text page of the corpus, give the same
// bytes both ways.
TEST_F(GprObjectBlenderTextTest, GlyphPagesPaintTheSameThroughCoverageTables) {
    std::vector<std::string> files;
    for (const char* name : {"plain", "knockout", "clipped", "multiply", "softmask", "tiled",
                             "shaded", "overprint", "separation", "kernedback"})
        files.push_back(mFolder->Path(std::string(name) + ".pdf"));
    if (testtools::CorpusPresent())
        files.push_back(testtools::CorpusPath("pdfjs/tracemonkey.pdf"));
    for (const std::string& file : files) {
        for (const bool cmyk : {false, true}) {
            for (const double dpi : {72.0, 150.0}) {
                SCOPED_TRACE(testing::Message()
                             << file << (cmyk ? " in CMYK" : " in RGB") << " at " << dpi << " dpi");
                std::vector<uint8_t> pixelByPixel;
                std::vector<uint8_t> byTables;
                try {
                    GprRaster::SetCoverageOntoInitialTables(false);
                    pixelByPixel = RenderFile(file, cmyk, dpi, true);
                    GprRaster::SetCoverageOntoInitialTables(true);
                    byTables = RenderFile(file, cmyk, dpi, true);
                } catch (const GException& e) {
                    FAIL() << e.GetErrorId();
                }
                ASSERT_FALSE(pixelByPixel.empty());
                EXPECT_TRUE(byTables == pixelByPixel);
            }
        }
    }
}

// Each coverage row's spans composited together against span by span: the glyph pages (a soft
// mask and a tiling pattern among them, whose rasters are painted between the page's own rows,
// knockout, clipped, overprint and Multiply) in RGB and CMYK at two resolutions, and text pages
// of the corpus (Type 1 and Type 3 glyphs), give the same bytes both ways.
TEST_F(GprObjectBlenderTextTest, GlyphPagesPaintTheSameWithRowSpansTogether) {
    std::vector<std::string> files;
    for (const char* name : {"plain", "knockout", "clipped", "multiply", "softmask", "tiled",
                             "shaded", "overprint", "separation", "kernedback"})
        files.push_back(mFolder->Path(std::string(name) + ".pdf"));
    if (testtools::CorpusPresent())
        for (const char* name : {"pdfjs/tracemonkey.pdf", "pdfjs/Type3WordSpacing.pdf"})
            files.push_back(testtools::CorpusPath(name));
    for (const std::string& file : files) {
        for (const bool cmyk : {false, true}) {
            for (const double dpi : {72.0, 150.0}) {
                SCOPED_TRACE(testing::Message()
                             << file << (cmyk ? " in CMYK" : " in RGB") << " at " << dpi << " dpi");
                std::vector<uint8_t> spanBySpan;
                std::vector<uint8_t> together;
                try {
                    GprRaster::SetRowSpanClaims(false);
                    spanBySpan = RenderFile(file, cmyk, dpi, true);
                    GprRaster::SetRowSpanClaims(true);
                    together = RenderFile(file, cmyk, dpi, true);
                } catch (const GException& e) {
                    FAIL() << e.GetErrorId();
                }
                ASSERT_FALSE(spanBySpan.empty());
                EXPECT_TRUE(together == spanBySpan);
            }
        }
    }
}

// The glyph fixtures in shading patterns (axial shadings of process and Separation spaces,
// radial, at fill alpha, with a background inside a box and function-based) and the corpus's
// text in a shading pattern, in RGB and CMYK at two resolutions, glyphs painted together and one
// by one, rendered with the switch off and then on: the glyphs paint, and the two renderings lie
// within worst(together) levels of each other.
void GprObjectBlenderTextTest::ExpectShadedGlyphsAlike(void (*setSwitch)(bool),
                                                       int (*worst)(bool together)) {
    std::vector<std::string> files;
    for (const char* name : {"shaded", "shadedrgb", "shadedcmyk", "shadedspot", "shadedradial",
                             "shadedalpha", "shadedbackground", "shadedfunction"})
        files.push_back(mFolder->Path(std::string(name) + ".pdf"));
    if (testtools::CorpusPresent())
        files.push_back(testtools::CorpusPath("pdfjs/ShowText-ShadingPattern.pdf"));
    for (const std::string& file : files) {
        for (const bool cmyk : {false, true}) {
            for (const double dpi : {72.0, 150.0}) {
                for (const bool together : {true, false}) {
                    SCOPED_TRACE(testing::Message()
                                 << file << (cmyk ? " in CMYK" : " in RGB") << " at " << dpi
                                 << " dpi" << (together ? ", together" : ", glyph by glyph"));
                    std::vector<uint8_t> on;
                    std::vector<uint8_t> off;
                    try {
                        setSwitch(false);
                        off = RenderFile(file, cmyk, dpi, together);
                        setSwitch(true);
                        on = RenderFile(file, cmyk, dpi, together);
                    } catch (const GException& e) {
                        FAIL() << e.GetErrorId();
                    }
                    ASSERT_FALSE(off.empty());
                    ASSERT_EQ(on.size(), off.size());
                    // The glyphs paint: a page of paper alone would show nothing.
                    const pictureloops::ByteDifferences d =
                        pictureloops::CompareBytes(off, on, cmyk ? 0 : 255);
                    EXPECT_GT(d.inked, size_t(100));
                    EXPECT_LE(d.worst, worst(together))
                        << d.differing << " bytes of " << off.size() << " differ";
                }
            }
        }
    }
}

// Glyphs in shading patterns whose colours are converted once for all the glyphs of a text,
// the runs of them all counted towards the table of the shading's colours and the table once
// made serving the glyphs after, against each glyph's own conversions and table: within one
// level of each other with the glyphs painted together, and the same bytes glyph by glyph
// (nothing is carried then).
TEST_F(GprObjectBlenderTextTest, ShadedGlyphsPaintTheSameWithTheirColoursCarried) {
    ExpectShadedGlyphsAlike(&GprObjectBlender::SetShadingColoursCarried,
                            [](bool together) { return together ? 1 : 0; });
}

// Glyphs in shading patterns whose rows' edges and solid pixels touch, painted with the touching
// spans of a row as one span, within a level of span by span, glyphs painted together and one
// by one.
TEST_F(GprObjectBlenderTextTest, ShadedGlyphRowsPaintWithinALevelWithTheirSpansJoined) {
    // A run of the shading's parameters begins where its span does: a span joined to the one
    // before it may take the colour of a run begun in that one, a level apart at most.
    ExpectShadedGlyphsAlike(&GprObjectBlender::SetShadingSpansJoined, [](bool) { return 1; });
}

} // namespace gprobjectblendertexttest
