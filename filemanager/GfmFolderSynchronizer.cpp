#include "filemanager/GfmFolderSynchronizer.h"

#include "core/containers/GTreeChange.h"
#include "core/containers/GTreeNode.h"
#include "filemanager/GfmDatabaseFiles.h"
#include "filemanager/GfmFileBase.h"
#include "filemanager/GfmFileCollection.h"
#include "filemanager/GfmFileDatabase.h"
#include "filemanager/GfmFileLink.h"
#include "filemanager/GfmRootContext.h"
#include "filemanager/GfmSortStrategy.h"

namespace {

GSharedObject<GfmFileBase> Shared(GfmFileBase* entry) {
    return GSharedObject<GfmFileBase>(entry);
}

void ReplaceNodeAt(GfmFileDatabase& database, const GTreePath& path,
                   const GSharedObject<GfmFileBase>& entry) {
    GTreeChange change(GTreeChange::kReplace);
    change.mToPath = path;
    change.mNode = GAutoPtr<GTreeNode>(new GTreeNode(entry.Get()));
    database.ApplyChange(change);
}

} // namespace

// --- GfmLinkIterator

GfmLinkIterator::GfmLinkIterator(GfmFileDatabase& database, const GfmFileBase& target, bool within)
    : mTarget(target.GetPathName()), mWithin(within) {
    if (GTreeNode* root = database.GetTree().GetRoot())
        mStack.emplace_back(root, 0);
}

bool GfmLinkIterator::Next() {
    while (!mStack.empty()) {
        GTreeNode* node = mStack.back().first;
        const int32_t index = mStack.back().second;
        if (index >= node->GetChildren().GetCount()) {
            mStack.pop_back();
            continue;
        }
        ++mStack.back().second;
        GTreeNode* child = node->GetChildren()[index];
        mStack.emplace_back(child, 0);
        GfmFileBase* entry = EntryOfNode(child);
        if (!entry || entry->GetEntryKind() != GfmFileBase::kLink)
            continue;
        GfmFileLink* link = static_cast<GfmFileLink*>(entry);
        const GPathName& original = link->GetOriginal();
        if (original == mTarget || (mWithin && original.IsSameOrInside(mTarget))) {
            mLink = link;
            mLinkPath.RemoveAll();
            child->GetIndexPath(mLinkPath);
            return true;
        }
    }
    return false;
}

// --- GfmLinkUpdater

GfmLinkUpdater::GfmLinkUpdater(GfmFileDatabase& database, const GTreePath& path,
                               const GSharedObject<GfmFileBase>& oldEntry,
                               const GSharedObject<GfmFileBase>& newEntry)
    : mDatabase(database), mPath(path), mOldEntry(oldEntry), mNewEntry(newEntry) {
    const GSharedObject<GfmFileBase>& target = oldEntry.IsNull() ? newEntry : oldEntry;
    if (!target.IsNull())
        mIterator.reset(new GfmLinkIterator(database, *target,
                                            target->GetEntryKind() == GfmFileBase::kCollection));
}

GfmLinkUpdater::~GfmLinkUpdater() = default;

bool GfmLinkUpdater::Step() {
    if (!mIterator || !mIterator->Next())
        return false;
    const GPathName linkPath = mIterator->GetLink()->GetPathName();
    const GTreePath path = mIterator->GetLinkPath();
    GSharedObject<GfmFileLink> made;
    if (mNewEntry.IsNull())
        made = ReadLinkFile(linkPath, mOldEntry->GetFileType(), true);
    else if (mNewEntry->GetEntryKind() == GfmFileBase::kCollection)
        made = ReadLinkFile(linkPath, mNewEntry->GetFileType(), false);
    else
        made = CreateLinkFile(linkPath, *mNewEntry);
    if (made.IsNull())
        return true;
    ReplaceNodeAt(mDatabase, path, Shared(made.Get()));
    GTreePath parent(path);
    const int32_t index = parent[parent.GetCount() - 1];
    parent.RemoveLast();
    if (std::unique_ptr<GfmSortStrategy> strategy = mDatabase.GetSortStrategy(parent))
        strategy->ChildInserted(index);
    return true;
}

// --- GfmFolderSynchronizer

GfmFolderSynchronizer::GfmFolderSynchronizer(GfmFileDatabase& database, GTreeNode* node,
                                             GfmRootContext& context)
    : mDatabase(database), mNode(node), mContext(context), mCollectionsByPath(5), mOthersByPath(5),
      mDiskIndex(-1), mLeftoverIndex(-1), mState(kStart) {
    node->GetIndexPath(mPath);
    // A deeper folder's own entry was checked by its parent's synchroniser.
    if (mPath.GetCount() > 1)
        CollectChildren();
}

GfmFolderSynchronizer::~GfmFolderSynchronizer() = default;

