#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GObserverT.h"
#include "core/containers/GSubjectT.h"
#include "core/containers/GTable.h"
#include "core/containers/GTreePath.h"
#include "core/files/GPathName.h"
#include "core/memory/GAutoPtr.h"
#include "core/memory/GNonCopyable.h"
#include "core/memory/GSharedObject.h"
#include "filemanager/GfmFileTree.h"
#include "filemanager/GfmRootContext.h"

#include <cstdint>
#include <memory>
#include <vector>

class FileTypeEntry;
class GTreeChange;
class GTreeNode;
class GfmAcquiredFile;
class GfmFileBase;
class GfmFileCollection;
class GfmFileLink;
class GfmFileProperties;
class GfmFileSingle;
class GfmFolderCheckJob;
class GfmSortStrategy;

// A root folder of a database, as added and as waiting to be loaded.
struct GfmRootRecord {
    GPathName mFolder;
    const FileTypeEntry* mFileKind = nullptr;
    // May be empty.
    GPathName mConfiguration;
    // When clear, the configuration and its sorting information are read but never written.
    bool mWriteBack = true;
    // The root has its top-level node.
    bool mLoaded = false;
};

// All documents of one kind as one observed tree of entries over root folders. Roots load at the
// first use; the first observer makes every root be checked against the disk at once. Observers
// get 11 before and 10 after each change of the tree (GetPendingChange describes it), 13 and 12
// around a change of the default sorting mode, and 14 while a document is imported.
// User-interface thread only.
class GfmFileDatabase : public GNonCopyable, public GSubjectT<>, public GObserverT<> {
public:
    enum : int32_t {
        kTreeWillChange = 11,
        kTreeChanged = 10,
        kSortingWillChange = 13,
        kSortingChanged = 12,
        kImporting = 14,
    };

    GfmFileDatabase();
    ~GfmFileDatabase() override;

    // --- Roots
    void AddRoot(const GPathName& folder, const FileTypeEntry* kind, const GPathName& configuration,
                 bool writeBack);
    void InsertRoot(int32_t position, const GPathName& folder, const FileTypeEntry* kind,
                    const GPathName& configuration, bool writeBack);
    void RemoveRoot(const GPathName& folder, const FileTypeEntry* kind);
    int32_t FindRoot(const GPathName& folder, const FileTypeEntry* kind) const;
    int32_t GetRootCount() const { return mRoots.GetCount(); }
    void GetRootFolders(GTable<GPathName>& out) const;
    bool IsInsideRoot(const GPathName& path) const;
    bool IsRootFolder(const GPathName& path) const;
    bool FindRootFolderOf(const GPathName& path, GPathName& folder) const;
    // Loads every waiting root.
    void EnsureLoaded();

    // --- The tree; each loads the waiting roots first
    GfmFileTree& GetTree();
    GTreeNode* GetRootNode();
    GTreeNode* GetTopLevelNode(int32_t index);
    bool FindIndexPathOf(const GPathName& path, GTreePath& out);
    // With followLinks a link stands for its original's node; null when that is not in the tree.
    GTreeNode* NodeAt(const GTreePath& path, bool followLinks);
    GTreeNode* NodeForPath(const GPathName& path, bool followLinks);
    GSharedObject<GfmFileBase> GetEntryAt(const GTreePath& path, bool followLinks);
    GSharedObject<GfmFileBase> FindEntry(const GPathName& path, bool followLinks);
    GSharedObject<GfmFileCollection> GetCollectionAt(const GTreePath& path);
    GSharedObject<GfmFileCollection> FindCollection(const GPathName& path);
    GSharedObject<GfmFileSingle> GetFileAt(const GTreePath& path);
    GSharedObject<GfmFileSingle> FindFile(const GPathName& path);
    GSharedObject<GfmFileLink> FindLink(const GPathName& path);
    // Appends the path of every link whose original lies within folder.
    void CollectLinksInto(const GPathName& folder, GTable<GPathName>& out);
    // The change being applied while 11 and 10 are delivered.
    const GTreeChange* GetPendingChange() const { return mTree.GetCurrentChange(); }
    // Throws GException 2450 outside an import.
    GfmFileProperties* GetImportingFileProperties();

    // --- Sorting: mode 0 lets each folder follow its own setting, any other sorts by name.
    int32_t GetDefaultSortingMode() const { return mDefaultSortingMode; }
    void SetDefaultSortingMode(int32_t mode);
    int32_t GetSortingMode(const GTreePath& path) const;
    // Null when no folder node is at the path.
    std::unique_ptr<GfmSortStrategy> GetSortStrategy(const GTreePath& path);

    bool IsReadOnlyAt(const GTreePath& path);
    bool IsReadOnlyPath(const GPathName& path) const;

    // --- Keeping in step with the disk
    void ResyncPath(const GPathName& path);
    void ResyncSubtree(const GTreePath& path);
    void ResyncRootsContaining(const GPathName& path);

    // --- Changes and links
    // Applies the change to the tree (which notifies) and marks its root changed.
    void ApplyChange(GTreeChange& change);
    // After a change the database applied itself: links to what it replaced, inserted or
    // removed are rewritten, healed or broken.
    void MaintainLinks(GTreeChange& change);
    bool Relink(const GPathName& linkPath, const GPathName& originalPath);
    void RefreshLinksInto(const GPathName& path);
    // Writes the configuration and sorting information of every loaded root.
    void SaveAll();

