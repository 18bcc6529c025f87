#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GSubjectT.h"
#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "graphics/colour/GCICCProfile.h"

#include <cstdint>

class GCColorManipulation;

// The profiles that the ICC profile choices of the panes offer, gathered once per colour kind
// and kept for the life of the process: the system's, those of the ICC resource folder, and the
// ones the user picked from elsewhere during the session. The selection tools observe it and
// rebuild their lists when a user profile is added. Main thread only.
class GotSelectICCProfileMgr : public GSubjectT<> {
public:
    using ProfileHandle = GSharedObject<GCICCProfile>;
    using ProfileTable = GTable<ProfileHandle>;

    static GotSelectICCProfileMgr& Instance();

    ~GotSelectICCProfileMgr() override;

    // The platform's profiles of the kind, without repeated contents; gathered on the first
    // request (nothing is kept while the colour module is not running).
    const ProfileTable& GetSystemProfiles(int32_t kind);
    // The same for the ICC resource folder.
    const ProfileTable& GetFolderProfiles(int32_t kind);
    // The user's profiles of the kind, in the order added.
    const ProfileTable& GetUserProfiles(int32_t kind);
    // Adds the profile to the user's profiles of its colour kind and tells the tools, unless it
    // is there already.
    void AddUserProfile(const ProfileHandle& profile);
    // Keeps the first of the profiles with equal contents (MD5 of the profile data), in order.
    static void RemoveDuplicates(ProfileTable& profiles);

    // Forgets every gathered and added profile, so that the next requests gather anew; for a
    // colour module that ends and starts again.
    void ForgetProfiles();

private:
    using ProfileCache = GDict<int32_t, ProfileTable*>;

    GotSelectICCProfileMgr();

    static ProfileTable& TableOf(ProfileCache& cache, int32_t kind);
    static void Clear(ProfileCache& cache);
    // The cached table of kind; on first use gathered by collect, without duplicates. Empty
    // (and not cached) while no colour manipulation is installed.
    static const ProfileTable&
    CollectedProfiles(ProfileCache& cache, int32_t kind,
                      void (GCColorManipulation::*collect)(int32_t, ProfileTable&));

    ProfileCache mSystemProfiles;
    ProfileCache mFolderProfiles;
    ProfileCache mUserProfiles;
};
