#pragma once

#include "core/containers/GObserverT.h"
#include "core/containers/GSubjectT.h"
#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfile.h"

#include <cstdint>

// The ICC profile choice of a pane: the profiles offered for one or more colour kinds and the
// current choice, which is a listed profile, a profile known only by name (a stored setting
// naming a profile not installed here), or none. The pane observes the tool and redraws on
// every notification; the tool observes the manager of the offered profiles.
class GotSelectICCProfile : public GSubjectT<>, public GObserverT<> {
public:
    using ProfileHandle = GSharedObject<GCICCProfile>;

    enum SelectionMode : int32_t {
        kModeProfile = 1,
        kModeName = 2,
        kModeNone = 3,
    };

    explicit GotSelectICCProfile(const GTable<int32_t>& colorKinds);
    explicit GotSelectICCProfile(int32_t colorKind);
    ~GotSelectICCProfile() override;

    int32_t GetSelectionMode() const { return mMode; }
    // Null unless a listed profile is selected.
    ProfileHandle GetSelectedProfile() const { return mSelected; }
    GString GetProfileName() const { return mProfileName; }
    // The kinds' groups in order (system, folder, user profiles per kind, then the extra
    // profiles), a null entry between two groups.
    const GTable<ProfileHandle>& GetOfferedProfiles() const { return mOffered; }
    const GTable<int32_t>& GetColorKinds() const { return mColorKinds; }

    void SelectProfile(const ProfileHandle& profile);
    void SelectProfileByName(const GString& name);
    // A new mode drops the profile and the name.
    void SetSelectionMode(int32_t mode);
    // The same kinds in the same order change nothing.
    void SetColorKinds(const GTable<int32_t>& colorKinds);
    // The first name becomes the choice; an empty list selects the default.
    void SetProfileNames(const GTable<GString>& names);
    // Profiles offered by this tool only, when they are of one of its kinds.
    void AddExtraProfile(const ProfileHandle& profile);
    void ClearExtraProfiles();

    void RebuildList();
    // The first offered of the built-in default profiles, or else nothing.
    void SelectDefault();
    ProfileHandle FindDefaultProfile() const;

    // The manager's profiles changed.
    void Changed(GSubjectT<>* subject) override;

private:
    void AppendGroup(const GTable<ProfileHandle>& group);
    void AppendUserProfiles(int32_t kind);

    GTable<int32_t> mColorKinds;
    GTable<ProfileHandle> mExtraProfiles;
    GTable<ProfileHandle> mOffered;
    GTable<GString> mWantedNames;
    int32_t mMode;
    ProfileHandle mSelected;
    GString mProfileName;
};
