#pragma once

#include "core/containers/GTable.h"

#include <cstdint>
#include <utility>
#include <vector>

class GtxEditTextGlyphBase;

// Walks the glyph table of an editable text by glyph kind alone: the next glyph of some kinds,
// word starts and ends, the lines between line-break glyphs. Positions are never read, so the
// answers hold while a layout moves glyphs. Every walk is clamped to the table.
class GtxGlyphNavigator {
public:
    using GlyphTable = GTable<GtxEditTextGlyphBase*>;
    using Line = std::pair<int32_t, int32_t>;

    explicit GtxGlyphNavigator(const GlyphTable& glyphs);

    // The first glyph that is content or the end glyph; count - 1 when there is none.
    int32_t FirstContentIndex() const;
    int32_t LastIndex() const;
    // The first glyph of the kinds in mask after (forward) or before from; -1 when none.
    int32_t FindGlyph(int32_t mask, int32_t from, bool forward) const;
    int32_t NextContent(int32_t index, bool forward) const;
    // A word starts at a character that follows no character; a word ends at the first word
    // break, space or empty space after a glyph of another kind.
    int32_t NextWordStart(int32_t index, bool forward) const;
    int32_t NextWordEnd(int32_t index, bool forward) const;
    int32_t LastVisibleInRange(int32_t first, int32_t last) const;
    int32_t CountGlyphs(int32_t mask) const;
    // The first and last content-or-end glyph of the line around index.
    Line LineOf(int32_t index) const;
    std::vector<Line> LinesInRange(int32_t from, int32_t to) const;
    // The line after (forward) or before the line of index; other tells whether it is another
    // line than index's.
    Line AdjacentLine(int32_t index, bool forward, bool& other) const;
    int32_t LineCount() const;

    int32_t GetCaret() const { return mCaret; }
    void SetCaret(int32_t index) { mCaret = index; }

private:
    int32_t Count() const { return mGlyphs.GetCount(); }
    int32_t KindAt(int32_t index) const;
    // The nearest glyph of mask at or before index (clamped), else FirstContentIndex.
    int32_t ContentAtOrBefore(int32_t index) const;
    // The nearest glyph of mask at or after index (clamped), else count - 1.
    int32_t ContentAtOrAfter(int32_t index) const;
    // The nearest content-or-end glyph before index, or the first of the table.
    int32_t PrecedingContent(int32_t index) const;

    const GlyphTable& mGlyphs;
    int32_t mCaret;
};
