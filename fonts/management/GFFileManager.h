#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/localization/GIdleTimeClient.h"
#include "core/memory/GSharedObject.h"
#include "core/memory/GSmartPtr.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "fonts/management/GFFileInfoCached.h"

#include <cstdint>
#include <memory>

class GBin2TextStream;
class GBuffer;
class GFFileIterator;
class GFFolderIterator;

// Knows which font and CMap files the machine holds and what each holds. Sources (folders and
// file iterators) wait on a stack, the one added last asked first; their files are examined a
// little at a time while the application is idle, or at once when a lookup needs them. Every
// font of a file gets one record, indexed by each of its names (normalised) and its kind, and
// by its file.
//
// Given a cache location, the records are kept between runs in a font-info cache file: it is
// read one record per idle call and written whole once the scan is complete and something
// changed, or when the manager ends.
//
// One thread only: counts are plain and nothing is locked.
class GFFileManager : public GIdleTimeClient {
public:
    using InfoRef = GSharedObject<GFFileInfoCached>;
    using InfoList = GTable<InfoRef>;
    // Record kind -> the records of one name, in the order they were added.
    using TypeIndex = GDict<GName, InfoList>;
    using NameIndex = GDict<GString, GSmartPtr<TypeIndex>>;
    using FileIndex = GDict<GPathName, InfoList>;

    GFFileManager();
    ~GFFileManager() override;
    GFFileManager(const GFFileManager&) = delete;
    GFFileManager& operator=(const GFFileManager&) = delete;

    // A folder (or a single file) to scan; an empty path is ignored.
    void AddFolder(const GPathName& folder);
    // Takes the source over; null is ignored.
    void AddIterator(GFFileIterator* source);

    // One stored-description step or one scan step; true while work remains.
    bool OnIdle() override;
    // Sets where the cache lives and opens it there for reading. A file that is not a cache of
    // this version is not read, and is replaced by the next write. True when a reader is open.
    bool SetCachePath(const GPathName& path);
    const GPathName& GetCachePath() const { return mCachePath; }
    // Takes one record over from the open cache; true when something was done.
    bool ReadCacheStep();
    // Writes every record when something changed; false when the write failed.
    bool WriteCache();
    bool IsDirty() const { return mDirty; }
    // One source advance and one examined path; true while sources or paths are pending.
    bool ScanStep();
    void FinishCache();
    void FinishAll();

    // Indexes a record under each of its names and under its file.
    void AddInfo(const InfoRef& info, bool dirty);
    // Forgets every record of the file.
    void RemoveFile(const GPathName& path);
    // Examines again the files whose records turned stale; true when there were any.
    bool RefreshChanged();
    // Starts a new pass over every source; records stay but are not usable until their
    // files are reported again.
    void Restart();

    // Index search only: the first usable record of the name and kind (CID-keyed fonts only
    // when allowed). The name must be normalised.
    InfoRef Lookup(const GString& normalizedName, const GName& type, bool cidAllowed) const;
    // Scans what is pending, re-examines stale files, then searches.
    InfoRef FindInfo(const GString& normalizedName, const GName& type, bool cidAllowed);
    // The name as UTF-8 bytes; any failure is a miss.
    bool FindByName(const GBuffer& name, const GName& type, InfoRef& out, bool cidAllowed);
    // FindByName over the kinds that may stand for the one asked for.
    bool FindWithFallback(const GBuffer& name, const GName& type, InfoRef& out, bool cidAllowed);
    // Whether the file index holds this very record.
    bool Contains(const GFFileInfoCached* info) const;

    const NameIndex& GetNameIndex() const { return mNameIndex; }
    const FileIndex& GetFileIndex() const { return mFileIndex; }

private:
    void PushSource(GFFileIterator* source);
    void PushPath(const GPathName& path, GFFileIterator* source);
    void ExaminePath(const GPathName& path, GFFileIterator* source);
    void ListFolder(const GPathName& folder, GFFileIterator* source);

    NameIndex mNameIndex;
    FileIndex mFileIndex;
    GTable<GSmartPtr<GFFolderIterator>> mFolderSources;
    GTable<GSmartPtr<GFFileIterator>> mOtherSources;
    GPathName mCachePath;
    // Stands at the next record block of the cache; null when nothing is left to read.
    std::unique_ptr<GBin2TextStream> mCacheReader;
    // A record was made by scanning since descriptions were last stored.
    bool mDirty;
    // Stacks: the top is the last element.
    GTable<GFFileIterator*> mPendingSources;
    GTable<GPathName> mPendingPaths;
    GTable<GFFileIterator*> mPendingPathSources;
    // No record reported again in this pass waits for its date check.
    bool mRefreshDone;
};
