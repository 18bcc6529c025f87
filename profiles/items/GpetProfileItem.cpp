/*
 * Implements the shared half of a profile item: a dictionary of value handles by numeric key, two
 * parallel ICC dictionaries, and the conversion to and from a tagged record. Write puts out the
 * header tags and ICC entries and then hands over to the class's WriteSettings; Read takes the
 * header tags and ends with the class's ReadSettings. Read does not fetch the ICC entries itself:
 * ReadICCProfileSetting has to be called for each key. The visitor slots and comparisons have
 * neutral defaults that item classes may override, and AddCheckVisitor passes the item's severity
 * on to a visitor.
 */
#include "profiles/items/GpetProfileItem.h"

#include "core/containers/GSet.h"
#include "core/localization/GStringTable.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "profiles/GmLegacyChecks.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetException.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVariableBindings.h"
#include "visitors/framework/GOVisitorBase.h"

namespace {

constexpr int32_t kBucketHint = 5;
const GName kICCNameKey("ICCName");
const GName kICCProfileKey("ICCProfile");

} // namespace

GpetProfileItem::GpetProfileItem(int32_t typeID, int32_t nameID, int32_t descriptionID, bool hasFix,
                                 bool singleInstance)
    : mSettings(kBucketHint), mICCNames(kBucketHint), mICCProfiles(kBucketHint),
      mDescriptionID(descriptionID), mNameID(nameID), mHasFix(hasFix),
      mSingleInstance(singleInstance), mRestrictionID(-1) {
    GOVisitorIdentity::SetID(typeID);
    // Stored before any class default, so every newly constructed item has at least this setting,
    // and a binding to the severity key passes HasValidBindings.
    mSettings.Set(kSeverityKey, MakeSettingValue<int32_t>(kSeverityWarning));
}

// Copies share value and profile objects through their handles, but the bindings are duplicated
// because GetVariableBindings hands out a mutable reference: with one shared object, editing a
// copy would alter the source.
GpetProfileItem::GpetProfileItem(const GpetProfileItem& other)
    : GOVisitorIdentity(other), mSettings(other.mSettings), mICCNames(other.mICCNames),
      mICCProfiles(other.mICCProfiles),
      mBindings(other.mBindings ? std::make_unique<GOVariableBindings>() : nullptr),
      mDescriptionID(other.mDescriptionID), mNameID(other.mNameID), mHasFix(other.mHasFix),
      mSingleInstance(other.mSingleInstance), mRestrictionID(other.mRestrictionID),
      mCustomMessages(other.mCustomMessages) {
    if (mBindings)
        mBindings->CopyFrom(*other.mBindings);
}

GpetProfileItem::~GpetProfileItem() = default;

void GpetProfileItem::GetName(GString& out) const {
    out = GetLocalizedString(mNameID);
}

void GpetProfileItem::GetDescription(GString& out) const {
    out = GetLocalizedString(mDescriptionID);
}

int32_t GpetProfileItem::ReadVersion(const GOTaggedRecord& record) const {
    int32_t version = 1;
    // The fallback is returned explicitly, so whatever a failed ReadLong left in the variable does
    // not matter.
    if (!record.ReadLong(GOTaggedRecord::kTagVersions, version))
        return 1;
    return version;
}

void GpetProfileItem::Write(const GOTaggedRecord& record) const {
    record.WriteLong(GOTaggedRecord::kTagID, GetID());
    record.WriteLong(GOTaggedRecord::kTagVersions, GetVersion());
    int32_t severity = kSeverityWarning;
    // A missing severity, or one stored as a type other than int32_t, is written as a warning (0).
    // GetLogSeverity treats the same case differently and switches logging off.
    if (const ValueHandle* stored = GetSetting(kSeverityKey)) {
        if (const int32_t* value = GetValueAs<int32_t>(stored->Get()))
            severity = *value;
    }
    record.WriteLong(GOTaggedRecord::kTagSeverity, severity);
    // Removing the tag matters when a record is written over an earlier state: bindings the item
    // no longer has would come back on the next Read. An empty bindings object counts as none.
    if (mBindings && !mBindings->IsEmpty())
        record.Set(GOTaggedRecord::kTagVariableBindings, mBindings->Write(record.GetDoc()));
    else
        record.Remove(GOTaggedRecord::kTagVariableBindings);
    if (mCustomMessages.HasCustomText())
        record.Set(GOTaggedRecord::kTagCustomMessages, mCustomMessages.Write(record.GetDoc()));
    if (mRestrictionID != -1)
        record.WriteLong(GOTaggedRecord::kTagRestriction, mRestrictionID);
    // ICC entries go under the plain setting key, so they share the record's key space with the
    // class's own settings written next.
    WriteICCSettings(record);
    WriteSettings(record);
}

