// File-manager sets: the nine tools of a database, their state kept in the preference groups
// named after a persistent set, the cache folder of a named set, copies, and the per-user
// "Local" folders the application adds as built-in roots of its named sets.
#include "filemanager/GfmFileManagerSet.h"
#include "core/files/GSpecialFolders.h"
#include "core/settings/GPrefMemoryModule.h"
#include "core/settings/GPreferences.h"
#include "filemanager/GfmFileDatabase.h"
#include "filemanager/GfmRenamedFiles.h"
#include "filemanager/GfmtAdditionalDatabases.h"
#include "filemanager/GfmtBuiltInDatabases.h"
#include "filemanager/GfmtFilter.h"
#include "filemanager/GfmtOrdering.h"
#include "filemanager/GfmtSelection.h"
#include "tests/filemanager/GfmTestDocuments.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace gfmtest;

namespace {

// A preference store of its own level that notes, in order, the groups it is asked about and
// the groups written to it.
class RecordingModule : public GPrefMemoryModule {
public:
    // Notes the group before the base class answers, so a lookup that finds nothing is still
    // recorded. The load order of a set without stored state becomes visible this way.
    bool Has(const GBuffer& group, const GBuffer& key) const override {
        Note(mAsked, group);
        return GPrefMemoryModule::Has(group, key);
    }
    void Set(const GBuffer& group, const GBuffer& key, const GString& value) override {
        Note(mWritten, group);
        GPrefMemoryModule::Set(group, key, value);
    }
    // Mutable because the const Has appends to it.
    mutable std::vector<std::string> mAsked;
    std::vector<std::string> mWritten;

private:
    // Collapses runs of the same group: asking Order_Filter for two keys in a row leaves one
    // entry, but coming back to it after another group adds a second. The expected lists therefore
    // show the order of the tools and not the number of keys.
    static void Note(std::vector<std::string>& list, const GBuffer& group) {
        const std::string name(group.Data(), size_t(group.Length()));
        if (list.empty() || list.back() != name)
            list.push_back(name);
    }
};

// The lowest level: lookups reach it only for groups no other level holds.
constexpr int32_t kRecordingLevel = -9;

// The module is made and registered on the first call and then shared by the tests of this binary.
// Its lists and stored values outlive a test, so a test clears the list it examines just before
// the step it measures and uses set names of its own.
RecordingModule& GfmFileManagerSetRecorder() {
    static RecordingModule* module = [] {
        auto* made = new RecordingModule();
        RegisterPreferenceModule(kRecordingLevel, made, false);
        return made;
    }();
    return *module;
}

std::string P(const GPathName& path) {
    return Utf8(path.GetString());
}

std::string Value(const std::string& group, const char* key) {
    return Utf8(GetPreferenceValue(GBuffer(group.c_str()), key));
}

// A folder that cannot be opened yields an empty set, so a check that a name is absent also holds
// when the folder was never made.
std::set<std::string> GfmFileManagerSetListing(const std::string& folder) {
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

// The application-data folder (36) as the core's start-up registers it, inside the scratch
// home of the test binary.
std::string CachesFolder() {
    // The registration has to come first, because the next line resolves folder 36 through it.
    RegisterApplicationSpecialFolders();
    return P(GPathName(36)) + "/Caches/FileManager";
}

class GfmFileManagerSetTest : public ::testing::Test {
protected:
    void SetUp() override { Client(); }

    // The result of mkdir is not looked at, so asking for a folder that already exists simply
    // returns its path.
    std::string Folder(const std::string& name) {
        const std::string path = mFolder.Path(name);
        ::mkdir(path.c_str(), 0755);
        return path;
    }

    // Changes the state of every tool that keeps one.
    void ChangeTools(GfmFileManagerSet& set, const std::string& added) {
        // The quotes are part of the search text; they have to survive the round trip through the
        // preference store.
        set.GetFilter()->SetSearchText(Text("blue \"dark red\""));
        set.GetFilter()->SetSearchOptions(GfmtFilter::kSearchAuthor | GfmtFilter::kSearchName);
        set.GetOrdering()->SetSortMode(1);
        set.GetSelection()->Add(Path(mFolder.Path("picked.tdoc")));
        // The insertion has to come before the next two calls, which address the new database by
        // its index 0.
        set.GetAdditionalDatabases()->InsertDatabase(0, Path(added));
        set.GetAdditionalDatabases()->SetDisplayName(0, Text("Shared presets"));
        set.GetAdditionalDatabases()->SetReadOnly(0, true);
    }

    scratch::ScratchFolder mFolder;
};

} // namespace

// The application keeps per-user "Local" folders as built-in roots of its three named sets,
// and deletes the sets at shutdown so that their state is saved.
TEST_F(GfmFileManagerSetTest, LocalFoldersAndToolStatesPersistPerNamedSet) {
    const std::string caches = CachesFolder();
    struct Case {
        const char* name;
        int32_t folderId;
    };
    // The ids are the special folders that serve as "Local" root of the set in the same row. The
    // loop points each at a scratch folder before any set uses it.
    const Case cases[] = {{"ActionLists", 20}, {"Profiles", 18}, {"VariableSets", 51}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.name;
        const std::string local = Folder(name + "-local");
        const std::string added = Folder(name + "-added");
        RegisterSpecialFolder(c.folderId, Path(local));
        {
            // The block ends the life of the set before the stored values are read below, since
            // its destruction is what writes the tool states.
            GfmFileManagerSet set(TestKind(), kPrefLevelUser, GBuffer(c.name));
            set.GetBuiltInDatabases()->AddLocalDatabase(GPathName(c.folderId));
            ChangeTools(set, added);
            GString shown;
            set.GetBuiltInDatabases()->GetDisplayName(0, shown);
            EXPECT_EQ(Utf8(shown), "Local");
            EXPECT_FALSE(set.GetBuiltInDatabases()->IsReadOnly(0));
            int32_t level = 0;
            GBuffer key;
            EXPECT_TRUE(set.GetPreferenceKey(level, key));
            EXPECT_EQ(level, kPrefLevelUser);
        }
        const std::string cacheFolder = caches + "/" + name;
        // For ActionLists this reads Path0 of the group ActionLists_BuiltIn, and Cache0 must end
        // in ActionLists/BuiltIn/ActionLists-local: the set name, the tool, then the name of the
        // root folder.
        EXPECT_EQ(Value(name + "_BuiltIn", "Path0"), local);
        EXPECT_EQ(Value(name + "_BuiltIn", "Cache0"), cacheFolder + "/BuiltIn/" + name + "-local");
        EXPECT_EQ(Value(name + "_Additional", "Path0"), added);
        EXPECT_EQ(Value(name + "_Additional", "Name0"), "Shared presets");
        EXPECT_EQ(Value(name + "_Additional", "ReadOnly0"), "true");
        EXPECT_EQ(Value(name + "_Additional", "Cache0"),
                  cacheFolder + "/Additional/" + name + "-added");
        EXPECT_EQ(Value(name + "_Filter", "String"), "blue \"dark red\"");
        // The two search flags set in ChangeTools are stored combined as the decimal number 3,
        // whereas the sort mode 1 is stored as a word.
        EXPECT_EQ(Value(name + "_Filter", "Options"), "3");
        EXPECT_EQ(Value(name + "_Ordering", "SortingMode"), "Alphabetic");
        EXPECT_EQ(Value(name + "_Selection", "Path0"), mFolder.Path("picked.tdoc"));

        // This set can take the name because the one above is already gone; while that one lived,
        // a second set of the name would have loaded and saved nothing.
        GfmFileManagerSet reopened(TestKind(), kPrefLevelUser, GBuffer(c.name));
        EXPECT_EQ(Utf8(reopened.GetFilter()->GetSearchText()), "blue \"dark red\"");
        EXPECT_EQ(reopened.GetFilter()->GetSearchOptions(), 3);
        EXPECT_EQ(reopened.GetOrdering()->GetSortMode(), 1);
        GPathName picked;
        EXPECT_TRUE(reopened.GetSelection()->GetSinglePath(picked));
        EXPECT_EQ(P(picked), mFolder.Path("picked.tdoc"));
        GfmtAdditionalDatabases* additional = reopened.GetAdditionalDatabases();
        ASSERT_EQ(additional->GetCount(), 1);
        GString shown;
        additional->GetDisplayName(0, shown);
        EXPECT_EQ(Utf8(shown), "Shared presets");
        EXPECT_TRUE(additional->IsReadOnly(0));
        // The local folder comes back with the start-up and finds its cache again.
        GfmtBuiltInDatabases* builtIn = reopened.GetBuiltInDatabases();
        // The stored built-in path does not become a root by itself, unlike the additional
        // database, which is back right after construction. The start-up has to add the local
        // folder again.
        EXPECT_EQ(builtIn->GetCount(), 0);
        builtIn->AddLocalDatabase(GPathName(c.folderId));
        EXPECT_EQ(P(builtIn->GetCacheBase(0)), cacheFolder + "/BuiltIn/" + name + "-local");
        // No second cache was reserved (the database may have written the sorting
        // information beside the first).
        const std::set<std::string> files = GfmFileManagerSetListing(cacheFolder + "/BuiltIn");
        // The reserved file is the cache base with "_all" appended. A second reservation for the
        // same folder name would show up as "-local2".
        EXPECT_EQ(files.count(name + "-local_all"), 1u);
        EXPECT_EQ(files.count(name + "-local2_all"), 0u);
        GTable<GPathName> roots;
        reopened.GetDatabase()->GetRootFolders(roots);
        // The built-in root stands first although it was added after the additional one had been
        // restored, so the order of the roots follows the tool and not the time of adding.
        ASSERT_EQ(roots.GetCount(), 2);
        EXPECT_EQ(P(roots[0]), local);
        EXPECT_EQ(P(roots[1]), added);
    }
}

TEST_F(GfmFileManagerSetTest, ToolsLoadAndSaveInTheirOwnOrders) {
    RecordingModule& recorder = GfmFileManagerSetRecorder();
    recorder.mAsked.clear();
    // Held by pointer so that the test can choose the moment of destruction, and with it of
    // saving, between two looks at the recorder.
    auto set = std::make_unique<GfmFileManagerSet>(TestKind(), kRecordingLevel, GBuffer("Order"));
    // Tools without a stored state read nothing.
    EXPECT_EQ(recorder.mAsked,
              (std::vector<std::string>{"Order_Ordering", "Order_Selection", "Order_BuiltIn",
                                        "Order_Additional", "Order_Filter"}));
    ChangeTools(*set, Folder("order-added"));
    // ChangeTools leaves the built-in databases alone, so they get an entry here; otherwise the
    // fifth group would be missing from the writes.
    set->GetBuiltInDatabases()->AddLocalDatabase(Path(Folder("order-local")));
    // Cleared after the changes, so that what is compared below comes from the destruction alone.
    // Loading visits BuiltIn before Additional, saving visits them the other way round.
    recorder.mWritten.clear();
    set.reset();
    EXPECT_EQ(recorder.mWritten,
              (std::vector<std::string>{"Order_Ordering", "Order_Selection", "Order_Additional",
                                        "Order_BuiltIn", "Order_Filter"}));
}

TEST_F(GfmFileManagerSetTest, SetsThatKeepNoStateWriteNothing) {
    RecordingModule& recorder = GfmFileManagerSetRecorder();
    const std::string caches = CachesFolder();
    struct Case {
        const char* name;
        int32_t level;
        const char* setName;
    };
    // Two ways to end up without a preference key: an empty set name, and a level for which no
    // module is registered.
    const Case cases[] = {
        {"unnamed", kRecordingLevel, ""},
        {"no preference module of that id", 42, "NoModule"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.mWritten.clear();
        {
            GfmFileManagerSet set(TestKind(), c.level, GBuffer(c.setName));
            // Starts at a value other than 0 so that the check below proves the failing call
            // resets it.
            int32_t level = 7;
            GBuffer key;
            EXPECT_FALSE(set.GetPreferenceKey(level, key));
            EXPECT_EQ(level, 0);
            ChangeTools(set, Folder(std::string("quiet-") + c.setName));
            // Without a preference key there is no cache folder either, so even an inserted
            // database gets an empty cache base and nothing is reserved on the disk.
            EXPECT_TRUE(set.GetAdditionalDatabases()->GetCacheFolder().IsEmpty());
            EXPECT_TRUE(set.GetAdditionalDatabases()->GetCacheBase(0).IsEmpty());
        }
        EXPECT_TRUE(recorder.mWritten.empty());
        EXPECT_FALSE(HasPreference(GBuffer("NoModule_Filter"), "String"));
    }
    EXPECT_EQ(GfmFileManagerSetListing(caches).count("NoModule"), 0u);
}

TEST_F(GfmFileManagerSetTest, OnlyTheFirstSetOfANamePersists) {
    RecordingModule& recorder = GfmFileManagerSetRecorder();
    auto first = std::make_unique<GfmFileManagerSet>(TestKind(), kRecordingLevel, GBuffer("Twice"));
    {
        // The first set is still alive and holds the name, so this one gets no preference key
        // although its level and name are the same.
        GfmFileManagerSet second(TestKind(), kRecordingLevel, GBuffer("Twice"));
        int32_t level = 0;
        GBuffer key;
        EXPECT_FALSE(second.GetPreferenceKey(level, key));
        second.GetFilter()->SetSearchText(Text("second"));
        // Cleared just before the block ends, so the check after it sees what the destructor of
        // the second set writes. The changed search text gives that set something it could have
        // saved.
        recorder.mWritten.clear();
    }
    EXPECT_TRUE(recorder.mWritten.empty());

    SCOPED_TRACE("a copy shares the database and tools but keeps no state");
    {
        GfmFileManagerSet copy(*first);
        int32_t level = 0;
        GBuffer key;
        EXPECT_FALSE(copy.GetPreferenceKey(level, key));
        EXPECT_EQ(copy.GetDatabase(), first->GetDatabase());
        EXPECT_EQ(copy.GetSelection(), first->GetSelection());
        GfmtFilter* shared = first->GetFilter();
        // Replacing the filter swaps the pointer of the copy and leaves the tool of the first set
        // alone. Without this step the search text set next would appear in both sets, as they
        // share the object.
        copy.SetFilter(GSmartPtr<GfmtFilter>(new GfmtFilter(*shared)));
        copy.GetFilter()->SetSearchText(Text("only in the copy"));
        EXPECT_NE(copy.GetFilter(), shared);
        EXPECT_EQ(first->GetFilter(), shared);
        EXPECT_TRUE(shared->GetSearchText().IsEmpty());
        recorder.mWritten.clear();
    }
    EXPECT_TRUE(recorder.mWritten.empty());

    SCOPED_TRACE("the name is free again once the first set is gone");
    first->GetFilter()->SetSearchText(Text("first"));
    first.reset();
    // Just the filter group is written, because the other tools of the first set were never
    // changed.
    EXPECT_EQ(recorder.mWritten, std::vector<std::string>{"Twice_Filter"});
    GfmFileManagerSet third(TestKind(), kRecordingLevel, GBuffer("Twice"));
    EXPECT_EQ(Utf8(third.GetFilter()->GetSearchText()), "first");
}

TEST_F(GfmFileManagerSetTest, ASetNameCannotLeadTheCachesElsewhere) {
    const std::string caches = CachesFolder();
    // The slashes turn into underscores while the dots stay, so "../../Escape/x" becomes the
    // single folder name ".._.._Escape_x" below the caches.
    GfmFileManagerSet set(TestKind(), kPrefLevelUser, GBuffer("../../Escape/x"));
    EXPECT_EQ(P(set.GetBuiltInDatabases()->GetCacheFolder()), caches + "/.._.._Escape_x/BuiltIn");
    // Inserting a database reserves its cache file at once, which shows that the altered name is
    // also the one used on the disk.
    set.GetAdditionalDatabases()->InsertDatabase(0, Path(Folder("escape")));
    EXPECT_EQ(GfmFileManagerSetListing(caches + "/.._.._Escape_x/Additional"),
              std::set<std::string>{"escape_all"});
}

TEST_F(GfmFileManagerSetTest, SetsAreFoundByKindWhileTheyLive) {
    EXPECT_EQ(GfmFileManagerSet::Find(TestKind()), nullptr);
    auto first = std::make_unique<GfmFileManagerSet>(TestKind(), 0, GBuffer());
    GfmFileManagerSet second(TestKind(), 0, GBuffer());
    GfmFileManagerSet::Register(TestKind(), first.get());
    EXPECT_EQ(GfmFileManagerSet::Find(TestKind()), first.get());
    GfmFileManagerSet::Register(TestKind(), &second);
    EXPECT_EQ(GfmFileManagerSet::Find(TestKind()), &second);
    // Replacing a set does not delete it; a set that is gone is no longer found.
    EXPECT_EQ(first->GetFileKind(), TestKind());
    // The first set has to be the registered one again before it is deleted; otherwise the lookup
    // would go on finding the second. Afterwards nothing is found, though the second set is still
    // alive: an earlier registration does not come back.
    GfmFileManagerSet::Register(TestKind(), first.get());
    first.reset();
    EXPECT_EQ(GfmFileManagerSet::Find(TestKind()), nullptr);
}
