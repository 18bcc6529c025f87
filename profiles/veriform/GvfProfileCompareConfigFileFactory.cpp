/*
 * Connects the file manager to profile-compare configuration files by answering for a single file
 * kind. Each entry point tests the kind first; OpenFile then builds the file object itself, while
 * AcquireNew and AcquireFile hand out working copies. The two acquiring calls empty out before the
 * test, but OpenFile leaves it alone for another kind.
 */
#include "profiles/veriform/GvfProfileCompareConfigFileFactory.h"

#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "profiles/GmDBClientSupport.h"
#include "profiles/veriform/GvfAcquiredProfileCompareConfig.h"
#include "profiles/veriform/GvfProfileCompareConfigFile.h"

namespace {

constexpr int32_t kGvfProfileCompareConfigFileFactoryConfigFileType = 31;

} // namespace

GvfProfileCompareConfigFileFactory::~GvfProfileCompareConfigFileFactory() = default;

bool GvfProfileCompareConfigFileFactory::OpenFile(const GPathName& path, const FileTypeEntry* type,
                                                  GAutoPtr<GfmFile>& out) {
    if (!IsFileTypeOfKind(type, kGvfProfileCompareConfigFileFactoryConfigFileType))
        return false;
    try {
        // The raw pointer stays usable once out holds the object, so validity can still be asked.
        // The constructor absorbs read errors, so an unreadable file also ends up in out, without
        // a configuration, and the answer is false.
        GvfProfileCompareConfigFile* file = new GvfProfileCompareConfigFile(path, false);
        GAutoPtr<GfmFile> made(file);
        out = made;
        return file->IsValid();
    } catch (const GMemoryException&) {
        // Running out of memory is passed on, not reported as an unreadable file.
        throw;
    } catch (const GException&) {
        return false;
    }
}

void GvfProfileCompareConfigFileFactory::AcquireNew(GAutoPtr<GfmAcquiredFile>& out,
                                                    const FileTypeEntry* type) {
    out.Reset();
    if (!IsFileTypeOfKind(type, kGvfProfileCompareConfigFileFactoryConfigFileType))
        return;
    GAutoPtr<GfmAcquiredFile> made(new GvfAcquiredProfileCompareConfig());
    out = made;
}

void GvfProfileCompareConfigFileFactory::AcquireFile(GAutoPtr<GfmAcquiredFile>& out,
                                                     const GPathName& path,
                                                     const FileTypeEntry* type) {
    out.Reset();
    if (IsFileTypeOfKind(type, kGvfProfileCompareConfigFileFactoryConfigFileType))
        AcquireWorkingCopy<GvfAcquiredProfileCompareConfig>(out, path);
}
