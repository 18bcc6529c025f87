// Tiling cells drawn once per phase and moved to the cells that share it: the whole-pixel test
// of two offsets, the kept cells found and moved, the value budget, the kept cell coverages, and
// pages of tiling patterns rendered with cells moved and with every cell drawn onto what lies
// under it, with small cells drawn whole and over the part they paint, and with cell coverages
// moved and swept for every cell.

#include "graphics/render/GprTileCellCache.h"

#include "graphics/render/GprColorContext.h"
#include "graphics/render/GprInkChannelMap.h"
#include "graphics/render/GprProcessSpace.h"
#include "graphics/render/GprRaster.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprRenderedImageColorStream.h"
#include "graphics/render/GprResolutionSettings.h"
#include "graphics/render/GprScanlineBuilders.h"
#include "graphics/render/GprScanlines.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/graphics/render/RenderFixtures.h"
#include "tests/model/PikepdfFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprtilecellcachetest {

using Rect = GRectBase<int32_t>;

std::unique_ptr<GprRaster> BlankRGB(const Rect& bounds) {
    return std::make_unique<GprRaster>(
        bounds, false, GprProcessSpace(GOObjectFactory::Instance()->GetDeviceRGBSpace()),
        GSharedObject<GprInkChannelMap>(new GprInkChannelMap()), nullptr);
}

TEST(GprTileCellCacheWholePixelsTest, OffsetsAWholeNumberOfPixelsApart) {
    struct Case {
        double a;
        double b;
        bool whole;
        int32_t pixels;
    };
    const Case cases[] = {
        {100.0, 0.0, true, 100},
        {133.33333333333334, 33.333333333333336, true, 100},
        {-66.66666666666667, 33.333333333333336, true, -100},
        {18.75, 0.75, true, 18},
        {3.0 + 5e-10, 0.0, true, 3},
        {3.0 - 5e-10, 0.0, true, 3},
        {3.0 + 1e-6, 0.0, false, 0},
        {0.5, 0.0, false, 0},
        {33.333333333333336, 0.0, false, 0},
        {2e9, 0.0, false, 0},
        {NAN, 0.0, false, 0},
        {INFINITY, 0.0, false, 0},
        {0.0, -INFINITY, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " from " + std::to_string(c.b));
        int32_t pixels = -7;
        EXPECT_EQ(GprTileCellCache::WholePixelsApart(c.a, c.b, pixels), c.whole);
        if (c.whole)
            EXPECT_EQ(pixels, c.pixels);
    }
}

// The cell of column 0, row 0 is drawn as the stamp over a reach of pixels within kStampReach
// of the page's origin each way, not over an empty one (a clamped reach far away) or one that
// passes kStampReach on any side.
TEST(GprTileCellCacheWholePixelsTest, StampsAReachNearThePageAlone) {
    const int32_t r = GprTileCellCache::kStampReach;
    const int32_t most = std::numeric_limits<int32_t>::max();
    struct Case {
        GRectBase<int32_t> reach;
        bool stamps;
    };
    const Case cases[] = {
        {{-3, -3, 9, 9}, true},
        {{-r, -r, -r + 12, -r + 12}, true},
        {{r - 12, 0, r, 12}, true},
        {{0, r - 12, 12, r}, true},
        {{-r - 1, 0, -r + 11, 12}, false},
        {{0, -r - 1, 12, -r + 11}, false},
        {{r - 11, 0, r + 1, 12}, false},
        {{0, r - 11, 12, r + 1}, false},
        {{most, most, most, most}, false},
        {{5, 5, 5, 9}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reach.mX0 << " " << c.reach.mY0 << " " << c.reach.mX1
                                        << " " << c.reach.mY1);
        EXPECT_EQ(GprTileCellCache::StampsAt(c.reach), c.stamps);
    }
}

