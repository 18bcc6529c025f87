/*
 * Drives a GQUIListBuilder through its real child widgets and checks what each action does to the
 * two lists, their current rows and the reported destination. The Builder helper fills the lists,
 * finds the child widgets by object name and records what ValueChanged delivers. Tables of cases
 * run one action or one pair of current rows each on a builder of their own, so no case depends on
 * the one before. The drag tests at the end send drop events by hand or move a row in the list's
 * model, as no real drag runs here.
 */
#include "ui/paneframework/widgets/GQUIListBuilder.h"

#include "tests/ui/WidgetDriving.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gquilistbuildertest {

// Reads the rows from top to bottom, so a comparison with the result checks the order as well as
// the entries.
QStringList Texts(const QListWidget* list) {
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// A builder with the lists, buttons and reports at hand, filled as the transparency pane fills
// it: the available texts first, then the chosen ones.
class Builder {
public:
    // The source may be given the full set of texts, since SetDestinationItems takes those it is
    // given out of the source. With the source A, B, C and the destination B, the source list ends
    // as A, C.
    Builder(const QStringList& source, const QStringList& destination, bool orderable = true)
        : mBuilder(nullptr, QStringLiteral("Available"), QStringLiteral("Selected"), orderable) {
        mBuilder.SetSourceItems(source);
        mBuilder.SetDestinationItems(destination);
        // Connected after both lists are filled, so mReports holds only what is emitted later. The
        // signal passes its list by reference and push_back stores a copy, so a later change of
        // the sender's list can't alter a record.
        QObject::connect(&mBuilder, &GQUIListBuilder::ValueChanged,
                         [this](QStringList& items) { mReports.push_back(items); });
    }

    // Like the two lookups below, this searches by object name and gives null when no child has
    // that name, so renaming a child in the builder breaks these tests.
    QListWidget* Source() { return mBuilder.findChild<QListWidget*>(QStringLiteral("SourceList")); }
    QListWidget* Destination() {
        return mBuilder.findChild<QListWidget*>(QStringLiteral("DestinationList"));
    }
    QPushButton* Button(const char* name) {
        return mBuilder.findChild<QPushButton*>(QLatin1String(name));
    }
    // ASSERT_TRUE needs a function that returns void. Its failure ends Show alone, and the calling
    // test runs on with the failure recorded.
    void Show() {
        mBuilder.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mBuilder));
    }
    // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to the
    // list widget itself. The row must exist, as the click is aimed at the centre of its
    // rectangle.
    void DoubleClick(QListWidget* list, int row) {
        uitest::DoubleClickAt(list->viewport(), list->visualItemRect(list->item(row)).center());
    }

    GQUIListBuilder mBuilder;
    // One element for each ValueChanged, oldest first, holding the whole destination list and not
    // just the entry that moved.
    std::vector<QStringList> mReports;
};

const QStringList kABC = {"A", "B", "C"};

// After filling, both lists have their first entry current. The later tests start from this state,
// so a change here alters what their clicks act on.
TEST(GQUIListBuilderTest, SetDestinationItemsTakesThemOutOfTheSourceSilently) {
    Builder b(kABC, {"B"});
    EXPECT_EQ(Texts(b.Source()), QStringList({"A", "C"}));
    EXPECT_EQ(Texts(b.Destination()), QStringList({"B"}));
    EXPECT_EQ(b.Destination()->currentRow(), 0);
    EXPECT_EQ(b.Source()->currentRow(), 0);
    EXPECT_TRUE(b.mReports.empty());
    // Equal texts only: case counts.
    Builder exact(kABC, {"b", "C"});
    EXPECT_EQ(Texts(exact.Source()), QStringList({"A", "B"}));
    // "b" enters the destination although no source entry equals it. B stays in the source, and C
    // alone is taken out.
    EXPECT_EQ(Texts(exact.Destination()), QStringList({"b", "C"}));
    EXPECT_EQ(exact.Source()->currentRow(), 0);

    QStringList titles;
    // findChildren searches at any depth, so the titles are found wherever the layout puts them.
    // The checks ask for containment, which allows further labels in any order.
    for (const QLabel* label : b.mBuilder.findChildren<QLabel*>())
        titles << label->text();
    EXPECT_TRUE(titles.contains(QStringLiteral("Available")));
    EXPECT_TRUE(titles.contains(QStringLiteral("Selected")));
    const struct {
        const char* button;
        const char* tip;
    } tips[] = {{"AddButton", "Add ->"},
                {"SwapButton", "<- Swap ->"},
                {"RemoveButton", "<- Remove"},
                {"UpButton", "Move Up"},
                {"DownButton", "Move Down"}};
    for (const auto& t : tips) {
        SCOPED_TRACE(t.button);
        // Ends the test at a missing button, because the next two lines use the pointer.
        ASSERT_NE(b.Button(t.button), nullptr);
        EXPECT_EQ(b.Button(t.button)->toolTip(), QLatin1String(t.tip));
        EXPECT_FALSE(b.Button(t.button)->icon().isNull());
    }
}

