// The object blender's text of ordinary fonts: glyph after glyph, each with a fill and a stroke
// coverage of its own, later glyphs knocking out earlier ones when the text knocks out; glyphs
// only filled are painted together, those of the render's glyph cache from the coverages its
// store keeps, moved as they are painted. Type 3 text goes to GprObjectBlenderType3.cpp.
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "graphics/render/GprClipOutlines.h"
#include "graphics/render/GprCoveragePainting.h"
#include "graphics/render/GprDenseCoverage.h"
#include "graphics/render/GprGlyphCoverageCache.h"
#include "graphics/render/GprObjectBlender.h"
#include "graphics/render/GprPathCoverage.h"
#include "graphics/render/GprRenderLimits.h"
#include "graphics/render/GprScanline.h"
#include "graphics/render/GprScanlines.h"
#include "graphics/render/GprSoftMaskResult.h"
#include "graphics/render/GprVertexStorage.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextIterator.h"
#include "model/resources/GOType3FontResource.h"

#include <algorithm>
#include <memory>
#include <vector>

void GprObjectBlender::VisitText(GOText* text) {
    try {
        PaintText(text);
    } catch (const GException& e) {
        LeaveOut("text", nullptr, e);
    }
}

void GprObjectBlender::RecordSubstitute(GOText& text) {
    GOFontResource* font = text.GetFontResource();
    GString substitute;
    if (!font || !font->GetSubstituteName(substitute))
        return;
    GString name;
    try {
        font->GetFontName(name, true);
    } catch (const GException&) {
        name = GString();
    }
    mOmissions->RecordSubstitute(font, name, substitute);
}

namespace {

// A text's list of placed glyphs is sized for no more glyphs than this at once (a text of more
// grows it as its glyphs are read): a hostile file's long strings reserve nothing they do not
// fill.
constexpr int64_t kMostGlyphsReserved = 4096;

// The number of the text's codes: no fewer than its glyphs, every glyph taking at least one.
int64_t CodeCount(GOText& text) {
    int64_t count = 0;
    const int32_t segments = text.GetSegmentCount();
    for (int32_t i = 0; i < segments; ++i)
        count += text.GetSegmentCodes(i).Length();
    return count;
}

} // namespace

