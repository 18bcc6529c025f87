/*
 * Decides page by page whether the UserUnit entry, or its absence, is a finding. The four settings
 * live both as members, which CheckPage and ConfigurationCreated read, and as published settings
 * under string keys. PublishDefaults and PublishValues copy members to settings, LoadSettings
 * copies them back, and ReadSettings and WriteSettings move the members through a tagged record.
 * CheckPage and ConfigurationCreated branch on the same flags, so a change to one condition needs
 * the matching change in the other, or the message will not fit the finding.
 */
#include "visitors/conformance/GOVCheckScalingFactor.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkscalingfactor {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0x40;
const int32_t kPageKind = 3;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kUsedMessage = 433050;
const int32_t kNotUsedMessage = 433051;
const int32_t kIsMessage = 4309300;
const int32_t kIsNotMessage = 4309301;
const int32_t kRecordUsedMessage = 4309303;
const int32_t kRecordNotUsedMessage = 4309310;
const GBuffer kFactorKey("Factor");
const GBuffer kCheckEqualKey("CheckEqual");
const GBuffer kCheckIsUsedKey("CheckIsUsed");
const GBuffer kCheckFactorKey("CheckFactor");

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

} // namespace checkscalingfactor
} // namespace

GOVCheckScalingFactor::GOVCheckScalingFactor(int32_t factor, bool checkEqual, bool checkIsUsed,
                                             bool checkFactor)
    : mFactor(factor), mCheckEqual(checkEqual), mCheckIsUsed(checkIsUsed),
      mCheckFactor(checkFactor) {
    using namespace checkscalingfactor;
    // The strategy ends up without kinds 6 and 10 and with kind 3, the kind CheckPage works on.
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kPageKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(kWorkflowFlags);
    // Runs after the members are initialised because it publishes their values. Called from a
    // constructor, it resolves to this class's version even if a derived class overrides it.
    PublishDefaults();
}

GOVCheckScalingFactor::GOVCheckScalingFactor(const GOVCheckScalingFactor& other) = default;

GOVCheckScalingFactor::~GOVCheckScalingFactor() = default;

GOVisitorBase* GOVCheckScalingFactor::Clone() const {
    return new GOVCheckScalingFactor(*this);
}

int32_t GOVCheckScalingFactor::GetVersion() const {
    return checkscalingfactor::kVersion;
}

void GOVCheckScalingFactor::GetName(GString& out) const {
    LookupLocalizedString(checkscalingfactor::kUsedMessage, out);
}

// Depends on mCheckIsUsed alone, so a check for a particular factor has the same description as
// one for any factor. GetName does not depend on the settings at all.
void GOVCheckScalingFactor::GetDescription(GString& out) const {
    using namespace checkscalingfactor;
    LookupLocalizedString(mCheckIsUsed ? kUsedMessage : kNotUsedMessage, out);
}

void GOVCheckScalingFactor::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kFactorTag, mFactor);
    record.WriteBool(kCheckEqualTag, mCheckEqual);
    record.WriteBool(kCheckIsUsedTag, mCheckIsUsed);
    record.WriteBool(kCheckFactorTag, mCheckFactor);
}

bool GOVCheckScalingFactor::ReadSettings(const GOTaggedRecord& record) {
    // The members are cleared first, so a value the record does not supply ends as 0 or false, not
    // as the constructor default of 1 or true.
    mFactor = 0;
    mCheckEqual = false;
    mCheckIsUsed = false;
    mCheckFactor = false;
    record.ReadLong(kFactorTag, mFactor);
    record.ReadBool(kCheckEqualTag, mCheckEqual);
    record.ReadBool(kCheckIsUsedTag, mCheckIsUsed);
    record.ReadBool(kCheckFactorTag, mCheckFactor);
    // Brings the published settings in line with the members just read; otherwise a later
    // LoadSettings would put the old values back.
    PublishValues();
    return true;
}

void GOVCheckScalingFactor::PublishDefaults() {
    using namespace checkscalingfactor;
    DeclareSetting(kFactorKey, LongValue(mFactor));
    DeclareSetting(kCheckEqualKey, BoolValue(mCheckEqual));
    DeclareSetting(kCheckIsUsedKey, BoolValue(mCheckIsUsed));
    DeclareSetting(kCheckFactorKey, BoolValue(mCheckFactor));
}

void GOVCheckScalingFactor::PublishValues() {
    using namespace checkscalingfactor;
    SetSetting(kFactorKey, LongValue(mFactor));
    SetSetting(kCheckEqualKey, BoolValue(mCheckEqual));
    SetSetting(kCheckIsUsedKey, BoolValue(mCheckIsUsed));
    SetSetting(kCheckFactorKey, BoolValue(mCheckFactor));
}

void GOVCheckScalingFactor::LoadSettings() {
    using namespace checkscalingfactor;
    // When no int32_t comes back for the key, the member keeps its value; the three flags below
    // work the same way.
    if (const int32_t* factor = GetValueAs<int32_t>(GetSetting(kFactorKey).Get()))
        mFactor = *factor;
    if (const bool* value = GetValueAs<bool>(GetSetting(kCheckEqualKey).Get()))
        mCheckEqual = *value;
    if (const bool* value = GetValueAs<bool>(GetSetting(kCheckIsUsedKey).Get()))
        mCheckIsUsed = *value;
    if (const bool* value = GetValueAs<bool>(GetSetting(kCheckFactorKey).Get()))
        mCheckFactor = *value;
}

void GOVCheckScalingFactor::CheckPage(GOPage* page) {
    if (!page)
        return;
    double unit = 0;
    const bool has = page->ReadUserUnit(unit);
    bool report = false;
    // With mCheckIsUsed off, pages without the entry are reported and the factor settings play no
    // part. With it on, a page without the entry is never reported. The factor test reports when
    // the equality result matches mCheckEqual: for factor 2 and mCheckEqual false, a unit of 1.5
    // is reported and 2.0 is not. The comparison is exact, so a fractional unit never equals the
    // integer factor.
    if (!mCheckIsUsed)
        report = !has;
    else if (has)
        report = !mCheckFactor || ((unit == double(mFactor)) == mCheckEqual);
    if (!report)
        return;
    AddOwnInstance();
    SetViolated();
}

void GOVCheckScalingFactor::ConfigurationCreated() {
    using namespace checkscalingfactor;
    if (!mCheckIsUsed) {
        SetMessage(kRecordNotUsedMessage);
    } else if (!mCheckFactor) {
        SetMessage(kRecordUsedMessage);
    } else {
        SetMessage(mCheckEqual ? kIsMessage : kIsNotMessage);
        // The reference factor is logged in this branch alone, since the other two messages belong
        // to checks that compare no factor.
        LogNumberConstant(GName("ReferenceScalingFactor"), mFactor);
    }
}

void CreateCheckScalingFactor(GOVisitorRegistration&) {
    // The constructor defaults make this prototype report pages that have a scaling factor,
    // whatever its value.
    Register(new GOVCheckScalingFactor);
}
