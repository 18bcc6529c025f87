// The file-manager tools: list-valued preferences, the tools that stay empty in this program,
// the filter's search and hidden folders, ordering by hand and a selection that follows the
// database.
#include "core/containers/GTreeNode.h"
#include "core/settings/GPreferences.h"
#include "core/streams/GException.h"
#include "filemanager/GfmFileDatabase.h"
#include "filemanager/GfmtFavorites.h"
#include "filemanager/GfmtFilter.h"
#include "filemanager/GfmtImageManager.h"
#include "filemanager/GfmtMounting.h"
#include "filemanager/GfmtOrdering.h"
#include "filemanager/GfmtRecents.h"
#include "filemanager/GfmtSelection.h"
#include "tests/filemanager/GfmTestDocuments.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

using namespace gfmtest;

namespace {

// The smallest tool with a state: one list under the key prefix "K". It counts its saves and can
// be told to fail, which shows when the base class calls SaveState and what it does with an
// exception.
class ListTool : public GfmtToolBase {
public:
    GTable<GString> mList;
    bool mThrow = false;
    int mSaves = 0;

protected:
    void LoadState() override { ReadStringList("K", mList); }
    void SaveState() override {
        ++mSaves;
        WriteStringList("K", mList);
        // Thrown after counting and writing, so a failed save still shows in mSaves.
        if (mThrow)
            throw GSimpleException(GException::kGeneral);
    }
};

GTable<GString> Strings(std::initializer_list<const char*> texts) {
    GTable<GString> out;
    for (const char* text : texts)
        out.Append(Text(text));
    return out;
}

std::vector<std::string> Std(const GTable<GString>& texts) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < texts.GetCount(); ++i)
        out.push_back(Utf8(texts[i]));
    return out;
}

// Keeps the hints in the order of arrival, so a test can compare the whole sequence and notice a
// missing, extra or swapped notification.
class Codes : public GObserverT<> {
public:
    void Update(Subject*, int32_t hint) override { mCodes.push_back(hint); }
    std::vector<int32_t> mCodes;
};

class PathCodes : public GObserverT<GPathName> {
public:
    void Update(Subject*, int32_t, const GPathName&) override { ++mCount; }
    int mCount = 0;
};

// Members are destroyed in reverse order: mMounting, which holds a pointer to the database, goes
// first, then the database, and the scratch folder with the files last. Keep the declarations in
// this order.
class GfmtToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Client();
        mRoot = mFolder.Path("root");
        ::mkdir(mRoot.c_str(), 0755);
    }
    void Document(const std::string& file, const std::string& name) {
        WriteDocument(mRoot + "/" + file, name);
    }
    // Tests that need files on the disk create them before this call, so that the database finds
    // them when the root is added.
    void Open() { mDatabase.AddRoot(Path(mRoot), TestKind(), GPathName(), false); }
    // Takes a path relative to the root with its leading slash, such as "/docs/report.tdoc".
    GTreeNode* NodeFor(const std::string& path) {
        return mDatabase.NodeForPath(Path(mRoot + path), false);
    }

    scratch::ScratchFolder mFolder;
    std::string mRoot;
    GfmFileDatabase mDatabase;
    GfmtMounting mMounting{&mDatabase};
};

} // namespace

TEST_F(GfmtToolsTest, ListsAreStoredAsNumberedKeysAndStaleOnesGo) {
    const GBuffer group("ToolTest_Lists");
    ListTool tool;
    tool.mList = Strings({"a", "b", "c", "d", "e"});
    tool.SetModified();
    tool.SaveIfModified(kPrefLevelUser, group);
    // The second list is shorter than the first: K0 and K1 are overwritten, and K2 to K4 have to
    // be removed or they would come back on the next load.
    tool.mList = Strings({"x", "y"});
    tool.SetModified();
    tool.SaveIfModified(kPrefLevelUser, group);
    // Index 5 was never written; it checks that nothing is stored past the end of the longer list.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(HasPreferenceAtLevel(kPrefLevelUser, group, ListKey("K", i)), i < 2);
    }
    ListTool reader;
    reader.LoadFromPreferences(group);
    EXPECT_EQ(Std(reader.mList), (std::vector<std::string>{"x", "y"}));

    SCOPED_TRACE("a gap ends the list");
    SetPreference(kPrefLevelUser, group, ListKey("K", 3), "late");
    // Leaves K0 and K3. Reading stops at the missing K1, so "late" is not reached, and the "y"
    // from the earlier load must not survive in the reader's list either.
    RemovePreferenceAtLevel(kPrefLevelUser, group, ListKey("K", 1));
    reader.LoadFromPreferences(group);
    EXPECT_EQ(Std(reader.mList), std::vector<std::string>{"x"});

    SCOPED_TRACE("only a changed tool writes, and a failed write clears the mark");
    ListTool quiet;
    quiet.SaveIfModified(kPrefLevelUser, group);
    EXPECT_EQ(quiet.mSaves, 0);
    quiet.mThrow = true;
    quiet.SetModified();
    // The exception must not leave this call. Since the mark is cleared all the same, the tool
    // does not write again until the next change.
    quiet.SaveIfModified(kPrefLevelUser, group);
    EXPECT_EQ(quiet.mSaves, 1);
    EXPECT_FALSE(quiet.IsModified());
}

