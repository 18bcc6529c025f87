/*
 * Keeps document folders on disk mirrored as one tree of entries, together with the list of roots
 * and one context per loaded root. A root first waits in a queue; the first access to the tree
 * loads it from its configuration and the disk, and resyncs later compare it with the disk again.
 * The context at position i belongs to the top-level node at position i, so both are inserted and
 * erased at the same index. Tree changes reach observers through Update, which translates the
 * tree's hints. After a change, MaintainLinks repairs links elsewhere in the tree that point to
 * what changed, and SaveAll writes the results.
 */
#include "filemanager/GfmFileDatabase.h"

#include "core/containers/GTreeChange.h"
#include "core/containers/GTreeNode.h"
#include "core/files/GFileTypeTable.h"
#include "core/streams/GException.h"
#include "filemanager/GfmAcquiredFile.h"
#include "filemanager/GfmDatabaseFiles.h"
#include "filemanager/GfmFileCollection.h"
#include "filemanager/GfmFileLink.h"
#include "filemanager/GfmFileSingle.h"
#include "filemanager/GfmFolderSynchronizer.h"
#include "filemanager/GfmReadOnlyFiles.h"
#include "filemanager/GfmSortStrategy.h"

#include <algorithm>

namespace {

// Deeper than real folder trees go; a bound on the walks over the tree and the disk.
constexpr int32_t kMaxDepth = 256;

// The kind tag is compared before the static_cast, so T must be the class that belongs to the kind
// passed in. A null entry or one of another kind gives a null object.
template <class T>
GSharedObject<T> EntryAs(GfmFileBase* entry, int32_t kind) {
    if (!entry || entry->GetEntryKind() != kind)
        return GSharedObject<T>();
    return GSharedObject<T>(static_cast<T*>(entry));
}

// Depth first from start; descends only into folders that contain the path.
GTreeNode* SearchNode(GTreeNode* start, const GPathName& path) {
    // The start node itself is never compared, only what lies below it.
    const GTable<GTreeNode*>& children = start->GetChildren();
    for (int32_t i = 0; i < children.GetCount(); ++i) {
        GTreeNode* child = children[i];
        GfmFileBase* entry = EntryOfNode(child);
        if (!entry)
            continue;
        if (entry->GetPathName() == path)
            return child;
        // A search that comes back empty goes on with the next sibling, because root folders may
        // overlap: with /d and /d/a both as top-level nodes, a path missing below the first may
        // still be found below the second.
        if (entry->GetEntryKind() == GfmFileBase::kCollection &&
            path.IsSameOrInside(entry->GetPathName())) {
            if (GTreeNode* found = SearchNode(child, path))
                return found;
        }
    }
    return nullptr;
}

// Visits the node before its children. The child table is held by reference during the walk, so
// the visitor must not insert or remove nodes; callers that change the tree gather paths or
// entries first and act afterwards.
template <class Visit>
void ForEachNode(GTreeNode* node, Visit&& visit) {
    visit(node);
    const GTable<GTreeNode*>& children = node->GetChildren();
    for (int32_t i = 0; i < children.GetCount(); ++i)
        ForEachNode(children[i], visit);
}

} // namespace

// An empty path gives the root, and {0, 2} gives the third child of the first top-level node.
// Waiting roots are not loaded here, so callers that need them call EnsureLoaded first.
GTreeNode* FindNodeAt(GTreeNode* root, const GTreePath& path) {
    GTreeNode* node = root;
    for (int32_t i = 0; node && i < path.GetCount(); ++i) {
        const int32_t index = path[i];
        // An index out of range at any level ends the walk with null, so a path that has gone
        // stale is not followed beyond the children that exist.
        if (index < 0 || index >= node->GetChildren().GetCount())
            return nullptr;
        node = node->GetChildren()[index];
    }
    return node;
}

GfmFileBase* EntryOfNode(const GTreeNode* node) {
    return node ? static_cast<GfmFileBase*>(node->GetData().Get()) : nullptr;
}

GfmFileDatabase::GfmFileDatabase()
    : mLoading(false), mTree(true, true), mDefaultSortingMode(0), mSortingModeOverrides(5) {
    // The tree needs a root node before anything can be inserted. It holds no entry, which is why
    // EntryOfNode answers null for it and walks over the tree skip it.
    GTreeChange reset(GTreeChange::kReset);
    reset.mNode = GAutoPtr<GTreeNode>(new GTreeNode());
    mTree.Apply(reset);
    // Attached only after the reset, so the database does not receive notifications for its own
    // empty start.
    mTree.Attach(this, 0);
}

GfmFileDatabase::~GfmFileDatabase() {
    // Detached first, so nothing that happens to the tree during teardown is passed on to
    // observers. The check job goes next, as it works on this database.
    mTree.Detach(this);
    mCheckJob.reset();
    // Roots that were loaded are saved even while other loads still wait.
    SaveAll();
}

// --- Roots