// A stamped cell moves by the whole pixels at or below its offset, below 0 too, and by the
// whole number an offset lies within the phase tolerance of from either side.
TEST(GprTileCellCacheWholePixelsTest, OffsetsTakeTheWholePixelsAtOrBelowThem) {
    struct Case {
        double a;
        double b;
        bool inside;
        int32_t pixels;
    };
    const Case cases[] = {
        {18.75, 0.0, true, 18},        {12.5, 0.0, true, 12},
        {0.3, 0.0, true, 0},           {-0.3, 0.0, true, -1},
        {-12.5, 0.0, true, -13},       {133.33333333333334, 33.333333333333336, true, 100},
        {10.0 - 5e-10, 0.0, true, 10}, {-10.0 - 5e-10, 0.0, true, -10},
        {10.0 - 1e-6, 0.0, true, 9},   {2e9, 0.0, false, 0},
        {NAN, 0.0, false, 0},          {INFINITY, 0.0, false, 0},
        {0.0, -INFINITY, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " from " + std::to_string(c.b));
        int32_t pixels = -7;
        EXPECT_EQ(GprTileCellCache::PixelsApartBelow(c.a, c.b, pixels), c.inside);
        if (c.inside)
            EXPECT_EQ(pixels, c.pixels);
    }
}

