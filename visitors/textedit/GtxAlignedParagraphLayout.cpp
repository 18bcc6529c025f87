/*
 * Reflows a paragraph: the old line break glyphs come out, words are measured and packed into
 * lines, and new breaks go in. SplitIntoWords hands spans to BreakLines, which fills two parallel
 * lists with the first and last glyph index of the lines; FitLinesToFrame matches mAnchors to them
 * and the derived class's PositionGlyphs moves the glyphs. Those indexes count the list without
 * line breaks, so breaks are inserted after positioning. Comparisons along and across lines use
 * the rotated frame of ToFrame, and ToPage brings anchors back.
 */
#include "visitors/textedit/GtxAlignedParagraphLayout.h"

#include "core/geometry/GComparisonTolerance.h"
#include "visitors/textedit/GtxEditTextLineBreakGlyph.h"
#include "visitors/textedit/GtxGlyphGeometry.h"
#include "visitors/textedit/GtxGlyphNavigator.h"
#include "visitors/textedit/GtxSelection.h"
#include "visitors/textedit/RestoreComparisonTolerance.h"

#include <cmath>
#include <limits>

namespace ga = gtxgeometry;

namespace {

bool DiffersFrom(const ga::Point& a, const ga::Point& b) {
    return !GComparisonTolerance::IsNearlyEqual(a.mX, b.mX) ||
           !GComparisonTolerance::IsNearlyEqual(a.mY, b.mY);
}

GtxEditTextGlyphBase* GlyphAtOrNull(GtxEditText& text, int32_t index) {
    return index >= 0 && index < text.GetGlyphCount() ? text.GetGlyph(index) : nullptr;
}

} // namespace

void GtxAlignedParagraphLayout::Layout(GtxEditText& text, GtxReflowRecord& record) {
    const RestoreComparisonTolerance tolerance;
    GtxSelection& selection = text.GetSelection();
    if (GtxSelection::IsEmpty(selection.GetRange()))
        return;
    GtxGlyphNavigator& navigator = text.GetNavigator();
    const GtxSelectionRange range = selection.GetRange();
    // Kept as pointers because indexes shift while breaks are removed and inserted. IndexOfGlyph
    // turns them into indexes again at the end, and a null pointer from an index out of range
    // becomes -1.
    GtxEditTextGlyphBase* caret = GlyphAtOrNull(text, navigator.GetCaret());
    GtxEditTextGlyphBase* anchor = GlyphAtOrNull(text, range.mAnchor);
    GtxEditTextGlyphBase* active = GlyphAtOrNull(text, range.mActive);
    RestoreNaturalSpacing(text);
    for (int32_t i = text.GetGlyphCount() - 1; i >= 0; --i) {
        if (text.GetGlyph(i)->GetKind() != GtxEditTextGlyphBase::kLineBreak)
            continue;
        delete text.GetGlyph(i);
        text.GetGlyphs().RemoveAt(i);
    }
    std::vector<GtxWordSpan> words;
    std::vector<int32_t> starts;
    std::vector<int32_t> ends;
    SplitIntoWords(text, words);
    BreakLines(text, words, starts, ends);
    const bool changed = FitLinesToFrame(text, starts, ends);
    PositionGlyphs(text, record, starts, ends);
    // Going from the last line to the second keeps the remaining starts valid. With starts 1, 5
    // and 9, a break goes in at 9 and then at 5; the first line gets none.
    for (size_t k = starts.size(); k-- > 1;)
        text.GetGlyphs().InsertAt(starts[k], new GtxEditTextLineBreakGlyph());
    navigator.SetCaret(text.IndexOfGlyph(caret));
    selection.Set(text.IndexOfGlyph(anchor), text.IndexOfGlyph(active), range.mVisible);
    if (changed)
        FitFrameToText(text);
}

// A span runs from the word's start c to d, the last content glyph before the next word, with e as
// its last glyph that is not space-like. If a word begins at 1, a space sits at 3 and the next
// word begins at 4, the span is first 1, last visible 2, last 3. Walking back for e stops at the
// first content glyph, so a paragraph that opens with spaces still ends the search.
void GtxAlignedParagraphLayout::SplitIntoWords(GtxEditText& text,
                                               std::vector<GtxWordSpan>& words) const {
    const GtxGlyphNavigator& navigator = text.GetNavigator();
    const int32_t a = navigator.FirstContentIndex();
    for (int32_t c = a; c != navigator.LastIndex();) {
        const int32_t b = navigator.NextWordStart(c, true);
        const int32_t d = navigator.NextContent(b, false);
        int32_t e = b;
        do {
            e = navigator.NextContent(e, false);
        } while ((text.GetGlyph(e)->GetKind() & GtxEditTextGlyphBase::kSpaceLikeMask) && e != a);
        GtxWordSpan span;
        words.push_back(text.MakeWordSpan(span, c, e, d, mToFrame));
        // Without progress to a later index the loop would repeat the same word for ever.
        if (b <= c)
            break;
        c = b;
    }
}

