#pragma once

#include "filemanager/GfmFileSingle.h"

// The entry of a document of the database's kind that cannot be read. It is listed, marked
// broken, so that the file does not vanish from its folder; it is read again at every scan and
// never kept in a stored configuration, where older readers would take it for a sound document.
class GfmFileDamaged : public GfmFileSingle {
public:
    GfmFileDamaged(const GPathName& path, const FileTypeEntry* type, const GString& reason);
    ~GfmFileDamaged() override;

    const FileTypeEntry* GetFileType() const override { return mType; }
    bool IsChangedOnDisk() const override { return true; }
    bool IsBroken() const override { return true; }
    bool IsStored() const override { return false; }
    // The file's name, since the document's own name cannot be read.
    void GetName(GString& out) const override;

    const GString& GetReason() const { return mReason; }

private:
    const FileTypeEntry* mType;
    GString mReason;
};
