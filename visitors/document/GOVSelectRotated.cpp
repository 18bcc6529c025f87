/*
 * Selects elements, clip texts and clip paths by the angle of their x axis. Each Select method
 * only fetches the matrix of its kind of object; IsSelected then turns it into degrees through
 * RotationAngle, optionally drops axis-parallel angles, and compares the rest with the reference.
 * The four settings live in fields that are mirrored into published settings and written to
 * records in one of two layouts, the older one being used whenever it can express them.
 */
#include "visitors/document/GOVSelectRotated.h"

#include "core/containers/GTable.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GNumericFunctions.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GComparator.h"
#include "core/text/GString.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOElement.h"
#include "visitors/document/GOVElementOrientation.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cmath>

namespace selectrotated {

const int32_t kName = 476550;
const uint32_t kFlags = 0x4000;
const double kDegreesPerRadian = 57.29577951308232;
// In degrees, like the angles it is applied to.
const double kAlignedTolerance = 1.6e-05;

const GBuffer kAngleKey("Angle");
const GBuffer kCompareKey("CompareRotation");
const GBuffer kNormalizeKey("NormalizeTo_0_45");
const GBuffer kIgnoreKey("IgnoreAligned");

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

// Wrapped as the operator type rather than as a plain integer, because LoadSettings asks for the
// value by that type.
GSharedObject<GValueImp> OperatorValue(int32_t code) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<GComparatorBase::Operator>(
        static_cast<GComparatorBase::Operator>(code)));
}

} // namespace selectrotated

GOVSelectRotated::GOVSelectRotated(int32_t angle, int32_t compareRotation, bool normalize,
                                   bool ignoreAligned)
    : mAngle(angle), mCompareRotation(compareRotation), mNormalize(normalize),
      mIgnoreAligned(ignoreAligned) {
    // Reads the fields through the virtual method, so they have to be initialized by now.
    PublishDefaults();
    SetID(kVisitorID);
    SetFlags(selectrotated::kFlags);
}

GOVSelectRotated::GOVSelectRotated(const GOVSelectRotated& other) = default;

GOVSelectRotated::~GOVSelectRotated() = default;

double GOVSelectRotated::RotationAngle(const GMatrix& matrix) const {
    const GMatrix shown = elementorientation::Displayed(matrix);
    // The x axis of a matrix points along (mA, mB). If both are 0, atan2 gives 0 and the axis
    // counts as unrotated.
    double angle = std::atan2(shown.mB, shown.mA) * selectrotated::kDegreesPerRadian;
    // Folding gives the distance to the nearest multiple of 90 degrees: -150 becomes -60, then 30;
    // 135 becomes 45 and stays; 70 becomes 20; 180 becomes 90, then 0. An angle that is not finite
    // is returned unfolded.
    if (mNormalize && std::isfinite(angle)) {
        // atan2 lies in -180..180: at most two steps either way.
        while (angle < 0)
            angle += 90;
        while (angle >= 90)
            angle -= 90;
        if (angle > 45)
            angle = 90 - angle;
    }
    return angle;
}

bool GOVSelectRotated::IsSelected(const GMatrix& matrix) const {
    // Objects met inside nested content are never selected, whatever their angle.
    if (elementorientation::InNestedContent())
        return false;
    const double angle = RotationAngle(matrix);
    if (mIgnoreAligned) {
        const bool relative = GComparisonTolerance::GetRelative();
        // Both signs of 180 are listed because atan2 can return either for an axis pointing left.
        // After folding, an aligned axis is at or near 0, for example 89.99999 gives 0.00001, so
        // only the first entry can still match.
        for (double aligned : {0.0, 90.0, 180.0, -90.0, -180.0})
            if (IsNearlyEqual(angle, aligned, selectrotated::kAlignedTolerance, relative))
                return false;
    }
    // The reference is not folded along with the angle. With folding on, a reference of 60 lies
    // above every folded angle, so "less than" accepts all finite angles that get here.
    return GComparator<double>(mCompareRotation).Compare(angle, double(mAngle));
}

int32_t GOVSelectRotated::StoredVersion() const {
    // The version 1 layout has no operator and a single flag, so it fits only when the operator is
    // the one ReadSettings assumes and one flag can stand for both. "Less than" with both flags
    // true gives 1; with folding on and aligned axes kept it gives 2.
    return mCompareRotation == GComparatorBase::kLessThan && mIgnoreAligned == mNormalize ? 1 : 2;
}

GOVisitorBase* GOVSelectRotated::Clone() const {
    return new GOVSelectRotated(*this);
}

