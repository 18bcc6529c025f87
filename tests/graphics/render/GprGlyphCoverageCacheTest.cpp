// The glyph coverage cache against the direct path (the outline flattened and swept where the
// glyph stands): glyphs of TrueType, Type 1 and CFF fonts (make_glyph_cache_fixtures.py) at
// several sizes, rotations, a skew and sub-pixel origins, copied to other places, left out near
// the clip's edge; keys by the outline's bytes; the origin's phase grid; moved coverages; Type 3
// shapes placed where the store keeps them against the copies of them; and whole pages (those
// fonts, clipped text, a shading fill, Type 3 glyphs, Type 3 stencil glyphs
// kept as shapes, text across a band edge) rendered with the cache and without; renders that
// follow others (of the same page, of a second document, at other resolutions and sub-pixel
// places, after a glyph procedure was changed, after each attribute of a glyph's path was
// changed) against a render of an empty store; a glyph procedure of thousands of paths beside
// text; the store's budget over many sizes of one glyph and over entries with their runs of
// bytes; the low-memory message while an entry is copied.
#include "graphics/render/GprGlyphCoverageCache.h"

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "core/memory/GAllocator.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "graphics/render/GprClipOutlines.h"
#include "graphics/render/GprGlyphCoverageStore.h"
#include "graphics/render/GprObjectBlender.h"
#include "graphics/render/GprPathCoverage.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprRenderedImageColorStream.h"
#include "graphics/render/GprResolutionSettings.h"
#include "graphics/render/GprScanlineAA.h"
#include "graphics/render/GprScanlineBuilders.h"
#include "graphics/render/GprScanlines.h"
#include "graphics/render/GprVertexStorage.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOType3GlyphContent.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextIterator.h"
#include "model/resources/GOType3FontResource.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/graphics/render/CoverageTestSupport.h"
#include "tests/graphics/render/PictureLoops.h"
#include "tests/graphics/render/RenderFixtures.h"
#include "tests/model/PikepdfFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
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
public:
    static void TearDownTestSuite() { sFixtures.reset(); }

protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        // The tests only read the fixtures: they are written once for the suite.
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixturesOnce(
            "tests/graphics/render/make_glyph_cache_fixtures.py", sFixtures));
        if (!sFixtures)
            return;
        mFolder = sFixtures.get();
        mDoc = std::make_unique<GODocument>(pikepdffixtures::PathOf(mFolder->Path("glyphs.pdf")));
    }
    void TearDown() override {
        GprGlyphCoverageCache::SetEnabled(true);
        GprObjectBlender::SetType3ShapesPastBand(true);
        GprGlyphCoverageCache::SetOutlineHashesKept(true);
        mDoc.reset();
    }

    // The page at the resolution as RGB bytes, with the glyph cache or without.
    std::vector<uint8_t> RenderPage(int32_t index, double dpi, bool cached) {
        GprGlyphCoverageCache::SetEnabled(cached);
        std::vector<uint8_t> bytes = RenderPageOf(*mDoc, index, dpi, 0);
        GprGlyphCoverageCache::SetEnabled(true);
        return bytes;
    }

    // The page of the document at the resolution as RGB bytes, its box moved left and down by
    // shift pixels (every glyph's place moves right and up by as much).
    static std::vector<uint8_t> RenderPageOf(GODocument& doc, int32_t index, double dpi,
                                             double shift) {
        const GSharedObject<GOPage> page = doc.GetPage(index);
        renderfixtures::SelectAll(*page);
        GRectBase<double> box = renderfixtures::MediaBoxOf(*page);
        const double points = shift * 72 / dpi;
        box = GRectBase<double>(box.mX0 - points, box.mY0 - points, box.mX1 - points,
                                box.mY1 - points);
        GprRenderedImage::GuardHolder none;
        GprRenderedImage image(page.Get(), box, GprResolutionSettings(dpi),
                               renderfixtures::WhiteRGB(), 1, nullptr, none);
        GprRenderedImageColorStream stream(&image, GprRenderedImageColorStream::kAllChannels, -1);
        return renderfixtures::ReadAll(
            stream, 65536, size_t(image.GetPixelCount()) * size_t(stream.GetBytesPerPixel()));
    }

    static inline std::unique_ptr<scratch::ScratchFolder> sFixtures;
    scratch::ScratchFolder* mFolder = nullptr;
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
// 250 pixels tall, each a little wider than the last) are kept until the budget is spent, every
// row kept costing at least the line object that holds it; from then on each new glyph makes
// the oldest go, and the bytes never pass the budget.
TEST(GprGlyphCoverageCacheBudgetTest, EveryRowKeptIsCountedAgainstTheBudget) {
    GprGlyphCoverageStore store(int64_t(4) << 20);
    GprGlyphCoverageCache cache(store);
    const GMatrix identity;
    const GMatrix toDevice(1, 0, 0, 1, 10.25, 10.25);
    const GRectBase<int32_t> clip(0, 0, 400, 400);
    int64_t rowsKept = 0;
    int32_t entries = 0;
    int32_t i = 0;
    for (; i < 4000 && store.GetEvictions() == 0; ++i) {
        GOPathSegments bar;
        const double width = 0.5 + i * 1e-6;
        bar.MoveTo({0, 0});
        bar.LineTo({width, 0});
        bar.LineTo({width, 250});
        bar.LineTo({0, 250});
        bar.ClosePath();
        GprScanlines out(true);
        ASSERT_TRUE(cache.Fill(bar, identity, toDevice, clip, out));
        ASSERT_LE(cache.GetBytes(), store.GetBudget());
        if (store.GetEvictions() == 0) {
            ASSERT_EQ(cache.GetEntryCount(), ++entries);
            rowsKept += out.GetRowCount();
            ASSERT_GE(cache.GetBytes(), rowsKept * int64_t(sizeof(GprScanlineAA)));
        }
    }
    ASSERT_GT(entries, 0);
    ASSERT_LT(i, 4000) << "the budget never made an entry go";
    EXPECT_LE(cache.GetEntryCount(), entries);
    EXPECT_EQ(cache.GetMisses(), i);
}