void GfmFileDatabase::AddRoot(const GPathName& folder, const FileTypeEntry* kind,
                              const GPathName& configuration, bool writeBack) {
    InsertRoot(mRoots.GetCount(), folder, kind, configuration, writeBack);
}

void GfmFileDatabase::InsertRoot(int32_t position, const GPathName& folder,
                                 const FileTypeEntry* kind, const GPathName& configuration,
                                 bool writeBack) {
    GfmRootRecord record;
    record.mFolder = folder;
    record.mFileKind = kind;
    record.mConfiguration = configuration;
    record.mWriteBack = writeBack;
    // Out-of-range positions are clamped: with two roots, 99 becomes 2 and -1 becomes 0.
    position = std::max(0, std::min(position, mRoots.GetCount()));
    mRoots.InsertAt(position, record);
    // Only a copy is queued; EnsureLoaded later finds the real record again by folder and kind,
    // since positions in the root list can shift in the meantime.
    mWaitingLoads.Append(record);
    // With observers present the root has to appear at once. Without them it waits until something
    // asks for the tree.
    if (GetObservers().GetCount() > 0) {
        EnsureLoaded();
        SaveAll();
    }
}

void GfmFileDatabase::RemoveRoot(const GPathName& folder, const FileTypeEntry* kind) {
    // A root that is still waiting is taken off the queue first, or the EnsureLoaded below would
    // load it only for it to be unloaded again.
    for (int32_t i = 0; i < mWaitingLoads.GetCount(); ++i) {
        if (mWaitingLoads[i].mFileKind == kind && mWaitingLoads[i].mFolder == folder) {
            mWaitingLoads.RemoveAt(i);
            break;
        }
    }
    // Folder and kind together identify a root; the same folder may be listed once for each of
    // several kinds.
    const int32_t index = FindRoot(folder, kind);
    if (index >= 0)
        mRoots.RemoveAt(index);
    EnsureLoaded();
    GTreeNode* root = mTree.GetRoot();
    for (int32_t i = 0; i < root->GetChildren().GetCount(); ++i) {
        GfmFileBase* entry = EntryOfNode(root->GetChildren()[i]);
        if (entry && entry->GetPathName() == folder && entry->GetFileType() == kind) {
            UnloadRoot(i);
            break;
        }
    }
    SaveAll();
}

int32_t GfmFileDatabase::FindRoot(const GPathName& folder, const FileTypeEntry* kind) const {
    for (int32_t i = 0; i < mRoots.GetCount(); ++i) {
        if (mRoots[i].mFileKind == kind && mRoots[i].mFolder == folder)
            return i;
    }
    return -1;
}

void GfmFileDatabase::GetRootFolders(GTable<GPathName>& out) const {
    out.RemoveAll();
    for (int32_t i = 0; i < mRoots.GetCount(); ++i)
        out.Append(mRoots[i].mFolder);
}

bool GfmFileDatabase::IsInsideRoot(const GPathName& path) const {
    if (path.IsEmpty())
        return false;
    for (int32_t i = 0; i < mRoots.GetCount(); ++i) {
        // The root folder itself counts as inside. Roots that are not loaded yet count too,
        // because only the root list is consulted.
        if (path.IsSameOrInside(mRoots[i].mFolder))
            return true;
    }
    return false;
}

bool GfmFileDatabase::IsRootFolder(const GPathName& path) const {
    for (int32_t i = 0; i < mRoots.GetCount(); ++i) {
        if (mRoots[i].mFolder == path)
            return true;
    }
    return false;
}

bool GfmFileDatabase::FindRootFolderOf(const GPathName& path, GPathName& folder) const {
    // The first match in list order wins. With roots /d and /d/a in that order, /d/a/x.doc answers
    // /d.
    for (int32_t i = 0; i < mRoots.GetCount(); ++i) {
        if (!path.IsEmpty() && path.IsSameOrInside(mRoots[i].mFolder)) {
            folder = mRoots[i].mFolder;
            return true;
        }
    }
    folder.Clear();
    return false;
}

void GfmFileDatabase::EnsureLoaded() {
    // Loading calls methods that themselves begin with EnsureLoaded, for example MaintainLinks
    // through CollectLinksInto. The flag makes those inner calls return at once instead of
    // starting a second load.
    if (mLoading || mWaitingLoads.GetCount() == 0)
        return;
    mLoading = true;
    try {
        while (mWaitingLoads.GetCount() > 0) {
            // Copied, not referenced, because the next line removes the element. Taking it off
            // before loading also means a load that throws is not met again at the head of the
            // queue.
            const GfmRootRecord record = mWaitingLoads[0];
            mWaitingLoads.RemoveAt(0);
            // A root may have been removed or loaded since it was queued; such a record is
            // dropped.
            const int32_t index = FindRoot(record.mFolder, record.mFileKind);
            if (index >= 0 && !mRoots[index].mLoaded)
                LoadConfiguration(index);
        }
    } catch (...) {
        // The flag must be cleared on failure as well, or later calls would all return early and
        // the remaining roots would never load.
        mLoading = false;
        throw;
    }
    mLoading = false;
}

