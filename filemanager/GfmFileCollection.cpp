/*
 * Represents a folder as a database entry: it records whether the folder was readable, lists its
 * content, and creates, copies and deletes items. The recorded state comes from the constructor or
 * from a stored block, and IsChangedOnDisk compares it with a fresh look at the disk. New
 * documents come from the factory client registered for the collection's file type. Names for new
 * documents, new subfolders and copies made by CopyInto are numbered until neither a file nor a
 * folder is found under them.
 */
#include "filemanager/GfmFileCollection.h"

#include "core/files/FileTypeEntry.h"
#include "core/files/GFileSystemIterator.h"
#include "core/files/GFileTypeTable.h"
#include "core/memory/GAutoPtr.h"
#include "core/streams/GException.h"
#include "filemanager/GfmAcquiredFile.h"
#include "filemanager/GfmFactoryClientRegistry.h"
#include "filemanager/GfmFileBaseFactoryClient.h"
#include "filemanager/GfmFileChecks.h"
#include "filemanager/GfmFileProperties.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int32_t kFilesAndFolders = 3;
constexpr int32_t kWindowsNames = 255;
constexpr int32_t kNetworkDrive = 2;
// Everything, hidden entries and links (as links) included, and into every subfolder.
constexpr int32_t kDeleteEverything = 1 | 2 | 4 | 8;
constexpr int32_t kDescendEverywhere = 2 | 8;

bool ExistsAsFileOrFolder(const GPathName& path) {
    return path.IsFileNoThrow() || path.IsFolderNoThrow();
}

bool NameBefore(const GPathName& a, const GPathName& b) {
    const GString nameA = a.GetFileName();
    const GString nameB = b.GetFileName();
    const int32_t order = GString::CompareLocale(nameA, nameB, true);
    // Any result other than -1 or 1 leaves the order open, and the plain text comparison settles
    // it. Names that the locale treats as equal thus still get a fixed order.
    if (order == -1 || order == 1)
        return order < 0;
    return nameA < nameB;
}

} // namespace

// Starts without a path or file type, to be filled by ReadInfo.
GfmFileCollection::GfmFileCollection() : mFileType(nullptr), mBroken(false) {}

GfmFileCollection::GfmFileCollection(const GPathName& folder, const FileTypeEntry* type)
    : mFileType(type), mBroken(false) {
    mPath = folder;
    // Has to follow the assignment of the path, which ComputeBroken looks at.
    mBroken = ComputeBroken();
}

GfmFileCollection::~GfmFileCollection() = default;

bool GfmFileCollection::ComputeBroken() const {
    // A folder whose state cannot be determined counts as broken, just like a missing or
    // unreadable one.
    try {
        if (mPath.IsEmpty() || !mPath.IsFolder())
            return true;
        bool read = false;
        mPath.GetPermissions(8, &read, nullptr, nullptr);
        return !read;
    } catch (const GException&) {
        return true;
    }
}

bool GfmFileCollection::IsChangedOnDisk() const {
    // Both directions count: a folder that was lost and one that became readable again. Changes to
    // the files inside it do not show here.
    return ComputeBroken() != mBroken;
}

void GfmFileCollection::GetName(GString& out) const {
    out = mPath.GetFileName();
}

void GfmFileCollection::WriteInfo(GfmInfoDict& info) const {
    // Has to come first, because the base method empties info and would wipe any key set before
    // it.
    GfmFileBase::WriteInfo(info);
    info.Set("PathName", mPath.GetString());
    info.Set("InfoType", GString("Collection"));
    info.Set("FileType", FileTypeText(mFileType));
    // Written only for a broken folder; ReadInfo takes a missing key as not broken.
    if (mBroken)
        info.Set("Broken", GString("true"));
}

// Takes the broken state from info without looking at the disk, so that IsChangedOnDisk can
// compare the stored state with the present one. Without a "PathName" it returns false, but the
// other fields have been set by then. Without a "FileType" the file type stays as it was.
bool GfmFileCollection::ReadInfo(const GfmInfoDict& info) {
    if (!GfmFileBase::ReadInfo(info))
        return false;
    if (const GString* type = info.Find("FileType")) {
        // Older files name the two main kinds instead of giving their extension.
        if (*type == GString("ActionList"))
            mFileType = FindFileType(5);
        else if (*type == GString("PDFProfile"))
            mFileType = FindFileType(2);
        else
            mFileType = FileTypeForExtension(*type);
    }
    const GString* path = info.Find("PathName");
    if (path)
        mPath = GPathName(*path);
    const GString* broken = info.Find("Broken");
    mBroken = broken && *broken == GString("true");
    return path != nullptr;
}

