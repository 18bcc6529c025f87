/*
 * Fills a gap between two characters with a glyph whose place is worked out once, from the glyph
 * before it, while its text and metrics are looked up in the glyph after it each time they are
 * asked for. The place can be moved later; the borrowed metrics have no copy here, so they follow
 * the neighbour.
 */
#include "visitors/textedit/GtxEditTextEmptySpaceGlyph.h"

#include "visitors/textedit/GtxEditText.h"
#include "visitors/textedit/GtxGlyphNavigator.h"

GtxEditTextEmptySpaceGlyph::GtxEditTextEmptySpaceGlyph(GtxEditTextGlyphBase& previous,
                                                       const GPointBase<double>& averageSpace,
                                                       const GPointBase<double>& gap,
                                                       GtxEditText& text)
    : mText(text) {
    GPointBase<double> start;
    GPointBase<double> end;
    GPointBase<double> spacing;
    previous.GetPosition(start, end);
    previous.GetSpacing(spacing);
    mStart = GPointBase<double>(end.mX + spacing.mX, end.mY + spacing.mY);
    mEnd = GPointBase<double>(mStart.mX + averageSpace.mX, mStart.mY + averageSpace.mY);
    // The width and the spacing add up to the gap, so the pen ends where the next character
    // starts. With a gap of 10 and an average space of 4, the glyph is 4 wide and its spacing is
    // 6.
    mSpacing = GPointBase<double>(gap.mX - averageSpace.mX, gap.mY - averageSpace.mY);
}

// The index is looked up on each call, as glyphs put in or taken out before this one would shift a
// stored one. Callers must expect null.
GtxEditTextGlyphBase* GtxEditTextEmptySpaceGlyph::Neighbour() {
    const int32_t index = mText.GetNavigator().NextContent(mText.IndexOfGlyph(this), true);
    if (index < 0 || index >= mText.GetGlyphCount())
        return nullptr;
    GtxEditTextGlyphBase* glyph = mText.GetGlyph(index);
    // A table of only empty spaces cannot answer for itself.
    return glyph == this ? nullptr : glyph;
}

GOTextBase* GtxEditTextEmptySpaceGlyph::GetText() {
    GtxEditTextGlyphBase* next = Neighbour();
    return next ? next->GetText() : nullptr;
}

void GtxEditTextEmptySpaceGlyph::SetPosition(const GPointBase<double>& start,
                                             const GPointBase<double>& end) {
    mStart = start;
    mEnd = end;
}

void GtxEditTextEmptySpaceGlyph::Translate(double dx, double dy) {
    mStart.mX += dx;
    mStart.mY += dy;
    mEnd.mX += dx;
    mEnd.mY += dy;
}

void GtxEditTextEmptySpaceGlyph::GetPosition(GPointBase<double>& start, GPointBase<double>& end) {
    start = mStart;
    end = mEnd;
}

double GtxEditTextEmptySpaceGlyph::GetFontSize() {
    GtxEditTextGlyphBase* next = Neighbour();
    return next ? next->GetFontSize() : 0;
}

double GtxEditTextEmptySpaceGlyph::GetCapHeight() {
    GtxEditTextGlyphBase* next = Neighbour();
    return next ? next->GetCapHeight() : 0;
}

double GtxEditTextEmptySpaceGlyph::GetTop() {
    GtxEditTextGlyphBase* next = Neighbour();
    return next ? next->GetTop() : 0;
}

double GtxEditTextEmptySpaceGlyph::GetBottom() {
    GtxEditTextGlyphBase* next = Neighbour();
    return next ? next->GetBottom() : 0;
}
