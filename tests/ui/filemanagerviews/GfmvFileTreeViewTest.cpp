// The tree-view container: the tree while no search runs and the flat list while one does, the
// open folders kept per named set, the context menu, and the tree keeping its open folders when
// the database sorts itself again.
#include "ui/filemanagerviews/GfmvFileTreeView.h"

#include "core/settings/GPreferences.h"
#include "filemanager/GfmtFilter.h"
#include "filemanager/GfmtOrdering.h"
#include "filemanager/GfmtSelection.h"
#include "tests/ui/TryCompare.h"
#include "tests/ui/filemanagerviews/ViewsTestSet.h"
#include "ui/GQUIFileChoosers.h"
#include "ui/filemanagerviews/GfmvFileDatabaseToolClient.h"
#include "ui/filemanagerviews/GfmvFileTreeModel.h"
#include "ui/filemanagerviews/GfmvFileTreeView_List.h"
#include "ui/filemanagerviews/GfmvFileTreeView_Tree.h"

#include <gtest/gtest.h>

#include <QMenu>

#include <set>
#include <string>
#include <vector>

using namespace gfmtest;
using namespace viewstest;

namespace {

// root/{a,b,c}, c/d, each with one document.
void MakeFolders(ViewsTestSet& fixture) {
    // A folder is listed before the one inside it, so root/c exists by the time root/c/d is made.
    // The folder string doubles as the document's name, which keeps the four names different.
    for (const char* folder : {"root/a", "root/b", "root/c", "root/c/d"}) {
        fixture.Folder(folder);
        fixture.Document(std::string(folder) + "/doc.tdoc", folder);
    }
}

// A set rather than the collected table, so a comparison looks at which folders are open and not
// at the order in which the tree reports them.
std::set<std::string> ExpandedPaths(GfmvFileTreeView& view) {
    GTable<GString> paths;
    view.GetTreeView()->CollectExpandedPaths(paths);
    std::set<std::string> out;
    for (int32_t i = 0; i < paths.GetCount(); ++i)
        out.insert(Utf8(paths[i]));
    return out;
}

// A path the tree does not show fails the assertion, which leaves this helper but not the test
// that called it; the path is streamed so that the failure says which folder was missing.
void Expand(GfmvFileTreeView& view, const std::string& path) {
    GfmvFileTreeView_Tree* tree = view.GetTreeView();
    const QModelIndex index =
        FindModelIndexOfPath(*tree->model(), Path(path), GfmvFileTreeModel::kPathRole);
    ASSERT_TRUE(index.isValid()) << path;
    tree->expand(index);
}

void Collapse(GfmvFileTreeView& view, const std::string& path) {
    GfmvFileTreeView_Tree* tree = view.GetTreeView();
    tree->collapse(FindModelIndexOfPath(*tree->model(), Path(path), GfmvFileTreeModel::kPathRole));
}

bool HasKey(const std::string& group, int index) {
    return HasPreference(GBuffer(group.c_str()),
                         GBuffer(("ExpansionState" + std::to_string(index)).c_str()));
}

std::string KeyValue(const std::string& group, int index) {
    return Utf8(GetPreferenceValue(GBuffer(group.c_str()),
                                   GBuffer(("ExpansionState" + std::to_string(index)).c_str())));
}

} // namespace

TEST(GfmvFileTreeViewTest, ListWhileASearchTextIsSet) {
    ViewsTestSet fixture;
    fixture.Document("root/one.tdoc", "One");
    GfmFileManagerSet& set = fixture.Set();
    {
        GfmvFileTreeView view(nullptr, &set, 0);
        EXPECT_EQ(view.GetCurrentPage(), GfmvFileTreeView::kTreePage);
        set.GetFilter()->SetSearchText(Text("o"));
        EXPECT_EQ(view.GetCurrentPage(), GfmvFileTreeView::kListPage);
        set.GetFilter()->SetSearchText(GString());
        EXPECT_EQ(view.GetCurrentPage(), GfmvFileTreeView::kTreePage);
    }
    set.GetFilter()->SetSearchText(Text("one"));
    // Made while the text is already set, so the page comes from the constructor and not from a
    // change of the filter.
    GfmvFileTreeView view(nullptr, &set, 0);
    EXPECT_EQ(view.GetCurrentPage(), GfmvFileTreeView::kListPage);
}

