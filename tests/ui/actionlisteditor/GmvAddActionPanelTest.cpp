// The library panel of the action-list editor and its two views: kind buttons and search,
// enabling of the add button and the menus, keys, drags of action ids and favourite drops.

#include "ui/actionlisteditor/GmvAddActionPanel.h"

#include "actiontool/GmtActionCategories.h"
#include "actiontool/GmtActionTool.h"
#include "core/files/GPathName.h"
#include "core/settings/GPreferences.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "ui/GBQSearchField.h"
#include "ui/GQUIStringTable.h"
#include "ui/actionlisteditor/GmvActionIDDrag.h"
#include "ui/actionlisteditor/GmvAddActionListModels.h"
#include "ui/actionlisteditor/GmvAddActionTreeView.h"
#include "visitors/document/GOVDocumentVisitors.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/output/GOVOutputVisitors.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

namespace {

const GBuffer kGmvAddActionPanelGroup("AddActionListTreeSettings");

// Copies the table into a vector, which the expectations can compare and print. An empty table
// gives an empty vector.
std::vector<int32_t> GmvAddActionPanelIDs(const GTable<int32_t>& table) {
    return std::vector<int32_t>(table.GetElements(), table.GetElements() + table.GetCount());
}

// The length is passed along, so bytes of value zero inside the buffer are copied too instead of
// ending the text.
QByteArray GmvAddActionPanelBytes(const GBuffer& buffer) {
    return QByteArray(buffer.Data(), buffer.Length());
}

// Every test starts with empty favourites and recents kept in the preferences.
class GmvAddActionPanelTest : public ::testing::Test {
protected:
    // Stored favourites and recents are removed before the tool is made, so it starts without
    // them. The panel is not built here but at the first call of Panel().
    void SetUp() override {
        Reset();
        RegisterActionCategoryTexts();
        GOVInstallDocumentVisitors();
        GOVInstallOutputVisitors();
        ASSERT_TRUE(GOVLibraryStartup());
        mTool = std::make_shared<GmtActionTool>();
    }
    // The panel works on the tool, so it is destroyed first, then the tool, and only then the
    // library and the visitors behind them. The final Reset removes what the test stored.
    void TearDown() override {
        mPanel.reset();
        mTool.reset();
        GOVLibraryShutdown();
        GOVRemoveOutputVisitors();
        GOVRemoveDocumentVisitors();
        Reset();
    }
    // The paths belong to the class and outlast a single tool, so clearing the preference entries
    // alone would not bring back the starting state.
    static void Reset() {
        GmtActionTool::SetFavoritesPath(GPathName());
        GmtActionTool::SetRecentsPath(GPathName());
        RemovePreferenceAtLevel(kPrefLevelUser, kGmvAddActionPanelGroup, GBuffer("Favorites"));
        RemovePreferenceAtLevel(kPrefLevelUser, kGmvAddActionPanelGroup, GBuffer("Recent"));
    }
    // Builds the panel at the first call and returns the same one afterwards. It gets a fixed size
    // and is shown because the tests click its buttons and ask for the places of rows, which need
    // a layout.
    GmvAddActionPanel& Panel() {
        if (!mPanel) {
            mPanel = std::make_unique<GmvAddActionPanel>(nullptr, mTool);
            mPanel->resize(400, 600);
            mPanel->show();
        }
        return *mPanel;
    }
    // The category tree's "All" folder, its first topic and that topic's actions.
    static QModelIndex All(const GmvAddActionTreeView& view) { return view.model()->index(2, 0); }
    // The first topic with at least three actions.
    static QModelIndex Topic(const GmvAddActionTreeView& view) {
        const QModelIndex all = All(view);
        for (int row = 0; row < view.model()->rowCount(all); ++row) {
            const QModelIndex topic = view.model()->index(row, 0, all);
            if (view.model()->rowCount(topic) >= 3)
                return topic;
        }
        // Reached when no topic shows enough rows. Qt models read an invalid index as their root.
        return QModelIndex();
    }
    static QModelIndex TopicAction(const GmvAddActionTreeView& view, int row) {
        return view.model()->index(row, 0, Topic(view));
    }
    // Folder rows carry no id and give 0 here.
    static int32_t IdOf(const QModelIndex& index) { return index.data(Qt::UserRole).toInt(); }
    // Selects the rows one after the other, after clearing, so the order of the vector becomes the
    // order of selection. Tests that expect ids in selection order depend on this.
    static void Select(GmvAddActionTreeView& view, const std::vector<QModelIndex>& indexes) {
        view.selectionModel()->clearSelection();
        for (const QModelIndex& index : indexes)
            view.selectionModel()->select(index,
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    std::shared_ptr<GmtActionTool> mTool;
    std::unique_ptr<GmvAddActionPanel> mPanel;
};

TEST_F(GmvAddActionPanelTest, KindButtonsSetTheFilterBits) {
    GmvAddActionPanel& panel = Panel();
    // The group returns its buttons in the order in which they were added, with "All" at index 0.
    const QList<QAbstractButton*> buttons = panel.GetKindButtons()->buttons();
    ASSERT_EQ(buttons.size(), 6);
    EXPECT_TRUE(panel.GetKindButtons()->exclusive());
    EXPECT_TRUE(buttons[0]->isChecked());
    EXPECT_EQ(panel.GetKindFilter(), 63);
    const struct {
        const char* tooltip;
        int32_t bits;
    } cases[] = {{"Selections", 1}, {"Changes", 2},   {"Checks", 4},
                 {"Informs", 8},    {"Settings", 32}, {"All", 63}};
    // Maps each case to its button: "Selections" is button 1 and "All" is button 0. "All" comes
    // last because it is checked at the start, so its click has a real change to make, from 32
    // back to 63.
    const int order[] = {1, 2, 3, 4, 5, 0};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(cases[i].tooltip);
        QAbstractButton* button = buttons[order[i]];
        EXPECT_EQ(button->toolTip().toStdString(), cases[i].tooltip);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(panel.GetKindFilter(), cases[i].bits);
        // The shown view (the category tree while nothing is searched) follows the click.
        EXPECT_EQ(panel.GetCurrentView(), panel.GetCategoryTree());
        EXPECT_EQ(panel.GetCategoryTree()->GetFilter()->GetKindFlags(), cases[i].bits);
    }
    const QList<QAction*> menu = panel.GetManageMenu()->actions();
    // The manage menu offers adding to the favourites before removing from them. The context menu
    // of the view has these two the other way round.
    ASSERT_EQ(menu.size(), 3);
    EXPECT_EQ(menu[0]->text().toStdString(), "Add to Action List");
    EXPECT_EQ(menu[1]->text().toStdString(), "Add to Favorites");
    EXPECT_EQ(menu[2]->text().toStdString(), "Remove from Favorites");
    EXPECT_EQ(panel.GetManageButton()->toolTip().toStdString(), "Manage...");
    EXPECT_EQ(panel.GetImportButton()->toolTip().toStdString(), "Import Action List...");
    EXPECT_EQ(panel.GetAddButton()->toolTip().toStdString(), "Add to Action List");
    // Searches leave no history.
    panel.GetSearchField()->SetText(QStringLiteral("line"));
    panel.GetSearchField()->SetText(QString());
    EXPECT_TRUE(panel.GetSearchField()->GetHistory().isEmpty());
    // The search field asks for a width of 120 and may grow with the panel up to 250.
    EXPECT_EQ(panel.GetSearchField()->maximumWidth(), 250);
    EXPECT_EQ(panel.GetSearchField()->sizeHint().width(), 120);
}

TEST_F(GmvAddActionPanelTest, SearchTextSwitchesTheViewAndOnlyTheShownViewIsFiltered) {
    GmvAddActionPanel& panel = Panel();
    GmvAddActionTreeView* tree = panel.GetCategoryTree();
    GmvAddActionTreeView* list = panel.GetSearchList();
    EXPECT_EQ(panel.GetCurrentView(), tree);
    // A single letter is enough to swap the category tree for the flat search list.
    panel.GetSearchField()->SetText(QStringLiteral("l"));
    EXPECT_EQ(panel.GetCurrentView(), list);
    EXPECT_EQ(list->GetFilter()->filterRegExp().pattern().toStdString(), "l");
    EXPECT_EQ(list->GetFilter()->GetKindFlags(), 63);
    // Checks while searching: the list is filtered, the hidden tree keeps its old bits.
    QTest::mouseClick(panel.GetKindButtons()->buttons()[3], Qt::LeftButton);
    // Button 3 is "Checks" with bit 4. Only the view on show is told, so the tree still has 63
    // from before.
    EXPECT_EQ(list->GetFilter()->GetKindFlags(), 4);
    EXPECT_EQ(tree->GetFilter()->GetKindFlags(), 63);
    // Compares with 4 exactly, not by a mask, so an action that had a further kind bit would fail
    // here.
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const int32_t id = IdOf(list->model()->index(row, 0));
        EXPECT_EQ(KindFlagOfActionID(id), 4) << id;
    }
    // Clearing the text shows the tree again, now with the checked kind.
    panel.GetSearchField()->SetText(QString());
    EXPECT_EQ(panel.GetCurrentView(), tree);
    // The tree missed the click while it was hidden, so it has to receive the current kind at the
    // moment it is shown again.
    EXPECT_EQ(tree->GetFilter()->GetKindFlags(), 4);
    // The list, now hidden, is left alone in the same way and keeps its last search text.
    EXPECT_EQ(list->GetFilter()->filterRegExp().pattern().toStdString(), "l");
}

// Selections of the category tree: what the panel, its menu and the view's context menu offer.
TEST_F(GmvAddActionPanelTest, EnablingFollowsTheSelectionAndTheFavourites) {
    GmvAddActionPanel& panel = Panel();
    GmvAddActionTreeView& tree = *panel.GetCategoryTree();
    // The topic is opened so that the rows chosen below are really on show in the view.
    tree.expand(Topic(tree));
    ASSERT_GE(tree.model()->rowCount(Topic(tree)), 3);
    const QModelIndex a = TopicAction(tree, 0);
    const QModelIndex b = TopicAction(tree, 1);
    const QModelIndex c = TopicAction(tree, 2);
    // a and b become favourites and c does not, which gives the cases a pure selection of either
    // sort and a mixed one.
    mTool->AddFavorite(IdOf(a));
    mTool->AddFavorite(IdOf(b));
    // The first three flags are for the panel's button and menu, which stay visible and are greyed
    // out. The other three are for the view's context menu, whose entries are hidden instead.
    struct Case {
        const char* name;
        std::vector<QModelIndex> selection;
        bool add, addFavourite, removeFavourite;
        bool contextAdd, contextRemove, contextAddFavourite;
    };
    // Adding to the favourites needs a selection without favourites, and removing needs one made
    // of favourites alone, so a mix of both offers neither. Category rows do not count: a
    // favourite with a category row behaves like favourites alone.
    const Case cases[] = {
        {"nothing", {}, false, false, false, false, false, false},
        {"only a category row", {Topic(tree)}, false, false, false, false, false, false},
        {"one other action", {c}, true, true, false, true, false, true},
        {"two favourites", {a, b}, true, false, true, true, true, false},
        {"two favourites and another", {a, b, c}, true, false, false, true, false, false},
        {"a favourite and a category row", {a, Topic(tree)}, true, false, true, true, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Select(tree, k.selection);
        EXPECT_EQ(panel.GetAddButton()->isEnabled(), k.add);
        EXPECT_EQ(panel.GetMenuAddAction()->isEnabled(), k.add);
        EXPECT_EQ(panel.GetMenuAddFavoriteAction()->isEnabled(), k.addFavourite);
        EXPECT_EQ(panel.GetMenuRemoveFavoriteAction()->isEnabled(), k.removeFavourite);
        EXPECT_EQ(tree.GetAddAction()->isVisible(), k.contextAdd);
        EXPECT_EQ(tree.GetRemoveFavoriteAction()->isVisible(), k.contextRemove);
        EXPECT_EQ(tree.GetAddFavoriteAction()->isVisible(), k.contextAddFavourite);
        // A new spy in each round starts at zero, so the counts of the cases do not add up.
        QSignalSpy adds(&panel, &GmvAddActionPanel::Message_AddActions);
        QTest::mouseClick(panel.GetAddButton(), Qt::LeftButton);
        // Calls the panel directly, past the disabled button, so the panel itself must refuse a
        // selection without actions. With actions, the click and this call send one message each,
        // which makes 2, however many rows are selected.
        panel.AddSelectedActionsToActionListEditorWindow();
        EXPECT_EQ(adds.count(), k.add ? 2 : 0);
    }
    const QList<QAction*> context = tree.actions();
    ASSERT_EQ(context.size(), 3);
    EXPECT_EQ(context[0]->text().toStdString(), "Add to Action List");
    EXPECT_EQ(context[1]->text().toStdString(), "Remove from Favorites");
    EXPECT_EQ(context[2]->text().toStdString(), "Add to Favorites");
}

TEST_F(GmvAddActionPanelTest, SelectedIDsAreDistinctActionsInSelectionOrder) {
    GmvAddActionPanel& panel = Panel();
    GmvAddActionTreeView& tree = *panel.GetCategoryTree();
    // a is taken from row 1 and b from row 0, so the order of selection differs from the order on
    // screen and the result shows which of the two is used.
    const QModelIndex a = TopicAction(tree, 1);
    const QModelIndex b = TopicAction(tree, 0);
    mTool->AddFavorite(IdOf(a));
    // The same action under "Favorites" and under its topic counts once.
    const QModelIndex favourite = tree.model()->index(0, 0, tree.model()->index(0, 0));
    ASSERT_EQ(IdOf(favourite), IdOf(a));
    // Five rows are selected, but the two folders have no id and the favourite repeats a, so just
    // a and b remain.
    Select(tree, {a, Topic(tree), b, favourite, All(tree)});
    GTable<int32_t> ids;
    // A leftover entry in the table shows that the call replaces the contents instead of adding to
    // them.
    ids.Append(99);
    panel.GetSelectedActionIDs(ids);
    EXPECT_EQ(GmvAddActionPanelIDs(ids), (std::vector<int32_t>{IdOf(a), IdOf(b)}));
    // The hidden search list's selection does not count.
    Select(*panel.GetSearchList(), {panel.GetSearchList()->model()->index(5, 0)});
    panel.GetSelectedActionIDs(ids);
    EXPECT_EQ(GmvAddActionPanelIDs(ids), (std::vector<int32_t>{IdOf(a), IdOf(b)}));
}

TEST_F(GmvAddActionPanelTest, MenuFavouritesAndTheImportButton) {
    GmvAddActionPanel& panel = Panel();
    GmvAddActionTreeView& tree = *panel.GetCategoryTree();
    const QModelIndex a = TopicAction(tree, 0);
    const QModelIndex b = TopicAction(tree, 1);
    Select(tree, {a, b});
    // Triggering a disabled QAction does nothing, so the result also shows that the entry was
    // enabled for this selection.
    panel.GetMenuAddFavoriteAction()->trigger();
    EXPECT_EQ(GmvAddActionPanelIDs(mTool->GetFavorites()),
              (std::vector<int32_t>{IdOf(a), IdOf(b)}));
    // The new favourites must appear as rows in the tree too, not just in the tool.
    EXPECT_EQ(tree.model()->rowCount(tree.model()->index(0, 0)), 2);
    // The same selection is now offered for removal only.
    EXPECT_FALSE(panel.GetMenuAddFavoriteAction()->isEnabled());
    EXPECT_TRUE(panel.GetMenuRemoveFavoriteAction()->isEnabled());
    // The selection is still a and b. Since both are favourites by now, the opposite entry takes
    // them out again without a new selection.
    panel.GetMenuRemoveFavoriteAction()->trigger();
    EXPECT_TRUE(GmvAddActionPanelIDs(mTool->GetFavorites()).empty());
    QSignalSpy imports(&panel, &GmvAddActionPanel::Message_AddActionList);
    QTest::mouseClick(panel.GetImportButton(), Qt::LeftButton);
    EXPECT_EQ(imports.count(), 1);
}

TEST_F(GmvAddActionPanelTest, KeysOfTheViews) {
    GmvAddActionPanel& panel = Panel();
    GmvAddActionTreeView& tree = *panel.GetCategoryTree();
    GmvAddActionTreeView& list = *panel.GetSearchList();
    const QModelIndex a = TopicAction(tree, 0);
    const QModelIndex b = TopicAction(tree, 1);
    // The favourite has to exist before its row under "Favorites" can be looked up in the next
    // line.
    mTool->AddFavorite(IdOf(a));
    const QModelIndex favourite = tree.model()->index(0, 0, tree.model()->index(0, 0));
    const QModelIndex listed = list.model()->index(0, 0);
    // The first row of the search list is made a favourite as well. Delete in that list then has
    // something it could remove, and the case shows that it does not.
    mTool->AddFavorite(IdOf(listed));
    const std::vector<int32_t> before = GmvAddActionPanelIDs(mTool->GetFavorites());
    // The last two fields give the number of add signals and the complete list of favourites
    // expected after the key.
    struct Case {
        const char* name;
        GmvAddActionTreeView* view;
        std::vector<QModelIndex> selection;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int adds;
        std::vector<int32_t> favouritesAfter;
    };
    // The cases run on one tool without a reset. The one that really removes a favourite stands
    // last, because the others expect the favourites unchanged.
    const Case cases[] = {
        {"Return on an action", &tree, {b}, Qt::Key_Return, Qt::NoModifier, 1, before},
        {"Enter on the keypad", &tree, {b}, Qt::Key_Enter, Qt::KeypadModifier, 1, before},
        {"Shift+Return", &tree, {b}, Qt::Key_Return, Qt::ShiftModifier, 0, before},
        {"Return on a category", &tree, {Topic(tree)}, Qt::Key_Return, Qt::NoModifier, 0, before},
        {"Delete on a non-favourite", &tree, {b}, Qt::Key_Delete, Qt::NoModifier, 0, before},
        {"Delete in the search list", &list, {listed}, Qt::Key_Delete, Qt::NoModifier, 0, before},
        {"Delete on a favourite",
         &tree,
         {favourite},
         Qt::Key_Delete,
         Qt::NoModifier,
         0,
         {IdOf(listed)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select(*c.view, c.selection);
        QSignalSpy adds(c.view, &GmvAddActionTreeView::AddToAction);
        // The key goes straight to the view named in the case, so the search list gets its Delete
        // although the panel is showing the tree.
        QTest::keyClick(c.view, c.key, c.modifiers);
        EXPECT_EQ(adds.count(), c.adds);
        EXPECT_EQ(GmvAddActionPanelIDs(mTool->GetFavorites()), c.favouritesAfter);
    }
}

TEST_F(GmvAddActionPanelTest, DoubleClickAddsOnlyActions) {
    GmvAddActionPanel& panel = Panel();
    GmvAddActionTreeView& tree = *panel.GetCategoryTree();
    QSignalSpy adds(&panel, &GmvAddActionPanel::Message_AddActions);
    Select(tree, {Topic(tree)});
    // The call has no position to go by. What is selected decides, and a category row must not
    // send anything.
    tree.DoubleClicked();
    EXPECT_EQ(adds.count(), 0);
    Select(tree, {TopicAction(tree, 0)});
    tree.DoubleClicked();
    EXPECT_EQ(adds.count(), 1);
}

TEST_F(GmvAddActionPanelTest, DragCarriesTheSelectedActionIDsAsTheLibrarysStringTable) {
    GmvAddActionPanel& panel = Panel();
    GmvAddActionTreeView& tree = *panel.GetCategoryTree();
    const QModelIndex a = TopicAction(tree, 0);
    const QModelIndex b = TopicAction(tree, 1);
    Select(tree, {Topic(tree)});
    // A selection of folders alone gives no data at all, rather than data with an empty table of
    // ids.
    EXPECT_EQ(tree.MakeDragData(), nullptr);
    // The folder between the two actions has to be skipped, and b must stay ahead of a because it
    // was selected first.
    Select(tree, {b, Topic(tree), a});
    // MakeDragData leaves the object to its caller, hence the unique_ptr.
    std::unique_ptr<QMimeData> data(tree.MakeDragData());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->formats(), QStringList{"ostrivo/actionidtable"});
    GTable<GString> texts;
    // Ids travel as decimal texts: an action 4700 would be the string "4700" in the table.
    texts.Append(GString(std::to_string(IdOf(b)).c_str()));
    texts.Append(GString(std::to_string(IdOf(a)).c_str()));
    // Compared byte for byte with the library's own string table writer, so that order, count and
    // format all have to agree.
    EXPECT_EQ(data->data(QStringLiteral("ostrivo/actionidtable")),
              GmvAddActionPanelBytes(WriteStringTableBytes(texts)));
}

// Drag moves over the category tree: only the "Favorites" rows take action ids.
TEST_F(GmvAddActionPanelTest, DragMovesAreAcceptedOverFavouritesOnly) {
    GmvAddActionPanel& panel = Panel();
    GmvAddActionTreeView& tree = *panel.GetCategoryTree();
    // Makes one favourite, so that a row inside the folder can be tested as well as the folder
    // itself.
    mTool->AddFavorite(IdOf(TopicAction(tree, 0)));
    // A row in a closed folder has no place on screen, and the drag needs a point inside the
    // favourite's row.
    tree.expand(tree.model()->index(0, 0));
    const QModelIndex favourites = tree.model()->index(0, 0);
    const QModelIndex favourite = tree.model()->index(0, 0, favourites);
    GTable<int32_t> ids;
    ids.Append(IdOf(TopicAction(tree, 1)));
    std::unique_ptr<QMimeData> data(MakeActionIDMimeData(ids));
    QMimeData files;
    // Another format over the right folder: the last case shows that the place alone is not enough
    // for a move to be accepted.
    files.setData(QStringLiteral("ostrivo/filetable"), QByteArray("\xff\xfe", 2));
    struct Case {
        const char* name;
        QModelIndex target;
        const QMimeData* data;
        bool accepted;
    };
    const Case cases[] = {
        {"the Favorites folder", favourites, data.get(), true},
        {"a favourite", favourite, data.get(), true},
        {"a topic folder", Topic(tree), data.get(), false},
        {"the All folder", All(tree), data.get(), false},
        {"Favorites, but files", favourites, &files, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // visualRect is given in coordinates of the viewport, which is why the events below go to
        // the viewport and not to the view.
        const QPoint at = tree.visualRect(c.target).center();
        // Moves reach only the widget that took the drag's entry.
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::LinkAction, data.get(), Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(tree.viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction | Qt::LinkAction, c.data, Qt::LeftButton,
                            Qt::NoModifier);
        // The event starts with the opposite of the expected answer. A handler that left it
        // untouched would fail in each case, whether a yes or a no is expected.
        move.setAccepted(!c.accepted);
        QCoreApplication::sendEvent(tree.viewport(), &move);
        EXPECT_EQ(move.isAccepted(), c.accepted);
        // Leaving ends the drag for the application, so that no later event goes to this view.
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(tree.viewport(), &leave);
    }
}

TEST_F(GmvAddActionPanelTest, FavouritesDropsCountOnlyFromTheSameView) {
    GmvAddActionPanel& panel = Panel();
    GmvAddActionTreeView& tree = *panel.GetCategoryTree();
    const int32_t a = IdOf(TopicAction(tree, 0));
    const int32_t b = IdOf(TopicAction(tree, 1));
    mTool->AddFavorite(a);
    GTable<int32_t> ids;
    // b is new and a is already a favourite, so a drop that counts must append b and must not list
    // a twice: {a} becomes {a, b}.
    ids.Append(b);
    ids.Append(a);
    std::unique_ptr<QMimeData> data(MakeActionIDMimeData(ids));
    // A drop is described by the object it came from and the action proposed. The expected results
    // are the favourites afterwards and the number of change signals.
    struct Case {
        const char* name;
        const QObject* source;
        Qt::DropAction action;
        std::vector<int32_t> favourites;
        int notices;
    };
    // The favourites carry over from case to case. Foreign sources and moves leave {a}, the copy
    // makes it {a, b}, and the link after it finds nothing to add but still sends its signal.
    const Case cases[] = {
        {"from the search list", panel.GetSearchList(), Qt::CopyAction, {a}, 0},
        {"from outside", nullptr, Qt::CopyAction, {a}, 0},
        {"same view, move", &tree, Qt::MoveAction, {a}, 0},
        {"same view, copy", &tree, Qt::CopyAction, {a, b}, 1},
        {"same view, link, again", &tree, Qt::LinkAction, {a, b}, 1},
    };
    // The middle of the "Favorites" folder row, a place where dropping is allowed, so a refusal
    // below comes from the source or the action.
    const QPoint at = tree.visualRect(tree.model()->index(0, 0)).center();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy changed(&tree, &GmvAddActionTreeView::FavoritesChanged);
        // A built event proposes the first of its possible actions.
        QDropEvent proposed(at, c.action, data.get(), Qt::LeftButton, Qt::NoModifier);
        // The event is accepted beforehand, so the expectation two lines on proves that HandleDrop
        // itself turns this off, even for the drops that it carries out.
        proposed.accept();
        tree.HandleDrop(c.source, &proposed);
        EXPECT_FALSE(proposed.isAccepted());
        EXPECT_EQ(GmvAddActionPanelIDs(mTool->GetFavorites()), c.favourites);
        EXPECT_EQ(changed.count(), c.notices);
    }
    // The "Favorites" folder shows the dropped action as a row of its own.
    EXPECT_EQ(tree.model()->rowCount(tree.model()->index(0, 0)), 2);
    // A real drop event from no drag of ours changes nothing either.
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    // The view must have seen the drag enter before a drop event can reach it, so the entry is
    // sent first.
    QCoreApplication::sendEvent(tree.viewport(), &enter);
    QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree.viewport(), &drop);
    EXPECT_FALSE(drop.isAccepted());
    // Still a and b in the same order, although the data held both ids and the drop was on the
    // right folder.
    EXPECT_EQ(GmvAddActionPanelIDs(mTool->GetFavorites()), (std::vector<int32_t>{a, b}));
}

} // namespace
