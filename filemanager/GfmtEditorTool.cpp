/*
 * Carries one edited document from its acquired working copy to a finished save. Commit drives it:
 * Save picks the target path and commits in place or goes through SaveAsNew, and a save that
 * returns false may be tried once more in a local folder. After a successful write FollowRename
 * brings the source path and the selection in line with the final file name. The flags for a new
 * file and an attempted save decide whether the destructor deletes the file. A document without a
 * set skips the steps on database, links and selection.
 */
#include "filemanager/GfmtEditorTool.h"

#include "core/containers/GTable.h"
#include "core/containers/GTreeNode.h"
#include "core/files/FileTypeEntry.h"
#include "core/files/GFileTypeTable.h"
#include "core/localization/GStringTable.h"
#include "core/localization/GUserMessage.h"
#include "core/streams/GCustomException.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "filemanager/GfmAcquiredFile.h"
#include "filemanager/GfmFactoryClientRegistry.h"
#include "filemanager/GfmFile.h"
#include "filemanager/GfmFileBase.h"
#include "filemanager/GfmFileBaseFactoryClient.h"
#include "filemanager/GfmFileDatabase.h"
#include "filemanager/GfmFileLink.h"
#include "filemanager/GfmFileManagerSet.h"
#include "filemanager/GfmFileProperties.h"
#include "filemanager/GfmFileSingle.h"
#include "filemanager/GfmFolderSynchronizer.h"
#include "filemanager/GfmReadOnlyFiles.h"
#include "filemanager/GfmtBuiltInDatabases.h"
#include "filemanager/GfmtFavorites.h"
#include "filemanager/GfmtFilter.h"
#include "filemanager/GfmtRecents.h"
#include "filemanager/GfmtSelection.h"

#include <vector>

namespace {

constexpr int32_t kSaveFailedTitle = 11023010;
constexpr int32_t kSaveFailedText = 11023011;
constexpr int32_t kSaveLocalQuestion = 11023013;
// Documents of this kind may share a name with their siblings.
constexpr int32_t kFreelyNamedKind = 41;
// Mask of SanitizeFileName: every character Windows refuses in file names.
constexpr int32_t kGfmtEditorToolWindowsFileNameSet = 4;

[[noreturn]] void Fail(const char* text) {
    throw GCustomException(GException::kGeneral, GString(text));
}

GString GfmtEditorToolFileSafe(const GString& name) {
    GString safe(name);
    SanitizeFileName(safe, kGfmtEditorToolWindowsFileNameSet, u'_');
    return safe;
}

// Also false when the kind is not in the file type table, so an existing target then goes through
// the numbering.
bool HasFreelyNamedExtension(const GPathName& path) {
    const FileTypeEntry* kind = FindFileType(kFreelyNamedKind);
    return kind && path.GetExtension() == kind->GetExtension();
}

} // namespace

GfmtEditorTool::GfmtEditorTool(GfmFileManagerSet* set, const GPathName& path, bool isNewFile)
    : mSet(set), mIsNewFile(isNewFile), mSaveAttempted(false) {
    if (!set || !set->GetDatabase()->IsInsideRoot(path))
        Fail("File is not part of the database");
    GfmFileBaseFactoryClient* client =
        GfmFactoryClientRegistry::Instance().Find(set->GetFileKind());
    if (!client)
        Fail("No GfmFileBaseFactoryClient is registered for the given file type");
    GAutoPtr<GfmAcquiredFile> acquired;
    client->AcquireFile(acquired, path, set->GetFileKind());
    mAcquired = acquired;
    // The text as the program has always given it.
    if (!mAcquired.Get() || !mAcquired->CanSave())
        Fail("Could not acquire an instance of the give file type");
}

GfmtEditorTool::GfmtEditorTool(GAutoPtr<GfmAcquiredFile>& acquired)
    : mSet(nullptr), mIsNewFile(false), mSaveAttempted(false) {
    mAcquired = acquired;
    if (!mAcquired.Get() || !mAcquired->CanSave())
        Fail("Could not acquire an instance of the given file type");
}

GfmtEditorTool::~GfmtEditorTool() {
    DiscardNewFile();
}

void GfmtEditorTool::DiscardNewFile() {
    // A failed attempt keeps the file as well, since the document may hold work by then; a
    // successful save has already cleared the new-file flag.
    if (!mIsNewFile || mSaveAttempted || !mAcquired.Get())
        return;
    // This runs from the destructor, where an exception that escaped would end the program.
    try {
        const GPathName path = mAcquired->GetSourcePath();
        path.DeleteFileNoThrow();
        // The entry goes with its file when the database looks at the folder again.
        if (mSet)
            mSet->GetDatabase()->ResyncPath(path);
    } catch (const GException&) {
    }
}

