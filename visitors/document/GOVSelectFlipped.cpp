/*
 * Selects elements, clip texts and clip paths whose matrix turns the orientation round. Each
 * Select method fetches the matrix for its kind of object and passes it to the same determinant
 * test, with no state kept between calls.
 */
#include "visitors/document/GOVSelectFlipped.h"

#include "core/geometry/GMatrix.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOElement.h"
#include "visitors/document/GOVElementOrientation.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace selectflipped {

const uint32_t kFlags = 0x4000;

bool Mirrors(const GMatrix& m) {
    // Rotation alone keeps the determinant positive: 90 degrees with (0, 1, -1, 0) gives 0 * 0 - 1
    // * -1 = 1. A vertical flip (1, 0, 0, -1) gives -1. A degenerate matrix with determinant 0
    // does not count as mirrored.
    return m.mA * m.mD - m.mB * m.mC < 0;
}

} // namespace selectflipped

GOVSelectFlipped::GOVSelectFlipped() {
    SetID(kVisitorID);
    SetFlags(selectflipped::kFlags);
}

GOVSelectFlipped::~GOVSelectFlipped() = default;

GOVisitorBase* GOVSelectFlipped::Clone() const {
    return new GOVSelectFlipped(*this);
}

void GOVSelectFlipped::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectFlipped::ReadSettings(const GOTaggedRecord&) {
    return true;
}

bool GOVSelectFlipped::SelectElement(GOElement* element) {
    return selectflipped::Mirrors(elementorientation::ElementMatrix(*element));
}

bool GOVSelectFlipped::SelectClipText(GOClipText* clipText) {
    return selectflipped::Mirrors(elementorientation::ClipTextMatrix(*clipText));
}

bool GOVSelectFlipped::SelectClipPath(GOClipPath* clipPath) {
    return selectflipped::Mirrors(elementorientation::ClipPathMatrix(*clipPath));
}

void CreateSelectFlipped(GOVisitorRegistration&) {
    Register(new GOVSelectFlipped());
}