// A kept cell serves the cells at its phase whose pixels its moved bounds hold, moved onto each
// in turn; other phases and cells reaching beyond it find nothing.
TEST(GprTileCellCacheTest, KeptCellsMoveOntoCellsOfTheirPhase) {
    GprTileCellCache cache;
    std::unique_ptr<GprRaster> cell = BlankRGB(Rect(10, 10, 20, 20));
    GprRaster* kept = cell.get();
    cache.Keep(0.25, 0.5, cell);
    ASSERT_EQ(cell, nullptr);
    ASSERT_EQ(cache.GetEntryCount(), 1);
    struct Case {
        const char* name;
        double x;
        double y;
        Rect wanted;
        bool found;
        Rect moved;
    };
    const Case cases[] = {
        {"the phase, moved right and up", 3.25, -1.5, Rect(14, 9, 22, 17), true,
         Rect(13, 8, 23, 18)},
        {"the phase, moved back", 0.25, 0.5, Rect(10, 10, 20, 20), true, Rect(10, 10, 20, 20)},
        {"the phase, moved far left", -40.75, 7.5, Rect(-30, 17, -21, 27), true,
         Rect(-31, 17, -21, 27)},
        {"another phase", 3.3, -1.5, Rect(14, 9, 22, 17), false, Rect()},
        {"the phase, reaching beyond the cell", 3.25, -1.5, Rect(12, 9, 22, 17), false, Rect()},
        {"the phase, below the cell", 3.25, -1.5, Rect(14, 9, 22, 19), false, Rect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GprRaster* found = cache.Find(c.x, c.y, c.wanted);
        if (!c.found) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_EQ(found, kept);
        const Rect& b = found->GetBounds();
        EXPECT_EQ(b.mX0, c.moved.mX0);
        EXPECT_EQ(b.mY0, c.moved.mY0);
        EXPECT_EQ(b.mX1, c.moved.mX1);
        EXPECT_EQ(b.mY1, c.moved.mY1);
    }
    EXPECT_EQ(cache.GetHits(), 3);
}

// Cells past the budget stay with the caller, drawn where they stand; so does a cell over a
// backdrop, which cannot move.
TEST(GprTileCellCacheTest, CellsPastTheBudgetAreNotKept) {
    GprTileCellCache cache;
    // 5 values a pixel (three colours, shape, opacity): 200 x 1000 pixels take the budget.
    std::unique_ptr<GprRaster> large = BlankRGB(Rect(0, 0, 200, 1000));
    cache.Keep(0, 0, large);
    EXPECT_EQ(large, nullptr);
    std::unique_ptr<GprRaster> more = BlankRGB(Rect(0, 0, 100, 100));
    cache.Keep(0.5, 0, more);
    EXPECT_NE(more, nullptr);
    EXPECT_EQ(cache.GetEntryCount(), 1);
    GprTileCellCache fresh;
    std::unique_ptr<GprRaster> backdrop = BlankRGB(Rect(0, 0, 10, 10));
    auto group = std::make_unique<GprRaster>(
        Rect(2, 2, 8, 8), false,
        GprColorContext(backdrop.get(), false,
                        GprProcessSpace(GOObjectFactory::Instance()->GetDeviceRGBSpace()),
                        GSharedObject<GprInkChannelMap>(new GprInkChannelMap()), nullptr));
    fresh.Keep(0, 0, group);
    EXPECT_NE(group, nullptr);
    EXPECT_EQ(fresh.GetEntryCount(), 0);
    // Cells of as many phases as cells (steps of no whole number of pixels): the kept ones stop
    // at the entry bound, and a find walks no more than those.
    GprTileCellCache phases;
    for (int32_t i = 0; i < 3 * GprTileCellCache::kMaxEntries; ++i) {
        std::unique_ptr<GprRaster> cell = BlankRGB(Rect(0, 0, 4, 4));
        phases.Keep(i * 0.3711, 0, cell);
        EXPECT_EQ(cell == nullptr, i < GprTileCellCache::kMaxEntries) << i;
    }
    EXPECT_EQ(phases.GetEntryCount(), GprTileCellCache::kMaxEntries);
    EXPECT_NE(phases.Find(0.3711 * 5 + 2, 0, Rect(2, 0, 6, 4)), nullptr);
    EXPECT_EQ(phases.Find(0.3711 * (GprTileCellCache::kMaxEntries + 3), 0, Rect(0, 0, 4, 4)),
              nullptr);
}

// A kept cell coverage is found, with the whole pixels to it, for every cell of its phase, never
// for another phase; coverages of as many phases as cells stop at the entry bound.
TEST(GprTileCellCacheTest, KeptCoveragesServeTheCellsOfTheirPhase) {
    GprTileCellCache cache;
    GSharedObject<GprScanlines> tile(new GprScanlines(true));
    GprRectToScanlines(Rect(10, 10, 20, 20), Rect(0, 0, 100, 100), *tile);
    cache.KeepTile(0.25, 0.5, tile);
    cache.KeepTile(0.25, 0.5, GSharedObject<GprScanlines>());
    cache.KeepTile(NAN, 0.5, tile);
    ASSERT_EQ(cache.GetTileCount(), 1);
    struct Case {
        const char* name;
        double x;
        double y;
        bool found;
        int32_t dx;
        int32_t dy;
    };
    const Case cases[] = {
        {"the phase", 0.25, 0.5, true, 0, 0},
        {"the phase, moved right and up", 3.25, -1.5, true, 3, -2},
        {"the phase, moved far left", -40.75, 7.5, true, -41, 7},
        {"another phase across", 3.3, -1.5, false, 0, 0},
        {"another phase down", 3.25, -1.25, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t dx = 99;
        int32_t dy = 99;
        const GSharedObject<GprScanlines>* found = cache.FindTile(c.x, c.y, dx, dy);
        if (!c.found) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->Get(), tile.Get());
        EXPECT_EQ(dx, c.dx);
        EXPECT_EQ(dy, c.dy);
    }
    GprTileCellCache phases;
    for (int32_t i = 0; i < 3 * GprTileCellCache::kMaxEntries; ++i)
        phases.KeepTile(i * 0.3711, 0, tile);
    EXPECT_EQ(phases.GetTileCount(), GprTileCellCache::kMaxEntries);
    int32_t dx = 0;
    int32_t dy = 0;
    EXPECT_NE(phases.FindTile(0.3711 * 5 + 2, 0, dx, dy), nullptr);
    EXPECT_EQ(phases.FindTile(0.3711 * (GprTileCellCache::kMaxEntries + 3), 0, dx, dy), nullptr);
}

class GprTileCellCachePageTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/graphics/render/make_tile_cell_fixtures.py", mFolder));
    }
    void TearDown() override {
        GprTileCellCache::SetEnabled(true);
        GprTileCellCache::SetWholeCells(true);
        GprTileCellCache::SetTilesMoved(true);
        GprTileCellCache::SetCellsStamped(true);
    }

    // The page's process channels at 150 dpi over paper, with cells moved or without, small
    // cells drawn whole or over what they paint, cell coverages moved or swept for each cell;
    // each phase of a grid drawn at its own offset (cells not stamped) unless stamped is set.
    static std::vector<uint8_t> Render(const std::string& file, int32_t page, bool cmyk, bool moved,
                                       bool whole = true, bool tilesMoved = true,
                                       bool stamped = false) {
        GprTileCellCache::SetCellsStamped(stamped);
        GprTileCellCache::SetEnabled(moved);
        GprTileCellCache::SetWholeCells(whole);
        GprTileCellCache::SetTilesMoved(tilesMoved);
        GODocument doc(pikepdffixtures::PathOf(file));
        const GSharedObject<GOPage> p = doc.GetPage(page - 1);
        renderfixtures::SelectAll(*p);
        GprRenderedImage::GuardHolder none;
        GprRenderedImage image(
            p.Get(), renderfixtures::MediaBoxOf(*p), GprResolutionSettings(150.0),
            cmyk ? renderfixtures::PaperCMYK() : renderfixtures::WhiteRGB(), 1, nullptr, none);
        GprRenderedImageColorStream stream(&image, GprRenderedImageColorStream::kProcessChannels,
                                           -1);
        std::vector<uint8_t> bytes = renderfixtures::ReadAll(stream, 65536);
        GprTileCellCache::SetEnabled(true);
        GprTileCellCache::SetWholeCells(true);
        GprTileCellCache::SetTilesMoved(true);
        GprTileCellCache::SetCellsStamped(true);
        return bytes;
    }

    // Cells moved give the page that drawing every cell onto its backdrop gives: drawn alone
    // and composited, a cell differs from one drawn onto its backdrop only in the last bits of
    // the doubles, so at most a byte in a thousand moves, and by one.
    static void ExpectSamePage(const std::string& file, int32_t page, bool cmyk) {
        SCOPED_TRACE(file + " page " + std::to_string(page));
        const std::vector<uint8_t> drawn = Render(file, page, cmyk, false);
        const std::vector<uint8_t> moved = Render(file, page, cmyk, true);
        ASSERT_EQ(drawn.size(), moved.size());
        ASSERT_FALSE(drawn.empty());
        size_t off = 0;
        int32_t largest = 0;
        for (size_t i = 0; i < drawn.size(); ++i) {
            const int32_t delta = std::abs(int32_t(drawn[i]) - int32_t(moved[i]));
            off += delta > 0 ? 1 : 0;
            largest = std::max(largest, delta);
        }
        EXPECT_LE(largest, 1);
        EXPECT_LE(off, drawn.size() / 1000) << off << " bytes of " << drawn.size() << " differ";
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    renderfixtures::GathererScope mGatherer;
};