// Counts without loading waiting roots, unlike GetRootNode, so SaveAll can run in the destructor
// without starting a load.
int32_t GfmFileDatabase::TopLevelCount() const {
    return mTree.GetRoot()->GetChildren().GetCount();
}

void GfmFileDatabase::LoadConfiguration(int32_t rootIndex) {
    GfmRootRecord& record = mRoots[rootIndex];
    int32_t position = rootIndex;
    // The tree and the contexts hold only loaded roots, so each earlier root that is not loaded
    // moves the place one to the left. For root index 3 with root 1 not loaded, the position is 2.
    for (int32_t i = 0; i < rootIndex; ++i) {
        if (!mRoots[i].mLoaded)
            --position;
    }
    const GSharedObject<GfmFileBase> collection =
        CreateCollectionEntry(record.mFolder, record.mFileKind, true, true);
    if (collection.IsNull())
        return;
    record.mLoaded = true;
    GAutoPtr<GTreeNode> node(new GTreeNode(collection.Get()));
    // A root that is not written back gets a context with an empty path, while its configuration
    // is still read from the record below.
    std::unique_ptr<GfmRootContext> context(
        new GfmRootContext(record.mWriteBack ? record.mConfiguration : GPathName()));
    // Entries remembered from the last save, keyed by path text. BuildSubtree takes those whose
    // files are unchanged and creates the others anew.
    GfmEntryDict stored(5);
    if (!record.mConfiguration.IsEmpty()) {
        ReadFileDatabaseConfiguration(record.mConfiguration, record.mFileKind, stored,
                                      context->mUnknownFiles);
        const GPathName sorting = SortingInfoPathFor(record.mConfiguration);
        if (sorting.IsFileNoThrow())
            context->mSortingInfo.Read(sorting);
    }
    // The context goes in first, so that the new top-level index has its context while the
    // subtree is sorted and observers look at it.
    GfmRootContext* borrowed = context.get();
    mContexts.insert(mContexts.begin() + position, std::move(context));
    try {
        // The subtree is complete and sorted before it enters the tree, so observers hear of one
        // insertion and not of one for every file.
        BuildSubtree(stored, *borrowed, *node, position);
    } catch (...) {
        // Without this the contexts would be one longer than the top-level nodes, and later roots
        // would be paired with the wrong context.
        mContexts.erase(mContexts.begin() + position);
        throw;
    }
    GTreeChange change(GTreeChange::kInsert);
    change.mToPath.Append(position);
    change.mNode = node;
    mTree.Apply(change);
    // Links in other roots may point into the folder that has just appeared.
    MaintainLinks(change);
}

void GfmFileDatabase::UnloadRoot(int32_t topLevelIndex) {
    GfmRootContext* context = GetRootContext(topLevelIndex);
    GTreeNode* top = GetTopLevelNode(topLevelIndex);
    if (!context || !top)
        return;
    // Written while the node and its context still exist; both are gone a few lines further down.
    WriteFileDatabaseConfiguration(*context, *top);
    WriteSortingInformation(*context);
    GTreeChange change(GTreeChange::kRemove);
    change.mToPath.Append(topLevelIndex);
    mTree.Apply(change);
    mContexts.erase(mContexts.begin() + topLevelIndex);
    // Runs after the context is erased, so that top-level indices and contexts match again when
    // link changes mark their roots.
    MaintainLinks(change);
}

// --- The tree

GfmFileTree& GfmFileDatabase::GetTree() {
    EnsureLoaded();
    return mTree;
}

GTreeNode* GfmFileDatabase::GetRootNode() {
    EnsureLoaded();
    return mTree.GetRoot();
}

GTreeNode* GfmFileDatabase::GetTopLevelNode(int32_t index) {
    EnsureLoaded();
    GTreeNode* root = mTree.GetRoot();
    if (index < 0 || index >= root->GetChildren().GetCount())
        return nullptr;
    return root->GetChildren()[index];
}

bool GfmFileDatabase::FindIndexPathOf(const GPathName& path, GTreePath& out) {
    EnsureLoaded();
    out.RemoveAll();
    // The search costs a walk over the folders that contain the path. The index path it yields
    // holds only until the next change of the tree, so callers look it up again after changing
    // anything.
    GTreeNode* node = SearchNode(mTree.GetRoot(), path);
    if (!node)
        return false;
    node->GetIndexPath(out);
    return true;
}

GTreeNode* GfmFileDatabase::NodeAt(const GTreePath& path, bool followLinks) {
    EnsureLoaded();
    GTreeNode* node = FindNodeAt(mTree.GetRoot(), path);
    // Links may point at one another; a chain longer than the tree is a loop.
    for (int32_t hops = 0; node && followLinks; ++hops) {
        GfmFileBase* entry = EntryOfNode(node);
        if (!entry || entry->GetEntryKind() != GfmFileBase::kLink)
            break;
        // A link whose original is itself finds the same node on every round; the hop count ends
        // this with null. An ordinary link to a document takes one hop.
        if (hops > kMaxDepth)
            return nullptr;
        node = SearchNode(mTree.GetRoot(), static_cast<GfmFileLink*>(entry)->GetOriginal());
    }
    return node;
}