bool GfmtEditorTool::PrepareSave() {
    return true;
}

GfmFile* GfmtEditorTool::GetFileObject() const {
    return mAcquired.Get() ? mAcquired->GetFile() : nullptr;
}

GfmFileProperties* GfmtEditorTool::GetActionList() const {
    return mAcquired.Get() ? mAcquired->GetObject() : nullptr;
}

GPathName GfmtEditorTool::GetPathName() const {
    return mAcquired.Get() ? mAcquired->GetSourcePath() : GPathName();
}

// Clearing the folder for the file's own parent makes Save compute a target equal to the original,
// which selects the commit in place.
void GfmtEditorTool::SetSaveFolder(const GPathName& folder) {
    if (folder.IsEmpty() || folder == GetPathName().GetParent())
        mSaveFolder.Clear();
    else
        mSaveFolder = folder;
}

bool GfmtEditorTool::FindLocalSaveFolder(GPathName& out) const {
    out.Clear();
    if (!mSet)
        return false;
    const GfmtBuiltInDatabases* builtIn = mSet->GetBuiltInDatabases();
    // Walks from the last root down, so the first one that passes every test is the answer; out
    // stays empty when none does.
    for (int32_t i = builtIn->GetCount() - 1; i >= 0; --i) {
        const GPathName root = builtIn->GetRootPath(i);
        if (root.IsEmpty() || !mSet->GetFilter()->IsFolderShown(root) ||
            GfmReadOnlyFiles::Instance().IsReadOnly(root) ||
            mSet->GetFavorites()->IsInFolder(root) || mSet->GetRecents()->IsInFolder(root))
            continue;
        out = root;
        return true;
    }
    return false;
}

bool GfmtEditorTool::Save() {
    // Set before PrepareSave, so that a refused or throwing save also counts as an attempt and the
    // destructor leaves a new file alone.
    mSaveAttempted = true;
    if (!PrepareSave())
        return false;
    const GPathName original = GetPathName();
    GPathName target(original);
    if (!mSaveFolder.IsEmpty()) {
        target = mSaveFolder;
        target.AppendText(original.GetFileName());
    }
    // Only a new file takes its name from the document here: the name "A/B" gives the base name
    // "A_B". An empty name keeps the one the file was made with. An existing document keeps its
    // file name until FollowRename.
    if (mIsNewFile) {
        GString name;
        if (GfmFileProperties* document = GetActionList())
            document->GetName(name);
        const GString safe = GfmtEditorToolFileSafe(name);
        if (!safe.IsEmpty() && safe != original.GetBaseName())
            target.SetBaseName(safe);
    }
    // An existing document gets a different target only through the save folder; a new one also
    // through its name.
    if (target == original) {
        if (!mAcquired->Commit())
            return false;
        if (mSet)
            mSet->GetDatabase()->ResyncPath(original);
    } else if (!SaveAsNew(original, target)) {
        return false;
    }
    // Must come before the flag is cleared below. From then on the file counts as existing: the
    // destructor keeps it and the next save no longer derives its name here.
    if (mIsNewFile && mSet)
        mSet->GetSelection()->SelectPath(target);
    mIsNewFile = false;
    FollowRename(original);
    return true;
}

// The target is both input and output: after the commit it is read back from the acquired file,
// and the caller selects that path.
bool GfmtEditorTool::SaveAsNew(const GPathName& original, GPathName& target) {
    if (target.IsFileNoThrow() && !HasFreelyNamedExtension(target))
        NumberPastSiblings(target);
    mAcquired->SetSourcePath(target);
    if (!mAcquired->CommitAsNew()) {
        // Puts the old place back, so that GetPathName stays true and Commit can try again with
        // another folder.
        mAcquired->SetSourcePath(original);
        return false;
    }
    target = mAcquired->GetSourcePath();
    if (!mSet)
        return true;
    GfmFileDatabase* database = mSet->GetDatabase();
    // The order matters: the database learns of the new file first, then the links are moved while
    // the original can still be looked up, and only then is the original deleted.
    database->ResyncPath(target);
    if (mIsNewFile) {
        RelinkNewFile(original, target);
        // The new document replaces the one made when the editor opened; a document that
        // existed before stays where it was.
        original.DeleteFileNoThrow();
        database->ResyncPath(original);
    }
    return true;
}

