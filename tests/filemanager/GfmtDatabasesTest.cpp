// The built-in and additional databases tools: roots with display names and read-only flags,
// their cache files in the set's cache folder (numbered per folder name, removed with their root
// and when stale), and their lists in the preferences.
#include "core/settings/GPreferences.h"
#include "filemanager/GfmFileDatabase.h"
#include "filemanager/GfmReadOnlyFiles.h"
#include "filemanager/GfmRenamedFiles.h"
#include "filemanager/GfmtAdditionalDatabases.h"
#include "filemanager/GfmtBuiltInDatabases.h"
#include "tests/filemanager/GfmTestDocuments.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace gfmtest;

namespace {

// A kind whose client asks for the bare "_" suffix on cache files.
class BareSuffixClient : public TestClient {
public:
    // With this override the cache files are expected as "Presets_" and "Presets2_", where a kind
    // using the ordinary suffix gets "Presets_all" and "Presets2_all".
    bool UsesBareCacheSuffix() const override { return true; }
};

// Adds the type and its client once per process. The initializer of the static runs on the first
// call, and later calls return the same pointer, so the "bdoc" extension is never registered
// twice.
const FileTypeEntry* BareSuffixKind() {
    static const FileTypeEntry* kind = [] {
        AddFileType(GAutoPtr<FileTypeEntry>(new FileTypeEntry(-1, GString("Bare documents"),
                                                              GString("bdoc"), GBuffer("????"),
                                                              GBuffer("????"), 7711)));
        // The new entry was handed over in its GAutoPtr, so the pointer used from here on is
        // looked up again by extension.
        const FileTypeEntry* made = FileTypeForExtension(GString("bdoc"));
        GfmFactoryClientRegistry::Instance().Register(
            made, GAutoPtr<GfmFileBaseFactoryClient>(new BareSuffixClient()), true);
        return made;
    }();
    return kind;
}

// Collects the entry names of a folder without "." and "..". A set makes the comparison
// independent of the order readdir happens to deliver. A folder that cannot be opened gives an
// empty set, so an empty listing does not prove that the folder exists.
std::set<std::string> GfmtDatabasesListing(const std::string& folder) {
    std::set<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.insert(name);
        }
        ::closedir(dir);
    }
    return names;
}

std::string GfmtDatabasesP(const GPathName& path) {
    return Utf8(path.GetString());
}

// Keeps the order in which the database reports its roots, because the tests check positions as
// well as membership.
std::vector<std::string> RootsOf(const GfmFileDatabase& database) {
    GTable<GPathName> folders;
    database.GetRootFolders(folders);
    std::vector<std::string> out;
    for (int32_t i = 0; i < folders.GetCount(); ++i)
        out.push_back(GfmtDatabasesP(folders[i]));
    return out;
}

// Each test gets its own scratch folder and database. The preferences, GfmReadOnlyFiles and
// GfmRenamedFiles are shared by the whole process instead, which is why tests that store lists use
// group names of their own.
class GfmtDatabasesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Client();
        // Only the path is set here. The folder appears on disk when a tool reserves a cache in it
        // or when a test makes it with Folder().
        mSetCache = mFolder.Path("cache");
        // Each tool keeps its caches in its own subfolder of the set's cache folder, "BuiltIn" or
        // "Additional", so equal folder names in the two tools do not compete for one cache file.
        mBuiltInCache = mSetCache + "/BuiltIn";
        mAdditionalCache = mSetCache + "/Additional";
    }

    // A folder of the scratch area, made on disk.
    std::string Folder(const std::string& relative) {
        const std::string path = mFolder.Path(relative);
        std::string partial;
        // Makes every missing parent, one level at a time. The search starts at position 1 and so
        // skips a leading slash: "/t/a/Presets" gives "/t", "/t/a" and then, once find returns
        // npos, the whole path. Results of mkdir are ignored because a level that already exists
        // fails harmlessly.
        for (size_t at = 0; at != std::string::npos;) {
            at = path.find('/', at + 1);
            partial = path.substr(0, at);
            ::mkdir(partial.c_str(), 0755);
        }
        return path;
    }

    // Declared first and therefore destroyed last: the database goes away while the folders its
    // roots name are still on disk.
    scratch::ScratchFolder mFolder;
    std::string mSetCache;
    std::string mBuiltInCache;
    std::string mAdditionalCache;
    // The tools in the tests hold a pointer to this database. They are locals of the test bodies,
    // so they end before it does.
    GfmFileDatabase mDatabase;
};

} // namespace

