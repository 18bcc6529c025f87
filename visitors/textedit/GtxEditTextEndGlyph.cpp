/*
 * Answers for the end of an editable text without storing anything but a reference to that text.
 * Each call searches the glyph table again, so the answers follow edits without an update. Metrics
 * and text come from real characters, while the position also takes empty spaces into account.
 */
#include "visitors/textedit/GtxEditTextEndGlyph.h"

#include "visitors/textedit/GtxEditText.h"
#include "visitors/textedit/GtxGlyphNavigator.h"

GtxEditTextEndGlyph::GtxEditTextEndGlyph(GtxEditText& text) : mText(text) {}

// The backward search starts one past the last glyph and the forward one at -1, so that both cover
// the whole table. The start glyph gives an empty text its metrics.
GtxEditTextGlyphBase* GtxEditTextEndGlyph::MetricsSource() {
    const GtxGlyphNavigator& navigator = mText.GetNavigator();
    int32_t index = navigator.FindGlyph(kTextMask, mText.GetGlyphCount(), false);
    if (index < 0)
        index = navigator.FindGlyph(kStart, -1, true);
    return index >= 0 ? mText.GetGlyph(index) : nullptr;
}

GOTextBase* GtxEditTextEndGlyph::GetText() {
    const int32_t index = mText.GetNavigator().FindGlyph(kTextMask, mText.GetGlyphCount(), false);
    return index >= 0 ? mText.GetGlyph(index)->GetText() : nullptr;
}

void GtxEditTextEndGlyph::GetPosition(GPointBase<double>& start, GPointBase<double>& end) {
    const GtxGlyphNavigator& navigator = mText.GetNavigator();
    const int32_t last = navigator.FindGlyph(kContentMask, mText.GetGlyphCount(), false);
    if (last >= 0) {
        GPointBase<double> from;
        GPointBase<double> to;
        GPointBase<double> spacing;
        GtxEditTextGlyphBase* glyph = mText.GetGlyph(last);
        glyph->GetPosition(from, to);
        glyph->GetSpacing(spacing);
        // A last glyph ending at (50, 100) with spacing (2, 0) puts both points at (52, 100).
        // Without content the start glyph's points are used, and without that the caller's points
        // stay untouched.
        start = GPointBase<double>(to.mX + spacing.mX, to.mY + spacing.mY);
        end = start;
        return;
    }
    const int32_t first = navigator.FindGlyph(kStart, -1, true);
    if (first >= 0)
        mText.GetGlyph(first)->GetPosition(start, end);
}

double GtxEditTextEndGlyph::GetFontSize() {
    GtxEditTextGlyphBase* source = MetricsSource();
    return source ? source->GetFontSize() : 0;
}

double GtxEditTextEndGlyph::GetCapHeight() {
    GtxEditTextGlyphBase* source = MetricsSource();
    return source ? source->GetCapHeight() : 0;
}

double GtxEditTextEndGlyph::GetTop() {
    GtxEditTextGlyphBase* source = MetricsSource();
    return source ? source->GetTop() : 0;
}

double GtxEditTextEndGlyph::GetBottom() {
    GtxEditTextGlyphBase* source = MetricsSource();
    return source ? source->GetBottom() : 0;
}
