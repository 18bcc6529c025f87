/*
 * Reads a Lab colour space out of its parameter dictionary and fits colour values to it.
 * ReadRanges is the centre: it builds a flat table of six numbers, low and high for each
 * component, which clamping, comparison and the public range query share. The ranges are read
 * again at each call, so a changed dictionary takes effect at once. Values of other kinds are
 * either left alone or turned into Lab values.
 */
#include "model/resources/GOLabSpace.h"

#include "core/containers/GTable.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/text/GName.h"
#include "model/GOException.h"
#include "model/GOObjectKindSet.h"
#include "model/resources/GOLabValue.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GANumber.h"

#include <algorithm>

namespace {

constexpr int32_t kGOLabSpaceCouldNotGetRange = 1112015;

bool GOLabSpaceNearlyEqual(const double* a, const double* b, int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        if (!GComparisonTolerance::IsNearlyEqual(a[i], b[i]))
            return false;
    return true;
}

} // namespace

const GOObjectKindSet& GOLabSpace::GetKindSet() const {
    static const GOObjectKindSet kinds =
        GOCalibratedColorSpace::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

GOResource* GOLabSpace::CloneResource(GOCloneStrategy& strategy) const {
    return Registered(new GOLabSpace(*this, strategy));
}

void GOLabSpace::Process(GOVisitor& visitor) {
    VisitAsColorSpace(visitor);
}

void GOLabSpace::ClampValue(GOColorValue& value) const {
    if (value.GetKind() != GOColorValue::kLab)
        return;
    auto& lab = static_cast<GOLabValue&>(value);
    double c[3];
    lab.GetComponents(c[0], c[1], c[2]);
    GTable<double> ranges;
    ReadRanges(ranges);
    // Component i has its low limit at 2 * i and its high limit at 2 * i + 1. With the default
    // ranges an a of 150 gives max(150, -100) = 150, then min(150, 100) = 100.
    for (int32_t i = 0; i < 3; ++i)
        c[i] = std::min(std::max(c[i], ranges[2 * i]), ranges[2 * i + 1]);
    lab.SetComponents(c[0], c[1], c[2]);
}

std::unique_ptr<GOColorValue> GOLabSpace::AdoptValue(std::unique_ptr<GOColorValue> value) const {
    if (!value || value->GetKind() == GOColorValue::kLab)
        return value;
    // A three-component kN value is taken over number by number, without conversion. Anything else
    // yields null, and the value passed in is destroyed because this method owns it.
    if (value->GetKind() != GOColorValue::kN || value->GetComponentCount() != 3)
        return nullptr;
    GTable<double> c;
    value->GetComponents(c);
    return std::make_unique<GOLabValue>(c[0], c[1], c[2]);
}

std::unique_ptr<GOColorValue> GOLabSpace::CreateDefaultValue() const {
    return std::make_unique<GOLabValue>(0, 0, 0);
}

bool GOLabSpace::IsEquivalent(const GOColorSpaceResource& other) const {
    if (&other == this)
        return true;
    return other.GetType() == kLab && HasEquivalentDefinition(other);
}

bool GOLabSpace::IsEqual(const GOColorSpaceResource& other) const {
    if (&other == this)
        return true;
    if (other.GetType() != kLab)
        return false;
    double a[3], b[3];
    GetWhitePoint(a[0], a[1], a[2]);
    other.GetWhitePoint(b[0], b[1], b[2]);
    if (!GOLabSpaceNearlyEqual(a, b, 3))
        return false;
    GetBlackPoint(a[0], a[1], a[2]);
    other.GetBlackPoint(b[0], b[1], b[2]);
    // ReadRanges belongs to this class, so the type code alone is not enough to call it on the
    // other space.
    const auto* lab = dynamic_cast<const GOLabSpace*>(&other);
    if (!lab)
        return false;
    GTable<double> rangesA, rangesB;
    ReadRanges(rangesA);
    lab->ReadRanges(rangesB);
    // The L pair is always (0, 100).
    return GOLabSpaceNearlyEqual(a, b, 3) && GOLabSpaceNearlyEqual(&rangesA[2], &rangesB[2], 4);
}

int32_t GOLabSpace::GetComponentRanges(GTable<double>& ranges) {
    return ReadRanges(ranges);
}

int32_t GOLabSpace::ReadRanges(GTable<double>& ranges) const {
    ranges.RemoveAll();
    ranges.Append(0.0);
    ranges.Append(100.0);
    try {
        const GAObject range = GetParameterDict().Get(GName("Range"));
        if (range.GetType() == GAObjectImp::kArray) {
            const GAArray pairs(range);
            // The four numbers land at indexes 2 to 5, behind the L pair. A failure at any of them
            // leads to the handler, which drops the part already filled.
            for (int32_t i = 0; i < 4; ++i)
                ranges.Append(pairs.GetNumber(i).GetReal());
        } else {
            for (double v : {-100.0, 100.0, -100.0, 100.0})
                ranges.Append(v);
        }
    } catch (const GAException&) {
        ranges.RemoveAll();
        throw GOSimpleException(kGOLabSpaceCouldNotGetRange);
    }
    return 3;
}
