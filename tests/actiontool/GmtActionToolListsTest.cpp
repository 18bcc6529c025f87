/*
 * Checks how the favourites and recents lists are loaded, changed, announced to observers and
 * stored. They are kept either as comma-separated ids in the user's preferences or as id tables in
 * files, depending on static paths that all tools share. A test sets up the storage first, then
 * builds a tool and changes its lists, and finally reads the storage back or builds another tool
 * to see what that one loads. Because paths and preferences outlive a tool, the fixture clears
 * them around each test.
 */
#include "actiontool/GmtActionTool.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/settings/GPreferences.h"
#include "core/text/GBuffer.h"
#include "tests/core/files/ScratchFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <dirent.h>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

// The tests read and write the stored text directly, so the group and the two keys have to be the
// ones the tool uses.
const GBuffer kGroup("AddActionListTreeSettings");
const GBuffer kFavorites("Favorites");
const GBuffer kRecent("Recent");

std::vector<int32_t> ToVector(const GTable<int32_t>& table) {
    return std::vector<int32_t>(table.GetElements(), table.GetElements() + table.GetCount());
}

std::vector<int32_t> Recents(const GmtActionTool& tool) {
    GTable<int32_t> out;
    tool.CategoryActionIDs(GmtActionTool::kRecentActions, out);
    return ToVector(out);
}

// Reads the user level alone, the same level that Store writes and Reset clears.
std::string Stored(const GBuffer& key) {
    return GString::ToStdString(GetPreferenceValueAtLevel(kPrefLevelUser, kGroup, key),
                                GUtf8EncodingGet());
}

void Store(const GBuffer& key, const char* text) {
    SetPreference(kPrefLevelUser, kGroup, key, text);
}

// Keeps the messages in the order they arrive, as pairs of kind and id. The kinds seen here are 0
// for an added favourite, 1 for a removed one and 2 for a recorded recent action.
class Recorder : public GObserverT<GmtActionToolMessage> {
public:
    void Update(GSubjectT<GmtActionToolMessage>*, int32_t,
                const GmtActionToolMessage& message) override {
        mSeen.emplace_back(message.mKind, message.mID);
    }
    std::vector<std::pair<int32_t, int32_t>> mSeen;
};

// Every test starts with empty stored lists kept in the preferences.
class GmtActionToolListsTest : public ::testing::Test {
protected:
    // Clearing beforehand as well as afterwards keeps lists left by anything that ran earlier out
    // of the test.
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        RemovePreferenceAtLevel(kPrefLevelUser, kGroup, kFavorites);
        RemovePreferenceAtLevel(kPrefLevelUser, kGroup, kRecent);
        // The paths are static and would carry over into the next test; an empty path puts the
        // list back in the preferences.
        GmtActionTool::SetFavoritesPath(GPathName());
        GmtActionTool::SetRecentsPath(GPathName());
    }
};

