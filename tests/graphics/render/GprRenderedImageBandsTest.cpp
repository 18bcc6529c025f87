// Pages rendered in many bands, the bands keeping for one another what they find (a glyph's
// coverage, kept whether or not the band shows it, and an image's footprints), against one band
// and against bands that find again, each for itself, what they need.
#include "graphics/render/GprFootprintCacheSet.h"
#include "graphics/render/GprGlyphCoverageCache.h"
#include "graphics/render/GprGlyphCoverageStore.h"
#include "graphics/render/GprProcessSpace.h"
#include "graphics/render/GprRenderedImage.h"
#include "model/GODocument.h"
#include "tests/TestTools.h"
#include "tests/graphics/render/RenderFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprrenderedimagebandstest {

// Restores the default band budget and keeping of the bands' work.
struct BandsScope {
    ~BandsScope() {
        GprRenderedImage::SetBandValueBudget(0);
        GprGlyphCoverageCache::SetReachesKept(true);
        GprRenderedImage::SetFootprintsAcrossBands(true);
    }
};

struct BandsRender {
    std::vector<uint8_t> bytes;
    int32_t bands = 0;
    int64_t glyphsFound = 0;
    int64_t glyphsMissed = 0;
    int64_t footprintHits = 0;
};

// A page at the resolution over white paper (or CMYK paper), the process channels as bytes, in
// bands of about rows rows each (0: the default budget), from an empty glyph store.
BandsRender RenderInBands(const std::string& file, int32_t page, double dpi, bool cmyk,
                          int32_t rows) {
    GprGlyphCoverageStore::Shared().Clear();
    GODocument document(pikepdffixtures::PathOf(file));
    const GSharedObject<GOPage> p = document.GetPage(page - 1);
    renderfixtures::SelectAll(*p);
    GprRenderedImage::GuardHolder none;
    GprRenderedImage image(p.Get(), renderfixtures::MediaBoxOf(*p), GprResolutionSettings(dpi),
                           cmyk ? renderfixtures::PaperCMYK() : renderfixtures::WhiteRGB(), 1,
                           nullptr, none);
    const int64_t channels = cmyk ? 4 : 3;
    GprRenderedImage::SetBandValueBudget(rows > 0 ? int64_t(image.GetWidth()) * channels * rows
                                                  : 0);
    GprRenderedImageColorStream stream(&image, GprRenderedImageColorStream::kProcessChannels, -1);
    BandsRender out;
    out.bytes = renderfixtures::ReadAll(stream, 1 << 20);
    out.bands = image.GetBandRenderCount();
    if (const GprGlyphCoverageCache* cache = image.GetGlyphCache()) {
        out.glyphsFound = cache->GetMisses();
        out.glyphsMissed = cache->GetMissedClips();
    }
    if (const GprFootprintCacheSet* footprints = image.GetFootprints())
        out.footprintHits = footprints->GetHits();
    GprRenderedImage::SetBandValueBudget(0);
    return out;
}

class GprRenderedImageBandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/graphics/render/make_glyph_cache_fixtures.py", mGlyphs));
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/graphics/render/make_image_render_fixtures.py", mImages));
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/graphics/render/make_render_fixtures.py", mFeatures));
    }

    std::unique_ptr<scratch::ScratchFolder> mGlyphs;
    std::unique_ptr<scratch::ScratchFolder> mImages;
    std::unique_ptr<scratch::ScratchFolder> mFeatures;
    renderfixtures::GathererScope mGatherer;
};

struct BandsCase {
    std::string file;
    int32_t page;
    double dpi;
    bool cmyk;
    // Whether the page shows glyphs of outlines, and an image whose footprints its bands share.
    bool glyphs;
    bool footprints;
    // Whether the bands keeping their work paint the bytes of one band: all but the pages of
    // paths and Type 3 shapes across a band's edge.
    bool exact;
};

