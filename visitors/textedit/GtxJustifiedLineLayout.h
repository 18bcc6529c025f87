#pragma once

#include "visitors/textedit/GtxTextLineLayout.h"

// The line layout that keeps both ends of the line fixed: the advances of all glyphs are
// stretched by one factor so that the line fills the distance between them. A typed glyph
// gets the spacing-to-width ratio of its kind.
class GtxJustifiedLineLayout : public GtxTextLineLayout {
public:
    using GtxTextLineLayout::GtxTextLineLayout;

    GtxEditTextLayout* Clone() const override { return new GtxJustifiedLineLayout(*this); }
    GtxLayoutType GetLayoutType() const override { return GtxLayoutType{0, 3}; }
    void Setup(GtxEditText& text, bool relayout, GtxGlyphSortContext& context,
               const GQuad* frame) override;
    void GetDefaultSpacing(GtxEditText& text, GtxEditTextGlyphBase* glyph, int32_t index,
                           GPointBase<double>& spacing) const override;
    // The spacing follows from the ends: setting it changes nothing.
    void SetCharacterSpacing(GtxEditText&, double, GtxReflowRecord&) override {}
    void SetWordSpacing(GtxEditText&, double, GtxReflowRecord&) override {}
    void Layout(GtxEditText& text, GtxReflowRecord& record) override;

    // With measure, the ends become those of the glyphs (of the start glyph for an empty text);
    // the start glyph goes to the left end.
    void ComputeEnds(GtxEditText& text, bool measure);
    // The mean spacing-to-width ratios of the visible and of the space-like glyphs.
    void MeasureSpacingRatios(GtxEditText& text);

    const GPointBase<double>& GetLeftEnd() const { return mLeftEnd; }
    const GPointBase<double>& GetRightEnd() const { return mRightEnd; }

private:
    GPointBase<double> mLeftEnd;
    GPointBase<double> mRightEnd;
    GPointBase<double> mCharacterRatio;
    GPointBase<double> mWordRatio;
};
