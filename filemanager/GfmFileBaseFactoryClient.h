#pragma once

#include "core/memory/GAutoPtr.h"

class FileTypeEntry;
class GPathName;
class GfmAcquiredFile;
class GfmFile;

// The way into the documents of one kind: each document module implements one and files it in
// the factory-client registry, through which alone the file manager opens, creates and acquires
// documents.
class GfmFileBaseFactoryClient {
public:
    virtual ~GfmFileBaseFactoryClient();

    // Opens the document at path into out; false (and out left empty) when the file is not a
    // document of this client's kind. A file that should be one but cannot be read throws
    // GfmExDamagedFile with the reason.
    virtual bool OpenFile(const GPathName& path, const FileTypeEntry* type,
                          GAutoPtr<GfmFile>& out) = 0;
    // A working copy of a new, empty document.
    virtual void AcquireNew(GAutoPtr<GfmAcquiredFile>& out, const FileTypeEntry* type) = 0;
    // A working copy of the document at path.
    virtual void AcquireFile(GAutoPtr<GfmAcquiredFile>& out, const GPathName& path,
                             const FileTypeEntry* type) = 0;
    // The databases tools name a root's cache file after the folder followed by "_" alone
    // instead of "_all" when this answers true.
    virtual bool UsesBareCacheSuffix() const;
};