// An entry's rows as runs of bytes count against the budget: a coverage of two bars far apart,
// whose runs span the columns between the bars, costs at least its runs' bytes more with them
// than without; a budget that holds the entry without its runs keeps nothing, and one that holds
// one entry with its runs lets the first go for a second, staying within the budget.
TEST(GprGlyphCoverageCacheBudgetTest, RunsOfBytesAreCountedAgainstTheBudget) {
    constexpr int32_t kRows = 100;
    constexpr int32_t kWidth = 202;
    GprScanlines bars(true);
    bars.SetRowCount(kRows);
    for (int32_t r = 0; r < kRows; ++r) {
        GprScanlineRow& row = bars.GetRow(r);
        row.y = r;
        row.line->Reset(0, kWidth);
        row.line->SetY(r);
        row.line->AddSpan(0, 2, 255);
        row.line->AddSpan(kWidth - 2, 2, 128);
    }
    bars.UpdateBounds();
    const auto keyOf = [](const char* name) {
        GprGlyphCoverageStore::Key key;
        key.mBody.Assign(name, int32_t(std::strlen(name)));
        key.Hash();
        return key;
    };
    const GprGlyphCoverageStore::Key first = keyOf("first");
    const GprGlyphCoverageStore::Key second = keyOf("other");
    const GRectBase<int32_t> reach(0, 0, kWidth, kRows);
    struct Restore {
        ~Restore() { GprGlyphCoverageStore::SetDenseRowsKept(true); }
    } restore;
    int64_t bytes[2] = {0, 0};
    for (const bool runs : {false, true}) {
        GprGlyphCoverageStore::SetDenseRowsKept(runs);
        GprGlyphCoverageStore store;
        bytes[runs ? 1 : 0] = store.Keep(first, 0, 0, reach, bars);
        EXPECT_EQ(store.GetBytes(), bytes[runs ? 1 : 0]);
    }
    ASSERT_GT(bytes[0], 0);
    EXPECT_GE(bytes[1] - bytes[0], int64_t(kRows) * kWidth);
    GprGlyphCoverageStore tight(bytes[0]);
    EXPECT_EQ(tight.Keep(first, 0, 0, reach, bars), 0);
    EXPECT_EQ(tight.GetBytes(), 0);
    GprGlyphCoverageStore one(bytes[1] + bytes[1] / 2);
    EXPECT_EQ(one.Keep(first, 0, 0, reach, bars), bytes[1]);
    EXPECT_EQ(one.Keep(second, 0, 0, reach, bars), bytes[1]);
    EXPECT_EQ(one.GetEvictions(), 1);
    EXPECT_EQ(one.GetEntryCount(GprGlyphCoverageStore::kOutline), 1);
    EXPECT_LE(one.GetBytes(), one.GetBudget());
}

// A glyph that reaches the clip's edge, or comes within a pixel of it, is left to the direct
// path where reaches are not kept, both when it is first shown and when an entry would be
// copied there; where they are, it is the whole glyph's coverage (found by a cache of its own
// within a clip around it) cropped to the clip, found once for all its places of a phase, and
// empty where it misses the clip. A glyph under a
// matrix that is not finite is left to the direct path either way.
TEST_F(GprGlyphCoverageCacheTest, GlyphsAtTheClipsEdgeAreLeftToTheDirectPath) {
    struct ReachesScope {
        ~ReachesScope() { GprGlyphCoverageCache::SetReachesKept(true); }
    } restore;
    const GSharedObject<GOPage> page = mDoc->GetPage(0);
    const std::vector<PageGlyph> glyphs = GlyphsOfFirstText(*page);
    ASSERT_FALSE(glyphs.empty());
    const PageGlyph& glyph = glyphs[0];
    const double linear[4] = {12, 0, 0, -12};
    const GRectBase<int32_t> clip(0, 0, 100, 100);
    const GRectBase<int32_t> around(-200, -200, 300, 300);
    // The whole glyph at the place, cropped to the clip.
    const auto cropped = [&](double x, double y) {
        GprGlyphCoverageCache alone;
        GprScanlines whole(true);
        EXPECT_TRUE(alone.Fill(glyph.outline, glyph.matrix,
                               PlacingMatrix(linear, glyph.matrix, x, y), around, whole));
        PixelMap inside;
        for (const auto& p : PixelsOf(whole))
            if (p.first.first >= clip.mY0 && p.first.first < clip.mY1 &&
                p.first.second >= clip.mX0 && p.first.second < clip.mX1)
                inside.insert(p);
        return inside;
    };
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "reaches kept" : "reaches not kept");
        GprGlyphCoverageCache::SetReachesKept(kept);
        GprGlyphCoverageCache cache;
        GprScanlines out(true);
        ASSERT_TRUE(cache.Fill(glyph.outline, glyph.matrix,
                               PlacingMatrix(linear, glyph.matrix, 50.2, 50.2), clip, out));
        // The glyph reaches about 9 pixels above its baseline and 8 to the right of its origin.
        std::vector<std::pair<double, double>> places;
        for (const double x : {-3.0, -0.5, 92.0, 99.5, 120.0})
            places.push_back({x + 0.2, 50.2});
        for (const double y : {-3.0, 5.0, 99.5, 120.0})
            places.push_back({50.2, y + 0.2});
        for (const auto& place : places) {
            SCOPED_TRACE(testing::Message() << place.first << ", " << place.second);
            GprScanlines edge(true);
            const bool filled = cache.Fill(
                glyph.outline, glyph.matrix,
                PlacingMatrix(linear, glyph.matrix, place.first, place.second), clip, edge);
            EXPECT_EQ(filled, kept);
            if (kept)
                EXPECT_EQ(PixelsOf(edge), cropped(place.first, place.second));
            else
                EXPECT_EQ(edge.GetRowCount(), 0);
        }
        const double infinite[4] = {INFINITY, 0, 0, -12};
        EXPECT_FALSE(cache.Fill(glyph.outline, glyph.matrix, GMatrix(infinite[0], 0, 0, -12, 5, 5),
                                clip, out));
        GprScanlines binary(false);
        EXPECT_FALSE(cache.Fill(glyph.outline, glyph.matrix,
                                PlacingMatrix(linear, glyph.matrix, 50.2, 50.2), clip, binary));
        if (!kept) {
            EXPECT_EQ(cache.GetHits(), 0);
            EXPECT_EQ(cache.GetMisses(), 1);
            continue;
        }
        // Each place is found (once per phase), copied from the entry or missed.
        EXPECT_EQ(cache.GetHits() + (cache.GetMisses() - 1) + cache.GetMissedClips(),
                  int64_t(places.size()));
        EXPECT_GT(cache.GetHits(), 0);
        EXPECT_GT(cache.GetMissedClips(), 0);
    }
}