TEST_F(GfmtToolsTest, FavouritesRecentsMountingAndImagesStartAndStayEmpty) {
    Document("a.tdoc", "A");
    Open();
    GfmtFavorites favourites(&mDatabase, &mMounting);
    GfmtRecents recents(&mDatabase, &mMounting, nullptr);
    GfmtImageManager images;
    PathCodes unmounted;
    mMounting.Attach(&unmounted, 0);
    mMounting.Unmount(Path(mRoot));
    EXPECT_EQ(unmounted.mCount, 0) << "nothing was mounted, nothing is told";
    EXPECT_FALSE(favourites.HasFolder());
    EXPECT_EQ(favourites.GetFolderNode(), nullptr);
    EXPECT_FALSE(recents.HasFolder());
    // A path with the single index 0 names the first top-level entry, here the opened root.
    GTreePath first;
    first.Append(0);
    EXPECT_FALSE(favourites.IsWithinFolder(first));
    EXPECT_FALSE(recents.IsInFolder(Path(mRoot)));
    EXPECT_EQ(mMounting.MountNodeForRoot(0), nullptr);
    EXPECT_FALSE(mMounting.IsMountPointAt(first));
    EXPECT_TRUE(images.IsEnabled());
    EXPECT_EQ(images.GetImageFor(Path(mRoot + "/a.tdoc")), nullptr);
}

TEST_F(GfmtToolsTest, SearchTextsSplitIntoLowerCasedWordsAndPhrases) {
    // Commas, semicolons and blanks separate words, and runs of them give no empty words. Either
    // kind of quote keeps a phrase together; a quote left open runs to the end of the text, and an
    // empty pair of quotes adds nothing.
    struct Case {
        const char* text;
        std::vector<std::string> words;
    } const cases[] = {
        {"Alpha, Beta 'two words'", {"alpha", "beta", "two words"}},
        {"a;b  c", {"a", "b", "c"}},
        {"x\"open phrase", {"x", "open phrase"}},
        {"\"\" '' ,;", {}},
        {"", {}},
    };
    GfmtFilter filter(&mDatabase, &mMounting);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The same filter serves all cases, so each new text has to replace the words of the one
        // before.
        filter.SetSearchText(Text(c.text));
        EXPECT_EQ(Std(filter.GetSearchWords()), c.words);
    }
}

