/*
 * Supplies the DeviceGray behaviour that the general colour space code calls through virtual
 * methods. Colours are held as tint values: CreateDefaultValue makes one, AdoptValue turns a
 * one-component colour into one, and ClampValue keeps it in the unit range. Two spaces count as
 * equivalent by type alone, since DeviceGray has no parameters.
 */
#include "model/content/GODeviceGraySpace.h"

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOTintValue.h"

const GOObjectKindSet& GODeviceGraySpace::GetKindSet() const {
    // Built on the first call and then shared by all instances.
    static const GOObjectKindSet kinds = GODeviceColorSpace::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

GOResource* GODeviceGraySpace::CloneResource(GOCloneStrategy& strategy) const {
    return Registered(new GODeviceGraySpace(*this, strategy));
}

void GODeviceGraySpace::ClampValue(GOColorValue& value) const {
    ClampToUnitRange(value);
}

std::unique_ptr<GOColorValue>
GODeviceGraySpace::AdoptValue(std::unique_ptr<GOColorValue> value) const {
    if (!value || value->GetKind() == GOColorValue::kTint)
        return value;
    // Ownership comes in with the argument, so a value refused here is destroyed and the caller
    // gets null. A one-component value holding 0.3 comes back as a new GOTintValue of 0.3.
    if (value->GetKind() != GOColorValue::kN || value->GetComponentCount() != 1)
        return nullptr;
    // Only colour values of n components are of kind kN: their table is read in place.
    const GTable<double>& c = static_cast<const GOColorNValue&>(*value).GetComponentTable();
    return std::make_unique<GOTintValue>(c[0]);
}

std::unique_ptr<GOColorValue> GODeviceGraySpace::CreateDefaultValue() const {
    return std::make_unique<GOTintValue>(0.0);
}

bool GODeviceGraySpace::IsEquivalent(const GOColorSpaceResource& other) const {
    return other.GetType() == kDeviceGray;
}

void GODeviceGraySpace::GetFamilyName(GBuffer& name) const {
    name = "DeviceGray";
}

int32_t GODeviceGraySpace::GetComponentRanges(GTable<double>& ranges) {
    for (int32_t i = 0; i < 1; ++i) {
        // The pair is appended; whatever the table already holds stays.
        ranges.Append(0.0);
        ranges.Append(1.0);
    }
    return 1;
}
