#pragma once

#include "filemanager/GfmFileBaseFactoryClient.h"

// The file manager's way into profile-compare configuration files (file kind 31). The Veriform
// module files one in the factory-client registry at its start.
class GvfProfileCompareConfigFileFactory : public GfmFileBaseFactoryClient {
public:
    ~GvfProfileCompareConfigFileFactory() override;

    // Puts the file object in out for kind 31 and answers true when its configuration is
    // valid; false for another kind (out untouched) and for any failure while reading.
    bool OpenFile(const GPathName& path, const FileTypeEntry* type,
                  GAutoPtr<GfmFile>& out) override;
    // A working copy of a new configuration; out is left empty for another kind.
    void AcquireNew(GAutoPtr<GfmAcquiredFile>& out, const FileTypeEntry* type) override;
    // A working copy of the file at path; out is left empty for another kind or an invalid
    // configuration.
    void AcquireFile(GAutoPtr<GfmAcquiredFile>& out, const GPathName& path,
                     const FileTypeEntry* type) override;
};