// From the source [A, C] with A current and the destination [B] with B current.
TEST(GQUIListBuilderTest, UserActionsMoveEntriesAndReportTheDestination) {
    const struct {
        const char* name;
        // Takes the builder by reference, so an action can first choose another current row and
        // then click.
        std::function<void(Builder&)> act;
        // An entry that Add or Remove moves goes to the end of the other list: Remove turns A, C
        // into A, C, B, although B stood between them in the full set. Swap instead puts each
        // entry in the other's row, so A, C and B become B, C and A.
        QStringList source;
        QStringList destination;
        // The moved entry becomes current where it arrives, for example B in source row 2 after
        // Remove. In the list it left, another entry becomes current, and -1 stands for none
        // because the list is now empty.
        int sourceRow;
        int destinationRow;
        // An empty vector expects no report at all, while {{}} expects exactly one report whose
        // list is empty, as when the only destination entry is removed.
        std::vector<QStringList> reports;
    } cases[] = {
        {"swap",
         [](Builder& b) { QTest::mouseClick(b.Button("SwapButton"), Qt::LeftButton); },
         {"B", "C"},
         {"A"},
         0,
         0,
         {{"A"}}},
        {"add",
         [](Builder& b) { QTest::mouseClick(b.Button("AddButton"), Qt::LeftButton); },
         {"C"},
         {"B", "A"},
         0,
         1,
         {{"B", "A"}}},
        {"add C",
         [](Builder& b) {
             // Makes C current in place of A, which shows that Add takes the current entry and not
             // the first one. With C gone, the current row falls back to 0.
             b.Source()->setCurrentRow(1);
             QTest::mouseClick(b.Button("AddButton"), Qt::LeftButton);
         },
         {"A"},
         {"B", "C"},
         0,
         1,
         {{"B", "C"}}},
        {"remove",
         [](Builder& b) { QTest::mouseClick(b.Button("RemoveButton"), Qt::LeftButton); },
         {"A", "C", "B"},
         {},
         2,
         -1,
         {{}}},
        {"double-click in the source",
         [](Builder& b) { b.DoubleClick(b.Source(), 1); },
         {"A"},
         {"B", "C"},
         0,
         1,
         {{"B", "C"}}},
        {"double-click in the destination",
         [](Builder& b) { b.DoubleClick(b.Destination(), 0); },
         {"A", "C", "B"},
         {},
         2,
         -1,
         {{}}},
        {"Delete in the destination",
         [](Builder& b) { QTest::keyClick(b.Destination(), Qt::Key_Delete); },
         {"A", "C", "B"},
         {},
         2,
         -1,
         {{}}},
        {"Shift+Delete in the destination",
         [](Builder& b) { QTest::keyClick(b.Destination(), Qt::Key_Delete, Qt::ShiftModifier); },
         {"A", "C"},
         {"B"},
         0,
         0,
         {}},
        {"Delete in the source",
         [](Builder& b) { QTest::keyClick(b.Source(), Qt::Key_Delete); },
         {"A", "C"},
         {"B"},
         0,
         0,
         {}},
    };
    // The three key cases show that Delete removes an entry when pressed without Shift in the
    // destination. With Shift, or in the source, the lists and current rows stay as they are and
    // no report comes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Builder b(kABC, {"B"});
        b.Show();
        c.act(b);
        EXPECT_EQ(Texts(b.Source()), c.source);
        EXPECT_EQ(Texts(b.Destination()), c.destination);
        EXPECT_EQ(b.Source()->currentRow(), c.sourceRow);
        EXPECT_EQ(b.Destination()->currentRow(), c.destinationRow);
        // Compares the number of reports as well as their content, so an action that reported
        // twice would fail here.
        EXPECT_EQ(b.mReports, c.reports);
    }
}

