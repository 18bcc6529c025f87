/*
 * Gives the CMYK device space its fixed behaviour without reading the PDF object. Incoming values
 * pass through AdoptValue, which keeps CMYK values and converts N values of four components;
 * ClampValue relies on the unit-range helper of the base class. Clones go through Registered,
 * which hands them to the object factory.
 */
#include "model/resources/GODeviceCMYKSpace.h"

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOCMYKValue.h"

const GOObjectKindSet& GODeviceCMYKSpace::GetKindSet() const {
    static const GOObjectKindSet kinds = GODeviceColorSpace::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

GOResource* GODeviceCMYKSpace::CloneResource(GOCloneStrategy& strategy) const {
    return Registered(new GODeviceCMYKSpace(*this, strategy));
}

void GODeviceCMYKSpace::ClampValue(GOColorValue& value) const {
    ClampToUnitRange(value);
}

std::unique_ptr<GOColorValue>
GODeviceCMYKSpace::AdoptValue(std::unique_ptr<GOColorValue> value) const {
    // A null pointer and a CMYK value both go straight back, the latter as the same object with
    // its ownership.
    if (!value || value->GetKind() == GOColorValue::kCMYK)
        return value;
    if (value->GetKind() != GOColorValue::kN || value->GetComponentCount() != 4)
        return nullptr;
    // Only colour values of n components are of kind kN: their table is read in place.
    const GTable<double>& c = static_cast<const GOColorNValue&>(*value).GetComponentTable();
    return std::make_unique<GOCMYKValue>(c[0], c[1], c[2], c[3]);
}

std::unique_ptr<GOColorValue> GODeviceCMYKSpace::CreateDefaultValue() const {
    return std::make_unique<GOCMYKValue>(0, 0, 0, 1);
}

bool GODeviceCMYKSpace::IsEquivalent(const GOColorSpaceResource& other) const {
    return other.GetType() == kDeviceCMYK;
}

void GODeviceCMYKSpace::GetFamilyName(GBuffer& name) const {
    name = "DeviceCMYK";
}

// Appends four minimum and maximum pairs, eight numbers, after whatever the table already holds.
int32_t GODeviceCMYKSpace::GetComponentRanges(GTable<double>& ranges) {
    for (int32_t i = 0; i < 4; ++i) {
        ranges.Append(0.0);
        ranges.Append(1.0);
    }
    return 4;
}