TEST_F(GprTileCellCachePageTest, MovedCellsPaintWhatDrawnCellsPaint) {
    for (const bool cmyk : {false, true}) {
        const std::string file = mFolder->Path(cmyk ? "tiles_cmyk.pdf" : "tiles_rgb.pdf");
        for (int32_t page = 1; page <= 7; ++page)
            ExpectSamePage(file, page, cmyk);
    }
}

// A cell drawn whole and moved onto the cells of its phase paints what the same cell drawn over
// the part each paints does: the tiling pages, the feature pages of the rendering tests (plain,
// skewed and stroke-clipped patterns whose edge cells are cut by the clip) and the corpus's
// tiling pages. A part drawn alone has its outlines clipped at the part's edge, which moves the
// covers of the pixels there by the last bit, so at most a byte in a thousand moves, and by one.
TEST_F(GprTileCellCachePageTest, CellsDrawnWholePaintWhatCellsDrawnOverTheirPartPaint) {
    std::unique_ptr<scratch::ScratchFolder> features;
    ASSERT_NO_FATAL_FAILURE(
        pikepdffixtures::WriteFixtures("tests/graphics/render/make_render_fixtures.py", features));
    struct Page {
        std::string file;
        int32_t number;
        bool cmyk;
    };
    std::vector<Page> pages;
    for (const bool cmyk : {false, true}) {
        for (int32_t number = 1; number <= 7; ++number)
            pages.push_back(
                {mFolder->Path(cmyk ? "tiles_cmyk.pdf" : "tiles_rgb.pdf"), number, cmyk});
        for (int32_t number = 1; number <= 10; ++number)
            pages.push_back(
                {features->Path(cmyk ? "features_cmyk.pdf" : "features_rgb.pdf"), number, cmyk});
    }
    if (testtools::CorpusPresent()) {
        for (const char* name :
             {"pdfjs/tiling_patterns_variations.pdf", "pdfjs/tiling-pattern-box.pdf"})
            pages.push_back({testtools::CorpusPath(name), 1, false});
    }
    for (const Page& page : pages) {
        SCOPED_TRACE(testing::Message() << page.file << " page " << page.number);
        const std::vector<uint8_t> part = Render(page.file, page.number, page.cmyk, true, false);
        const std::vector<uint8_t> whole = Render(page.file, page.number, page.cmyk, true, true);
        ASSERT_FALSE(part.empty());
        ASSERT_EQ(part.size(), whole.size());
        size_t differing = 0;
        int32_t largest = 0;
        for (size_t i = 0; i < part.size(); ++i) {
            const int32_t delta = std::abs(int32_t(part[i]) - int32_t(whole[i]));
            differing += delta > 0 ? 1 : 0;
            largest = std::max(largest, delta);
        }
        EXPECT_LE(largest, 1);
        EXPECT_LE(differing, part.size() / 1000) << differing << " bytes of " << part.size();
    }
}

