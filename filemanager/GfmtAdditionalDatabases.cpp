/*
 * Restores the user's own database folders from four parallel lists (path, cache base, name,
 * read-only flag) and writes them back in the same shape. An index stands for the same root in all
 * four, so SaveState must give each list one entry per root, in root order. The roots themselves
 * are added through the base class, which places them with the help of GetFirstRootIndex.
 */
#include "filemanager/GfmtAdditionalDatabases.h"

#include "filemanager/GfmFileDatabase.h"

namespace {

GPathName CacheSubfolder(const GPathName& setCacheFolder) {
    // An empty path must stay empty, because the base class takes that as having no caches.
    if (setCacheFolder.IsEmpty())
        return GPathName();
    GPathName folder(setCacheFolder);
    folder.AppendText(GString("Additional"));
    return folder;
}

} // namespace

GfmtAdditionalDatabases::GfmtAdditionalDatabases(GfmFileDatabase* database,
                                                 const FileTypeEntry* fileType,
                                                 const GPathName& setCacheFolder)
    : GfmtDatabases(database, fileType, CacheSubfolder(setCacheFolder)) {}

GfmtAdditionalDatabases::~GfmtAdditionalDatabases() = default;

// With three roots in the database and none here the answer is 3, so a first folder lands behind
// them. A first root that the database does not find is treated the same way.
int32_t GfmtAdditionalDatabases::GetFirstRootIndex() const {
    if (GetCount() == 0)
        return GetDatabase()->GetRootCount();
    const int32_t index = GetDatabase()->FindRoot(GetRoots()[0], GetFileType());
    return index < 0 ? GetDatabase()->GetRootCount() : index;
}

void GfmtAdditionalDatabases::LoadState() {
    GTable<GPathName> paths;
    GTable<GPathName> caches;
    GTable<GString> names;
    GTable<uint8_t> readOnly;
    ReadPathList("Path", paths);
    ReadPathList("Cache", caches);
    ReadStringList("Name", names);
    ReadBoolList("ReadOnly", readOnly);
    // The paths decide the count. With three paths and one cache, two empty bases are added and
    // AddDatabase reserves new files for them; the tool is marked modified so that the completed
    // lists get saved. Surplus entries of the other lists are ignored.
    const int32_t n = paths.GetCount();
    bool padded = false;
    for (int32_t i = caches.GetCount(); i < n; ++i, padded = true)
        caches.Append(GPathName());
    for (int32_t i = names.GetCount(); i < n; ++i, padded = true)
        names.Append(paths[i].GetFileName());
    for (int32_t i = readOnly.GetCount(); i < n; ++i, padded = true)
        readOnly.Append(0);
    if (padded)
        SetModified();
    for (int32_t j = 0; j < n; ++j)
        AddDatabase(j, paths[j], names[j], readOnly[j] != 0, caches[j]);
    // The bases the roots hold now: a root may have had its cache reserved just above, and that
    // new file is not stale.
    DeleteStaleCacheFiles(GetCacheBases());
}

void GfmtAdditionalDatabases::SaveState() {
    GTable<GString> names;
    GTable<uint8_t> readOnly;
    for (int32_t k = 0; k < GetCount(); ++k) {
        GString name;
        GetDisplayName(k, name);
        names.Append(name);
        readOnly.Append(IsReadOnly(k) ? 1 : 0);
    }
    WritePathList("Path", GetRoots());
    WritePathList("Cache", GetCacheBases());
    WriteStringList("Name", names);
    WriteBoolList("ReadOnly", readOnly);
}
