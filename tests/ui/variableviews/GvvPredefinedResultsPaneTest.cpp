// The list of predefined values: the "add value" row, editing through the model and the
// delegate's keys, removal with Delete, drops, and the conversion to the result type.
#include "ui/variableviews/GvvPredefinedResultsPane.h"

#include "tests/ui/variableviews/VariableViewsTestSupport.h"
#include "ui/GQUIStringConversion.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using vvtest::Text;
using Model = GvvPredefinedResultsPane::Model;

// Adds nothing to the shared fixture; deriving from it runs the tests under its set-up while they
// keep a suite name of their own.
class GvvPredefinedResultsPaneTest : public vvtest::VariableViewsTest {};

// Appends the entries in the order given, so the index of an entry in the braces is later its row
// in the pane and its index in GetPredefined().
GvvPredefinedList
GvvPredefinedResultsPaneItems(std::initializer_list<std::pair<GvValue, const char*>> entries) {
    GvvPredefinedList list;
    for (const auto& entry : entries)
        list.Append(GvvPredefinedResult(entry.first, Text(entry.second)));
    return list;
}

// Reads a cell through data(), so the tests see what a view would show. An invalid QVariant also
// turns into an empty string here, so a test that has to tell "no data" from "empty text" must ask
// isValid() itself.
QString Cell(const Model* model, int row, int column, int role = Qt::DisplayRole) {
    return model->data(model->index(row, column), role).toString();
}

} // namespace

TEST_F(GvvPredefinedResultsPaneTest, EmptyListShowsOnlyTheAddValueRow) {
    GvvPredefinedResultsPane pane;
    const Model* model = pane.GetModel();
    // The placeholder counts as a row: a list of n items gives n + 1 rows, here 0 + 1.
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(Cell(model, 0, 0), QStringLiteral("add value"));
    // Without an answer for the role, value<QFont>() yields a default font, which is not italic,
    // and value<QBrush>() a black brush. A missing role therefore fails these checks instead of
    // slipping through.
    EXPECT_TRUE(model->data(model->index(0, 0), Qt::FontRole).value<QFont>().italic());
    EXPECT_EQ(model->data(model->index(0, 0), Qt::ForegroundRole).value<QBrush>().color(),
              QColor(Qt::lightGray));
    // The edit role stays empty although the display role has text; otherwise an editor opened on
    // the row would start with "add value" typed into it.
    EXPECT_FALSE(model->data(model->index(0, 0), Qt::EditRole).isValid());
    const Qt::ItemFlags value = model->flags(model->index(0, 0));
    const Qt::ItemFlags name = model->flags(model->index(0, 1));
    EXPECT_TRUE(value & Qt::ItemIsEditable);
    EXPECT_FALSE(value & Qt::ItemIsSelectable);
    EXPECT_FALSE(name & Qt::ItemIsEditable);
    EXPECT_FALSE(value & Qt::ItemIsDragEnabled);
    // Qt asks the flags of the invalid index for drops between rows or on the free area of the
    // view, so without this flag such drops would not reach the model.
    EXPECT_EQ(model->flags(QModelIndex()), Qt::ItemIsDropEnabled);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Value"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Readable Name"));
}