// Cells that take the coverage kept for their phase, moved by whole pixels, paint the bytes of
// cells whose outlines are swept each: the tiling pages, the feature pages of the rendering
// tests (plain, skewed and stroked patterns) and the corpus's tiling pages.
TEST_F(GprTileCellCachePageTest, MovedCellCoveragesPaintWhatSweptCoveragesPaint) {
    std::unique_ptr<scratch::ScratchFolder> features;
    ASSERT_NO_FATAL_FAILURE(
        pikepdffixtures::WriteFixtures("tests/graphics/render/make_render_fixtures.py", features));
    struct Page {
        std::string file;
        int32_t number;
        bool cmyk;
    };
    std::vector<Page> pages;
    for (const bool cmyk : {false, true}) {
        for (int32_t number = 1; number <= 7; ++number)
            pages.push_back(
                {mFolder->Path(cmyk ? "tiles_cmyk.pdf" : "tiles_rgb.pdf"), number, cmyk});
        pages.push_back({features->Path(cmyk ? "features_cmyk.pdf" : "features_rgb.pdf"), 9, cmyk});
    }
    pages.push_back({mFolder->Path("tiles_small.pdf"), 2, false});
    if (testtools::CorpusPresent()) {
        for (const char* name :
             {"pdfjs/tiling_patterns_variations.pdf", "pdfjs/tiling-pattern-box.pdf"})
            pages.push_back({testtools::CorpusPath(name), 1, false});
    }
    for (const Page& page : pages) {
        SCOPED_TRACE(testing::Message() << page.file << " page " << page.number);
        const std::vector<uint8_t> swept =
            Render(page.file, page.number, page.cmyk, true, true, false);
        const std::vector<uint8_t> moved =
            Render(page.file, page.number, page.cmyk, true, true, true);
        ASSERT_FALSE(swept.empty());
        EXPECT_TRUE(moved == swept);
    }
}

// A fill of one point under cells 2.013 points apart whose box is 60: hundreds of cells reach
// it, each of which only meets it. Whether or not cells may be drawn whole, they paint the same
// bytes.
TEST_F(GprTileCellCachePageTest, ASmallFillUnderFineStepsPaintsAsCellsDrawnOverTheirPart) {
    const std::string file = mFolder->Path("tiles_small.pdf");
    const std::vector<uint8_t> part = Render(file, 2, false, true, false);
    const std::vector<uint8_t> whole = Render(file, 2, false, true, true);
    ASSERT_FALSE(part.empty());
    EXPECT_TRUE(part == whole);
}

TEST_F(GprTileCellCachePageTest, CorpusTilingPages) {
    QZV_NEED_CORPUS();
    for (const char* name :
         {"pdfjs/tiling_patterns_variations.pdf", "pdfjs/tiling-pattern-box.pdf"})
        ExpectSamePage(testtools::CorpusPath(name), 1, false);
}

} // namespace gprtilecellcachetest