void GprObjectBlender::PaintText(GOText* text) {
    if (!text || !IsSelectedForPainting(*text))
        return;
    const bool fills = text->IsTextFilled();
    const bool strokes = text->IsTextStroked();
    // Invisible text (and text that only clips) paints nothing, Type 3 glyphs included.
    if (!fills && !strokes)
        return;
    if (dynamic_cast<GOType3FontResource*>(text->GetFontResource())) {
        PaintType3Text(*text);
        return;
    }
    const GprSoftMaskResult mask = SoftMaskOf(*text);
    const bool antiAliased = GetAntiAliasing() != 0;
    const GMatrix font = GprFontMatrixOf(*text);
    const GMatrix device = PatternBaseMatrix();
    const bool tolerant = mOptions[0] != 0;
    GOTextIterator glyphs = text->CreateTextIterator();
    int32_t k = 0;
    bool substituted = false;
    GMatrix toDevice = text->GetMatrix();
    toDevice.Concat(device);
    // Outlines that are only filled are flattened for the device; a stroke keeps the finer
    // steps its joins need.
    const double stretch = strokes ? 0 : GprMatrixStretch(toDevice);
    // Glyphs that are only filled take their coverage from the render's glyph cache where it
    // holds them.
    GprGlyphCoverageCache* cache = fills && !strokes && antiAliased ? GlyphCache() : nullptr;
    const bool fromCache = cache && sGlyphCoveragesInPlace;
    // One coverage per glyph and one more for the knockout's shift, grown as the glyphs are
    // read: counting the glyphs first would read them all twice. Glyphs placed from the cache
    // take none of them (the first pair is made for them only with the lists not sized once).
    std::vector<GSharedObject<GprScanlines>> fill;
    std::vector<GSharedObject<GprScanlines>> stroke;
    if (!fromCache || !sGlyphListsSizedOnce) {
        fill.emplace_back(new GprScanlines(antiAliased));
        stroke.emplace_back(new GprScanlines(antiAliased));
    }
    if (fromCache) {
        // The cached glyphs are painted from the store's coverages where they are kept.
        std::vector<GprPlacedCoverage> placed;
        if (sGlyphListsSizedOnce)
            placed.reserve(size_t(std::min<int64_t>(CodeCount(*text), kMostGlyphsReserved)));
        while (glyphs.Next()) {
            GprGlyphOutline glyph;
            substituted = GprResolveGlyphOutline(glyphs, font, tolerant, glyph) || substituted;
            placed.emplace_back();
            GprPlacedCoverage& one = placed.back();
            if (cache->Place(*glyph.mOutline, glyph.mMatrix, toDevice, GetBand(), one))
                continue;
            GprVertexStorage storage;
            storage.SetFillFlattening(stretch);
            GprPathToVertices(*glyph.mOutline, &glyph.mMatrix, storage, false);
            mLimits->CountPathVertices(storage.TotalVertices());
            one.mCoverage = new GprScanlines(true);
            GprFillCoverage(storage, toDevice, kGprNonZero, GetBand(), *one.mCoverage);
        }
        if (substituted)
            RecordSubstitute(*text);
        if (placed.empty())
            return;
        if (text->GetTextKnockout())
            KnockOutPlacedGlyphs(placed.data(), int32_t(placed.size()));
        PaintPlacedGlyphFills(*text, mask, placed.data(), int32_t(placed.size()));
        return;
    }
    while (glyphs.Next()) {
        fill.emplace_back(new GprScanlines(antiAliased));
        stroke.emplace_back(new GprScanlines(antiAliased));
        GprGlyphOutline glyph;
        substituted = GprResolveGlyphOutline(glyphs, font, tolerant, glyph) || substituted;
        if (cache &&
            cache->Fill(*glyph.mOutline, glyph.mMatrix, toDevice, GetBand(), *fill[size_t(k)])) {
            ++k;
            continue;
        }
        GprVertexStorage storage;
        storage.SetFillFlattening(stretch);
        GprPathToVertices(*glyph.mOutline, &glyph.mMatrix, storage, false);
        // Outlines the cache does not hold are made again in every tiling cell that paints them.
        mLimits->CountPathVertices(storage.TotalVertices());
        if (fills)
            GprFillCoverage(storage, toDevice, kGprNonZero, GetBand(), *fill[size_t(k)]);
        if (strokes)
            GprStrokeTextCoverage(*text, storage, device, GetBand(), *stroke[size_t(k)]);
        ++k;
    }
    if (substituted)
        RecordSubstitute(*text);
    const int32_t count = k;
    if (count == 0)
        return;
    int32_t first = 0;
    if (text->GetTextKnockout()) {
        // Every glyph keeps only what no later glyph covers.
        std::vector<GprScanlines*> fills;
        std::vector<GprScanlines*> strokes;
        for (int32_t i = 0; i <= count; ++i) {
            fills.push_back(fill[size_t(i)].Get());
            strokes.push_back(stroke[size_t(i)].Get());
        }
        GprScanlines::KnockOutGlyphs(fills.data(), strokes.data(), count);
        first = 1;
    }
    if (!strokes) {
        std::vector<GprScanlines*> glyphFills;
        for (int32_t i = first; i < first + count; ++i)
            glyphFills.push_back(fill[size_t(i)].Get());
        PaintGlyphFills(*text, mask, glyphFills.data(), count);
        return;
    }
    for (int32_t i = first; i < first + count; ++i)
        PaintElement(*text, mask, fill[size_t(i)].Get(), stroke[size_t(i)].Get());
}

namespace {

// Whether a row of one placed coverage reaches a column of the other's row of the same y, the
// rows' extents from their first span's start to their last span's end (from their runs of
// bytes where told and both have them).
bool PlacedRowsMeet(const GprPlacedCoverage& a, const GprPlacedCoverage& b, bool byRuns) {
    // From the runs of bytes where both come with those of their very coverages.
    if (byRuns && !a.mDense.IsNull() && !b.mDense.IsNull() &&
        a.mDense->GetSource() == a.mCoverage.Get() && b.mDense->GetSource() == b.mCoverage.Get())
        return GprDenseCoverage::RowsMeet(*a.mDense, *b.mDense, a.mDx, a.mDy, b.mDx, b.mDy);
    return GprScanlines::RowsMeet(*a.mCoverage, *b.mCoverage, a.mDx, a.mDy, b.mDx, b.mDy);
}

} // namespace

