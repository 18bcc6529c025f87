// The variable-set tester: typed values stand in for variables and the variables that use them
// are evaluated again; rows turn bold while typed; errors are counted; hiding keeps typed values.
#include "ui/variableviews/GvvVariableSetDebugWindow.h"
#include "ui/variableviews/GvvPlainText.h"

#include "tests/ui/variableviews/VariableViewsTestSupport.h"
#include "ui/GBQLabel.h"
#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvVariableResultPane.h"
#include "ui/variableviews/GvvVariableSetDebugModel.h"
#include "variables/GvVariableSet.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

using vvtest::ConstantOperator;
using vvtest::NodeOperator;
using vvtest::Text;
using vvtest::VariableReference;

// Opens a small variable set through the shared fixture, shows the tester window over it, and
// compares its rows, buttons and error label after typing, restoring, hiding and changing the set.
// OpenChain fills mTool and mWindow, which Row, Shown and Type depend on, so a test calls it
// before them; the empty-set test builds its own window instead. Rows are addressed by position,
// so an index means another variable once an earlier one is removed.
class GvvVariableSetDebugWindowTest : public vvtest::VariableViewsTest {
protected:
    // A = 2; B = A + 1; Bad uses a variable the set lacks.
    void OpenChain() {
        // The number in each entry is the id of its root operator: 1, 10 and 20. Operator 10 names
        // its operands by id, 11 and 13, and their definitions follow in the same string, so the
        // two places must agree.
        mTool = OpenSet("chain",
                        {{"A", "Number", "inline", 1, ConstantOperator(1, "2", "Number")},
                         {"B", "Number", "calculationbased", 10,
                          NodeOperator(10, "add", {11, 13}) + VariableReference(11, "A") +
                              ConstantOperator(13, "1", "Number")},
                         {"Bad", "Number", "calculationbased", 20, VariableReference(20, "Nope")}});
        mWindow = std::make_unique<GvvVariableSetDebugWindow>(mTool, nullptr);
        mWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mWindow.get()));
    }
    GvvVariableSetDebugViewItem* Row(int index) const { return mWindow->GetView()->GetRow(index); }
    // Reads the model's value rather than the widget's text, so for B it gives the evaluated
    // result.
    QString Shown(int index) const {
        return QStringFromGString(Row(index)->GetItem()->GetValue().ToString());
    }
    // setText emits textChanged but not textEdited, so the window has to react to the former for a
    // typed value to count.
    void Type(int index, const QString& text) {
        auto* line = qobject_cast<QLineEdit*>(Row(index)->GetPane()->GetEditor());
        ASSERT_NE(line, nullptr);
        line->setText(text);
    }

    // Declared before mWindow, so the window is destroyed first, while this handle still holds the
    // tool.
    GSmartPtr<GvVariableSetEditorTool> mTool;
    std::unique_ptr<GvvVariableSetDebugWindow> mWindow;
};

} // namespace

TEST_F(GvvVariableSetDebugWindowTest, TypedValueReevaluatesUsersAndRestoreUndoesIt) {
    OpenChain();
    ASSERT_EQ(mWindow->GetView()->GetRowCount(), 3);
    EXPECT_EQ(mWindow->windowTitle(), QStringLiteral("Ostrivo Variable Set Tester - chain"));
    EXPECT_EQ(Shown(0), QStringLiteral("2"));
    EXPECT_EQ(Shown(1), QStringLiteral("3"));
    EXPECT_FALSE(mWindow->GetRestoreDefaultsButton()->isEnabled());
    EXPECT_FALSE(Row(0)->GetRestoreButton()->isEnabled());
    Type(0, QStringLiteral("5"));
    // B is A + 1, so 5 in A gives 5 + 1 = 6 although nobody touched B's row.
    EXPECT_EQ(Shown(1), QStringLiteral("6"));
    EXPECT_TRUE(Row(0)->GetItem()->IsEdited());
    EXPECT_EQ(Row(0)->GetPane()->styleSheet(), QStringLiteral("font : bold"));
    EXPECT_EQ(Row(0)->GetLabel()->styleSheet(), QStringLiteral("font : bold"));
    // B's value has changed too, but bold marks typed rows, not recalculated ones.
    EXPECT_EQ(Row(1)->GetPane()->styleSheet(), QStringLiteral("font : normal"));
    EXPECT_TRUE(Row(0)->GetRestoreButton()->isEnabled());
    EXPECT_TRUE(mWindow->GetRestoreDefaultsButton()->isEnabled());
    // The default stays what the set defines.
    EXPECT_EQ(Row(0)->GetItem()->GetDefaultValue().ToNumberOrDefault(), 2.0);
    // click() does nothing on a disabled button, so this step depends on typing having enabled it.
    Row(0)->GetRestoreButton()->click();
    EXPECT_FALSE(Row(0)->GetItem()->IsEdited());
    EXPECT_EQ(Shown(0), QStringLiteral("2"));
    EXPECT_EQ(Shown(1), QStringLiteral("3"));
    EXPECT_EQ(Row(0)->GetPane()->styleSheet(), QStringLiteral("font : normal"));
    // A was the sole edited row, so restoring it leaves nothing for the window-wide button to
    // restore.
    EXPECT_FALSE(mWindow->GetRestoreDefaultsButton()->isEnabled());
}

