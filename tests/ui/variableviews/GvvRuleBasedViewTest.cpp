// The rule editor as a user drives it: lines, buttons with and without Shift, choices and typing;
// the set saved through the editor tool, read again, and evaluated by the variables engine.
#include "ui/variableviews/GvvRuleBasedView.h"

#include "core/containers/GObserverT.h"
#include "tests/ui/variableviews/RuleGraphText.h"
#include "tests/ui/variableviews/VariableViewsTestSupport.h"
#include "ui/GQUISpinBoxes.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GvvVariablePluginRegistry.h"
#include "ui/variableviews/GvvRuleBasedModel.h"
#include "ui/variableviews/GvvRuleBasedModelItem.h"
#include "ui/variableviews/GvvRuleBasedRange.h"
#include "ui/variableviews/GvvRuleBasedValue.h"
#include "ui/variableviews/GvvRuleBasedViewItem.h"
#include "ui/variableviews/GvvVariableCheckSelector.h"
#include "ui/variableviews/GvvVariableNameSelector.h"
#include "ui/variableviews/GvvVariableResultPane.h"
#include "variables/GvVariable.h"
#include "variables/GvVariableEngine.h"
#include "variables/GvVariableSet.h"
#include "variables/GvVariableTypes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <string>

namespace {

using vvtest::ConstantOperator;
using vvtest::Text;

// Shows the rules of R in a view and drives them through its widgets. Lines are found by the
// object name RuleLine_ plus index, and the parts of a line by their role names, so renaming a
// widget in the view breaks these tests. What a test does in the widgets ends up in R's operator
// graph, which Tree() returns as text.
class GvvRuleBasedViewTest : public vvtest::VariableViewsTest {
protected:
    void SetUp() override {
        vvtest::VariableViewsTest::SetUp();
        mTool =
            OpenSet("rules", {{"N", "Number", "inline", 1, ConstantOperator(1, "5", "Number")},
                              {"S", "String", "inline", 2, ConstantOperator(2, "x", "String")}});
        Set().AddVariable(Text("R"), GName(kGvSourceTypeRuleBased), GvVariableTypes::kString);
        mView = std::make_unique<GvvRuleBasedView>(mTool, Text("R"), nullptr);
    }
    void TearDown() override {
        // No Shift stays held for the next test.
        QTest::keyRelease(mView.get(), Qt::Key_Shift);
        // The view goes first, while mTool still holds the set it was built on and before the base
        // class tears down.
        mView.reset();
        vvtest::VariableViewsTest::TearDown();
    }
    GvVariableSet& Set() const { return mTool->GetVariableSet(); }
    // Reads the graph from the set at each call, so it shows what has really been written and not
    // what the widgets display. It looks R up by name and doesn't serve after a rename.
    std::string Tree() const { return rgtext::Dump(Set().GetVariable(Text("R")).GetGraph()); }

