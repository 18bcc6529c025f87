/*
 * Implements a colour value as a table of doubles whose length is the component count; cloning,
 * comparing and assigning work on the whole table.
 */
#include "model/content/GOColorNValue.h"

#include "core/geometry/GComparisonTolerance.h"

GOColorNValue::GOColorNValue(int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        mComponents.Append(0.0);
}

std::unique_ptr<GOColorValue> GOColorNValue::Clone() const {
    return std::make_unique<GOColorNValue>(*this);
}

bool GOColorNValue::IsEqual(const GOColorValue& other) const {
    // Tested before the cast below, which holds for an N value alone.
    if (other.GetKind() != kN)
        return false;
    const GTable<double>& theirs = static_cast<const GOColorNValue&>(other).mComponents;
    if (theirs.GetCount() != mComponents.GetCount())
        return false;
    // The counts are equal here, so one index serves both tables; two values without components
    // are equal.
    for (int32_t i = mComponents.GetCount() - 1; i >= 0; --i)
        if (!GComparisonTolerance::IsNearlyEqual(mComponents[i], theirs[i]))
            return false;
    return true;
}

void GOColorNValue::Assign(const GOColorValue& other) {
    if (&other == this)
        return;
    // One-component values append to the table they are given.
    GTable<double> components;
    other.GetComponents(components);
    mComponents = components;
}

void GOColorNValue::GetComponents(GTable<double>& components) const {
    // Replaces what the caller's table held: 2 old entries and 4 components give 4 entries, not 6.
    if (&components != &mComponents)
        components = mComponents;
}

void GOColorNValue::SetComponents(const GTable<double>& components) {
    if (&components != &mComponents)
        mComponents = components;
}
