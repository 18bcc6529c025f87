/*
 * Holds the four settings of the rotation check and hands them to a GOVSelectRotated, which does
 * the comparing; the base class records what gets through. The settings live in the members, in
 * the published keys and in the attached select. Changes from a record or from the keys go to the
 * members first, and then a new select is built from them. Records come in three versions, and the
 * writer picks the lowest that can express the current values.
 */
#include "visitors/fontsimages/GOVCheckRotated.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GComparator.h"
#include "core/text/GString.h"
#include "visitors/document/GOVSelectRotated.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace checkrotated {

const int32_t kNameMessage = 410515;
const int32_t kRecordMessage = 4301167;
// The highest version WriteSettings can write; a given record may carry a lower one.
const int32_t kVersion = 3;
const GBuffer kAngleKey("Angle");
const GBuffer kCompareKey("CompareRotation");
const GBuffer kNormalizeKey("NormalizeTo_0_45");
const GBuffer kIgnoreAlignedKey("IgnoreAligned");

// The comparison is kept as a plain integer in the member but published as an Operator.
// LoadSettings asks for that same type.
GSharedObject<GValueImp> OperatorValue(int32_t code) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<GComparatorBase::Operator>(
        static_cast<GComparatorBase::Operator>(code)));
}

} // namespace checkrotated

GOVCheckRotated::GOVCheckRotated(int32_t angle, int32_t compareRotation, bool normalize,
                                 bool ignoreAligned)
    : GOVCheckPlacementBase(kVisitorID, checkrotated::kNameMessage, checkrotated::kRecordMessage),
      mAngle(angle),
      mCompareRotation(compareRotation),
      mNormalize(normalize),
      mIgnoreAligned(ignoreAligned) {
    // Both calls read the four members, so they must stay after the initialisers.
    AttachSelect();
    PublishDefaults();
}

// With the flag set, (10, true) becomes angle 10, less than, folded, aligned objects ignored. With
// it clear, (10, false) drops the angle and becomes 0 with operator 4.
GOVCheckRotated::GOVCheckRotated(int32_t angle, bool flag)
    : GOVCheckRotated(flag ? angle : 0, flag ? GComparatorBase::kLessThan : 4, flag, true) {}

GOVisitorBase* GOVCheckRotated::Clone() const {
    return new GOVCheckRotated(*this);
}

void GOVCheckRotated::GetName(GString& out) const {
    LookupLocalizedString(checkrotated::kNameMessage, out);
}

int32_t GOVCheckRotated::GetVersion() const {
    return checkrotated::kVersion;
}

void GOVCheckRotated::AttachSelect() {
    SetSelectVisitor(new GOVSelectRotated(mAngle, mCompareRotation, mNormalize, mIgnoreAligned));
}

void GOVCheckRotated::WriteSettings(const GOTaggedRecord& record) const {
    int32_t version = 3;
    // Version 1 stands for one fixed combination and needs no value tags. Version 2 fixes all but
    // the angle, so (10, kLessThan, true, true) is written as version 2 with angle 10. Changing
    // any other value, such as ignoreAligned to false, forces version 3.
    if (mCompareRotation == 4 && mAngle == 0 && !mNormalize && mIgnoreAligned)
        version = 1;
    else if (mCompareRotation == GComparatorBase::kLessThan && mNormalize && mIgnoreAligned)
        version = 2;
    if (version == 2) {
        record.WriteLong(GOVSelectRotated::kAngleTag, mAngle);
        // Always true in this branch; ReadSettings sets the flag for version 2 without reading
        // this tag.
        record.WriteBool(GOVSelectRotated::kVersion1NormalizeTag, mNormalize);
    } else if (version == 3) {
        record.WriteLong(GOVSelectRotated::kAngleTag, mAngle);
        record.WriteLong(GOVSelectRotated::kCompareRotationTag, mCompareRotation);
        record.WriteBool(GOVSelectRotated::kNormalizeTag, mNormalize);
        record.WriteBool(GOVSelectRotated::kIgnoreAlignedTag, mIgnoreAligned);
    }
    // Written in every case, since ReadSettings uses it to decide which tags to read and which
    // values to imply.
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
}

bool GOVCheckRotated::ReadSettings(const GOTaggedRecord& record) {
    const int32_t version = ReadVersions(record);
    // These values must mirror the version 1 condition in WriteSettings, or a record would come
    // back with other settings than it was written from.
    if (version == 1) {
        mAngle = 0;
        mCompareRotation = 4;
        mNormalize = false;
        mIgnoreAligned = true;
    } else if (version == 2) {
        mAngle = 0;
        record.ReadLong(GOVSelectRotated::kAngleTag, mAngle);
        mCompareRotation = GComparatorBase::kLessThan;
        mNormalize = true;
        mIgnoreAligned = true;
    } else if (version == 3) {
        // The members are cleared first so that a tag absent from the record does not leave a
        // value from the earlier settings.
        mAngle = 0;
        mCompareRotation = 0;
        mNormalize = false;
        mIgnoreAligned = false;
        record.ReadLong(GOVSelectRotated::kAngleTag, mAngle);
        record.ReadLong(GOVSelectRotated::kCompareRotationTag, mCompareRotation);
        record.ReadBool(GOVSelectRotated::kNormalizeTag, mNormalize);
        record.ReadBool(GOVSelectRotated::kIgnoreAlignedTag, mIgnoreAligned);
    }
    // Runs for every version, after the last member is set, because the select copies nothing from
    // later changes to the members.
    AttachSelect();
    PublishValues();
    return true;
}

void GOVCheckRotated::PublishDefaults() {
    DeclareSetting(checkrotated::kAngleKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mAngle)));
    DeclareSetting(checkrotated::kCompareKey, checkrotated::OperatorValue(mCompareRotation));
    DeclareSetting(checkrotated::kNormalizeKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mNormalize)));
    DeclareSetting(checkrotated::kIgnoreAlignedKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mIgnoreAligned)));
}

void GOVCheckRotated::PublishValues() {
    SetSetting(checkrotated::kAngleKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mAngle)));
    SetSetting(checkrotated::kCompareKey, checkrotated::OperatorValue(mCompareRotation));
    SetSetting(checkrotated::kNormalizeKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mNormalize)));
    SetSetting(checkrotated::kIgnoreAlignedKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mIgnoreAligned)));
}

void GOVCheckRotated::LoadSettings() {
    // Each setting is taken over on its own: a null result keeps the member as it is.
    if (const int32_t* angle = GetValueAs<int32_t>(GetSetting(checkrotated::kAngleKey).Get()))
        mAngle = *angle;
    if (const GComparatorBase::Operator* code =
            GetValueAs<GComparatorBase::Operator>(GetSetting(checkrotated::kCompareKey).Get()))
        mCompareRotation = *code;
    if (const bool* on = GetValueAs<bool>(GetSetting(checkrotated::kNormalizeKey).Get()))
        mNormalize = *on;
    if (const bool* on = GetValueAs<bool>(GetSetting(checkrotated::kIgnoreAlignedKey).Get()))
        mIgnoreAligned = *on;
    // Settings changed through the keys reach the select at once.
    AttachSelect();
}

void CreateCheckRotated(GOVisitorRegistration&) {
    // The registered check uses the combination that WriteSettings stores as version 1.
    Register(new GOVCheckRotated(0, 4, false, true));
}
