// The constant's editor: what each type pane stores, that a save of the set rewrites only the
// constants that were edited (what the widgets cannot show survives as it was read), and the
// switch of pane with the result type.
#include "ui/variableviews/GvvInlineValuePane.h"

#include "tests/ui/variableviews/VariableViewsTestSupport.h"
#include "ui/GQUISpinBoxes.h"
#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvPredefinedResultsPane.h"
#include "ui/variableviews/GvvVariableTypePanes.h"
#include "variables/GvOperatorConstant.h"
#include "variables/GvOperatorGraph.h"
#include "variables/GvVariable.h"
#include "variables/GvVariableSet.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>

#include <memory>

namespace {

using vvtest::ConstantOperator;
using vvtest::LocalPath;
using vvtest::SetXml;
using vvtest::Text;
using vvtest::XPath;

// Each test opens a set with OpenSet, builds a pane on one variable by name and drives that pane's
// widgets. The outcome is read back either from the set held by the tool, through Constant, or
// from the file a Commit wrote, through XPath on mLastPath.
class GvvInlineValuePaneTest : public vvtest::VariableViewsTest {
protected:
    // Looks the variable up afresh on each call, so the caller sees the root as the last edit or
    // save left it. Null means either that the graph does not hold exactly one entry or that its
    // root is another kind of operator.
    const GvOperatorConstant* Constant(const char* name) {
        const GvOperatorGraph& graph = mTool->GetVariableSet().GetVariable(Text(name)).GetGraph();
        if (graph.GetEntryCount() != 1)
            return nullptr;
        return dynamic_cast<const GvOperatorConstant*>(graph.GetRoot().Get());
    }
    std::unique_ptr<GvvInlineValuePane> PaneOf(const char* name) {
        // The pane is given the tool and a name, not the constant itself, so it can be built while
        // the variable's graph is still empty.
        return std::make_unique<GvvInlineValuePane>(mTool, Text(name), nullptr);
    }
    // Constant and PaneOf both work on the set opened last, so this must be assigned before either
    // is called.
    GSmartPtr<GvVariableSetEditorTool> mTool;
};

} // namespace

TEST_F(GvvInlineValuePaneTest, NumberTextStoresTheKindItReads) {
    mTool = OpenSet("n", {{"N", "Number", "inline", 0, ""}});
    std::unique_ptr<GvvInlineValuePane> pane = PaneOf("N");
    ASSERT_EQ(pane->GetCurrentIndex(), 0);
    // The static_cast is unchecked, so index and class must agree. In these tests Number is at 0,
    // Length at 1, String and Variant at 2, Boolean at 3.
    auto* number = static_cast<GvvNumberVariablePane*>(pane->GetTypePane(0));
    // A new variable shows the default and leaves the graph empty.
    EXPECT_EQ(number->GetValueEdit()->text(), QStringLiteral("0"));
    EXPECT_TRUE(number->GetAllowKeyboard()->isChecked());
    EXPECT_FALSE(number->GetAllowPredefined()->isChecked());
    EXPECT_FALSE(number->GetPredefined()->isEnabled());
    EXPECT_EQ(mTool->GetVariableSet().GetVariable(Text("N")).GetGraph().GetEntryCount(), 0);
    struct Case {
        const char* typed;
        GvValueKind kind;
        const char* text;
    };
    // The kind follows from the typed text: 3000000000 is above 2147483647, the largest signed
    // 32-bit number, so it needs the 64-bit kind. 2.50 comes back as 2.5 because a number is
    // stored, not the typed characters. An emptied field stores integer 0 and does not remove the
    // constant.
    const Case cases[] = {
        {"2.50", kGvReal, "2.5"},
        {"3", kGvInteger, "3"},
        {"3000000000", kGvInteger64, "3000000000"},
        {"", kGvInteger, "0"},
    };
    // All rows use the same pane, so each one overwrites the constant of the row before. The empty
    // text comes after 3000000000, which shows that its 0 was really written and is not a leftover
    // default.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // QLineEdit::setText emits textChanged but not textEdited, and the constant is read
        // straight afterwards without a Commit. Storing therefore cannot depend on textEdited or
        // wait for the save.
        number->GetValueEdit()->setText(QString::fromLatin1(c.typed));
        const GvOperatorConstant* constant = Constant("N");
        ASSERT_NE(constant, nullptr);
        EXPECT_EQ(constant->GetValue().GetKind(), c.kind);
        EXPECT_EQ(constant->GetValue().ToString(), Text(c.text));
    }
}

