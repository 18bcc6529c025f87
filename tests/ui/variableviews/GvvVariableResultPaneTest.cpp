// The value editor of the tester: the editor each description gets, impossible values in red,
// the predefined box with its separators and inserted value, and SetValue's refusals.
#include "ui/variableviews/GvvVariableResultPane.h"

#include "tests/ui/variableviews/VariableViewsTestSupport.h"
#include "ui/GQUIPaneHolder.h"
#include "ui/GQUISpinBoxes.h"
#include "ui/GQUIStringConversion.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

namespace {

using vvtest::Text;
using Description = GvvVariableResultPane::Description;

// A pane receives a description, which decides the editor it creates, and after that a value can
// come from SetValue or from the editor widget. The tests drive one of these ways and read the
// outcome through GetValue, the editor's content, the holder's tool tip and style, and the count
// of ValueChanged. SetDescription comes before the editor is fetched, since the editor's class
// depends on it.
class GvvVariableResultPaneTest : public vvtest::VariableViewsTest {};

// An entry made of an empty GvValue and an empty text describes a separator. An entry with a value
// but no text is shown by its value.
Description
GvvVariableResultPaneDescribe(int32_t type, bool keyboard = true,
                              std::initializer_list<std::pair<GvValue, const char*>> list = {}) {
    Description description;
    description.ResultType = type;
    description.AllowKeyboardInput = keyboard;
    for (const auto& entry : list)
        description.Predefined.Append(GvvPredefinedResult(entry.first, Text(entry.second)));
    return description;
}

// Separators count as items with an empty text, so they appear in the result and their positions
// can be checked.
QStringList ComboTexts(const QComboBox* combo) {
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

} // namespace

TEST_F(GvvVariableResultPaneTest, EachDescriptionGetsItsEditor) {
    struct Case {
        const char* name;
        Description description;
        const char* editorClass;
        bool enabled;
    };
    // Without keyboard input and without a list there is nothing the user could do, so the line
    // edit is disabled. With a list the choice remains, so the box is enabled. Type 9 matches no
    // result type and gets a label in place of an input field.
    const Case cases[] = {
        {"number", GvvVariableResultPaneDescribe(0), "QLineEdit", true},
        {"length", GvvVariableResultPaneDescribe(1), "GQUIUnitSpinBox", true},
        {"text", GvvVariableResultPaneDescribe(2), "QLineEdit", true},
        {"boolean", GvvVariableResultPaneDescribe(3), "QComboBox", true},
        {"variant", GvvVariableResultPaneDescribe(4), "QLineEdit", true},
        {"no type", GvvVariableResultPaneDescribe(9), "QLabel", true},
        {"no input, no list", GvvVariableResultPaneDescribe(0, false), "QLineEdit", false},
        {"list without input", GvvVariableResultPaneDescribe(0, false, {{GvValue(1.0), "one"}}),
         "QComboBox", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GvvVariableResultPane pane;
        pane.SetDescription(c.description);
        ASSERT_NE(pane.GetEditor(), nullptr);
        // Compares the exact class name, so a subclass such as GQUIUnitSpinBox is told apart from
        // its base class, which a cast would not do.
        EXPECT_STREQ(pane.GetEditor()->metaObject()->className(), c.editorClass);
        EXPECT_EQ(pane.GetEditor()->isEnabled(), c.enabled);
    }
    // A pane that never got a description still has an editor: a plain line edit without a
    // validator, which takes any text.
    GvvVariableResultPane fresh;
    EXPECT_STREQ(fresh.GetEditor()->metaObject()->className(), "QLineEdit");
    EXPECT_EQ(qobject_cast<QLineEdit*>(fresh.GetEditor())->validator(), nullptr);
}

TEST_F(GvvVariableResultPaneTest, ImpossibleValuesAreKeptInRedWithTheReason) {
    GvvVariableResultPane pane;
    pane.SetDescription(GvvVariableResultPaneDescribe(0));
    // Created after SetDescription, so the counts below come from SetValue alone.
    QSignalSpy changed(&pane, &GvvVariableResultPane::ValueChanged);
    // A value that does not fit the type is kept as it is and reported, not dropped or converted.
    // The red colour and the tool tip are what tell the user.
    pane.SetValue(GvValue(Text("abc")));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(pane.GetValue().GetText(), Text("abc"));
    EXPECT_EQ(pane.GetHolder()->toolTip(),
              QStringLiteral("Impossible result for number variable type."));
    EXPECT_TRUE(pane.GetHolder()->styleSheet().contains(QStringLiteral("color : red")));
    pane.SetValue(GvValue(2.5));
    EXPECT_TRUE(pane.GetHolder()->toolTip().isEmpty());
    EXPECT_TRUE(pane.GetHolder()->styleSheet().isEmpty());
    EXPECT_EQ(qobject_cast<QLineEdit*>(pane.GetEditor())->text(), QStringLiteral("2.5"));
    // The same value, and a range, change nothing.
    pane.SetValue(GvValue(2.5));
    pane.SetValue(GvValue(Text("[1, 5]")));
    // The count is one for "abc" and one for the first 2.5. Repeating 2.5 and passing the range
    // "[1, 5]" add none, and the value stays 2.5. A range is refused outright, unlike "abc", which
    // is kept in red.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(pane.GetValue().ToNumberOrDefault(), 2.5);
}

TEST_F(GvvVariableResultPaneTest, TypingANumberReportsIt) {
    GvvVariableResultPane pane;
    pane.SetDescription(GvvVariableResultPaneDescribe(0));
    pane.SetValue(GvValue(2.5));
    QSignalSpy changed(&pane, &GvvVariableResultPane::ValueChanged);
    auto* line = qobject_cast<QLineEdit*>(pane.GetEditor());
    // Setting the text from code still emits textChanged, so this stands in for typing. The pane
    // reports the value at once, without waiting for the end of the edit.
    line->setText(QStringLiteral("3"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(pane.GetValue().ToNumberOrDefault(), 3.0);
    // What the validator cannot take is fixed up the validator's way before it is read.
    line->setText(QStringLiteral("abc"));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(pane.GetValue().ToNumberOrDefault(), 0.0);
}

TEST_F(GvvVariableResultPaneTest, PredefinedBoxShowsSeparatorsOnceAndTheMissingValueFirst) {
    GvvVariableResultPane pane;
    // Seven entries become five items: the leading separator stays, the two in the middle merge
    // into one, and the last one goes. The entry 2.0 has no text and shows "2", while "abc" is no
    // number and so keeps its text as the name of the value 0.
    pane.SetDescription(GvvVariableResultPaneDescribe(0, false,
                                                      {{GvValue(), ""},
                                                       {GvValue(1.0), "one"},
                                                       {GvValue(), ""},
                                                       {GvValue(), ""},
                                                       {GvValue(2.0), ""},
                                                       {GvValue(Text("abc")), ""},
                                                       {GvValue(), ""}}));
    auto* combo = qobject_cast<QComboBox*>(pane.GetEditor());
    ASSERT_NE(combo, nullptr);
    // A separator on top, one between, none at the end; "abc" became 0 named abc.
    EXPECT_EQ(ComboTexts(combo), (QStringList{QString(), QStringLiteral("one"), QString(),
                                              QStringLiteral("2"), QStringLiteral("abc")}));
    // 7 is not in the list, so the pane puts it in front as item 0 and selects it. Otherwise the
    // box would show an entry that is not the current value.
    pane.SetValue(GvValue(7.0));
    EXPECT_EQ(combo->itemText(0), QStringLiteral("7"));
    EXPECT_EQ(combo->currentIndex(), 0);
    pane.SetValue(GvValue(2.0));
    // Checked by text and not by index, because an inserted item shifts the positions of the
    // listed ones.
    EXPECT_EQ(combo->currentText(), QStringLiteral("2"));
}

TEST_F(GvvVariableResultPaneTest, TypingAListedTextSelectsItsValue) {
    GvvVariableResultPane pane;
    pane.SetDescription(
        GvvVariableResultPaneDescribe(0, true, {{GvValue(210.0), "A4"}, {GvValue(148.0), "A5"}}));
    auto* combo = qobject_cast<QComboBox*>(pane.GetEditor());
    ASSERT_NE(combo, nullptr);
    // Keyboard input is allowed in this description, which makes the box editable. setEditText has
    // no effect on a box that is not.
    ASSERT_TRUE(combo->isEditable());
    // The list is searched before the text is read as a number: "A5" yields 148, the value behind
    // the entry, while "12" matches no entry and is taken as the number 12.
    combo->setEditText(QStringLiteral("A5"));
    EXPECT_EQ(pane.GetValue().ToNumberOrDefault(), 148.0);
    combo->setEditText(QStringLiteral("12"));
    EXPECT_EQ(pane.GetValue().ToNumberOrDefault(), 12.0);
}

TEST_F(GvvVariableResultPaneTest, BooleanBoxShowsYesAndNo) {
    GvvVariableResultPane pane;
    pane.SetDescription(GvvVariableResultPaneDescribe(3));
    auto* combo = qobject_cast<QComboBox*>(pane.GetEditor());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(ComboTexts(combo), (QStringList{QStringLiteral("Yes"), QStringLiteral("No")}));
    // The value comes in as text, yet the box has to recognise it as a boolean and select "No".
    pane.SetValue(GvValue(Text("false")));
    EXPECT_EQ(combo->currentText(), QStringLiteral("No"));
    // A choice in the box stores a real boolean, so the kind is checked too. The text "false" from
    // before must not leave its kind behind.
    combo->setCurrentIndex(0);
    EXPECT_EQ(pane.GetValue().GetKind(), kGvBoolean);
    EXPECT_TRUE(pane.GetValue().ToBool());
}
