/*
 * Moves one set of output-intent settings between three places: the members, the visitor's keyed
 * settings, and a tagged record together with its file's object repository. Publish and Load form
 * the pair for the keyed settings, Write and WriteProfile with Read the pair for the record.
 * ResetForRead has to run before Read, because Read replaces only what the stored version
 * contains. The profile is kept either as a colour in the repository or as a summary in the
 * record, and the version number written tells Read which to expect.
 */
#include "visitors/output/GOVOutputIntentSettings.h"

#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/elements/GOColorSpecValue.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/output/GOVOutputConditionChoice.h"
#include "visitors/services/GOPDFXSupport.h"

namespace {

// Publish and Load share these keys, so a changed string here affects both. They are separate from
// the numeric record tags below.
const GBuffer kGOVOutputIntentSettingsIndexKey("ICCRegistration");
const GBuffer kGOVOutputIntentSettingsRegistrationKey("CheckICCregistration");
const GBuffer kGOVOutputIntentSettingsProfileKey("CheckICCProfile");
const GBuffer kGOVOutputIntentSettingsVersionKey("PDFXVersion");
// This key carries mCustomCondition. The other custom texts have no key, so they do not pass
// through Publish and Load.
const GBuffer kGOVOutputIntentSettingsConditionKey("RegShowedName");
const GBuffer kGOVOutputIntentSettingsStoreKey("StoreICCProfile");
const GBuffer kGOVOutputIntentSettingsColorKey("ICCColor");
const GBuffer kGOVOutputIntentSettingsInfoKey("ICCProfileInfo");

// Only Read uses this tag, for records of versions 1 and 2; Write stores the choice as texts
// instead. The tags here share one record with tags 8 to 12 of the output-condition choice, so a
// new tag must avoid those as well.
constexpr int32_t kGOVOutputIntentSettingsIndexTag = 4;
constexpr int32_t kGOVOutputIntentSettingsRegistrationTag = 5;
constexpr int32_t kGOVOutputIntentSettingsProfileTag = 6;
// The tag holds a flag in versions 2 and 3 and a number from version 4 on, so it can be read only
// with the stored version in hand.
constexpr int32_t kGOVOutputIntentSettingsVersionTag = 7;
constexpr int32_t kGOVOutputIntentSettingsProfileInfoTag = 13;

// T has to match the type that Load asks for under the same key, which is why the calls below
// spell it out instead of leaving it to deduction.
template <class T>
GSharedObject<GValueImp> GOVOutputIntentSettingsValue(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

} // namespace

// The identifier also serves as the first condition text, the info text starts empty, and the
// profile is not marked for storing.
GOVOutputIntentSettings::GOVOutputIntentSettings(int32_t version, bool checkRegistration,
                                                 bool checkProfile, const GString& identifier,
                                                 const GString& registryName,
                                                 const GString& colorSpace,
                                                 const GOColorSpec& iccColor, int32_t customIndex)
    : mTargetVersion(version), mRegistryIndex(customIndex), mCheckRegistration(checkRegistration),
      mCheckProfile(checkProfile), mStoreICCProfile(false), mCustomIdentifier(identifier),
      mCustomCondition(identifier), mCustomRegistryName(registryName),
      mCustomColorSpace(colorSpace), mICCColor(iccColor) {
    // ChoiceIndex would answer -1 for an empty identifier; skipping it keeps the index at
    // customIndex, so new settings without an identifier start as custom texts.
    if (!identifier.IsEmpty())
        mRegistryIndex = outputconditionchoice::ChoiceIndex(identifier, registryName, customIndex);
    // The summary is derived from the colour, so it is taken once the colour member has been set.
    mProfileInfo.SetFromColorSpec(mICCColor);
}

void GOVOutputIntentSettings::Publish(GOVisitorBase& visitor, KeyOrder order, bool declare) const {
    // One helper serves declaring and setting, so both modes go through the same keys, types and
    // order.
    const auto put = [&](const GBuffer& key, const GSharedObject<GValueImp>& value) {
        if (declare)
            visitor.DeclareSetting(key, value);
        else
            visitor.SetSetting(key, value);
    };
    // Only the first three keys depend on the order; the remaining five follow in one fixed
    // sequence for both.
    if (order == KeyOrder::kIndexFirst) {
        put(kGOVOutputIntentSettingsIndexKey,
            GOVOutputIntentSettingsValue<int32_t>(mRegistryIndex));
        put(kGOVOutputIntentSettingsRegistrationKey,
            GOVOutputIntentSettingsValue<bool>(mCheckRegistration));
        put(kGOVOutputIntentSettingsProfileKey, GOVOutputIntentSettingsValue<bool>(mCheckProfile));
    } else {
        put(kGOVOutputIntentSettingsProfileKey, GOVOutputIntentSettingsValue<bool>(mCheckProfile));
        put(kGOVOutputIntentSettingsRegistrationKey,
            GOVOutputIntentSettingsValue<bool>(mCheckRegistration));
        put(kGOVOutputIntentSettingsIndexKey,
            GOVOutputIntentSettingsValue<int32_t>(mRegistryIndex));
    }
    put(kGOVOutputIntentSettingsVersionKey, GOVOutputIntentSettingsValue<int32_t>(mTargetVersion));
    put(kGOVOutputIntentSettingsConditionKey,
        GOVOutputIntentSettingsValue<GString>(mCustomCondition));
    put(kGOVOutputIntentSettingsStoreKey, GOVOutputIntentSettingsValue<bool>(mStoreICCProfile));
    put(kGOVOutputIntentSettingsColorKey, GOVOutputIntentSettingsValue<GOColorSpec>(mICCColor));
    put(kGOVOutputIntentSettingsInfoKey,
        GOVOutputIntentSettingsValue<GOPDFXSupport::ICCProfileInfo>(mProfileInfo));
}

// A setting that is absent or of another type yields a null pointer and leaves its member alone;
// the target version is the exception. The summary is taken as published and not worked out again
// from the colour.
void GOVOutputIntentSettings::Load(const GOVisitorBase& visitor) {
    if (const int32_t* index =
            GetValueAs<int32_t>(visitor.GetSetting(kGOVOutputIntentSettingsIndexKey).Get()))
        mRegistryIndex = *index;
    if (const bool* on =
            GetValueAs<bool>(visitor.GetSetting(kGOVOutputIntentSettingsRegistrationKey).Get()))
        mCheckRegistration = *on;
    if (const bool* on =
            GetValueAs<bool>(visitor.GetSetting(kGOVOutputIntentSettingsProfileKey).Get()))
        mCheckProfile = *on;
    const int32_t* version =
        GetValueAs<int32_t>(visitor.GetSetting(kGOVOutputIntentSettingsVersionKey).Get());
    // Unlike the other members, the version does not keep its earlier value: without a usable
    // number it becomes 0.
    mTargetVersion = version != nullptr ? *version : 0;
    if (const GString* text =
            GetValueAs<GString>(visitor.GetSetting(kGOVOutputIntentSettingsConditionKey).Get()))
        mCustomCondition = *text;
    if (const bool* on =
            GetValueAs<bool>(visitor.GetSetting(kGOVOutputIntentSettingsStoreKey).Get()))
        mStoreICCProfile = *on;
    if (const GOColorSpec* color =
            GetValueAs<GOColorSpec>(visitor.GetSetting(kGOVOutputIntentSettingsColorKey).Get()))
        mICCColor = *color;
    if (const GOPDFXSupport::ICCProfileInfo* info = GetValueAs<GOPDFXSupport::ICCProfileInfo>(
            visitor.GetSetting(kGOVOutputIntentSettingsInfoKey).Get()))
        mProfileInfo = *info;
}

void GOVOutputIntentSettings::WriteProfile(const GOTaggedRecord& record, int32_t visitorID) const {
    // Passing an empty colour is what clears the entry: a profile stored earlier under this
    // visitor id does not linger after storing is switched off.
    outputconditionchoice::WriteICCColor(record, visitorID,
                                         mStoreICCProfile ? mICCColor : GOColorSpec());
}

void GOVOutputIntentSettings::Write(const GOTaggedRecord& record, int32_t storedVersion) const {
    // A target of 9 gives record version 8 and a target of 7 gives 7, stored profile or not. A
    // target of 4 gives storedVersion while the profile is stored and 6 otherwise. The target is
    // tested first because versions from 6 on make Read take the summary.
    int32_t version = 6;
    if (mTargetVersion >= 8)
        version = 8;
    else if (mTargetVersion == 6 || mTargetVersion == 7)
        version = 7;
    else if (mStoreICCProfile)
        version = storedVersion;
    // For a target of 4 with the profile stored and a repository at hand this is false, and Read
    // rebuilds the summary from the colour. Without a repository the colour cannot be read back,
    // so the summary goes in even under an old version number, and Read looks for it there.
    const bool summary = !mStoreICCProfile || mTargetVersion >= 6 || !record.GetRepository();
    record.WriteBool(kGOVOutputIntentSettingsRegistrationTag, mCheckRegistration);
    record.WriteBool(kGOVOutputIntentSettingsProfileTag, mCheckProfile);
    record.WriteLong(kGOVOutputIntentSettingsVersionTag, mTargetVersion);
    // The registry index itself is not written. Read works it out again from the identifier and
    // registry name, so these two texts decide which row comes back.
    outputconditionchoice::WriteChoiceTexts(record, mRegistryIndex, mCustomIdentifier,
                                            mCustomCondition, mCustomInfo, mCustomRegistryName,
                                            mCustomColorSpace);
    if (summary)
        mProfileInfo.Write(record, kGOVOutputIntentSettingsProfileInfoTag);
    // The record takes its versions as a table; this one holds a single entry.
    GTable<int32_t> versions;
    versions.Append(version);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, versions);
}

