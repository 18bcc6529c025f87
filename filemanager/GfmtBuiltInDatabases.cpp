/*
 * Keeps the cache bases of built-in folders across sessions, even while a folder is not a root.
 * LoadState adds no roots; it only fills mKnownCaches, which AddDatabase consults when a folder is
 * added later. SaveState writes the present roots followed by the remembered folders that still
 * exist.
 */
#include "filemanager/GfmtBuiltInDatabases.h"

#include "core/localization/GStringTable.h"

namespace {

constexpr int32_t kLocalNameId = 11024380;

GPathName GfmtBuiltInDatabasesCacheSubfolder(const GPathName& setCacheFolder) {
    if (setCacheFolder.IsEmpty())
        return GPathName();
    GPathName folder(setCacheFolder);
    folder.AppendText(GString("BuiltIn"));
    return folder;
}

} // namespace

GfmtBuiltInDatabases::GfmtBuiltInDatabases(GfmFileDatabase* database, const FileTypeEntry* fileType,
                                           const GPathName& setCacheFolder)
    : GfmtDatabases(database, fileType, GfmtBuiltInDatabasesCacheSubfolder(setCacheFolder)), mKnownCaches(5) {}

GfmtBuiltInDatabases::~GfmtBuiltInDatabases() = default;

void GfmtBuiltInDatabases::AddDatabase(int32_t index, const GPathName& folder,
                                       const GString& displayName, bool readOnly,
                                       const GPathName& cacheBase) {
    // A remembered base wins even when it is empty; the base class then reserves a new cache file
    // if it has a cache folder.
    const GPathName* known = mKnownCaches.Find(folder);
    GfmtDatabases::AddDatabase(index, folder, displayName, readOnly, known ? *known : cacheBase);
}

void GfmtBuiltInDatabases::AddLocalDatabase(const GPathName& folder) {
    // The views register the text; without them the English one stands in.
    GString name;
    if (!LookupLocalizedString(kLocalNameId, name) || name.IsEmpty())
        name = GString("Local");
    // The empty base is only a default: this call goes through the lookup in AddDatabase, so a
    // remembered cache of the folder is still found.
    AddDatabase(GetCount(), folder, name, false, GPathName());
    SetModified();
}

void GfmtBuiltInDatabases::LoadState() {
    GTable<GPathName> paths;
    GTable<GPathName> caches;
    ReadPathList("Path", paths);
    ReadPathList("Cache", caches);
    mKnownCaches.RemoveAll();
    for (int32_t i = 0; i < paths.GetCount(); ++i)
        mKnownCaches.Set(paths[i], i < caches.GetCount() ? caches[i] : GPathName());
    // Roots added before the state was read keep their caches too.
    for (int32_t i = 0; i < GetCacheBases().GetCount(); ++i)
        caches.Append(GetCacheBases()[i]);
    // The list holds every stored base, not just those of present roots; otherwise the caches of
    // folders that are added later would be deleted here.
    DeleteStaleCacheFiles(caches);
}

// With root A and remembered folders A, B and C, where B still exists on disk and C does not, A
// and B are written, while C loses its cache files and its entry.
void GfmtBuiltInDatabases::SaveState() {
    GTable<GPathName> paths(GetRoots());
    GTable<GPathName> caches(GetCacheBases());
    GTable<GPathName> gone;
    for (int32_t slot = 0; slot < mKnownCaches.SlotCount(); ++slot) {
        if (!mKnownCaches.IsUsed(slot))
            continue;
        const GPathName& folder = mKnownCaches.KeyAt(slot);
        if (HasDatabase(folder))
            continue;
        if (folder.IsFolderNoThrow()) {
            paths.Append(folder);
            caches.Append(mKnownCaches.ValueAt(slot));
        } else {
            DeleteCacheFiles(mKnownCaches.ValueAt(slot));
            // Removal waits until the loop is over, so the dictionary does not change while its
            // slots are walked.
            gone.Append(folder);
        }
    }
    for (int32_t i = 0; i < gone.GetCount(); ++i)
        mKnownCaches.Remove(gone[i]);
    WritePathList("Path", paths);
    WritePathList("Cache", caches);
}