TEST_F(GvvInlineValuePaneTest, NumberTextShowsAsManyDigitsAsTheValueNeeds) {
    struct Case {
        double value;
        const char* shown;
    };
    // Six significant digits would turn 1234567 into 1.23457e+06 and lose the end of 123456.75,
    // while a fixed 17 digits would show 0.1 as 0.10000000000000001. The rows hold the text
    // between these two.
    const Case cases[] = {{1234567, "1234567"},
                          {2.5, "2.5"},
                          {0.1, "0.1"},
                          {1e-7, "1e-07"},
                          {123456.75, "123456.75"}};
    for (const Case& c : cases)
        EXPECT_EQ(GvvNumberVariablePane::NumberText(c.value), QString::fromLatin1(c.shown));
}

TEST_F(GvvInlineValuePaneTest, WritingTheSetKeepsUneditedConstantsAsRead) {
    // A list item that is no number, a text default of a Number variable, flags off: none of it
    // can be shown exactly by the Number pane, and none of it may change by a save.
    const std::string list =
        "<AllowKeyboardInput>false</AllowKeyboardInput><AllowPredefined>true</AllowPredefined>"
        "<Predefined><Item><Value>small</Value><ValueType>String</ValueType><Label></Label></Item>"
        "<Item><Value>7</Value><ValueType>Number</ValueType><Label>seven</Label></Item></"
        "Predefined>";
    mTool = OpenSet("keep",
                    {{"Kept", "Number", "inline", 1, ConstantOperator(1, "12.5", "String", list)},
                     {"Edited", "Number", "inline", 2, ConstantOperator(2, "1", "Number")}});
    // Nothing is typed in this pane, but it has to be open during the Commit. Without it the test
    // would only show that a constant with no editor survives a save.
    std::unique_ptr<GvvInlineValuePane> kept = PaneOf("Kept");
    std::unique_ptr<GvvInlineValuePane> edited = PaneOf("Edited");
    static_cast<GvvNumberVariablePane*>(edited->GetTypePane(0))->GetValueEdit()->setText("4");
    ASSERT_EQ(mTool->Commit(), 0);
    const std::string path = mLastPath;
    EXPECT_EQ(vvtest::XmlLintStatus(path), 0);
    // The checks below append [1] to this path and expect Kept's data there, so they rely on
    // Kept's operator being written ahead of Edited's.
    const std::string operators = LocalPath({"VariableSet", "Operators", "Operator"});
    EXPECT_EQ(
        XPath(path, "string(" + operators + "[1]" + LocalPath({"OperatorData", "ValueType"}) + ")"),
        "String");
    EXPECT_EQ(
        XPath(path, "string(" + operators + "[1]" + LocalPath({"OperatorData", "Value"}) + ")"),
        "12.5");
    // XPath's string() takes the first node of a set in document order, so of the two list items
    // only the first is compared: the one that is no number.
    EXPECT_EQ(XPath(path, "string(" + operators + "[1]" +
                              LocalPath({"OperatorData", "Predefined", "Item", "Value"}) + ")"),
              "small");
    EXPECT_EQ(XPath(path, "string(" + operators + "[1]" +
                              LocalPath({"OperatorData", "AllowKeyboardInput"}) + ")"),
              "false");
    // Searches the whole file for the edited value. A count of 1 shows that the edit to the other
    // variable was saved, and saved once.
    EXPECT_EQ(XPath(path, "count(//*[local-name()='Value' and text()='4'])"), "1");
}

