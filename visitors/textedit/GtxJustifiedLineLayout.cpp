/*
 * Fits one line of glyphs between two fixed ends by scaling the distance from each glyph to the
 * next, separately in x and y. Setup sorts the glyphs, takes the ends from the outermost ones and
 * measures the mean ratios of spacing to width. Layout leaves the ends alone, so an edited text is
 * fitted into the same width again; it then moves the glyphs and renews the ratios.
 * GetDefaultSpacing turns those ratios back into a spacing for a given glyph.
 */
#include "visitors/textedit/GtxJustifiedLineLayout.h"

#include "core/geometry/GComparisonTolerance.h"
#include "visitors/textedit/GtxEditText.h"
#include "visitors/textedit/GtxGlyphGeometry.h"
#include "visitors/textedit/GtxGlyphNavigator.h"
#include "visitors/textedit/GtxGlyphSortContext.h"
#include "visitors/textedit/RestoreComparisonTolerance.h"

#include <algorithm>
#include <vector>

namespace gg = gtxgeometry;

namespace {

constexpr int32_t kJustifiedContent = GtxEditTextGlyphBase::kContentMask;
constexpr int32_t kJustifiedSpaceLike = GtxEditTextGlyphBase::kSpaceLikeMask;

struct JustifiedGlyph {
    GtxEditTextGlyphBase* glyph;
    gg::Point width;
    gg::Point spacing;
};

// The mean of the points, or none when there are none.
bool JustifiedMean(const gg::Point& sum, int32_t count, gg::Point& mean) {
    // With a count of 0 the mean is left untouched; callers either reset it beforehand or choose a
    // substitute on false.
    if (count == 0)
        return false;
    mean = gg::Point(sum.mX / count, sum.mY / count);
    return true;
}

// A sum near zero arises with a single glyph, or in y on a level line. The factor 1 avoids the
// division and keeps the spacing on that axis.
double JustifiedFactor(double distance, double sum) {
    return GComparisonTolerance::IsNearlyEqual(sum, 0) ? 1 : distance / sum;
}

} // namespace

void GtxJustifiedLineLayout::Setup(GtxEditText& text, bool, GtxGlyphSortContext& context,
                                   const GQuad*) {
    // SortGlyphs does nothing without a layout and orders by this layout's IsBefore, so the layout
    // is set first. ComputeEnds follows the sort because it takes the second and the second-last
    // glyph for the line's ends.
    context.SetLayout(this);
    context.SortGlyphs();
    ComputeEnds(text, true);
    PrepareGlyphs(text, true);
    MeasureSpacingRatios(text);
    UpdateFrame(text);
}

void GtxJustifiedLineLayout::ComputeEnds(GtxEditText& text, bool measure) {
    GtxEditTextGlyphBase* start = text.GetGlyph(0);
    if (measure) {
        // Without glyphs between the start and the end glyph, the start glyph's own position
        // supplies both ends. It has to be read before that glyph is collapsed onto the left end
        // below.
        if (text.GetGlyphCount() <= 2) {
            start->GetPosition(mLeftEnd, mRightEnd);
        } else {
            mLeftEnd = gg::StartOf(text.GetGlyph(1));
            mRightEnd = gg::EndOf(text.GetGlyph(text.GetGlyphCount() - 2));
        }
    }
    start->SetPosition(mLeftEnd, mLeftEnd);
}

void GtxJustifiedLineLayout::MeasureSpacingRatios(GtxEditText& text) {
    const GtxGlyphNavigator& navigator = text.GetNavigator();
    gg::Point characterSum;
    gg::Point wordSum;
    int32_t characters = 0;
    int32_t words = 0;
    // Ratios are averaged glyph by glyph, so a narrow glyph weighs as much as a wide one.
    for (int32_t i = navigator.FindGlyph(kJustifiedContent, -1, true); i >= 0;
         i = navigator.FindGlyph(kJustifiedContent, i, true)) {
        GtxEditTextGlyphBase* glyph = text.GetGlyph(i);
        double rx = 0;
        double ry = 0;
        GtxEditText::WidthRatios(*glyph, gg::SpacingOf(glyph), rx, ry);
        const bool spaceLike = (glyph->GetKind() & kJustifiedSpaceLike) != 0;
        gg::Point& sum = spaceLike ? wordSum : characterSum;
        sum = gg::Plus(sum, gg::Point(rx, ry));
        ++(spaceLike ? words : characters);
    }
    mCharacterRatio = gg::Point();
    JustifiedMean(characterSum, characters, mCharacterRatio);
    // A line without space-like glyphs lends its character ratio to words, so a space typed later
    // gets a matching spacing. In a line of spaces alone the character ratio stays zero.
    if (!JustifiedMean(wordSum, words, mWordRatio))
        mWordRatio = mCharacterRatio;
}