GTreeNode* GfmFileDatabase::NodeForPath(const GPathName& path, bool followLinks) {
    GTreePath indexPath;
    if (!FindIndexPathOf(path, indexPath))
        return nullptr;
    return NodeAt(indexPath, followLinks);
}

GSharedObject<GfmFileBase> GfmFileDatabase::GetEntryAt(const GTreePath& path, bool followLinks) {
    return GSharedObject<GfmFileBase>(EntryOfNode(NodeAt(path, followLinks)));
}

GSharedObject<GfmFileBase> GfmFileDatabase::FindEntry(const GPathName& path, bool followLinks) {
    return GSharedObject<GfmFileBase>(EntryOfNode(NodeForPath(path, followLinks)));
}

GSharedObject<GfmFileCollection> GfmFileDatabase::GetCollectionAt(const GTreePath& path) {
    return EntryAs<GfmFileCollection>(EntryOfNode(NodeAt(path, true)), GfmFileBase::kCollection);
}

GSharedObject<GfmFileCollection> GfmFileDatabase::FindCollection(const GPathName& path) {
    // A link to a folder answers the folder it stands for; an entry of another kind answers null.
    return EntryAs<GfmFileCollection>(EntryOfNode(NodeForPath(path, true)),
                                      GfmFileBase::kCollection);
}

GSharedObject<GfmFileSingle> GfmFileDatabase::GetFileAt(const GTreePath& path) {
    return EntryAs<GfmFileSingle>(EntryOfNode(NodeAt(path, true)), GfmFileBase::kSingle);
}

GSharedObject<GfmFileSingle> GfmFileDatabase::FindFile(const GPathName& path) {
    return EntryAs<GfmFileSingle>(EntryOfNode(NodeForPath(path, true)), GfmFileBase::kSingle);
}

GSharedObject<GfmFileLink> GfmFileDatabase::FindLink(const GPathName& path) {
    // Links are not followed here, since a followed link would give its original and not the link.
    return EntryAs<GfmFileLink>(EntryOfNode(NodeForPath(path, false)), GfmFileBase::kLink);
}

void GfmFileDatabase::CollectLinksInto(const GPathName& folder, GTable<GPathName>& out) {
    EnsureLoaded();
    ForEachNode(mTree.GetRoot(), [&](GTreeNode* node) {
        GfmFileBase* entry = EntryOfNode(node);
        // Only the link's direct original is tested. A link to another link is collected when that
        // other link lies in the folder, wherever the chain ends.
        if (entry && entry->GetEntryKind() == GfmFileBase::kLink &&
            static_cast<GfmFileLink*>(entry)->GetOriginal().IsSameOrInside(folder))
            out.Append(entry->GetPathName());
    });
}

GfmFileProperties* GfmFileDatabase::GetImportingFileProperties() {
    if (!mImportingFile.Get())
        throw GSimpleException(GException::kGeneral);
    return mImportingFile->GetObject();
}

// --- Sorting

void GfmFileDatabase::SetDefaultSortingMode(int32_t mode) {
    if (mode == mDefaultSortingMode)
        return;
    EnsureLoaded();
    // Sent before the mode is assigned, so observers can still read the old mode.
    Notify(kSortingWillChange);
    mTree.BeginUpdate();
    mDefaultSortingMode = mode;
    try {
        std::vector<GTreePath> folders;
        ForEachNode(mTree.GetRoot(), [&](GTreeNode* node) {
            GfmFileBase* entry = EntryOfNode(node);
            if (entry && entry->GetEntryKind() == GfmFileBase::kCollection) {
                GTreePath path;
                node->GetIndexPath(path);
                folders.push_back(path);
            }
        });
        for (const GTreePath& path : folders) {
            try {
                if (std::unique_ptr<GfmSortStrategy> strategy = GetSortStrategy(path))
                    strategy->Sort();
            } catch (const GException&) {
            }
        }
    } catch (...) {
        // Every BeginUpdate needs its EndUpdate, also when an exception leaves the method.
        mTree.EndUpdate();
        throw;
    }
    mTree.EndUpdate();
    Notify(kSortingChanged);
    SaveAll();
}

int32_t GfmFileDatabase::GetSortingMode(const GTreePath& path) const {
    if (path.GetCount() == 0)
        return mDefaultSortingMode;
    // An override belongs to a top-level index and holds for everything below it, so only the
    // first element of the path matters.
    const int32_t* mode = mSortingModeOverrides.Find(path[0]);
    return mode ? *mode : mDefaultSortingMode;
}

std::unique_ptr<GfmSortStrategy> GfmFileDatabase::GetSortStrategy(const GTreePath& path) {
    GTreeNode* node = FindNodeAt(mTree.GetRoot(), path);
    if (!node || path.GetCount() == 0)
        return nullptr;
    return SortStrategyFor(node, path[0], true);
}

