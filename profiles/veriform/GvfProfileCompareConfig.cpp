/*
 * Holds a set of preflight profiles with their matching rule and moves it between memory and a
 * preferences module. Reading expands placeholders in each stored path and opens the profile
 * through a replaceable acquirer; writing collapses the paths again and renumbers the entries.
 * Paths and opened profiles sit in two parallel lists that must change together. The valid flag
 * tells whether the last read found all its keys, and the modified flag whether memory and module
 * may differ.
 */
#include "profiles/veriform/GvfProfileCompareConfig.h"

#include "actiontool/GOVReferenceBoxPlacement.h"
#include "core/files/GFileTypeTable.h"
#include "core/localization/GStringTable.h"
#include "core/settings/GPrefModule.h"
#include "core/streams/GContentSniffing.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "filemanager/GfmFileChecks.h"
#include "profiles/GmAcquiredProfile.h"
#include "profiles/items/GpetProfileCompatibility.h"
#include "profiles/veriform/GvfVariableSubstitutionImp.h"

#include <string>
#include <utility>

namespace {

constexpr int32_t kConfigFileType = 31;
constexpr int32_t kProfileFileType = 2;
constexpr int32_t kUntitledText = 1600020;

const GBuffer kPropertiesGroup("ConfigProperties");
const GBuffer kProfilesGroup("ProfileConfig");
const GBuffer kNameKey("ConfigName");
const GBuffer kDescriptionKey("ConfigDescription");
const GBuffer kCompareMethodKey("CompareMethod");
const GBuffer kStricterKey("StricterProfilesAllowed");
const GBuffer kAdditionalKey("AdditionalProfilesAllowed");
const GBuffer kCountKey("NumProfiles");
const GBuffer kPathKey("ProfilePath");

// These texts are the stored form: reading compares with them and writing emits them, so a change
// here alters how existing configurations are understood.
const char* const kAtLeastOneText = "MustHaveAtLeastOneOfTheProfiles";
const char* const kAllText = "MustHaveAllOfTheProfiles";
const char* const kTrueText = "true";
const char* const kFalseText = "false";

// Numbering starts at 0, so two profiles are stored under "Profile0" and "Profile1".
GBuffer ProfileKey(int32_t index) {
    return GBuffer(("Profile" + std::to_string(index)).c_str());
}

// The configuration file names the profiles, so it decides which local files are opened and
// copied: only a regular file that holds a PDF file is taken. A FIFO or a device would block
// the reader or never end.
std::unique_ptr<GmAcquiredProfile> AcquireProfileFile(const GPathName& path) {
    if (!IsRegularFile(path) || !IsFileOfType(path, kProfileFileType))
        return nullptr;
    return std::make_unique<GmAcquiredProfile>(path);
}

GvfProfileAcquirer& ProfileAcquirer() {
    static GvfProfileAcquirer acquirer;
    return acquirer;
}

std::unique_ptr<GmAcquiredProfile> Acquire(const GPathName& path) {
    const GvfProfileAcquirer& acquirer = ProfileAcquirer();
    // An installed acquirer replaces the default entirely, including its tests for a regular file
    // and for the file type.
    return acquirer ? acquirer(path) : AcquireProfileFile(path);
}

// Reads the value into out; false when the module has no such key.
bool ReadValue(const GPrefModule& prefs, const GBuffer& group, const GBuffer& key, GString& out) {
    // Asked first so that a missing key, which makes a configuration invalid, is told apart from a
    // stored empty text. A missing key leaves out untouched.
    if (!prefs.Has(group, key))
        return false;
    out = prefs.Get(group, key);
    return true;
}

} // namespace

GvfProfileCompareConfig::GvfProfileCompareConfig()
    : mValid(true), mModified(false), mCompareMethod(kAtLeastOneOfTheProfiles),
      mStricterAllowed(true), mAdditionalAllowed(true), mName(GetLocalizedString(kUntitledText)) {}

