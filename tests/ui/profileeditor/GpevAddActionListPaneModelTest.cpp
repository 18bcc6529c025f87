/*
 * Exercises the two-column table model behind the action list panes, whose rows carry an on/off
 * flag, a name and an optional variable. Writes go in through setData, the setters, swaps and
 * removals; signal spies check that each real change is announced and that a repeated value stays
 * silent. Variable mode alters what column 0 hands out, not what is stored. The last test puts a
 * view and its delegate on top and follows a click from the box into the model and a mode change
 * back to the box.
 */
#include "ui/profileeditor/GpevAddActionListPaneModel.h"

#include "core/text/GString.h"
#include "ui/profileeditor/GpevAddActionListDelegate.h"
#include "ui/profileeditor/GpevProfileEditorTexts.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QAbstractItemModelTester>
#include <QLayout>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QTableView>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The tester is declared after the model, so it is destroyed first and never watches a dead one.
// It is attached before SetUp appends the rows, so those insertions are checked too, and a broken
// model rule ends the run at once.
class GpevAddActionListPaneModelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterProfileEditorTexts(); }

    void SetUp() override {
        // The rows differ on purpose: on without a variable, unnamed and off with a variable, and
        // off without one. The tests address them by these positions.
        mModel.AppendRow(GString("Fix fonts"), true, GString());
        mModel.AppendRow(GString(), false, GString("UseList"));
        mModel.AppendRow(GString("Convert"), false, GString());
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int row = 0; row < mModel.rowCount(); ++row)
            names.push_back(mModel.index(row, 1).data().toString().toStdString());
        return names;
    }

    GpevAddActionListPaneModel mModel;
    QAbstractItemModelTester mTester{&mModel,
                                     QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(GpevAddActionListPaneModelTest, EmptyModel) {
    GpevAddActionListPaneModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 2);
    model.SetVariableMode(true);
    EXPECT_TRUE(model.IsVariableMode());
    // With no rows there is no cell to report, so the mode changes without a signal.
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QString("On/Off"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QString("Action List Name"));
    EXPECT_TRUE(model.removeRows(0, 0));
}