// Chooses how one folder is ordered. Its own manual setting applies only while the mode for its
// root is 0; any other mode, a missing context or a setting that is not manual leads to alphabetic
// order. A node that is no folder gives null.
std::unique_ptr<GfmSortStrategy>
GfmFileDatabase::SortStrategyFor(GTreeNode* node, int32_t topLevelIndex, bool inTree) {
    GfmFileBase* entry = EntryOfNode(node);
    if (!entry || entry->GetEntryKind() != GfmFileBase::kCollection)
        return nullptr;
    // BuildSubtree sorts nodes that may not be in the tree yet, so it passes false and the
    // strategy is given no tree to work through.
    GfmFileTree* tree = inTree ? &mTree : nullptr;
    GTreePath top;
    top.Append(topLevelIndex);
    GfmRootContext* context = GetRootContext(topLevelIndex);
    if (GetSortingMode(top) == 0 && context) {
        GfmSortingInfo& setting = context->mSortingInfo.Get(entry->GetPathName());
        if (setting.GetMode() == GfmSortingInfo::kManual)
            return std::unique_ptr<GfmSortStrategy>(new GfmManualSortStrategy(setting, node, tree));
    }
    return std::unique_ptr<GfmSortStrategy>(new GfmAlphabeticSortStrategy(node, tree));
}

bool GfmFileDatabase::IsReadOnlyAt(const GTreePath& path) {
    // Links are not followed: the question concerns the link file itself, not its document. A path
    // without an entry counts as writable.
    GfmFileBase* entry = EntryOfNode(NodeAt(path, false));
    return entry && IsReadOnlyPath(entry->GetPathName());
}

bool GfmFileDatabase::IsReadOnlyPath(const GPathName& path) const {
    return GfmReadOnlyFiles::Instance().IsReadOnly(path);
}

// --- Loading and synchronising

GfmRootContext* GfmFileDatabase::GetRootContext(int32_t topLevelIndex) {
    // During a load the context exists before its top-level node does, so the index is checked
    // against the contexts and not against the tree.
    if (topLevelIndex < 0 || topLevelIndex >= static_cast<int32_t>(mContexts.size()))
        return nullptr;
    return mContexts[static_cast<size_t>(topLevelIndex)].get();
}

// Turns a path into an entry, remembering files that yield none, so that they need not be tried
// again until they change on disk. Null means the path is not to be listed.
GSharedObject<GfmFileBase> GfmFileDatabase::GetOrCreateEntry(const GPathName& path,
                                                             const FileTypeEntry* kind,
                                                             GfmRootContext& context) {
    const GString text = path.GetString();
    bool recorded = false;
    if (GSharedObject<GfmFileInfo>* record = context.mUnknownFiles.Find(text)) {
        // A record counts only while the file is as it was when recorded. If it has changed, the
        // record is dropped below and the file gets a new attempt.
        recorded = !(*record)->IsChangedOnDisk();
        // Earlier versions recorded damaged documents as unknown files; a file named like a
        // document of the kind is looked at again, so that it is listed as damaged.
        if (recorded && FileTypeForExtension(path) != kind)
            return GSharedObject<GfmFileBase>();
        if (!recorded) {
            context.mUnknownFiles.Remove(text);
            context.mChanged = true;
        }
    }
    GSharedObject<GfmFileBase> entry = CreateEntryForPath(path, kind);
    if (!entry.IsNull()) {
        // The file had been recorded as unknown but now yields an entry, so the record must go, or
        // the file would be both listed and unknown.
        if (recorded) {
            context.mUnknownFiles.Remove(text);
            context.mChanged = true;
        }
        return entry;
    }
    // Only files are recorded; a folder that yields no entry is tried again next time. A file
    // already recorded keeps its record.
    if (!recorded && path.IsFileNoThrow()) {
        context.mUnknownFiles.Set(text, GSharedObject<GfmFileInfo>(new GfmUnknownFile(path)));
        context.mChanged = true;
    }
    return GSharedObject<GfmFileBase>();
}

