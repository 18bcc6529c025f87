#pragma once

class GOClipPath;
class GOPath;
class GOTextBase;
class GprVertexStorage;

// Outlines of clipping and painted objects in a vertex storage, each sub-path in order and
// without matrix.
void GprClipPathToVertices(const GOClipPath& clipPath, GprVertexStorage& storage);
// The round-cap flag is set when the path is stroked with round caps.
void GprPathToVerticesForPaint(const GOPath& path, GprVertexStorage& storage);
// The glyph outlines of a text, each through the font matrix followed by its glyph matrix.
// Not tolerant: a glyph without outline raises GprSimpleException 16000. Tolerant: it gets a
// placeholder of two nested rectangles in its glyph box.
void GprClipTextToVertices(const GOTextBase& text, GprVertexStorage& storage, bool tolerant);