TEST_F(GfmtToolsTest, TheFilterSearchesTheChosenAttributesAndHidesFolders) {
    ::mkdir((mRoot + "/docs").c_str(), 0755);
    ::mkdir((mRoot + "/other").c_str(), 0755);
    // The test documents' author is "Ann" and their description "line one\nline two".
    Document("docs/report.tdoc", "Xylo report");
    Document("other/plain.tdoc", "Plain");
    ::mkdir((mRoot + "/links").c_str(), 0755);
    Open();
    // The link's name contains "Xylo" too, which lets the cases show that a search leaves links
    // out while an empty search accepts them.
    ASSERT_TRUE(
        mDatabase.LinkIntoFolder(Path(mRoot + "/links"), Path(mRoot + "/docs/report.tdoc")));
    GfmtFilter filter(&mDatabase, &mMounting);
    Codes codes;
    filter.Attach(&codes, 0);
    // The options choose the attributes searched: "ann" is missed with 1 and found through the
    // author with 2, and "two" is found in the description with 8. A folder is accepted when
    // something inside matches, so "XYLO" shows /docs but not /other. One matching word is enough,
    // as "nothing 'line one'" shows.
    struct Case {
        const char* text;
        int32_t options;
        const char* path;
        bool shown;
    } const cases[] = {
        {"", 1, "/links/Xylo report.ln_", true},
        {"xylo", 1, "/docs/report.tdoc", true},
        {"XYLO", 1, "/docs", true},
        {"xylo", 1, "/other", false},
        {"xylo", 1, "/links/Xylo report.ln_", false},
        {"ann", 1, "/docs/report.tdoc", false},
        {"ann", 2, "/docs/report.tdoc", true},
        {"two", 8, "/other/plain.tdoc", true},
        {"two", 4, "/other/plain.tdoc", false},
        {"nothing 'line one'", 8, "/docs/report.tdoc", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + c.path);
        filter.SetSearchText(Text(c.text));
        filter.SetSearchOptions(c.options);
        EXPECT_EQ(filter.AcceptsNode(NodeFor(c.path), false), c.shown);
    }
    EXPECT_TRUE(filter.IsModified());

    SCOPED_TRACE("hidden folders");
    filter.SetSearchText(GString());
    codes.mCodes.clear();
    // The flag says whether the folder is to be shown: false hides it and true brings it back.
    filter.HideFolder(Path(mRoot + "/docs"), false);
    EXPECT_FALSE(filter.AcceptsNode(NodeFor("/docs/report.tdoc"), false));
    EXPECT_FALSE(filter.AcceptsNode(NodeFor("/links/Xylo report.ln_"), false))
        << "a link to a hidden document is hidden";
    // The root contains /docs, so one entry now covers both.
    filter.HideFolder(Path(mRoot), false);
    ASSERT_EQ(filter.GetHiddenFolders().GetCount(), 1) << "the outer folder replaces the inner";
    codes.mCodes.clear();
    filter.HideFolder(Path(mRoot + "/nothing"), true);
    EXPECT_TRUE(codes.mCodes.empty()) << "unhiding what is not hidden tells nothing";
    // The entry for /docs was given up when the root was hidden, so showing the root again shows
    // /docs as well; the earlier hiding does not return.
    filter.HideFolder(Path(mRoot), true);
    EXPECT_EQ(codes.mCodes, std::vector<int32_t>{10});
    EXPECT_TRUE(filter.IsFolderShown(Path(mRoot + "/docs")));

    SCOPED_TRACE("top-level folders and the window copy");
    GTreeNode* top = mDatabase.GetTopLevelNode(0);
    // No document matches this text, yet the top-level folder is accepted, because a new filter
    // shows empty top-level folders until it is told not to.
    filter.SetSearchText(Text("no such word"));
    EXPECT_TRUE(filter.AcceptsNode(top, false));
    // The source still has its text and the options 8 from the last case. The copy takes over
    // neither and starts with an empty text and the options 1.
    GfmtFilter copy(filter);
    EXPECT_TRUE(copy.GetSearchText().IsEmpty());
    EXPECT_EQ(copy.GetSearchOptions(), 1);
    // The observer was declared after the filter and is destroyed before it, so it is detached
    // while both exist.
    filter.Detach(&codes);
}

TEST_F(GfmtToolsTest, EmptyTopLevelFoldersShowOnlyWhenAsked) {
    Open();
    GfmtFilter filter(&mDatabase, &mMounting);
    GTreeNode* top = mDatabase.GetTopLevelNode(0);
    ASSERT_TRUE(top);
    // The order matters: the loops end with false and "anything", and these are the values the
    // saving part below expects to find.
    for (bool show : {true, false}) {
        SCOPED_TRACE(show);
        filter.SetShowEmptyMainCategories(show);
        for (const char* text : {"", "anything"}) {
            filter.SetSearchText(Text(text));
            EXPECT_EQ(filter.AcceptsNode(top, false), show);
        }
    }
    const GBuffer group("ToolTest_Filter");
    // History entries are numbered from 0, so "two" is stored as History1.
    filter.SetHistory(Strings({"one", "two"}));
    filter.SaveIfModified(kPrefLevelUser, group);
    EXPECT_EQ(Utf8(GetPreferenceValue(group, "ShowEmptyMainCategories")), "false");
    EXPECT_EQ(Utf8(GetPreferenceValue(group, "String")), "anything");
    EXPECT_EQ(Utf8(GetPreferenceValue(group, "History1")), "two");
    // A second filter reads the group, so the values checked can only come from the preferences
    // and not from the first filter's members.
    GfmtFilter loaded(&mDatabase, &mMounting);
    loaded.LoadFromPreferences(group);
    EXPECT_FALSE(loaded.GetShowEmptyMainCategories());
    EXPECT_EQ(Std(loaded.GetSearchWords()), std::vector<std::string>{"anything"});
}