// Outlines whose bytes' hashes the cache remembers under their address find the glyphs the
// bytes' own hashes find: an outline shown again is copied, and one whose bytes were changed in
// place (the same address and length, the hash remembered now another's) is found anew as the
// changed outline, kept under its own bytes' hash and then copied, there and from another
// outline of its bytes, against a cache that hashes the bytes at every glyph.
TEST_F(GprGlyphCoverageCacheTest, RememberedOutlineHashesFindWhatTheBytesFind) {
    const auto square = [](double x0, double y0, double side) {
        GOPathSegments outline;
        outline.MoveTo(GPointBase<double>(x0, y0));
        outline.LineTo(GPointBase<double>(x0 + side, y0));
        outline.LineTo(GPointBase<double>(x0 + side, y0 + side));
        outline.LineTo(GPointBase<double>(x0, y0 + side));
        outline.ClosePath();
        return outline;
    };
    const GOPathSegments first = square(0, 0, 600);
    const GOPathSegments second = square(100, -50, 400);
    ASSERT_EQ(first.Length(), second.Length());
    const double linear[4] = {0.02, 0, 0, -0.02};
    const GMatrix unit(1, 0, 0, 1, 0, 0);
    const GRectBase<int32_t> clip(0, 0, 100, 100);
    struct Result {
        std::vector<coveragetest::PixelMap> pixels;
        int64_t hits = 0;
        int64_t misses = 0;
    };
    Result results[2];
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "hashes remembered" : "hashes made at every glyph");
        GprGlyphCoverageCache::SetOutlineHashesKept(kept);
        GprGlyphCoverageCache cache;
        GOPathSegments outline = first;
        const char* address = outline.Data();
        Result& r = results[kept ? 1 : 0];
        for (int32_t showing = 0; showing < 6; ++showing) {
            if (showing == 3) {
                // The second outline's bytes over the first's, where they are.
                outline.ReplaceBytes(0, outline.Length(), second.Data(), second.Length());
                ASSERT_EQ(outline.Data(), address);
            }
            GprScanlines out(true);
            ASSERT_TRUE(cache.Fill(outline, unit,
                                   PlacingMatrix(linear, unit, 20.25 + 30 * (showing % 2), 50.25),
                                   clip, out));
            r.pixels.push_back(PixelsOf(out));
        }
        // The changed outline was kept under its own bytes' hash: another outline of those
        // bytes, elsewhere, finds it.
        GprScanlines again(true);
        ASSERT_TRUE(
            cache.Fill(second, unit, PlacingMatrix(linear, unit, 20.25, 50.25), clip, again));
        r.pixels.push_back(PixelsOf(again));
        r.hits = cache.GetHits();
        r.misses = cache.GetMisses();
    }
    GprGlyphCoverageCache::SetOutlineHashesKept(true);
    EXPECT_EQ(results[1].pixels, results[0].pixels);
    // Each outline found once, then copied.
    EXPECT_EQ(results[1].misses, 2);
    EXPECT_EQ(results[1].hits, 5);
    EXPECT_EQ(results[0].misses, 2);
    // The changed outline paints another square than the first.
    EXPECT_NE(results[1].pixels[3], results[1].pixels[1]);
}

