/*
 * Builds the list of profiles a pane can offer and keeps the current choice in step with it.
 * RebuildList gathers the manager's profiles per colour kind plus the tool's own extras, then
 * drops a selected profile that is no longer listed. The selecting methods change mode, profile
 * and name together and notify the observers. The object attaches to the manager on construction,
 * so a newly added user profile reaches it through Changed, and it detaches on destruction.
 */
#include "visitors/services/GotSelectICCProfile.h"

#include "core/files/GPathName.h"
#include "graphics/colour/GCColorManipulation.h"
#include "visitors/services/GotSelectICCProfileMgr.h"

namespace {

// The colour kinds with a built-in default profile.
constexpr int32_t kDefaultKinds[] = {GCICCProfile::kKindGray, GCICCProfile::kKindCMYK,
                                     GCICCProfile::kKindRGB, GCICCProfile::kKindLab};

// Compares with the default path of every kind in the list, not only the profile's own kind. An
// empty path is refused first, so a profile without a file never counts as a default.
bool IsDefaultProfilePath(const GPathName& path) {
    if (path.IsEmpty())
        return false;
    for (int32_t kind : kDefaultKinds) {
        if (path == GCColorManipulation::GetDefaultProfilePath(kind))
            return true;
    }
    return false;
}

// A profile read from a file that has since been deleted; profiles without a file stay.
bool HasVanished(const GSharedObject<GCICCProfile>& profile) {
    const GPathName& path = profile->GetPathName();
    return !path.IsEmpty() && !path.IsFileNoThrow();
}

} // namespace

GotSelectICCProfile::GotSelectICCProfile(const GTable<int32_t>& colorKinds)
    : mColorKinds(colorKinds), mMode(kModeNone) {
    // The list comes first because SelectDefault searches mOffered. Attaching comes last, so no
    // notification from the manager arrives before both are set up.
    RebuildList();
    SelectDefault();
    GotSelectICCProfileMgr::Instance().Attach(this, 0);
}

GotSelectICCProfile::GotSelectICCProfile(int32_t colorKind)
    : GotSelectICCProfile(GTable<int32_t>{colorKind}) {}

GotSelectICCProfile::~GotSelectICCProfile() {
    GotSelectICCProfileMgr::Instance().Detach(this);
}

void GotSelectICCProfile::SelectProfile(const ProfileHandle& profile) {
    if (mMode == kModeProfile && mSelected == profile)
        return;
    mMode = kModeProfile;
    mSelected = profile;
    mProfileName.Clear();
    Notify();
}

void GotSelectICCProfile::SelectProfileByName(const GString& name) {
    if (mMode == kModeName && mProfileName == name)
        return;
    mMode = kModeName;
    mSelected = ProfileHandle();
    mProfileName = name;
    Notify();
}

void GotSelectICCProfile::SetSelectionMode(int32_t mode) {
    if (mode == mMode)
        return;
    mMode = mode;
    mSelected = ProfileHandle();
    mProfileName.Clear();
    Notify();
}

void GotSelectICCProfile::SetColorKinds(const GTable<int32_t>& colorKinds) {
    bool same = colorKinds.GetCount() == mColorKinds.GetCount();
    for (int32_t i = 0; same && i < colorKinds.GetCount(); ++i)
        same = colorKinds[i] == mColorKinds[i];
    if (same)
        return;
    mColorKinds = colorKinds;
    const int32_t modeBefore = mMode;
    RebuildList();
    // RebuildList changes the mode only when it drops a selected profile that the new kinds do not
    // offer; the default then takes its place. A profile still listed, a choice by name and a mode
    // of none all survive the change.
    if (mMode != modeBefore)
        SelectDefault();
}

void GotSelectICCProfile::SetProfileNames(const GTable<GString>& names) {
    bool same = names.GetCount() == mWantedNames.GetCount();
    for (int32_t i = 0; same && i < names.GetCount(); ++i)
        same = names[i] == mWantedNames[i];
    if (same)
        return;
    mWantedNames = names;
    if (names.GetCount() == 0) {
        SelectDefault();
    } else if (mMode != kModeName || mProfileName != names[0]) {
        mMode = kModeName;
        mSelected = ProfileHandle();
        mProfileName = names[0];
        Notify();
    }
    Notify();
}

