#include "profiles/items/GpetDBClient.h"

#include "core/files/GFileTypeTable.h"
#include "core/streams/GContentSniffing.h"
#include "core/streams/GException.h"
#include "profiles/GmAcquiredProfile.h"
#include "profiles/GmProfileFile.h"
#include "profiles/items/GpetProfileCompatibility.h"

#include <cstdint>

namespace {

constexpr int32_t kProfileFileType = 2;

bool IsProfileType(const FileTypeEntry* type) {
    return type != nullptr && type == FindFileType(kProfileFileType);
}

// A valid working copy into out, or out left empty; a copy that cannot even be made counts as
// invalid.
template <typename... Source>
void MakeWorkingCopy(GAutoPtr<GmAcquiredProfile>& out, const Source&... source) {
    try {
        GAutoPtr<GmAcquiredProfile> made(new GmAcquiredProfile(source...));
        out = made;
    } catch (const GMemoryException&) {
        throw;
    } catch (const GException&) {
        return;
    }
    if (!out->IsValid())
        out.Reset();
}

} // namespace

bool GpetDBClient::OpenFile(const GPathName& path, const FileTypeEntry* type,
                            GAutoPtr<GfmFile>& out) {
    if (!IsProfileType(type))
        return false;
    try {
        if (!IsFileOfType(path, kContentPDF))
            return false;
        auto* file = new GmProfileFile(path, false);
        GAutoPtr<GfmFile> made(file);
        out = made;
        return file->IsValid();
    } catch (const GMemoryException&) {
        throw;
    } catch (const GException&) {
        return false;
    }
}

void GpetDBClient::AcquireNew(GAutoPtr<GfmAcquiredFile>& out, const FileTypeEntry* type) {
    out.Reset();
    if (!IsProfileType(type))
        return;
    GAutoPtr<GmAcquiredProfile> copy;
    MakeWorkingCopy(copy);
    if (!copy.Get())
        return;
    InitNewProfile(*copy->GetProfile());
    GAutoPtr<GfmAcquiredFile> made(copy.Release());
    out = made;
}

void GpetDBClient::AcquireFile(GAutoPtr<GfmAcquiredFile>& out, const GPathName& path,
                               const FileTypeEntry* type) {
    out.Reset();
    if (!IsProfileType(type))
        return;
    GAutoPtr<GmAcquiredProfile> copy;
    MakeWorkingCopy(copy, path);
    if (!copy.Get())
        return;
    GAutoPtr<GfmAcquiredFile> made(copy.Release());
    out = made;
}
