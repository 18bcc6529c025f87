/*
 * Holds what the device spaces share: the kind set, the visit as a plain colour space, equality
 * and clamping. Equality rests on the IsEquivalent of the derived class, so two distinct objects
 * of the same device family can be equal.
 */
#include "model/resources/GODeviceColorSpace.h"

#include "core/containers/GTable.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GORGBValue.h"

#include <algorithm>

const GOObjectKindSet& GODeviceColorSpace::GetKindSet() const {
    static const GOObjectKindSet kinds = GOUniformColorSpace::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

void GODeviceColorSpace::Process(GOVisitor& visitor) {
    VisitAsColorSpace(visitor);
}

bool GODeviceColorSpace::IsEqual(const GOColorSpaceResource& other) const {
    return &other == this || IsEquivalent(other);
}

void GODeviceColorSpace::ClampToUnitRange(GOColorValue& value) {
    GTable<double> components;
    value.GetComponents(components);
    // Limits from below first, then from above: -0.2 becomes 0 and 1.3 becomes 1.
    for (int32_t i = 0; i < components.GetCount(); ++i)
        components[i] = std::min(std::max(components[i], 0.0), 1.0);
    // The table is only a copy of the components, so the limited numbers must be written back
    // through the setter of the value's concrete class.
    switch (value.GetKind()) {
    case GOColorValue::kRGB:
        static_cast<GORGBValue&>(value).SetComponents(components[0], components[1], components[2]);
        break;
    case GOColorValue::kCMYK:
        static_cast<GOCMYKValue&>(value).SetComponents(components[0], components[1], components[2],
                                                       components[3]);
        break;
    case GOColorValue::kTint:
        static_cast<GOTintValue&>(value).SetValue(components[0]);
        break;
    default:
        break;
    }
}
