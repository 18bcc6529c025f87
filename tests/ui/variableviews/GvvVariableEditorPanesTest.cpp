// The panes of one variable and of the set: the definition pane's combos and names, the value
// pane's pages across source-type switches, the stack's keys, and the set's lock.
#include "ui/variableviews/GvvVariableDefinitionPane.h"

#include "tests/ui/ModalDriver.h"
#include "tests/ui/variableviews/VariableViewsTestSupport.h"
#include "ui/GQUIPasswordDialogs.h"
#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvInlineValuePane.h"
#include "ui/variableviews/GvvVariableEditorStack.h"
#include "ui/variableviews/GvvVariableSetEditorPane.h"
#include "ui/variableviews/GvvVariableValuePane.h"
#include "variables/GvVariable.h"
#include "variables/GvVariableSet.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

namespace {

using vvtest::ConstantOperator;
using vvtest::Text;

// The tests open a variable set through an editor tool, build panes on that tool, and then push a
// change in from one side and look at the other. Changes made in a widget have to arrive in the
// set, and changes made in the set have to arrive in the pane. Where a change brings up a modal
// dialog, a driver that answers it is created before the change is made. The tests also use object
// addresses to show that a graph, page or pane was kept and not rebuilt.
class GvvVariableEditorPanesTest : public vvtest::VariableViewsTest {
protected:
    // Dereferences mTool, so a test has to assign it first. It follows the current tool: after
    // mTool is assigned anew, the same call yields the new set.
    GvVariableSet& Set() const { return mTool->GetVariableSet(); }
    GSmartPtr<GvVariableSetEditorTool> mTool;
};

// Collects the entries in display order, so comparing the lists checks the order as well as the
// content.
QStringList Texts(const QComboBox* combo) {
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

} // namespace

TEST_F(GvvVariableEditorPanesTest, ResultTypesFollowWhatTheSourceTypeAllows) {
    struct Case {
        const char* name;
        const char* resultType;
        const char* sourceType;
        QStringList sources;
        QStringList results;
        bool resultsEnabled;
        bool variantMarked;
    };
    const QStringList four{QStringLiteral("Number"), QStringLiteral("Length"),
                           QStringLiteral("Text"), QStringLiteral("Boolean")};
    // The lists depend on the variable's present state. Variant is offered to a variable that
    // already has that type, and is then marked. A source type outside the usual three adds its
    // own entry, "Job Ticket" here, and disables the result type combo, which then lists Variant
    // without a mark.
    const Case cases[] = {
        {"constant",
         "Number",
         "inline",
         {QStringLiteral("Constant"), QStringLiteral("Rule Based"),
          QStringLiteral("Calculation Based")},
         four,
         true,
         false},
        {"rule based",
         "String",
         "rulebased",
         {QStringLiteral("Constant"), QStringLiteral("Rule Based"),
          QStringLiteral("Calculation Based")},
         four,
         true,
         false},
        {"constant variant",
         "Variant",
         "inline",
         {QStringLiteral("Constant"), QStringLiteral("Rule Based"),
          QStringLiteral("Calculation Based")},
         four + QStringList{QStringLiteral("Variant")},
         true,
         true},
        {"foreign",
         "Number",
         "externalxml",
         {QStringLiteral("Constant"), QStringLiteral("Rule Based"),
          QStringLiteral("Calculation Based"), QStringLiteral("Job Ticket")},
         four + QStringList{QStringLiteral("Variant")},
         false,
         false},
    };
    int file = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The running number gives each case a set name of its own, "d0" to "d3".
        mTool = OpenSet("d" + std::to_string(file++),
                        {{"V", c.resultType, c.sourceType, 1, ConstantOperator(1, "1", "Number")}});
        GvvVariableDefinitionPane pane(mTool, Text("V"), nullptr);
        EXPECT_EQ(Texts(pane.GetSourceTypeCombo()), c.sources);
        EXPECT_EQ(Texts(pane.GetResultTypeCombo()), c.results);
        EXPECT_EQ(pane.GetResultTypeCombo()->isEnabled(), c.resultsEnabled);
        // The item data holds the result type's number, 4 for Variant. findData returns -1 when
        // there is no such entry, so the mark is checked just in the cases that list it.
        const int variant = pane.GetResultTypeCombo()->findData(4);
        if (variant >= 0) {
            EXPECT_EQ(pane.GetResultTypeCombo()->itemData(variant, Qt::UserRole + 1).toBool(),
                      c.variantMarked);
        }
        // No plug-in of this program uses units.
        EXPECT_TRUE(pane.GetUnitCombo()->isHidden());
    }
    // Choosing a supported type drops Variant from the list.
    mTool = OpenSet("variant", {{"V", "Variant", "inline", 1, ConstantOperator(1, "1", "Number")}});
    GvvVariableDefinitionPane pane(mTool, Text("V"), nullptr);
    // Selecting the entry with data 2, "Text", has two effects: the pane writes type 2 to the set
    // and refills the combo, where Variant is no longer needed.
    pane.GetResultTypeCombo()->setCurrentIndex(pane.GetResultTypeCombo()->findData(2));
    EXPECT_EQ(Set().GetVariable(Text("V")).GetResultType(), 2);
    EXPECT_EQ(Texts(pane.GetResultTypeCombo()), four);
}

