#include "model/resources/GOIndexedValue.h"

#include "core/containers/GTable.h"

#include <cmath>

std::unique_ptr<GOColorValue> GOIndexedValue::Clone() const {
    return std::make_unique<GOIndexedValue>(*this);
}

bool GOIndexedValue::IsEqual(const GOColorValue& other) const {
    return other.GetKind() == kIndexed &&
           static_cast<const GOIndexedValue&>(other).mIndex == mIndex;
}

void GOIndexedValue::Assign(const GOColorValue& other) {
    if (other.GetKind() == kIndexed) {
        mIndex = static_cast<const GOIndexedValue&>(other).mIndex;
        return;
    }
    GTable<double> components;
    other.GetComponents(components);
    if (components.GetCount() < 1)
        return;
    // A component from a content stream may be anything; one outside the int range, or not a
    // number, would make the conversion undefined.
    const double truncated = std::trunc(components[0]);
    if (truncated >= -2147483648.0 && truncated <= 2147483647.0)
        mIndex = static_cast<int32_t>(truncated);
}

void GOIndexedValue::GetComponents(GTable<double>& components) const {
    components.Append(mIndex);
}
