#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/containers/GTreePath.h"
#include "core/files/GPathName.h"
#include "core/memory/GNonCopyable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class GTreeNode;
class GfmFileBase;
class GfmFileDatabase;
class GfmFileLink;
class GfmRootContext;

// Finds, depth first over the whole database, the links whose original is the target path (or,
// for a folder target, lies within it).
class GfmLinkIterator : public GNonCopyable {
public:
    GfmLinkIterator(GfmFileDatabase& database, const GfmFileBase& target, bool within);

    bool Next();
    const GSharedObject<GfmFileLink>& GetLink() const { return mLink; }
    const GTreePath& GetLinkPath() const { return mLinkPath; }

private:
    std::vector<std::pair<GTreeNode*, int32_t>> mStack;
    GSharedObject<GfmFileLink> mLink;
    GTreePath mLinkPath;
    GPathName mTarget;
    bool mWithin;
};

// Rewrites, breaks or re-reads every link to an entry that was replaced, added or removed, one
// link per step.
class GfmLinkUpdater : public GNonCopyable {
public:
    // One of the entries may be empty: no old one for an added entry, no new one for a removed.
    GfmLinkUpdater(GfmFileDatabase& database, const GTreePath& path,
                   const GSharedObject<GfmFileBase>& oldEntry,
                   const GSharedObject<GfmFileBase>& newEntry);
    ~GfmLinkUpdater();

    // False when every link was handled.
    bool Step();
    const GTreePath& GetPath() const { return mPath; }
    const GSharedObject<GfmFileBase>& GetOldEntry() const { return mOldEntry; }
    const GSharedObject<GfmFileBase>& GetNewEntry() const { return mNewEntry; }

private:
    GfmFileDatabase& mDatabase;
    std::unique_ptr<GfmLinkIterator> mIterator;
    GTreePath mPath;
    GSharedObject<GfmFileBase> mOldEntry;
    GSharedObject<GfmFileBase> mNewEntry;
};

// Brings one folder node in line with its folder on disk, recursing into subfolders, one disk
// item or one link per step.
class GfmFolderSynchronizer : public GNonCopyable {
public:
    enum : int32_t { kStart = 0, kWalking = 1, kRemovingLeftovers = 2, kFinished = 3 };

    GfmFolderSynchronizer(GfmFileDatabase& database, GTreeNode* node, GfmRootContext& context);
    ~GfmFolderSynchronizer();

    // False once finished.
    bool Step();
    int32_t GetState() const { return mState; }

private:
    void CollectChildren();
    void StepStart();
    void StepDiskItem();
    void StepLeftover();
    void FinishLinkUpdater();
    void Schedule(const GTreePath& path, const GSharedObject<GfmFileBase>& oldEntry,
                  const GSharedObject<GfmFileBase>& newEntry);
    GTreePath ChildPath(int32_t index) const;
    int32_t ChildIndexOf(const GfmFileBase* entry) const;

    GfmFileDatabase& mDatabase;
    GTreeNode* mNode;
    GTreePath mPath;
    GfmRootContext& mContext;
    GDict<GString, GSharedObject<GfmFileBase>> mCollectionsByPath;
    GDict<GString, GSharedObject<GfmFileBase>> mOthersByPath;
    GTable<GPathName> mDiskList;
    int32_t mDiskIndex;
    std::unique_ptr<GfmFolderSynchronizer> mSubSynchronizer;
    int32_t mLeftoverIndex;
    std::unique_ptr<GfmLinkUpdater> mLinkUpdater;
    int32_t mState;
};

// The database's check of every root against the disk, root after root from the last.
class GfmFolderCheckJob : public GNonCopyable {
public:
    explicit GfmFolderCheckJob(GfmFileDatabase& database);
    ~GfmFolderCheckJob();

    // False once done.
    bool Step();

private:
    int32_t mState;
    GfmFileDatabase& mDatabase;
    int32_t mRootIndex;
    std::unique_ptr<GfmFolderSynchronizer> mSynchronizer;
};