TEST_F(GvvVariableEditorPanesTest, UnitsOutsideTheListStayMarkedUntilAnotherIsChosen) {
    mTool = OpenSet("unit", {{"W", "Length", "inline", 1, ConstantOperator(1, "1", "Number")}});
    // Set before the pane is built, so the pane meets the unlisted unit while filling its combo.
    Set().SetDefaultUnit(Text("W"), Text("yd"));
    GvvVariableDefinitionPane pane(mTool, Text("W"), nullptr);
    QComboBox* units = pane.GetUnitCombo();
    EXPECT_EQ(
        Texts(units).mid(0, 7),
        (QStringList{QStringLiteral("Points"), QStringLiteral("Picas"), QStringLiteral("Inches"),
                     QStringLiteral("Feet"), QStringLiteral("Millimeters"),
                     QStringLiteral("Centimeters"), QStringLiteral("Meters")}));
    // Seven regular units plus the foreign "yd", which is appended at index 7 and carries the mark
    // in the role after Qt::UserRole.
    ASSERT_EQ(units->count(), 8);
    EXPECT_EQ(units->currentText(), QStringLiteral("yd"));
    EXPECT_TRUE(units->itemData(7, Qt::UserRole + 1).toBool());
    // Choosing "Points" stores its short form "pt" in the set, not the displayed word, and removes
    // the extra entry, so the count falls from 8 to 7.
    units->setCurrentIndex(0);
    EXPECT_EQ(units->count(), 7);
    EXPECT_EQ(Set().GetVariable(Text("W")).DefaultUnit, Text("pt"));
}

TEST_F(GvvVariableEditorPanesTest, NamesAreCheckedTrimmedAndFollowed) {
    mTool = OpenSet("names", {{"A", "Number", "inline", 1, ConstantOperator(1, "1", "Number")},
                              {"B", "Number", "inline", 2, ConstantOperator(2, "2", "Number")}});
    GvvVariableDefinitionPane pane(mTool, Text("A"), nullptr);
    {
        QString shown;
        // The driver has to exist before editingFinished is emitted, because the message box
        // blocks inside that call until it is answered. The text is copied out, as the box is not
        // available to the test afterwards.
        uitest::ModalDriver<QMessageBox> driver([&shown](QMessageBox* box) {
            shown = box->text();
            box->accept();
        });
        pane.GetNameEdit()->setText(QStringLiteral("B"));
        // QLineEdit::setText does not emit editingFinished, so the test emits it itself to make
        // the pane take over the name.
        emit pane.GetNameEdit()->editingFinished();
        EXPECT_EQ(shown, QStringLiteral("The variable name \"B\" is already used.  Please use a "
                                        "different name."));
    }
    // After a refused name the field returns to the variable's own name, so the pane does not go
    // on showing one the set never accepted.
    EXPECT_EQ(pane.GetNameEdit()->text(), QStringLiteral("A"));
    EXPECT_TRUE(Set().HasVariable(Text("A")));
    pane.GetNameEdit()->setText(QStringLiteral("  Wide"));
    emit pane.GetNameEdit()->editingFinished();
    EXPECT_TRUE(Set().HasVariable(Text("Wide")));
    EXPECT_EQ(pane.GetName(), Text("Wide"));
    // A cleared name keeps the variable's name.
    pane.GetNameEdit()->setText(QString());
    emit pane.GetNameEdit()->editingFinished();
    EXPECT_TRUE(Set().HasVariable(Text("Wide")));
    // Renames from elsewhere reach the pane.
    Set().RenameVariable(Text("Wide"), Text("Narrow"));
    EXPECT_EQ(pane.GetName(), Text("Narrow"));
    EXPECT_EQ(pane.GetNameEdit()->text(), QStringLiteral("Narrow"));
}

