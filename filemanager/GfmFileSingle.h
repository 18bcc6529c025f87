#pragma once

#include "core/text/GDate.h"
#include "filemanager/GfmFileBase.h"

class GfmFile;

// The entry of one document of the database's kind.
class GfmFileSingle : public GfmFileBase {
public:
    // Without path, texts or type, dated 1 January 1980; filled by ReadInfo or InitFromFile.
    GfmFileSingle();
    ~GfmFileSingle() override;

    int32_t GetEntryKind() const override { return kSingle; }
    const FileTypeEntry* GetFileType() const override { return mFileType; }
    // Changed unless the file's date equals the recorded one to the second.
    bool IsChangedOnDisk() const override;
    void GetAuthor(GString& out) const override { out = mAuthor; }
    void GetCompany(GString& out) const override { out = mCompany; }
    void GetDescription(GString& out) const override { out = mDescription; }
    void GetName(GString& out) const override { out = mName; }
    void WriteInfo(GfmInfoDict& info) const override;
    bool ReadInfo(const GfmInfoDict& info) override;

    // Takes type and texts from the opened document and the date from the disk; false when the
    // date cannot be read.
    virtual bool InitFromFile(const GPathName& path, const GfmFile& file);
    virtual bool ReadFileDate(GDate& out) const;

    const GDate& GetModificationDate() const { return mModificationDate; }

private:
    const FileTypeEntry* mFileType;
    GString mName;
    GString mAuthor;
    GString mCompany;
    GString mDescription;
    GDate mModificationDate;
};