TEST(GQUIListBuilderTest, ButtonsFollowTheCurrentEntries) {
    const struct {
        const char* name;
        QStringList source;
        QStringList destination;
        int sourceRow;
        int destinationRow;
        // Add needs a current source entry, Remove a current destination entry, and Swap both. Up
        // needs a destination row above the current one and Down a row below it, so a single entry
        // such as X enables neither.
        bool add, swap, remove, up, down;
    } cases[] = {
        {"both current", {"P"}, {"X"}, 0, 0, true, true, true, false, false},
        {"no source entry", {}, {"X", "Y"}, -1, 0, false, false, true, false, true},
        {"source entry not current", {"P"}, {"X"}, -1, 0, false, false, true, false, false},
        {"empty destination", {"P"}, {}, 0, -1, true, false, false, false, false},
        {"top of three", {}, {"X", "Y", "Z"}, -1, 0, false, false, true, false, true},
        {"middle of three", {}, {"X", "Y", "Z"}, -1, 1, false, false, true, true, true},
        {"bottom of three", {}, {"X", "Y", "Z"}, -1, 2, false, false, true, true, false},
        {"none of three current", {}, {"X", "Y", "Z"}, -1, -1, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The source is given both sets, and the builder takes the destination's texts out again,
        // which leaves c.source. P and X with the destination X give P on the left and X on the
        // right. The two sets must not share a text.
        Builder b(c.source + c.destination, c.destination);
        b.Show();
        // Filling has already made the first rows current, so the rows are set explicitly here; -1
        // clears the current entry.
        b.Source()->setCurrentRow(c.sourceRow);
        b.Destination()->setCurrentRow(c.destinationRow);
        EXPECT_EQ(b.Button("AddButton")->isEnabled(), c.add);
        EXPECT_EQ(b.Button("SwapButton")->isEnabled(), c.swap);
        EXPECT_EQ(b.Button("RemoveButton")->isEnabled(), c.remove);
        EXPECT_EQ(b.Button("UpButton")->isEnabled(), c.up);
        EXPECT_EQ(b.Button("DownButton")->isEnabled(), c.down);
        // Disabled buttons do nothing.
        for (const char* name :
             {"AddButton", "SwapButton", "RemoveButton", "UpButton", "DownButton"}) {
            // Enabled buttons are passed over, because a click on one would move entries and spoil
            // the two checks after the loop.
            if (!b.Button(name)->isEnabled())
                QTest::mouseClick(b.Button(name), Qt::LeftButton);
        }
        EXPECT_EQ(Texts(b.Destination()), c.destination);
        EXPECT_TRUE(b.mReports.empty());
    }
}

TEST(GQUIListBuilderTest, UpAndDownReorderTheDestination) {
    Builder b({}, {"X", "Y", "Z"});
    b.Show();
    // Starts with Y in the middle, where both directions are open.
    b.Destination()->setCurrentRow(1);
    QTest::mouseClick(b.Button("UpButton"), Qt::LeftButton);
    EXPECT_EQ(Texts(b.Destination()), QStringList({"Y", "X", "Z"}));
    // The moved entry stays current, so repeated clicks carry the same entry along. Y is now at
    // the top and Up has nowhere left to take it.
    EXPECT_EQ(b.Destination()->currentRow(), 0);
    EXPECT_FALSE(b.Button("UpButton")->isEnabled());
    QTest::mouseClick(b.Button("DownButton"), Qt::LeftButton);
    // The first click brings back X, Y, Z and the second gives X, Z, Y, so two steps take Y from
    // the top to the bottom.
    QTest::mouseClick(b.Button("DownButton"), Qt::LeftButton);
    EXPECT_EQ(Texts(b.Destination()), QStringList({"X", "Z", "Y"}));
    EXPECT_EQ(b.Destination()->currentRow(), 2);
    EXPECT_FALSE(b.Button("DownButton")->isEnabled());
    // Each click reports the full order once, including the order between the two Down clicks.
    const std::vector<QStringList> reports = {{"Y", "X", "Z"}, {"X", "Y", "Z"}, {"X", "Z", "Y"}};
    EXPECT_EQ(b.mReports, reports);
}

// What a drop of the entry's data on the destination's row does, as the window system delivers
// it; a drop from another widget or program has no source widget of its own.
bool DropOnDestination(Builder& b, QListWidget* from, int fromRow, int onRow) {
    // mimeData hands over a new object that the caller must delete, hence the unique_ptr. The
    // events below keep just the pointer, so the data has to outlive all three of them.
    std::unique_ptr<QMimeData> data(from->model()->mimeData({from->model()->index(fromRow, 0)}));
    QListWidget* to = b.Destination();
    // Aims at the middle of an existing entry, so onRow must be a valid row of the destination.
    const QPoint at = to->visualItemRect(to->item(onRow)).center();
    // A view expects enter and move before the drop, so all three are sent in that order, with the
    // same position, data and offered actions.
    QDragEnterEvent enter(at, Qt::MoveAction | Qt::CopyAction, data.get(), Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(to->viewport(), &enter);
    QDragMoveEvent move(at, Qt::MoveAction | Qt::CopyAction, data.get(), Qt::LeftButton,
                        Qt::NoModifier);
    QApplication::sendEvent(to->viewport(), &move);
    QDropEvent drop(at, Qt::MoveAction | Qt::CopyAction, data.get(), Qt::LeftButton,
                    Qt::NoModifier);
    // sendEvent delivers at once, so the view's answer can be read from the event as soon as the
    // call returns.
    QApplication::sendEvent(to->viewport(), &drop);
    return drop.isAccepted();
}

TEST(GQUIListBuilderTest, OnlyAnOrderableBuilderReordersAndNothingComesInFromElsewhere) {
    Builder fixed(kABC, {"A", "B"}, false);
    fixed.Show();
    // isHidden tells whether the button itself was hidden, whatever the state of its parents, so
    // it separates a builder without reordering from a window that isn't shown.
    EXPECT_TRUE(fixed.Button("UpButton")->isHidden());
    EXPECT_TRUE(fixed.Button("DownButton")->isHidden());
    EXPECT_FALSE(fixed.Destination()->dragEnabled());
    // Drag events reach an item view through its viewport, so that is the widget whose acceptDrops
    // counts.
    EXPECT_FALSE(fixed.Destination()->viewport()->acceptDrops());
    EXPECT_EQ(fixed.Destination()->dragDropMode(), QAbstractItemView::NoDragDrop);

    Builder orderable(kABC, {"A", "B"}, true);
    orderable.Show();
    EXPECT_FALSE(orderable.Button("UpButton")->isHidden());
    EXPECT_FALSE(orderable.Button("DownButton")->isHidden());
    QListWidget* destination = orderable.Destination();
    EXPECT_TRUE(destination->dragEnabled());
    EXPECT_TRUE(destination->viewport()->acceptDrops());
    EXPECT_TRUE(destination->showDropIndicator());
    // A default of copying would leave the dragged entry at its old place as well as the new one.
    EXPECT_EQ(destination->defaultDropAction(), Qt::MoveAction);
    // With overwriting off, a drop inserts a row instead of replacing the entry it lands on.
    EXPECT_FALSE(destination->dragDropOverwriteMode());
    EXPECT_EQ(destination->dragDropMode(), QAbstractItemView::InternalMove);

    // Entries of another list dropped from outside would be copies that nobody reported: the
    // destination refuses them.
    QListWidget elsewhere;
    elsewhere.addItems({"Z"});
    EXPECT_FALSE(DropOnDestination(orderable, &elsewhere, 0, 0));
    // Drops C, the single source entry, on row 1 of the destination. Even the builder's own source
    // list counts as elsewhere, and C must go on standing in the source alone.
    EXPECT_FALSE(DropOnDestination(orderable, orderable.Source(), 0, 1));
    EXPECT_EQ(Texts(destination), QStringList({"A", "B"}));
    EXPECT_EQ(Texts(orderable.Source()), QStringList({"C"}));
    EXPECT_TRUE(orderable.mReports.empty());
}

TEST(GQUIListBuilderTest, ADragWithinTheDestinationReportsTheNewOrder) {
    Builder b({}, {"X", "Y", "Z"});
    b.Show();
    // A drop within the list has the list's model move the row (the offscreen platform runs no
    // real drag, so the test moves it there).
    ASSERT_TRUE(b.Destination()->model()->moveRow(QModelIndex(), 0, QModelIndex(), 3));
    // The target row of a model move is counted before the move, so 3 means behind Z, and X ends
    // up last.
    EXPECT_EQ(Texts(b.Destination()), QStringList({"Y", "Z", "X"}));
    // No button was involved: the report follows from the move in the model alone, and one move
    // gives one report.
    const std::vector<QStringList> reports = {{"Y", "Z", "X"}};
    EXPECT_EQ(b.mReports, reports);
}

} // namespace gquilistbuildertest
