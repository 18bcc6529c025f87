/*
 * Stands for a text's origin with a single point, so start and end coincide and the glyph has no
 * width. Its metrics are computed from the shared defaults and the text's current matrix at each
 * call, so they follow a change of either.
 */
#include "visitors/textedit/GtxEditTextStartGlyph.h"

#include "visitors/textedit/GtxEditText.h"
#include "visitors/textedit/GtxTextDefaults.h"

GtxEditTextStartGlyph::GtxEditTextStartGlyph(GtxEditText& text, const GPointBase<double>& point)
    : mText(text), mPoint(point) {}

void GtxEditTextStartGlyph::Translate(double dx, double dy) {
    mPoint.mX += dx;
    mPoint.mY += dy;
}

void GtxEditTextStartGlyph::GetPosition(GPointBase<double>& start, GPointBase<double>& end) {
    start = mPoint;
    end = mPoint;
}

double GtxEditTextStartGlyph::GetFontSize() {
    return GtxTextDefaults::ToPageLengthVertical(GtxTextDefaults::GetInstance().GetFontSize(),
                                                 mText.GetMatrix());
}

double GtxEditTextStartGlyph::GetCapHeight() {
    return GtxTextDefaults::ToPageLengthVertical(GtxTextDefaults::GetInstance().GetCapHeight(),
                                                 mText.GetMatrix());
}

// With no character to measure, the font size serves as the height.
double GtxEditTextStartGlyph::GetTop() {
    return GetFontSize();
}