// A glyph placed rather than copied: found where it first stands (a coverage of its own, not
// moved), then taken from the store at places whole pixels away (the store's coverage, moved),
// it stands for the very coverage Fill gives there, bounds and all; across the clip's edge, the
// whole glyph cropped, or left out where reaches are not kept; and a placed coverage outlives
// the store's entries.
TEST_F(GprGlyphCoverageCacheTest, PlacedGlyphsAreTheCoveragesFillGives) {
    const GSharedObject<GOPage> page = mDoc->GetPage(0);
    const std::vector<PageGlyph> glyphs = GlyphsOfFirstText(*page);
    ASSERT_FALSE(glyphs.empty());
    const PageGlyph& glyph = glyphs[0];
    const double linear[4] = {12, 0, 0, -12};
    const GRectBase<int32_t> clip(0, 0, 200, 200);
    GprGlyphCoverageStore placing;
    GprGlyphCoverageCache cache(placing);
    GprGlyphCoverageCache copying;
    struct Case {
        double x;
        double y;
        bool kept;
        int32_t dx;
        int32_t dy;
    };
    const Case cases[] = {{50.3, 60.6, false, 0, 0},
                          {50.3, 60.6, true, 0, 0},
                          {57.3, 60.6, true, 7, 0},
                          {50.3, 91.6, true, 0, 31},
                          {121.3, 33.6, true, 71, -27}};
    std::vector<GprPlacedCoverage> held;
    std::vector<PixelMap> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        const GMatrix toDevice = PlacingMatrix(linear, glyph.matrix, c.x, c.y);
        GprPlacedCoverage placed;
        ASSERT_TRUE(cache.Place(glyph.outline, glyph.matrix, toDevice, clip, placed));
        ASSERT_FALSE(placed.mCoverage.IsNull());
        EXPECT_EQ(placed.mKept, c.kept);
        EXPECT_EQ(placed.mDx, c.dx);
        EXPECT_EQ(placed.mDy, c.dy);
        GprScanlines filled(true);
        ASSERT_TRUE(copying.Fill(glyph.outline, glyph.matrix, toDevice, clip, filled));
        const GSharedObject<GprScanlines> moved = GprMoveIntoPlace(placed);
        EXPECT_EQ(PixelsOf(*moved), PixelsOf(filled));
        const GRectBase<int32_t>& a = moved->GetBounds();
        const GRectBase<int32_t>& b = filled.GetBounds();
        EXPECT_EQ(a.mX0, b.mX0);
        EXPECT_EQ(a.mY0, b.mY0);
        EXPECT_EQ(a.mX1, b.mX1);
        EXPECT_EQ(a.mY1, b.mY1);
        // Moving the store's coverage makes a set of its own; the store's stays as it was.
        if (c.kept)
            EXPECT_NE(moved.Get(), placed.mCoverage.Get());
        held.push_back(placed);
        expected.push_back(PixelsOf(filled));
    }
    EXPECT_EQ(cache.GetMisses(), 1);
    EXPECT_EQ(cache.GetHits(), 4);

    // Across the clip's edge: left out where reaches are not kept; else the pixels inside the
    // clip of the whole glyph (found by a cache of its own within a clip around it), as Fill
    // gives them, and kept for a clip it lies inside.
    const GMatrix across = PlacingMatrix(linear, glyph.matrix, 195.5, 60.6);
    {
        struct ReachesScope {
            ~ReachesScope() { GprGlyphCoverageCache::SetReachesKept(true); }
        } restore;
        GprGlyphCoverageCache::SetReachesKept(false);
        GprPlacedCoverage refused;
        EXPECT_FALSE(cache.Place(glyph.outline, glyph.matrix, across, clip, refused));
        EXPECT_TRUE(refused.mCoverage.IsNull());
    }
    GprPlacedCoverage cropped;
    ASSERT_TRUE(cache.Place(glyph.outline, glyph.matrix, across, clip, cropped));
    ASSERT_FALSE(cropped.mCoverage.IsNull());
    EXPECT_FALSE(cropped.mKept);
    GprGlyphCoverageCache alone;
    GprScanlines whole(true);
    ASSERT_TRUE(
        alone.Fill(glyph.outline, glyph.matrix, across, GRectBase<int32_t>(0, 0, 400, 200), whole));
    PixelMap inside;
    for (const auto& p : PixelsOf(whole))
        if (p.first.second < clip.mX1)
            inside.insert(p);
    EXPECT_FALSE(inside.empty());
    EXPECT_LT(inside.size(), PixelsOf(whole).size());
    EXPECT_EQ(PixelsOf(*cropped.mCoverage), inside);
    GprScanlines filled(true);
    ASSERT_TRUE(copying.Fill(glyph.outline, glyph.matrix, across, clip, filled));
    EXPECT_EQ(PixelsOf(filled), inside);
    const int64_t hits = cache.GetHits();
    GprPlacedCoverage kept;
    ASSERT_TRUE(
        cache.Place(glyph.outline, glyph.matrix, across, GRectBase<int32_t>(0, 0, 400, 200), kept));
    EXPECT_TRUE(kept.mKept);
    EXPECT_EQ(cache.GetHits(), hits + 1);
    EXPECT_EQ(PixelsOf(*GprMoveIntoPlace(kept)), PixelsOf(whole));
    // Wholly outside the clip: empty, missed from the kept reach of the first places' phase
    // alone.
    const int64_t misses = cache.GetMisses();
    for (const double x : {300.3, 301.3, 250.3}) {
        SCOPED_TRACE(x);
        GprPlacedCoverage missed;
        ASSERT_TRUE(cache.Place(glyph.outline, glyph.matrix,
                                PlacingMatrix(linear, glyph.matrix, x, 60.6), clip, missed));
        ASSERT_FALSE(missed.mCoverage.IsNull());
        EXPECT_TRUE(PixelsOf(*missed.mCoverage).empty());
    }
    EXPECT_EQ(cache.GetMisses(), misses);
    EXPECT_EQ(cache.GetMissedClips(), 3);

    placing.Clear();
    EXPECT_EQ(placing.GetEntryCount(GprGlyphCoverageStore::kOutline), 0);
    for (size_t i = 0; i < held.size(); ++i)
        EXPECT_EQ(PixelsOf(*GprMoveIntoPlace(held[i])), expected[i]) << i;
}

// A glyph at every edge of the clip, across it, with one row or column just inside it and just
// outside it: the whole glyph moved there and cropped to the clip, empty where it misses, its
// rows ordered and inside the clip, whether it is found there first (a cache of its own) or
// taken from an entry kept where it lies inside, filled or placed.
TEST_F(GprGlyphCoverageCacheTest, GlyphsAtEveryEdgeAreTheWholeGlyphCropped) {
    const GSharedObject<GOPage> page = mDoc->GetPage(0);
    const std::vector<PageGlyph> glyphs = GlyphsOfFirstText(*page);
    ASSERT_FALSE(glyphs.empty());
    const PageGlyph& glyph = glyphs[0];
    const double linear[4] = {12, 0, 0, -12};
    const GRectBase<int32_t> clip(0, 0, 100, 100);
    const double originX = 50.2;
    const double originY = 50.3;
    GprGlyphCoverageCache alone;
    GprScanlines whole(true);
    ASSERT_TRUE(alone.Fill(glyph.outline, glyph.matrix,
                           PlacingMatrix(linear, glyph.matrix, originX, originY),
                           GRectBase<int32_t>(-200, -200, 300, 300), whole));
    const PixelMap wholePixels = PixelsOf(whole);
    ASSERT_FALSE(wholePixels.empty());
    int32_t x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
    for (const auto& p : wholePixels) {
        y0 = std::min(y0, p.first.first);
        y1 = std::max(y1, p.first.first);
        x0 = std::min(x0, p.first.second);
        x1 = std::max(x1, p.first.second);
    }
    ASSERT_GT(y1 - y0, 2);
    ASSERT_GT(x1 - x0, 2);
    // Whole-pixel moves of the glyph from its origin, so that every place has the origin's phase.
    struct Move {
        const char* name;
        int32_t dx, dy;
    };
    const Move moves[] = {
        {"last row on the first", 0, clip.mY0 - y1},
        {"last row just above", 0, clip.mY0 - y1 - 1},
        {"across the top", 0, clip.mY0 - (y0 + y1) / 2},
        {"first row on the last", 0, clip.mY1 - 1 - y0},
        {"first row just below", 0, clip.mY1 - y0},
        {"across the bottom", 0, clip.mY1 - (y0 + y1) / 2},
        {"last column on the first", clip.mX0 - x1, 0},
        {"last column just left", clip.mX0 - x1 - 1, 0},
        {"across the left", clip.mX0 - (x0 + x1) / 2, 0},
        {"first column on the last", clip.mX1 - 1 - x0, 0},
        {"first column just right", clip.mX1 - x0, 0},
        {"across the right", clip.mX1 - (x0 + x1) / 2, 0},
        {"across the bottom right corner", clip.mX1 - (x0 + x1) / 2, clip.mY1 - (y0 + y1) / 2},
        {"far off", 500, 500},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.name);
        PixelMap expected;
        for (const auto& p : wholePixels) {
            const int32_t y = p.first.first + move.dy;
            const int32_t x = p.first.second + move.dx;
            if (y >= clip.mY0 && y < clip.mY1 && x >= clip.mX0 && x < clip.mX1)
                expected[{y, x}] = p.second;
        }
        const GMatrix there =
            PlacingMatrix(linear, glyph.matrix, originX + move.dx, originY + move.dy);
        for (const bool first : {true, false}) {
            SCOPED_TRACE(first ? "found there first" : "taken from an entry kept inside");
            for (const bool placing : {false, true}) {
                SCOPED_TRACE(placing ? "placed" : "filled");
                GprGlyphCoverageCache cache;
                if (!first) {
                    GprScanlines inside(true);
                    ASSERT_TRUE(cache.Fill(glyph.outline, glyph.matrix,
                                           PlacingMatrix(linear, glyph.matrix, originX, originY),
                                           clip, inside));
                    ASSERT_EQ(PixelsOf(inside), wholePixels);
                }
                GSharedObject<GprScanlines> given(new GprScanlines(true));
                if (placing) {
                    GprPlacedCoverage placed;
                    ASSERT_TRUE(cache.Place(glyph.outline, glyph.matrix, there, clip, placed));
                    given = GprMoveIntoPlace(placed);
                } else {
                    ASSERT_TRUE(cache.Fill(glyph.outline, glyph.matrix, there, clip, *given));
                }
                EXPECT_EQ(PixelsOf(*given), expected);
                EXPECT_TRUE(coveragetest::RowsOrderedAndInBounds(*given));
                for (int32_t i = 0; i < given->GetRowCount(); ++i) {
                    const int32_t y = given->GetRow(i).y;
                    EXPECT_TRUE(y >= clip.mY0 && y < clip.mY1) << "row " << y;
                }
                EXPECT_EQ(cache.GetMisses(), 1);
            }
        }
    }
}