TEST_F(GfmtDatabasesTest, FoldersOfOneNameGetNumberedCacheFiles) {
    struct Case {
        const char* name;
        // A function rather than an entry, so that a kind is registered only when its case runs.
        const FileTypeEntry* (*kind)();
        // One folder per case, otherwise the listing of the second case would also hold the files
        // of the first.
        const char* cacheFolder;
        std::set<std::string> files;
    };
    const Case cases[] = {
        {"suffix _all",
         [] { return TestKind(); },
         "cache-all",
         {"Presets_all", "Presets2_all", "Presets3_all"}},
        {"bare suffix",
         [] { return BareSuffixKind(); },
         "cache-bare",
         {"Presets_", "Presets2_", "Presets3_"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string cache = mFolder.Path(c.cacheFolder);
        GfmFileDatabase database;
        GfmtAdditionalDatabases tool(&database, c.kind(), Path(cache));
        // Inserting at GetCount() appends, so the indices 0, 1 and 2 stand for the owners a, b and
        // c. All three folders end in "Presets", which forces the numbering.
        for (const char* owner : {"a", "b", "c"})
            tool.InsertDatabase(tool.GetCount(), Path(Folder(std::string(owner) + "/Presets")));
        // The files exist directly after the insertions: reserving a cache creates its file, which
        // keeps the name taken for the next root. The first root gets no number, and counting
        // starts at 2.
        EXPECT_EQ(GfmtDatabasesListing(cache + "/Additional"), c.files);
        // A cache base is the path without the kind's suffix: base "Presets2" belongs to the file
        // "Presets2_all" or "Presets2_", depending on the kind.
        EXPECT_EQ(GfmtDatabasesP(tool.GetCacheBase(0)), cache + "/Additional/Presets");
        EXPECT_EQ(GfmtDatabasesP(tool.GetCacheBase(1)), cache + "/Additional/Presets2");
        EXPECT_EQ(RootsOf(database),
                  (std::vector<std::string>{mFolder.Path("a/Presets"), mFolder.Path("b/Presets"),
                                            mFolder.Path("c/Presets")}));
        GString name;
        // The number belongs to the cache file alone. The third root is still shown as "Presets",
        // although its cache is "Presets3".
        tool.GetDisplayName(2, name);
        EXPECT_EQ(Utf8(name), "Presets");
        EXPECT_FALSE(tool.IsReadOnly(2));
        EXPECT_TRUE(tool.IsModified());
    }

    SCOPED_TRACE("without a set cache folder there are no caches");
    // An empty cache folder for the set turns caching off: the tool reports an empty folder and
    // empty bases, and the root can still be inserted.
    GfmtBuiltInDatabases uncached(&mDatabase, TestKind(), GPathName());
    uncached.InsertDatabase(0, Path(Folder("u/Presets")));
    EXPECT_TRUE(uncached.GetCacheFolder().IsEmpty());
    EXPECT_TRUE(uncached.GetCacheBase(0).IsEmpty());
}

// Removing "Profiles" must leave "Profiles_x" (whose cache file also begins with "Profiles_")
// and the second "Profiles" root alone.
TEST_F(GfmtDatabasesTest, RemovingADatabaseDeletesExactlyItsOwnCacheFiles) {
    GfmtAdditionalDatabases tool(&mDatabase, TestKind(), Path(mSetCache));
    tool.InsertDatabase(0, Path(Folder("a/Profiles")));
    tool.InsertDatabase(1, Path(Folder("b/Profiles_x")));
    tool.InsertDatabase(2, Path(Folder("c/Profiles")));
    // Side files written next to the caches that the insertions reserved. The first belongs to the
    // root about to be removed, and the next two to the roots that stay. "Profiles_notes.txt"
    // shares only the "Profiles_" beginning and lacks the "_all" suffix, so it belongs to no
    // cache.
    for (const char* side : {"Profiles_all_SortingInfo", "Profiles_x_all_SortingInfo",
                             "Profiles2_all_SortingInfo", "Profiles_notes.txt"})
        scratch::WriteFile(mAdditionalCache + "/" + side, "x");
    tool.RemoveDatabase(0);
    // Only "Profiles_all" and "Profiles_all_SortingInfo" are gone. Matching by the prefix
    // "Profiles_" alone would also have taken the files of "Profiles_x" and the notes.
    EXPECT_EQ(
        GfmtDatabasesListing(mAdditionalCache),
        (std::set<std::string>{"Profiles_x_all", "Profiles_x_all_SortingInfo", "Profiles2_all",
                               "Profiles2_all_SortingInfo", "Profiles_notes.txt"}));
    EXPECT_EQ(RootsOf(mDatabase),
              (std::vector<std::string>{mFolder.Path("b/Profiles_x"), mFolder.Path("c/Profiles")}));
    EXPECT_EQ(tool.GetCount(), 2);
    // The remaining roots move down by one index but keep their bases. "Profiles2" is not
    // renumbered either, although "Profiles" has become free.
    EXPECT_EQ(GfmtDatabasesP(tool.GetCacheBase(0)), mAdditionalCache + "/Profiles_x");

    SCOPED_TRACE("an index out of range changes nothing");
    // Two roots are left, so 2 is the first index past the end, and -1 lies below the range.
    tool.RemoveDatabase(2);
    tool.RemoveDatabase(-1);
    EXPECT_EQ(tool.GetCount(), 2);
}

TEST_F(GfmtDatabasesTest, ACacheBaseOutsideTheCacheFolderIsReplaced) {
    // Lies beside the set's cache folder, so a base in here is not one the tool may go on using.
    const std::string old = Folder("old-caches");
    for (const char* file : {"Presets", "Presets_all", "Presets_all_SortingInfo"})
        scratch::WriteFile(old + "/" + file, "x");
    GfmtAdditionalDatabases tool(&mDatabase, TestKind(), Path(mSetCache));
    // The last argument proposes a cache base. As it points outside the tool's cache folder, the
    // files belonging to it are deleted there and a new base is reserved in the "Additional"
    // folder.
    tool.AddDatabase(0, Path(Folder("a/Presets")), Text("Mine"), true, Path(old + "/Presets"));
    // The stale cache goes; a file named like the base itself is nobody's cache.
    EXPECT_EQ(GfmtDatabasesListing(old), std::set<std::string>{"Presets"});
    EXPECT_EQ(GfmtDatabasesP(tool.GetCacheBase(0)), mAdditionalCache + "/Presets");
    EXPECT_EQ(GfmtDatabasesListing(mAdditionalCache), std::set<std::string>{"Presets_all"});

    SCOPED_TRACE("a base inside the cache folder is taken as it is");
    // The base does not have to match the folder name: "Kept7" stays the base of a folder called
    // "Other".
    tool.AddDatabase(1, Path(Folder("b/Other")), Text(""), false,
                     Path(mAdditionalCache + "/Kept7"));
    EXPECT_EQ(GfmtDatabasesP(tool.GetCacheBase(1)), mAdditionalCache + "/Kept7");
    // AddDatabase leaves the tool unmodified, even where it replaced the base. InsertDatabase, in
    // contrast, marks it as modified.
    EXPECT_FALSE(tool.IsModified());
}

TEST_F(GfmtDatabasesTest, NamesFlagsAndLocationsChangeOnlyWhenTheyDiffer) {
    GfmtAdditionalDatabases tool(&mDatabase, TestKind(), Path(mSetCache));
    const GPathName first = Path(Folder("a/First"));
    // An empty cache base lets the tool choose one, here "First".
    tool.AddDatabase(0, first, Text("Shown"), true, GPathName());
    EXPECT_FALSE(tool.IsModified());

    // Setting the values that are already there must not mark the tool as modified, or unchanged
    // lists would be written at the next save.
    tool.SetDisplayName(0, Text("Shown"));
    tool.SetReadOnly(0, true);
    tool.SetLocation(0, first);
    EXPECT_FALSE(tool.IsModified());

    const GPathName moved = Path(Folder("b/Moved"));
    // A move carries the display name and the read-only flag along. Both are checked under the new
    // folder below, the flag also directly in GfmReadOnlyFiles, which goes by path.
    tool.SetLocation(0, moved);
    EXPECT_TRUE(tool.IsModified());
    GString name;
    tool.GetDisplayName(0, name);
    EXPECT_EQ(Utf8(name), "Shown");
    EXPECT_TRUE(tool.IsReadOnly(0));
    EXPECT_TRUE(GfmReadOnlyFiles::Instance().IsReadOnly(moved));
    EXPECT_EQ(RootsOf(mDatabase), std::vector<std::string>{GfmtDatabasesP(moved)});
    // The cache moves to the new folder name as well: "First_all" is gone and "Moved_all" stands
    // in its place.
    EXPECT_EQ(GfmtDatabasesListing(mAdditionalCache), std::set<std::string>{"Moved_all"});

    SCOPED_TRACE("queries out of range");
    // Filled beforehand, so that a query which leaves its output alone can be told from one that
    // clears it.
    GString untouched = Text("keep");
    tool.GetDisplayName(5, untouched);
    EXPECT_EQ(Utf8(untouched), "keep");
    EXPECT_FALSE(tool.IsReadOnly(5));
    EXPECT_TRUE(tool.GetRootPath(5).IsEmpty());
    // Starts with a value that cannot be the answer, so finding 0 proves that the index was
    // written.
    int32_t index = 9;
    EXPECT_TRUE(tool.FindDatabase(moved, index));
    EXPECT_EQ(index, 0);
    // The old folder is still on disk, but it is no longer a root of the tool.
    EXPECT_FALSE(tool.HasDatabase(first));
}

TEST_F(GfmtDatabasesTest, BuiltInRootsComeFirstAndAdditionalOnesLast) {
    const GPathName application = Path(Folder("app"));
    // This root is added to the database directly and belongs to neither tool. It marks the border
    // between them: built-in roots go before it and additional ones after it.
    mDatabase.AddRoot(application, TestKind(), GPathName(), true);
    GfmtBuiltInDatabases builtIn(&mDatabase, TestKind(), GPathName());
    GfmtAdditionalDatabases additional(&mDatabase, TestKind(), GPathName());
    EXPECT_EQ(additional.GetFirstRootIndex(), 1);
    additional.InsertDatabase(0, Path(Folder("added")));
    builtIn.InsertDatabase(0, Path(Folder("installed")));
    // Index 0 counts within the tool, not within the database. The roots grow from [app] to [app,
    // added], then [installed, app, added], and this call inserts at database position 2, ahead of
    // "added".
    additional.InsertDatabase(0, Path(Folder("added-first")));
    EXPECT_EQ(RootsOf(mDatabase),
              (std::vector<std::string>{mFolder.Path("installed"), GfmtDatabasesP(application),
                                        mFolder.Path("added-first"), mFolder.Path("added")}));
    // The first index follows the database: it was 1 with only the application root in front, and
    // the built-in root inserted since has pushed it to 2.
    EXPECT_EQ(additional.GetFirstRootIndex(), 2);
    EXPECT_EQ(builtIn.GetFirstRootIndex(), 0);
}

// The Path list decides how many roots there are. Shorter lists of names, flags and caches are
// filled up to its length.
TEST_F(GfmtDatabasesTest, AdditionalListsArePaddedWhenShort) {
    const GBuffer group("DatabasesTest_ShortLists_Additional");
    const std::string folders[] = {Folder("x/One"), Folder("x/Two"), Folder("x/Three")};
    for (int i = 0; i < 3; ++i)
        SetPreferencePath(kPrefLevelUser, group, ListKey("Path", i), Path(folders[i]));
    // Only the first name is stored, and no flag or cache at all, so two names and three flags
    // have to come from the defaults.
    SetPreference(kPrefLevelUser, group, ListKey("Name", 0), "Named");
    GfmtAdditionalDatabases tool(&mDatabase, TestKind(), GPathName());
    tool.LoadFromPreferences(group);
    ASSERT_EQ(tool.GetCount(), 3);
    // A missing name becomes the folder's own name, and a missing flag becomes false.
    const char* names[] = {"Named", "Two", "Three"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        GString name;
        tool.GetDisplayName(i, name);
        EXPECT_EQ(Utf8(name), names[i]);
        EXPECT_FALSE(tool.IsReadOnly(i));
    }
    // Filling a gap counts as a change, so the next SaveIfModified writes complete lists.
    EXPECT_TRUE(tool.IsModified());

    SCOPED_TRACE("complete lists leave the tool unchanged");
    // A second database keeps this part apart from the first, where the same folder is already a
    // root.
    GfmFileDatabase other;
    GfmtAdditionalDatabases complete(&other, TestKind(), GPathName());
    const GBuffer full("DatabasesTest_FullLists_Additional");
    SetPreferencePath(kPrefLevelUser, full, ListKey("Path", 0), Path(folders[0]));
    // An entry that is present but empty still counts as an entry. Leaving it out would make the
    // Cache list short and the tool modified.
    SetPreferencePath(kPrefLevelUser, full, ListKey("Cache", 0), GPathName());
    SetPreference(kPrefLevelUser, full, ListKey("Name", 0), "Named");
    SetPreference(kPrefLevelUser, full, ListKey("ReadOnly", 0), "true");
    complete.LoadFromPreferences(full);
    EXPECT_FALSE(complete.IsModified());
    EXPECT_TRUE(complete.IsReadOnly(0));
}

TEST_F(GfmtDatabasesTest, AdditionalStateRoundTripsAndStaleCachesGo) {
    const GBuffer group("DatabasesTest_RoundTrip_Additional");
    const GPathName one = Path(Folder("r/One"));
    const GPathName two = Path(Folder("r/Two"));
    {
        // The saving tool and its database live only in this block, so the tool loaded later has
        // nothing but the preferences, the files on disk and the process-wide registers to draw
        // on.
        GfmFileDatabase database;
        GfmtAdditionalDatabases tool(&database, TestKind(), Path(mSetCache));
        tool.InsertDatabase(0, one);
        tool.InsertDatabase(1, two);
        tool.SetDisplayName(1, Text("Second"));
        tool.SetReadOnly(1, true);
        // The insertions have already marked the tool as modified, otherwise this call would write
        // nothing.
        tool.SaveIfModified(kPrefLevelUser, group);
    }
    // Shows the stored form: one numbered key per root and list, flags as "true" or "false", and
    // caches as bases without the "_all" suffix.
    const std::vector<std::pair<const char*, std::string>> stored = {
        {"Path0", GfmtDatabasesP(one)},
        {"Path1", GfmtDatabasesP(two)},
        {"Name0", "One"},
        {"Name1", "Second"},
        {"ReadOnly0", "false"},
        {"ReadOnly1", "true"},
        {"Cache0", mAdditionalCache + "/One"},
        {"Cache1", mAdditionalCache + "/Two"}};
    for (const auto& entry : stored) {
        SCOPED_TRACE(entry.first);
        EXPECT_EQ(Utf8(GetPreferenceValue(group, entry.first)), entry.second);
    }
    // Flag and display name outlive the block above because they are kept in singletons. Clearing
    // them means that the values found after loading can only come from the preferences.
    GfmReadOnlyFiles::Instance().SetReadOnly(two, false);
    GfmRenamedFiles::Instance().SetDisplayName(two, GString());
    // No stored base owns "Gone_all", so loading deletes it. "Two_all_SortingInfo" belongs to the
    // stored base "Two" and has to survive the same cleaning.
    scratch::WriteFile(mAdditionalCache + "/Gone_all", "stale");
    scratch::WriteFile(mAdditionalCache + "/Two_all_SortingInfo", "kept");

    GfmtAdditionalDatabases reloaded(&mDatabase, TestKind(), Path(mSetCache));
    reloaded.LoadFromPreferences(group);
    ASSERT_EQ(reloaded.GetCount(), 2);
    GString name;
    reloaded.GetDisplayName(1, name);
    EXPECT_EQ(Utf8(name), "Second");
    EXPECT_TRUE(reloaded.IsReadOnly(1));
    EXPECT_EQ(GfmtDatabasesP(reloaded.GetCacheBase(1)), mAdditionalCache + "/Two");
    // Complete lists were loaded and no cache had to be replaced, so there is nothing to save.
    EXPECT_FALSE(reloaded.IsModified());
    EXPECT_EQ(GfmtDatabasesListing(mAdditionalCache),
              (std::set<std::string>{"One_all", "Two_all", "Two_all_SortingInfo"}));
}

TEST_F(GfmtDatabasesTest, BuiltInCachesAreRememberedForFoldersThatAreNotRoots) {
    const GBuffer group("DatabasesTest_Known_BuiltIn");
    const GPathName present = Path(Folder("k/Present"));
    // Built with Path() and not with Folder(), so this folder is listed in the preferences but
    // does not exist on disk.
    const GPathName gone = Path(mFolder.Path("k/Gone"));
    const GPathName uncached = Path(Folder("k/Uncached"));
    SetPreferencePath(kPrefLevelUser, group, ListKey("Path", 0), present);
    SetPreferencePath(kPrefLevelUser, group, ListKey("Path", 1), gone);
    SetPreferencePath(kPrefLevelUser, group, ListKey("Path", 2), uncached);
    // Caches are stored for the first two folders only. The third has no entry and is remembered
    // with an empty base.
    SetPreferencePath(kPrefLevelUser, group, ListKey("Cache", 0), Path(mBuiltInCache + "/Present"));
    SetPreferencePath(kPrefLevelUser, group, ListKey("Cache", 1), Path(mBuiltInCache + "/Gone"));
    // No tool has reserved a cache yet, so the cache folder is made by hand before the files are
    // written into it.
    Folder("cache/BuiltIn");
    for (const char* file : {"Present_all", "Gone_all", "Stale_all"})
        scratch::WriteFile(mBuiltInCache + "/" + file, "x");

    GfmtBuiltInDatabases tool(&mDatabase, TestKind(), Path(mSetCache));
    tool.LoadFromPreferences(group);
    // Loading built-in lists adds no roots, unlike the additional tool. It only records which
    // folder had which cache, for a later AddDatabase.
    EXPECT_EQ(tool.GetCount(), 0);
    // An ASSERT, because the next line follows the pointer.
    ASSERT_NE(tool.GetKnownCaches().Find(uncached), nullptr);
    EXPECT_TRUE(tool.GetKnownCaches().Find(uncached)->IsEmpty());
    // "Gone_all" survives the loading although its folder is missing, since its base is still
    // remembered. Only "Stale_all", which no entry names, is deleted.
    EXPECT_EQ(GfmtDatabasesListing(mBuiltInCache),
              (std::set<std::string>{"Present_all", "Gone_all"}));

    SCOPED_TRACE("a remembered folder added again finds its cache");
    // The empty base makes the tool look up the folder among the remembered caches, and it gets
    // "Present" back.
    tool.AddDatabase(0, present, Text("Present"), false, GPathName());
    EXPECT_EQ(GfmtDatabasesP(tool.GetCacheBase(0)), mBuiltInCache + "/Present");

    SCOPED_TRACE("a remembered folder that is gone loses its cache at the save");
    // Neither loading nor AddDatabase can be relied on to mark the tool as modified, and
    // SaveIfModified would skip an unmodified one.
    tool.SetModified();
    tool.SaveIfModified(kPrefLevelUser, group);
    EXPECT_EQ(GfmtDatabasesListing(mBuiltInCache), std::set<std::string>{"Present_all"});
    EXPECT_EQ(Utf8(GetPreferenceValue(group, "Path0")), GfmtDatabasesP(present));
    // The missing folder is dropped and the list closes up: "Uncached" moves from entry 2 to entry
    // 1, its empty cache moves with it, and the leftover "Path2" is erased.
    EXPECT_EQ(Utf8(GetPreferenceValue(group, "Path1")), GfmtDatabasesP(uncached));
    EXPECT_EQ(Utf8(GetPreferenceValue(group, "Cache1")), "");
    EXPECT_FALSE(HasPreference(group, "Path2"));
}

// A folder whose stored cache is missing, empty or outside the cache folder gets a new cache
// reserved while the state loads; that new file is in use, not stale.
TEST_F(GfmtDatabasesTest, CachesReservedWhileLoadingAdditionalStateStay) {
    struct Case {
        const char* name;
        // Tells a missing entry from an empty one. When it is false, storedCache is not used.
        bool cacheListed;
        const char* storedCache; // relative to the scratch area; empty for an empty entry
    };
    const Case cases[] = {
        {"no cache entry", false, ""},
        {"an empty cache entry", true, ""},
        {"a cache outside the cache folder", true, "elsewhere/Reserved"},
    };
    int32_t number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The number gives each case its own preference group, cache folder and root folder, such
        // as "DatabasesTest_Reserved1_Additional", so that no case sees what another one left.
        const std::string tag = std::to_string(++number);
        const GBuffer group(("DatabasesTest_Reserved" + tag + "_Additional").c_str());
        const std::string setCache = mFolder.Path("reserved-cache" + tag);
        const std::string cache = setCache + "/Additional";
        const GPathName folder = Path(Folder("reserved" + tag + "/Reserved"));
        SetPreferencePath(kPrefLevelUser, group, ListKey("Path", 0), folder);
        if (c.cacheListed) {
            const std::string stored = *c.storedCache ? mFolder.Path(c.storedCache) : "";
            SetPreferencePath(kPrefLevelUser, group, ListKey("Cache", 0), Path(stored));
        }
        // Name and flag are complete, which leaves the cache entry as the only thing that differs
        // between the cases.
        SetPreference(kPrefLevelUser, group, ListKey("Name", 0), "Reserved");
        SetPreference(kPrefLevelUser, group, ListKey("ReadOnly", 0), "false");
        Folder("reserved-cache" + tag + "/Additional");
        // A stale file must be there before loading, otherwise the listing at the end could not
        // show that cleaning took place.
        scratch::WriteFile(cache + "/Gone_all", "stale");

        GfmFileDatabase database;
        GfmtAdditionalDatabases tool(&database, TestKind(), Path(setCache));
        tool.LoadFromPreferences(group);
        ASSERT_EQ(tool.GetCount(), 1);
        EXPECT_EQ(GfmtDatabasesP(tool.GetCacheBase(0)), cache + "/Reserved");
        // Checks both halves at once: the cleaning ran, as "Gone_all" is missing, and it spared
        // "Reserved_all". Comparing files only with the stored bases would have deleted the new
        // cache too.
        EXPECT_EQ(GfmtDatabasesListing(cache), std::set<std::string>{"Reserved_all"});
    }
}