TEST_F(GvvVariableEditorPanesTest, SwitchingSourceTypeBackWithoutEditBringsTheConstantBack) {
    mTool =
        OpenSet("switch", {{"V", "Number", "inline", 1, ConstantOperator(1, "42", "Number")},
                           {"Other", "Number", "inline", 2, ConstantOperator(2, "1", "Number")}});
    GvvVariableValuePane pane(mTool, Text("V"), nullptr);
    // The address serves as the graph's identity. It is merely compared later, never followed,
    // while the variable uses another graph.
    const GvOperatorGraph* original = &Set().GetVariable(Text("V")).GetGraph();
    EXPECT_NE(dynamic_cast<GvvInlineValuePane*>(pane.GetShownPage()), nullptr);
    Set().SetSourceType(Text("V"), GName(kGvSourceTypeRuleBased));
    // No plug-in for rules yet: an empty page; the graph is a new one.
    EXPECT_EQ(dynamic_cast<GvvInlineValuePane*>(pane.GetShownPage()), nullptr);
    EXPECT_NE(&Set().GetVariable(Text("V")).GetGraph(), original);
    // Switching back has to restore the very same graph object, which is how the constant 42
    // survives a change of source type that was not followed by an edit.
    Set().SetSourceType(Text("V"), GName(kGvSourceTypeInline));
    EXPECT_NE(dynamic_cast<GvvInlineValuePane*>(pane.GetShownPage()), nullptr);
    EXPECT_EQ(&Set().GetVariable(Text("V")).GetGraph(), original);
    // Another variable's changes leave the page alone.
    QWidget* shown = pane.GetShownPage();
    Set().SetResultType(Text("Other"), GvVariableTypes::kBoolean);
    EXPECT_EQ(pane.GetShownPage(), shown);
}

TEST_F(GvvVariableEditorPanesTest, StackKeepsOnePanePerVariableUnderItsCurrentName) {
    mTool = OpenSet("stack", {{"A", "Number", "inline", 1, ConstantOperator(1, "1", "Number")},
                              {"B", "Number", "inline", 2, ConstantOperator(2, "2", "Number")}});
    GvvVariableEditorStack stack;
    stack.SetEditorTool(mTool);
    stack.ShowVariable(Text("A"));
    GvvVariableEditorPane* a = stack.FindPane(Text("A"));
    // Showing a variable a second time has to find the existing pane, so the count stays at 1.
    stack.ShowVariable(Text("A"));
    EXPECT_EQ(stack.GetPaneCount(), 1);
    stack.ShowVariable(Text("B"));
    // A rename moves the pane to the new key: "Alpha" finds the same object and "A" finds nothing.
    // Otherwise the next ShowVariable would create a second pane for one variable.
    Set().RenameVariable(Text("A"), Text("Alpha"));
    EXPECT_EQ(stack.FindPane(Text("Alpha")), a);
    EXPECT_EQ(stack.FindPane(Text("A")), nullptr);
    // Not shown: goes at once. Shown: goes at the next switch.
    Set().RemoveVariable(Text("Alpha"));
    EXPECT_EQ(stack.GetPaneCount(), 1);
    EXPECT_EQ(stack.count(), 1);
    Set().RemoveVariable(Text("B"));
    EXPECT_EQ(stack.GetPaneCount(), 0);
    // GetPaneCount and count differ here on purpose: the pane of B has lost its key, but its
    // widget stays in the stack while it is the one shown.
    EXPECT_EQ(stack.count(), 1);
    Set().AddVariable(Text("C"), GName(kGvSourceTypeInline), 0);
    // This switch takes out the leftover widget of B and adds the one for C, so the stack again
    // holds a single widget.
    stack.ShowVariable(Text("C"));
    EXPECT_EQ(stack.count(), 1);
}

