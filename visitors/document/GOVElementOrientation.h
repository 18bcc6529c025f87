#pragma once

#include "core/geometry/GMatrix.h"

class GOClipPath;
class GOClipText;
class GOElement;

// The matrices the size and orientation selections judge: an element's own matrix (a text's
// text matrix followed by its element matrix), a clip text's text matrix followed by its text
// part's matrix, a clip path's geometry matrix; and whether the walk is inside a Type 3 glyph,
// tiling-pattern or soft-mask content, where those selections select nothing.
namespace elementorientation {

GMatrix ElementMatrix(const GOElement& element);
GMatrix ClipTextMatrix(const GOClipText& clipText);
GMatrix ClipPathMatrix(const GOClipPath& clipPath);
// The matrix followed by the one that maps the current content as the page shows it.
GMatrix Displayed(const GMatrix& matrix);
bool InNestedContent();

} // namespace elementorientation
