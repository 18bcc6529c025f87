#include "filemanager/GfmFileInfo.h"

#include "filemanager/GfmFileChecks.h"

GfmFileInfo::GfmFileInfo() : mModificationDate(NoFileDate()) {}

GfmFileInfo::~GfmFileInfo() = default;

void GfmFileInfo::WriteInfo(GfmInfoDict& info) const {
    info.RemoveAll();
    info.Set("PathName", mPath.GetString());
    WriteInfoDate(info, "ModificationDate", mModificationDate);
    const int32_t kind = GetInfoKind();
    info.Set("InfoType", kind == kUnknownFile       ? GString("UnknownFile")
                         : kind == kSortingInfoFile ? GString("SortingInfoFile")
                                                    : GString());
}

bool GfmFileInfo::ReadInfo(const GfmInfoDict& info) {
    GDate date(true);
    if (!ReadInfoDate(info, "ModificationDate", date))
        return false;
    mModificationDate = date;
    const GString* path = info.Find("PathName");
    if (!path) {
        mPath.Clear();
        return false;
    }
    mPath = GPathName(*path);
    return true;
}

GfmUnknownFile::GfmUnknownFile(const GPathName& path) {
    mPath = path;
    if (!ReadLastWriteDate(path, mModificationDate))
        mModificationDate = GDate(true);
}

bool GfmUnknownFile::IsChangedOnDisk() const {
    GDate onDisk = NoFileDate();
    if (!ReadLastWriteDate(mPath, onDisk))
        return true;
    return onDisk.GetDay() != mModificationDate.GetDay() ||
           onDisk.GetMonth() != mModificationDate.GetMonth() ||
           onDisk.GetYear() != mModificationDate.GetYear() ||
           onDisk.GetHour() != mModificationDate.GetHour() ||
           onDisk.GetMinute() != mModificationDate.GetMinute() ||
           onDisk.GetSecond() != mModificationDate.GetSecond();
}