void GfmFileCollection::ListChildren(GTable<GPathName>& out) const {
    out.RemoveAll();
    // An empty path and a missing or unreadable folder give an empty list instead of an exception.
    if (mPath.IsEmpty() || !mPath.IsFolderNoThrow() || !CanReadFolder(mPath))
        return;
    std::vector<GPathName> found;
    const GFileSystemIterator end;
    for (GFileSystemIterator it(mPath, kFilesAndFolders, 0); it.IsNotEqual(end); it.Next())
        found.push_back(it.GetCurrent());
    std::sort(found.begin(), found.end(), NameBefore);
    for (const GPathName& path : found)
        out.Append(path);
}

GPathName GfmFileCollection::FreePathFor(const GString& fileName) const {
    GString name(fileName);
    // Cleaned before the loop, so the name that is tested is also the name that is returned.
    SanitizeFileName(name, kWindowsNames, u'_');
    GPathName path(mPath, GPathName(name));
    // If "Report.pdf" and "Report (2).pdf" both exist, the loop runs twice and ends at "Report
    // (3).pdf".
    while (ExistsAsFileOrFolder(path))
        path.SetBaseName(NextCopyName(path.GetBaseName(), 0));
    return path;
}

// Acquires an empty working copy, gives it a name and a free path, and commits it. When no working
// copy can be had, out stays empty. After a commit it holds the working copy's source path, even
// if the result is false.
bool GfmFileCollection::CreateNewFile(const GString& name, GPathName& out) {
    out.Clear();
    GfmFileBaseFactoryClient* client = GfmFactoryClientRegistry::Instance().Find(mFileType);
    if (!client)
        return false;
    GAutoPtr<GfmAcquiredFile> acquired;
    client->AcquireNew(acquired, mFileType);
    if (!acquired.Get())
        return false;
    // The kind's own name comes first, then the requested name, then "Untitled". For a kind named
    // "Profile" with the extension "abc" the file becomes "Profile.abc", or "Profile (2).abc" when
    // that is taken.
    GString fileName = mFileType ? mFileType->GetName() : GString();
    if (fileName.IsEmpty())
        fileName = name;
    if (fileName.IsEmpty())
        fileName = GString("Untitled");
    SanitizeFileName(fileName, kWindowsNames, u'_');
    const GString extension = FileTypeText(mFileType);
    if (!extension.IsEmpty())
        fileName += GString(".") + extension;
    const GPathName path = FreePathFor(fileName);
    // The document itself gets the requested name, even where the file is named after the kind.
    if (GfmFileProperties* properties = acquired->GetObject())
        properties->SetName(name);
    // Set before the commit, so that the new document goes to the free path.
    acquired->SetSourcePath(path);
    const bool committed = acquired->Commit();
    // Read back from the working copy, so the caller gets the path it holds after the commit.
    out = acquired->GetSourcePath();
    return committed;
}

void GfmFileCollection::CreateSubfolder(const GString& name, GPathName& out) {
    // Set before the folder is made, so out names the chosen path even when CreateFolder throws.
    out = FreePathFor(name.IsEmpty() ? GString("Untitled") : name);
    out.CreateFolder();
}

void GfmFileCollection::DeleteItem(const GPathName& path) {
    const bool network = path.GetDriveType(false) == kNetworkDrive;
    if (path.IsFileNoThrow()) {
        if (network)
            path.DeleteFile();
        else
            path.MoveToRecycleBin();
    } else if (path.IsFolderNoThrow()) {
        if (network)
            path.DeleteFolder(kDeleteEverything, kDescendEverywhere);
        else
            path.MoveToRecycleBin();
    }
}

void GfmFileCollection::CopyFile(const GPathName& source, const GPathName& destination,
                                 bool overwrite) {
    source.CopyFile(destination, overwrite, true);
}

// The value passed in as destination is ignored and replaced. If the copy throws, it still holds
// the path that was chosen.
void GfmFileCollection::CopyInto(const GPathName& source, GPathName& destination) {
    // The source's file name is used as it is, without the cleaning that FreePathFor does.
    destination = GPathName(mPath, GPathName(source.GetFileName()));
    while (ExistsAsFileOrFolder(destination))
        destination.SetBaseName(NextCopyName(destination.GetBaseName(), 0));
    source.CopyFile(destination, true, true);
}
