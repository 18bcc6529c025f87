/*
 * Selects elements, clip texts and clip paths whose axes are not perpendicular as displayed. Each
 * Select override fetches the matrix for its kind of object and hands it to the shared test
 * IsSkewed. There are no settings, so the record methods do nothing.
 */
#include "visitors/document/GOVSelectSkewed.h"

#include "core/geometry/GMatrix.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOElement.h"
#include "visitors/document/GOVElementOrientation.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cmath>

namespace selectskewed {

const uint32_t kFlags = 0x4000;
const double kLimit = 0.01745;

} // namespace selectskewed

GOVSelectSkewed::GOVSelectSkewed() {
    SetID(kVisitorID);
    SetFlags(selectskewed::kFlags);
}

GOVSelectSkewed::~GOVSelectSkewed() = default;

bool GOVSelectSkewed::IsSkewed(const GMatrix& matrix) {
    if (elementorientation::InNestedContent())
        return false;
    const GMatrix shown = elementorientation::Displayed(matrix);
    const double lengths = std::hypot(shown.mA, shown.mB) * std::hypot(shown.mC, shown.mD);
    // Guards the division below; written as a negation, it also turns away a NaN length.
    if (!(lengths > 0))
        return false;
    // The dot product over the lengths is the cosine between the axes. Axes (1, 0) and (0.02, 1)
    // give about 0.02 and count as skewed; (0.01, 1) gives 0.01 and does not. The absolute value
    // covers leaning either way.
    return std::fabs(shown.mA * shown.mC + shown.mB * shown.mD) / lengths > selectskewed::kLimit;
}

GOVisitorBase* GOVSelectSkewed::Clone() const {
    return new GOVSelectSkewed(*this);
}

void GOVSelectSkewed::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectSkewed::ReadSettings(const GOTaggedRecord&) {
    return true;
}

bool GOVSelectSkewed::SelectElement(GOElement* element) {
    return IsSkewed(elementorientation::ElementMatrix(*element));
}

bool GOVSelectSkewed::SelectClipText(GOClipText* clipText) {
    return IsSkewed(elementorientation::ClipTextMatrix(*clipText));
}

bool GOVSelectSkewed::SelectClipPath(GOClipPath* clipPath) {
    return IsSkewed(elementorientation::ClipPathMatrix(*clipPath));
}

void CreateSelectSkewed(GOVisitorRegistration&) {
    Register(new GOVSelectSkewed());
}