TEST_F(GpevAddActionListPaneModelTest, ReadsNamesFlagsAndVariables) {
    // The empty name is shown as "Untitled" but stays empty in the model, as the raw names read in
    // the swap test confirm.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Fix fonts", "Untitled", "Convert"}));
    EXPECT_FALSE(mModel.index(0, 1).data(Qt::EditRole).isValid());
    EXPECT_FALSE(mModel.index(0, 0).data(Qt::DisplayRole).isValid());
    EXPECT_TRUE(mModel.flags(mModel.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(mModel.flags(mModel.index(0, 1)) & Qt::ItemIsEditable);
    struct Case {
        bool variableMode;
        int row;
        QVariant value;
    };
    // Variable mode alters only rows that have a variable: row 1 then gives "UseList" instead of
    // its flag, while row 0 still gives true.
    const Case cases[] = {
        {false, 0, QVariant(true)},
        {false, 1, QVariant(false)},
        {true, 0, QVariant(true)},
        {true, 1, QVariant(QString("UseList"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + (c.variableMode ? " variable mode" : ""));
        mModel.SetVariableMode(c.variableMode);
        EXPECT_EQ(mModel.index(c.row, 0).data(Qt::EditRole), c.value);
    }
    EXPECT_EQ(mModel.GetVariableAt(mModel.index(1, 0)), GString("UseList"));
    EXPECT_EQ(mModel.GetVariableAt(QModelIndex()), GString());
    EXPECT_EQ(mModel.GetVariable(7), GString());
}

TEST_F(GpevAddActionListPaneModelTest, SetDataChangesOnlyWhatDiffers) {
    QSignalSpy changed(&mModel, &QAbstractItemModel::dataChanged);
    struct Case {
        const char* name;
        int row;
        QVariant value;
        bool result;
        bool enabled;
        const char* variable;
    };
    // The cases build on each other: row 2 gets "Doit", gets it again and then loses it to a new
    // flag. Row 1 counts as changed even though its flag stays false, because writing a flag drops
    // its variable "UseList".
    const Case cases[] = {
        {"same flag, no variable", 0, QVariant(true), false, true, ""},
        {"same flag, with variable", 1, QVariant(false), true, false, ""},
        {"new variable keeps the flag", 2, QVariant(QString("Doit")), true, false, "Doit"},
        {"same variable", 2, QVariant(QString("Doit")), false, false, "Doit"},
        {"new flag drops the variable", 2, QVariant(true), true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = changed.count();
        EXPECT_EQ(mModel.setData(mModel.index(c.row, 0), c.value, Qt::EditRole), c.result);
        // The return value and the signal go together: one dataChanged for true, none for false.
        EXPECT_EQ(changed.count(), before + (c.result ? 1 : 0));
        GTable<GString> names;
        GTable<bool> flags;
        mModel.GetNamesAndFlags(names, flags);
        EXPECT_EQ(flags[c.row], c.enabled);
        EXPECT_EQ(mModel.GetVariable(c.row), GString(c.variable));
    }
    EXPECT_FALSE(mModel.setData(mModel.index(0, 1), QString("x"), Qt::EditRole));
    EXPECT_FALSE(mModel.setData(mModel.index(0, 0), false, Qt::DisplayRole));
}

TEST_F(GpevAddActionListPaneModelTest, RemoveRowsChecksItsRange) {
    struct Case {
        int row;
        int count;
        bool result;
    };
    // With three rows, 2 + 2 reaches past the end and row 3 does not exist. Removing no rows is
    // valid and succeeds without effect.
    const Case cases[] = {{-1, 1, false}, {2, 2, false}, {3, 1, false}, {0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "+" + std::to_string(c.count));
        EXPECT_EQ(mModel.removeRows(c.row, c.count), c.result);
        EXPECT_EQ(mModel.rowCount(), 3);
    }
    QSignalSpy removed(&mModel, &QAbstractItemModel::rowsRemoved);
    EXPECT_TRUE(mModel.removeRows(0, 2));
    // Two signals for one call, as the rows are taken out one at a time.
    EXPECT_EQ(removed.count(), 2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Convert"}));
    mModel.Clear();
    EXPECT_EQ(mModel.rowCount(), 0);
}

TEST_F(GpevAddActionListPaneModelTest, SwapsMoveAllThreeColumnsAndPersistentIndexes) {
    // The persistent index marks "Fix fonts", not row 0, and must follow it through both swaps: 0
    // to 1, then 1 to 2.
    QPersistentModelIndex first(mModel.index(0, 0));
    mModel.SwapWithNext(0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Untitled", "Fix fonts", "Convert"}));
    EXPECT_EQ(first.row(), 1);
    EXPECT_EQ(mModel.GetVariable(0), GString("UseList"));
    EXPECT_EQ(mModel.GetVariable(1), GString());
    GTable<GString> names;
    GTable<bool> flags;
    mModel.GetNamesAndFlags(names, flags);
    EXPECT_EQ(names[0], GString());
    EXPECT_FALSE(flags[0]);
    EXPECT_TRUE(flags[1]);
    mModel.SwapWithPrevious(2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Untitled", "Convert", "Fix fonts"}));
    EXPECT_EQ(first.row(), 2);
    // Ends and rows outside stay.
    mModel.SwapWithPrevious(0);
    mModel.SwapWithNext(2);
    mModel.SwapWithNext(-1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Untitled", "Convert", "Fix fonts"}));
}

TEST_F(GpevAddActionListPaneModelTest, SettersSignalTheirColumn) {
    QSignalSpy changed(&mModel, &QAbstractItemModel::dataChanged);
    mModel.SetName(0, GString("Fix fonts"));
    mModel.SetVariable(0, GString());
    // Writing the values already present is no change, so neither setter signals.
    EXPECT_EQ(changed.count(), 0);
    mModel.SetName(0, GString("Embed"));
    mModel.SetVariable(2, GString("Var"));
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed[0][0].toModelIndex(), mModel.index(0, 1));
    EXPECT_EQ(changed[1][0].toModelIndex(), mModel.index(2, 0));
    mModel.SetVariableMode(true);
    ASSERT_EQ(changed.count(), 3);
    // The mode switch reports one range, column 0 from the first row to the last. Names do not
    // depend on the mode, so column 1 is left out.
    EXPECT_EQ(changed[2][0].toModelIndex(), mModel.index(0, 0));
    EXPECT_EQ(changed[2][1].toModelIndex(), mModel.index(2, 0));
}

TEST_F(GpevAddActionListPaneModelTest, PersistentEditorWritesOnceAndKeepsTheUsersState) {
    QTableView view;
    GpevAddActionListDelegate delegate;
    view.setModel(&mModel);
    view.setItemDelegateForColumn(0, &delegate);
    // indexWidget finds a cell's widget only while an editor is open there, so each row gets a
    // persistent one.
    for (int row = 0; row < mModel.rowCount(); ++row)
        view.openPersistentEditor(mModel.index(row, 0));
    QWidget* editor = view.indexWidget(mModel.index(2, 0));
    ASSERT_NE(editor, nullptr);
    auto* box = editor->findChild<GvvCheckBoxWithVariable*>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(editor->layout()->contentsMargins(), QMargins(0, 0, 0, 0));

    // The spy starts after the editors are open, so it counts the click alone. A second signal
    // would mean that refreshing the editor had written back into the model.
    QSignalSpy changed(&mModel, &QAbstractItemModel::dataChanged);
    box->click();
    EXPECT_EQ(changed.count(), 1) << "one write";
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(mModel.index(2, 0).data(Qt::EditRole), QVariant(true));
    EXPECT_FALSE(box->property(GpevAddActionListDelegate::kBusyProperty).toBool());

    // Variable mode shows the variable name and indents the box.
    mModel.SetVariableMode(true);
    // The editors stay open through the mode switch, so the name and the 12 pixel indent must
    // reach them through the model's signal.
    auto* bound = view.indexWidget(mModel.index(1, 0))->findChild<GvvCheckBoxWithVariable*>();
    EXPECT_EQ(bound->GetVariableId(), QString("UseList"));
    EXPECT_EQ(view.indexWidget(mModel.index(1, 0))->layout()->contentsMargins(),
              QMargins(12, 0, 0, 0));
}

} // namespace