TEST_F(GvvInlineValuePaneTest, StringListLinesAreEntries) {
    struct Case {
        const char* name;
        QString text;
        const char* expected;
    };
    // Every break separates two entries, a final one too: "a\n\nb\n" gives a, an empty entry, b
    // and another empty entry, which joins to "a||b||". Blanks and tabs at a line's end are
    // dropped. An empty text gives no entries at all, not one empty entry.
    const Case cases[] = {
        {"LF with a final break", QStringLiteral("a\n\nb\n"), "a||b||"},
        {"CR LF", QStringLiteral("a\r\n\r\nb\r\n"), "a||b||"},
        {"trailing blanks go", QStringLiteral("x  \ny\t"), "x|y|"},
        {"markup stays text", QStringLiteral("<b>bold</b>"), "<b>bold</b>|"},
        {"empty", QString(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GvvPredefinedList list = GvvStringVariablePane::PredefinedItemsFromText(c.text);
        std::string joined;
        for (int32_t i = 0; i < list.GetCount(); ++i) {
            EXPECT_TRUE(list[i].GetLabel().IsEmpty());
            // A bar after each entry, not between entries, keeps empty ones visible and tells a
            // list with one empty entry ("|") from an empty list ("").
            joined += QStringFromGString(list[i].GetValue().ToString()).toStdString() + "|";
        }
        EXPECT_EQ(joined, c.expected);
    }
    // The way back shows the label where there is one, so the first line reads One and not 1, and
    // falls back to the value where the label is empty. Lines are joined by the Unicode line
    // separator instead of "\n", with none after the last.
    GvvPredefinedList named;
    named.Append(GvvPredefinedResult(GvValue(Text("1")), Text("One")));
    named.Append(GvvPredefinedResult(GvValue(Text("<i>")), GString()));
    EXPECT_EQ(GvvStringVariablePane::PredefinedItemsToText(named),
              QStringLiteral("One") + QChar(QChar::LineSeparator) + QStringLiteral("<i>"));
}

TEST_F(GvvInlineValuePaneTest, StringPaneStoresTypedTextAndListLines) {
    mTool = OpenSet("s",
                    {{"T", "String", "inline", 1, ConstantOperator(1, " keep blanks ", "String")}});
    std::unique_ptr<GvvInlineValuePane> pane = PaneOf("T");
    ASSERT_EQ(pane->GetCurrentIndex(), 2);
    auto* text = static_cast<GvvStringVariablePane*>(pane->GetTypePane(2));
    EXPECT_EQ(text->GetValueEdit()->text(), QStringLiteral(" keep blanks "));
    text->GetAllowPredefined()->setChecked(true);
    // setPlainText keeps the tags as characters, whereas QTextEdit::setText would guess that this
    // is rich text. The two blanks before the break must go from the list entry, although the
    // blanks around the value itself are kept.
    text->GetPredefined()->setPlainText(QStringLiteral("<b>x</b>  \ny"));
    const GvOperatorConstant* constant = Constant("T");
    ASSERT_NE(constant, nullptr);
    EXPECT_EQ(constant->GetValue().GetText(), Text(" keep blanks "));
    EXPECT_TRUE(constant->AllowsPredefined());
    ASSERT_EQ(constant->GetPredefined().GetCount(), 2);
    EXPECT_EQ(constant->GetPredefined()[0].GetValue().GetText(), Text("<b>x</b>"));
}

TEST_F(GvvInlineValuePaneTest, BooleanPaneReadsTextsAndStoresABool) {
    struct Case {
        const char* stored;
        const char* type;
        bool yes;
    };
    // FALSE in capitals, 0 and an empty text select the false choice, while a text that is no
    // boolean word, such as maybe, selects true.
    const Case cases[] = {{"FALSE", "String", false},
                          {"0", "String", false},
                          {"", "", false},
                          {"maybe", "String", true},
                          {"true", "Boolean", true}};
    int file = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        mTool = OpenSet("b" + std::to_string(file++),
                        {{"B", "Boolean", "inline", 1, ConstantOperator(1, c.stored, c.type)}});
        std::unique_ptr<GvvInlineValuePane> pane = PaneOf("B");
        ASSERT_EQ(pane->GetCurrentIndex(), 3);
        auto* boolean = static_cast<GvvBooleanVariablePane*>(pane->GetTypePane(3));
        EXPECT_EQ(boolean->GetTrueChoice()->isChecked(), c.yes);
        EXPECT_EQ(boolean->GetFalseChoice()->isChecked(), !c.yes);
    }
    auto* boolean = static_cast<GvvBooleanVariablePane*>(PaneOf("B")->GetTypePane(3));
    static_cast<void>(boolean);
    // Works on the set of the last round, where B is true. Choosing false is thus a real change; a
    // button that was already checked would emit no toggled signal.
    std::unique_ptr<GvvInlineValuePane> pane = PaneOf("B");
    static_cast<GvvBooleanVariablePane*>(pane->GetTypePane(3))->GetFalseChoice()->setChecked(true);
    const GvOperatorConstant* constant = Constant("B");
    ASSERT_NE(constant, nullptr);
    EXPECT_EQ(constant->GetValue().GetKind(), kGvBoolean);
    EXPECT_FALSE(constant->GetValue().ToBool());
    EXPECT_TRUE(constant->AllowsKeyboardInput());
    EXPECT_FALSE(constant->AllowsPredefined());
}

TEST_F(GvvInlineValuePaneTest, ResultTypeSwitchShowsAnotherPaneAndTheSaveStoresItsKind) {
    mTool = OpenSet("switch", {{"V", "Number", "inline", 1, ConstantOperator(1, "2.5", "Number")}});
    std::unique_ptr<GvvInlineValuePane> pane = PaneOf("V");
    EXPECT_EQ(pane->GetCurrentIndex(), 0);
    // The type is changed on the set, not through the pane, so the open pane has to follow the set
    // by itself.
    mTool->GetVariableSet().SetResultType(Text("V"), GvVariableTypes::kBoolean);
    EXPECT_EQ(pane->GetCurrentIndex(), 3);
    // Shown only: nothing stored yet.
    EXPECT_EQ(Constant("V")->GetValue().GetKind(), kGvReal);
    // No widget was touched, yet this save must replace the stored real 2.5 with a boolean,
    // because the pane now showing no longer matches the stored kind.
    ASSERT_EQ(mTool->Commit(), 0);
    EXPECT_EQ(Constant("V")->GetValue().GetKind(), kGvBoolean);
    EXPECT_EQ(XPath(mLastPath, "string(" +
                                   LocalPath({"VariableSet", "Operators", "Operator",
                                              "OperatorData", "ValueType"}) +
                                   ")"),
              "Boolean");
    mTool->GetVariableSet().SetResultType(Text("V"), GvVariableTypes::kLength);
    EXPECT_EQ(pane->GetCurrentIndex(), 1);
    mTool->GetVariableSet().SetResultType(Text("V"), GvVariableTypes::kVariant);
    EXPECT_EQ(pane->GetCurrentIndex(), 2);
}

TEST_F(GvvInlineValuePaneTest, AnEmptyGraphGetsTheShownDefaultWhenTheSetIsWritten) {
    mTool = OpenSet("empty", {{"N", "Number", "inline", 0, ""}});
    std::unique_ptr<GvvInlineValuePane> pane = PaneOf("N");
    // Nothing has been typed, so the Commit alone has to turn the shown 0 into a constant. This
    // differs from an existing constant that was not edited, which a save leaves as it was read.
    ASSERT_EQ(mTool->Commit(), 0);
    const GvOperatorConstant* constant = Constant("N");
    ASSERT_NE(constant, nullptr);
    EXPECT_EQ(constant->GetValue().GetKind(), kGvInteger);
    EXPECT_EQ(constant->GetValue().GetInteger(), 0);
}