void GotSelectICCProfile::AddExtraProfile(const ProfileHandle& profile) {
    if (mExtraProfiles.IndexOf(profile) < 0)
        mExtraProfiles.Append(profile);
    RebuildList();
}

void GotSelectICCProfile::ClearExtraProfiles() {
    mExtraProfiles.RemoveAll();
    RebuildList();
    SelectDefault();
}

void GotSelectICCProfile::AppendGroup(const GTable<ProfileHandle>& group) {
    if (group.GetCount() == 0)
        return;
    // The separator goes in only when something is already listed, so empty groups leave no
    // leading, doubled or trailing null: groups of 2, 0 and 1 profiles give A, B, null, C.
    if (mOffered.GetCount() > 0)
        mOffered.Append(ProfileHandle());
    for (int32_t i = 0; i < group.GetCount(); ++i)
        mOffered.Append(group[i]);
}

void GotSelectICCProfile::AppendUserProfiles(int32_t kind) {
    GTable<ProfileHandle> present = GotSelectICCProfileMgr::Instance().GetUserProfiles(kind);
    // Walking backwards keeps the remaining indexes valid after RemoveAt. The selected profile
    // stays even when its file is gone, since leaving it out would make RebuildList reset the
    // selection.
    for (int32_t i = present.GetCount() - 1; i >= 0; --i) {
        const bool kept = mMode == kModeProfile && present[i] == mSelected;
        if (!kept && HasVanished(present[i]))
            present.RemoveAt(i);
    }
    AppendGroup(present);
}

void GotSelectICCProfile::RebuildList() {
    GotSelectICCProfileMgr& manager = GotSelectICCProfileMgr::Instance();
    mOffered.RemoveAll();
    for (int32_t i = 0; i < mColorKinds.GetCount(); ++i) {
        const int32_t kind = mColorKinds[i];
        AppendGroup(manager.GetSystemProfiles(kind));
        AppendGroup(manager.GetFolderProfiles(kind));
        AppendUserProfiles(kind);
    }
    GTable<ProfileHandle> extras;
    // Extras of other kinds stay in mExtraProfiles and are merely not listed, so they come back
    // when SetColorKinds brings in their kind.
    for (int32_t i = 0; i < mExtraProfiles.GetCount(); ++i) {
        const ProfileHandle& extra = mExtraProfiles[i];
        if (!extra.IsNull() && mColorKinds.IndexOf(extra->GetColorKind()) >= 0)
            extras.Append(extra);
    }
    AppendGroup(extras);
    // A null selection would otherwise be found among the separators.
    if (mMode == kModeProfile && (mSelected.IsNull() || mOffered.IndexOf(mSelected) < 0)) {
        mMode = kModeNone;
        mSelected = ProfileHandle();
    }
    Notify();
}

GotSelectICCProfile::ProfileHandle GotSelectICCProfile::FindDefaultProfile() const {
    for (int32_t i = 0; i < mOffered.GetCount(); ++i) {
        if (!mOffered[i].IsNull() && IsDefaultProfilePath(mOffered[i]->GetPathName()))
            return mOffered[i];
    }
    return ProfileHandle();
}

void GotSelectICCProfile::SelectDefault() {
    // An unchanged outcome returns before Notify. With no default on offer, even a choice by name
    // falls back to none.
    const ProfileHandle found = FindDefaultProfile();
    if (found.IsNull()) {
        if (mMode == kModeNone)
            return;
        mMode = kModeNone;
        mSelected = ProfileHandle();
    } else {
        if (mMode == kModeProfile && mSelected == found)
            return;
        mMode = kModeProfile;
        mSelected = found;
    }
    mProfileName.Clear();
    Notify();
}

void GotSelectICCProfile::Changed(GSubjectT<>* subject) {
    static_cast<void>(subject);
    RebuildList();
}