void GprObjectBlender::KnockOutPlacedGlyphs(GprPlacedCoverage* fills, int32_t count) {
    // A glyph none of whose rows meets another glyph's row of the same y stays whole and leaves
    // every other whole: only the glyphs whose rows meet take part, in their order.
    struct Extent {
        int64_t x0, y0, x1, y1;
        int32_t index;
    };
    std::vector<Extent> extents;
    if (sGlyphListsSizedOnce)
        extents.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        const GprScanlines* coverage = fills[i].mCoverage.Get();
        if (GprIsEmptyCoverage(coverage))
            continue;
        const GRectBase<int32_t>& b = coverage->GetBounds();
        extents.push_back({int64_t(b.mX0) + fills[i].mDx, int64_t(b.mY0) + fills[i].mDy,
                           int64_t(b.mX1) + fills[i].mDx, int64_t(b.mY1) + fills[i].mDy, i});
    }
    std::sort(extents.begin(), extents.end(),
              [](const Extent& a, const Extent& b) { return a.x0 < b.x0; });
    std::vector<bool> meets(size_t(count), false);
    for (size_t a = 0; a < extents.size(); ++a) {
        // The bounds' far edges are exclusive.
        for (size_t b = a + 1; b < extents.size() && extents[b].x0 < extents[a].x1; ++b) {
            const int32_t i = extents[a].index;
            const int32_t j = extents[b].index;
            if (extents[a].y0 < extents[b].y1 && extents[b].y0 < extents[a].y1 &&
                (!meets[size_t(i)] || !meets[size_t(j)]) &&
                PlacedRowsMeet(fills[i], fills[j], sKnockoutMeetingByRuns)) {
                meets[size_t(i)] = true;
                meets[size_t(j)] = true;
            }
        }
    }
    std::vector<int32_t> taking;
    if (sGlyphListsSizedOnce)
        taking.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i)
        if (meets[size_t(i)])
            taking.push_back(i);
    if (taking.empty())
        return;
    const int32_t n = int32_t(taking.size());
    std::vector<GSharedObject<GprScanlines>> fill;
    std::vector<GSharedObject<GprScanlines>> stroke;
    std::vector<GprScanlines*> fillSets;
    std::vector<GprScanlines*> strokeSets;
    if (sGlyphListsSizedOnce) {
        fill.reserve(size_t(n) + 1);
        stroke.reserve(size_t(n) + 1);
        fillSets.reserve(size_t(n) + 1);
        strokeSets.reserve(size_t(n) + 1);
    }
    for (int32_t k = 0; k <= n; ++k) {
        fill.push_back(k < n ? GprMoveIntoPlace(fills[taking[size_t(k)]])
                             : GSharedObject<GprScanlines>(new GprScanlines(true)));
        stroke.emplace_back(new GprScanlines(true));
        fillSets.push_back(fill.back().Get());
        strokeSets.push_back(stroke.back().Get());
    }
    // A glyph that met none stays as it was placed (painted where the store keeps it, with its
    // runs of bytes), unless told to take its copy.
    std::unique_ptr<bool[]> whole(new bool[size_t(n)]);
    GprScanlines::KnockOutGlyphs(fillSets.data(), strokeSets.data(), n, whole.get());
    for (int32_t k = 0; k < n; ++k) {
        GprPlacedCoverage& one = fills[taking[size_t(k)]];
        // Only where the knockout took a copy: a coverage moved into place as it is (neither the
        // store's nor moved) gave its rows to the knockout's result.
        if (whole[size_t(k)] && sWholeKnockoutGlyphsPlaced &&
            one.mCoverage.Get() != fillSets[size_t(k)])
            continue;
        one.mCoverage = fill[size_t(k) + 1];
        one.mDense = GSharedObject<GprDenseCoverage>();
        one.mDx = 0;
        one.mDy = 0;
        one.mKept = false;
    }
}
