/*
 * Declares the paragraph layout that differs from its base class in where it finds the origin,
 * each line's anchor and the frame edge position, and in how it places glyphs and reacts to a
 * moved edge.
 */
#pragma once

#include "visitors/textedit/GtxAlignedParagraphLayout.h"

// The left paragraph layout: every line starts at its anchor.
class GtxLeftAlignParagraphLayout : public GtxAlignedParagraphLayout {
public:
    using GtxAlignedParagraphLayout::GtxAlignedParagraphLayout;

    GtxEditTextLayout* Clone() const override { return new GtxLeftAlignParagraphLayout(*this); }
    // The left line layout answers {0, 0}, so the first number tells paragraph from line while
    // both share 0 for left.
    GtxLayoutType GetLayoutType() const override { return GtxLayoutType{1, 0}; }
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