GTreePath GfmFolderSynchronizer::ChildPath(int32_t index) const {
    GTreePath path(mPath);
    path.Append(index);
    return path;
}

int32_t GfmFolderSynchronizer::ChildIndexOf(const GfmFileBase* entry) const {
    const GTable<GTreeNode*>& children = mNode->GetChildren();
    for (int32_t i = 0; i < children.GetCount(); ++i) {
        if (EntryOfNode(children[i]) == entry)
            return i;
    }
    return -1;
}

void GfmFolderSynchronizer::CollectChildren() {
    mCollectionsByPath.RemoveAll();
    mOthersByPath.RemoveAll();
    const GTable<GTreeNode*>& children = mNode->GetChildren();
    for (int32_t i = 0; i < children.GetCount(); ++i) {
        GfmFileBase* entry = EntryOfNode(children[i]);
        if (!entry)
            continue;
        GDict<GString, GSharedObject<GfmFileBase>>& byPath =
            entry->GetEntryKind() == GfmFileBase::kCollection ? mCollectionsByPath : mOthersByPath;
        byPath.Set(entry->GetPathName().GetString(), Shared(entry));
    }
    mDiskIndex = 0;
    GfmFileBase* own = EntryOfNode(mNode);
    mDiskList.RemoveAll();
    if (own && own->GetEntryKind() == GfmFileBase::kCollection) {
        mState = kWalking;
        static_cast<GfmFileCollection*>(own)->ListChildren(mDiskList);
    }
    if (mDiskList.GetCount() == 0) {
        mDiskIndex = -1;
        mLeftoverIndex = mNode->GetChildren().GetCount() - 1;
        mState = kRemovingLeftovers;
    }
}

void GfmFolderSynchronizer::Schedule(const GTreePath& path,
                                     const GSharedObject<GfmFileBase>& oldEntry,
                                     const GSharedObject<GfmFileBase>& newEntry) {
    mLinkUpdater.reset(new GfmLinkUpdater(mDatabase, path, oldEntry, newEntry));
}

bool GfmFolderSynchronizer::Step() {
    if (mLinkUpdater) {
        if (mLinkUpdater->Step())
            return mState != kFinished;
        FinishLinkUpdater();
        return mState != kFinished;
    }
    switch (mState) {
    case kStart:
        StepStart();
        break;
    case kWalking:
        StepDiskItem();
        break;
    case kRemovingLeftovers:
        StepLeftover();
        break;
    default:
        break;
    }
    return mState != kFinished;
}

void GfmFolderSynchronizer::FinishLinkUpdater() {
    std::unique_ptr<GfmLinkUpdater> updater = std::move(mLinkUpdater);
    const GSharedObject<GfmFileBase>& oldEntry = updater->GetOldEntry();
    const GSharedObject<GfmFileBase>& newEntry = updater->GetNewEntry();
    if (oldEntry.IsNull() || oldEntry == newEntry)
        return;
    const bool ownEntry = oldEntry.Get() == EntryOfNode(mNode);
    // Other folders' links may have been re-sorted meanwhile: find the node again.
    GTreePath path;
    if (ownEntry) {
        path = mPath;
    } else {
        const int32_t index = ChildIndexOf(oldEntry.Get());
        if (index < 0)
            return;
        path = ChildPath(index);
    }
    if (newEntry.IsNull()) {
        GTreeChange change(GTreeChange::kRemove);
        change.mToPath = path;
        mDatabase.ApplyChange(change);
        return;
    }
    ReplaceNodeAt(mDatabase, path, newEntry);
    if (ownEntry) {
        mNode = FindNodeAt(mDatabase.GetTree().GetRoot(), mPath);
        if (!mNode) {
            mState = kFinished;
            return;
        }
        CollectChildren();
        return;
    }
    // A replaced subfolder comes back without children: its synchroniser fills it.
    if (newEntry->GetEntryKind() == GfmFileBase::kCollection) {
        if (GTreeNode* node = FindNodeAt(mDatabase.GetTree().GetRoot(), path))
            mSubSynchronizer.reset(new GfmFolderSynchronizer(mDatabase, node, mContext));
    }
}

void GfmFolderSynchronizer::StepStart() {
    GfmFileBase* own = EntryOfNode(mNode);
    if (own && own->IsChangedOnDisk()) {
        GSharedObject<GfmFileBase> fresh =
            CreateCollectionEntry(own->GetPathName(), own->GetFileType(), true, true);
        Schedule(mPath, Shared(own), fresh);
        return;
    }
    CollectChildren();
}