TEST_F(GmtActionToolListsTest, RecordingRecentActions) {
    struct Case {
        const char* name;
        const char* stored;
        std::vector<int32_t> added;
        std::vector<int32_t> expected;
    };
    // Adding takes out an earlier copy of the id, appends it and then drops at most one id from
    // the front if more than ten remain. Loading does not shorten the list. So twelve loaded ids
    // plus 13 make thirteen and lose the 1, staying at twelve, while adding 5 again leaves twelve
    // after the move, which then lose the 1 and come to eleven.
    const Case cases[] = {
        {"the same id twice", "", {1054, 1054}, {1054}},
        {"an id again moves to the end", "1,2,3", {1}, {2, 3, 1}},
        {"the eleventh id drops the oldest",
         "",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
         {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"twelve loaded lose one per addition",
         "1,2,3,4,5,6,7,8,9,10,11,12",
         {13},
         {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {"twelve loaded, a listed id again",
         "1,2,3,4,5,6,7,8,9,10,11,12",
         {5},
         {2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 5}},
        {"empty pieces are dropped", ",1054,,3309,", {}, {1054, 3309}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store(kRecent, c.stored);
        {
            // This scope ends the first tool before the next one is built, so the second check
            // depends on the stored text and not on a tool that is still alive.
            GmtActionTool tool;
            for (const int32_t id : c.added)
                tool.AddRecent(id);
            EXPECT_EQ(Recents(tool), c.expected);
        }
        // What the next tool loads.
        const GmtActionTool tool;
        EXPECT_EQ(Recents(tool), c.expected);
    }
}

TEST_F(GmtActionToolListsTest, FavouritesFromThePreferenceText) {
    struct Case {
        const char* stored;
        std::vector<int32_t> expected;
    };
    const Case cases[] = {
        {",1054,,3309,", {1054, 3309}},
        {"", {}},
        {",,,", {}},
        {"4785", {4785}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Store(kFavorites, c.stored);
        // Built anew for each case, after the text is stored, so that it loads that case's list.
        const GmtActionTool tool;
        EXPECT_EQ(ToVector(tool.GetFavorites()), c.expected);
    }
}

TEST_F(GmtActionToolListsTest, FavouriteChangesNotifyAndAreStored) {
    GmtActionTool tool;
    Recorder recorder;
    tool.Attach(&recorder, 0);

    tool.AddFavorite(7);
    tool.AddFavorite(9);
    tool.AddFavorite(7);    // already there: told all the same
    tool.RemoveFavorite(8); // not a favourite: nothing
    tool.RemoveFavorite(9);
    tool.AddRecent(3309);

    // Adding 7 a second time sends a message although the list does not change, while removing the
    // absent 8 sends none. Five messages therefore come from six calls.
    const std::vector<std::pair<int32_t, int32_t>> expected = {
        {0, 7}, {0, 9}, {0, 7}, {1, 9}, {2, 3309}};
    EXPECT_EQ(recorder.mSeen, expected);
    EXPECT_EQ(ToVector(tool.GetFavorites()), std::vector<int32_t>({7}));
    // The id 7 is in no topic and has no action behind it, so the favourites bit is the whole
    // mask. The id 3309 also stands in topics, which is why its check below picks out the recents
    // bit.
    EXPECT_EQ(tool.GetCategoryMask(7), GmtActionTool::kFavoriteActions);
    EXPECT_EQ(tool.GetCategoryMask(9), 0);
    EXPECT_EQ(tool.GetCategoryMask(3309) & GmtActionTool::kRecentActions,
              GmtActionTool::kRecentActions);
    EXPECT_EQ(Stored(kFavorites), "7");
    EXPECT_EQ(Stored(kRecent), "3309");
}

// Each editor window has a tool of its own; what one window adds must survive whichever tool goes
// last, and must be stored before any of them goes.
TEST_F(GmtActionToolListsTest, ToolsOfTwoWindowsKeepEachOthersAdditions) {
    for (const bool firstGoesFirst : {true, false}) {
        SCOPED_TRACE(firstGoesFirst ? "first window closes first" : "second window closes first");
        // Both orders run inside one test, so SetUp does not clear the lists between them.
        Reset();
        auto first = std::make_unique<GmtActionTool>();
        auto second = std::make_unique<GmtActionTool>();
        Recorder secondRecorder;
        second->Attach(&secondRecorder, 0);

        first->AddFavorite(1054);
        second->AddFavorite(3309);
        first->AddRecent(4785);
        second->AddRecent(1049);
        // Read while both tools are alive: each addition has to be stored at once and joined to
        // the other tool's, not written over it.
        EXPECT_EQ(Stored(kFavorites), "1054,3309");
        EXPECT_EQ(Stored(kRecent), "4785,1049");
        // The second window's lists show the first window's additions at once.
        EXPECT_EQ(ToVector(second->GetFavorites()), std::vector<int32_t>({1054, 3309}));
        EXPECT_EQ(second->GetCategoryMask(1054) & GmtActionTool::kFavoriteActions,
                  GmtActionTool::kFavoriteActions);
        // The first message the second window's observer gets is about a favourite added through
        // the first tool, so changes are announced across tools.
        EXPECT_EQ(secondRecorder.mSeen.front(), std::make_pair(0, 1054));

        if (firstGoesFirst)
            first.reset();
        else
            second.reset();
        // The tool already closed is a null pointer by now, and resetting that does nothing.
        first.reset();
        second.reset();

        // Loads what is left after both tools are gone; a closing tool that wrote back an outdated
        // list would show up here.
        const GmtActionTool next;
        EXPECT_EQ(ToVector(next.GetFavorites()), std::vector<int32_t>({1054, 3309}));
        EXPECT_EQ(Recents(next), std::vector<int32_t>({4785, 1049}));
    }
}

// Moves the favourites into a file in a scratch folder. The recents stay in the preferences, and
// the inherited TearDown clears the path again.
class GmtActionToolFileTest : public GmtActionToolListsTest {
protected:
    std::string FavoritesFile() const { return mFolder.Path("prefs/EditorFavoriteActions.prefs"); }
    // Called before a tool is built, so that the tool works with the file from the start.
    void UseFile() { GmtActionTool::SetFavoritesPath(GPathName(FavoritesFile().c_str())); }

    scratch::ScratchFolder mFolder;
};

TEST_F(GmtActionToolFileTest, ReadingIdTableText) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<int32_t> expected;
    };
    // Reading stops at the first line that is not a complete quoted value and keeps what came
    // before, so a missing end marker costs nothing and a value cut off before its closing quote
    // is dropped. In contrast, a first line that is not exactly the begin marker gives an empty
    // list, even if good values follow.
    const Case cases[] = {
        {"well formed", "#BEGINTABLE\r\n\"1054\"\r\n\"3309\"\r\n#ENDTABLE\r\n", {1054, 3309}},
        {"line feeds only", "#BEGINTABLE\n\"1054\"\n\"3309\"\n#ENDTABLE\n", {1054, 3309}},
        {"no end marker", "#BEGINTABLE\r\n\"1054\"\r\n", {1054}},
        {"cut inside a value", "#BEGINTABLE\r\n\"1054\"\r\n\"33", {1054}},
        {"something else after the values", "#BEGINTABLE\r\n\"7\"\r\nrest\r\n\"8\"\r\n", {7}},
        {"bad first line", "#BEGINDICT\r\n\"1054\"\r\n#ENDTABLE\r\n", {}},
        {"marker not alone on its line", "#BEGINTABLE \"1054\"\r\n#ENDTABLE\r\n", {}},
        {"empty file", "", {}},
    };
    UseFile();
    ::mkdir(mFolder.Path("prefs").c_str(), 0700);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scratch::WriteFile(FavoritesFile(), c.text);
        const GmtActionTool tool;
        EXPECT_EQ(ToVector(tool.GetFavorites()), c.expected);
    }
}

TEST_F(GmtActionToolFileTest, AMissingFileIsAnEmptyListAndIsMadeOnTheFirstChange) {
    UseFile();
    GmtActionTool tool;
    EXPECT_EQ(tool.GetFavorites().GetCount(), 0);
    // Building a tool and reading its list must not create the file; only a change does.
    EXPECT_FALSE(scratch::Exists(FavoritesFile()));

    tool.AddFavorite(1054);
    tool.AddFavorite(3309);
    EXPECT_EQ(scratch::ReadFile(FavoritesFile()),
              "#BEGINTABLE\r\n\"1054\"\r\n\"3309\"\r\n#ENDTABLE\r\n");
    // The preference stays untouched while the list lives in its file.
    EXPECT_EQ(Stored(kFavorites), "");
}

// A store writes the whole new file beside the old one and renames it over, so a write that
// fails half way (here: the file-size limit) leaves the lists stored before it complete.
TEST_F(GmtActionToolFileTest, AFailedStoreLeavesTheStoredListWhole) {
    UseFile();
    GmtActionTool tool;
    tool.AddFavorite(1054);
    const std::string before = scratch::ReadFile(FavoritesFile());
    ASSERT_EQ(before, "#BEGINTABLE\r\n\"1054\"\r\n#ENDTABLE\r\n");

    struct rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the size limit raises a signal that ends the process by default. Ignoring it
    // makes the write return an error instead, which is the failure this test needs.
    const auto savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 36;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    tool.AddFavorite(3309); // 40 bytes: the write fails
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedHandler);

    EXPECT_EQ(scratch::ReadFile(FavoritesFile()), before);
    // The tool's own list keeps the new favourite even though it could not be stored.
    EXPECT_EQ(ToVector(tool.GetFavorites()), std::vector<int32_t>({1054, 3309}));
    // No half-written file stays behind in the folder.
    int entries = 0;
    if (DIR* dir = ::opendir(mFolder.Path("prefs").c_str())) {
        // Names that start with a dot are not counted, which leaves out the folder's own entries.
        // The single entry expected is the stored list.
        while (const dirent* entry = ::readdir(dir))
            entries += entry->d_name[0] != '.' ? 1 : 0;
        ::closedir(dir);
    }
    EXPECT_EQ(entries, 1);

    // The next change that can be written stores everything.
    tool.RemoveFavorite(1054);
    // The id 3309 reaches the disk only now, taken from the list in memory.
    EXPECT_EQ(scratch::ReadFile(FavoritesFile()), "#BEGINTABLE\r\n\"3309\"\r\n#ENDTABLE\r\n");
}

TEST_F(GmtActionToolFileTest, StandardPathsLieInTheUsersPreferenceFolder) {
    // Sets both paths from one folder; the checks below turn the same folder value into a native
    // path to find the two files.
    GmtActionTool::UseStandardPaths(GPathName(35));
    {
        GmtActionTool tool;
        tool.AddFavorite(4785);
        tool.AddRecent(1049);
    }
    GString native;
    ToLongNativeString(GPathName(35), native);
    const std::string folder = GString::ToStdString(native, GUtf8EncodingGet());
    EXPECT_EQ(scratch::ReadFile(folder + "/EditorFavoriteActions.prefs"),
              "#BEGINTABLE\r\n\"4785\"\r\n#ENDTABLE\r\n");
    EXPECT_EQ(scratch::ReadFile(folder + "/EditorRecentActions.prefs"),
              "#BEGINTABLE\r\n\"1049\"\r\n#ENDTABLE\r\n");
    // These files lie outside the scratch folder, and TearDown clears only the paths, so the test
    // has to remove them itself.
    scratch::RemoveTree(folder + "/EditorFavoriteActions.prefs");
    scratch::RemoveTree(folder + "/EditorRecentActions.prefs");
}

} // namespace