// An absent tag has different effects: severity, bindings and messages keep what the item already
// holds, while the restriction falls back to -1, meaning none.
void GpetProfileItem::Read(const GOTaggedRecord& record) {
    int32_t severity = 0;
    if (record.ReadLong(GOTaggedRecord::kTagSeverity, severity))
        SetSetting(kSeverityKey, MakeSettingValue<int32_t>(severity));
    GAObject stored;
    if (record.Get(GOTaggedRecord::kTagVariableBindings, stored)) {
        // Filled aside and moved in after reading, so an exception from the bindings reader leaves
        // the earlier bindings in place.
        auto bindings = std::make_unique<GOVariableBindings>();
        bindings->Read(stored);
        mBindings = std::move(bindings);
    }
    if (record.Get(GOTaggedRecord::kTagCustomMessages, stored)) {
        // Read into a table of its own, so that reading twice does not append twice.
        GRDBCustomMessageTable messages;
        messages.Read(stored);
        mCustomMessages.Assign(messages);
    }
    int32_t restriction = -1;
    mRestrictionID =
        record.ReadLong(GOTaggedRecord::kTagRestriction, restriction) ? restriction : -1;
    // The class's settings come last, so bindings can be checked against them once Read has
    // returned; ItemFromRecord in the manager does so.
    ReadSettings(record);
}

bool GpetProfileItem::ReadHeader(const GOTaggedRecord& record) {
    Read(record);
    return true;
}

int32_t GpetProfileItem::GetClassFlag() const {
    return -1;
}

void GpetProfileItem::CreateFixVisitors(const GmProfile&, bool, GOVisitorList&) const {}

void GpetProfileItem::CreateSecondaryFixVisitors(const GmProfile&, bool, GOVisitorList&) const {}

void GpetProfileItem::CreateSecondaryCheckVisitors(const GmProfile&, GOVisitorList&) const {}

const GpetProfileItem::ValueHandle* GpetProfileItem::GetSetting(int32_t key) const {
    return mSettings.Find(key);
}

void GpetProfileItem::SetSetting(int32_t key, const ValueHandle& value) {
    mSettings.Set(key, value);
}

int32_t GpetProfileItem::GetNameID() const {
    return mNameID;
}

int32_t GpetProfileItem::ImportLegacy(GmProfile&) {
    return 0;
}

bool GpetProfileItem::Covers(const GpetProfileItem&, const GmProfile&, const GmProfile&) const {
    return false;
}

// The default compares neither settings nor severity, so two items of a class that does not
// override this count as equivalent whatever they hold. A class whose settings alter its check
// needs its own version.
bool GpetProfileItem::IsEquivalentTo(const GpetProfileItem&, const GmProfile&,
                                     const GmProfile&) const {
    return true;
}

GOVariableBindings& GpetProfileItem::GetVariableBindings() {
    // After the first call HasVariableBindings is true even if nothing gets bound; Write tests
    // IsEmpty and so still stores no tag.
    if (!mBindings)
        mBindings = std::make_unique<GOVariableBindings>();
    return *mBindings;
}

void GpetProfileItem::AddCheckVisitor(GOVisitorBase* check, GOVisitorList& out) const {
    int32_t level = kLogOff;
    bool signOff = false;
    GetLogSeverity(level, signOff);
    check->SetSeverity(level);
    check->SetAllowSignOff(signOff);
    out.Add(check);
}

void GpetProfileItem::AddFixVisitor(GOVisitorBase* fix, bool logFixes, GOVisitorList& out) {
    fix->SetSeverityFlags(logFixes);
    out.Add(fix);
}

void GpetProfileItem::GetLogSeverity(int32_t& logSeverity, bool& signOff) const {
    // The start value -1 matches no case, so a missing or wrongly typed severity ends in kLogOff
    // without sign-off. Stored values map as 0 to kLogWarning (2), 1 to kLogError (3), and 2 to
    // kLogError with sign-off allowed.
    int32_t severity = -1;
    if (const ValueHandle* stored = GetSetting(kSeverityKey)) {
        if (const int32_t* value = GetValueAs<int32_t>(stored->Get()))
            severity = *value;
    }
    signOff = severity == kSeveritySignOff;
    switch (severity) {
    case kSeverityWarning:
        logSeverity = kLogWarning;
        break;
    case kSeverityError:
    case kSeveritySignOff:
        logSeverity = kLogError;
        break;
    default:
        logSeverity = kLogOff;
        break;
    }
}

void GpetProfileItem::GetICCProfileName(int32_t key, GString& out) const {
    if (const GString* name = mICCNames.Find(key))
        out = *name;
}

void GpetProfileItem::GetICCProfile(ProfileHandle& out, int32_t key) const {
    const ProfileHandle* profile = mICCProfiles.Find(key);
    out = profile ? *profile : ProfileHandle();
}