void GtxJustifiedLineLayout::GetDefaultSpacing(GtxEditText&, GtxEditTextGlyphBase* glyph, int32_t,
                                               GPointBase<double>& spacing) const {
    spacing = gg::Point();
    if (!glyph)
        return;
    const int32_t kind = glyph->GetKind();
    // Space-like is tested first and wins for a glyph that is visible too. Other kinds keep a zero
    // spacing. A glyph 10 wide with a ratio of 0.2 gets a spacing of 2.
    const gg::Point* ratio = (kind & kJustifiedSpaceLike)                       ? &mWordRatio
                             : (kind & GtxEditTextGlyphBase::kVisibleMask) != 0 ? &mCharacterRatio
                                                                                : nullptr;
    if (!ratio)
        return;
    const gg::Point width = gg::WidthOf(glyph);
    spacing = gg::Point(width.mX * ratio->mX, width.mY * ratio->mY);
}

void GtxJustifiedLineLayout::Layout(GtxEditText& text, GtxReflowRecord& record) {
    const RestoreComparisonTolerance tolerance;
    const GtxGlyphNavigator& navigator = text.GetNavigator();
    std::vector<JustifiedGlyph> glyphs;
    for (int32_t i = navigator.FindGlyph(kJustifiedContent, -1, true); i >= 0;
         i = navigator.FindGlyph(kJustifiedContent, i, true)) {
        GtxEditTextGlyphBase* glyph = text.GetGlyph(i);
        glyphs.push_back({glyph, gg::WidthOf(glyph), gg::SpacingOf(glyph)});
    }
    gg::Point sum;
    gg::Point lastWidth;
    // The last glyph adds only its width, which is taken off the line's length below; its spacing
    // has no glyph after it to push away.
    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (i + 1 == glyphs.size())
            lastWidth = glyphs[i].width;
        else
            sum = gg::Plus(sum, gg::Plus(glyphs[i].width, glyphs[i].spacing));
    }
    // For ends 0 and 100 and three glyphs 20 wide with spacing 5, the sum is 50 and the factor
    // (100 - 20) / 50 = 1.6. A last glyph wider than the line would make it negative; the limit of
    // 0 then puts the glyphs on one spot instead of running backwards.
    const double tx =
        std::max(JustifiedFactor(mRightEnd.mX - mLeftEnd.mX - lastWidth.mX, sum.mX), 0.0);
    const double ty =
        std::max(JustifiedFactor(mRightEnd.mY - mLeftEnd.mY - lastWidth.mY, sum.mY), 0.0);

    gg::Point characterSum;
    gg::Point wordSum;
    int32_t characters = 0;
    int32_t words = 0;
    for (JustifiedGlyph& c : glyphs) {
        // Width and spacing are scaled together, but the width stays and the spacing absorbs the
        // change: (5 + 20) * 1.6 - 20 = 20, which puts the three glyphs at 0, 40 and 80, the last
        // ending at 100.
        c.spacing = gg::Point((c.spacing.mX + c.width.mX) * tx - c.width.mX,
                              (c.spacing.mY + c.width.mY) * ty - c.width.mY);
        const bool spaceLike = (c.glyph->GetKind() & kJustifiedSpaceLike) != 0;
        gg::Point& kindSum = spaceLike ? wordSum : characterSum;
        kindSum = gg::Plus(kindSum, c.spacing);
        ++(spaceLike ? words : characters);
    }
    // A line without content has no spacing to average, so the defaults are used rather than
    // zeros.
    if (characters == 0 && words == 0) {
        UseDefaultSpacings(text);
    } else {
        mCharacterSpacing = gg::Point();
        JustifiedMean(characterSum, characters, mCharacterSpacing);
        if (!JustifiedMean(wordSum, words, mWordSpacing))
            mWordSpacing = mCharacterSpacing;
    }

    gg::Point pen = mLeftEnd;
    for (const JustifiedGlyph& c : glyphs) {
        c.glyph->SetSpacing(c.spacing);
        text.MoveGlyphTo(c.glyph, record, gg::StartOf(c.glyph), pen);
        // The end is read after the move, so the pen continues from the glyph's new place.
        pen = gg::Plus(gg::EndOf(c.glyph), c.spacing);
    }
    // The glyphs now carry new spacings; measuring again lets GetDefaultSpacing follow the line as
    // it is set now.
    MeasureSpacingRatios(text);
    UpdateFrame(text);
}