void GfmFileDatabase::BuildSubtree(GfmEntryDict& stored, GfmRootContext& context, GTreeNode& node,
                                   int32_t topLevelIndex) {
    GfmFileBase* own = EntryOfNode(&node);
    if (!own || own->GetEntryKind() != GfmFileBase::kCollection)
        return;
    // Links on disk are never followed into folders, so the depth is that of real folders;
    // the bound guards against pathological trees all the same.
    GTreePath depthProbe;
    // For a node outside the tree the path starts at the topmost node of its detached subtree.
    // Children are inserted before the recursion, so the length still grows by one per level.
    node.GetIndexPath(depthProbe);
    if (depthProbe.GetCount() > kMaxDepth)
        return;
    GTable<GPathName> children;
    static_cast<GfmFileCollection*>(own)->ListChildren(children);
    for (int32_t i = 0; i < children.GetCount(); ++i) {
        const GString text = children[i].GetString();
        GSharedObject<GfmFileBase> entry;
        if (GSharedObject<GfmFileBase>* kept = stored.Find(text)) {
            // A stored entry whose file has changed is ignored, and the code below creates a fresh
            // one in its place.
            if (!(*kept)->IsChangedOnDisk())
                entry = *kept;
        }
        if (entry.IsNull()) {
            entry = GetOrCreateEntry(children[i], own->GetFileType(), context);
            if (entry.IsNull())
                continue;
            // A new entry that belongs in the configuration makes the saved one out of date, so
            // the root is marked for SaveAll.
            if (entry->IsStored())
                context.mChanged = true;
        }
        // By name from the start: a folder nobody arranged shows its entries in name order,
        // not in the order the disk lists the files.
        GAutoPtr<GTreeNode> child(new GTreeNode(entry.Get()));
        // Taken before the holder is handed to InsertAt, because the recursion below still needs
        // the node.
        GTreeNode* borrowed = child.Get();
        GTreePath at;
        // The place is worked out among the children inserted so far, so the list stays in name
        // order after each insertion.
        at.Append(GfmNamePlace(node, *entry));
        GTreeNode::InsertAt(&node, at, child);
        if (entry->GetEntryKind() == GfmFileBase::kCollection) {
            BuildSubtree(stored, context, *borrowed, topLevelIndex);
        } else if (entry->GetEntryKind() == GfmFileBase::kLink) {
            GfmFileLink* link = static_cast<GfmFileLink*>(entry.Get());
            // Root folders are compared, not nodes, because the original may lie in a part of the
            // tree that is not built yet.
            if (!IsInsideRoot(link->GetOriginal()))
                link->SetOriginalOutsideDatabase(true);
        }
    }
    // Runs last, when all children are present, so that a manual arrangement can replace the name
    // order.
    if (std::unique_ptr<GfmSortStrategy> strategy = SortStrategyFor(&node, topLevelIndex, false))
        strategy->Sort();
}

void GfmFileDatabase::SynchronizeNode(const GTreePath& path) {
    GTreeNode* node = FindNodeAt(mTree.GetRoot(), path);
    // The empty path names the root above all root folders, which has no context, so nothing is
    // synchronised for it.
    GfmRootContext* context = path.GetCount() > 0 ? GetRootContext(path[0]) : nullptr;
    if (!node || !context)
        return;
    GfmFolderSynchronizer synchronizer(*this, node, *context);
    while (synchronizer.Step()) {
    }
}

// Finds the folders to synchronise for a node and adds them to the list. The list never holds a
// folder that lies inside another one in it, so no folder is synchronised twice. Originals of
// links below the folder are handled the same way, wherever they are.
void GfmFileDatabase::CollectChangedFolders(GTreeNode* node, std::vector<GPathName>& folders,
                                            int32_t depth) {
    if (!node || depth > kMaxDepth)
        return;
    // A file or link cannot be synchronised alone, so the walk starts from the folder that holds
    // it.
    while (node->GetParent()) {
        GfmFileBase* entry = EntryOfNode(node);
        if (entry && entry->GetEntryKind() == GfmFileBase::kCollection)
            break;
        node = node->GetParent();
    }
    // Climbs past folders that have changed on disk, up to the first unchanged one or the
    // top-level node. For Top/A/B/x.doc with B changed and A unchanged, the result is A, whose
    // synchronisation covers B.
    while (node->GetParent() && node->GetParent()->GetParent()) {
        GfmFileBase* entry = EntryOfNode(node);
        if (!entry || !entry->IsChangedOnDisk())
            break;
        node = node->GetParent();
    }
    GfmFileBase* folderEntry = EntryOfNode(node);
    if (!folderEntry)
        return;
    const GPathName folder = folderEntry->GetPathName();
    for (const GPathName& known : folders) {
        // This also ends link cycles: if A links into B and B into A, the second visit to A finds
        // it already listed.
        if (folder.IsSameOrInside(known))
            return;
    }
    // The new folder covers these smaller ones. If /d/a/b is listed and /d/a arrives, only /d/a
    // stays.
    folders.erase(
        std::remove_if(folders.begin(), folders.end(),
                       [&](const GPathName& known) { return known.IsSameOrInside(folder); }),
        folders.end());
    folders.push_back(folder);
    std::vector<GTreeNode*> originals;
    ForEachNode(node, [&](GTreeNode* inner) {
        GfmFileBase* entry = EntryOfNode(inner);
        if (entry && entry->GetEntryKind() == GfmFileBase::kLink) {
            if (GTreeNode* original =
                    SearchNode(mTree.GetRoot(), static_cast<GfmFileLink*>(entry)->GetOriginal()))
                originals.push_back(original);
        }
    });
    for (GTreeNode* original : originals)
        CollectChangedFolders(original, folders, depth + 1);
}

