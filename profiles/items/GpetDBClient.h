#pragma once

#include "filemanager/GfmFileBaseFactoryClient.h"

// The file manager's way into preflight-profile files (file kind 2). The profile editor's module
// files one in the factory-client registry at its start.
class GpetDBClient : public GfmFileBaseFactoryClient {
public:
    // Opens a profile file. False for another kind, a file that is no PDF file, an invalid
    // profile and any failure while opening; out keeps the file object once it was made.
    bool OpenFile(const GPathName& path, const FileTypeEntry* type,
                  GAutoPtr<GfmFile>& out) override;
    // A working copy of a new profile holding the colour-management and general items; out is
    // left empty for another kind or when the copy is not valid.
    void AcquireNew(GAutoPtr<GfmAcquiredFile>& out, const FileTypeEntry* type) override;
    // A working copy of the file at path, as it is; out is left empty for another kind or an
    // invalid copy.
    void AcquireFile(GAutoPtr<GfmAcquiredFile>& out, const GPathName& path,
                     const FileTypeEntry* type) override;
};
