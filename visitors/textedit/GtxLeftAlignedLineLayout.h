#pragma once

#include "visitors/textedit/GtxAlignedLineLayout.h"

// The left line layout: the start of the first glyph stays where it is.
class GtxLeftAlignedLineLayout : public GtxAlignedLineLayout {
public:
    using GtxAlignedLineLayout::GtxAlignedLineLayout;

    GtxEditTextLayout* Clone() const override { return new GtxLeftAlignedLineLayout(*this); }
    GtxLayoutType GetLayoutType() const override { return GtxLayoutType{0, 0}; }
    void Layout(GtxEditText& text, GtxReflowRecord& record) override;
    GPointBase<double> ComputeAnchor(GtxEditText& text) const override;
};
