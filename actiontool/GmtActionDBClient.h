#pragma once

#include "filemanager/GfmFileBaseFactoryClient.h"

// The file manager's way into action-list files (file kind 5). The action tool module files one
// in the factory-client registry at its start.
class GmtActionDBClient : public GfmFileBaseFactoryClient {
public:
    // Opens an action-list file and gives its list the capabilities of the actions it holds now,
    // whatever was recorded before. False for another kind, a file that is missing or no PDF
    // file, an invalid list and any failure while opening; out keeps what was made by then.
    bool OpenFile(const GPathName& path, const FileTypeEntry* type,
                  GAutoPtr<GfmFile>& out) override;
    // A working copy of a new list that holds one action, the select-all operator; out is left
    // empty for another kind or when the copy cannot be made.
    void AcquireNew(GAutoPtr<GfmAcquiredFile>& out, const FileTypeEntry* type) override;
    // A working copy of the file at path; out is left empty for another kind or an invalid copy.
    void AcquireFile(GAutoPtr<GfmAcquiredFile>& out, const GPathName& path,
                     const FileTypeEntry* type) override;
};