void GfmFolderSynchronizer::StepDiskItem() {
    if (mSubSynchronizer) {
        if (!mSubSynchronizer->Step())
            mSubSynchronizer.reset();
        return;
    }
    if (mDiskIndex < 0 || mDiskIndex >= mDiskList.GetCount()) {
        mDiskList.RemoveAll();
        mDiskIndex = -1;
        mLeftoverIndex = mNode->GetChildren().GetCount() - 1;
        mState = kRemovingLeftovers;
        return;
    }
    const GPathName diskPath = mDiskList[mDiskIndex];
    const GString text = diskPath.GetString();
    GfmFileBase* own = EntryOfNode(mNode);
    const FileTypeEntry* kind = own ? own->GetFileType() : nullptr;
    ++mDiskIndex;
    if (GSharedObject<GfmFileBase>* found = mCollectionsByPath.Find(text)) {
        const GSharedObject<GfmFileBase> child = *found;
        mCollectionsByPath.Remove(text);
        const int32_t index = ChildIndexOf(child.Get());
        if (index < 0)
            return;
        if (child->IsChangedOnDisk()) {
            Schedule(ChildPath(index), child, mDatabase.GetOrCreateEntry(diskPath, kind, mContext));
            return;
        }
        mSubSynchronizer.reset(
            new GfmFolderSynchronizer(mDatabase, mNode->GetChildren()[index], mContext));
        return;
    }
    if (GSharedObject<GfmFileBase>* found = mOthersByPath.Find(text)) {
        const GSharedObject<GfmFileBase> child = *found;
        mOthersByPath.Remove(text);
        const int32_t index = ChildIndexOf(child.Get());
        if (index >= 0 && child->IsChangedOnDisk())
            Schedule(ChildPath(index), child, mDatabase.GetOrCreateEntry(diskPath, kind, mContext));
        return;
    }
    const GSharedObject<GfmFileBase> entry = mDatabase.GetOrCreateEntry(diskPath, kind, mContext);
    if (entry.IsNull())
        return;
    GAutoPtr<GTreeNode> node(new GTreeNode(entry.Get()));
    if (entry->GetEntryKind() == GfmFileBase::kCollection) {
        GfmEntryDict none(5);
        mDatabase.BuildSubtree(none, mContext, *node, mPath.GetCount() > 0 ? mPath[0] : -1);
    }
    // A new entry takes its place by name unless the user arranged the folder otherwise.
    const int32_t index = GfmPlaceOfNewChild(*mNode, *entry);
    GTreeChange change(GTreeChange::kInsert);
    change.mToPath = ChildPath(index);
    change.mNode = node;
    mDatabase.ApplyChange(change);
    if (std::unique_ptr<GfmSortStrategy> strategy = mDatabase.GetSortStrategy(mPath))
        strategy->ChildInserted(index);
    Schedule(ChildPath(index), GSharedObject<GfmFileBase>(), entry);
}

void GfmFolderSynchronizer::StepLeftover() {
    if (mLeftoverIndex < 0) {
        if (std::unique_ptr<GfmSortStrategy> strategy = mDatabase.GetSortStrategy(mPath))
            strategy->Sort();
        mState = kFinished;
        return;
    }
    const int32_t index = mLeftoverIndex--;
    if (index >= mNode->GetChildren().GetCount())
        return;
    GfmFileBase* entry = EntryOfNode(mNode->GetChildren()[index]);
    if (!entry)
        return;
    GDict<GString, GSharedObject<GfmFileBase>>& byPath =
        entry->GetEntryKind() == GfmFileBase::kCollection ? mCollectionsByPath : mOthersByPath;
    const GString text = entry->GetPathName().GetString();
    GSharedObject<GfmFileBase>* found = byPath.Find(text);
    if (!found || found->Get() != entry)
        return;
    byPath.Remove(text);
    Schedule(ChildPath(index), Shared(entry), GSharedObject<GfmFileBase>());
}

// --- GfmFolderCheckJob

GfmFolderCheckJob::GfmFolderCheckJob(GfmFileDatabase& database)
    : mState(0), mDatabase(database), mRootIndex(-1) {}

GfmFolderCheckJob::~GfmFolderCheckJob() = default;

bool GfmFolderCheckJob::Step() {
    if (mState == 0) {
        mDatabase.EnsureLoaded();
        mRootIndex = mDatabase.GetRootNode()->GetChildren().GetCount() - 1;
        mState = 1;
        return true;
    }
    if (mState != 1)
        return false;
    if (!mSynchronizer) {
        GTreeNode* top = mDatabase.GetTopLevelNode(mRootIndex);
        GfmRootContext* context = mDatabase.GetRootContext(mRootIndex);
        if (!top || !context) {
            mState = 2;
            return false;
        }
        mSynchronizer.reset(new GfmFolderSynchronizer(mDatabase, top, *context));
    }
    if (!mSynchronizer->Step()) {
        mSynchronizer.reset();
        --mRootIndex;
    }
    return true;
}
