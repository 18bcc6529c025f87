// The glyph coverage cache against the direct path (the outline flattened and swept where the
// glyph stands): glyphs of TrueType, Type 1 and CFF fonts (make_glyph_cache_fixtures.py) at
// several sizes, rotations, a skew and sub-pixel origins, copied to other places, left out near
// the clip's edge; keys by the outline's bytes; the origin's phase grid; moved coverages; and
// whole pages (those fonts, clipped text, a shading fill, Type 3 glyphs, Type 3 stencil glyphs
// kept as shapes, text across a band edge) rendered with the cache and without.
#include "graphics/render/GprGlyphCoverageCache.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "core/streams/GException.h"
#include "graphics/render/GprClipOutlines.h"
#include "graphics/render/GprPathCoverage.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprRenderedImageColorStream.h"
#include "graphics/render/GprResolutionSettings.h"
#include "graphics/render/GprScanlineAA.h"
#include "graphics/render/GprScanlines.h"
#include "graphics/render/GprVertexStorage.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextIterator.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/graphics/render/CoverageTestSupport.h"
#include "tests/graphics/render/RenderFixtures.h"
#include "tests/model/PikepdfFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprglyphcoveragecachetest {

using coveragetest::PixelMap;
using coveragetest::PixelsOf;

// The largest difference of coverage between two sets, pixels missing from one counting 0.
int32_t MaxDifference(const PixelMap& a, const PixelMap& b) {
    int32_t worst = 0;
    for (const auto& p : a) {
        const auto other = b.find(p.first);
        worst = std::max(worst, std::abs(p.second - (other == b.end() ? 0 : other->second)));
    }
    for (const auto& p : b)
        if (a.find(p.first) == a.end())
            worst = std::max(worst, p.second);
    return worst;
}

// The direct path: the outline flattened in text space and swept under the text's matrix moved
// by (dx, dy) device pixels.
void DirectCoverage(const GOPathSegments& outline, const GMatrix& glyphToText,
                    const GMatrix& textToDevice, double dx, double dy,
                    const GRectBase<int32_t>& clip, GprScanlines& out) {
    GprVertexStorage storage;
    storage.SetFillFlattening(GprMatrixStretch(textToDevice));
    GprPathToVertices(outline, &glyphToText, storage, false);
    GMatrix moved = textToDevice;
    moved.mE += dx;
    moved.mF += dy;
    GprFillCoverage(storage, moved, kGprNonZero, clip, out);
}

// A text matrix of the given linear part that puts the glyph's origin at (x, y).
GMatrix PlacingMatrix(const double linear[4], const GMatrix& glyphToText, double x, double y) {
    GMatrix m(linear[0], linear[1], linear[2], linear[3], 0, 0);
    m.mE = x - (linear[0] * glyphToText.mE + linear[2] * glyphToText.mF);
    m.mF = y - (linear[1] * glyphToText.mE + linear[3] * glyphToText.mF);
    return m;
}

double OriginX(const GMatrix& glyphToText, const GMatrix& textToDevice) {
    GMatrix m = glyphToText;
    m.Concat(textToDevice);
    return m.mE;
}

double OriginY(const GMatrix& glyphToText, const GMatrix& textToDevice) {
    GMatrix m = glyphToText;
    m.Concat(textToDevice);
    return m.mF;
}

// The outlines of the first text of a page, with their glyph matrices.
struct PageGlyph {
    GOPathSegments outline;
    GMatrix matrix;
};

std::vector<PageGlyph> GlyphsOfFirstText(GOPage& page) {
    std::vector<PageGlyph> glyphs;
    GOContent* content = page.GetContent();
    for (int32_t i = 0; content && i < content->GetCount() && glyphs.empty(); ++i) {
        auto* text = dynamic_cast<GOText*>(content->GetAt(i));
        if (!text)
            continue;
        const GMatrix font = GprFontMatrixOf(*text);
        GOTextIterator it = text->CreateTextIterator();
        while (it.Next()) {
            GprGlyphOutline glyph;
            GprResolveGlyphOutline(it, font, false, glyph);
            // At an em of one text unit: the test's matrices give the sizes.
            GMatrix unit = glyph.mMatrix;
            const double em = std::hypot(unit.mA, unit.mB) * 1000;
            unit.mA /= em;
            unit.mB /= em;
            unit.mC /= em;
            unit.mD /= em;
            if (glyph.mOutline->Length() > 0 && em > 0)
                glyphs.push_back({*glyph.mOutline, unit});
        }
    }
    return glyphs;
}

class GprGlyphCoverageCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/graphics/render/make_glyph_cache_fixtures.py", mFolder));
        mDoc = std::make_unique<GODocument>(pikepdffixtures::PathOf(mFolder->Path("glyphs.pdf")));
    }
    void TearDown() override {
        GprGlyphCoverageCache::SetEnabled(true);
        mDoc.reset();
    }

    // The page at the resolution as RGB bytes, with the glyph cache or without.
    std::vector<uint8_t> RenderPage(int32_t index, double dpi, bool cached) {
        GprGlyphCoverageCache::SetEnabled(cached);
        const GSharedObject<GOPage> page = mDoc->GetPage(index);
        renderfixtures::SelectAll(*page);
        GprRenderedImage::GuardHolder none;
        GprRenderedImage image(page.Get(), renderfixtures::MediaBoxOf(*page),
                               GprResolutionSettings(dpi), renderfixtures::WhiteRGB(), 1, nullptr,
                               none);
        GprRenderedImageColorStream stream(&image, GprRenderedImageColorStream::kAllChannels, -1);
        std::vector<uint8_t> bytes = renderfixtures::ReadAll(stream, 65536);
        GprGlyphCoverageCache::SetEnabled(true);
        return bytes;
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    std::unique_ptr<GODocument> mDoc;
    renderfixtures::GathererScope mGatherer;
};