bool GpetProfileItem::GetICCProfileObject(int32_t key, ProfileHandle& inOut) const {
    GetICCProfile(inOut, key);
    return !inOut.IsNull();
}

void GpetProfileItem::SetICCProfileSetting(int32_t key, const ProfileHandle& profile,
                                           const GString& name) {
    if (profile.IsNull()) {
        // The empty name keeps the key in mICCNames. WriteICCSettings walks that dictionary, so a
        // cleared profile is still written, as a dictionary with an empty name.
        mICCNames.Set(key, GString());
        mICCProfiles.Remove(key);
        return;
    }
    GString stored(name);
    if (stored.IsEmpty())
        profile->GetDescription(stored);
    mICCNames.Set(key, stored);
    mICCProfiles.Set(key, profile);
}

void GpetProfileItem::ReadICCProfileSetting(const GOTaggedRecord& record, int32_t key) {
    GAObject stored;
    if (!record.Get(key, stored) || stored.GetType() != GAObjectImp::kDict)
        return;
    const GADict dict(stored);
    GString name;
    dict.TryGetText(kICCNameKey, name);
    // The name goes first: a profile that fails to read leaves the name, and the reader of
    // the whole item discards it.
    mICCNames.Set(key, name);
    // Drops the profile of an earlier read, which must not stay paired with the new name when one
    // of the returns below is taken.
    mICCProfiles.Remove(key);
    if (name.IsEmpty())
        return;
    const GAStream stream = dict.GetStream(kICCProfileKey);
    GOICC2GCICCSpaceMap* map = GOICC2GCICCSpaceMap::Instance();
    if (!map)
        return;
    ProfileHandle profile;
    map->GetProfileForStream(profile, stream);
    if (!profile.IsNull())
        mICCProfiles.Set(key, profile);
}

void GpetProfileItem::WriteICCSettings(const GOTaggedRecord& record) const {
    GOICC2GCICCSpaceMap* map = GOICC2GCICCSpaceMap::Instance();
    // The names drive the loop, so each key with a name entry gives a dictionary whether or not a
    // profile is held for it. A negative index from Next ends the walk.
    for (int32_t i = mICCNames.Next(0); i >= 0; i = mICCNames.Next(i + 1)) {
        const int32_t key = mICCNames.KeyAt(i);
        const GString& name = mICCNames.ValueAt(i);
        const GADict dict(record.GetDoc(), GAObjectImp::kCreateDirect);
        dict.Put(kICCNameKey, record.MakeText(name));
        const ProfileHandle* profile = mICCProfiles.Find(key);
        if (!name.IsEmpty() && profile && map) {
            GAArray space;
            map->GetSpaceForProfile(space, *profile, record.GetDoc());
            // A PDF ICC colour space is an array of the name ICCBased and the profile stream, so
            // the stream is element 1. A shorter array offers no stream, and the entry keeps just
            // the name.
            if (space.IsValid() && space.GetCount() > 1)
                dict.Put(kICCProfileKey, space.Get(1));
        }
        record.Set(key, dict);
    }
}

bool GpetProfileItem::HasValidBindings() const {
    if (!mBindings)
        return true;
    GSet<GName> keys;
    mBindings->CollectKeys(keys);
    for (int32_t i = keys.Next(0); i >= 0; i = keys.Next(i + 1)) {
        // Binding keys are names that spell the setting key in digits: the name 100004 becomes the
        // number 100004, the severity key, and is looked up in mSettings. One key without a
        // setting makes the whole item invalid.
        if (!HasSetting(keys.KeyAt(i).Text().ToInt()))
            return false;
    }
    return true;
}

void GpetProfileItem::ThrowVisitorsNotAvailable() const {
    GString name;
    GetName(name);
    throw GpetException(GpetException::kVisitorsNotAvailable, name);
}

int32_t ImportLegacySeverity(GmProfile& legacy, int32_t check, bool remove) {
    const int32_t errorKey = GetLegacySeveritySettingID(check);
    const int32_t signOffKey = GetLegacySignOffSettingID(check);
    GString text;
    int32_t severity = GpetProfileItem::kSeverityWarning;
    // Sign-off counts only on top of an error: severity 1 with sign-off 1 gives 2, but severity 0
    // with sign-off 1 still gives 0.
    if (legacy.GetSettingString(text, errorKey).ToInt() == 1)
        severity = legacy.GetSettingString(text, signOffKey).ToInt() == 1
                       ? GpetProfileItem::kSeveritySignOff
                       : GpetProfileItem::kSeverityError;
    if (remove) {
        legacy.RemoveSetting(errorKey);
        legacy.RemoveSetting(signOffKey);
    }
    return severity;
}
