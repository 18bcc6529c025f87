#pragma once

#include "core/containers/GTable.h"
#include "filemanager/GfmFileBase.h"

// The entry of a folder of the database, holding documents of one kind. Its folder operations
// let the path and file exceptions reach the caller.
class GfmFileCollection : public GfmFileBase {
public:
    GfmFileCollection();
    // Broken when the folder is missing or unreadable now.
    GfmFileCollection(const GPathName& folder, const FileTypeEntry* type);
    ~GfmFileCollection() override;

    int32_t GetEntryKind() const override { return kCollection; }
    const FileTypeEntry* GetFileType() const override { return mFileType; }
    // When the folder's readability differs from what was recorded.
    bool IsChangedOnDisk() const override;
    void GetName(GString& out) const override;
    bool IsBroken() const override { return mBroken; }
    void WriteInfo(GfmInfoDict& info) const override;
    bool ReadInfo(const GfmInfoDict& info) override;

    // The files and subfolders of the folder, hidden ones and symbolic links left out, by name:
    // the system lists them in no order of its own.
    virtual void ListChildren(GTable<GPathName>& out) const;
    // A new document of the collection's kind, named after the kind (or name) and made unique;
    // false when the kind has no client or the document could not be written.
    virtual bool CreateNewFile(const GString& name, GPathName& out);
    virtual void CreateSubfolder(const GString& name, GPathName& out);
    // Into the desktop trash; on a network drive deleted at once. A missing path is left alone.
    virtual void DeleteItem(const GPathName& path);
    virtual void CopyFile(const GPathName& source, const GPathName& destination, bool overwrite);
    // Copies source into the folder; a taken name is numbered ("Name (2).ext").
    virtual void CopyInto(const GPathName& source, GPathName& destination);

    bool ComputeBroken() const;

private:
    // The folder joined with the sanitized name, numbered while something of that name exists.
    GPathName FreePathFor(const GString& fileName) const;

    const FileTypeEntry* mFileType;
    bool mBroken;
};
