// The list and tree views: what the flags word allows them, the double-click signal, the list's
// model chain that lives only while it is shown, and which drops from outside the tree accepts.
#include "filemanager/GfmReadOnlyFiles.h"
#include "filemanager/GfmtSelection.h"
#include "tests/ui/TryCompare.h"
#include "tests/ui/filemanagerviews/ViewsTestSet.h"
#include "ui/GQUIFileChoosers.h"
#include "ui/filemanagerviews/GfmvFileDatabaseToolClient.h"
#include "ui/filemanagerviews/GfmvFileTreeModel.h"
#include "ui/filemanagerviews/GfmvFileTreeModelFilter.h"
#include "ui/filemanagerviews/GfmvFileTreeView_List.h"
#include "ui/filemanagerviews/GfmvFileTreeView_Tree.h"
#include "ui/filemanagerviews/GfmvModule.h"
#include "ui/filemanagerviews/GfmvSetTools.h"

#include <gtest/gtest.h>

#include <QDragMoveEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <memory>
#include <string>
#include <unistd.h>

using namespace gfmtest;
using namespace viewstest;

namespace {

// Drag events reach the view only in a running drag; the test hands them over itself.
class ProbedTree : public GfmvFileTreeView_Tree {
public:
    using GfmvFileTreeView_Tree::dragMoveEvent;
    using GfmvFileTreeView_Tree::GfmvFileTreeView_Tree;
    // state() is protected in Qt, so the question has to be asked from a derived class.
    bool IsEditing() const { return state() == EditingState; }
};

// A tree view shown over the set, as the container makes it.
struct ShownTree {
    // The size leaves empty space below the last item, which the drop test points at, and the
    // expansion gives nested items a place in the view, so that visualRect works for them too.
    ShownTree(GfmFileManagerSet& set, int32_t flags)
        : model(GfmvToolsOfSet(&set), nullptr), tree(nullptr, &model, flags) {
        tree.resize(300, 400);
        tree.show();
        tree.expandAll();
    }
    // Looks in the model the view shows, not in the member model, because an index handed to a
    // view has to belong to that view's model.
    QModelIndex Index(const std::string& path) {
        return FindModelIndexOfPath(*tree.model(), Path(path), GfmvFileTreeModel::kPathRole);
    }
    // Declared ahead of the tree, which is given a pointer to it, so it is built first and
    // destroyed last.
    GfmvFileTreeModel model;
    ProbedTree tree;
};

// Forced: selecting what is already selected counts as done.
bool SelectOnly(GfmFileManagerSet& set, const std::string& path) {
    GTable<GPathName> paths;
    paths.Append(Path(path));
    return set.GetSelection()->SetSelection(paths, true);
}

} // namespace

