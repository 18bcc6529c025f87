#include "filemanager/GfmFileLink.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GFileTypeTable.h"
#include "filemanager/GfmFileChecks.h"

namespace {

// A path text whose bytes are no text of their encoding (a broken UTF-8 sequence, a zero) would
// be cut short where it breaks, and the link would name another file.
bool GfmFileLinkIsWholeText(const GString& text) {
    GBuffer units;
    return text.EncodeInto(units, GUnicodeEncodingGet()) == kEncodingOk;
}

} // namespace

GfmFileLink::GfmFileLink()
    : mFileType(nullptr), mModificationDate(NoFileDate()), mBroken(true), mOutsideDatabase(false) {}

GfmFileLink::GfmFileLink(const GPathName& linkPath, bool outsideDatabase)
    : mFileType(nullptr), mModificationDate(true), mBroken(true),
      mOutsideDatabase(outsideDatabase) {
    mPath = linkPath;
}

GfmFileLink::GfmFileLink(const GPathName& linkPath, const GPathName& original,
                         const FileTypeEntry* type, const GString& name, const GString& author,
                         const GString& company, const GString& description,
                         const GfmInfoDict& otherData)
    : mFileType(type), mName(name), mAuthor(author), mCompany(company), mDescription(description),
      mModificationDate(true), mBroken(false), mOutsideDatabase(false), mOriginal(original) {
    mPath = linkPath;
    mOtherData = otherData;
    ComputeFileChecksum(original, mOriginalCheckSum);
}

GfmFileLink::~GfmFileLink() = default;

bool GfmFileLink::IsChangedOnDisk() const {
    if (mOutsideDatabase)
        return false;
    GDate onDisk = NoFileDate();
    ReadLastWriteDate(mPath, onDisk);
    return mModificationDate.Compare(onDisk) < 0;
}

void GfmFileLink::WriteLinkInfo(GfmInfoDict& info, bool withLocation) const {
    GfmFileBase::WriteInfo(info);
    info.Set("InfoType", GString("Link"));
    info.Set("Name", mName);
    info.Set("Original", mOriginal.GetString());
    info.Set("OriginalCheckSum", GString(mOriginalCheckSum, GAsciiEncodingGet(), true));
    if (mFileType)
        info.Set("FileType", FileTypeText(mFileType));
    SetInfoTextIfAny(info, "Author", mAuthor);
    SetInfoTextIfAny(info, "Company", mCompany);
    SetInfoTextIfAny(info, "Description", mDescription);
    if (!withLocation)
        return;
    info.Set("PathName", mPath.GetString());
    WriteInfoDate(info, "ModificationDate", mModificationDate);
    if (mBroken)
        info.Set("Broken", GString("true"));
}

bool GfmFileLink::ReadLinkInfo(const GfmInfoDict& info, bool withLocation) {
    if (!GfmFileBase::ReadInfo(info))
        return false;
    if (const GString* version = info.Find("Version")) {
        if (version->ToInt32() != 1)
            return false;
    }
    if (withLocation) {
        if (!ReadInfoDate(info, "ModificationDate", mModificationDate))
            return false;
        const GString* path = info.Find("PathName");
        if (!path || !GfmFileLinkIsWholeText(*path))
            return false;
        mPath = GPathName(*path);
        // Its presence alone marks the link broken, whatever the text says.
        mBroken = info.Find("Broken") != nullptr;
    }
    const GString* type = info.Find("FileType");
    const GString* original = info.Find("Original");
    const GString* checksum = info.Find("OriginalCheckSum");
    if (!type || !original || !checksum || !GfmFileLinkIsWholeText(*original))
        return false;
    mFileType = FileTypeForExtension(*type);
    mOriginal = GPathName(*original);
    mOriginalCheckSum = checksum->Encode(GAsciiEncodingGet());
    CopyInfoText(info, "Name", mName);
    CopyInfoText(info, "Author", mAuthor);
    CopyInfoText(info, "Company", mCompany);
    CopyInfoText(info, "Description", mDescription);
    return true;
}

bool GfmFileLink::MatchesOriginal(const GfmFileBase& candidate) const {
    GString name;
    candidate.GetName(name);
    if (!(name == mName))
        return false;
    GBuffer checksum;
    ComputeFileChecksum(candidate.GetPathName(), checksum);
    return checksum == mOriginalCheckSum;
}

void GfmFileLink::RefreshState() {
    mModificationDate = NoFileDate();
    ReadLastWriteDate(mPath, mModificationDate);
    // Whole again once the original can be read: a link re-read after its original came back
    // must not stay broken.
    mBroken = !CanReadPath(mOriginal);
}
