#include "filemanager/GfmFileSingle.h"

#include "core/encodings/GEncoding.h"
#include "core/files/FileTypeEntry.h"
#include "core/files/GFileTypeTable.h"
#include "core/streams/GException.h"
#include "filemanager/GfmFile.h"
#include "filemanager/GfmFileChecks.h"
#include "filemanager/GfmFileProperties.h"

#include <cstring>
#include <string>

namespace {

// CR, LF and CR LF all become CR LF.
GString NormalizeLineEnds(const GString& text) {
    GString in(text);
    in.MakeUnicode();
    const GBuffer& bytes = in.Bytes();
    const int32_t units = bytes.Length() / 2;
    const char16_t* data = reinterpret_cast<const char16_t*>(bytes.Data());
    std::u16string out;
    out.reserve(static_cast<size_t>(units));
    for (int32_t i = 0; i < units; ++i) {
        char16_t unit;
        std::memcpy(&unit, data + i, sizeof unit);
        if (unit == u'\r' || unit == u'\n') {
            out += u"\r\n";
            if (unit == u'\r' && i + 1 < units) {
                char16_t next;
                std::memcpy(&next, data + i + 1, sizeof next);
                if (next == u'\n')
                    ++i;
            }
            continue;
        }
        out += unit;
    }
    return GString(out.data(), static_cast<int>(out.size() * 2), GUnicodeEncodingGet(), false);
}

bool SameDateTime(const GDate& a, const GDate& b) {
    return a.GetDay() == b.GetDay() && a.GetMonth() == b.GetMonth() && a.GetYear() == b.GetYear() &&
           a.GetHour() == b.GetHour() && a.GetMinute() == b.GetMinute() &&
           a.GetSecond() == b.GetSecond();
}

} // namespace

GfmFileSingle::GfmFileSingle() : mFileType(nullptr), mModificationDate(false) {}

GfmFileSingle::~GfmFileSingle() = default;

bool GfmFileSingle::IsChangedOnDisk() const {
    GDate onDisk = NoFileDate();
    return !ReadFileDate(onDisk) || !SameDateTime(onDisk, mModificationDate);
}

void GfmFileSingle::WriteInfo(GfmInfoDict& info) const {
    GfmFileBase::WriteInfo(info);
    info.Set("PathName", mPath.GetString());
    info.Set("InfoType", GString("File"));
    info.Set("FileType", FileTypeText(mFileType));
    WriteInfoDate(info, "ModificationDate", mModificationDate);
    info.Set("Description", mDescription);
    info.Set("Name", mName);
    SetInfoTextIfAny(info, "Author", mAuthor);
    SetInfoTextIfAny(info, "Company", mCompany);
}

bool GfmFileSingle::ReadInfo(const GfmInfoDict& info) {
    if (!GfmFileBase::ReadInfo(info))
        return false;
    // A type is only trusted together with the date it was recorded at.
    if (ReadInfoDate(info, "ModificationDate", mModificationDate)) {
        if (const GString* type = info.Find("FileType"))
            mFileType = FileTypeForExtension(*type);
    }
    const GString* path = info.Find("PathName");
    if (!path)
        return false;
    mPath = GPathName(*path);
    CopyInfoText(info, "Name", mName);
    CopyInfoText(info, "Author", mAuthor);
    CopyInfoText(info, "Company", mCompany);
    CopyInfoText(info, "Description", mDescription);
    return true;
}

bool GfmFileSingle::InitFromFile(const GPathName& path, const GfmFile& file) {
    mPath = path;
    if (const GfmFileProperties* properties = file.GetProperties()) {
        mFileType = properties->GetFileType();
        properties->GetName(mName);
        properties->GetAuthor(mAuthor);
        properties->GetCompany(mCompany);
        GString description;
        properties->GetDescription(description);
        mDescription = NormalizeLineEnds(description);
        properties->GetFileData(mOtherData);
    }
    return ReadFileDate(mModificationDate);
}

bool GfmFileSingle::ReadFileDate(GDate& out) const {
    return ReadLastWriteDate(mPath, out);
}