TEST(GfmvFileTreeViewsTest, FlagsDecideSelectionAndDrops) {
    ViewsTestSet fixture;
    fixture.Document("root/one.tdoc", "One");
    GfmFileManagerSet& set = fixture.Set();
    struct Case {
        const char* name;
        int32_t flags;
        QAbstractItemView::SelectionMode mode;
        bool drops;
    };
    const Case cases[] = {
        {"properties and refresh only", 0x40004, QAbstractItemView::SingleSelection, false},
        {"multiple selection", GfmvFileDatabaseToolClient::kMultipleSelection,
         QAbstractItemView::ExtendedSelection, false},
        {"drag and drop", GfmvFileTreeView_Tree::kDragAndDrop, QAbstractItemView::SingleSelection,
         true},
        {"drops from outside", GfmvFileTreeView_Tree::kDropFromOutside,
         QAbstractItemView::SingleSelection, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShownTree shown(set, c.flags);
        EXPECT_EQ(shown.tree.selectionMode(), c.mode);
        EXPECT_EQ(shown.tree.acceptDrops(), c.drops);
        EXPECT_EQ(shown.tree.editTriggers(), QAbstractItemView::NoEditTriggers);
        GfmvFileTreeView_List list(nullptr, &shown.model, c.flags);
        EXPECT_EQ(list.selectionMode(), c.mode);
        // The list refuses drops in each case, also in the two where the tree with the same flags
        // takes them.
        EXPECT_FALSE(list.acceptDrops());
        EXPECT_EQ(list.dragDropMode(), QAbstractItemView::DragOnly);
    }
}

TEST(GfmvFileTreeViewsTest, DoubleClickOnAFileSignalsOnceAndOpensOnlyWithTheEditBit) {
    ViewsTestSet fixture;
    fixture.Folder("root/group");
    const std::string doc = fixture.Document("root/group/one.tdoc", "One");
    GfmFileManagerSet& set = fixture.Set();
    struct Case {
        const char* name;
        std::string path;
        int32_t flags;
        // Expected number of FileDoubleClicked signals, while opened counts the documents the
        // client was asked to open. The two are separate because a file signals with or without
        // the edit bit.
        int emitted;
        size_t opened;
    };
    const Case cases[] = {
        {"file without the edit bit", doc, 0, 1, 0},
        {"file with the edit bit", doc, GfmvFileDatabaseToolClient::kEdit, 1, 1},
        {"group", fixture.Path("root/group"), GfmvFileDatabaseToolClient::kEdit, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShownTree shown(set, c.flags);
        ASSERT_TRUE(SelectOnly(set, c.path));
        QSignalSpy spy(&shown.tree, &GfmvFileTreeView_Tree::FileDoubleClicked);
        // The client's record carries over from case to case, so a document opened in an earlier
        // one would be counted again without this.
        ViewsClient().mOpened.clear();
        // Emitting the view's own signal takes the place of the mouse, so the test needs no
        // coordinates and no click timing. For the group no signal follows although the edit bit
        // is set.
        emit shown.tree.doubleClicked(shown.Index(c.path));
        EXPECT_EQ(spy.count(), c.emitted);
        EXPECT_EQ(ViewsClient().mOpened.size(), c.opened);
    }
}

TEST(GfmvFileTreeViewsTest, KeysWithoutTheirBitsReachTheToolkit) {
    ViewsTestSet fixture;
    const std::string doc = fixture.Document("root/one.tdoc", "One");
    GfmFileManagerSet& set = fixture.Set();
    ShownTree shown(set, 0x40004);
    ASSERT_TRUE(set.GetSelection()->SelectPath(Path(doc)));
    ViewsClient().mOpened.clear();
    // With these flags Delete must not touch the file and Return must not open it. The checks
    // below cover the client, the selection and the disk, where access with F_OK returns 0 as long
    // as the file exists.
    QTest::keyClick(&shown.tree, Qt::Key_Delete);
    QTest::keyClick(&shown.tree, Qt::Key_Return);
    EXPECT_TRUE(ViewsClient().mOpened.empty());
    EXPECT_TRUE(set.GetSelection()->IsSelected(Path(doc)));
    EXPECT_EQ(::access(doc.c_str(), F_OK), 0);
}

TEST(GfmvFileTreeViewsTest, ListRebuildsItsModelsWhenShownAgain) {
    ViewsTestSet fixture;
    fixture.Folder("root/group");
    const std::string a = fixture.Document("root/group/a.tdoc", "A");
    const std::string b = fixture.Document("root/b.tdoc", "B");
    GfmFileManagerSet& set = fixture.Set();
    GfmvFileTreeModel model(GfmvToolsOfSet(&set), nullptr);
    GfmvFileTreeView_List list(nullptr, &model, 0);
    // The models are built on showing, not in the constructor, so GetFilter gives null until then
    // and callers have to be ready for that.
    EXPECT_EQ(list.GetFilter(), nullptr);
    list.show();
    ASSERT_NE(list.GetFilter(), nullptr);
    // Files only, folders left out.
    EXPECT_EQ(list.model()->rowCount(), 2);
    // Selected through the set while the list is shown. Hiding takes the list's models away and
    // the row selection with them, so after the second show the selected row has to be restored
    // from the set.
    ASSERT_TRUE(set.GetSelection()->SelectPath(Path(a)));
    list.hide();
    EXPECT_EQ(list.GetFilter(), nullptr);
    // Back on the toolkit's empty model.
    EXPECT_EQ(list.model(), nullptr);
    list.show();
    ASSERT_NE(list.GetFilter(), nullptr);
    const QModelIndexList selected = list.selectionModel()->selectedIndexes();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0].data(GfmvFileTreeModel::kPathRole).toString().toStdString(), a);
}

