#pragma once

#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "filemanager/GfmtToolBase.h"

#include <cstdint>

class FileTypeEntry;
class GfmFileDatabase;

// A list of folders shown as roots of a database, each with a display name and a read-only
// flag (kept in the process-wide renamed and read-only lists) and, when the set has a cache
// folder, a cache file there from which the database can start instead of reading the folder.
// A root's cache file is its cache base followed by the suffix ("N" names "N_all"). Indexes out
// of range are ignored by every operation.
class GfmtDatabases : public GfmtToolBase {
public:
    // cacheFolder may be empty: the roots then get no cache files.
    GfmtDatabases(GfmFileDatabase* database, const FileTypeEntry* fileType,
                  const GPathName& cacheFolder);
    ~GfmtDatabases() override;

    int32_t GetCount() const { return mRoots.GetCount(); }
    // The empty path out of range.
    GPathName GetRootPath(int32_t index) const;
    GPathName GetCacheBase(int32_t index) const;
    void GetLocation(int32_t index, GPathName& out) const;
    bool FindDatabase(const GPathName& folder, int32_t& index) const;
    bool HasDatabase(const GPathName& folder) const;
    // The stored name, else the folder's own name; out is left alone out of range.
    void GetDisplayName(int32_t index, GString& out) const;
    bool IsReadOnly(int32_t index) const;

    // Where this tool's roots begin among the database's roots.
    virtual int32_t GetFirstRootIndex() const = 0;
    // Makes the folder a root at the index (clamped); an empty cache base, or one outside the
    // cache folder, gets a newly reserved cache file. Does not mark the tool modified.
    virtual void AddDatabase(int32_t index, const GPathName& folder, const GString& displayName,
                             bool readOnly, const GPathName& cacheBase);
    // A writable root named after its folder, without a cache base.
    void InsertDatabase(int32_t index, const GPathName& folder);
    // Takes the root out of the database and deletes its cache files.
    void RemoveDatabase(int32_t index);
    // Moves the root to another folder, keeping its display name and read-only flag.
    void SetLocation(int32_t index, const GPathName& folder);
    void SetDisplayName(int32_t index, const GString& name);
    void SetReadOnly(int32_t index, bool readOnly);

    const FileTypeEntry* GetFileType() const { return mFileType; }
    const GPathName& GetCacheFolder() const { return mCacheFolder; }
    const GString& GetCacheSuffix() const { return mCacheSuffix; }
    // The cache file of a base: the base's name followed by the suffix; empty for an empty base.
    GPathName CacheFileOf(const GPathName& base) const;
    // Whether the path is one of the files a cache base owns: the base itself, its cache file or
    // that file's sorting information. Another root's files never match, even when that root's
    // name begins with this base's name.
    bool IsCacheFileOf(const GPathName& path, const GPathName& base) const;

protected:
    GfmFileDatabase* GetDatabase() const { return mDatabase; }
    // Creates the first free cache file for the folder ("N_all", "N2_all", ... "N1000_all");
    // both outputs stay empty when none can be had or caching is off.
    void ReserveCacheFile(const GPathName& folder, GPathName& base, GPathName& file) const;
    void DeleteCacheFiles(const GPathName& base) const;
    // Deletes every file of the cache folder that belongs to none of the bases.
    void DeleteStaleCacheFiles(const GTable<GPathName>& bases) const;
    const GTable<GPathName>& GetRoots() const { return mRoots; }
    const GTable<GPathName>& GetCacheBases() const { return mCacheBases; }

private:
    GfmFileDatabase* mDatabase;
    GTable<GPathName> mRoots;
    GTable<GPathName> mCacheBases;
    const FileTypeEntry* mFileType;
    GPathName mCacheFolder;
    GString mCacheSuffix;
};