// A Type 3 shape kept once and placed where the store keeps it, with the pixels it moves by, is
// the shape CopyShape gives at every place of its phase; where CopyShape gives none (another
// phase, a reach past the clip's edge, another description) none is placed, out untouched.
TEST_F(GprGlyphCoverageCacheTest, PlacedShapesAreTheShapesCopyGives) {
    GprGlyphCoverageCache cache;
    GBuffer glyph;
    glyph.Assign("T3s-shape", 9);
    const GRectBase<int32_t> clip(0, 0, 200, 200);
    // A skewed square of 13 by 10 pixels at a sub-pixel origin.
    const auto placementAt = [](double x, double y, GprGlyphCoverageCache::ShapePlacement& out) {
        return GprGlyphCoverageCache::PlaceShape(GMatrix(10, 0, 3, -10, x, y), out);
    };
    GprGlyphCoverageCache::ShapePlacement first;
    ASSERT_TRUE(placementAt(40.3, 60.6, first));
    GprScanlines shape(true);
    GprTransformedRectToScanlines(GRectBase<double>(0, 0, 1, 1), first.mPlaced, clip, shape);
    ASSERT_GT(shape.GetRowCount(), 5);
    cache.KeepShape(glyph, first, shape.GetBounds(), shape);

    struct Case {
        double x;
        double y;
        bool found;
    };
    const Case cases[] = {{40.3, 60.6, true},  {47.3, 60.6, true},   {40.3, 101.6, true},
                          {150.3, 20.6, true}, {40.55, 60.6, false}, {195.3, 60.6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        GprGlyphCoverageCache::ShapePlacement placement;
        ASSERT_TRUE(placementAt(c.x, c.y, placement));
        GprScanlines copied(true);
        ASSERT_EQ(cache.CopyShape(glyph, placement, clip, copied), c.found);
        GprPlacedCoverage placed;
        ASSERT_EQ(cache.PlaceKeptShape(glyph, placement, clip, placed), c.found);
        if (!c.found) {
            EXPECT_TRUE(placed.mCoverage.IsNull());
            continue;
        }
        EXPECT_TRUE(placed.mKept);
        EXPECT_EQ(placed.mDx, placement.mPixelX - first.mPixelX);
        EXPECT_EQ(placed.mDy, placement.mPixelY - first.mPixelY);
        const GSharedObject<GprScanlines> moved = GprMoveIntoPlace(placed);
        EXPECT_EQ(PixelsOf(*moved), PixelsOf(copied));
        const GRectBase<int32_t>& a = moved->GetBounds();
        const GRectBase<int32_t>& b = copied.GetBounds();
        EXPECT_EQ(a.mX0, b.mX0);
        EXPECT_EQ(a.mY0, b.mY0);
        EXPECT_EQ(a.mX1, b.mX1);
        EXPECT_EQ(a.mY1, b.mY1);
    }
    GBuffer other;
    other.Assign("T3s-other", 9);
    GprPlacedCoverage none;
    EXPECT_FALSE(cache.PlaceKeptShape(other, first, clip, none));
    EXPECT_TRUE(none.mCoverage.IsNull());
}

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
        {"Type 3 glyphs of one path, d1 and d0", 8, 150, false},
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

// The two bands of the wide page share the render's cache: every outline and every Type 3 shape
// described by its paths is found once for both.
TEST_F(GprGlyphCoverageCacheTest, BandsShareTheRendersGlyphs) {
    GprGlyphCoverageStore::Shared().Clear();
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
    // A, B and C at one phase, found in the first band and copied in both; D, whose path is
    // clipped by the glyph's own clip, kept under its procedure's address and so found again in
    // each band.
    EXPECT_EQ(cache->GetShapeMisses(), 5);
    EXPECT_EQ(cache->GetShapeCount(), 5);
    EXPECT_GT(cache->GetShapeHits(), 8);
}

// Type 3 stencil glyphs whose boxes reach past the band's edge (at the page's left edge, and
// across the edge of two bands) are painted from shapes as the other glyphs are, kept whole and
// copied by the renders that follow, rather than rendered into a raster of their own at every
// showing: a later render copies more shapes than with them left to rasters and finds no more
// anew, and its pixels stay within what a shape's place on the phase grid moves them by against
// the glyph raster (as the cache's pages do against the direct path).
TEST_F(GprGlyphCoverageCacheTest, Type3ShapesPastTheBandsEdgeAreKeptAndCopied) {
    struct Case {
        const char* name;
        std::string file;
        int32_t page;
        double dpi;
    };
    std::vector<Case> cases = {{"stencils across two bands", mFolder->Path("glyphs.pdf"), 6, 72}};
    if (testtools::CorpusPresent())
        cases.push_back({"a glyph at the page's edge",
                         testtools::CorpusPath("pdfjs/Type3WordSpacing.pdf"), 0, 150});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes[2];
        int64_t hits[2] = {0, 0};
        int64_t misses[2] = {0, 0};
        for (const bool pastBand : {false, true}) {
            GprObjectBlender::SetType3ShapesPastBand(pastBand);
            GprGlyphCoverageStore::Shared().Clear();
            GODocument doc(pikepdffixtures::PathOf(c.file));
            const GSharedObject<GOPage> page = doc.GetPage(c.page);
            renderfixtures::SelectAll(*page);
            // The first render keeps the shapes, the second copies them.
            for (int32_t render = 0; render < 2; ++render) {
                GprRenderedImage::GuardHolder none;
                GprRenderedImage image(page.Get(), renderfixtures::MediaBoxOf(*page),
                                       GprResolutionSettings(c.dpi), renderfixtures::WhiteRGB(), 1,
                                       nullptr, none);
                GprRenderedImageColorStream stream(&image,
                                                   GprRenderedImageColorStream::kAllChannels, -1);
                bytes[pastBand] = renderfixtures::ReadAll(stream, 1 << 20);
                const GprGlyphCoverageCache* cache = image.GetGlyphCache();
                ASSERT_NE(cache, nullptr);
                hits[pastBand] = cache->GetShapeHits();
                misses[pastBand] = cache->GetShapeMisses();
            }
        }
        GprObjectBlender::SetType3ShapesPastBand(true);
        EXPECT_GT(hits[1], hits[0]);
        // None found anew but those kept under their procedure's address (a glyph clipped by a
        // clip of its own), found again in every render either way.
        EXPECT_EQ(misses[1], misses[0]);
        ASSERT_EQ(bytes[0].size(), bytes[1].size());
        ASSERT_FALSE(bytes[0].empty());
        int32_t worst = 0;
        int64_t sum = 0;
        int64_t inked = 0;
        for (size_t i = 0; i < bytes[0].size(); ++i) {
            const int32_t d = std::abs(int32_t(bytes[0][i]) - int32_t(bytes[1][i]));
            worst = std::max(worst, d);
            sum += d;
            inked += bytes[0][i] < 255 ? 1 : 0;
        }
        ASSERT_GT(inked, 1000);
        EXPECT_LE(worst, 96);
        EXPECT_LE(double(sum) / double(inked), 12.0);
    }
}