TEST(GfmvFileTreeViewsTest, DropsFromOutside) {
    ViewsTestSet fixture;
    fixture.Folder("root/open");
    fixture.Folder("root/locked");
    fixture.Document("root/open/a.tdoc", "A");
    fixture.Document("root/locked/b.tdoc", "B");
    const std::string outside = fixture.Document("new.tdoc", "New");
    GfmFileManagerSet& set = fixture.Set();
    // The read-only mark lives in a singleton that outlasts the fixture, so it is taken back at
    // the end of the test.
    GfmReadOnlyFiles::Instance().SetReadOnly(Path(fixture.Path("root/locked")), true);

    struct Case {
        const char* name;
        int32_t flags;
        std::string target; // empty: no item under the pointer
        bool uriList;
        bool accepted;
    };
    const Case cases[] = {
        {"writable folder", GfmvFileTreeView_Tree::kDropFromOutside, fixture.Path("root/open"),
         true, true},
        {"read-only folder", GfmvFileTreeView_Tree::kDropFromOutside, fixture.Path("root/locked"),
         true, false},
        {"drag and drop inside only", GfmvFileTreeView_Tree::kDragAndDrop,
         fixture.Path("root/open"), true, false},
        {"no file list", GfmvFileTreeView_Tree::kDropFromOutside, fixture.Path("root/open"), false,
         false},
        {"nothing under the pointer", GfmvFileTreeView_Tree::kDropFromOutside, "", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShownTree shown(set, c.flags);
        // The point for the case without a target: 5 pixels from the left and 2 above the lower
        // edge, below the last row. In a viewport 380 pixels high that is y = 378.
        QPoint point(5, shown.tree.viewport()->height() - 2);
        if (!c.target.empty()) {
            const QModelIndex index = shown.Index(c.target);
            ASSERT_TRUE(index.isValid());
            point = shown.tree.visualRect(index).center();
        }
        // Checks the premise both ways: a named target has an item under the point and the empty
        // one has none, so a refusal there cannot come from a folder hit by chance.
        ASSERT_EQ(shown.tree.indexAt(point).isValid(), !c.target.empty());
        QMimeData data;
        if (c.uriList)
            data.setUrls({QUrl::fromLocalFile(QString::fromStdString(outside))});
        else
            data.setText(QStringLiteral("text"));
        // The source offers both copying and moving, so the copy demanded for an accepted drop is
        // the tree's choice. The event keeps just a pointer to the data, which therefore has to
        // outlive it.
        QDragMoveEvent move(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                            Qt::NoModifier);
        shown.tree.dragMoveEvent(&move);
        EXPECT_EQ(move.isAccepted(), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(move.dropAction(), Qt::CopyAction);
        }
    }
    GfmReadOnlyFiles::Instance().SetReadOnly(Path(fixture.Path("root/locked")), false);
}

TEST(GfmvFileTreeViewsTest, RenameMessageOpensTheEditorOnlyOnAShownPath) {
    ViewsTestSet fixture;
    const std::string doc = fixture.Document("root/one.tdoc", "One");
    GfmFileManagerSet& set = fixture.Set();
    ShownTree shown(set, 0);
    // The path without an item comes first, because once an editor is open the state could no
    // longer show that this message was ignored.
    GSignal<GPathName>::Get(kGfmvStartRenameSignal)->Send(Path(fixture.Path("root/none.tdoc")));
    EXPECT_FALSE(shown.tree.IsEditing());
    GSignal<GPathName>::Get(kGfmvStartRenameSignal)->Send(Path(doc));
    EXPECT_TRUE(shown.tree.IsEditing());
    // An open editor counts as the widget of its index, so this shows that it opened on the named
    // row and not on another.
    EXPECT_NE(shown.tree.indexWidget(shown.Index(doc)), nullptr);

    // A hidden view leaves the message alone.
    ShownTree hidden(set, 0);
    hidden.tree.hide();
    GSignal<GPathName>::Get(kGfmvStartRenameSignal)->Send(Path(doc));
    EXPECT_FALSE(hidden.tree.IsEditing());
}