TEST(GprGlyphCoverageCachePlaceTest, OriginsGoToTheNearestQuarterPixel) {
    struct Case {
        double x;
        int32_t pixel;
        int32_t phase;
    };
    const Case cases[] = {
        {0.0, 0, 0},     {0.124, 0, 0},   {0.125, 0, 1}, {0.37, 0, 1},
        {0.5, 0, 2},     {0.74, 0, 3},    {0.875, 1, 0}, {0.99, 1, 0},
        {17.3, 17, 1},   {-0.3, -1, 3},   {-0.1, 0, 0},  {-2.875, -3, 1},
        {-2.876, -3, 0}, {-2.874, -3, 1}, {-2.9, -3, 0}, {1000.62, 1000, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        int32_t px = 0;
        int32_t py = 0;
        int32_t fx = 0;
        int32_t fy = 0;
        ASSERT_TRUE(GprGlyphCoverageCache::PlaceOrigin(c.x, 3.0, px, py, fx, fy));
        EXPECT_EQ(px, c.pixel);
        EXPECT_EQ(fx, c.phase);
        EXPECT_EQ(py, 3);
        EXPECT_EQ(fy, 0);
        ASSERT_TRUE(GprGlyphCoverageCache::PlaceOrigin(3.0, c.x, px, py, fx, fy));
        EXPECT_EQ(py, c.pixel);
        EXPECT_EQ(fy, c.phase);
    }
    int32_t px = 0;
    int32_t py = 0;
    int32_t fx = 0;
    int32_t fy = 0;
    EXPECT_FALSE(GprGlyphCoverageCache::PlaceOrigin(NAN, 0, px, py, fx, fy));
    EXPECT_FALSE(GprGlyphCoverageCache::PlaceOrigin(0, INFINITY, px, py, fx, fy));
    EXPECT_FALSE(GprGlyphCoverageCache::PlaceOrigin(1e12, 0, px, py, fx, fy));
}

// A coverage moved by whole pixels is the coverage of the outline moved by them.
TEST(GprGlyphCoverageCacheMoveTest, MovedCoverageIsTheMovedOutlinesCoverage) {
    GOPathSegments outline;
    outline.MoveTo({1.3, 2.1});
    outline.LineTo({9.7, 3.2});
    outline.CurveTo({14.0, 9.0}, {3.0, 12.0}, {5.6, 7.7});
    outline.ClosePath();
    const GRectBase<int32_t> clip(-100, -100, 100, 100);
    const GMatrix none;
    GprScanlines swept(true);
    DirectCoverage(outline, none, none, 0, 0, clip, swept);
    for (const auto& move : {std::pair<int32_t, int32_t>{0, 0}, {5, -3}, {-40, 17}}) {
        SCOPED_TRACE(move.first);
        GprScanlines moved(true);
        GprTranslateCoverage(swept, move.first, move.second, moved);
        GprScanlines direct(true);
        DirectCoverage(outline, none, none, move.first, move.second, clip, direct);
        EXPECT_EQ(PixelsOf(moved), PixelsOf(direct));
        const GRectBase<int32_t>& a = moved.GetBounds();
        const GRectBase<int32_t>& b = direct.GetBounds();
        EXPECT_EQ(a.mX0, b.mX0);
        EXPECT_EQ(a.mY0, b.mY0);
        EXPECT_EQ(a.mX1, b.mX1);
        EXPECT_EQ(a.mY1, b.mY1);
        EXPECT_TRUE(coveragetest::RowsOrderedAndInBounds(moved));
    }
}

// Every glyph of the three fonts under each matrix and at each origin: the first use is the
// direct path at the origin on the grid and within the grid's reach of the direct path where the
// glyph stands; the same glyph shown whole pixels away comes from the cache and is the direct
// path there.
TEST_F(GprGlyphCoverageCacheTest, GlyphsMatchTheDirectPath) {
    struct Matrix {
        const char* name;
        double linear[4];
    };
    const double c30 = std::cos(M_PI / 6);
    const double s30 = std::sin(M_PI / 6);
    const Matrix matrices[] = {
        {"6 px", {6, 0, 0, -6}},
        {"11 px", {11, 0, 0, -11}},
        {"23 px", {23, 0, 0, -23}},
        {"11 px turned 30 degrees", {11 * c30, -11 * s30, 11 * s30, 11 * c30}},
        {"11 px turned 90 degrees", {0, -11, -11, 0}},
        {"14 px stretched and skewed", {19.6, 0, 4.2, -11.2}},
    };
    const double fractions[][2] = {{0, 0},       {0.13, 0.71}, {0.37, 0.5},
                                   {0.88, 0.12}, {0.2, 0.3},   {0.5, 0.999}};
    const GRectBase<int32_t> clip(0, 0, 400, 400);
    for (int32_t font = 0; font < 3; ++font) {
        const GSharedObject<GOPage> page = mDoc->GetPage(font);
        const std::vector<PageGlyph> glyphs = GlyphsOfFirstText(*page);
        ASSERT_GT(glyphs.size(), 10u);
        for (const Matrix& matrix : matrices) {
            GprGlyphCoverageCache cache;
            int64_t copies = 0;
            for (size_t g = 0; g < glyphs.size(); ++g) {
                const PageGlyph& glyph = glyphs[g];
                for (const auto& fraction : fractions) {
                    SCOPED_TRACE(testing::Message()
                                 << "font " << font << ", " << matrix.name << ", glyph " << g
                                 << ", origin + " << fraction[0] << ", " << fraction[1]);
                    const double x = 150 + fraction[0];
                    const double y = 160 + fraction[1];
                    const GMatrix toDevice = PlacingMatrix(matrix.linear, glyph.matrix, x, y);
                    int32_t px = 0;
                    int32_t py = 0;
                    int32_t fx = 0;
                    int32_t fy = 0;
                    ASSERT_TRUE(GprGlyphCoverageCache::PlaceOrigin(OriginX(glyph.matrix, toDevice),
                                                                   OriginY(glyph.matrix, toDevice),
                                                                   px, py, fx, fy));
                    const double gridX = px + fx / 4.0 - OriginX(glyph.matrix, toDevice);
                    const double gridY = py + fy / 4.0 - OriginY(glyph.matrix, toDevice);

                    GprScanlines first(true);
                    const int64_t before = cache.GetHits();
                    ASSERT_TRUE(cache.Fill(glyph.outline, glyph.matrix, toDevice, clip, first));
                    copies += cache.GetHits() - before;
                    GprScanlines onGrid(true);
                    DirectCoverage(glyph.outline, glyph.matrix, toDevice, gridX, gridY, clip,
                                   onGrid);
                    // Equal but for the rounding of the glyph's place in text space, when an
                    // earlier glyph of the text had the same outline.
                    EXPECT_LE(MaxDifference(PixelsOf(first), PixelsOf(onGrid)), 1);
                    GprScanlines standing(true);
                    DirectCoverage(glyph.outline, glyph.matrix, toDevice, 0, 0, clip, standing);
                    // An edge moves by at most an eighth of a pixel each way.
                    EXPECT_LE(MaxDifference(PixelsOf(first), PixelsOf(standing)), 80);

                    // Whole pixels away, in both directions.
                    for (const auto& away : {std::pair<int32_t, int32_t>{37, -21}, {-90, 55}}) {
                        GMatrix moved = toDevice;
                        moved.mE += away.first;
                        moved.mF += away.second;
                        GprScanlines copy(true);
                        const int64_t hits = cache.GetHits();
                        ASSERT_TRUE(cache.Fill(glyph.outline, glyph.matrix, moved, clip, copy));
                        EXPECT_EQ(cache.GetHits(), hits + 1);
                        GprScanlines direct(true);
                        DirectCoverage(glyph.outline, glyph.matrix, moved, gridX, gridY, clip,
                                       direct);
                        EXPECT_LE(MaxDifference(PixelsOf(copy), PixelsOf(direct)), 1);
                    }
                }
            }
            // Glyphs the text shows more than once (the words repeat letters) are copied at
            // their first origins too.
            EXPECT_GT(copies, 0) << matrix.name;
        }
    }
}

// The key is the outline's bytes: an equal outline elsewhere is copied, an outline one
// coordinate apart is found anew, as is the same outline under another matrix.
TEST_F(GprGlyphCoverageCacheTest, KeysAreTheOutlinesBytesAndMatrices) {
    const GSharedObject<GOPage> page = mDoc->GetPage(0);
    const std::vector<PageGlyph> glyphs = GlyphsOfFirstText(*page);
    ASSERT_FALSE(glyphs.empty());
    const PageGlyph& glyph = glyphs[0];
    const double linear[4] = {12, 0, 0, -12};
    const GMatrix toDevice = PlacingMatrix(linear, glyph.matrix, 100.3, 100.6);
    const GRectBase<int32_t> clip(0, 0, 300, 300);
    GprGlyphCoverageCache cache;
    GprScanlines out(true);
    ASSERT_TRUE(cache.Fill(glyph.outline, glyph.matrix, toDevice, clip, out));
    EXPECT_EQ(cache.GetMisses(), 1);

    const GOPathSegments copy(glyph.outline);
    ASSERT_TRUE(cache.Fill(copy, glyph.matrix, toDevice, clip, out));
    EXPECT_EQ(cache.GetHits(), 1);

    GOPathSegments other(glyph.outline);
    GPointBase<double> start;
    other.GetFirstPoint(start);
    other.SetMoveTo({start.mX + 1, start.mY});
    ASSERT_TRUE(cache.Fill(other, glyph.matrix, toDevice, clip, out));
    EXPECT_EQ(cache.GetMisses(), 2);

    const double larger[4] = {12.5, 0, 0, -12};
    ASSERT_TRUE(cache.Fill(glyph.outline, glyph.matrix,
                           PlacingMatrix(larger, glyph.matrix, 100.3, 100.6), clip, out));
    EXPECT_EQ(cache.GetMisses(), 3);
    EXPECT_EQ(cache.GetHits(), 1);
    EXPECT_EQ(cache.GetEntryCount(), 3);
    EXPECT_GT(cache.GetBytes(), 0);
}

// What the entries hold stays within the budget: narrow tall glyphs (bars half a pixel wide and
// 250 pixels tall, each a little wider than the last) are kept until the budget refuses them,
// and by then every row kept has cost at least the line object that holds it.
TEST(GprGlyphCoverageCacheBudgetTest, EveryRowKeptIsCountedAgainstTheBudget) {
    GprGlyphCoverageCache cache;
    const GMatrix identity;
    const GMatrix toDevice(1, 0, 0, 1, 10.25, 10.25);
    const GRectBase<int32_t> clip(0, 0, 400, 400);
    int64_t rowsKept = 0;
    int32_t entries = 0;
    for (int32_t i = 0; i < 4000 && cache.GetEntryCount() == entries; ++i) {
        GOPathSegments bar;
        const double width = 0.5 + i * 1e-6;
        bar.MoveTo({0, 0});
        bar.LineTo({width, 0});
        bar.LineTo({width, 250});
        bar.LineTo({0, 250});
        bar.ClosePath();
        GprScanlines out(true);
        ASSERT_TRUE(cache.Fill(bar, identity, toDevice, clip, out));
        if (cache.GetEntryCount() > entries) {
            ++entries;
            rowsKept += out.GetRowCount();
        } else {
            break;
        }
    }
    ASSERT_GT(entries, 0);
    ASSERT_LT(entries, 4000) << "the budget never refused an entry";
    EXPECT_LE(cache.GetBytes(), GprGlyphCoverageCache::kByteBudget);
    EXPECT_GE(cache.GetBytes(), rowsKept * int64_t(sizeof(GprScanlineAA)));
}

// A glyph that reaches the clip's edge, or comes within a pixel of it, is left to the direct
// path, both when it is first shown and when an entry would be copied there; so is a glyph under
// a matrix that is not finite.
TEST_F(GprGlyphCoverageCacheTest, GlyphsAtTheClipsEdgeAreLeftToTheDirectPath) {
    const GSharedObject<GOPage> page = mDoc->GetPage(0);
    const std::vector<PageGlyph> glyphs = GlyphsOfFirstText(*page);
    ASSERT_FALSE(glyphs.empty());
    const PageGlyph& glyph = glyphs[0];
    const double linear[4] = {12, 0, 0, -12};
    const GRectBase<int32_t> clip(0, 0, 100, 100);
    GprGlyphCoverageCache cache;
    GprScanlines out(true);
    ASSERT_TRUE(cache.Fill(glyph.outline, glyph.matrix,
                           PlacingMatrix(linear, glyph.matrix, 50.2, 50.2), clip, out));
    // The glyph reaches about 9 pixels above its baseline and 8 to the right of its origin.
    for (const double x : {-3.0, -0.5, 92.0, 99.5, 120.0}) {
        SCOPED_TRACE(x);
        GprScanlines edge(true);
        EXPECT_FALSE(cache.Fill(glyph.outline, glyph.matrix,
                                PlacingMatrix(linear, glyph.matrix, x + 0.2, 50.2), clip, edge));
        EXPECT_EQ(edge.GetRowCount(), 0);
    }
    for (const double y : {-3.0, 5.0, 99.5, 120.0}) {
        SCOPED_TRACE(y);
        GprScanlines edge(true);
        EXPECT_FALSE(cache.Fill(glyph.outline, glyph.matrix,
                                PlacingMatrix(linear, glyph.matrix, 50.2, y + 0.2), clip, edge));
        EXPECT_EQ(edge.GetRowCount(), 0);
    }
    const double infinite[4] = {INFINITY, 0, 0, -12};
    EXPECT_FALSE(
        cache.Fill(glyph.outline, glyph.matrix, GMatrix(infinite[0], 0, 0, -12, 5, 5), clip, out));
    GprScanlines binary(false);
    EXPECT_FALSE(cache.Fill(glyph.outline, glyph.matrix,
                            PlacingMatrix(linear, glyph.matrix, 50.2, 50.2), clip, binary));
    EXPECT_EQ(cache.GetHits(), 0);
    EXPECT_EQ(cache.GetMisses(), 1);
}

// Whole pages with the cache and without. The grid pages put every origin on the cache's grid
// at 72 dpi: the pixels are the same but for rounding. Elsewhere glyphs move by at most an eighth
// of a pixel each way: a few levels on average over the values the text paints, no glyph out of
// place.
TEST_F(GprGlyphCoverageCacheTest, PagesMatchTheDirectPath) {
    struct Case {
        const char* name;
        int32_t page;
        double dpi;
        bool onGrid;
        // On the grid, the largest difference: the rounding of a glyph's place in text space,
        // and for a Type 3 glyph's shape the rounding of its coverages united in 8 bits where
        // the glyph raster composes them in doubles.
        int32_t gridWorst = 1;
    };
    const Case cases[] = {
        {"TrueType", 0, 150, false},
        {"Type 1", 1, 150, false},
        {"CFF", 2, 150, false},
        {"TrueType", 0, 72, false},
        {"grid", 3, 72, true},
        {"grid", 3, 150, false},
        {"Type 3", 4, 150, false},
        {"Type 3", 4, 72, false},
        // Stencil glyphs kept as shapes beside glyphs run at every showing; text across the
        // edge of two bands.
        {"Type 3 stencils", 5, 150, false},
        {"Type 3 stencils", 5, 72, false},
        {"Type 3 stencils", 5, 300, false},
        {"Type 3 grid", 7, 72, true, 3},
        {"Type 3 grid", 7, 150, false},
        {"band edge", 6, 72, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " at " << c.dpi << " dpi");
        std::vector<uint8_t> cached;
        try {
            cached = RenderPage(c.page, c.dpi, true);
        } catch (const GException& e) {
            FAIL() << e.GetErrorId();
        }
        const std::vector<uint8_t> direct = RenderPage(c.page, c.dpi, false);
        ASSERT_EQ(cached.size(), direct.size());
        ASSERT_FALSE(cached.empty());
        int32_t worst = 0;
        int64_t sum = 0;
        int64_t changed = 0;
        int64_t inked = 0;
        for (size_t i = 0; i < cached.size(); ++i) {
            const int32_t d = std::abs(int32_t(cached[i]) - int32_t(direct[i]));
            worst = std::max(worst, d);
            sum += d;
            changed += d > 0 ? 1 : 0;
            inked += direct[i] < 255 ? 1 : 0;
        }
        ASSERT_GT(inked, 1000);
        if (c.onGrid) {
            EXPECT_LE(worst, c.gridWorst);
            continue;
        }
        EXPECT_LE(worst, 96);
        // Over the values the text paints (5 to 10 levels here; a glyph a pixel off gives
        // several times that).
        EXPECT_LE(double(sum) / double(inked), 12.0) << changed << " values changed";
    }
}

// The two bands of the wide page share the render's cache: every outline is found once for
// both, and the Type 3 shapes, forgotten between bands, once in each band.
TEST_F(GprGlyphCoverageCacheTest, BandsShareTheRendersGlyphs) {
    const GSharedObject<GOPage> page = mDoc->GetPage(6);
    renderfixtures::SelectAll(*page);
    GprRenderedImage::GuardHolder none;
    GprRenderedImage image(page.Get(), renderfixtures::MediaBoxOf(*page), GprResolutionSettings(72),
                           renderfixtures::WhiteRGB(), 1, nullptr, none);
    GprRenderedImageColorStream stream(&image, GprRenderedImageColorStream::kAllChannels, -1);
    const std::vector<uint8_t> bytes = renderfixtures::ReadAll(stream, 1 << 20);
    ASSERT_EQ(bytes.size(), size_t(14000) * 520 * 3);
    EXPECT_EQ(image.GetBandRenderCount(), 2);
    const GprGlyphCoverageCache* cache = image.GetGlyphCache();
    ASSERT_NE(cache, nullptr);
    EXPECT_GT(cache->GetEntryCount(), 10);
    EXPECT_EQ(cache->GetMisses(), cache->GetEntryCount());
    EXPECT_GT(cache->GetHits(), 4 * cache->GetMisses());
    // A, B, C and D at one phase, above and below the edge.
    EXPECT_EQ(cache->GetShapeCount(), 4);
    EXPECT_EQ(cache->GetShapeMisses(), 8);
    EXPECT_GT(cache->GetShapeHits(), 8);
}

} // namespace gprglyphcoveragecachetest