TEST_F(GvvVariableSetDebugWindowTest, FailingVariablesAreRedAndCounted) {
    OpenChain();
    GvvVariableSetDebugViewItem* bad = Row(2);
    EXPECT_FALSE(bad->GetItem()->GetError().isEmpty());
    EXPECT_TRUE(bad->GetItem()->GetValue().IsEmpty());
    EXPECT_EQ(bad->GetLabel()->toolTip(), PlainToolTip(bad->GetItem()->GetError()));
    // The colour rule and the font weight share one string: red for the error, normal weight
    // because nothing was typed.
    EXPECT_EQ(bad->GetLabel()->styleSheet(),
              QStringLiteral("QLabel { color : red }; font : normal"));
    // A and B evaluate to 2 and 3, so Bad is the one counted.
    EXPECT_EQ(mWindow->GetReport()->GetErrorCount(), 1);
    EXPECT_EQ(mWindow->GetErrorLabel()->text(), QStringLiteral("Some variables have errors"));
    EXPECT_EQ(mWindow->GetErrorLabel()->palette().color(QPalette::Active, QPalette::WindowText),
              QColor(255, 0, 0));
    // A variable that does not check cleanly cannot be typed into.
    EXPECT_FALSE(bad->GetPane()->isEnabled());
    EXPECT_TRUE(Row(0)->GetPane()->isEnabled());
}

TEST_F(GvvVariableSetDebugWindowTest, AnEmptySetHasNoErrors) {
    mTool = OpenSet("none", {});
    // This window lives on the stack and mWindow stays null, so Row, Shown and Type cannot be used
    // here.
    GvvVariableSetDebugWindow window(mTool, nullptr);
    window.show();
    EXPECT_EQ(window.GetView()->GetRowCount(), 0);
    EXPECT_EQ(window.GetErrorLabel()->text(), QStringLiteral("There are no variables with errors"));
    EXPECT_FALSE(window.GetRestoreDefaultsButton()->isEnabled());
}

TEST_F(GvvVariableSetDebugWindowTest, HidingKeepsTypedValuesAndRenamesFollow) {
    OpenChain();
    Type(0, QStringLiteral("7"));
    mWindow->hide();
    EXPECT_TRUE(mWindow->GetModel()->IsSuspended());
    // The model is suspended at this point, so the row takes the new name when the window is shown
    // again.
    mTool->GetVariableSet().RenameVariable(Text("A"), Text("Alpha"));
    mWindow->show();
    EXPECT_FALSE(mWindow->GetModel()->IsSuspended());
    EXPECT_EQ(Row(0)->GetItem()->GetName(), QStringLiteral("Alpha"));
    EXPECT_TRUE(Row(0)->GetItem()->IsEdited());
    EXPECT_EQ(Shown(0), QStringLiteral("7"));
    // B still names A, which is gone: it fails now.
    EXPECT_FALSE(Row(1)->GetItem()->GetError().isEmpty());
    // A rename while visible keeps the row and its typed value.
    mTool->GetVariableSet().RenameVariable(Text("Alpha"), Text("A"));
    EXPECT_EQ(Row(0)->GetItem()->GetName(), QStringLiteral("A"));
    EXPECT_EQ(Shown(0), QStringLiteral("7"));
    // With the name A back, B resolves again and uses the typed value: 7 + 1 = 8.
    EXPECT_EQ(Shown(1), QStringLiteral("8"));
}

TEST_F(GvvVariableSetDebugWindowTest, AddedAndRemovedVariablesFollowTheSet) {
    OpenChain();
    mTool->GetVariableSet().AddVariable(Text("C"), GName(kGvSourceTypeInline), 0);
    ASSERT_EQ(mWindow->GetView()->GetRowCount(), 4);
    EXPECT_EQ(Row(3)->GetItem()->GetName(), QStringLiteral("C"));
    mTool->GetVariableSet().RemoveVariable(Text("A"));
    ASSERT_EQ(mWindow->GetView()->GetRowCount(), 3);
    // With A gone the rows move up: B is now 0, Bad 1 and C 2.
    EXPECT_EQ(Row(0)->GetItem()->GetName(), QStringLiteral("B"));
    // Removed while hidden: the typed value goes, the row at the next show.
    Type(0, QStringLiteral("1"));
    mWindow->hide();
    mTool->GetVariableSet().RemoveVariable(Text("B"));
    mWindow->show();
    ASSERT_EQ(mWindow->GetView()->GetRowCount(), 2);
    EXPECT_EQ(Row(0)->GetItem()->GetName(), QStringLiteral("Bad"));
    // Bad has moved into B's old position and must not inherit its typed state.
    EXPECT_FALSE(Row(0)->GetItem()->IsEdited());
}