// Starts out invalid and modified; only a complete read turns both around. The name stays empty
// when its key is missing, unlike the "Untitled" of a new configuration.
GvfProfileCompareConfig::GvfProfileCompareConfig(const GPrefModule& prefs)
    : mValid(false), mModified(true), mCompareMethod(kAtLeastOneOfTheProfiles),
      mStricterAllowed(true), mAdditionalAllowed(true) {
    ReadFrom(prefs);
}

GvfProfileCompareConfig::~GvfProfileCompareConfig() {
    ClearProfiles();
}

// Last to first, so that working copies go in the reverse order of their making.
void GvfProfileCompareConfig::ClearProfiles() {
    while (!mProfiles.empty())
        mProfiles.pop_back();
    // Emptied together with the profiles, because one index must name the same profile in both
    // lists.
    mProfilePaths.RemoveAll();
}

const FileTypeEntry* GvfProfileCompareConfig::GetFileType() const {
    return FindFileType(kConfigFileType);
}

void GvfProfileCompareConfig::GetName(GString& out) const {
    out = mName;
}

void GvfProfileCompareConfig::SetName(const GString& name) {
    mName = name;
    mModified = true;
}

void GvfProfileCompareConfig::GetAuthor(GString& out) const {
    out = GString();
}

void GvfProfileCompareConfig::GetCompany(GString& out) const {
    out = GString();
}

void GvfProfileCompareConfig::GetDescription(GString& out) const {
    out = mDescription;
}

void GvfProfileCompareConfig::SetDescription(const GString& description) {
    mDescription = description;
    mModified = true;
}

void GvfProfileCompareConfig::GetFileData(GDict<GName, GString>& out) const {
    out.RemoveAll();
}

int32_t GvfProfileCompareConfig::GetProfileCount() const {
    return mProfilePaths.GetCount();
}

const GPathName& GvfProfileCompareConfig::GetProfilePath(int32_t index) const {
    if (index < 0 || index >= mProfilePaths.GetCount())
        throw GSimpleException(GException::kGeneral);
    return mProfilePaths[index];
}

GmAcquiredProfile* GvfProfileCompareConfig::GetProfile(int32_t index) const {
    // Checked against the profile list itself, before the cast to an unsigned index could turn -1
    // into a huge one.
    if (index < 0 || index >= int32_t(mProfiles.size()))
        throw GSimpleException(GException::kGeneral);
    return mProfiles[size_t(index)].get();
}

void GvfProfileCompareConfig::ReadFrom(const GPrefModule& prefs) {
    ClearProfiles();
    // Set to the failure outcome first, so that each early return below, or an exception, leaves
    // the configuration invalid and modified. Values read up to that point stay.
    mValid = false;
    mModified = true;
    GString text;
    if (!ReadValue(prefs, kPropertiesGroup, kNameKey, mName) ||
        !ReadValue(prefs, kPropertiesGroup, kDescriptionKey, mDescription))
        return;
    if (!ReadValue(prefs, kPropertiesGroup, kCompareMethodKey, text))
        return;
    // Only the exact "at least one" text selects that method; an unknown text falls to the
    // stricter rule that all profiles must match.
    mCompareMethod =
        text == GString(kAtLeastOneText) ? kAtLeastOneOfTheProfiles : kAllOfTheProfiles;
    if (!ReadValue(prefs, kPropertiesGroup, kStricterKey, text))
        return;
    // Text other than "true" counts as not allowed, here and for the additional profiles.
    mStricterAllowed = text == GString(kTrueText);
    if (!ReadValue(prefs, kPropertiesGroup, kAdditionalKey, text))
        return;
    mAdditionalAllowed = text == GString(kTrueText);
    if (!ReadValue(prefs, kPropertiesGroup, kCountKey, text))
        return;
    // The count comes from the file: the loop ends at the first missing entry, so a huge count
    // costs no more than the entries the file really holds.
    const int32_t count = text.ToInt();
    const GvfVariableSubstitutionImp substitution;
    // A count of 0 or less skips the loop and gives a valid configuration without profiles.
    for (int32_t i = 0; i < count; ++i) {
        GString block;
        // With a count of 3 but only "Profile0" and "Profile1" stored, those two are still tried,
        // and the configuration stays invalid.
        if (!ReadValue(prefs, kProfilesGroup, ProfileKey(i), block))
            return;
        GDict<GBuffer, GString> entry;
        if (!ReadDictionaryTextFromString(block, entry))
            return;
        const GString* stored = entry.Find(kPathKey);
        if (!stored)
            return;
        GString pathText = *stored;
        substitution.Expand(pathText);
        // A profile that is left out here does not make the configuration invalid, so a valid one
        // can hold fewer profiles than its stored count.
        AddProfile(GPathName(pathText));
    }
    // Reached only when the keys and all counted entries were there.
    mValid = true;
    mModified = false;
}

