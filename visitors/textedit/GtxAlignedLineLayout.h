#pragma once

#include "visitors/textedit/GtxTextLineLayout.h"

// A line layout that keeps one anchor point of the line fixed and chains the glyphs from it,
// each with its own spacing.
class GtxAlignedLineLayout : public GtxTextLineLayout {
public:
    using GtxTextLineLayout::GtxTextLineLayout;

    void Setup(GtxEditText& text, bool relayout, GtxGlyphSortContext& context,
               const GQuad* frame) override;
    void SetCharacterSpacing(GtxEditText& text, double amount, GtxReflowRecord& record) override;
    void SetWordSpacing(GtxEditText& text, double amount, GtxReflowRecord& record) override;

    // The class's anchor from the glyphs as they are now.
    virtual GPointBase<double> ComputeAnchor(GtxEditText& text) const = 0;
    const GPointBase<double>& GetAnchor() const { return mAnchor; }

protected:
    GPointBase<double> mAnchor;
};
