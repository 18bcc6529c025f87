/*
 * Reads use the line part as it is, even while it is shared; setters obtain it through
 * WritableLinePart and then call NotifyChanged. The transformed widths multiply or divide by the
 * scale of the element's matrix and go through the plain getter and setter.
 */
#include "model/GOPath.h"

#include "model/GOVisualLineScale.h"

#include <cmath>

GOPath::GOPath() : mLinePart(new GOLineState) {}

GOPath::~GOPath() = default;

bool GOPath::IsStroked() const {
    return mLinePart->IsStroked();
}

bool GOPath::IsFilled() const {
    return mLinePart->IsFilled();
}

void GOPath::SetPaintStroke(bool stroke) {
    WritableLinePart().SetStroked(stroke);
    NotifyChanged();
}

void GOPath::SetPaintFill(int32_t fillRule) {
    // The line part codes the rules the other way round from the painting operators' order.
    int32_t mode = -1;
    if (fillRule == 0)
        mode = GOLineState::kNotFilled;
    else if (fillRule == 1)
        mode = GOLineState::kNonZero;
    else if (fillRule == 2)
        mode = GOLineState::kEvenOdd;
    // Leaves before WritableLinePart, so an unknown rule neither splits the shared part nor
    // notifies.
    if (mode < 0)
        return;
    WritableLinePart().SetFillMode(mode);
    NotifyChanged();
}

double GOPath::GetLineWidth() const {
    return mLinePart->GetLineWidth();
}

void GOPath::SetLineWidth(double width) {
    WritableLinePart().SetLineWidth(width);
    NotifyChanged();
}

double GOPath::GetTransformedLineWidth() const {
    return GetLineWidth() * VisualLineScale(static_cast<const GOElement&>(*this).GetMatrix());
}

void GOPath::SetTransformedLineWidth(double width) {
    const double scale = VisualLineScale(static_cast<const GOElement&>(*this).GetMatrix());
    const double lineWidth = width / scale;
    // Scale 0 gives infinity or NaN, and a tiny scale can overflow. At scale 2, a requested 6 is
    // stored as 3.
    if (scale == 0 || !std::isfinite(lineWidth))
        return;
    SetLineWidth(lineWidth);
}

GOLineState& GOPath::WritableLinePart() {
    if (mLinePart->GetRefCount() > 1)
        mLinePart = mLinePart->Clone();
    return *mLinePart;
}
