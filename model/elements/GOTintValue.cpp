/*
 * Stores and compares one double: the other value is read directly when it is a tint too, and by
 * its component list otherwise.
 */
#include "model/elements/GOTintValue.h"

#include "core/containers/GTable.h"
#include "core/geometry/GComparisonTolerance.h"

std::unique_ptr<GOColorValue> GOTintValue::Clone() const {
    return std::make_unique<GOTintValue>(*this);
}

bool GOTintValue::IsEqual(const GOColorValue& other) const {
    return other.GetKind() == kTint && GComparisonTolerance::IsNearlyEqual(
                                           mValue, static_cast<const GOTintValue&>(other).mValue);
}

void GOTintValue::Assign(const GOColorValue& other) {
    if (other.GetKind() == kTint) {
        mValue = static_cast<const GOTintValue&>(other).mValue;
        return;
    }
    // The first component wins, so 0.2, 0.4, 0, 0 assigns 0.2; an empty list leaves the old tint.
    GTable<double> components;
    other.GetComponents(components);
    if (components.GetCount() >= 1)
        mValue = components[0];
}

void GOTintValue::GetComponents(GTable<double>& components) const {
    components.Append(mValue);
}
