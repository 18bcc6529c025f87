#pragma once

#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GNonCopyable.h"
#include "core/text/GString.h"
#include "filemanager/GfmFileProperties.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class GPrefModule;
class GmAcquiredProfile;

// Opens the profile a configuration names, or answers null when the path is not to be held.
// The configuration still drops a profile that is invalid, repeats an earlier source or uses
// variables.
using GvfProfileAcquirer = std::function<std::unique_ptr<GmAcquiredProfile>(const GPathName&)>;

// A set of preflight profiles with the rule a compared profile must meet: match at least one of
// them or all of them, and whether stricter or additional profiles pass. It is stored in the
// groups "ConfigProperties" and "ProfileConfig" of a preferences module; the profiles are held
// as working copies for as long as the configuration lives.
class GvfProfileCompareConfig : public GfmFileProperties, private GNonCopyable {
public:
    enum CompareMethod : int32_t { kAtLeastOneOfTheProfiles = 0, kAllOfTheProfiles = 1 };

    // A new configuration: valid and unmodified, at least one of no profiles, both kinds of
    // profiles allowed, named "Untitled" (message 1600020).
    GvfProfileCompareConfig();
    // The configuration stored in the module; invalid when a key is missing.
    explicit GvfProfileCompareConfig(const GPrefModule& prefs);
    ~GvfProfileCompareConfig() override;

    const FileTypeEntry* GetFileType() const override;
    bool IsValid() const { return mValid; }
    bool IsModified() const { return mModified; }
    void GetName(GString& out) const override;
    // Marks the configuration modified even when the name stays the same.
    void SetName(const GString& name) override;
    // Configurations have neither author nor company: both answer the empty text.
    void GetAuthor(GString& out) const override;
    void GetCompany(GString& out) const override;
    void GetDescription(GString& out) const override;
    void SetDescription(const GString& description);
    // No per-kind data: out is emptied.
    void GetFileData(GDict<GName, GString>& out) const override;

    int32_t GetCompareMethod() const { return mCompareMethod; }
    bool IsStricterAllowed() const { return mStricterAllowed; }
    bool IsAdditionalAllowed() const { return mAdditionalAllowed; }
    // The profiles, distinct by source path, in the order of the file.
    int32_t GetProfileCount() const;
    // An index outside the count throws GException.
    const GPathName& GetProfilePath(int32_t index) const;
    GmAcquiredProfile* GetProfile(int32_t index) const;

    // Replaces what the configuration holds by what the module stores. Profiles that are
    // missing, unreadable, repeated or use variables are left out without a word; a missing
    // key leaves the configuration invalid. Errors of the module's texts throw GException.
    void ReadFrom(const GPrefModule& prefs);
    // Stores the configuration, paths with placeholders, and removes the entries of profiles
    // beyond its count. Other groups and keys of the module stay as they are.
    void WriteTo(GPrefModule& prefs);

    // Installs how profiles are opened (an empty function restores the default: a regular file
    // that holds a PDF file, acquired as a working copy) and answers the one installed before.
    static GvfProfileAcquirer SetProfileAcquirer(GvfProfileAcquirer acquirer);

private:
    friend class GvfProfileCompareConfigFile;

    // The file could not store what WriteTo gave it.
    void MarkModified() { mModified = true; }
    void ClearProfiles();
    // Holds the profile at the path unless it cannot be had, repeats one held already or
    // uses variables.
    void AddProfile(const GPathName& path);

    bool mValid;
    bool mModified;
    int32_t mCompareMethod;
    bool mStricterAllowed;
    bool mAdditionalAllowed;
    GTable<GPathName> mProfilePaths;
    std::vector<std::unique_ptr<GmAcquiredProfile>> mProfiles;
    GString mName;
    GString mDescription;
};
