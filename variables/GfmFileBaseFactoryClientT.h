#pragma once

#include "filemanager/GfmFileBaseFactoryClient.h"

// The file manager's way into the documents of one preset kind: File is the preset bound to its
// file, Acquired its working copy. Every answer is checked against the kind the file manager
// asks for, so a file of another kind is never handed out as one of this.
template <class File, class Acquired>
class GfmFileBaseFactoryClientT : public GfmFileBaseFactoryClient {
public:
    // A file that is missing, invalid or of another kind gives false (out then holds what was
    // read, or nothing); one that cannot be read raises GfmExDamagedFile with the reason, so
    // that the database lists it as damaged. A shortage of memory goes on.
    bool OpenFile(const GPathName& path, const FileTypeEntry* type,
                  GAutoPtr<GfmFile>& out) override;
    // A new, empty document in a new working file; out is emptied when it is not of the kind.
    void AcquireNew(GAutoPtr<GfmAcquiredFile>& out, const FileTypeEntry* type) override;
    // A working copy of the file at path; out is emptied when the copy is invalid or of
    // another kind. Errors of making the copy pass on.
    void AcquireFile(GAutoPtr<GfmAcquiredFile>& out, const GPathName& path,
                     const FileTypeEntry* type) override;
    bool UsesBareCacheSuffix() const override { return mBareCacheSuffix; }

private:
    bool mBareCacheSuffix = false;
};
