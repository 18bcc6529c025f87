#include "graphics/render/GprClipOutlines.h"

void GprClipPathToVertices(const GOClipPath&, GprVertexStorage&) {}
void GprPathToVerticesForPaint(const GOPath&, GprVertexStorage&) {}
void GprClipTextToVertices(const GOTextBase&, GprVertexStorage&, bool) {}
