#pragma once

#include "core/geometry/GPointBase.h"
#include "visitors/textedit/GtxEditTextGlyphBase.h"

// Points and vectors of one glyph, read afresh at every call: the layouts read them again
// after each move.
namespace gtxgeometry {

using Point = GPointBase<double>;

inline Point StartOf(GtxEditTextGlyphBase* glyph) {
    Point start;
    Point end;
    glyph->GetPosition(start, end);
    return start;
}

inline Point EndOf(GtxEditTextGlyphBase* glyph) {
    Point start;
    Point end;
    glyph->GetPosition(start, end);
    return end;
}

inline Point SpacingOf(GtxEditTextGlyphBase* glyph) {
    Point spacing;
    glyph->GetSpacing(spacing);
    return spacing;
}

inline Point WidthOf(GtxEditTextGlyphBase* glyph) {
    Point start;
    Point end;
    glyph->GetPosition(start, end);
    return {end.mX - start.mX, end.mY - start.mY};
}

inline Point Plus(const Point& a, const Point& b) {
    return {a.mX + b.mX, a.mY + b.mY};
}

inline Point Minus(const Point& a, const Point& b) {
    return {a.mX - b.mX, a.mY - b.mY};
}

inline Point Midpoint(const Point& a, const Point& b) {
    return {(a.mX + b.mX) / 2, (a.mY + b.mY) / 2};
}

} // namespace gtxgeometry