// Changes the document's name, not the target path. The name and its file-safe form are numbered
// in step, because siblings are compared by file name while the document keeps characters a file
// name cannot hold.
void GfmtEditorTool::NumberPastSiblings(const GPathName& target) {
    GfmFileProperties* document = GetActionList();
    if (!mSet || !document)
        return;
    GTreeNode* folder = mSet->GetDatabase()->NodeForPath(target.GetParent(), false);
    if (!folder)
        return;
    GString documentName;
    document->GetName(documentName);
    GString name(documentName);
    GString safe = GfmtEditorToolFileSafe(name);
    const int32_t count = folder->GetChildren().GetCount();
    // Each match raises the number, so a scan can restart at most once per child.
    for (int32_t restarts = 0; restarts <= count; ++restarts) {
        // Every new number is checked against all children again, since it may equal one already
        // passed. With 3 children there are at most 4 scans.
        bool matched = false;
        for (int32_t i = count - 1; i >= 0 && !matched; --i) {
            const GfmFileBase* entry = EntryOfNode(folder->GetChildren()[i]);
            if (!entry)
                continue;
            const GPathName& path = entry->GetPathName();
            matched = path.HasExtension() && path.GetBaseName() == safe;
        }
        if (!matched)
            break;
        name.NextNumbered(0);
        safe.NextNumbered(0);
    }
    if (name != documentName)
        document->SetName(name);
}

void GfmtEditorTool::RelinkNewFile(const GPathName& original, const GPathName& target) {
    GfmFileDatabase* database = mSet->GetDatabase();
    GSharedObject<GfmFileSingle> single = database->FindFile(original);
    if (single.IsNull())
        return;
    // The links are collected first: each relink changes the tree the iterator walks.
    std::vector<GPathName> links;
    GfmLinkIterator iterator(*database, *single, false);
    while (iterator.Next())
        links.push_back(iterator.GetLink()->GetPathName());
    for (const GPathName& link : links)
        database->Relink(link, target);
    // The relinked files may lie in these folders, so the database looks at them again; without a
    // folder there is no path to pass.
    if (mSet->GetFavorites()->HasFolder())
        database->ResyncPath(mSet->GetFavorites()->GetFolder());
    if (mSet->GetRecents()->HasFolder())
        database->ResyncPath(mSet->GetRecents()->GetFolder());
}

// Takes the path from before the save, because that is the one the selection may still hold. A
// selection of X, original, Y becomes X, renamed, Y; one without the original is left as it is.
void GfmtEditorTool::FollowRename(const GPathName& original) {
    if (!mSet)
        return;
    const GPathName saved = GetPathName();
    const GPathName renamed = mSet->GetDatabase()->SyncFileNameWithTitle(saved);
    // Later saves write to the source path, so it has to follow the renamed file.
    if (renamed != saved)
        mAcquired->SetSourcePath(renamed);
    if (renamed == original)
        return;
    GfmtSelection* selection = mSet->GetSelection();
    GTable<GPathName> paths;
    selection->GetSelection(paths, false);
    if (paths.IndexOf(original) < 0)
        return;
    for (int32_t i = 0; i < paths.GetCount(); ++i) {
        if (paths[i] == original)
            paths[i] = renamed;
    }
    selection->SetSelection(paths, false);
}

// Answer 0 gives kFailed and any other kDeclined. For the question about the local folder, Commit
// takes everything but kDeclined as consent to go on.
int32_t GfmtEditorTool::AskUser(int32_t textId) {
    return GetUserMessageHandler()->AskOkCancel(GetLocalizedString(kSaveFailedTitle),
                                                GetLocalizedString(textId)) == 0
               ? kFailed
               : kDeclined;
}

int32_t GfmtEditorTool::Commit() {
    try {
        if (Save())
            return kSaved;
        GPathName local;
        if (!FindLocalSaveFolder(local))
            return AskUser(kSaveFailedText);
        if (AskUser(kSaveLocalQuestion) == kDeclined)
            return kDeclined;
        // The folder stays set after a successful save. The file lies in it by then, so the next
        // save arrives at the same path and commits in place.
        SetSaveFolder(local);
        if (Save())
            return kSaved;
        // Lets a later attempt start from the document's own place again.
        mSaveFolder.Clear();
        return AskUser(kSaveFailedText);
    } catch (const GException& error) {
        return GetUserMessageHandler()->AskOkCancel(GetLocalizedString(kSaveFailedTitle),
                                                    error.GetMessageText()) == 0
                   ? kFailed
                   : kDeclined;
    }
}
