/*
 * Stores the current selection and turns a range into a glyph span with both ends included. The
 * navigator is held by reference, so it must outlive the selection.
 */
#include "visitors/textedit/GtxSelection.h"

#include "visitors/textedit/GtxGlyphNavigator.h"

GtxSelection::GtxSelection(const GtxGlyphNavigator& navigator) : mNavigator(navigator) {}

void GtxSelection::Set(int32_t anchor, int32_t active, int32_t visible) {
    mRange.mAnchor = anchor;
    mRange.mActive = active;
    mRange.mVisible = visible;
}

bool GtxSelection::SpanOf(const GtxSelectionRange& range, int32_t& first, int32_t& last) const {
    if (IsEmpty(range)) {
        first = -1;
        last = -1;
        return false;
    }
    if (range.mAnchor < range.mActive) {
        first = range.mAnchor;
        last = mNavigator.NextContent(range.mActive, false);
    } else if (range.mActive < range.mAnchor) {
        first = range.mActive;
        last = mNavigator.NextContent(range.mAnchor, false);
    } else {
        // A caret gives a span of one glyph, first equal to last, and still returns true, so true
        // alone does not mean several glyphs.
        first = range.mAnchor;
        last = range.mAnchor;
    }
    return true;
}