// Renders that follow others copy the glyphs those kept in the process's store, and their pixels
// are those of a render that found every glyph afresh, bit for bit: after the same page, after
// the page of a second document open on the same file (other font objects, equal glyphs), after
// the page at another resolution (other matrices), after the page moved by a fraction of a pixel
// (other phases), and after other pages of the same fonts.
TEST_F(GprGlyphCoverageCacheTest, LaterRendersMatchARenderOfAnEmptyStore) {
    GODocument second(pikepdffixtures::PathOf(mFolder->Path("glyphs.pdf")));
    struct Render {
        bool second;
        int32_t page;
        double dpi;
        double shift;
    };
    struct Case {
        const char* name;
        Render target;
        std::vector<Render> before;
    };
    const Case cases[] = {
        {"TrueType again", {false, 0, 150, 0}, {{false, 0, 150, 0}}},
        {"TrueType of a second document", {true, 0, 150, 0}, {{false, 0, 150, 0}}},
        {"TrueType after 100 dpi", {false, 0, 150, 0}, {{false, 0, 100, 0}}},
        {"TrueType moved a third of a pixel", {false, 0, 150, 0.33}, {{false, 0, 150, 0}}},
        {"CFF after Type 1 and TrueType",
         {false, 2, 150, 0},
         {{false, 1, 150, 0}, {false, 0, 150, 0}}},
        {"grid moved a quarter pixel", {false, 3, 72, 0.25}, {{false, 3, 72, 0}}},
        {"grid after the font pages", {true, 3, 72, 0}, {{false, 0, 72, 0}, {false, 1, 72, 0}}},
        {"Type 3 again", {false, 4, 150, 0}, {{false, 4, 150, 0}}},
        {"Type 3 stencils of a second document", {true, 5, 150, 0}, {{false, 5, 150, 0}}},
        {"Type 3 stencils after 100 dpi", {false, 5, 150, 0}, {{false, 5, 100, 0}}},
        {"Type 3 stencils moved a third of a pixel", {false, 5, 150, 0.33}, {{false, 5, 150, 0}}},
        {"Type 3 grid moved a quarter pixel", {false, 7, 72, 0.25}, {{false, 7, 72, 0}}},
        {"Type 3 grid after the stencil page", {true, 7, 72, 0}, {{false, 5, 72, 0}}},
        {"d1 and d0 glyphs of one path again", {true, 8, 150, 0}, {{false, 8, 150, 0}}},
    };
    GprGlyphCoverageStore& store = GprGlyphCoverageStore::Shared();
    const auto render = [&](const Render& r) {
        return RenderPageOf(r.second ? second : *mDoc, r.page, r.dpi, r.shift);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.Clear();
        const std::vector<uint8_t> fresh = render(c.target);
        ASSERT_FALSE(fresh.empty());
        store.Clear();
        for (const Render& r : c.before)
            render(r);
        const int64_t kept = store.GetBytes();
        ASSERT_GT(kept, 0);
        const std::vector<uint8_t> later = render(c.target);
        ASSERT_EQ(later.size(), fresh.size());
        EXPECT_EQ(pictureloops::CompareBytes(fresh, later, 255).differing, size_t(0));
    }
}

