/*
 * Collects the outlines of clip paths, painted paths and text glyphs in a vertex storage. Paths go
 * sub-path by sub-path with no matrix applied, while each glyph is first resolved to an outline
 * and a matrix and then appended through that matrix. Glyph functions work on the iterator's
 * current glyph, so Next must have succeeded before they are called.
 */
#include "graphics/render/GprClipOutlines.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "core/streams/GException.h"
#include "graphics/render/GprPathCoverage.h"
#include "graphics/render/GprSimpleException.h"
#include "graphics/render/GprVertexStorage.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "model/elements/GOTextBase.h"
#include "model/elements/GOTextIterator.h"

#include <cmath>
#include <limits>

namespace {

// Null sub-paths are skipped; the others are appended in index order.
void SubPathsToVertices(const GOPathBase& path, GprVertexStorage& storage, bool roundCap) {
    for (int32_t i = 0; i < path.GetSubPathCount(); ++i) {
        const GOSubPath* subPath = path.GetSubPath(i);
        if (subPath)
            GprPathToVertices(subPath->GetSegments(), nullptr, storage, roundCap);
    }
}

// Two nested rectangles in the glyph box: a glyph that has no outline still shows where it is.
void PlaceholderOfBox(const GRectBase<double>& box, GOPathSegments& out) {
    // All insets derive from the width, the vertical ones included. A box from (0, 0) to (10, 20)
    // has w = 10 and gives an outer rectangle of x 1 to 9, y 0 to 20 and an inner one of x 2 to 8,
    // y 1 to 19.
    double w = box.mX1 - box.mX0;
    if (!std::isfinite(w))
        w = std::numeric_limits<double>::infinity();
    out.AddRect(GRectBase<double>(box.mX0 + 0.1 * w, box.mY0, box.mX1 - 0.1 * w, box.mY1));
    out.AddRect(GRectBase<double>(box.mX0 + 0.2 * w, box.mY0 + 0.1 * w, box.mX1 - 0.2 * w,
                                  box.mY1 - 0.1 * w));
}

} // namespace

void GprClipPathToVertices(const GOClipPath& clipPath, GprVertexStorage& storage) {
    SubPathsToVertices(clipPath, storage, false);
}

void GprPathToVerticesForPaint(const GOPath& path, const GMatrix& device,
                               GprVertexStorage& storage) {
    GMatrix toDevice = device;
    // The combined matrix only sets how finely curves are flattened; the vertices themselves stay
    // in path space. It has to be set before the sub-paths are appended.
    toDevice.PreConcat(path.GetMatrix());
    GprSetPathFlattening(storage, toDevice, path.GetFlatness(), path.IsStroked(),
                         path.GetLineWidth());
    SubPathsToVertices(path, storage, path.IsStroked() && path.GetLineCap() == 1);
}

bool GprResolveGlyphOutline(GOTextIterator& glyphs, const GMatrix& font, bool tolerant,
                            GprGlyphOutline& out) {
    out.mOutline = nullptr;
    if (!tolerant) {
        out.mOutline = glyphs.GetGlyphOutline();
    } else {
        // In tolerant mode a GException from the font counts as a missing outline, so the glyph
        // goes on to the substitute and then the placeholder.
        try {
            out.mOutline = glyphs.GetGlyphOutline();
        } catch (const GException&) {
            out.mOutline = nullptr;
        }
    }
    out.mMatrix = glyphs.GetGlyphMatrix();
    out.mMatrix.PreConcat(font);
    bool substituted = false;
    if (!out.mOutline) {
        double scale = 1;
        out.mOutline = glyphs.GetSubstituteGlyphOutline(scale);
        if (out.mOutline) {
            substituted = true;
            // The scale affects x only and is applied before the font and glyph matrices, so it
            // changes the width of the substitute in its own space.
            out.mMatrix.PreConcat(GMatrix(scale, 0, 0, 1, 0, 0));
        } else if (!tolerant) {
            throw GprSimpleException(GprSimpleException::kMissingGlyphs);
        }
    }
    // Reached without an outline only in tolerant mode, since the strict branch above has thrown
    // by then.
    if (!out.mOutline) {
        out.mPlaceholder = GOPathSegments();
        PlaceholderOfBox(glyphs.GetGlyphBox(), out.mPlaceholder);
        // This points into the result itself, so a member-wise copy would still refer to the
        // placeholder of its source; the struct therefore forbids copying.
        out.mOutline = &out.mPlaceholder;
    }
    return substituted;
}

bool GprGlyphToVertices(GOTextIterator& glyphs, const GMatrix& font, GprVertexStorage& storage,
                        bool tolerant) {
    GprGlyphOutline glyph;
    const bool substituted = GprResolveGlyphOutline(glyphs, font, tolerant, glyph);
    GprPathToVertices(*glyph.mOutline, &glyph.mMatrix, storage, false);
    return substituted;
}

GMatrix GprFontMatrixOf(const GOTextBase& text) {
    GMatrix font;
    if (GOFontResource* resource = text.GetFontResource()) {
        // Preset to the identity before GetFontMatrix is handed the array.
        double m[6] = {1, 0, 0, 1, 0, 0};
        resource->GetFontMatrix(m);
        font = GMatrix(m[0], m[1], m[2], m[3], m[4], m[5]);
    }
    return font;
}

void GprClipTextToVertices(const GOTextBase& text, GprVertexStorage& storage, bool tolerant) {
    // Read once, as the font matrix is the same for each glyph of the text.
    const GMatrix font = GprFontMatrixOf(text);
    GOTextIterator glyphs = text.CreateTextIterator();
    while (glyphs.Next())
        GprGlyphToVertices(glyphs, font, storage, tolerant);
}
