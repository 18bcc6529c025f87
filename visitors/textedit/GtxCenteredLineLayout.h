#pragma once

#include "visitors/textedit/GtxAlignedLineLayout.h"

// The centred line layout: the middle of the line stays where it is.
class GtxCenteredLineLayout : public GtxAlignedLineLayout {
public:
    using GtxAlignedLineLayout::GtxAlignedLineLayout;

    GtxEditTextLayout* Clone() const override { return new GtxCenteredLineLayout(*this); }
    GtxLayoutType GetLayoutType() const override { return GtxLayoutType{0, 1}; }
    void Layout(GtxEditText& text, GtxReflowRecord& record) override;
    GPointBase<double> ComputeAnchor(GtxEditText& text) const override;
};