// A glyph procedure changed in the document after a render (its square's path now also stroked,
// 80 units wide) is painted as changed by the next render, as a render of an empty store paints
// it, not as the shape the first render kept.
TEST_F(GprGlyphCoverageCacheTest, ChangedType3GlyphIsFoundAgain) {
    GprGlyphCoverageStore& store = GprGlyphCoverageStore::Shared();
    store.Clear();
    const GSharedObject<GOPage> page = mDoc->GetPage(4);
    const std::vector<uint8_t> before = RenderPageOf(*mDoc, 4, 150, 0);
    const int32_t shapes = store.GetEntryCount(GprGlyphCoverageStore::kShape);
    ASSERT_GT(shapes, 0);

    GOPath* square = nullptr;
    GOContent* content = page->GetContent();
    for (int32_t i = 0; content && i < content->GetCount() && !square; ++i) {
        auto* text = dynamic_cast<GOText*>(content->GetAt(i));
        auto* font = text ? dynamic_cast<GOType3FontResource*>(text->GetFontResource()) : nullptr;
        GOType3GlyphContent* glyph = font ? font->GetGlyphContentForCode('A') : nullptr;
        if (glyph && !glyph->IsColored() && glyph->GetCount() == 1)
            square = dynamic_cast<GOPath*>(glyph->GetAt(0));
    }
    ASSERT_NE(square, nullptr);
    square->SetLineWidth(80);
    square->SetPaintStroke(true);

    const std::vector<uint8_t> changed = RenderPageOf(*mDoc, 4, 150, 0);
    EXPECT_GT(store.GetEntryCount(GprGlyphCoverageStore::kShape), shapes);
    store.Clear();
    const std::vector<uint8_t> fresh = RenderPageOf(*mDoc, 4, 150, 0);
    ASSERT_EQ(changed.size(), fresh.size());
    ASSERT_EQ(before.size(), fresh.size());
    EXPECT_NE(before, fresh) << "the change shows in no pixel";
    EXPECT_EQ(pictureloops::CompareBytes(fresh, changed, 255).differing, size_t(0));
}

// The glyph's shape in the text's colour: the one path of the Type 3 glyph of page 10.
GOPath* OnePathOfPage10(GODocument& doc) {
    const GSharedObject<GOPage> page = doc.GetPage(9);
    GOContent* content = page->GetContent();
    for (int32_t i = 0; content && i < content->GetCount(); ++i) {
        auto* text = dynamic_cast<GOText*>(content->GetAt(i));
        auto* font = text ? dynamic_cast<GOType3FontResource*>(text->GetFontResource()) : nullptr;
        GOType3GlyphContent* glyph = font ? font->GetGlyphContentForCode('A') : nullptr;
        if (glyph && glyph->GetCount() == 1)
            return dynamic_cast<GOPath*>(glyph->GetAt(0));
    }
    return nullptr;
}

// One thing the shape of a Type 3 glyph's path is found from changed after a render (the path
// filled and stroked 40 units wide, butt caps, miter joins, limit 10, solid, nonzero, an open
// sub-path with a curve around a triangle): the next render paints the glyph as a render of an
// empty store does, not as the shape the first render kept.
TEST_F(GprGlyphCoverageCacheTest, EachChangeOfAType3GlyphsPathIsPaintedAsChanged) {
    const auto none = [](GOPath&) {};
    const auto dashed = [](double phase) {
        return [phase](GOPath& path) {
            GTable<double> dashes;
            dashes.Append(60);
            dashes.Append(40);
            path.SetDash(dashes, phase);
        };
    };
    struct Case {
        const char* name;
        std::function<void(GOPath&)> before;
        std::function<void(GOPath&)> change;
    };
    const Case cases[] = {
        {"line width", none, [](GOPath& path) { path.SetLineWidth(70); }},
        {"line cap", none, [](GOPath& path) { path.SetLineCap(2); }},
        {"line join", none, [](GOPath& path) { path.SetLineJoin(1); }},
        {"miter limit", none, [](GOPath& path) { path.SetMiterLimit(1.2); }},
        {"dash array", none, dashed(0)},
        {"dash phase", dashed(0), dashed(50)},
        {"fill rule", none, [](GOPath& path) { path.SetPaintFill(2); }},
        {"fill flag", none, [](GOPath& path) { path.SetPaintFill(0); }},
        {"stroke flag", none, [](GOPath& path) { path.SetPaintStroke(false); }},
        {"flatness", none, [](GOPath& path) { path.SetFlatness(100); }},
        {"matrix", none, [](GOPath& path) { path.SetMatrix(GMatrix(0.8, 0, 0, 0.8, 40, 40)); }},
        {"a point", none,
         [](GOPath& path) {
             GOSubPath* sub = path.GetSubPath(0);
             sub->SetMoveTo({60, 80});
             sub->LineTo({540, 80});
             sub->LineTo({300, 470});
             sub->CurveTo({120, 400}, {180, 200}, {100, 250});
         }},
    };
    GprGlyphCoverageStore& store = GprGlyphCoverageStore::Shared();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GODocument doc(pikepdffixtures::PathOf(mFolder->Path("glyphs.pdf")));
        GOPath* path = OnePathOfPage10(doc);
        ASSERT_NE(path, nullptr);
        c.before(*path);
        store.Clear();
        const std::vector<uint8_t> before = RenderPageOf(doc, 9, 150, 0);
        ASSERT_GT(store.GetEntryCount(GprGlyphCoverageStore::kShape), 0);
        c.change(*path);
        const std::vector<uint8_t> changed = RenderPageOf(doc, 9, 150, 0);
        store.Clear();
        const std::vector<uint8_t> fresh = RenderPageOf(doc, 9, 150, 0);
        ASSERT_EQ(changed.size(), fresh.size());
        ASSERT_EQ(before.size(), fresh.size());
        EXPECT_NE(before, fresh) << "the change shows in no pixel";
        EXPECT_EQ(pictureloops::CompareBytes(fresh, changed, 255).differing, size_t(0));
    }
}