// The steps share one pane and build on each other: step 2 names the item that step 1 appended,
// and step 3 writes to row 1 because the placeholder has moved there. Reordering them changes the
// expected row counts.
TEST_F(GvvPredefinedResultsPaneTest, EditsThroughTheModel) {
    // The number in rowsAfter includes the placeholder, so 3 means two items. For a refused step
    // it equals the count before the step.
    struct Step {
        const char* name;
        int row;
        int column;
        QVariant value;
        int role;
        bool accepted;
        int rowsAfter;
    };
    GvvPredefinedResultsPane pane;
    pane.SetResultType(0);
    Model* model = pane.GetModel();
    QSignalSpy changed(&pane, &GvvPredefinedResultsPane::PredefinedChanged);
    const Step steps[] = {
        {"12 on add value appends", 0, 0, QVariant(12.0), Qt::EditRole, true, 2},
        {"a name with trailing blanks", 0, 1, QVariant(QStringLiteral("twelve  ")), Qt::EditRole,
         true, 2},
        {"an empty add value appends a separator", 1, 0, QVariant(), Qt::EditRole, true, 3},
        {"display role refused", 0, 0, QVariant(1.0), Qt::DisplayRole, false, 3},
        {"row below the placeholder refused", 3, 0, QVariant(1.0), Qt::EditRole, false, 3},
        {"column 2 refused", 0, 2, QVariant(1.0), Qt::EditRole, false, 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // After three steps the model has rows 0 to 2 and columns 0 and 1, so row 3 and column 2
        // lie just outside it and setData has to refuse them.
        const QModelIndex index = model->index(step.row, step.column);
        EXPECT_EQ(model->setData(index, step.value, step.role), step.accepted);
        EXPECT_EQ(model->rowCount(), step.rowsAfter);
    }
    // Three steps are accepted and each has to be announced. The bound is a minimum, so an edit
    // may announce itself more than once without failing the test.
    EXPECT_GE(changed.count(), 3);
    const GvvPredefinedList& items = pane.GetPredefined();
    ASSERT_EQ(items.GetCount(), 2);
    EXPECT_EQ(items[0].GetValue().GetKind(), kGvReal);
    // The name was entered as "twelve" with two trailing blanks; the model cuts them before it
    // stores the label.
    EXPECT_EQ(items[0].GetLabel(), Text("twelve"));
    EXPECT_TRUE(items[1].GetValue().IsEmpty());
    EXPECT_EQ(Cell(model, 1, 1), QStringLiteral("separator"));
    EXPECT_FALSE(model->flags(model->index(1, 1)) & Qt::ItemIsEditable);
    // Emptying a named value makes a separator without name.
    EXPECT_TRUE(model->setData(model->index(0, 0), QVariant(), Qt::EditRole));
    EXPECT_TRUE(pane.GetPredefined()[0].GetLabel().IsEmpty());
    // Only column 0 was written, yet column 1 shows a new text: the display of the name depends on
    // the value, so an edit of one cell affects its neighbour.
    EXPECT_EQ(Cell(model, 0, 1), QStringLiteral("separator"));
}

// Goes through the view and a real line edit instead of setData, so it covers the delegate's keys
// and the closing of the editor as well as the model.
TEST_F(GvvPredefinedResultsPaneTest, ReturnInTheAddValueEditorAppendsAndLeavingItEmptyAddsNothing) {
    GvvPredefinedResultsPane pane;
    pane.SetResultType(0);
    pane.resize(400, 200);
    pane.show();
    // The pane must really be on screen, because the search for the second editor below relies on
    // isVisible(), which is false while a parent is hidden.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    GvvPredefinedResultsPane::View* view = pane.GetView();
    view->setCurrentIndex(pane.GetModel()->index(0, 0));
    view->edit(pane.GetModel()->index(0, 0));
    auto* editor = view->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("12"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Qt's standard delegates commit on Return through a queued call, so events have to run before
    // the list is read.
    QApplication::processEvents();
    ASSERT_EQ(pane.GetPredefined().GetCount(), 1);
    EXPECT_EQ(pane.GetPredefined()[0].GetValue().ToNumberOrDefault(), 12.0);
    EXPECT_EQ(Cell(pane.GetModel(), 0, 1), QStringLiteral("same as value"));
    EXPECT_EQ(pane.GetModel()->rowCount(), 2);
    // An empty editor on the new "add value" row that loses the focus adds nothing.
    view->edit(pane.GetModel()->index(1, 0));
    // A closed editor can stay a child of the view until its deferred deletion, and findChild
    // could return that one. The loop therefore takes a line edit that is visible.
    editor = nullptr;
    for (QLineEdit* line : view->findChildren<QLineEdit*>())
        if (line->isVisible())
            editor = line;
    ASSERT_NE(editor, nullptr);
    // The event is sent directly, so the result does not depend on how the window system hands out
    // focus. In EditsThroughTheModel an empty setData on this row appends a separator; leaving an
    // empty editor must not have that effect.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(editor, &focusOut);
    QApplication::processEvents();
    EXPECT_EQ(pane.GetPredefined().GetCount(), 1);
}

// With items 1, 2, 3 the last one sits in row 2. Once it is gone, row 2 is the placeholder, which
// cannot be selected, so the selection has to move up to row 1.
TEST_F(GvvPredefinedResultsPaneTest, DeleteRemovesTheLastItemAndSelectsTheOneAbove) {
    GvvPredefinedResultsPane pane;
    pane.SetResultType(0);
    pane.SetPredefined(GvvPredefinedResultsPaneItems(
        {{GvValue(1.0), ""}, {GvValue(2.0), ""}, {GvValue(3.0), ""}}));
    Model* model = pane.GetModel();
    QItemSelectionModel* selection = pane.GetView()->selectionModel();
    // Sets the current index and the selection together; the test later checks both, since they
    // are separate states in Qt.
    selection->setCurrentIndex(model->index(2, 0), QItemSelectionModel::ClearAndSelect);
    // The key goes to the pane, not to its view, so the pane itself has to handle it.
    QTest::keyClick(&pane, Qt::Key_Delete);
    ASSERT_EQ(pane.GetPredefined().GetCount(), 2);
    EXPECT_TRUE(selection->isSelected(model->index(1, 0)));
    EXPECT_FALSE(selection->isSelected(model->index(2, 0)));
    EXPECT_EQ(pane.GetView()->currentIndex(), model->index(1, 0));
    // Without a selection the key goes on to the parent.
    selection->clearSelection();
    // A hand-made event can be asked afterwards whether it was accepted, which QTest::keyClick
    // would hide. An ignored key event is what Qt passes on to the parent widget.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(&pane, &key);
    EXPECT_FALSE(key.isAccepted());
    EXPECT_EQ(pane.GetPredefined().GetCount(), 2);
}

// The source has five items in rows 0 to 4 and its placeholder in row 5. The same payload is
// dropped twice to check both an insertion at the front and a row far past the end.
TEST_F(GvvPredefinedResultsPaneTest, DropsLandAboveTheAddValueRowInPayloadOrder) {
    GvvPredefinedResultsPane source;
    source.SetResultType(0);
    source.SetPredefined(GvvPredefinedResultsPaneItems({{GvValue(1.0), "one"},
                                                        {GvValue(2.0), ""},
                                                        {GvValue(3.0), "three"},
                                                        {GvValue(4.0), ""},
                                                        {GvValue(5.0), ""}}));
    Model* from = source.GetModel();
    // The indexes come out of order, name row 1 twice through its two columns and include the
    // placeholder. The payload must hold each row once, in row order. The caller owns the object
    // that mimeData returns, hence the unique_ptr.
    std::unique_ptr<QMimeData> data(from->mimeData(
        {from->index(3, 0), from->index(1, 0), from->index(1, 1), from->index(5, 0)}));
    ASSERT_TRUE(data->hasFormat(QStringLiteral("application/com.ostrivo.predefined-result.list")));
    GvvPredefinedResultsPane target;
    target.SetResultType(0);
    target.SetPredefined(GvvPredefinedResultsPaneItems({{GvValue(9.0), ""}}));
    Model* to = target.GetModel();
    // Rows 1 and 3 of the source (the placeholder row 5 is no item): 2 and 4.
    EXPECT_TRUE(to->dropMimeData(data.get(), Qt::CopyAction, 0, 0, QModelIndex()));
    EXPECT_EQ(target.GetPredefined().GetCount(), 3);
    EXPECT_EQ(QStringFromGString(target.GetPredefined()[0].GetValue().ToString()),
              QStringLiteral("2"));
    EXPECT_EQ(QStringFromGString(target.GetPredefined()[1].GetValue().ToString()),
              QStringLiteral("4"));
    // Beyond the end lands just above the placeholder.
    EXPECT_TRUE(to->dropMimeData(data.get(), Qt::CopyAction, 99, 0, QModelIndex()));
    EXPECT_EQ(target.GetPredefined().GetCount(), 5);
    EXPECT_EQ(QStringFromGString(target.GetPredefined()[2].GetValue().ToString()),
              QStringLiteral("9"));
    // Other data is refused; ignoring is accepted without change.
    QMimeData text;
    text.setText(QStringLiteral("1"));
    EXPECT_FALSE(to->dropMimeData(&text, Qt::CopyAction, 0, 0, QModelIndex()));
    // The same text data that was just refused is accepted here, so the ignore action has to be
    // handled before the format is looked at.
    EXPECT_TRUE(to->dropMimeData(&text, Qt::IgnoreAction, 0, 0, QModelIndex()));
    EXPECT_EQ(target.GetPredefined().GetCount(), 5);
}

// Setting the list or the type from the program stays silent; the spy is created before the first
// call and still counts 0 after the conversions. A caller can thus load a pane without taking it
// for an edit by the user.
TEST_F(GvvPredefinedResultsPaneTest, ResultTypeConvertsTheListWithoutChangeSignal) {
    GvvPredefinedResultsPane pane;
    QSignalSpy changed(&pane, &GvvPredefinedResultsPane::PredefinedChanged);
    pane.SetPredefined(GvvPredefinedResultsPaneItems({{GvValue(Text("small")), ""}}));
    pane.SetResultType(0);
    ASSERT_EQ(pane.GetPredefined().GetCount(), 1);
    // The word "small" is no number, so it becomes the name and the value becomes 0.
    EXPECT_EQ(pane.GetPredefined()[0].GetLabel(), Text("small"));
    EXPECT_EQ(pane.GetPredefined()[0].GetValue().ToNumberOrDefault(), 0.0);
    pane.SetPredefined(GvvPredefinedResultsPaneItems({{GvValue(1.5), "Small"}}));
    pane.SetResultType(2);
    // The other way round, a text result takes the name as its value: 1.5 named "Small" becomes
    // the text "Small", and the label is cleared.
    EXPECT_EQ(pane.GetPredefined()[0].GetValue().GetText(), Text("Small"));
    EXPECT_TRUE(pane.GetPredefined()[0].GetLabel().IsEmpty());
    pane.SetResultType(3);
    EXPECT_EQ(pane.GetPredefined().GetCount(), 0);
    EXPECT_EQ(changed.count(), 0);
    // An equal list does not reset the model.
    pane.SetResultType(0);
    pane.SetPredefined(GvvPredefinedResultsPaneItems({{GvValue(1.0), "a"}}));
    // A model reset makes a view drop its selection and current index, so setting the list that is
    // already there must not cause one.
    QSignalSpy reset(pane.GetModel(), &QAbstractItemModel::modelReset);
    pane.SetPredefined(GvvPredefinedResultsPaneItems({{GvValue(1.0), "a"}}));
    EXPECT_EQ(reset.count(), 0);
}

TEST_F(GvvPredefinedResultsPaneTest, DisablingClearsTheSelection) {
    GvvPredefinedResultsPane pane;
    pane.SetPredefined(GvvPredefinedResultsPaneItems({{GvValue(Text("a")), ""}}));
    // The selected row has to be an item: the placeholder cannot be selected, and the test would
    // then hold without the pane doing anything.
    pane.GetView()->selectionModel()->select(pane.GetModel()->index(0, 0),
                                             QItemSelectionModel::Select);
    pane.setEnabled(false);
    EXPECT_FALSE(pane.GetView()->selectionModel()->hasSelection());
}
