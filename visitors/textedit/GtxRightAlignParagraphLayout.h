/*
 * Declares the overrides that give an aligned paragraph layout its right-hand behaviour: where a
 * line's anchor lies, which frame edge counts, and how glyphs are placed from there.
 */
#pragma once

#include "visitors/textedit/GtxAlignedParagraphLayout.h"

// The right paragraph layout: every line ends at its anchor, its trailing spaces hanging beyond it.
class GtxRightAlignParagraphLayout : public GtxAlignedParagraphLayout {
public:
    using GtxAlignedParagraphLayout::GtxAlignedParagraphLayout;

    GtxEditTextLayout* Clone() const override { return new GtxRightAlignParagraphLayout(*this); }
    // The right line layout reports {0, 2}; the second number is common to both, so only the first
    // tells them apart.
    GtxLayoutType GetLayoutType() const override { return GtxLayoutType{1, 2}; }
    GPointBase<double> ComputeOrigin(GtxEditText& text) override;
    void OnFrameEdgeMoved(int32_t edge, const GMatrix& translation) override;
    void PositionGlyphs(GtxEditText& text, GtxReflowRecord& record,
                        const std::vector<int32_t>& starts,
                        const std::vector<int32_t>& ends) override;

protected:
    GPointBase<double> AnchorOfLine(GtxEditText& text, int32_t first,
                                    int32_t lastVisible) const override;
    double EdgePosition() const override;
};
