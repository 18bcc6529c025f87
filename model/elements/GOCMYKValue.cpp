/*
 * Copies, compares and converts a four-component colour through the general colour interface. The
 * kind number decides whether another value may be cast to this class; a value of another kind is
 * reached only through its component table.
 */
#include "model/elements/GOCMYKValue.h"

#include "core/containers/GTable.h"
#include "core/geometry/GComparisonTolerance.h"

std::unique_ptr<GOColorValue> GOCMYKValue::Clone() const {
    return std::make_unique<GOCMYKValue>(*this);
}

bool GOCMYKValue::IsEqual(const GOColorValue& other) const {
    if (other.GetKind() != kCMYK)
        return false;
    const auto& same = static_cast<const GOCMYKValue&>(other);
    return GComparisonTolerance::IsNearlyEqual(mC, same.mC) &&
           GComparisonTolerance::IsNearlyEqual(mM, same.mM) &&
           GComparisonTolerance::IsNearlyEqual(mY, same.mY) &&
           GComparisonTolerance::IsNearlyEqual(mK, same.mK);
}

void GOCMYKValue::Assign(const GOColorValue& other) {
    if (other.GetKind() == kCMYK) {
        *this = static_cast<const GOCMYKValue&>(other);
        return;
    }
    GTable<double> components;
    other.GetComponents(components);
    // A source with fewer than four components leaves this colour unchanged; from a longer table
    // the first four are taken as they stand.
    if (components.GetCount() >= 4)
        SetComponents(components[0], components[1], components[2], components[3]);
}

void GOCMYKValue::GetComponents(GTable<double>& components) const {
    // In one step: appending them one by one grows the table more than once.
    const double values[] = {mC, mM, mY, mK};
    components.RemoveAll();
    components.AppendArray(values, 4);
}
