// Reads the input as an ICC profile twice: from a file by path, as profiles of the resource and
// system folders are opened, and from a stream through the profile cache, as profiles embedded in
// documents are. Every query must answer (or the profile be not valid), never crash, hang or
// allocate beyond the input's size; both readings must agree.
#include "core/files/GFileOutStream.h"
#include "core/files/GPathName.h"
#include "core/platform/GFoundationStart.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/FuzzSupport.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GCICCProfileCache.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Enough tags to reach every kind of entry without spending the run on huge tables.
constexpr int32_t kMaxTagsRead = 64;

void Exercise(GCICCProfile& profile, int64_t inputSize) {
    const bool valid = profile.IsValid();
    const uint32_t deviceClass = profile.GetDeviceClass();
    Check(valid || deviceClass == 0);
    profile.GetDeviceClassSignature();
    profile.GetColorSpaceSignature();
    profile.GetVersionField();
    const int32_t major = profile.GetVersionMajor();
    Check(major >= 0 && major <= 165);
    Check(profile.GetVersionMinor() >= 0 && profile.GetVersionBugfix() >= 0);
    Check(valid || profile.GetColorKind() == 0);
    profile.HasColorKind();
    profile.GetLinkOutputColorKind();
    profile.GetHeaderHash();
    Check(profile.GetDigest().IsEmpty() || profile.GetDigest().Length() == 16);
    profile.GetProfileID(false);
    const GBuffer& id = profile.GetProfileID(true);
    Check(id.IsEmpty() || id.Length() == 16);
    GString description;
    profile.GetDescription(description);
    profile.GetName();
    profile.GetPathName();
    profile.GetWhitePointTag();
    profile.GetBlackPointTag();
    profile.HasTag(GCICCSignature('d', 'e', 's', 'c'));
    GBuffer tag;
    for (int32_t i = 0; i < profile.GetTagCount() && i < kMaxTagsRead; ++i) {
        profile.ReadTag(i, tag);
        Check(tag.Length() <= inputSize);
    }
    GBuffer data;
    profile.ReadData(data);
    Check(data.Length() == inputSize);
    Check(profile.GetRewoundStream() != nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName input = [] {
        UseOwnScratchFolder();
        Check(FoundationStart());
        GPathName path(GPathName(-2), GPathName("input.icc"));
        return path;
    }();

    const GBuffer bytes(data, static_cast<int32_t>(size));
    {
        GFileOutStream out(input, 1);
        out.Write(bytes);
        out.Close();
    }
    GCICCProfile fromFile(input);
    Check(fromFile.GetPathName() == input);
    Exercise(fromFile, int64_t(size));

    GCICCProfileCache::CreateInstance();
    GCICCProfileCache& cache = *GCICCProfileCache::Instance();
    GMemoryInStream stream(bytes);
    GCICCProfileCache::ProfileHandle embedded;
    try {
        embedded = cache.GetProfileFromStream(stream);
        cache.GetDeviceLinkFromStream(stream);
    } catch (const GException&) {
        // Writing the temporary copy may fail (a full disk); reading must not.
    }
    if (!embedded.IsNull()) {
        Exercise(*embedded, int64_t(size));
        Check(embedded->IsValid() == fromFile.IsValid());
        Check(embedded->IsSameProfile(fromFile));
    }
    embedded = nullptr;
    GCICCProfileCache::DestroyInstance();
    return 0;
}
