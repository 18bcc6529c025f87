#pragma once

#include "core/files/GPathName.h"
#include "core/memory/GAutoPtr.h"
#include "core/memory/GNonCopyable.h"

#include <cstdint>

class GfmAcquiredFile;
class GfmFile;
class GfmFileManagerSet;
class GfmFileProperties;

// What stands behind the editor window of a database document: a working copy acquired through
// the kind's factory client, written back in place, into a writable "Local" folder when its own
// place is read-only, or under the document's own name for a document made when the editor
// opened. The database, the links to the file and the selection follow what was written. The
// editor tools of the document kinds derive from it. User-interface thread only.
class GfmtEditorTool : public GNonCopyable {
public:
    // Commit's answers.
    enum : int32_t { kSaved = 0, kDeclined = 1, kFailed = 2 };
    static constexpr int32_t kFailureId = 2450;

    // Acquires the file of the set's database. Throws GCustomException 2450 when the path lies
    // in no root of the database, when the set's kind has no factory client, or when no usable
    // working copy comes back.
    GfmtEditorTool(GfmFileManagerSet* set, const GPathName& path, bool isNewFile);
    // Takes over an already acquired document that belongs to no set (an embedded one); throws
    // GCustomException 2450 when there is none or it cannot be saved.
    explicit GfmtEditorTool(GAutoPtr<GfmAcquiredFile>& acquired);
    // A new file that nobody tried to save is deleted again.
    virtual ~GfmtEditorTool();

    // Writes the working copy back; false when it could not be written (the document then keeps
    // its place). Errors of the database or the document are thrown.
    virtual bool Save();
    // What the editor runs when the user accepts it: kSaved, kDeclined when the user chose to
    // stay in the editor, kFailed. Failures are told to the user here.
    int32_t Commit();

    // An empty path, or the folder the file is in, saves in place again.
    void SetSaveFolder(const GPathName& folder);
    const GPathName& GetSaveFolder() const { return mSaveFolder; }
    // The last built-in root of the set that is shown, writable and outside the favourites and
    // recents folders.
    bool FindLocalSaveFolder(GPathName& out) const;

    GfmFile* GetFileObject() const;
    // The edited document.
    GfmFileProperties* GetActionList() const;
    // The file's place in the database.
    GPathName GetPathName() const;
    bool IsNewFile() const { return mIsNewFile; }
    bool WasSaveAttempted() const { return mSaveAttempted; }
    GfmFileManagerSet* GetSet() const { return mSet; }
    GfmAcquiredFile* GetAcquiredFile() const { return mAcquired.Get(); }

protected:
    // Runs before anything is written; false stops the save.
    virtual bool PrepareSave();

private:
    void DiscardNewFile();
    // A new document whose target exists is numbered past its siblings' names.
    void NumberPastSiblings(const GPathName& target);
    bool SaveAsNew(const GPathName& original, GPathName& target);
    void RelinkNewFile(const GPathName& original, const GPathName& target);
    void FollowRename(const GPathName& original);
    int32_t AskUser(int32_t textId);

    GAutoPtr<GfmAcquiredFile> mAcquired;
    GfmFileManagerSet* mSet;
    bool mIsNewFile;
    bool mSaveAttempted;
    GPathName mSaveFolder;
};
