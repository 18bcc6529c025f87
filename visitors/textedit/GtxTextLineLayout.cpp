/*
 * Keeps the glyphs of a text on one baseline by working in a frame turned back by the angle.
 * PrepareGlyphs fills gaps and averages the spacings; GetDefaultSpacing then hands those averages
 * out by glyph kind. UpdateFrame stores the quad that GetFrame returns, so the frame is only as
 * fresh as the last UpdateFrame. Caret moves are left to the text's navigator.
 */
#include "visitors/textedit/GtxTextLineLayout.h"

#include "visitors/textedit/GtxEditText.h"
#include "visitors/textedit/GtxEditTextGlyphBase.h"
#include "visitors/textedit/GtxGlyphGeometry.h"
#include "visitors/textedit/GtxGlyphNavigator.h"
#include "visitors/textedit/GtxSelectionRange.h"
#include "visitors/textedit/GtxTextDefaults.h"

namespace {

constexpr int32_t kLineContent = GtxEditTextGlyphBase::kContentMask;
constexpr int32_t kLineSpaceLike = GtxEditTextGlyphBase::kSpaceLikeMask;

} // namespace

GtxTextLineLayout::GtxTextLineLayout(double angle)
    : mAngle(angle), mToLine(GMatrix::kRotation, -angle) {}

// The x row of the rotation is enough here. It undoes AlongBaseline: the point AlongBaseline(5)
// has position 5, up to rounding.
double GtxTextLineLayout::BaselinePosition(const GPointBase<double>& point) const {
    return mToLine.mA * point.mX + mToLine.mC * point.mY + mToLine.mE;
}

GPointBase<double> GtxTextLineLayout::AlongBaseline(double length) const {
    GPointBase<double> v(length, 0);
    v.Transform(GMatrix(GMatrix::kRotation, mAngle));
    return v;
}

// The comparison is strict, so of two glyphs with the same position neither is before the other.
bool GtxTextLineLayout::IsBefore(GtxEditTextGlyphBase* a, GtxEditTextGlyphBase* b) const {
    return BaselinePosition(gtxgeometry::StartOf(b)) > BaselinePosition(gtxgeometry::StartOf(a));
}

const GPointBase<double>* GtxTextLineLayout::AverageOfKind(int32_t kind) const {
    // Space-like is tested first, so a kind found in both masks would take the word spacing.
    if (kind & kLineSpaceLike)
        return &mWordSpacing;
    if (kind & GtxEditTextGlyphBase::kVisibleMask)
        return &mCharacterSpacing;
    return nullptr;
}

void GtxTextLineLayout::GetDefaultSpacing(GtxEditText&, GtxEditTextGlyphBase* glyph, int32_t,
                                          GPointBase<double>& spacing) const {
    // A null glyph and a kind without an average both end up with zero spacing.
    const GPointBase<double>* average = glyph ? AverageOfKind(glyph->GetKind()) : nullptr;
    spacing = average ? *average : GPointBase<double>();
}

void GtxTextLineLayout::UseDefaultSpacings(GtxEditText& text) {
    const GtxTextDefaults& defaults = GtxTextDefaults::GetInstance();
    mCharacterSpacing = AlongBaseline(
        GtxTextDefaults::ToPageLengthHorizontal(defaults.GetCharSpacing(), text.GetMatrix()));
    mWordSpacing = AlongBaseline(
        GtxTextDefaults::ToPageLengthHorizontal(defaults.GetWordSpacing(), text.GetMatrix()));
}

void GtxTextLineLayout::PrepareGlyphs(GtxEditText& text, bool measure) {
    text.InsertGapGlyphs();
    const GtxGlyphNavigator& navigator = text.GetNavigator();
    // Look this up only after the gap glyphs are in, because inserting them can shift indexes. It
    // is negative when the text has no content glyph.
    const int32_t last = navigator.FindGlyph(kLineContent, text.GetGlyphCount(), false);
    if (measure) {
        GPointBase<double> characterSum;
        GPointBase<double> wordSum;
        int32_t characters = 0;
        int32_t words = 0;
        // The loop stops before the last content glyph, whose own spacing must not enter the
        // averages. Character spacings of 1 and 3 before it give an average of 2.
        for (int32_t i = navigator.FindGlyph(kLineContent, -1, true); i >= 0 && i < last;
             i = navigator.FindGlyph(kLineContent, i, true)) {
            GtxEditTextGlyphBase* glyph = text.GetGlyph(i);
            GPointBase<double> spacing;
            glyph->GetSpacing(spacing);
            const bool spaceLike = (glyph->GetKind() & kLineSpaceLike) != 0;
            GPointBase<double>& sum = spaceLike ? wordSum : characterSum;
            sum.mX += spacing.mX;
            sum.mY += spacing.mY;
            ++(spaceLike ? words : characters);
        }
        // This also covers a text with a single content glyph: that glyph is the last one, so
        // nothing was measured.
        if (characters == 0 && words == 0) {
            UseDefaultSpacings(text);
        } else {
            mCharacterSpacing = characters > 0 ? GPointBase<double>(characterSum.mX / characters,
                                                                    characterSum.mY / characters)
                                               : GPointBase<double>();
            // Without a measured space, words space like characters. The reverse does not hold:
            // with spaces only, the character spacing becomes zero.
            mWordSpacing = words > 0 ? GPointBase<double>(wordSum.mX / words, wordSum.mY / words)
                                     : mCharacterSpacing;
        }
    }
    // This runs without measure too, and then uses the averages remembered from before.
    if (last >= 0) {
        GtxEditTextGlyphBase* glyph = text.GetGlyph(last);
        glyph->SetSpacing((glyph->GetKind() & kLineSpaceLike) ? mWordSpacing : mCharacterSpacing);
    }
}

void GtxTextLineLayout::UpdateFrame(GtxEditText& text) {
    const GtxGlyphNavigator& navigator = text.GetNavigator();
    GtxSelectionRange range;
    range.mAnchor = navigator.FirstContentIndex();
    range.mActive = navigator.LastIndex();
    range.mVisible = 1;
    GTable<GQuad> quads;
    text.GetLineQuads(range, quads);
    // One baseline needs one quad, so just the first is kept.
    mLineFrame = quads.GetCount() > 0 ? quads[0] : GQuad();
}

GQuad GtxTextLineLayout::GetFrame(double) const {
    return mLineFrame;
}

int32_t GtxTextLineLayout::MoveCaret(GtxEditText& text, int32_t index, int32_t direction,
                                     int32_t unit) {
    const GtxGlyphNavigator& navigator = text.GetNavigator();
    // An unknown direction, like an unknown unit below, leaves the caret where it is.
    if (direction != kBackward && direction != kForward)
        return index;
    const bool forward = direction == kForward;
    switch (unit) {
    case kByGlyph:
        return navigator.NextContent(index, forward);
    case kByWord:
        // Forward stops at word ends and backward at word starts, so the two moves do not simply
        // undo each other.
        return forward ? navigator.NextWordEnd(index, true) : navigator.NextWordStart(index, false);
    case kWholeText:
        return forward ? navigator.LastIndex() : navigator.FirstContentIndex();
    default:
        return index;
    }
}
