#pragma once

#include "core/files/GPathName.h"
#include "core/memory/GNonCopyable.h"
#include "core/memory/GRefCount.h"
#include "core/text/GDate.h"
#include "filemanager/GfmFileBase.h"

// A side record of a root's configuration file: a path with the date it was seen at.
class GfmFileInfo : public GRefCount, public GNonCopyable {
public:
    enum : int32_t { kUnknownFile = 0, kSortingInfoFile = 1 };

    // Empty path, dated 1 January 1901.
    GfmFileInfo();
    ~GfmFileInfo() override;

    virtual int32_t GetInfoKind() const = 0;
    virtual bool IsChangedOnDisk() const { return false; }
    virtual void WriteInfo(GfmInfoDict& info) const;
    // False without "ModificationDate" or "PathName".
    virtual bool ReadInfo(const GfmInfoDict& info);

    const GPathName& GetPathName() const { return mPath; }
    const GDate& GetModificationDate() const { return mModificationDate; }

protected:
    GPathName mPath;
    GDate mModificationDate;
};

// A file of a database folder that is not of the database's kind, remembered with its date so
// that later scans pass it by until the date changes.
class GfmUnknownFile : public GfmFileInfo {
public:
    GfmUnknownFile() = default;
    // Dated by the file, or now when its date cannot be read.
    explicit GfmUnknownFile(const GPathName& path);

    int32_t GetInfoKind() const override { return kUnknownFile; }
    // When the file's date (zone ignored) differs from the recorded one or cannot be read.
    bool IsChangedOnDisk() const override;
};