int32_t GOVSelectRotated::GetVersion() const {
    // The newest layout; the one a record really uses comes from StoredVersion.
    return 2;
}

void GOVSelectRotated::GetName(GString& out) const {
    LookupLocalizedString(selectrotated::kName, out);
}

void GOVSelectRotated::GetDescription(GString& out) const {
    GetName(out);
}

void GOVSelectRotated::WriteSettings(const GOTaggedRecord& record) const {
    const int32_t version = StoredVersion();
    // ReadSettings picks its branch by this number, which matters because the folding flag has a
    // different tag in each layout.
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
    record.WriteLong(kAngleTag, mAngle);
    if (version == 1) {
        record.WriteBool(kVersion1NormalizeTag, mNormalize);
        return;
    }
    record.WriteLong(kCompareRotationTag, mCompareRotation);
    record.WriteBool(kNormalizeTag, mNormalize);
    record.WriteBool(kIgnoreAlignedTag, mIgnoreAligned);
}

bool GOVSelectRotated::ReadSettings(const GOTaggedRecord& record) {
    const int32_t version = ReadVersions(record);
    if (version == 1) {
        record.ReadLong(kAngleTag, mAngle);
        record.ReadBool(kVersion1NormalizeTag, mNormalize);
        // The one stored flag stands for both, so this has to follow the read of mNormalize.
        mIgnoreAligned = mNormalize;
        mCompareRotation = GComparatorBase::kLessThan;
    } else if (version == 2) {
        record.ReadLong(kAngleTag, mAngle);
        record.ReadLong(kCompareRotationTag, mCompareRotation);
        record.ReadBool(kNormalizeTag, mNormalize);
        record.ReadBool(kIgnoreAlignedTag, mIgnoreAligned);
    } else {
        // Any other version leaves the angle and both flags as they were, resets only the
        // operator, and still reports success.
        mCompareRotation = GComparatorBase::kLessThan;
    }
    PublishValues();
    return true;
}

void GOVSelectRotated::PublishDefaults() {
    DeclareSetting(selectrotated::kAngleKey, selectrotated::LongValue(mAngle));
    DeclareSetting(selectrotated::kCompareKey, selectrotated::OperatorValue(mCompareRotation));
    DeclareSetting(selectrotated::kNormalizeKey, selectrotated::BoolValue(mNormalize));
    DeclareSetting(selectrotated::kIgnoreKey, selectrotated::BoolValue(mIgnoreAligned));
}

void GOVSelectRotated::PublishValues() {
    SetSetting(selectrotated::kAngleKey, selectrotated::LongValue(mAngle));
    SetSetting(selectrotated::kCompareKey, selectrotated::OperatorValue(mCompareRotation));
    SetSetting(selectrotated::kNormalizeKey, selectrotated::BoolValue(mNormalize));
    SetSetting(selectrotated::kIgnoreKey, selectrotated::BoolValue(mIgnoreAligned));
}

void GOVSelectRotated::LoadSettings() {
    if (const int32_t* angle = GetValueAs<int32_t>(GetSetting(selectrotated::kAngleKey).Get()))
        mAngle = *angle;
    const GComparatorBase::Operator* comparison =
        GetValueAs<GComparatorBase::Operator>(GetSetting(selectrotated::kCompareKey).Get());
    // A missing operator falls back to "less than", whereas the other three settings keep their
    // current value when absent.
    mCompareRotation = comparison ? *comparison : GComparatorBase::kLessThan;
    if (const bool* normalize = GetValueAs<bool>(GetSetting(selectrotated::kNormalizeKey).Get()))
        mNormalize = *normalize;
    if (const bool* ignore = GetValueAs<bool>(GetSetting(selectrotated::kIgnoreKey).Get()))
        mIgnoreAligned = *ignore;
}

bool GOVSelectRotated::SelectElement(GOElement* element) {
    return IsSelected(elementorientation::ElementMatrix(*element));
}

bool GOVSelectRotated::SelectClipText(GOClipText* clipText) {
    return IsSelected(elementorientation::ClipTextMatrix(*clipText));
}

bool GOVSelectRotated::SelectClipPath(GOClipPath* clipPath) {
    return IsSelected(elementorientation::ClipPathMatrix(*clipPath));
}

void CreateSelectRotated(GOVisitorRegistration&) {
    // This prototype selects whatever is off the axes: a rotation of 120 folds to 30, which is
    // greater than 0, while one of exactly 90 folds to 0 and is left out by the comparison itself,
    // without the aligned test.
    Register(new GOVSelectRotated(0, GComparatorBase::kGreaterThan, true, false));
}
