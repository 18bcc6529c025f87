#include "visitors/output/GOVSelectPDFXOutputIntent.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "graphics/colour/GCOutputConditions.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOColorSpecValue.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVOutputConditionChoice.h"
#include "visitors/services/GOPDFXOutputIntents.h"
#include "visitors/services/GOPDFXSupport.h"

namespace {
namespace selectpdfxoutputintent {

const int32_t kClassVersion = 8;
const uint32_t kGOVSelectPDFXOutputIntentWorkflowFlags = 0xE3FE0000;
const int32_t kGOVSelectPDFXOutputIntentSubID = 2;
const int32_t kGOVSelectPDFXOutputIntentNameMessage = 492646;

const GBuffer kProfileKey("CheckICCProfile");
const GBuffer kRegistrationKey("CheckICCregistration");
const GBuffer kIndexKey("ICCRegistration");
const GBuffer kVersionKey("PDFXVersion");
const GBuffer kConditionKey("RegShowedName");
const GBuffer kStoreKey("StoreICCProfile");
const GBuffer kColorKey("ICCColor");
const GBuffer kInfoKey("ICCProfileInfo");

template <class T>
GSharedObject<GValueImp> IntentSelectValue(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

} // namespace selectpdfxoutputintent
} // namespace

// The choice's texts are written by the shared writer: the tags must be its tags.
static_assert(
    GOVSelectPDFXOutputIntent::kIdentifierTag == outputconditionchoice::kIdentifierTag &&
        GOVSelectPDFXOutputIntent::kConditionTag == outputconditionchoice::kConditionTag &&
        GOVSelectPDFXOutputIntent::kInfoTag == outputconditionchoice::kInfoTag &&
        GOVSelectPDFXOutputIntent::kRegistryNameTag == outputconditionchoice::kRegistryNameTag &&
        GOVSelectPDFXOutputIntent::kColorSpaceTag == outputconditionchoice::kColorSpaceTag,
    "the output-condition texts are stored under the shared tags");

GOVSelectPDFXOutputIntent::GOVSelectPDFXOutputIntent(int32_t version, bool checkRegistration,
                                                     bool checkProfile, const GString& identifier,
                                                     const GString& registryName,
                                                     const GString& colorSpace,
                                                     const GOColorSpec& iccColor)
    : mTargetVersion(version), mRegistryIndex(kCustomIndex), mCheckRegistration(checkRegistration),
      mCheckProfile(checkProfile), mStoreICCProfile(false), mCustomIdentifier(identifier),
      mCustomCondition(identifier), mCustomRegistryName(registryName),
      mCustomColorSpace(colorSpace), mICCColor(iccColor) {
    using namespace selectpdfxoutputintent;
    if (!identifier.IsEmpty())
        mRegistryIndex = outputconditionchoice::ChoiceIndex(identifier, registryName, kCustomIndex);
    mProfileInfo.SetFromColorSpec(mICCColor);
    SetID(kVisitorID);
    SetFlags(kGOVSelectPDFXOutputIntentWorkflowFlags);
    SetSubID(kGOVSelectPDFXOutputIntentSubID);
    PublishDefaults();
}

GOVSelectPDFXOutputIntent::GOVSelectPDFXOutputIntent(const GOVSelectPDFXOutputIntent& other)
    : GOVDefaultSelect(other), mTargetVersion(other.mTargetVersion),
      mRegistryIndex(other.mRegistryIndex), mCheckRegistration(other.mCheckRegistration),
      mCheckProfile(other.mCheckProfile), mStoreICCProfile(other.mStoreICCProfile),
      mCustomIdentifier(other.mCustomIdentifier), mCustomCondition(other.mCustomCondition),
      mCustomInfo(other.mCustomInfo), mCustomRegistryName(other.mCustomRegistryName),
      mCustomColorSpace(other.mCustomColorSpace), mICCColor(other.mICCColor),
      mProfileInfo(other.mProfileInfo) {}

GOVSelectPDFXOutputIntent::~GOVSelectPDFXOutputIntent() = default;

GOVisitorBase* GOVSelectPDFXOutputIntent::Clone() const {
    return new GOVSelectPDFXOutputIntent(*this);
}

int32_t GOVSelectPDFXOutputIntent::GetVersion() const {
    return selectpdfxoutputintent::kClassVersion;
}

void GOVSelectPDFXOutputIntent::GetName(GString& out) const {
    LookupLocalizedString(selectpdfxoutputintent::kGOVSelectPDFXOutputIntentNameMessage, out);
}

void GOVSelectPDFXOutputIntent::GetDescription(GString& out) const {
    GetName(out);
}

bool GOVSelectPDFXOutputIntent::Validate(GString& why) const {
    const GString identifier =
        IndexedMessageText(mRegistryIndex, mCustomIdentifier, kGCOutputConditionIdentifierBase);
    const GString registryName =
        IndexedMessageText(mRegistryIndex, mCustomRegistryName, kGCOutputConditionRegistryNameBase);
    if (GOPDFXSupport::ValidateOutputIntentChoice(mTargetVersion, mCheckRegistration, identifier,
                                                  registryName, mCustomColorSpace, mCheckProfile,
                                                  mProfileInfo))
        return true;
    why = GString("Line %1: ICC profile incompatible with %2");
    why.ReplaceArgs(GString("%1"), GOPDFXSupport::VersionName(mTargetVersion));
    return false;
}

bool GOVSelectPDFXOutputIntent::PerPage() const {
    return mTargetVersion == GOPDFXSupport::kPDFX6 || mTargetVersion == GOPDFXSupport::kPDFX6p;
}

bool GOVSelectPDFXOutputIntent::Answer() const {
    // For the per-page versions a document alone is never selected.
    if (PerPage() && mCodes.size() < 2)
        return false;
    for (auto it = mCodes.rbegin(); it != mCodes.rend(); ++it)
        if (*it != 1)
            return *it > 0;
    return true;
}

bool GOVSelectPDFXOutputIntent::SelectDocument(GODocument* document) {
    mCodes.push_back(document != nullptr
                         ? GOPDFXSupport::CheckDocumentOutputIntent(
                               *document, mTargetVersion, mCheckRegistration, mRegistryIndex,
                               mCustomIdentifier, mCustomRegistryName, mCheckProfile, mProfileInfo,
                               nullptr)
                         : 1);
    return Answer();
}

bool GOVSelectPDFXOutputIntent::SelectPage(GOPage* page) {
    if (PerPage())
        mCodes.push_back(page != nullptr
                             ? GOPDFXSupport::CheckPageOutputIntent(
                                   *page, mTargetVersion, mCheckRegistration, mRegistryIndex,
                                   mCustomIdentifier, mCustomRegistryName, mCheckProfile,
                                   mProfileInfo, nullptr)
                             : 1);
    return Answer();
}

bool GOVSelectPDFXOutputIntent::SelectObject(GOObject*) {
    return Answer();
}

bool GOVSelectPDFXOutputIntent::SelectOnLeavePage(GOPage*) {
    const bool answer = Answer();
    if (PerPage() && !mCodes.empty())
        mCodes.pop_back();
    return answer;
}

bool GOVSelectPDFXOutputIntent::SelectOnLeaveDocument(GODocument*) {
    const bool answer = Answer();
    if (!mCodes.empty())
        mCodes.pop_back();
    return answer;
}

void GOVSelectPDFXOutputIntent::PublishDefaults() {
    using namespace selectpdfxoutputintent;
    DeclareSetting(kProfileKey, IntentSelectValue<bool>(mCheckProfile));
    DeclareSetting(kRegistrationKey, IntentSelectValue<bool>(mCheckRegistration));
    DeclareSetting(kIndexKey, IntentSelectValue<int32_t>(mRegistryIndex));
    DeclareSetting(kVersionKey, IntentSelectValue<int32_t>(mTargetVersion));
    DeclareSetting(kConditionKey, IntentSelectValue<GString>(mCustomCondition));
    DeclareSetting(kStoreKey, IntentSelectValue<bool>(mStoreICCProfile));
    DeclareSetting(kColorKey, IntentSelectValue<GOColorSpec>(mICCColor));
    DeclareSetting(kInfoKey, IntentSelectValue<GOPDFXSupport::ICCProfileInfo>(mProfileInfo));
}

void GOVSelectPDFXOutputIntent::PublishValues() {
    using namespace selectpdfxoutputintent;
    SetSetting(kProfileKey, IntentSelectValue<bool>(mCheckProfile));
    SetSetting(kRegistrationKey, IntentSelectValue<bool>(mCheckRegistration));
    SetSetting(kIndexKey, IntentSelectValue<int32_t>(mRegistryIndex));
    SetSetting(kVersionKey, IntentSelectValue<int32_t>(mTargetVersion));
    SetSetting(kConditionKey, IntentSelectValue<GString>(mCustomCondition));
    SetSetting(kStoreKey, IntentSelectValue<bool>(mStoreICCProfile));
    SetSetting(kColorKey, IntentSelectValue<GOColorSpec>(mICCColor));
    SetSetting(kInfoKey, IntentSelectValue<GOPDFXSupport::ICCProfileInfo>(mProfileInfo));
}

void GOVSelectPDFXOutputIntent::LoadSettings() {
    using namespace selectpdfxoutputintent;
    if (const bool* on = GetValueAs<bool>(GetSetting(kProfileKey).Get()))
        mCheckProfile = *on;
    if (const bool* on = GetValueAs<bool>(GetSetting(kRegistrationKey).Get()))
        mCheckRegistration = *on;
    if (const int32_t* index = GetValueAs<int32_t>(GetSetting(kIndexKey).Get()))
        mRegistryIndex = *index;
    const int32_t* version = GetValueAs<int32_t>(GetSetting(kVersionKey).Get());
    mTargetVersion = version != nullptr ? *version : 0;
    if (const GString* text = GetValueAs<GString>(GetSetting(kConditionKey).Get()))
        mCustomCondition = *text;
    if (const bool* on = GetValueAs<bool>(GetSetting(kStoreKey).Get()))
        mStoreICCProfile = *on;
    if (const GOColorSpec* color = GetValueAs<GOColorSpec>(GetSetting(kColorKey).Get()))
        mICCColor = *color;
    if (const GOPDFXSupport::ICCProfileInfo* info =
            GetValueAs<GOPDFXSupport::ICCProfileInfo>(GetSetting(kInfoKey).Get()))
        mProfileInfo = *info;
}

void GOVSelectPDFXOutputIntent::WriteSettings(const GOTaggedRecord& record) const {
    int32_t version = 6;
    if (mTargetVersion >= 8)
        version = 8;
    else if (mTargetVersion == 6 || mTargetVersion == 7)
        version = 7;
    else if (mStoreICCProfile)
        version = mTargetVersion == 4 || mTargetVersion == 5 ? 5 : 4;
    // The profile itself goes into the object repository of the record's file. A record of no
    // file keeps the summary instead, so that nothing but the profile's bytes is lost.
    outputconditionchoice::WriteICCColor(record, GetID(),
                                         mStoreICCProfile ? mICCColor : GOColorSpec());
    const bool summary = !mStoreICCProfile || mTargetVersion >= 6 || !record.GetRepository();
    record.WriteText(kFirstEmptyTag, GString());
    record.WriteText(kSecondEmptyTag, GString());
    record.WriteBool(kRegistrationTag, mCheckRegistration);
    record.WriteBool(kProfileTag, mCheckProfile);
    record.WriteLong(kVersionTag, mTargetVersion);
    outputconditionchoice::WriteChoiceTexts(record, mRegistryIndex, mCustomIdentifier,
                                            mCustomCondition, mCustomInfo, mCustomRegistryName,
                                            mCustomColorSpace);
    if (summary)
        mProfileInfo.Write(record, kProfileInfoTag);
    GTable<int32_t> versions;
    versions.Append(version);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, versions);
}

