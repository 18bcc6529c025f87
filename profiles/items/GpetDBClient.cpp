/*
 * Connects the file manager to profile files: it opens them and hands out working copies, new or
 * read from a path. Each entry point first tests the file kind and does nothing more for another
 * kind.
 */
#include "profiles/items/GpetDBClient.h"

#include "profiles/GmAcquiredProfile.h"
#include "profiles/GmDBClientSupport.h"
#include "profiles/GmProfileFile.h"
#include "profiles/items/GpetProfileCompatibility.h"

#include <cstdint>

namespace {

constexpr int32_t kProfileFileType = 2;

bool OpenProfile(const GPathName& path, GAutoPtr<GfmFile>& out) {
    auto* file = new GmProfileFile(path, false);
    GAutoPtr<GfmFile> made(file);
    // Stored before the damage test, so the caller still holds the file object when that test
    // throws or the profile turns out invalid.
    out = made;
    ThrowIfDamaged(file->IsDamaged(), file->GetFailure());
    return file->IsValid();
}

} // namespace

bool GpetDBClient::OpenFile(const GPathName& path, const FileTypeEntry* type,
                            GAutoPtr<GfmFile>& out) {
    return IsFileTypeOfKind(type, kProfileFileType) && OpenPDFDocument(path, out, OpenProfile);
}

void GpetDBClient::AcquireNew(GAutoPtr<GfmAcquiredFile>& out, const FileTypeEntry* type) {
    // Emptied before the early returns, so a refused request cannot leave an older file in out.
    out.Reset();
    if (!IsFileTypeOfKind(type, kProfileFileType))
        return;
    GAutoPtr<GmAcquiredProfile> copy;
    MakeWorkingCopy(copy);
    if (!copy.Get())
        return;
    // The new profile gets its items while the copy is still held here, before it is handed over.
    InitNewProfile(*copy->GetProfile());
    HandOverWorkingCopy(copy, out);
}

void GpetDBClient::AcquireFile(GAutoPtr<GfmAcquiredFile>& out, const GPathName& path,
                               const FileTypeEntry* type) {
    out.Reset();
    if (IsFileTypeOfKind(type, kProfileFileType))
        AcquireWorkingCopy<GmAcquiredProfile>(out, path);
}