TEST_F(GfmtToolsTest, SelectedEntriesMoveByHandInOrder) {
    ::mkdir((mRoot + "/f").c_str(), 0755);
    for (const char* name : {"a", "b", "c", "d"})
        Document(std::string("f/") + name + ".tdoc", name);
    Open();
    GfmtSelection selection(&mDatabase, &mMounting);
    GfmtOrdering ordering(&mDatabase, &selection, &mMounting);
    // Reads the order from the tree itself, as base names without the extension.
    const auto names = [&] {
        std::vector<std::string> out;
        GTreeNode* folder = NodeFor("/f");
        for (int32_t i = 0; i < folder->GetChildren().GetCount(); ++i)
            out.push_back(Utf8(EntryOfNode(folder->GetChildren()[i])->GetPathName().GetBaseName()));
        return out;
    };
    const auto select = [&](std::initializer_list<const char*> files) {
        GTable<GPathName> paths;
        for (const char* file : files)
            paths.Append(Path(mRoot + "/f/" + file + ".tdoc"));
        // Forced, so that the selection is set anew for each case whatever was selected before.
        selection.SetSelection(paths, true);
    };
    // The cases build on each other. Moving a and b down takes them as a block past c, from a b c
    // d to c a b d; moving them up again restores the first order, which the last two cases start
    // from.
    struct Case {
        const char* name;
        std::initializer_list<const char*> selected;
        bool down;
        bool can;
        std::vector<std::string> after;
    } const cases[] = {
        {"two adjacent down", {"a", "b"}, true, true, {"c", "a", "b", "d"}},
        {"two adjacent up", {"a", "b"}, false, true, {"a", "b", "c", "d"}},
        {"the last cannot go down", {"d"}, true, false, {"a", "b", "c", "d"}},
        {"the first cannot go up", {"a"}, false, false, {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        select(c.selected);
        EXPECT_EQ(c.down ? ordering.CanMoveDown() : ordering.CanMoveUp(), c.can);
        // When a move is not possible it is not tried, and the names below must be unchanged.
        if (c.can)
            c.down ? ordering.MoveDown() : ordering.MoveUp();
        EXPECT_EQ(names(), c.after);
    }
    SCOPED_TRACE("top-level entries and an alphabetic database never move");
    GTable<GPathName> top;
    top.Append(Path(mRoot));
    selection.SetSelection(top, true);
    EXPECT_FALSE(ordering.CanMoveDown());
    // b has neighbours on both sides and could move in the manual order, so the refusal below is
    // due to the sort mode alone.
    select({"b"});
    Codes codes;
    ordering.Attach(&codes, 0);
    ordering.SetSortMode(1);
    // One change of the mode sends three codes, in this order.
    EXPECT_EQ(codes.mCodes, (std::vector<int32_t>{0, 1, 10}));
    EXPECT_FALSE(ordering.CanMoveDown());
    const GBuffer group("ToolTest_Ordering");
    ordering.SaveIfModified(kPrefLevelUser, group);
    EXPECT_EQ(Utf8(GetPreferenceValue(group, "SortingMode")), "Alphabetic");
    // Goes back to 0 first, so that the 1 after loading must come from the stored "Alphabetic".
    ordering.ToggleSortMode();
    EXPECT_EQ(ordering.GetSortMode(), 0);
    ordering.LoadFromPreferences(group);
    EXPECT_EQ(ordering.GetSortMode(), 1);
    ordering.Detach(&codes);
}

TEST_F(GfmtToolsTest, TheSelectionFollowsTheDatabaseAndRefusesChangesMeanwhile) {
    Document("a.tdoc", "A");
    Document("b.tdoc", "B");
    Open();
    GfmtSelection selection(&mDatabase, &mMounting);
    Codes codes;
    selection.Attach(&codes, 0);
    ASSERT_TRUE(selection.SelectPath(Path(mRoot + "/a.tdoc")));
    EXPECT_EQ(codes.mCodes, (std::vector<int32_t>{10, 0}));

    struct Case {
        const char* name;
        bool answer;
        std::vector<int32_t> codes;
    };
    codes.mCodes.clear();
    // The calls run here, while the table is built, and in this order; the checks on their answers
    // follow later. Of the four calls only the forced one may notify, so the codes collected by
    // then must be exactly 10 and 0.
    const Case same{"the same single path", selection.SelectPath(Path(mRoot + "/a.tdoc")), {}};
    GTable<GPathName> current;
    selection.GetSelection(current, false);
    const Case unforced{"the same list", selection.SetSelection(current, false), {}};
    const Case forced{"the same list forced", selection.SetSelection(current, true), {10, 0}};
    const Case again{"a path twice", selection.Add(Path(mRoot + "/a.tdoc")), {}};
    for (const Case& c : {same, unforced}) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.answer);
    }
    EXPECT_TRUE(forced.answer);
    EXPECT_FALSE(again.answer);
    EXPECT_EQ(codes.mCodes, forced.codes);

    SCOPED_TRACE("refused between 11 and 10");
    // Tries to change the selection from inside a notification, when the tree is about to change,
    // and counts the refusals. The path it adds is not selected yet, so a refusal cannot be the
    // one for a path given twice.
    class Meddler : public GObserverT<> {
    public:
        explicit Meddler(GfmtSelection& selection) : mSelection(selection) {}
        void Update(Subject*, int32_t hint) override {
            if (hint == GfmFileDatabase::kTreeWillChange)
                mRefused += !mSelection.Add(GPathName("/elsewhere"));
        }
        GfmtSelection& mSelection;
        int mRefused = 0;
    } meddler(selection);
    mDatabase.Attach(&meddler, -200);
    GTreePath at;
    ASSERT_TRUE(mDatabase.FindIndexPathOf(Path(mRoot + "/b.tdoc"), at));
    codes.mCodes.clear();
    ASSERT_TRUE(mDatabase.DeleteAt(at, false));
    EXPECT_GT(meddler.mRefused, 0);
    EXPECT_TRUE(codes.mCodes.empty()) << "b was not selected and nothing was added";
    // Detached before the next part, whose changes to the tree would make it call Add again.
    mDatabase.Detach(&meddler);

    SCOPED_TRACE("a rename keeps the path selected, a removal drops it");
    ASSERT_TRUE(mDatabase.FindIndexPathOf(Path(mRoot + "/a.tdoc"), at));
    WriteDocument(mRoot + "/a.tdoc", "A");
    ::rename((mRoot + "/a.tdoc").c_str(), (mRoot + "/renamed.tdoc").c_str());
    GPathName single;
    // The file was renamed behind the database's back. The resync finds a.tdoc gone, and as the
    // selection goes by path it does not carry over to renamed.tdoc, which has to be selected by
    // hand.
    mDatabase.ResyncRootsContaining(Path(mRoot));
    EXPECT_EQ(selection.GetCount(), 0) << "a file gone from the disk leaves the selection";
    ASSERT_TRUE(selection.SelectPath(Path(mRoot + "/renamed.tdoc")));
    ASSERT_TRUE(mDatabase.FindIndexPathOf(Path(mRoot + "/renamed.tdoc"), at));
    // This rename is made by the database, which takes the new name from the title "A". Here the
    // selection does follow, from renamed.tdoc to A.tdoc, and counts as modified.
    ASSERT_TRUE(mDatabase.SyncFileNameWithTitle(Path(mRoot + "/renamed.tdoc")) ==
                Path(mRoot + "/A.tdoc"));
    ASSERT_TRUE(selection.GetSinglePath(single));
    EXPECT_EQ(Utf8(single.GetString()), mRoot + "/A.tdoc");
    EXPECT_TRUE(selection.IsModified());
    ASSERT_TRUE(mDatabase.Delete(Path(mRoot + "/A.tdoc"), false));
    EXPECT_EQ(selection.GetCount(), 0);

    SCOPED_TRACE("stored and read back");
    selection.Add(Path(mRoot));
    EXPECT_TRUE(selection.HasRootSelection());
    const GBuffer group("ToolTest_Selection");
    selection.SaveIfModified(kPrefLevelUser, group);
    // A new selection on the same database, so the root's path can only reach it through the
    // stored group.
    GfmtSelection loaded(&mDatabase, &mMounting);
    loaded.LoadFromPreferences(group);
    ASSERT_TRUE(loaded.GetSinglePath(single));
    EXPECT_EQ(Utf8(single.GetString()), mRoot);
    selection.Detach(&codes);
}