TEST_F(GvvVariableEditorPanesTest, LockingAsksForANewPasswordAndRefusesAnEmptyOne) {
    struct Case {
        const char* name;
        bool accept;
        QString password;
        bool locked;
    };
    // Accepting the dialog with an empty password has to end like cancelling it: the set stays
    // unlocked.
    const Case cases[] = {
        {"cancelled", false, QString(), false},
        {"empty", true, QString(), false},
        {"given", true, QStringLiteral("secret"), true},
    };
    int file = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mTool = OpenSet("lock" + std::to_string(file++), {});
        GvvVariableSetEditorPane pane;
        pane.SetEditorTool(mTool);
        {
            uitest::ModalDriver<GQUICreatePasswordDialog> driver(
                [&c](GQUICreatePasswordDialog* dialog) {
                    // Both fields get the same text, so a mismatch between them cannot be the
                    // reason for a refusal.
                    dialog->GetPasswordField()->setText(c.password);
                    dialog->GetConfirmationField()->setText(c.password);
                    if (c.accept)
                        dialog->Accept();
                    else
                        dialog->Reject();
                });
            // Entry 1 stands for locked. Selecting it opens the password dialog within this call,
            // so the driver above must already be in place.
            pane.GetLocking()->setCurrentIndex(1);
        }
        EXPECT_EQ(Set().IsLocked(), c.locked);
        // When no lock results, the combo has to go back to 0. If it stayed at 1, it would claim a
        // lock that the set does not have.
        EXPECT_EQ(pane.GetLocking()->currentIndex(), c.locked ? 1 : 0);
        EXPECT_EQ(pane.GetPasswordButton()->isEnabled(), c.locked);
        if (c.locked) {
            EXPECT_TRUE(Set().CheckPassword(Text("secret")));
        }
    }
}

TEST_F(GvvVariableEditorPanesTest, FillingTheSetPaneWritesNothingAndAsksNothing) {
    // Locked in the file but without a password: building the pane must not ask for one.
    GSmartPtr<GvVariableSetEditorTool> writer = OpenSet("quiet", {});
    writer->GetVariableSet().SetPassword(Text("x"));
    writer->GetVariableSet().SetLocked(true);
    ASSERT_EQ(writer->Commit(), 0);
    // Gives up the writer's tool before the same path is opened again, so the test goes on with
    // what was committed and not with the set in memory.
    writer = GSmartPtr<GvVariableSetEditorTool>();
    mTool = Open(mLastPath);
    ASSERT_FALSE(mTool->IsEditable());
    // Clears the flag so that the check after the pane is filled sees changes made by the pane
    // alone.
    Set().SetModified(false);
    // Must stand before the pane is created, so that it covers the whole time in which the pane
    // fills its widgets.
    uitest::NoModalGuard guard;
    GvvVariableSetEditorPane pane;
    pane.SetEditorTool(mTool);
    // Lets queued events run first, so that a write or question the pane had merely postponed
    // would still show up.
    QCoreApplication::processEvents();
    EXPECT_FALSE(Set().IsModified());
    EXPECT_EQ(pane.GetLocking()->currentIndex(), 1);
    EXPECT_FALSE(pane.GetNameEdit()->isEnabled());
}
