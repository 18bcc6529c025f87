// The object blender's text of ordinary fonts: glyph after glyph, each with a fill and a stroke
// coverage of its own, later glyphs knocking out earlier ones when the text knocks out; glyphs
// only filled are painted together. Type 3 text goes to GprObjectBlenderType3.cpp.
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "graphics/render/GprClipOutlines.h"
#include "graphics/render/GprGlyphCoverageCache.h"
#include "graphics/render/GprObjectBlender.h"
#include "graphics/render/GprPathCoverage.h"
#include "graphics/render/GprScanlines.h"
#include "graphics/render/GprSoftMaskResult.h"
#include "graphics/render/GprVertexStorage.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextIterator.h"
#include "model/resources/GOType3FontResource.h"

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
    // One coverage per glyph and one more for the knockout's shift, grown as the glyphs are
    // read: counting the glyphs first would read them all twice.
    std::vector<GSharedObject<GprScanlines>> fill;
    std::vector<GSharedObject<GprScanlines>> stroke;
    fill.emplace_back(new GprScanlines(antiAliased));
    stroke.emplace_back(new GprScanlines(antiAliased));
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
