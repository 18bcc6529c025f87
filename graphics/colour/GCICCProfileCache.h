#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GNonCopyable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "graphics/colour/GCICCProfile.h"

#include <cstdint>

class GInStream;

// The process-wide cache of ICC profiles: one profile per file and one per distinct content.
// Profiles embedded in documents arrive as streams; each distinct one is written to a private
// temporary file that is deleted when its profile goes. Those profiles are dropped once they are
// held by nobody else (checked every eleventh insertion); profiles of ordinary files stay until
// the cache ends. Main thread only.
class GCICCProfileCache : private GNonCopyable {
public:
    using ProfileHandle = GSharedObject<GCICCProfile>;

    // Null before CreateInstance and after DestroyInstance.
    static GCICCProfileCache* Instance();
    // Makes the cache unless there is one.
    static void CreateInstance();
    // Releases every profile, which deletes the remaining temporary files.
    static void DestroyInstance();

    // The profile of the file, opened on the first request. Never null; a file that cannot be
    // read gives a profile that is not valid, kept so that it is not retried.
    ProfileHandle GetProfile(const GPathName& path);
    // The profile with the stream's bytes: the profile of a file already opened with the same
    // bytes, or a new one over a temporary copy. Throws when the copy cannot be written.
    ProfileHandle GetProfileFromStream(GInStream& stream);
    // As the two above for device links; any other profile gives a new empty profile instead.
    ProfileHandle GetDeviceLink(const GPathName& path);
    ProfileHandle GetDeviceLinkFromStream(GInStream& stream);

private:
    GCICCProfileCache();
    ~GCICCProfileCache();

    void Enter(const GPathName& path, const ProfileHandle& profile, const GBuffer& digest);
    // Writes the stream to a new temporary file and answers its path.
    GPathName WriteTemporaryFile(GInStream& stream);
    void PurgeCheck();
    static ProfileHandle OnlyDeviceLink(const ProfileHandle& profile);

    // Destroyed in reverse order: the temporary paths, the digests, then the profiles.
    GDict<GPathName, ProfileHandle> mProfilesByPath;
    GDict<GBuffer, GPathName> mPathsByDigest;
    GTable<GPathName> mTemporaryPaths;
    int32_t mPurgeCounter;
};
