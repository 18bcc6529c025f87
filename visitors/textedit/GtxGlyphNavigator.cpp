/*
 * Answers where the next glyph, word or line lies by testing the kinds in a glyph table it does
 * not own. The word and line queries rest on FindGlyph, which reports failure as -1; they replace
 * that by the first content index or the last index of the table. LineOf bounds a line by the
 * nearest line breaks, and AdjacentLine and LinesInRange step from line to line with its help. An
 * empty table still gives -1, since its last index is -1. The caret is merely stored here: no walk
 * reads or moves it.
 */
#include "visitors/textedit/GtxGlyphNavigator.h"

#include "visitors/textedit/GtxEditTextGlyphBase.h"

#include <algorithm>

namespace {

constexpr int32_t kContentOrEnd = GtxEditTextGlyphBase::kContentOrEndMask;
constexpr int32_t kCharacter = GtxEditTextGlyphBase::kCharacter;
constexpr int32_t kBreaks = GtxEditTextGlyphBase::kBreaksMask;
constexpr int32_t kVisible = GtxEditTextGlyphBase::kVisibleMask;
constexpr int32_t kLineBreak = GtxEditTextGlyphBase::kLineBreak;

} // namespace

// The table is kept by reference: it must outlive the navigator, and later changes to it show in
// the next answer.
GtxGlyphNavigator::GtxGlyphNavigator(const GlyphTable& glyphs) : mGlyphs(glyphs), mCaret(-1) {}

// A null entry has kind 0 and so matches no mask. The index is not checked here; callers keep it
// within the table.
int32_t GtxGlyphNavigator::KindAt(int32_t index) const {
    const GtxEditTextGlyphBase* glyph = mGlyphs[index];
    return glyph ? glyph->GetKind() : 0;
}

int32_t GtxGlyphNavigator::FirstContentIndex() const {
    const int32_t index = FindGlyph(kContentOrEnd, -1, true);
    return index >= 0 ? index : Count() - 1;
}

int32_t GtxGlyphNavigator::LastIndex() const {
    return Count() - 1;
}

// The glyph at from is not tested itself, so passing the last result continues a walk. A from of
// -1 starts a forward walk at 0, and in a table of 5 a backward walk from 9 starts at 4.
int32_t GtxGlyphNavigator::FindGlyph(int32_t mask, int32_t from, bool forward) const {
    const int32_t count = Count();
    if (forward) {
        for (int32_t i = std::clamp(from + 1, 0, count); i < count; ++i) {
            if (KindAt(i) & mask)
                return i;
        }
        return -1;
    }
    for (int32_t i = std::clamp(from - 1, -1, count - 1); i >= 0; --i) {
        if (KindAt(i) & mask)
            return i;
    }
    return -1;
}

int32_t GtxGlyphNavigator::NextContent(int32_t index, bool forward) const {
    const int32_t found = FindGlyph(kContentOrEnd, index, forward);
    if (found >= 0)
        return found;
    return forward ? Count() - 1 : FirstContentIndex();
}

int32_t GtxGlyphNavigator::PrecedingContent(int32_t index) const {
    const int32_t before = FindGlyph(kContentOrEnd, index, false);
    return before >= 0 ? before : FirstContentIndex();
}

// In the glyphs a, b, space, c, a forward walk from a passes over b, which follows a character,
// and returns c. A character with no content before it gets itself from PrecedingContent and is
// passed over too; a backward walk still ends on it through the fallback.
int32_t GtxGlyphNavigator::NextWordStart(int32_t index, bool forward) const {
    for (int32_t i = FindGlyph(kCharacter, index, forward); i >= 0;
         i = FindGlyph(kCharacter, i, forward)) {
        const int32_t before = PrecedingContent(i);
        if (before < 0 || before >= Count() || KindAt(before) != kCharacter)
            return i;
    }
    return forward ? Count() - 1 : FirstContentIndex();
}

// Only the first glyph of a run of breaks counts: after a, b, space, space the first space is
// returned, since the second already follows a break.
int32_t GtxGlyphNavigator::NextWordEnd(int32_t index, bool forward) const {
    for (int32_t i = FindGlyph(kBreaks, index, forward); i >= 0;
         i = FindGlyph(kBreaks, i, forward)) {
        const int32_t before = PrecedingContent(i);
        if (before < 0 || before >= Count() || (KindAt(before) & kBreaks) == 0)
            return i;
    }
    return forward ? Count() - 1 : FirstContentIndex();
}