TEST(GfmvFileTreeViewTest, ExpansionStateWrittenAndStaleKeysRemoved) {
    ViewsTestSet fixture("ExpansionSet");
    MakeFolders(fixture);
    GfmFileManagerSet& set = fixture.Set();
    const std::string group = "ExpansionSet_TreeView";
    const std::vector<std::string> five = {fixture.Root(), fixture.Path("root/a"),
                                           fixture.Path("root/b"), fixture.Path("root/c"),
                                           fixture.Path("root/c/d")};
    {
        // The keys are looked at after this view is gone and without waiting for events, so
        // destroying it must leave the state written in full.
        GfmvFileTreeView view(nullptr, &set, 0);
        for (const std::string& path : five)
            Expand(view, path);
    }
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(HasKey(group, i)) << i;
    EXPECT_FALSE(HasKey(group, 5));
    {
        // Read back, then two folders are closed.
        GfmvFileTreeView view(nullptr, &set, 0);
        // The test expanded nothing in this second view, so the five open folders can have come
        // only from the stored keys.
        EXPECT_EQ(ExpandedPaths(view), std::set<std::string>(five.begin(), five.end()));
        Collapse(view, fixture.Path("root/a"));
        Collapse(view, fixture.Path("root/c/d"));
    }
    // The numbering has no gaps: with root/a and root/c/d closed, root, root/b and root/c take the
    // keys 0, 1 and 2, and the keys 3 and 4 have to go, or they would remain as leftovers of the
    // longer list.
    const std::string three[] = {fixture.Root(), fixture.Path("root/b"), fixture.Path("root/c")};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(KeyValue(group, i), three[i]) << i;
    EXPECT_FALSE(HasKey(group, 3));
    EXPECT_FALSE(HasKey(group, 4));
}

TEST(GfmvFileTreeViewTest, ThreeOfFiveKeepsKeysZeroToTwo) {
    ViewsTestSet fixture("ThreeOfFive");
    MakeFolders(fixture);
    GfmFileManagerSet& set = fixture.Set();
    const std::string group = "ThreeOfFive_TreeView";
    // Five keys stored earlier, two of them now stale.
    for (int i = 0; i < 5; ++i)
        SetPreference(kPrefLevelUser, GBuffer(group.c_str()),
                      GBuffer(("ExpansionState" + std::to_string(i)).c_str()),
                      Text(fixture.Path("gone" + std::to_string(i))));
    {
        GfmvFileTreeView view(nullptr, &set, 0);
        // The fixture made no folder named gone0 to gone4, so none of the five stored paths can
        // open anything and the view starts closed.
        EXPECT_TRUE(ExpandedPaths(view).empty());
        Expand(view, fixture.Root());
        Expand(view, fixture.Path("root/a"));
        Expand(view, fixture.Path("root/c"));
    }
    // The first three keys are overwritten: gone0 by root, gone1 by root/a and gone2 by root/c.
    // Keys 3 and 4 get no new value, so they disappear only if the save removes them.
    const std::string expected[] = {fixture.Root(), fixture.Path("root/a"), fixture.Path("root/c")};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(KeyValue(group, i), expected[i]) << i;
    EXPECT_FALSE(HasKey(group, 3));
    EXPECT_FALSE(HasKey(group, 4));
}

TEST(GfmvFileTreeViewTest, UnnamedSetKeepsNoState) {
    ViewsTestSet fixture;
    MakeFolders(fixture);
    GfmFileManagerSet& set = fixture.Set();
    {
        // A folder has to be open when the view goes away, as otherwise the missing key would
        // prove nothing.
        GfmvFileTreeView view(nullptr, &set, 0);
        Expand(view, fixture.Root());
    }
    EXPECT_FALSE(HasKey("_TreeView", 0));
}

