#pragma once

#include "visitors/textedit/GtxAlignedLineLayout.h"

// The right line layout: the end of the last glyph stays where it is.
class GtxRightAlignedLineLayout : public GtxAlignedLineLayout {
public:
    using GtxAlignedLineLayout::GtxAlignedLineLayout;

    GtxEditTextLayout* Clone() const override { return new GtxRightAlignedLineLayout(*this); }
    GtxLayoutType GetLayoutType() const override { return GtxLayoutType{0, 2}; }
    void Layout(GtxEditText& text, GtxReflowRecord& record) override;
    GPointBase<double> ComputeAnchor(GtxEditText& text) const override;
};
