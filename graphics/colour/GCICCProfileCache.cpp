/*
 * Shares profile objects through two dictionaries: path to profile, and content digest to path. A
 * stream is looked up by digest and, if new, written to a temporary file, so that both kinds of
 * source end as a profile under a path. Temporary paths are also listed, and PurgeCheck drops
 * those whose profile has no holder besides the cache; profiles opened by path stay until the
 * cache is destroyed.
 */
#include "graphics/colour/GCICCProfileCache.h"

#include "core/files/GFileInStream.h"
#include "core/files/GFileOutStream.h"
#include "core/files/GFileTypeTable.h"
#include "core/streams/GInStream.h"

namespace {

GCICCProfileCache* gInstance = nullptr;

// Special folder -2: the private temporary folder.
constexpr int32_t kTemporaryFolder = -2;
constexpr int32_t kFileTypeICCProfile = 6;
// Insertions between two looks for unused stream profiles.
constexpr int32_t kInsertionsBetweenPurges = 10;

} // namespace

GCICCProfileCache* GCICCProfileCache::Instance() {
    return gInstance;
}

void GCICCProfileCache::CreateInstance() {
    // A second call keeps the existing cache and the profiles in it.
    if (!gInstance)
        gInstance = new GCICCProfileCache;
}

void GCICCProfileCache::DestroyInstance() {
    delete gInstance;
    gInstance = nullptr;
}

GCICCProfileCache::GCICCProfileCache() : mProfilesByPath(5), mPathsByDigest(5), mPurgeCounter(0) {}

GCICCProfileCache::~GCICCProfileCache() = default;

GCICCProfileCache::ProfileHandle GCICCProfileCache::GetProfile(const GPathName& path) {
    if (const ProfileHandle* cached = mProfilesByPath.Find(path))
        return *cached;
    // A file that cannot be read is entered too, so asking for the same path again gives the same
    // invalid profile without a new attempt.
    ProfileHandle profile(new GCICCProfile(path));
    Enter(path, profile, profile->GetDigest());
    PurgeCheck();
    return profile;
}

GCICCProfileCache::ProfileHandle GCICCProfileCache::GetProfileFromStream(GInStream& stream) {
    stream.Rewind();
    GBuffer digest;
    GInStream::ComputeMD5(stream, digest);
    stream.Rewind();
    // The same bytes seen before, from a stream or a named file, lead to the profile already held.
    // The path is copied because GetProfile may change the dictionary that known points into.
    if (const GPathName* known = mPathsByDigest.Find(digest))
        return GetProfile(GPathName(*known));

    const GPathName path = WriteTemporaryFile(stream);
    ProfileHandle profile;
    try {
        GFileInStream opened(path);
        // From here on the file goes with the last reader of it, the profile's.
        opened.SetDeleteOnClose(true);
        profile = new GCICCProfile(opened);
    } catch (...) {
        path.DeleteFileNoThrow();
        throw;
    }
    mTemporaryPaths.Append(path);
    Enter(path, profile, digest);
    // The local handle and the cache both hold the new profile here, so its count is above 1 and
    // this purge cannot drop it.
    PurgeCheck();
    return profile;
}

GCICCProfileCache::ProfileHandle GCICCProfileCache::GetDeviceLink(const GPathName& path) {
    return OnlyDeviceLink(GetProfile(path));
}

GCICCProfileCache::ProfileHandle GCICCProfileCache::GetDeviceLinkFromStream(GInStream& stream) {
    return OnlyDeviceLink(GetProfileFromStream(stream));
}

GCICCProfileCache::ProfileHandle GCICCProfileCache::OnlyDeviceLink(const ProfileHandle& profile) {
    if (profile->GetDeviceClass() == GCICCProfile::kClassDeviceLink)
        return profile;
    // A profile of another class is answered with an empty one, not a null handle; the real
    // profile stays in the cache.
    return ProfileHandle(new GCICCProfile);
}

void GCICCProfileCache::Enter(const GPathName& path, const ProfileHandle& profile,
                              const GBuffer& digest) {
    mProfilesByPath.Set(path, profile);
    // A file that could not be read has no content to be found by.
    if (!digest.IsEmpty())
        mPathsByDigest.Set(digest, path);
}

GPathName GCICCProfileCache::WriteTemporaryFile(GInStream& stream) {
    const GPathName pattern(GPathName(kTemporaryFolder), GPathName("ICCProfileCache_XXXXX.icc"));
    GPathName path;
    pattern.CreateUniqueFile(path, FindFileType(kFileTypeICCProfile), false);
    try {
        GFileOutStream out(path, 1);
        stream.Rewind();
        stream.CopyTo(out);
        // Closed inside the try, so that a failure on closing also deletes the file, and before
        // the caller opens the path for reading.
        out.Close();
        stream.Rewind();
    } catch (...) {
        path.DeleteFileNoThrow();
        throw;
    }
    return path;
}

void GCICCProfileCache::PurgeCheck() {
    // Ten calls return here and the eleventh purges and starts the count again. Lookups answered
    // from the cache do not count.
    if (++mPurgeCounter <= kInsertionsBetweenPurges)
        return;
    mPurgeCounter = 0;
    // Runs backwards because RemoveAt shifts the later entries, which have been dealt with by
    // then.
    for (int32_t i = mTemporaryPaths.GetCount() - 1; i >= 0; --i) {
        const GPathName path = mTemporaryPaths[i];
        const ProfileHandle* profile = mProfilesByPath.Find(path);
        // Held by the cache alone: nobody can reach it but through the cache.
        if (profile && (*profile)->GetRefCount() > 1)
            continue;
        // Digests are gathered first and removed afterwards, so that the dictionary does not
        // change while its slots are being walked.
        GTable<GBuffer> digests;
        for (int32_t slot = mPathsByDigest.Next(0); slot >= 0;
             slot = mPathsByDigest.Next(slot + 1)) {
            if (mPathsByDigest.ValueAt(slot) == path)
                digests.Append(mPathsByDigest.KeyAt(slot));
        }
        for (int32_t d = 0; d < digests.GetCount(); ++d)
            mPathsByDigest.Remove(digests[d]);
        // Releasing the profile closes its file, which deletes it.
        mProfilesByPath.Remove(path);
        mTemporaryPaths.RemoveAt(i);
    }
}
