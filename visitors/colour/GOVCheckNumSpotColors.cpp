/*
 * Counts the distinct spot colours of a document from its Separation and DeviceN colour spaces and
 * reports once, at the end, when the count differs from the set number. VisitDocument empties the
 * register, CheckColorSpaceResource fills it, and EndOfDocument reads the count. The register
 * carries options taken from the settings, so the methods that read settings rebuild it
 * afterwards.
 */
#include "visitors/colour/GOVCheckNumSpotColors.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOSoftMaskContent.h"
#include "model/resources/GOColorSpaceResource.h"
#include "report/database/GrReportDatabase.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checknumspotcolors {

const int32_t kVersion = 2;
const int32_t kNameMessage = 410525;
const int32_t kDescriptionMessage = 410526;
const int32_t kRecordMessage = 4301094;
const uint32_t kWorkflowFlags = 0x1000;
const GBuffer kNumOfSpotColorsKey("NumOfSpotColors");
const GBuffer kIgnoreSuffixesKey("IgnoreSuffixes");
const GName kActualKey("ActualNumberOfSpotColors");
const GName kReferenceKey("ReferenceNumberOfSpotColors");

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

} // namespace checknumspotcolors
} // namespace

// ResetRegister and PublishDefaults read both members, which the initializer list has set by then.
// Colour space resources are added to the visited kinds because the count is fed by them.
GOVCheckNumSpotColors::GOVCheckNumSpotColors(int32_t numOfSpotColors, bool ignoreSuffixes)
    : mNumOfSpotColors(numOfSpotColors), mIgnoreSuffixes(ignoreSuffixes) {
    ResetRegister();
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                                  GOObjectKindSet(GOColorSpaceResource::kKind));
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(GOSoftMaskContent::kKind));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(checknumspotcolors::kWorkflowFlags);
}

GOVCheckNumSpotColors::GOVCheckNumSpotColors(const GOVCheckNumSpotColors& other)
    : GOVDefaultCheck(other), mRegister(other.mRegister), mNumOfSpotColors(other.mNumOfSpotColors),
      mIgnoreSuffixes(other.mIgnoreSuffixes) {}

GOVCheckNumSpotColors::~GOVCheckNumSpotColors() = default;

GOVisitorBase* GOVCheckNumSpotColors::Clone() const {
    return new GOVCheckNumSpotColors(*this);
}

int32_t GOVCheckNumSpotColors::GetVersion() const {
    return checknumspotcolors::kVersion;
}

void GOVCheckNumSpotColors::GetName(GString& out) const {
    LookupLocalizedString(checknumspotcolors::kNameMessage, out);
}

// The current number is put into the localized text, so the description changes with the setting.
void GOVCheckNumSpotColors::GetDescription(GString& out) const {
    LookupLocalizedString(checknumspotcolors::kDescriptionMessage, out);
    GString number;
    number.SetInt(mNumOfSpotColors);
    out.ReplaceArgs(number);
}

// Starts from a new register, so names gathered before are lost; it belongs between runs, not
// within one. The options are set before a colour space is added, so that one rule applies to the
// whole count.
void GOVCheckNumSpotColors::ResetRegister() {
    mRegister = GOSpotColorRegister();
    mRegister.SetIgnoreSuffixes(mIgnoreSuffixes);
    mRegister.SetIgnoreCase(true);
    mRegister.SetEvaluationMethod(GOSpotColorRegister::kByAlternateValues);
}

void GOVCheckNumSpotColors::PublishDefaults() {
    using namespace checknumspotcolors;
    DeclareSetting(kNumOfSpotColorsKey, LongValue(mNumOfSpotColors));
    DeclareSetting(kIgnoreSuffixesKey, BoolValue(mIgnoreSuffixes));
}

void GOVCheckNumSpotColors::PublishValues() {
    using namespace checknumspotcolors;
    SetSetting(kNumOfSpotColorsKey, LongValue(mNumOfSpotColors));
    SetSetting(kIgnoreSuffixesKey, BoolValue(mIgnoreSuffixes));
}

void GOVCheckNumSpotColors::LoadSettings() {
    using namespace checknumspotcolors;
    if (const int32_t* number = GetValueAs<int32_t>(GetSetting(kNumOfSpotColorsKey).Get()))
        mNumOfSpotColors = *number;
    if (const bool* on = GetValueAs<bool>(GetSetting(kIgnoreSuffixesKey).Get()))
        mIgnoreSuffixes = *on;
    // mIgnoreSuffixes may just have changed, and the register holds its own copy of the option.
    ResetRegister();
}

// The suffix flag is written when it is on, together with version 2. When it is off, the record
// has the number and version 1, and ReadSettings takes the missing flag as false.
void GOVCheckNumSpotColors::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kNumOfSpotColorsTag, mNumOfSpotColors);
    if (mIgnoreSuffixes)
        record.WriteBool(kIgnoreSuffixesTag, true);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{mIgnoreSuffixes ? 2 : 1});
}

bool GOVCheckNumSpotColors::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kNumOfSpotColorsTag, mNumOfSpotColors);
    mIgnoreSuffixes = false;
    if (ReadVersions(record) == 2)
        record.ReadBool(kIgnoreSuffixesTag, mIgnoreSuffixes);
    // Both calls need the values just read: the register takes the suffix option, and the keyed
    // settings are brought in line with the members.
    ResetRegister();
    PublishValues();
    return true;
}

// The reference number is stored once as a constant of the record; the actual number follows in
// EndOfDocument.
void GOVCheckNumSpotColors::ConfigurationCreated() {
    if (!HasRecordConfiguration())
        return;
    SetRecordMessage(GetRecordConfiguration(), checknumspotcolors::kRecordMessage);
    LogNumberConstant(checknumspotcolors::kReferenceKey, mNumOfSpotColors);
}

// Emptied before the base visit, so an earlier document does not count and names gathered during
// the visit are kept.
void GOVCheckNumSpotColors::VisitDocument(GODocument* document) {
    mRegister.Clear();
    GOVDefaultCheck::VisitDocument(document);
}

// Separation and DeviceN are the PDF colour spaces that name their colorants; other types are
// passed over. The space itself is registered, so the tints painted with it play no part.
void GOVCheckNumSpotColors::CheckColorSpaceResource(GOColorSpaceResource* space) {
    if (!space)
        return;
    const int32_t type = space->GetType();
    if (type == GOColorSpaceResource::kDeviceN || type == GOColorSpaceResource::kSeparation)
        mRegister.AddColorSpace(space, true, false);
}

// The number must match exactly: with 2 set, a count of 1 is reported just as 3 is. Nothing is
// logged without a report database, or when logging is off and not everything is collected.
void GOVCheckNumSpotColors::EndOfDocument(GODocument* /*document*/) {
    if (!GrReportDatabase::Current() || (GetSeverity() == kDoNotLog && !IsCollectingAll()))
        return;
    const int32_t actual = mRegister.GetDistinctKeyCount();
    if (actual == mNumOfSpotColors || !HasRecordConfiguration())
        return;
    LogNumberInRecord(GetRecordConfiguration(), checknumspotcolors::kActualKey, actual);
}

// With 0 set, the preset reports a document as soon as one spot colour is counted.
void CreateCheckNumSpotColors(GOVisitorRegistration&) {
    Register(new GOVCheckNumSpotColors(0, false));
}
