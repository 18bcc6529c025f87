/*
 * Gathers profiles by colour kind and caches them in three dictionaries that own heap-allocated
 * tables. System and folder requests share CollectedProfiles, which asks the colour module on the
 * first request for a kind and stores the result without repeated contents. User tables start
 * empty and grow through AddUserProfile, which notifies the observers. References to cached tables
 * stop being valid once ForgetProfiles has run.
 */
#include "visitors/services/GotSelectICCProfileMgr.h"

#include "core/text/GBuffer.h"
#include "graphics/colour/GCColorManipulation.h"

#include <memory>

GotSelectICCProfileMgr& GotSelectICCProfileMgr::Instance() {
    static GotSelectICCProfileMgr manager;
    return manager;
}

GotSelectICCProfileMgr::GotSelectICCProfileMgr()
    : mSystemProfiles(5), mFolderProfiles(5), mUserProfiles(5) {}

GotSelectICCProfileMgr::~GotSelectICCProfileMgr() {
    ForgetProfiles();
}

GotSelectICCProfileMgr::ProfileTable& GotSelectICCProfileMgr::TableOf(ProfileCache& cache,
                                                                      int32_t kind) {
    if (ProfileTable** found = cache.Find(kind))
        return **found;
    // The unique_ptr holds the table until Set has stored the pointer, so an exception there leaks
    // nothing; release then hands ownership to the cache, and Clear later deletes the table.
    auto table = std::make_unique<ProfileTable>();
    cache.Set(kind, table.get());
    return *table.release();
}

void GotSelectICCProfileMgr::Clear(ProfileCache& cache) {
    // The entries are raw pointers, so each table is deleted before RemoveAll drops the last
    // pointer to it.
    for (int32_t i = cache.Next(0); i >= 0; i = cache.Next(i + 1))
        delete cache.ValueAt(i);
    cache.RemoveAll();
}

const GotSelectICCProfileMgr::ProfileTable& GotSelectICCProfileMgr::CollectedProfiles(
    ProfileCache& cache, int32_t kind,
    void (GCColorManipulation::*collect)(int32_t, ProfileTable&)) {
    if (ProfileTable** found = cache.Find(kind))
        return **found;
    GCColorManipulation* manipulation = GCColorManipulation::Instance();
    if (!manipulation) {
        static const ProfileTable none;
        return none;
    }
    // Gathered into a local table first, so a collect that throws leaves no empty entry in the
    // cache for later requests to take as the final result.
    ProfileTable profiles;
    (manipulation->*collect)(kind, profiles);
    RemoveDuplicates(profiles);
    ProfileTable& table = TableOf(cache, kind);
    table = profiles;
    return table;
}

const GotSelectICCProfileMgr::ProfileTable&
GotSelectICCProfileMgr::GetSystemProfiles(int32_t kind) {
    return CollectedProfiles(mSystemProfiles, kind,
                             &GCColorManipulation::CollectSystemColorProfiles);
}

const GotSelectICCProfileMgr::ProfileTable&
GotSelectICCProfileMgr::GetFolderProfiles(int32_t kind) {
    return CollectedProfiles(mFolderProfiles, kind, &GCColorManipulation::CollectColorProfiles);
}

const GotSelectICCProfileMgr::ProfileTable& GotSelectICCProfileMgr::GetUserProfiles(int32_t kind) {
    return TableOf(mUserProfiles, kind);
}

void GotSelectICCProfileMgr::AddUserProfile(const ProfileHandle& profile) {
    if (profile.IsNull())
        return;
    ProfileTable& table = TableOf(mUserProfiles, profile->GetColorKind());
    if (table.IndexOf(profile) >= 0)
        return;
    table.Append(profile);
    Notify();
}

void GotSelectICCProfileMgr::RemoveDuplicates(ProfileTable& profiles) {
    GTable<GBuffer> digests;
    // The index advances only past a kept entry, since RemoveAt moves the next one into its place.
    // Digests A, B, A, C leave the first, second and fourth profile.
    for (int32_t i = 0; i < profiles.GetCount();) {
        const GBuffer digest = profiles[i].IsNull() ? GBuffer() : profiles[i]->GetDigest();
        // A profile without data has no contents to compare.
        if (!digest.IsEmpty() && digests.IndexOf(digest) >= 0) {
            profiles.RemoveAt(i);
            continue;
        }
        digests.Append(digest);
        ++i;
    }
}

void GotSelectICCProfileMgr::ForgetProfiles() {
    Clear(mSystemProfiles);
    Clear(mFolderProfiles);
    Clear(mUserProfiles);
}