void GfmFileDatabase::ResyncPath(const GPathName& path) {
    EnsureLoaded();
    GPathName probe(path);
    // A path not in the tree, such as a file just created, is handled through its nearest ancestor
    // that is: for /d/a/new.doc that is usually /d/a. A path outside every root ends without
    // effect.
    for (int32_t step = 0; step <= kMaxDepth && !probe.IsEmpty(); ++step) {
        GTreePath indexPath;
        if (IsInsideRoot(probe) && FindIndexPathOf(probe, indexPath)) {
            ResyncSubtree(indexPath);
            return;
        }
        const GPathName parent = probe.GetParent();
        // The top of the file system may be its own parent, which would keep the loop on the same
        // path.
        if (parent == probe)
            break;
        probe = parent;
    }
}

void GfmFileDatabase::ResyncSubtree(const GTreePath& path) {
    EnsureLoaded();
    std::vector<GPathName> folders;
    CollectChangedFolders(FindNodeAt(mTree.GetRoot(), path), folders, 0);
    // Backwards, so folders with originals, which are added later, are synchronised before the
    // folders whose links point to them.
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
        GTreePath indexPath;
        // Folders are kept as paths because each synchronisation may move or remove nodes. The
        // index path is looked up anew, and a folder that has meanwhile vanished is skipped.
        if (!IsInsideRoot(*it) || !FindIndexPathOf(*it, indexPath))
            continue;
        SynchronizeNode(indexPath);
    }
    SaveAll();
}

void GfmFileDatabase::ResyncRootsContaining(const GPathName& path) {
    // A running check would work on the same folders, so it ends first.
    StopFolderCheck();
    EnsureLoaded();
    // The count is read again on each round, since synchronising one root may change the tree.
    for (int32_t i = 0; i < TopLevelCount(); ++i) {
        GfmFileBase* entry = EntryOfNode(mTree.GetRoot()->GetChildren()[i]);
        if (entry && path.IsSameOrInside(entry->GetPathName())) {
            GTreePath top;
            top.Append(i);
            SynchronizeNode(top);
        }
    }
    SaveAll();
}

void GfmFileDatabase::StopFolderCheck() {
    mCheckJob.reset();
}

void GfmFileDatabase::RunFolderCheck() {
    StopFolderCheck();
    mCheckJob.reset(new GfmFolderCheckJob(*this));
    while (mCheckJob && mCheckJob->Step()) {
    }
    mCheckJob.reset();
    SaveAll();
}

void GfmFileDatabase::Attach(Observer* observer, int32_t priority) {
    // The check runs before the observer is added, so the newcomer starts with a tree that matches
    // the disk and hears nothing of the corrections. It runs again whenever an observer arrives
    // while there are none.
    if (GetObservers().GetCount() == 0)
        RunFolderCheck();
    GSubjectT<>::Attach(observer, priority);
}

void GfmFileDatabase::Update(Subject* subject, int32_t hint) {
    if (subject != &mTree)
        return;
    if (hint == GfmFileTree::kHintBefore)
        Notify(kTreeWillChange);
    else if (hint == GfmFileTree::kHintAfter)
        Notify(kTreeChanged);
}

// --- Changes and links

void GfmFileDatabase::ApplyChange(GTreeChange& change) {
    mTree.Apply(change);
    const GTreePath& path = change.mKind == GTreeChange::kMove ? change.mFromPath : change.mToPath;
    // The first index names the root whose context is marked, so that SaveAll knows of the change.
    // A change at the empty path belongs to no single root and marks none.
    if (path.GetCount() > 0) {
        if (GfmRootContext* context = GetRootContext(path[0]))
            context->mChanged = true;
    }
}

// Runs the updater to its end before returning. A null new entry means that the old one was
// removed without a replacement.
void GfmFileDatabase::RunLinkUpdater(const GTreePath& path,
                                     const GSharedObject<GfmFileBase>& oldEntry,
                                     const GSharedObject<GfmFileBase>& newEntry) {
    GfmLinkUpdater updater(*this, path, oldEntry, newEntry);
    while (updater.Step()) {
    }
}

