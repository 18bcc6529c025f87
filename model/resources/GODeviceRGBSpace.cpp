/*
 * Gives a colour space its RGB behaviour: values can be clamped to [0, 1], adopted from other
 * value kinds or refused, and created as black.
 */
#include "model/resources/GODeviceRGBSpace.h"

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOColorNValue.h"
#include "model/resources/GORGBValue.h"

const GOObjectKindSet& GODeviceRGBSpace::GetKindSet() const {
    static const GOObjectKindSet kinds = GODeviceColorSpace::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

GOResource* GODeviceRGBSpace::CloneResource(GOCloneStrategy& strategy) const {
    return Registered(new GODeviceRGBSpace(*this, strategy));
}

void GODeviceRGBSpace::ClampValue(GOColorValue& value) const {
    ClampToUnitRange(value);
}

std::unique_ptr<GOColorValue>
GODeviceRGBSpace::AdoptValue(std::unique_ptr<GOColorValue> value) const {
    // Null and RGB values pass through untouched; no clamping happens on adoption.
    if (!value || value->GetKind() == GOColorValue::kRGB)
        return value;
    // A refused value is destroyed on return, since this function owns it.
    if (value->GetKind() != GOColorValue::kN || value->GetComponentCount() != 3)
        return nullptr;
    // Only colour values of n components are of kind kN: their table is read in place.
    const GTable<double>& c = static_cast<const GOColorNValue&>(*value).GetComponentTable();
    // Components keep their order: an N value (0.2, 0.5, 1) becomes red 0.2, green 0.5, blue 1.
    return std::make_unique<GORGBValue>(c[0], c[1], c[2]);
}

std::unique_ptr<GOColorValue> GODeviceRGBSpace::CreateDefaultValue() const {
    return std::make_unique<GORGBValue>(0, 0, 0);
}

bool GODeviceRGBSpace::IsEquivalent(const GOColorSpaceResource& other) const {
    // The type alone decides; the underlying objects are not compared.
    return other.GetType() == kDeviceRGB;
}

void GODeviceRGBSpace::GetFamilyName(GBuffer& name) const {
    name = "DeviceRGB";
}

int32_t GODeviceRGBSpace::GetComponentRanges(GTable<double>& ranges) {
    for (int32_t i = 0; i < 3; ++i) {
        // Ranges are flat low/high pairs, appended after whatever the table already holds: 0 1 0 1
        // 0 1.
        ranges.Append(0.0);
        ranges.Append(1.0);
    }
    return 3;
}
