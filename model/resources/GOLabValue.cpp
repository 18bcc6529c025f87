/*
 * Copies, compares and exports the three components of a Lab value, and takes over values of other
 * kinds through their component table.
 */
#include "model/resources/GOLabValue.h"

#include "core/containers/GTable.h"
#include "core/geometry/GComparisonTolerance.h"

std::unique_ptr<GOColorValue> GOLabValue::Clone() const {
    return std::make_unique<GOLabValue>(*this);
}

bool GOLabValue::IsEqual(const GOColorValue& other) const {
    if (other.GetKind() != kLab)
        return false;
    // The cast relies on the kind test above, so that test has to come first.
    const auto& same = static_cast<const GOLabValue&>(other);
    return GComparisonTolerance::IsNearlyEqual(mC1, same.mC1) &&
           GComparisonTolerance::IsNearlyEqual(mC2, same.mC2) &&
           GComparisonTolerance::IsNearlyEqual(mC3, same.mC3);
}

void GOLabValue::Assign(const GOColorValue& other) {
    if (other.GetKind() == kLab) {
        *this = static_cast<const GOLabValue&>(other);
        return;
    }
    GTable<double> components;
    other.GetComponents(components);
    // A source with fewer than three components leaves this value unchanged; with more, the first
    // three are used.
    if (components.GetCount() >= 3)
        SetComponents(components[0], components[1], components[2]);
}

void GOLabValue::GetComponents(GTable<double>& components) const {
    // In one step: appending them one by one grows the table more than once.
    const double values[] = {mC1, mC2, mC3};
    components.RemoveAll();
    components.AppendArray(values, 3);
}