TEST(GfmvFileTreeViewTest, ResortKeepsExactlyTheOpenFolders) {
    ViewsTestSet fixture;
    MakeFolders(fixture);
    GfmFileManagerSet& set = fixture.Set();
    // Sets a known mode before the view exists, so the toggle below is the one sort change the
    // view lives through.
    set.GetOrdering()->SetSortMode(0);
    GfmvFileTreeView view(nullptr, &set, 0);
    Expand(view, fixture.Root());
    Expand(view, fixture.Path("root/a"));
    Expand(view, fixture.Path("root/c"));
    const std::set<std::string> before = ExpandedPaths(view);
    // Three open folders are demanded first, since two empty sets would also compare equal. root/b
    // and root/c/d stay closed, so the comparison after the toggle catches a folder opened by the
    // resort as well as one closed by it.
    ASSERT_EQ(before.size(), 3u);
    set.GetOrdering()->ToggleSortMode();
    EXPECT_EQ(ExpandedPaths(view), before);
}

TEST(GfmvFileTreeViewTest, ContextMenuListsOnlyWhatIsAllowed) {
    ViewsTestSet fixture;
    fixture.Document("root/one.tdoc", "One");
    GfmFileManagerSet& set = fixture.Set();

    // Without commands, as in the select-file window: no menu.
    GfmvFileTreeView bare(nullptr, &set, 0);
    EXPECT_EQ(bare.BuildContextMenu(), nullptr);

    // New Group alone in its group appears directly, not as a one-entry submenu.
    GfmvFileTreeView groupOnly(
        nullptr, &set, GfmvFileDatabaseToolClient::kNewGroup | GfmvFileDatabaseToolClient::kEdit);
    std::unique_ptr<QMenu> menu = groupOnly.BuildContextMenu();
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> texts;
    // An action with a menu of its own would be a submenu, so null for each action shows that New
    // Group stands directly in the menu. Separators are left out of the compared texts.
    for (QAction* action : menu->actions()) {
        EXPECT_EQ(action->menu(), nullptr);
        if (!action->isSeparator())
            texts.push_back(action->text().toStdString());
    }
    // Nothing selected: Edit is not offered.
    EXPECT_EQ(texts, std::vector<std::string>{"New Group..."});
    EXPECT_EQ(menu->actions().last()->isSeparator(), true);
}

// The folders left open and the selection are written as they change, while the view lives: a
// program that ends without its clean quit keeps them.
TEST(GfmvFileTreeViewTest, OpenFoldersAndTheSelectionAreWrittenAsTheyChange) {
    ViewsTestSet fixture("WrittenAtOnce");
    MakeFolders(fixture);
    GfmFileManagerSet& set = fixture.Set();
    const GBuffer selection("WrittenAtOnce_Selection");
    GfmvFileTreeView view(nullptr, &set, 0);
    Expand(view, fixture.Root());
    Expand(view, fixture.Path("root/b"));
    // Key 1 appears once two folders are stored, root under 0 and root/b under 1. The write may
    // come some time after the expansion, so the check is repeated for up to 5000 milliseconds.
    UI_EXPECT_TRY_VERIFY(HasKey("WrittenAtOnce_TreeView", 1), 5000);
    EXPECT_FALSE(HasKey("WrittenAtOnce_TreeView", 2));
    EXPECT_EQ(KeyValue("WrittenAtOnce_TreeView", 1), fixture.Path("root/b"));

    ASSERT_TRUE(set.GetSelection()->SelectPath(Path(fixture.Path("root/b/doc.tdoc"))));
    UI_EXPECT_TRY_VERIFY(HasPreference(selection, GBuffer("Path0")), 5000);
    EXPECT_EQ(Utf8(GetPreferenceValue(selection, GBuffer("Path0"))),
              fixture.Path("root/b/doc.tdoc"));

    // Closing root/b leaves root alone under key 0, so key 1 has to go while the view is still
    // alive.
    Collapse(view, fixture.Path("root/b"));
    UI_EXPECT_TRY_VERIFY(!HasKey("WrittenAtOnce_TreeView", 1), 5000);
}
