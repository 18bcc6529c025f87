/*
 * Reads and writes a text's stroke flag and line width through a line part that is copied before
 * writing when shared.
 */
#include "model/GOText.h"

#include "model/GOVisualLineScale.h"

#include <cmath>

GOText::GOText() : mLinePart(new GOLineState) {}

GOText::~GOText() = default;

bool GOText::IsTextStroked() const {
    return mLinePart->IsTextStroked();
}

bool GOText::IsTextFilled() const {
    return mLinePart->IsTextFilled();
}

void GOText::SetTextStroke(bool stroke) {
    WritableLinePart().SetTextStroked(stroke);
    NotifyChanged();
}

double GOText::GetLineWidth() const {
    return mLinePart->GetLineWidth();
}

void GOText::SetLineWidth(double width) {
    WritableLinePart().SetLineWidth(width);
    NotifyChanged();
}

double GOText::GetScaledLineWidth() const {
    return GetLineWidth() * VisualLineScale(static_cast<const GOElement&>(*this).GetMatrix());
}

void GOText::SetScaledLineWidth(double width) {
    const double scale = VisualLineScale(static_cast<const GOElement&>(*this).GetMatrix());
    const double lineWidth = width / scale;
    // Seen width 3 at scale 2 stores 1.5. The finite test also rejects a quotient that overflows
    // at a tiny scale.
    if (scale == 0 || !std::isfinite(lineWidth))
        return;
    SetLineWidth(lineWidth);
}

GOLineState& GOText::WritableLinePart() {
    // A count of 1 means this text is the sole holder and may write in place.
    if (mLinePart->GetRefCount() > 1)
        mLinePart = mLinePart->Clone();
    return *mLinePart;
}
