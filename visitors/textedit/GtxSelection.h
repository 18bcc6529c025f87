#pragma once

#include "visitors/textedit/GtxSelectionRange.h"

#include <cstdint>

class GtxGlyphNavigator;

// The selected range of an editable text, and the glyph span a range covers: from its smaller
// end up to the content glyph just before its larger end.
class GtxSelection {
public:
    explicit GtxSelection(const GtxGlyphNavigator& navigator);

    static bool IsEmpty(const GtxSelectionRange& range) {
        return range.mAnchor == -1 || range.mActive == -1;
    }
    const GtxSelectionRange& GetRange() const { return mRange; }
    void SetRange(const GtxSelectionRange& range) { mRange = range; }
    void Set(int32_t anchor, int32_t active, int32_t visible);
    void Collapse(int32_t index, int32_t visible) { Set(index, index, visible); }

    // False, with (-1, -1), for an empty range.
    bool GetSpan(int32_t& first, int32_t& last) const { return SpanOf(mRange, first, last); }
    bool SpanOf(const GtxSelectionRange& range, int32_t& first, int32_t& last) const;

private:
    const GtxGlyphNavigator& mNavigator;
    GtxSelectionRange mRange;
};