// The scan does not stop at first but goes down to 0, and a hit below first is raised to it. With
// first 3, last 6 and the only visible glyph at 1, the result is 3.
int32_t GtxGlyphNavigator::LastVisibleInRange(int32_t first, int32_t last) const {
    for (int32_t i = std::clamp(last, -1, Count() - 1); i >= 0; --i) {
        if (KindAt(i) & kVisible)
            return std::max(i, first);
    }
    return first >= 0 ? first : -1;
}

int32_t GtxGlyphNavigator::CountGlyphs(int32_t mask) const {
    int32_t n = 0;
    for (int32_t i = 0; i < Count(); ++i) {
        if (KindAt(i) & mask)
            ++n;
    }
    return n;
}

GtxGlyphNavigator::Line GtxGlyphNavigator::LineOf(int32_t index) const {
    const int32_t count = Count();
    const int32_t before = FindGlyph(kLineBreak, index, false);
    const int32_t after = FindGlyph(kLineBreak, index, true);
    int32_t first = FirstContentIndex();
    if (before >= 0) {
        first = FindGlyph(kContentOrEnd, before, true);
        if (first < 0)
            first = count - 1;
    }
    int32_t last = count - 1;
    if (after >= 0) {
        last = FindGlyph(kContentOrEnd, after, false);
        if (last < 0)
            last = FirstContentIndex();
    }
    return {first, last};
}

int32_t GtxGlyphNavigator::ContentAtOrBefore(int32_t index) const {
    for (int32_t i = std::clamp(index, -1, Count() - 1); i >= 0; --i) {
        if (KindAt(i) & kContentOrEnd)
            return i;
    }
    return FirstContentIndex();
}

int32_t GtxGlyphNavigator::ContentAtOrAfter(int32_t index) const {
    for (int32_t i = std::clamp(index, 0, Count()); i < Count(); ++i) {
        if (KindAt(i) & kContentOrEnd)
            return i;
    }
    return Count() - 1;
}

std::vector<GtxGlyphNavigator::Line> GtxGlyphNavigator::LinesInRange(int32_t from,
                                                                     int32_t to) const {
    std::vector<Line> lines;
    // Fewer than three glyphs leave nothing between the start and the end glyph, so there is no
    // line.
    if (Count() < 3)
        return lines;
    const int32_t c = ContentAtOrBefore(from);
    const int32_t d = ContentAtOrAfter(to);
    const Line cLine = LineOf(c);
    const Line dLine = LineOf(d);
    if (cLine.first == dLine.first) {
        lines.emplace_back(c, d);
        return lines;
    }
    lines.emplace_back(c, cLine.second);
    Line current = cLine;
    // Each step moves to a later line, so the walk ends within the table.
    for (;;) {
        bool other = false;
        const Line next = AdjacentLine(current.second, true, other);
        // The line holding the end of the range stops the walk, because it is added below in its
        // cut form.
        if (!other || next.first <= current.first || next.second >= dLine.first)
            break;
        lines.push_back(next);
        current = next;
    }
    lines.emplace_back(dLine.first, d);
    return lines;
}

GtxGlyphNavigator::Line GtxGlyphNavigator::AdjacentLine(int32_t index, bool forward,
                                                        bool& other) const {
    const Line own = LineOf(index);
    int32_t glyph;
    if (forward) {
        glyph = FindGlyph(kContentOrEnd, own.second, true);
        if (glyph < 0)
            glyph = Count() - 1;
    } else {
        glyph = FindGlyph(kContentOrEnd, own.first, false);
        if (glyph < 0)
            glyph = FirstContentIndex();
    }
    const Line found = LineOf(glyph);
    // At the table's border the fallback glyph lies in the line of index, so that line comes back
    // with other false. Callers test other to end their walk.
    other = found.first != own.first;
    return found;
}

int32_t GtxGlyphNavigator::LineCount() const {
    return static_cast<int32_t>(LinesInRange(0, Count()).size());
}
