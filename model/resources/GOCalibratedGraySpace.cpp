/*
 * Implements the CalGray colour space on top of the shared calibrated base. Its colours are single
 * tints: AdoptValue turns foreign values into that form, and ClampValue brings them into range.
 * Two comparisons are offered, one of the stored definitions and one of the numbers read from
 * them.
 */
#include "model/resources/GOCalibratedGraySpace.h"

#include "core/containers/GTable.h"
#include "core/geometry/GComparisonTolerance.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOTintValue.h"

#include <algorithm>

const GOObjectKindSet& GOCalibratedGraySpace::GetKindSet() const {
    static const GOObjectKindSet kinds =
        GOCalibratedColorSpace::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

GOResource* GOCalibratedGraySpace::CloneResource(GOCloneStrategy& strategy) const {
    return Registered(new GOCalibratedGraySpace(*this, strategy));
}

void GOCalibratedGraySpace::Process(GOVisitor& visitor) {
    VisitAsColorSpace(visitor);
}

void GOCalibratedGraySpace::ClampValue(GOColorValue& value) const {
    if (value.GetKind() != GOColorValue::kTint)
        return;
    auto& tint = static_cast<GOTintValue&>(value);
    double v = 0;
    tint.GetValue(v);
    // Limits from below first, then from above: 1.3 becomes 1 and -0.2 becomes 0.
    tint.SetValue(std::min(std::max(v, 0.0), 1.0));
}

// Takes ownership in every case. A tint comes back as the same object, a generic value with one
// component becomes a tint, and anything else is destroyed and answered with null. The number is
// not clamped here, so a generic 1.7 becomes a tint of 1.7.
std::unique_ptr<GOColorValue>
GOCalibratedGraySpace::AdoptValue(std::unique_ptr<GOColorValue> value) const {
    if (!value || value->GetKind() == GOColorValue::kTint)
        return value;
    if (value->GetKind() != GOColorValue::kN || value->GetComponentCount() != 1)
        return nullptr;
    GTable<double> c;
    value->GetComponents(c);
    return std::make_unique<GOTintValue>(c[0]);
}

std::unique_ptr<GOColorValue> GOCalibratedGraySpace::CreateDefaultValue() const {
    return std::make_unique<GOTintValue>(0.0);
}

bool GOCalibratedGraySpace::IsEquivalent(const GOColorSpaceResource& other) const {
    if (&other == this)
        return true;
    // Compares the PDF definitions, and a failure to read them counts as not equivalent, whereas
    // IsEqual lets such failures out to its caller.
    return other.GetType() == kCalGray && HasEquivalentDefinition(other);
}

bool GOCalibratedGraySpace::IsEqual(const GOColorSpaceResource& other) const {
    if (&other == this)
        return true;
    // Must come before the getters, which expect the other space to have CalGray parameters.
    if (other.GetType() != kCalGray)
        return false;
    double a[3], b[3];
    GetWhitePoint(a[0], a[1], a[2]);
    other.GetWhitePoint(b[0], b[1], b[2]);
    for (int32_t i = 0; i < 3; ++i)
        if (!GComparisonTolerance::IsNearlyEqual(a[i], b[i]))
            return false;
    GetBlackPoint(a[0], a[1], a[2]);
    other.GetBlackPoint(b[0], b[1], b[2]);
    for (int32_t i = 0; i < 3; ++i)
        if (!GComparisonTolerance::IsNearlyEqual(a[i], b[i]))
            return false;
    return GComparisonTolerance::IsNearlyEqual(GetCalGrayGamma(), other.GetCalGrayGamma());
}

int32_t GOCalibratedGraySpace::GetComponentRanges(GTable<double>& ranges) {
    // Clears whatever the caller's table held, leaving exactly one minimum and maximum pair.
    ranges.RemoveAll();
    ranges.Append(0.0);
    ranges.Append(1.0);
    return 1;
}