    QWidget* Line(int index) const {
        // Widgets released with deleteLater stay children until their deletion is delivered.
        // Without this, findChild could return an old line that still carries the wanted name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QWidget* line = mView->findChild<QWidget*>(QStringLiteral("RuleLine_%1").arg(index));
        // EXPECT instead of ASSERT, because ASSERT returns without a value and can't be used in a
        // function that returns one. The null result is passed on to the caller.
        EXPECT_NE(line, nullptr) << "no line " << index;
        return line;
    }
    template <class Widget>
    Widget* Part(int index, const char* role) const {
        // The lookup stays within one line, since role names such as "Value" recur in every line.
        // With no line found, the result is null rather than a search from a null pointer.
        QWidget* line = Line(index);
        Widget* part = line ? line->findChild<Widget*>(QString::fromLatin1(role)) : nullptr;
        EXPECT_NE(part, nullptr) << role << " of line " << index;
        return part;
    }
    // The temporary byte array lives until the end of the full expression, so the pointer from
    // constData() is valid throughout the call of Part.
    QPushButton* Button(int index, int number) const {
        return Part<QPushButton>(index,
                                 QStringLiteral("Button%1").arg(number).toLatin1().constData());
    }
    // Counts the closing ELSE line as well: one rule with one check makes three lines, namely
    // check, value and ELSE. Lines awaiting deletion are cleared out first, or they would be
    // counted too.
    int LineCount() const {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return int(mView->findChildren<GvvRuleBasedViewItem*>().size());
    }
    // With shift, the button performs its Shift function, such as Up instead of AND. The release
    // sent to the view afterwards returns the buttons to their plain functions for the next click.
    void Click(QPushButton* button, bool shift = false) {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, shift ? Qt::ShiftModifier : Qt::NoModifier);
        if (shift)
            QTest::keyRelease(mView.get(), Qt::Key_Shift);
    }
    // Picks an entry by its exact text. A failed ASSERT leaves just this helper, and the calling
    // test runs on. Setting the index that is already current sends no signal.
    void Choose(QComboBox* combo, const QString& text) {
        ASSERT_NE(combo, nullptr);
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
    }
    // Types into the result pane's editor, which has to be a QLineEdit; the bounds of a range are
    // set through their spin boxes instead. The tests find the text in the tree without pressing
    // Enter, so the value is written while typing.
    void Type(int line, const QString& text) {
        GvvRuleBasedValue* value = Part<GvvRuleBasedValue>(line, "Value");
        ASSERT_NE(value, nullptr);
        auto* edit = qobject_cast<QLineEdit*>(value->GetResultPane()->GetEditor());
        ASSERT_NE(edit, nullptr);
        // The first key then replaces the old text; otherwise the typed text would be added to it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // The texts of a line: connectors, chosen variable, check and value; or its label and value.
    std::string Shown(int index) const {
        // Takes the kind of line from the model and the texts from the widgets, so a test notices
        // when the two disagree. A check line gives for example "IF/N is in between = [3,7]", an
        // ELSE line "value = none".
        GvvRuleBasedModelItem* item = mView->GetModel()->GetItem(index);
        std::string text;
        if (item->GetKind() == GvvRuleBasedModelItem::kCheckLine) {
            // A line can carry several connectors, one label for each; the slash after each text
            // keeps them apart.
            for (int i = 0; i < item->GetLabels().size(); ++i)
                text +=
                    Part<QLabel>(index, QStringLiteral("Connector%1").arg(i).toLatin1().constData())
                        ->text()
                        .toStdString() +
                    "/";
            text += Part<QComboBox>(index, "VariableChooser")->currentText().toStdString() + " " +
                    Part<QComboBox>(index, "CheckChooser")->currentText().toStdString();
        } else if (item->GetKind() == GvvRuleBasedModelItem::kValueLine) {
            text += Part<QLabel>(index, "ValueLabel")->text().toStdString();
        } else {
            text += Part<QRadioButton>(index, "FailChoice")->isChecked() ? "fail" : "value";
        }
        // The value is added for every kind of line, also for an ELSE line set to fail, whose
        // value editor is present but disabled.
        return text + " = " +
               QStringFromGString(
                   Part<GvvRuleBasedValue>(index, "Value")->GetCurrentValue().ToString())
                   .toStdString();
    }

    // Declared before mView, so that it is destroyed after it should a view still exist at the
    // end.
    GSmartPtr<GvVariableSetEditorTool> mTool;
    std::unique_ptr<GvvRuleBasedView> mView;
};

// A variable that has just been added gets a complete rule with blanks: an "is" check without
// variable or value, an empty result and failure as the ELSE. Opening the view shows these blanks
// and must not change them.
TEST_F(GvvRuleBasedViewTest, ANewVariableShowsOneRuleAndTheFailure) {
    ASSERT_EQ(LineCount(), 3);
    EXPECT_EQ(Tree(), "if(equals(variable(''), ''), '', fail)");
    EXPECT_EQ(Part<QLabel>(0, "Connector0")->text(), QStringLiteral("IF"));
    EXPECT_EQ(Part<QComboBox>(0, "VariableChooser")->currentIndex(), -1);
    EXPECT_EQ(Part<QComboBox>(0, "CheckChooser")->currentText(), QStringLiteral("is"));
    EXPECT_TRUE(Part<GvvRuleBasedValue>(0, "Value")->GetCurrentValue().IsEmpty());
    EXPECT_EQ(Part<QLabel>(1, "ValueLabel")->text(), QStringLiteral("THEN use this string:"));
    EXPECT_TRUE(Part<GvvRuleBasedValue>(1, "Value")->GetCurrentValue().IsEmpty());
    EXPECT_EQ(Part<QLabel>(2, "Heading")->text(),
              QStringLiteral("ELSE IF none of the above conditions are met:"));
    EXPECT_TRUE(Part<QRadioButton>(2, "FailChoice")->isChecked());
    EXPECT_EQ(Part<QRadioButton>(2, "ValueChoice")->text(), QStringLiteral("Use this string:"));
    // The ELSE value can be edited only once ValueChoice is checked; until then the failure
    // applies.
    EXPECT_FALSE(Part<GvvRuleBasedValue>(2, "Value")->isEnabled());
    // Showing wrote nothing.
    EXPECT_EQ(Tree(), "if(equals(variable(''), ''), '', fail)");
    // Buttons without Shift; one rule cannot be deleted.
    struct Case {
        int line, number;
        const char* text;
        bool enabled;
    };
    const Case cases[] = {{0, 1, "AND", true},  {0, 2, "OR", true},   {0, 3, "Remove", false},
                          {1, 1, "ELSE", true}, {1, 2, "Copy", true}, {1, 3, "Delete", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.line) + " " + c.text);
        EXPECT_EQ(Button(c.line, c.number)->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(Button(c.line, c.number)->isEnabled(), c.enabled);
    }
    // The ELSE line belongs to no rule, so there is nothing in it to add, move or delete.
    EXPECT_EQ(Line(2)->findChildren<QPushButton*>().size(), 0);
}

TEST_F(GvvRuleBasedViewTest, TheModuleGivesRuleBasedVariablesTheirViewAndChecker) {
    // No parent is given, so the unique_ptr is the owner of the page.
    std::unique_ptr<QWidget> page(CreateValueView(mTool, Text("R"), nullptr));
    EXPECT_NE(qobject_cast<GvvRuleBasedView*>(page.get()), nullptr);
    // The type has a checker now: its variables are no longer of an unknown type.
    EXPECT_EQ(
        QStringFromGString(GvVariableTypes::CheckDefinition(Set(), Set().GetVariable(Text("R")))),
        QString());
    EXPECT_EQ(GvVariableTypes::SupportedVersion(GName(kGvSourceTypeRuleBased)), 1);
}

// Counts the notifications of the graph it is attached to. A rewrite that puts back the same value
// would leave the tree text equal, but can show up here.
struct GvvRuleBasedViewTestCounter : GObserverT<> {
    int count = 0;
    void Changed(GSubjectT<>*) override { ++count; }
};

// Guards against editors that write back what they are being filled with. Filling a spin box or
// line edit sends the same change signals as typing, so merely opening a view could otherwise
// modify the set.
TEST_F(GvvRuleBasedViewTest, ShowingRulesWritesNothing) {
    // Rules with every kind of value editor filled: a range, a text, a number and the otherwise
    // value.
    Choose(Part<QComboBox>(0, "VariableChooser"), QStringLiteral("N"));
    Choose(Part<QComboBox>(0, "CheckChooser"), QStringLiteral("is in between"));
    // Only bound 1 is set; bound 0 keeps its initial 0, which gives '[0,4]' in the tree.
    Part<GvvRuleBasedValue>(0, "Value")->GetRange()->GetIntSpinBox(1)->setValue(4);
    Type(1, QStringLiteral("in"));
    Click(Button(0, 2));
    Choose(Part<QComboBox>(1, "VariableChooser"), QStringLiteral("S"));
    Choose(Part<QComboBox>(1, "CheckChooser"), QStringLiteral("contains"));
    Type(1, QStringLiteral("q"));
    Part<QRadioButton>(3, "ValueChoice")->click();
    Type(3, QStringLiteral("out"));
    const std::string tree = Tree();
    EXPECT_EQ(tree,
              "if(or(inrange(variable('N'), '[0,4]'), contains(variable('S'), 'q')), 'in', 'out')");
    GvOperatorGraph& graph = Set().GetVariable(Text("R")).GetGraph();
    GvvRuleBasedViewTestCounter counter;
    graph.Attach(&counter, 0);
    {
        // A second view on the same variable, while the first stays open. Its construction,
        // display and destruction all fall within the counted time.
        GvvRuleBasedView second(mTool, Text("R"), nullptr);
        second.show();
        // Delivers events that are still queued, so that a write put off until after showing is
        // counted as well.
        QCoreApplication::processEvents();
    }
    // The graph outlives the local counter, so the counter must be detached before the test ends.
    graph.Detach(&counter);
    EXPECT_EQ(counter.count, 0);
    EXPECT_EQ(Tree(), tree);
}

TEST_F(GvvRuleBasedViewTest, ShiftTurnsAndAndOrIntoMoves) {
    Click(Button(0, 1)); // AND: IF a AND b
    ASSERT_EQ(LineCount(), 4);
    EXPECT_EQ(Part<QLabel>(1, "Connector0")->text(), QStringLiteral("AND"));
    // Held down without a click, to show that the buttons change their texts and states as soon as
    // the key is pressed.
    QTest::keyPress(mView.get(), Qt::Key_Shift);
    struct Case {
        int line, number;
        const char* text;
        bool enabled;
    };
    const Case held[] = {{0, 1, "Up", false}, {0, 2, "Down", true},  {0, 3, "Remove", true},
                         {1, 1, "Up", true},  {1, 2, "Down", false}, {2, 1, "ELSE", true}};
    for (const Case& c : held) {
        SCOPED_TRACE(std::string("held ") + std::to_string(c.line) + " " + c.text);
        EXPECT_EQ(Button(c.line, c.number)->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(Button(c.line, c.number)->isEnabled(), c.enabled);
    }
    QTest::keyRelease(mView.get(), Qt::Key_Shift);
    const Case released[] = {
        {0, 1, "AND", true}, {0, 2, "OR", true}, {1, 1, "AND", true}, {1, 2, "OR", true}};
    for (const Case& c : released) {
        SCOPED_TRACE(std::string("released ") + std::to_string(c.line) + " " + c.text);
        EXPECT_EQ(Button(c.line, c.number)->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(Button(c.line, c.number)->isEnabled(), c.enabled);
    }
}

// ELSE inserts a check and a value line after the first rule, making five lines. With two rules
// either can be deleted; with the second gone the first is locked again and the tree equals that
// of a new variable.
TEST_F(GvvRuleBasedViewTest, ElseAddsARuleThatCanBeDeleted) {
    Click(Button(1, 1));
    ASSERT_EQ(LineCount(), 5);
    EXPECT_TRUE(Button(1, 3)->isEnabled());
    EXPECT_TRUE(Button(3, 3)->isEnabled());
    EXPECT_EQ(Part<QLabel>(2, "Connector0")->text(), QStringLiteral("IF"));
    Click(Button(3, 3));
    ASSERT_EQ(LineCount(), 3);
    EXPECT_FALSE(Button(1, 3)->isEnabled());
    EXPECT_EQ(Tree(), "if(equals(variable(''), ''), '', fail)");
}

// The type is changed in the set and not in the view, so the labels must follow the set's
// notification. Two rules are used so that the first value line isn't the only one checked.
TEST_F(GvvRuleBasedViewTest, TextsFollowTheResultType) {
    Click(Button(1, 1));
    Set().SetResultType(Text("R"), GvVariableTypes::kLength);
    EXPECT_EQ(Part<QLabel>(1, "ValueLabel")->text(), QStringLiteral("THEN use this length:"));
    EXPECT_EQ(Part<QLabel>(3, "ValueLabel")->text(), QStringLiteral("THEN use this length:"));
    EXPECT_EQ(Part<QRadioButton>(4, "ValueChoice")->text(), QStringLiteral("Use this length:"));
    Set().SetResultType(Text("R"), GvVariableTypes::kNumber);
    EXPECT_EQ(Part<QLabel>(1, "ValueLabel")->text(), QStringLiteral("THEN use this number:"));
    Set().SetResultType(Text("R"), GvVariableTypes::kBoolean);
    // Boolean has no word of its own in this text and is called "value".
    EXPECT_EQ(Part<QRadioButton>(4, "ValueChoice")->text(), QStringLiteral("Use this value:"));
}

// The fields keep the bounds as typed while the stored range is put in order: 7 and 3 stay in
// fields 0 and 1, the tree gets '[3,7]'. Swapping the fields themselves would disturb a user who
// is still typing.
TEST_F(GvvRuleBasedViewTest, TheRangeEditorTakesTheBoundsAnyWayRound) {
    Choose(Part<QComboBox>(0, "VariableChooser"), QStringLiteral("N"));
    Choose(Part<QComboBox>(0, "CheckChooser"), QStringLiteral("is in between"));
    GvvRuleBasedValue* value = Part<GvvRuleBasedValue>(0, "Value");
    ASSERT_TRUE(value->IsRangeShown());
    EXPECT_EQ(value->GetRange()->GetPage(), 0);
    for (const auto& [bound, text] : {std::pair<int, const char*>{0, "7"}, {1, "3"}}) {
        GQUIIntSpinBox* box = value->GetRange()->GetIntSpinBox(bound);
        // Replaces the number in the field; without it the digit would be added to the one already
        // there.
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(text));
    }
    EXPECT_EQ(Tree(), "if(inrange(variable('N'), '[3,7]'), '', fail)");
    // A Length variable takes the bounds over into length fields.
    Set().SetResultType(Text("N"), GvVariableTypes::kLength);
    EXPECT_EQ(value->GetRange()->GetPage(), 1);
    // The fields are taken over one by one and not in sorted order, so field 0 has 7 and field 1
    // has 3 although the stored range is [3,7].
    EXPECT_DOUBLE_EQ(value->GetRange()->GetUnitSpinBox(0)->value(), 7);
    EXPECT_DOUBLE_EQ(value->GetRange()->GetUnitSpinBox(1)->value(), 3);
    // Another check brings the result pane back, whose own value the line takes.
    Choose(Part<QComboBox>(0, "CheckChooser"), QStringLiteral("is"));
    EXPECT_FALSE(value->IsRangeShown());
    // The range text must not survive as the operand of "is", so the tree holds the result pane's
    // empty value and not '[3,7]'.
    EXPECT_EQ(Tree(), "if(equals(variable('N'), ''), '', fail)");
}

// Uses the range editor alone, without a view. It holds the bounds twice, in whole-number and in
// length fields, and the result type decides which pair makes up the value.
TEST_F(GvvRuleBasedViewTest, RangeValuesAreTruncatedForWholeNumbers) {
    GvvRuleBasedRange range(nullptr);
    GvValue told;
    QObject::connect(&range, &GvvRuleBasedRange::ValueChanged, [&](const GvValue& v) { told = v; });
    range.SetValue(GvValue("[5,2.9]"));
    // "[5,2.9]" is first put in order, giving 2.9 and 5, and then cut to 2 and 5 for the
    // whole-number fields; the length fields keep 2.9.
    EXPECT_EQ(range.GetIntSpinBox(0)->value(), 2);
    EXPECT_EQ(range.GetIntSpinBox(1)->value(), 5);
    EXPECT_DOUBLE_EQ(range.GetUnitSpinBox(0)->value(), 2.9);
    EXPECT_DOUBLE_EQ(range.GetUnitSpinBox(1)->value(), 5);
    EXPECT_EQ(QStringFromGString(told.ToString()), QStringLiteral("[2,5]"));
    range.SetValue(GvValue("[-2.5,1]"));
    // Cut towards zero: -2.5 becomes -2, where rounding down would give -3.
    EXPECT_EQ(range.GetIntSpinBox(0)->value(), -2);
    // A value that is no range changes nothing.
    range.SetValue(GvValue("abc"));
    EXPECT_EQ(range.GetIntSpinBox(0)->value(), -2);
    // Switching to lengths carries the whole-number bounds over.
    range.SetResultType(GvVariableTypes::kLength);
    // The length pair had -2.5 from the last valid value; the result -2 shows that the switch
    // overwrites it with the whole-number bound.
    EXPECT_EQ(QStringFromGString(range.GetRangeValue().ToString()), QStringLiteral("[-2,1]"));
}

// The value widget is fetched once and kept across the rename, so it is the existing line that has
// to learn the new name. The later type change is made under "Rules" and reaches the label only if
// the line now looks there.
TEST_F(GvvRuleBasedViewTest, AValueLineFollowsTheVariableUnderANewName) {
    GvvRuleBasedValue* value = Part<GvvRuleBasedValue>(1, "Value");
    Set().RenameVariable(Text("R"), Text("Rules"));
    EXPECT_EQ(value->GetVariableName(), Text("Rules"));
    EXPECT_EQ(Part<QLabel>(1, "ValueLabel")->text(), QStringLiteral("THEN use this string:"));
    Set().SetResultType(Text("Rules"), GvVariableTypes::kNumber);
    EXPECT_EQ(Part<QLabel>(1, "ValueLabel")->text(), QStringLiteral("THEN use this number:"));
}

// Goes the whole way: widgets to graph, graph to file, file back to graph and widgets, and graph
// to results. The line numbers in the steps shift as lines are inserted, so the order of the steps
// matters.
TEST_F(GvvRuleBasedViewTest, RulesMadeByTheUserAreSavedReadAndEvaluated) {
    // IF N is in between 7 and 3 THEN mid
    Choose(Part<QComboBox>(0, "VariableChooser"), QStringLiteral("N"));
    Choose(Part<QComboBox>(0, "CheckChooser"), QStringLiteral("is in between"));
    GvvRuleBasedRange* range = Part<GvvRuleBasedValue>(0, "Value")->GetRange();
    range->GetIntSpinBox(0)->selectAll();
    QTest::keyClicks(range->GetIntSpinBox(0), QStringLiteral("7"));
    range->GetIntSpinBox(1)->selectAll();
    QTest::keyClicks(range->GetIntSpinBox(1), QStringLiteral("3"));
    Type(1, QStringLiteral("mid"));
    // ELSE IF S begins with ab AND N is greater than 10 THEN ab-text
    Click(Button(1, 1));
    Choose(Part<QComboBox>(2, "VariableChooser"), QStringLiteral("S"));
    Choose(Part<QComboBox>(2, "CheckChooser"), QStringLiteral("begins with"));
    Type(2, QStringLiteral("ab"));
    Type(3, QStringLiteral("ab-text"));
    Click(Button(2, 1));
    EXPECT_EQ(Part<QLabel>(3, "Connector0")->text(), QStringLiteral("AND"));
    Choose(Part<QComboBox>(3, "VariableChooser"), QStringLiteral("N"));
    Choose(Part<QComboBox>(3, "CheckChooser"), QStringLiteral("is greater than"));
    Type(3, QStringLiteral("10"));
    // Shift-click moves the new line up, before the S line.
    Click(Button(3, 1), true);
    // ELSE none
    Part<QRadioButton>(5, "ValueChoice")->click();
    // ValueChoice has to be clicked first, because the value editor is disabled while the failure
    // is chosen.
    Type(5, QStringLiteral("none"));
    const std::string tree =
        "if(inrange(variable('N'), '[3,7]'), 'mid', and(greaterthan(variable('N'), '10'), "
        "beginswith(variable('S'), 'ab')), 'ab-text', 'none')";
    EXPECT_EQ(Tree(), tree);
    // Shows that connectors belong to the position and not to the check: after the move the N line
    // reads IF and the S line AND.
    std::vector<std::string> shown;
    for (int i = 0; i < LineCount(); ++i)
        shown.push_back(Shown(i));
    const std::vector<std::string> expected = {
        "IF/N is in between = [3,7]",      "THEN use this string: = mid",
        "IF/N is greater than = 10",       "AND/S begins with = ab",
        "THEN use this string: = ab-text", "value = none"};
    EXPECT_EQ(shown, expected);

    // Zero is the success result of Commit. ASSERT, because reading the file again makes no sense
    // without a saved one.
    ASSERT_EQ(mTool->Commit(), 0);
    EXPECT_EQ(vvtest::XmlLintStatus(mLastPath), 0);
    // The view was built on the old tool, so it goes before mTool is replaced.
    mView.reset();
    mTool = Open(mLastPath);
    mView = std::make_unique<GvvRuleBasedView>(mTool, Text("R"), nullptr);
    EXPECT_EQ(Tree(), tree);
    shown.clear();
    for (int i = 0; i < LineCount(); ++i)
        shown.push_back(Shown(i));
    // The same texts in the new view prove that variable, check and value of a line can be
    // recovered from the saved operators alone.
    EXPECT_EQ(shown, expected);

    struct Case {
        double n;
        const char* s;
        const char* result; // null: the evaluation fails
    };
    // Both ends of the range count as inside: 3 and 7 give "mid", 2.5 and 7.5 don't. For the
    // second rule 10 isn't greater than 10, while 11 with "ab" holds, since a text begins with
    // itself; 12 with "xab" fails on the second check.
    const Case cases[] = {
        {5, "x", "mid"},      {3, "x", "mid"},      {7, "abc", "mid"},
        {2.5, "abc", "none"}, {7.5, "abc", "none"}, {12, "abc", "ab-text"},
        {12, "xab", "none"},  {10, "abc", "none"},  {11, "ab", "ab-text"},
    };
    auto evaluate = [&](const Case& c, bool fails) {
        SCOPED_TRACE(std::to_string(c.n) + " " + c.s);
        // A new engine for each case, so that no value or result of the previous case carries
        // over. The values given here take the place of the 5 and "x" stored in the set.
        GvVariableEngine engine(Set());
        engine.SetVariableValue(Text("N"), GvValue(c.n));
        engine.SetVariableValue(Text("S"), GvValue(c.s));
        GvValue value;
        if (fails) {
            // Accepts any exception type; what matters is that no value comes back as though a
            // rule had held.
            EXPECT_ANY_THROW(engine.GetEnvironmentValue(value, Text("R")));
            return;
        }
        engine.GetEnvironmentValue(value, Text("R"));
        EXPECT_EQ(value.ToString(), Text(c.result));
    };
    for (const Case& c : cases)
        evaluate(c, false);
    // With the failure chosen, no rule that holds means no value.
    Part<QRadioButton>(5, "FailChoice")->click();
    // The four cases that gave "none" are those where no rule holds, so they must fail now, while
    // the others keep their results.
    for (const Case& c : cases)
        evaluate(c, std::string(c.result) == "none");
    // Saves once more, so that the failure as the ELSE is written to a file and checked too, after
    // the text value was covered above.
    ASSERT_EQ(mTool->Commit(), 0);
    EXPECT_EQ(vvtest::XmlLintStatus(mLastPath), 0);
}

} // namespace
