/*
 * Implements the CalRGB colour space on top of the shared calibrated base. Its colours are RGB
 * triples: AdoptValue converts generic three-component values to that form, and ClampValue limits
 * each component by itself. Equality can be asked of the stored definitions or, within a
 * tolerance, of the numbers they hold.
 */
#include "model/resources/GOCalibratedRGBSpace.h"

#include "core/containers/GTable.h"
#include "core/geometry/GComparisonTolerance.h"
#include "model/GOObjectKindSet.h"
#include "model/resources/GORGBValue.h"

#include <algorithm>

namespace {

// Compares pair by pair and stops at the first difference, so the tolerance applies to each number
// and not to a sum of deviations.
bool NearlyEqual(const double* a, const double* b, int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        if (!GComparisonTolerance::IsNearlyEqual(a[i], b[i]))
            return false;
    return true;
}

} // namespace

const GOObjectKindSet& GOCalibratedRGBSpace::GetKindSet() const {
    static const GOObjectKindSet kinds =
        GOCalibratedColorSpace::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

GOResource* GOCalibratedRGBSpace::CloneResource(GOCloneStrategy& strategy) const {
    return Registered(new GOCalibratedRGBSpace(*this, strategy));
}

void GOCalibratedRGBSpace::Process(GOVisitor& visitor) {
    VisitAsColorSpace(visitor);
}

void GOCalibratedRGBSpace::ClampValue(GOColorValue& value) const {
    if (value.GetKind() != GOColorValue::kRGB)
        return;
    auto& rgb = static_cast<GORGBValue&>(value);
    GTable<double> c;
    rgb.GetComponents(c);
    // Each component is limited alone, so (1.2, 0.5, -0.1) becomes (1, 0.5, 0) and the proportions
    // between components may change.
    for (int32_t i = 0; i < 3; ++i)
        c[i] = std::min(std::max(c[i], 0.0), 1.0);
    rgb.SetComponents(c[0], c[1], c[2]);
}

// Takes ownership and gives back the same object when it is already RGB. A generic value must have
// exactly three components; otherwise it is destroyed and null is returned. Components are carried
// over unclamped.
std::unique_ptr<GOColorValue>
GOCalibratedRGBSpace::AdoptValue(std::unique_ptr<GOColorValue> value) const {
    if (!value || value->GetKind() == GOColorValue::kRGB)
        return value;
    if (value->GetKind() != GOColorValue::kN || value->GetComponentCount() != 3)
        return nullptr;
    GTable<double> c;
    value->GetComponents(c);
    return std::make_unique<GORGBValue>(c[0], c[1], c[2]);
}

std::unique_ptr<GOColorValue> GOCalibratedRGBSpace::CreateDefaultValue() const {
    return std::make_unique<GORGBValue>(0, 0, 0);
}

bool GOCalibratedRGBSpace::IsEquivalent(const GOColorSpaceResource& other) const {
    if (&other == this)
        return true;
    return other.GetType() == kCalRGB && HasEquivalentDefinition(other);
}

bool GOCalibratedRGBSpace::IsEqual(const GOColorSpaceResource& other) const {
    if (&other == this)
        return true;
    if (other.GetType() != kCalRGB)
        return false;
    double a[3], b[3];
    GetWhitePoint(a[0], a[1], a[2]);
    other.GetWhitePoint(b[0], b[1], b[2]);
    // Differing white points settle the answer before gammas, black points and matrices are read,
    // so a failure in reading those cannot surface in that case.
    if (!NearlyEqual(a, b, 3))
        return false;
    double gammaA[3], gammaB[3], blackA[3], blackB[3];
    GetCalRGBGamma(gammaA[0], gammaA[1], gammaA[2]);
    other.GetCalRGBGamma(gammaB[0], gammaB[1], gammaB[2]);
    GetBlackPoint(blackA[0], blackA[1], blackA[2]);
    other.GetBlackPoint(blackB[0], blackB[1], blackB[2]);
    GTable<double> matrixA, matrixB;
    GetCalRGBMatrix(matrixA);
    other.GetCalRGBMatrix(matrixB);
    // All values have been read by now, so the order of these tests affects only the work done.
    // The matrices are passed as plain arrays, which relies on the getter leaving nine numbers in
    // the table whenever it returns normally.
    return NearlyEqual(&matrixA[0], &matrixB[0], 9) && NearlyEqual(blackA, blackB, 3) &&
           NearlyEqual(gammaA, gammaB, 3);
}

int32_t GOCalibratedRGBSpace::GetComponentRanges(GTable<double>& ranges) {
    // The table ends up as 0, 1, 0, 1, 0, 1: one minimum and maximum pair for each of the three
    // components returned.
    ranges.RemoveAll();
    for (int32_t i = 0; i < 3; ++i) {
        ranges.Append(0.0);
        ranges.Append(1.0);
    }
    return 3;
}