    // --- File operations: the disk and the tree change together, and observers hear 11 and 10
    // around each tree change. Each answers false (or an empty path) instead of throwing and
    // then leaves the tree as it was. Index paths name the new item's place: the folder's index
    // path followed by the position among its children.
    bool NewFile(const GTreePath& at, const GString& name, GPathName& out);
    bool NewFolder(const GTreePath& at, const GString& name, GPathName& out);
    bool CreateLink(const GTreePath& at, const GTreePath& linked, GPathName& out);
    bool LinkEntry(const GTreePath& at, const GPathName& entryPath, GPathName& out);
    // The link becomes the folder's last child.
    bool LinkIntoFolder(const GPathName& folder, const GPathName& entryPath);
    bool LinkIntoFolderAt(const GPathName& folder, const GTreePath& entry, GPathName& out);
    bool CopyEntryAt(const GTreePath& from, const GTreePath& to, GPathName& out);
    bool CopyEntry(const GPathName& path, const GTreePath& to, GPathName& out);
    bool MoveEntry(const GTreePath& from, const GTreePath& to, GPathName& out);
    bool Import(const GPathName& outside, const GTreePath& to, GPathName& out);
    enum : int32_t {
        kImportDone = 0,
        kImportNotTaken = 1,
        kImportNotAllowed = 2,
        kImportNoFolder = 3,
    };
    // failure is one of the kImport values.
    bool ImportFile(const GPathName& outside, const GTreePath& to, GPathName& out,
                    int32_t& failure);
    bool Export(const GPathName& entryPath, const GPathName& destination, bool overwrite);
    // Into the desktop trash (at once on a network drive). With links, the link files to the
    // deleted documents go too; without, those links become broken.
    bool DeleteAt(const GTreePath& at, bool withLinks);
    bool Delete(const GPathName& path, bool withLinks);
    // Only when the entry at the path is a link.
    bool DeleteLink(const GPathName& path);
    // A link renames the document it stands for.
    bool RenameEntry(const GTreePath& at, const GString& name);
    bool RenameEntryAt(const GTreePath& at, const GString& name, GPathName& out);
    // Gives a document's file its document name when that name is free; answers the path the
    // document has afterwards.
    GPathName SyncFileNameWithTitle(const GPathName& path);
    // Numbered ("Name (2).ext") while an entry or a file has the path; a nonzero maximum bounds
    // the length of the file name.
    GPathName MakeUniqueFilePath(const GPathName& path, int32_t maximum);
    // The same for folders; a nonzero maximum bounds the folder name.
    GPathName MakeUniqueFolderPath(const GPathName& path, int32_t maximum);

    // --- Used by the folder synchroniser
    GfmRootContext* GetRootContext(int32_t topLevelIndex);
    GSharedObject<GfmFileBase> GetOrCreateEntry(const GPathName& path, const FileTypeEntry* kind,
                                                GfmRootContext& context);
    // Fills node from the disk, reusing stored entries whose files are unchanged, and sorts
    // every folder; the node may not be in the tree yet.
    void BuildSubtree(GfmEntryDict& stored, GfmRootContext& context, GTreeNode& node,
                      int32_t topLevelIndex);

    void Attach(Observer* observer, int32_t priority) override;
    void Update(Subject* subject, int32_t hint) override;

private:
    bool Transfer(const GTreePath& from, const GTreePath& to, GPathName& out, bool move);
    bool TransferOnDisk(const GPathName& source, GPathName& destination, bool move);
    GSharedObject<GfmFileBase> AdoptFile(const GPathName& path, const FileTypeEntry* kind,
                                         int32_t entryKind, const GTreePath& to);
    bool ImportSingleFile(const GPathName& outside, const GTreePath& to, GPathName& out,
                          int32_t& failure);
    bool ImportFolder(const GPathName& outside, const GTreePath& to, GPathName& out);
    GAutoPtr<GTreeNode> ImportFolderTree(GfmFileCollection& parent, const GPathName& outside,
                                         int32_t topLevelIndex, int32_t depth);
    void ExportFolderTree(GTreeNode& node, const GPathName& destination, int32_t depth);
    bool ExportFile(GTreeNode& node, const GPathName& destination, bool overwrite);
    // The name, or "Untitled", numbered while a child of the folder node has it.
    GString MakeUniqueSiblingName(const GTreeNode* folder, const GString& name) const;
    // A place where an item can be inserted: an existing folder node and a position in it.
    GTreeNode* InsertionFolder(const GTreePath& at);
    void InsertNode(const GTreePath& at, GAutoPtr<GTreeNode>& node);
    void TellInserted(const GTreePath& at, bool added);
    void NotifyImporting();

    void LoadConfiguration(int32_t rootIndex);
    void UnloadRoot(int32_t topLevelIndex);
    std::unique_ptr<GfmSortStrategy> SortStrategyFor(GTreeNode* node, int32_t topLevelIndex,
                                                     bool inTree);
    void RunFolderCheck();
    void StopFolderCheck();
    void CollectChangedFolders(GTreeNode* node, std::vector<GPathName>& folders, int32_t depth);
    void RunLinkUpdater(const GTreePath& path, const GSharedObject<GfmFileBase>& oldEntry,
                        const GSharedObject<GfmFileBase>& newEntry);
    void SynchronizeNode(const GTreePath& path);
    int32_t TopLevelCount() const;

    bool mLoading;
    GTable<GfmRootRecord> mWaitingLoads;
    GAutoPtr<GfmAcquiredFile> mImportingFile;
    GTable<GfmRootRecord> mRoots;
    GfmFileTree mTree;
    int32_t mDefaultSortingMode;
    GDict<int32_t, int32_t> mSortingModeOverrides;
    std::vector<std::unique_ptr<GfmRootContext>> mContexts;
    std::unique_ptr<GfmFolderCheckJob> mCheckJob;
};

// The node at the path, or null when the path names none (the path may come from a view).
GTreeNode* FindNodeAt(GTreeNode* root, const GTreePath& path);
// The entry a node holds, or null for the root.
GfmFileBase* EntryOfNode(const GTreeNode* node);