bool GOVSelectPDFXOutputIntent::ReadSettings(const GOTaggedRecord& record) {
    const bool colorRead = outputconditionchoice::ReadICCColor(record, mICCColor);
    mCheckRegistration = false;
    mCheckProfile = false;
    mStoreICCProfile = true;
    mTargetVersion = 0;
    mProfileInfo.Clear();
    const int32_t stored = ReadVersions(record);
    if (stored >= 1 && stored <= 8) {
        if (stored >= 6) {
            mStoreICCProfile = false;
            mProfileInfo.Read(record, kProfileInfoTag);
        }
        if (stored >= 4)
            record.ReadLong(kVersionTag, mTargetVersion);
        if (stored >= 3) {
            record.ReadText(kIdentifierTag, mCustomIdentifier);
            record.ReadText(kConditionTag, mCustomCondition);
            record.ReadText(kInfoTag, mCustomInfo);
            record.ReadText(kRegistryNameTag, mCustomRegistryName);
            record.ReadText(kColorSpaceTag, mCustomColorSpace);
            mRegistryIndex = outputconditionchoice::ChoiceIndex(mCustomIdentifier,
                                                                mCustomRegistryName, kCustomIndex);
        }
        if (stored >= 2) {
            record.ReadBool(kRegistrationTag, mCheckRegistration);
            record.ReadBool(kProfileTag, mCheckProfile);
        }
        if (stored == 2 || stored == 3) {
            bool x1a = true;
            if (record.ReadBool(kVersionTag, x1a))
                mTargetVersion = x1a ? GOPDFXSupport::kPDFX1a2001 : GOPDFXSupport::kPDFX32002;
        }
        if (stored <= 5) {
            // A record written without a file for the profile holds the summary instead.
            if (!colorRead && record.Has(kProfileInfoTag))
                mProfileInfo.Read(record, kProfileInfoTag);
            else
                mProfileInfo.SetFromColorSpec(mICCColor);
        }
        if (stored <= 2) {
            int32_t index = mRegistryIndex;
            if (record.ReadLong(4, index))
                mRegistryIndex = index;
        }
    }
    PublishValues();
    return true;
}

void CreateSelectPDFXOutputIntent(GOVisitorRegistration&) {
    Register(new GOVSelectPDFXOutputIntent(GOPDFXSupport::kPDFX1a2001, false, false, GString(),
                                           GString(), GString(), GOColorSpec()));
}
