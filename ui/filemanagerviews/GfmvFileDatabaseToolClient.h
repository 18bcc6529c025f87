#pragma once

#include "core/containers/GTreePath.h"
#include "core/files/GPathName.h"
#include "filemanager/GfmtPreferences.h"

#include <cstdint>

class GString;
class GfmFileBase;
class GfmFileManagerSet;
class QWidget;
template <typename T>
class GSharedObject;

// What the commands need of the windows built above them: the select-file window that picks the
// source of "New From...", the dialog that mends a broken link, and the tree view that reveals a
// new item. Installed by the views once they exist; a missing one is skipped.
struct GfmvCommandHooks {
    bool (*mChooseFile)(GfmFileManagerSet* set, const GString& title, GPathName& chosen) = nullptr;
    void (*mFixBrokenLink)(GfmFileManagerSet* set, const GPathName& link) = nullptr;
    void (*mRevealPath)(QWidget* parent, const GPathName& path) = nullptr;
};
void GfmvSetCommandHooks(const GfmvCommandHooks& hooks);

// The command executor of the views on one file-manager set: which commands the current
// selection allows, and running them, asking the user through the core's message handler, the
// widget library's dialogs and the kind's tool client. Every rule and command reads the
// selection and the tools at the moment it runs.
class GfmvFileDatabaseToolClient {
public:
    // The command ids, also the command mask of the flags word and the data of menu actions.
    enum : int32_t {
        kEdit = 0x1,
        kRename = 0x2,
        kShowProperties = 0x4,
        kAddToFavorites = 0x8,
        kMoveUp = 0x10,
        kMoveDown = 0x20,
        kDuplicate = 0x40,
        kNew = 0x80,
        kNewFrom = 0x100,
        kNewFromSelected = 0x200,
        kNewFromFile = 0x400,
        kNewGroup = 0x800,
        kNewDatabase = 0x1000,
        kRemove = 0x2000,
        kImport = 0x4000,
        kImportGroup = 0x8000,
        kExport = 0x10000,
        kExportGroup = 0x20000,
        kRefresh = 0x40000,
        kAllCommands = 0x7FFFF,
        // The owner's views allow selecting several entries.
        kMultipleSelection = 0x800000,
    };

    // The set outlives the client; parent may be null.
    GfmvFileDatabaseToolClient(GfmFileManagerSet* set, int32_t flags, QWidget* parent);
    virtual ~GfmvFileDatabaseToolClient();
    GfmvFileDatabaseToolClient(const GfmvFileDatabaseToolClient&) = delete;
    GfmvFileDatabaseToolClient& operator=(const GfmvFileDatabaseToolClient&) = delete;

    GfmFileManagerSet* GetSet() const { return mSet; }
    int32_t GetFlags() const { return mFlags; }
    void SetFlags(int32_t flags) { mFlags = flags; }
    QWidget* GetParentWidget() const { return mParent; }
    void SetParentWidget(QWidget* parent) { mParent = parent; }

    // The menu text id of a command; 0 for any other id.
    static int32_t TextIdOf(int32_t command);
    // The command's enable rule; false for any other id.
    bool IsCommandEnabled(int32_t command);
    // Runs the command; owners with menu items of their own handle other ids.
    virtual void ContextCommand(int32_t command);

    struct SelectionFacts {
        bool mFiles = false;
        bool mReadOnlyFile = false;
        bool mGroups = false;
        bool mReadOnlyGroup = false;
        bool mInFavorites = false;
        bool mInRecents = false;
    };
    SelectionFacts ClassifySelection();
    bool IsDefaultFolderVisible();

    bool CanEdit();
    bool CanRename();
    bool CanShowProperties();
    bool CanAddToFavorites();
    bool CanDuplicate();
    bool CanCreate();
    bool CanCreateFromSelected();
    bool CanCreateDatabase();
    bool CanRemove();
    bool CanExport();
    bool CanExportGroup();
    bool HasSelection();

    void OpenForEdit(bool open);
    void Rename();
    void ShowProperties();
    void AddToFavorites();
    // True when every selected entry was duplicated and the duplicates became the selection.
    bool Duplicate();
    void NewFile(bool blank);
    void DuplicateAndEdit();
    void ImportAndEdit();
    void NewGroup();
    void NewDatabase();
    void AddDatabase(const GPathName& folder);
    void Remove();
    // True when files were chosen and every one was imported.
    bool Import();
    void ImportGroup();
    void Export();
    void ExportGroup();
    void Refresh();

    // Where an item made next to the path goes: inside a group at its end, after a file. A
    // read-only path offers the default folder instead.
    bool GetInsertPosition(const GPathName& path, GTreePath& out, bool allowFavorites);
    // The end of the kind's default folder, when the database shows it.
    bool GetDefaultFolderPosition(GTreePath& out);

    const GPathName& GetLastExportFolder() const { return mLastExportFolder; }
    const GPathName& GetLastImportFolder() const { return mLastImportFolder; }

private:
    bool FindTargetPosition(GTreePath& out, bool allowFavorites);
    // The one selected document or link, or null.
    GSharedObject<GfmFileBase> SingleSelectedDocument();
    void OpenResolved(const GPathName& path, bool open, bool checkExists);
    bool RemoveDatabases(GTable<GPathName>& paths);
    void RemoveFiles(GTable<GPathName>& paths);
    void Reveal(const GPathName& path);
    bool IsInFavorites(const GPathName& path) const;
    bool IsInRecents(const GPathName& path) const;

    GfmFileManagerSet* mSet;
    int32_t mFlags;
    QWidget* mParent;
    GPathName mLastExportFolder;
    GPathName mLastImportFolder;
};

// The document a path stands for: a file as it is, a link followed to its original (offering to
// mend a broken one). Null for groups, other entries and links that stay broken.
GSharedObject<GfmFileBase> GfmvResolveEntry(const GPathName& path, GfmFileManagerSet* set);
// The entry itself unless it is a link, which is resolved as above.
GSharedObject<GfmFileBase> GfmvResolveLinkEntry(const GSharedObject<GfmFileBase>& entry,
                                                GfmFileManagerSet* set);
void GfmvShowAccessDenied(const GString& title, const GPathName& path);
// Whether to save in the kind's local database instead of a read-only place.
bool GfmvAskSaveInLocal(const GSharedObject<GfmFileBase>& entry);
// Asks unless the remembered state answers; true when accepted.
bool GfmvConfirmWithPreference(const GString& title, const GString& text, const GString& acceptText,
                               const GString& rejectText, const GString& checkBoxText,
                               int32_t (GfmtPreferences::*getter)() const,
                               void (GfmtPreferences::*setter)(int32_t));