// These are the values that Read leaves standing when a version lacks them: a version 1 record has
// no flags, so both stay off, and versions up to 5 do not touch mStoreICCProfile, so it stays on.
// The index, the custom texts and the colour are not reset here.
void GOVOutputIntentSettings::ResetForRead() {
    mCheckRegistration = false;
    mCheckProfile = false;
    mStoreICCProfile = true;
    mTargetVersion = 0;
    mProfileInfo.Clear();
}

void GOVOutputIntentSettings::Read(const GOTaggedRecord& record, int32_t stored,
                                   int32_t customIndex, bool keepIndexWhenAbsent) {
    using namespace outputconditionchoice;
    // The colour is read before the version is judged, so a record of an unknown version still
    // gets it. The result is needed further down to choose the source of the summary.
    const bool colorRead = ReadICCColor(record, mICCColor);
    // Beyond this point each block tests the version for itself and several may apply: version 3
    // takes the texts, the two flags, the target from a flag, and the summary.
    if (stored < 1 || stored > 8)
        return;
    // From version 6 on the summary in the record counts, whether or not a colour was found in the
    // repository.
    if (stored >= 6) {
        mStoreICCProfile = false;
        mProfileInfo.Read(record, kGOVOutputIntentSettingsProfileInfoTag);
    }
    if (stored >= 4)
        record.ReadLong(kGOVOutputIntentSettingsVersionTag, mTargetVersion);
    if (stored >= 3) {
        record.ReadText(kIdentifierTag, mCustomIdentifier);
        record.ReadText(kConditionTag, mCustomCondition);
        record.ReadText(kInfoTag, mCustomInfo);
        record.ReadText(kRegistryNameTag, mCustomRegistryName);
        record.ReadText(kColorSpaceTag, mCustomColorSpace);
        // This has to follow the reading of the texts it looks up. The index is thus fitted to the
        // present table, and texts that match no row become customIndex.
        mRegistryIndex = ChoiceIndex(mCustomIdentifier, mCustomRegistryName, customIndex);
    }
    if (stored >= 2) {
        record.ReadBool(kGOVOutputIntentSettingsRegistrationTag, mCheckRegistration);
        record.ReadBool(kGOVOutputIntentSettingsProfileTag, mCheckProfile);
    }
    // Here the version tag holds a yes or no: true means PDF/X-1a:2001, false PDF/X-3:2002. If the
    // tag is absent the target stays as it was, 0 after ResetForRead.
    if (stored == 2 || stored == 3) {
        bool x1a = true;
        if (record.ReadBool(kGOVOutputIntentSettingsVersionTag, x1a))
            mTargetVersion = x1a ? GOPDFXSupport::kPDFX1a2001 : GOPDFXSupport::kPDFX32002;
    }
    // With a colour read, the summary is derived from it even if the record holds one too. With
    // neither colour nor stored summary it is derived from the empty colour.
    if (stored <= 5) {
        // A record written without a file for the profile holds the summary instead.
        if (!colorRead && record.Has(kGOVOutputIntentSettingsProfileInfoTag))
            mProfileInfo.Read(record, kGOVOutputIntentSettingsProfileInfoTag);
        else
            mProfileInfo.SetFromColorSpec(mICCColor);
    }
    // The reader may change its argument even when the tag is absent, so it works on a copy. If
    // the index was 3 and the reader leaves 0 for an absent tag, keepIndexWhenAbsent keeps 3;
    // without it the index becomes 0.
    if (stored <= 2) {
        int32_t index = mRegistryIndex;
        if (record.ReadLong(kGOVOutputIntentSettingsIndexTag, index) || !keepIndexWhenAbsent)
            mRegistryIndex = index;
    }
}