void GtxAlignedParagraphLayout::BreakLines(GtxEditText& text, const std::vector<GtxWordSpan>& words,
                                           std::vector<int32_t>& starts,
                                           std::vector<int32_t>& ends) {
    const GtxGlyphNavigator& navigator = text.GetNavigator();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    double w = mBox.mX1 - mBox.mX0;
    // One infinite side is enough to turn wrapping off, as no finite width can then be measured.
    if (mBox.mX0 == -kInfinity || mBox.mX1 == kInfinity || mBox.mY0 == -kInfinity ||
        mBox.mY1 == kInfinity)
        w = kInfinity;
    starts.assign(1, navigator.FirstContentIndex());
    ends.clear();
    int32_t lineLast = -1;
    double x = 0;
    for (const GtxWordSpan& word : words) {
        GtxWordSpan piece = word;
        for (;;) {
            // The test uses the width without trailing spaces, but the pen moves by the advance
            // with them, so spaces may hang over the edge. With w 100, x 60, width 40 and advance
            // 45 the word fits, and x becomes 105.
            if (w >= x + piece.mWidth) {
                x += piece.mAdvance;
                lineLast = piece.mLast;
                break;
            }
            bool split = false;
            GtxWordSpan rest;
            if (w < piece.mWidth) {
                // Splits the word after the last glyph that fits, keeping at least its first.
                ga::Point sum;
                ga::Point passedSpacing;
                int32_t fits = piece.mFirst;
                for (int32_t i = piece.mFirst; i <= piece.mLastVisible; ++i) {
                    GtxEditTextGlyphBase* glyph = text.GetGlyph(i);
                    sum = ga::Plus(sum, ga::Plus(ga::WidthOf(glyph), passedSpacing));
                    passedSpacing = ga::SpacingOf(glyph);
                    const double along = mToFrame.mA * sum.mX + mToFrame.mC * sum.mY;
                    if (w < along)
                        break;
                    fits = i;
                }
                if (fits < piece.mLastVisible) {
                    // The rest is measured first because the next call overwrites piece, whose
                    // last indexes it needs. The rest starts at least one glyph later, so repeated
                    // splitting comes to an end.
                    text.MakeWordSpan(rest, fits + 1, piece.mLastVisible, piece.mLast, mToFrame);
                    text.MakeWordSpan(piece, piece.mFirst, fits, fits, mToFrame);
                    split = true;
                }
            }
            // The first word has no earlier line to close, and its start is already in the list.
            // Elsewhere an end and a start are added together, which with the final end below
            // keeps both lists the same length.
            if (lineLast != -1) {
                ends.push_back(lineLast);
                starts.push_back(piece.mFirst);
            }
            x = piece.mAdvance;
            lineLast = piece.mLast;
            if (!split)
                break;
            piece = rest;
        }
    }
    ends.push_back(navigator.LastIndex());
}

void GtxAlignedParagraphLayout::RecordLines(GtxEditText& text, const std::vector<int32_t>& starts,
                                            const std::vector<int32_t>& ends, bool) {
    const GtxGlyphNavigator& navigator = text.GetNavigator();
    mAnchors.clear();
    for (size_t i = 0; i < starts.size() && i < ends.size(); ++i)
        mAnchors.push_back(
            AnchorOfLine(text, starts[i], navigator.LastVisibleInRange(starts[i], ends[i])));
}

// Runs before the glyphs move, so comparing a stored anchor with the one computed from present
// positions shows which lines were disturbed. A disturbed line goes to the edge but keeps its y.
// With the edge at 50, the last anchor at y 100 and an advance of -12, an added line is anchored
// at (50, 88).
bool GtxAlignedParagraphLayout::FitLinesToFrame(GtxEditText& text,
                                                const std::vector<int32_t>& starts,
                                                const std::vector<int32_t>& ends) {
    const GtxGlyphNavigator& navigator = text.GetNavigator();
    const size_t n = starts.size();
    const size_t k = mAnchors.size();
    const double e = EdgePosition();
    if (n < k)
        mAnchors.resize(n);
    while (mAnchors.size() < n) {
        // The rotation has no translation: the advance maps as a vector.
        const double y = (mAnchors.empty() ? ToFrame(mOrigin).mY : ToFrame(mAnchors.back()).mY) +
                         ToFrame(mLineAdvance).mY;
        mAnchors.push_back(ToPage({e, y}));
    }
    for (size_t i = 0; i < n && i < ends.size(); ++i) {
        const ga::Point now =
            AnchorOfLine(text, starts[i], navigator.LastVisibleInRange(starts[i], ends[i]));
        if (DiffersFrom(mAnchors[i], now))
            mAnchors[i] = ToPage({e, ToFrame(mAnchors[i]).mY});
    }
    return n != k;
}

void GtxAlignedParagraphLayout::SnapLinesToFrame() {
    const double e = EdgePosition();
    const ga::Point origin = ToFrame(mOrigin);
    // Anchors are kept if the first still lies at the origin's height. Otherwise one anchor at the
    // origin replaces them, and FitLinesToFrame stacks the further lines from it.
    if (!mAnchors.empty() && std::fabs(origin.mY - ToFrame(mAnchors.front()).mY) <= 0.01) {
        for (ga::Point& anchor : mAnchors)
            anchor = ToPage({e, ToFrame(anchor).mY});
        mOrigin = mAnchors.front();
        return;
    }
    mOrigin = ToPage({e, origin.mY});
    mAnchors.assign(1, mOrigin);
}

void GtxAlignedParagraphLayout::TransformLines(const GMatrix& matrix) {
    for (ga::Point& anchor : mAnchors)
        anchor.Transform(matrix);
}

void GtxAlignedParagraphLayout::FitFrameToText(GtxEditText& text) {
    if (text.GetGlyphCount() <= 2) {
        // An empty paragraph has no glyph bounds, so the bottom is set a quarter of a line advance
        // past the origin: origin y 100 and advance -12 give 97.
        const ga::Point quarter(mOrigin.mX + mLineAdvance.mX / 4, mOrigin.mY + mLineAdvance.mY / 4);
        mBox.mY0 = ToFrame(quarter).mY;
    } else {
        const Box keep = mBox;
        Box bounds;
        GQuad frame;
        if (ComputeTextBounds(text, bounds, frame)) {
            mBox = keep;
            mBox.mY0 = bounds.mY0;
        }
    }
    RebuildFrame();
}