// Profiles that cannot be had are left out without a word: the next save writes the
// configuration without them.
void GvfProfileCompareConfig::AddProfile(const GPathName& path) {
    try {
        std::unique_ptr<GmAcquiredProfile> profile = Acquire(path);
        if (!profile || !profile->IsValid() || !profile->GetProfile())
            return;
        const GPathName& source = profile->GetSourcePath();
        // Compares the source path the opened profile reports, not the path asked for, so two
        // spellings that lead to the same source path count as one. Returning here also gives up
        // the copy just opened.
        if (mProfilePaths.IndexOf(source) >= 0 || UsesVariables(*profile->GetProfile()))
            return;
        mProfilePaths.Append(source);
        mProfiles.push_back(std::move(profile));
    } catch (const GMemoryException&) {
        // Running out of memory ends the read, which stays invalid. Treated like an unreadable
        // file, it would silently drop a good profile at the next save.
        throw;
    } catch (const GException&) {
        // Unreadable: left out like a missing profile.
    }
}

void GvfProfileCompareConfig::WriteTo(GPrefModule& prefs) {
    prefs.Set(kPropertiesGroup, kNameKey, mName);
    prefs.Set(kPropertiesGroup, kDescriptionKey, mDescription);
    prefs.Set(kPropertiesGroup, kCompareMethodKey,
              GString(mCompareMethod != kAtLeastOneOfTheProfiles ? kAllText : kAtLeastOneText));
    prefs.Set(kPropertiesGroup, kStricterKey, GString(mStricterAllowed ? kTrueText : kFalseText));
    prefs.Set(kPropertiesGroup, kAdditionalKey,
              GString(mAdditionalAllowed ? kTrueText : kFalseText));
    // Counts the profiles held, not those once stored. If the middle one of three was left out,
    // the count becomes 2, the third moves to "Profile1", and the loop at the end removes
    // "Profile2".
    const int32_t count = mProfilePaths.GetCount();
    prefs.Set(kPropertiesGroup, kCountKey, GString(static_cast<int>(count)));
    const GvfVariableSubstitutionImp substitution;
    for (int32_t j = 0; j < count; ++j) {
        GString pathText = mProfilePaths[j].GetPathString();
        // The counterpart of Expand in ReadFrom: the module gets placeholders, while memory keeps
        // full paths.
        substitution.Collapse(pathText);
        GDict<GBuffer, GString> entry;
        entry.Set(kPathKey, pathText);
        GString block;
        WriteDictionaryTextToString(entry, block);
        prefs.Set(kProfilesGroup, ProfileKey(j), block);
    }
    // Starts at the first unused number and stops at the first gap. This relies on the entries
    // being numbered without holes, as the loop above writes them.
    for (int32_t k = count; prefs.Has(kProfilesGroup, ProfileKey(k)); ++k)
        prefs.Remove(kProfilesGroup, ProfileKey(k));
    // Says only that the module is up to date. The configuration's file class can set the flag
    // again through MarkModified if storing the module fails.
    mModified = false;
}

GvfProfileAcquirer GvfProfileCompareConfig::SetProfileAcquirer(GvfProfileAcquirer acquirer) {
    GvfProfileAcquirer previous = std::move(ProfileAcquirer());
    // Must follow the move at once, since a moved-from function has no specified content. The
    // caller can hand the returned function back later to restore the earlier behaviour.
    ProfileAcquirer() = std::move(acquirer);
    return previous;
}