// Must be called after the change is applied: it relies on the holder containing what was taken
// out and on the target path naming what was put in.
void GfmFileDatabase::MaintainLinks(GTreeChange& change) {
    switch (change.mKind) {
    case GTreeChange::kReplace: {
        // After the change the holder has the replaced node; the new one is in the tree.
        GfmFileBase* old = EntryOfNode(change.mNode.Get());
        GfmFileBase* fresh = EntryOfNode(FindNodeAt(mTree.GetRoot(), change.mToPath));
        if (!old || !fresh)
            return;
        if (old->GetEntryKind() == GfmFileBase::kSingle) {
            RunLinkUpdater(change.mToPath, GSharedObject<GfmFileBase>(old),
                           GSharedObject<GfmFileBase>(fresh));
        } else if (old->GetEntryKind() == GfmFileBase::kCollection &&
                   !(old->GetPathName() == fresh->GetPathName())) {
            // The folder was renamed or moved, so links to anything inside it name paths that no
            // longer exist. Their paths are gathered first, because Relink replaces nodes in the
            // tree being walked.
            GTable<GPathName> links;
            CollectLinksInto(old->GetPathName(), links);
            for (int32_t i = 0; i < links.GetCount(); ++i) {
                GSharedObject<GfmFileLink> link = FindLink(links[i]);
                if (link.IsNull())
                    continue;
                try {
                    // The part below the old folder is kept: with /d/A now /d/B, a link to
                    // /d/A/x.doc becomes a link to /d/B/x.doc. It is rewritten only if that entry
                    // is in the tree.
                    GPathName moved(fresh->GetPathName(),
                                    link->GetOriginal().GetRelativePath(old->GetPathName()));
                    if (!FindEntry(moved, false).IsNull())
                        Relink(links[i], moved);
                } catch (const GException&) {
                }
            }
        }
        return;
    }
    case GTreeChange::kInsert: {
        if (GfmFileBase* inserted = EntryOfNode(FindNodeAt(mTree.GetRoot(), change.mToPath)))
            RefreshLinksInto(inserted->GetPathName());
        return;
    }
    case GTreeChange::kRemove: {
        if (!change.mNode.Get())
            return;
        // Shared objects keep the entries alive while the updater works. Only documents are
        // gathered from the removed subtree, not folders or links.
        std::vector<GSharedObject<GfmFileBase>> removed;
        ForEachNode(change.mNode.Get(), [&](GTreeNode* node) {
            GfmFileBase* entry = EntryOfNode(node);
            if (entry && entry->GetEntryKind() == GfmFileBase::kSingle)
                removed.emplace_back(entry);
        });
        for (const GSharedObject<GfmFileBase>& entry : removed)
            RunLinkUpdater(change.mToPath, entry, GSharedObject<GfmFileBase>());
        return;
    }
    default:
        return;
    }
}

void GfmFileDatabase::RefreshLinksInto(const GPathName& path) {
    GTable<GPathName> links;
    CollectLinksInto(path, links);
    for (int32_t i = 0; i < links.GetCount(); ++i) {
        GTreePath linkPath;
        // Looked up for each link, because the replacement and sorting of an earlier one may have
        // shifted positions.
        if (!FindIndexPathOf(links[i], linkPath))
            continue;
        GfmFileLink* link = static_cast<GfmFileLink*>(EntryOfNode(NodeAt(linkPath, false)));
        if (!link || link->GetEntryKind() != GfmFileBase::kLink)
            continue;
        const GSharedObject<GfmFileBase> original = FindEntry(link->GetOriginal(), false);
        GSharedObject<GfmFileLink> made;
        // Four outcomes: the original is missing and the link is not yet broken, so it is read
        // again as broken; the original differs from what the link records, so the link file is
        // rewritten; it matches but the link is marked broken, so it is read again as sound;
        // otherwise the link stays as it is.
        if (original.IsNull()) {
            if (!link->IsBroken())
                made = ReadLinkFile(links[i], link->GetFileType(), true);
        } else if (!link->MatchesOriginal(*original)) {
            made = CreateLinkFile(links[i], *original);
        } else if (link->IsBroken()) {
            made = ReadLinkFile(links[i], link->GetFileType(), false);
        }
        if (made.IsNull())
            continue;
        GTreeChange change(GTreeChange::kReplace);
        change.mToPath = linkPath;
        change.mNode = GAutoPtr<GTreeNode>(new GTreeNode(made.Get()));
        ApplyChange(change);
        // The replaced link may sort differently now, so the parent folder's strategy is told its
        // index, which is the last element of the path.
        GTreePath parent(linkPath);
        const int32_t index = parent[parent.GetCount() - 1];
        parent.RemoveLast();
        if (std::unique_ptr<GfmSortStrategy> strategy = GetSortStrategy(parent))
            strategy->ChildInserted(index);
    }
}

// Both the link and its new original must already be in the tree. The link file is made first and
// the node replaced only if that worked, so an answer of false leaves the tree as it was.
bool GfmFileDatabase::Relink(const GPathName& linkPath, const GPathName& originalPath) {
    GTreePath path;
    if (!FindIndexPathOf(linkPath, path))
        return false;
    const GSharedObject<GfmFileBase> original = FindEntry(originalPath, false);
    if (original.IsNull())
        return false;
    const GSharedObject<GfmFileLink> link = CreateLinkFile(linkPath, *original);
    if (link.IsNull())
        return false;
    GTreeChange change(GTreeChange::kReplace);
    change.mToPath = path;
    change.mNode = GAutoPtr<GTreeNode>(new GTreeNode(link.Get()));
    ApplyChange(change);
    return true;
}

void GfmFileDatabase::SaveAll() {
    // While a root loads, its context is inserted before its top-level node, so the two counts can
    // differ; the smaller one keeps both lookups in range.
    const int32_t count = std::min(TopLevelCount(), static_cast<int32_t>(mContexts.size()));
    for (int32_t i = 0; i < count; ++i) {
        GfmRootContext& context = *mContexts[static_cast<size_t>(i)];
        WriteFileDatabaseConfiguration(context, *mTree.GetRoot()->GetChildren()[i]);
        WriteSortingInformation(context);
    }
}