// Text of TrueType, Type 1 and CFF fonts at several sizes, turned, clipped, under a shading and
// stroked, Type 3 text, images reduced, magnified, turned, skewed, colour-keyed, soft-masked,
// stencils and turned through a clip, and the pages of clips, forms, groups and soft masks, in
// bands of 16 to 40 rows: the bytes of one band, but where the bands that keep nothing of one
// another's paint others too (paths and Type 3 shapes across a band's edge); every glyph of an
// outline found once. The bands that keep nothing paint a glyph across a band's edge where it
// lies rather than on the phase grid, up to 60 levels off one band on the text pages; those
// that keep their work crop the coverage of the whole glyph, the bytes of one band.
TEST_F(GprRenderedImageBandsTest, ManyBandsPaintWhatOneBandPaints) {
    BandsScope restore;
    std::vector<BandsCase> cases;
    const std::string glyphs = mGlyphs->Path("glyphs.pdf");
    // Pages 1 to 3 stroke text and fill it with a shading (paths of glyphs swept within the
    // band), pages 6 and 8 are Type 3 shapes.
    for (const int32_t page : {1, 2, 3, 4, 5, 6, 8})
        for (const bool cmyk : {false, true})
            cases.push_back({glyphs, page, 150, cmyk, page <= 5, false, page == 4 || page == 5});
    // Page 12 shows text in a soft-masked group, a knockout group, a pattern's cell and in the
    // mode that fills and clips, where the raster a glyph is found in is not the page's band.
    for (const bool cmyk : {false, true})
        cases.push_back({glyphs, 12, 150, cmyk, true, false, true});
    // The reduced image turned is sampled within the band across a band's edge.
    for (const std::string name :
         {"reduced20", "magnified4", "magnified40", "rotated30", "skewed", "reducedRotated",
          "colourkey", "smask", "stencil", "turnedAndClipped"})
        cases.push_back({mImages->Path(name + ".pdf"), 1, 150, false, false,
                         name == "rotated30" || name == "skewed", name != "reducedRotated"});
    // The pages of clips and forms clip paths across a band's edge.
    for (const int32_t page : {4, 5, 6, 7})
        for (const bool cmyk : {false, true})
            cases.push_back({mFeatures->Path(cmyk ? "features_cmyk.pdf" : "features_rgb.pdf"), page,
                             150, cmyk, false, false, page >= 6});
    if (testtools::CorpusPresent())
        cases.push_back(
            {testtools::CorpusPath("pdfjs/tracemonkey.pdf"), 1, 72, false, true, false, true});
    for (const BandsCase& c : cases) {
        SCOPED_TRACE(c.file + " page " + std::to_string(c.page) + (c.cmyk ? " cmyk" : " rgb"));
        const BandsRender one = RenderInBands(c.file, c.page, c.dpi, c.cmyk, 0);
        ASSERT_EQ(one.bands, 1);
        for (const int32_t rows : {16, 40}) {
            SCOPED_TRACE(std::to_string(rows) + " rows a band");
            BandsRender renders[2];
            for (const bool kept : {false, true}) {
                GprGlyphCoverageCache::SetReachesKept(kept);
                GprRenderedImage::SetFootprintsAcrossBands(kept);
                renders[kept] = RenderInBands(c.file, c.page, c.dpi, c.cmyk, rows);
            }
            const BandsRender& again = renders[0];
            const BandsRender& kept = renders[1];
            EXPECT_GE(kept.bands, 3);
            EXPECT_EQ(kept.bands, again.bands);
            ASSERT_EQ(kept.bytes.size(), one.bytes.size());
            // Where the bands that keep nothing of one another's differ from one band (paths
            // and Type 3 shapes across a band's edge swept within the band), the bands that keep
            // their work may differ alike; nowhere else.
            size_t keptOff = 0;
            size_t againOff = 0;
            size_t keptAlone = 0;
            for (size_t i = 0; i < one.bytes.size(); ++i) {
                keptOff += kept.bytes[i] != one.bytes[i] ? 1 : 0;
                againOff += again.bytes[i] != one.bytes[i] ? 1 : 0;
                keptAlone += kept.bytes[i] != one.bytes[i] && kept.bytes[i] != again.bytes[i];
            }
            EXPECT_EQ(keptAlone, 0u) << "bytes off one band that the bands keeping nothing paint "
                                        "as one band does or otherwise";
            EXPECT_LE(keptOff, againOff);
            if (c.exact)
                EXPECT_EQ(keptOff, 0u) << "kept against one band";
            if (c.glyphs) {
                EXPECT_EQ(kept.glyphsFound, one.glyphsFound) << "each glyph found once";
                EXPECT_GT(kept.glyphsMissed, 0) << "glyphs of other bands given as empty";
            }
            if (c.footprints) {
                EXPECT_GT(kept.footprintHits, 0) << "later bands take the footprints";
                EXPECT_EQ(again.footprintHits, 0);
            }
        }
    }
}

// The budget a test sets splits pages into bands of that many values; a budget below 1 is the
// default one.
TEST(GprRenderedImageBandsBudgetTest, BudgetSetSplitsAndZeroRestoresTheDefault) {
    BandsScope restore;
    GprRenderedImage::SetBandValueBudget(1275 * 3 * 100);
    EXPECT_EQ(GprRenderedImage::BandRectangle(0, 1275, 1650, 3).mY1, 98);
    GprRenderedImage::SetBandValueBudget(0);
    EXPECT_EQ(GprRenderedImage::GetBandValueBudget(), GprRenderedImage::kBandValueBudget);
    EXPECT_EQ(GprRenderedImage::BandRectangle(0, 1275, 1650, 3).mY1, 1650);
}

} // namespace gprrenderedimagebandstest
