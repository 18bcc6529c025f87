#pragma once

#include "core/text/GBuffer.h"
#include "core/text/GDate.h"
#include "filemanager/GfmFileBase.h"

// The entry of a link file: a small text file in a database folder that stands for an original
// document elsewhere, recording its name, texts and checksum so that it can be found again.
class GfmFileLink : public GfmFileBase {
public:
    // Broken, dated 1 January 1901.
    GfmFileLink();
    // A link that is broken from the start; dated now.
    GfmFileLink(const GPathName& linkPath, bool outsideDatabase);
    // A whole link to original, dated now, with the original's checksum.
    GfmFileLink(const GPathName& linkPath, const GPathName& original, const FileTypeEntry* type,
                const GString& name, const GString& author, const GString& company,
                const GString& description, const GfmInfoDict& otherData);
    ~GfmFileLink() override;

    int32_t GetEntryKind() const override { return kLink; }
    const FileTypeEntry* GetFileType() const override { return mFileType; }
    // Never while outside the database; else when the link file is newer than recorded.
    bool IsChangedOnDisk() const override;
    void GetAuthor(GString& out) const override { out = mAuthor; }
    void GetCompany(GString& out) const override { out = mCompany; }
    void GetDescription(GString& out) const override { out = mDescription; }
    void GetName(GString& out) const override { out = mName; }
    bool IsBroken() const override { return mBroken || mOutsideDatabase; }
    void WriteInfo(GfmInfoDict& info) const override { WriteLinkInfo(info, true); }
    bool ReadInfo(const GfmInfoDict& info) override { return ReadLinkInfo(info, true); }

    // With location: also the link file's own path, date and broken state, as a configuration
    // file records them; without: the form stored inside the link file.
    virtual void WriteLinkInfo(GfmInfoDict& info, bool withLocation) const;
    virtual bool ReadLinkInfo(const GfmInfoDict& info, bool withLocation);

    const GPathName& GetOriginal() const { return mOriginal; }
    const GBuffer& GetOriginalCheckSum() const { return mOriginalCheckSum; }
    const GDate& GetModificationDate() const { return mModificationDate; }
    bool IsOutsideDatabase() const { return mOutsideDatabase; }
    void SetOriginalOutsideDatabase(bool outside) { mOutsideDatabase = outside; }
    // Same name and same file content as recorded: the original found again after a move.
    bool MatchesOriginal(const GfmFileBase& candidate) const;
    // Date from the link file; broken exactly when the original cannot be read.
    void RefreshState();

private:
    const FileTypeEntry* mFileType;
    GString mName;
    GString mAuthor;
    GString mCompany;
    GString mDescription;
    GDate mModificationDate;
    bool mBroken;
    bool mOutsideDatabase;
    GPathName mOriginal;
    GBuffer mOriginalCheckSum;
};