// A glyph procedure of 20,000 paths (described path by path it would take some 3.6 MB) shown at
// ten sizes beside text: the store keeps no such description, lets no glyph go to make room, and
// a render that follows paints the page as a render of an empty store does.
TEST_F(GprGlyphCoverageCacheTest, AGlyphOfManyPathsCrowdsNoGlyphOut) {
    GprGlyphCoverageStore& store = GprGlyphCoverageStore::Shared();
    store.Clear();
    const int64_t evictions = store.GetEvictions();
    const std::vector<uint8_t> fresh = RenderPageOf(*mDoc, 10, 150, 0);
    ASSERT_FALSE(fresh.empty());
    EXPECT_EQ(store.GetEvictions(), evictions);
    EXPECT_EQ(store.GetEntryCount(GprGlyphCoverageStore::kShape), 10);
    EXPECT_GT(store.GetEntryCount(GprGlyphCoverageStore::kOutline), 20);
    // Less than a single description of the procedure.
    EXPECT_LT(store.GetBytes(), int64_t(20000) * 180);
    const std::vector<uint8_t> later = RenderPageOf(*mDoc, 10, 150, 0);
    ASSERT_EQ(later.size(), fresh.size());
    EXPECT_EQ(pictureloops::CompareBytes(fresh, later, 255).differing, size_t(0));
}

// One glyph at many sizes (6 to 200 pixels an em in steps of half a pixel) through a store of
// 1 MiB: the bytes never pass the budget, the oldest sizes go (the first is found again), the
// latest stay, and a size shown at every step stays however many others come.
TEST_F(GprGlyphCoverageCacheTest, ManySizesOfOneGlyphStayWithinTheBudget) {
    const GSharedObject<GOPage> page = mDoc->GetPage(0);
    const std::vector<PageGlyph> glyphs = GlyphsOfFirstText(*page);
    ASSERT_FALSE(glyphs.empty());
    const PageGlyph& glyph = glyphs[1];
    GprGlyphCoverageStore store(int64_t(1) << 20);
    GprGlyphCoverageCache cache(store);
    const GRectBase<int32_t> clip(0, 0, 400, 400);
    const auto show = [&](double em) {
        const double linear[4] = {em, 0, 0, -em};
        GprScanlines out(true);
        return cache.Fill(glyph.outline, glyph.matrix,
                          PlacingMatrix(linear, glyph.matrix, 100.3, 300.6), clip, out);
    };
    ASSERT_TRUE(show(12));
    int64_t kept = 0;
    for (double em = 6; em <= 200; em += 0.5) {
        SCOPED_TRACE(em);
        ASSERT_TRUE(show(em));
        const int64_t hits = cache.GetHits();
        ASSERT_TRUE(show(12));
        ASSERT_EQ(cache.GetHits(), hits + 1);
        ASSERT_LE(store.GetBytes(), store.GetBudget());
        kept = std::max(kept, store.GetBytes());
    }
    EXPECT_GT(store.GetEvictions(), 0);
    EXPECT_GT(kept, store.GetBudget() / 2);
    const int64_t misses = cache.GetMisses();
    ASSERT_TRUE(show(200));
    EXPECT_EQ(cache.GetMisses(), misses);
    ASSERT_TRUE(show(6));
    EXPECT_EQ(cache.GetMisses(), misses + 1);
}

// The low-memory message lets every glyph of the stores go.
TEST_F(GprGlyphCoverageCacheTest, LowMemoryLetsTheGlyphsGo) {
    RenderPageOf(*mDoc, 0, 150, 0);
    GprGlyphCoverageStore own;
    GprGlyphCoverageCache cache(own);
    const GSharedObject<GOPage> page = mDoc->GetPage(0);
    const std::vector<PageGlyph> glyphs = GlyphsOfFirstText(*page);
    ASSERT_FALSE(glyphs.empty());
    const double linear[4] = {12, 0, 0, -12};
    GprScanlines out(true);
    ASSERT_TRUE(cache.Fill(glyphs[0].outline, glyphs[0].matrix,
                           PlacingMatrix(linear, glyphs[0].matrix, 100.3, 100.6),
                           GRectBase<int32_t>(0, 0, 300, 300), out));
    ASSERT_GT(GprGlyphCoverageStore::Shared().GetBytes(), 0);
    ASSERT_GT(own.GetBytes(), 0);
    GSendLowMemoryNotification();
    for (const GprGlyphCoverageStore* store : {&GprGlyphCoverageStore::Shared(), &own}) {
        EXPECT_EQ(store->GetBytes(), 0);
        EXPECT_EQ(store->GetEntryCount(GprGlyphCoverageStore::kOutline), 0);
        EXPECT_EQ(store->GetEntryCount(GprGlyphCoverageStore::kShape), 0);
    }
}

// The low-memory message comes while an entry is copied (a row of the copy needs the heap): the
// entries go, the one being copied once the copy is done, and the copy is the glyph swept where
// it stands.
TEST(GprGlyphCoverageStoreLowMemoryTest, LowMemoryWhileAnEntryIsCopied) {
    GprGlyphCoverageStore store;
    GprGlyphCoverageCache cache(store);
    GOPathSegments tri;
    tri.MoveTo({0, 0});
    tri.LineTo({180.3, 0});
    tri.LineTo({90.1, 170.7});
    tri.ClosePath();
    const GRectBase<int32_t> clip(0, 0, 1000, 1000);
    const GMatrix there(1, 0, 0, 1, 30.25, 10.25);
    GprScanlines first(true);
    ASSERT_TRUE(cache.Fill(tri, GMatrix(), GMatrix(1, 0, 0, 1, 10.25, 10.25), clip, first));
    ASSERT_GT(store.GetBytes(), 0);
    // The next line object comes from the heap.
    GAllocator::Get().ReleaseFree(-1);
    GAllocator::InjectHeapFailures(1);
    GprScanlines out(true);
    bool filled = false;
    try {
        filled = cache.Fill(tri, GMatrix(), there, clip, out);
    } catch (...) {
        GAllocator::InjectHeapFailures(0);
        throw;
    }
    GAllocator::InjectHeapFailures(0);
    ASSERT_TRUE(filled);
    EXPECT_EQ(cache.GetHits(), 1);
    EXPECT_EQ(store.GetBytes(), 0);
    EXPECT_EQ(store.GetEntryCount(GprGlyphCoverageStore::kOutline), 0);
    GprGlyphCoverageStore empty;
    GprGlyphCoverageCache fresh(empty);
    GprScanlines swept(true);
    ASSERT_TRUE(fresh.Fill(tri, GMatrix(), there, clip, swept));
    EXPECT_EQ(fresh.GetMisses(), 1);
    EXPECT_EQ(PixelsOf(out), PixelsOf(swept));
    EXPECT_TRUE(coveragetest::RowsOrderedAndInBounds(out));
}

} // namespace gprglyphcoveragecachetest
