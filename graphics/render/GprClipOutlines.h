#pragma once

#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"

class GOClipPath;
class GOPath;
class GOTextBase;
class GOTextIterator;
class GprVertexStorage;

// Outlines of clipping and painted objects in a vertex storage, each sub-path in order and
// without matrix.
void GprClipPathToVertices(const GOClipPath& clipPath, GprVertexStorage& storage);
// The round-cap flag is set when the path is stroked with round caps. Its curves are flattened
// for the device the path is painted on (the path's matrix followed by device).
void GprPathToVerticesForPaint(const GOPath& path, const GMatrix& device,
                               GprVertexStorage& storage);
// The outline a glyph is drawn with and the matrix from its space into text space (the font
// matrix followed by the glyph matrix). The outline is borrowed from the iterator, valid until it
// moves on, or is the placeholder held here.
struct GprGlyphOutline {
    const GOPathSegments* mOutline = nullptr;
    GMatrix mMatrix;
    GOPathSegments mPlaceholder;
    GprGlyphOutline() = default;
    GprGlyphOutline(const GprGlyphOutline&) = delete;
    GprGlyphOutline& operator=(const GprGlyphOutline&) = delete;
};

// The glyph outlines of a text, each through the font matrix followed by its glyph matrix.
// Not tolerant: a glyph without outline raises GprSimpleException 16000. Tolerant: it gets a
// placeholder of two nested rectangles in its glyph box.
void GprClipTextToVertices(const GOTextBase& text, GprVertexStorage& storage, bool tolerant);
// The outline of the iterator's current glyph the same way, through the font matrix followed by
// its glyph matrix. A glyph the font has no outline for is taken from the installed font that
// stands in for a font without program, narrowed or widened to the code's width; the answer
// tells whether it was.
bool GprGlyphToVertices(GOTextIterator& glyphs, const GMatrix& font, GprVertexStorage& storage,
                        bool tolerant);
// The outline GprGlyphToVertices appends, resolved the same way (the placeholder included), with
// its matrix; the answer tells whether a stand-in drew it.
bool GprResolveGlyphOutline(GOTextIterator& glyphs, const GMatrix& font, bool tolerant,
                            GprGlyphOutline& out);
// The text's /FontMatrix; the identity without a font.
GMatrix GprFontMatrixOf(const GOTextBase& text);
