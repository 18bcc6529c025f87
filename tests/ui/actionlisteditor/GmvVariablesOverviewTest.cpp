/*
 * Checks how the overview pane and its window present the variables a run uses: row order, hidden
 * rows, marks on missing values, tool tips and the answer given to the caller. The tests work on
 * an engine built over one small variable set, and helpers read the pane's form layout back as
 * plain rows. A typed value goes from a row's editor into the engine, after which the pane
 * refreshes the marks of that row and its dependents, and the window its OK button and error text.
 * The show-all choice lives in GmtDialogStates, outside any window, so the fixture resets it
 * before and after each test.
 */
#include "ui/actionlisteditor/GmvVariablesOverviewPane.h"
#include "ui/actionlisteditor/GmvVariablesOverviewWindow.h"

#include "actiontool/GmtDialogStates.h"
#include "tests/ui/MemoryPreferences.h"
#include "tests/ui/ModalDriver.h"
#include "tests/ui/variableviews/SwitchesGuard.h"
#include "tests/ui/variableviews/VariableViewsTestSupport.h"
#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvVariableResultPane.h"
#include "variables/GvVariable.h"
#include "variables/GvVariableEngine.h"
#include "variables/GvVariableSet.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace {

using vvtest::ConstantOperator;
using vvtest::NodeOperator;
using vvtest::VariableReference;

// Rows recognises a marked label by comparing its style sheet with this exact text, so even a
// change of spacing in the pane's sheet would read as not red.
const QString kRed = QStringLiteral("QLabel { color : red; }");

class GmvVariablesOverviewTest : public vvtest::VariableViewsTest {
protected:
    void SetUp() override {
        VariableViewsTest::SetUp();
        uitest::UseMemoryPreferencesWhereMissing();
        GmtDialogStates::Instance().SetShowAllVariables(false);
        // A = 2 and C = 3 stand alone; B = A + C; Bad uses a name the set lacks.
        mTool = OpenSet("overview",
                        {{"A", "Number", "inline", 1, ConstantOperator(1, "2", "Number")},
                         {"C", "Number", "inline", 2, ConstantOperator(2, "3", "Number")},
                         {"B", "Number", "calculationbased", 10,
                          NodeOperator(10, "add", {11, 13}) + VariableReference(11, "A") +
                              VariableReference(13, "C")},
                         {"Bad", "Number", "calculationbased", 20, VariableReference(20, "Nope")}});
        ASSERT_TRUE(mTool.Get() != nullptr);
        mEngine = std::make_unique<GvVariableEngine>(mTool->GetVariableSet());
    }
    void TearDown() override {
        GmtDialogStates::Instance().SetShowAllVariables(false);
        // The engine was built on the set the tool holds, so it goes before the tool.
        mEngine.reset();
        mTool = GSmartPtr<GvVariableSetEditorTool>();
        VariableViewsTest::TearDown();
    }

    static GTable<GString> Names(const std::vector<const char*>& names) {
        GTable<GString> table;
        for (const char* name : names)
            table.Append(GString(name));
        return table;
    }

    // A snapshot of one row, except for the pane pointer, which stays live. After typing or
    // switching show-all, the tests call Rows again, since the label, red and hidden values do not
    // follow.
    struct Shown {
        std::string label;
        bool red;
        bool hidden;
        GvvVariableResultPane* pane;
    };
    static std::vector<Shown> Rows(const GmvVariablesOverviewPane& pane) {
        std::vector<Shown> rows;
        auto* form = qobject_cast<QFormLayout*>(pane.layout());
        // A pane without a form layout gives no rows, which the callers' comparisons of labels or
        // counts then report.
        for (int row = 0; form != nullptr && row < form->rowCount(); ++row) {
            auto* label =
                qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget());
            auto* field = qobject_cast<GvvVariableResultPane*>(
                form->itemAt(row, QFormLayout::FieldRole)->widget());
            // A row counts as hidden when either half is. isHidden reports an explicit hide, so it
            // also answers for a pane that was never shown, where isVisible would be false for its
            // rows.
            rows.push_back({label->text().toStdString(), label->styleSheet() == kRed,
                            label->isHidden() || field->isHidden(), field});
        }
        return rows;
    }
    static std::vector<std::string> Labels(const GmvVariablesOverviewPane& pane) {
        std::vector<std::string> labels;
        for (const Shown& row : Rows(pane))
            labels.push_back(row.label);
        return labels;
    }
    // setText emits textChanged but not textEdited, so the text reaches the pane by the first
    // signal only. A missing editor ends this helper alone; the calling test goes on.
    static void Type(GvvVariableResultPane* pane, const QString& text) {
        auto* line = qobject_cast<QLineEdit*>(pane->GetEditor());
        ASSERT_NE(line, nullptr);
        line->setText(text);
    }

    GSmartPtr<GvVariableSetEditorTool> mTool;
    std::unique_ptr<GvVariableEngine> mEngine;
};

} // namespace

TEST_F(GmvVariablesOverviewTest, RowsOrderedByDependencyAndSetPosition) {
    struct Case {
        const char* name;
        std::vector<const char*> used;
        std::vector<std::string> labels;
        // Hidden state in the order of the labels, before show-all is switched on; allShown is
        // true just where none of these is.
        std::vector<bool> hidden;
        bool allShown;
    };
    const Case cases[] = {
        {"two values, nothing depends", {"C", "A"}, {"A", "C"}, {false, false}, true},
        // What B refers to comes first, in the set's order; B is hidden by default.
        {"a user of two", {"B"}, {"A", "C", "B"}, {false, false, true}, false},
        // A name the set lacks goes after the independent ones, before the dependent ones.
        {"an unknown name",
         {"B", "zeta", "A"},
         {"A", "C", "zeta", "B"},
         {false, false, false, true},
         false},
        {"unknown names by name", {"pages", "eta"}, {"eta", "pages"}, {false, false}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one engine, so values left by an earlier case are dropped first.
        mEngine->ResetValues();
        GmvVariablesOverviewPane pane(Names(c.used), *mEngine, false);
        EXPECT_EQ(Labels(pane), c.labels);
        const std::vector<Shown> rows = Rows(pane);
        // Bounded by both sizes, so a wrong number of rows is reported by the label comparison
        // above instead of reading past the end here.
        for (size_t i = 0; i < rows.size() && i < c.hidden.size(); ++i)
            EXPECT_EQ(rows[i].hidden, c.hidden[i]) << rows[i].label;
        EXPECT_EQ(pane.AllRowsShownByDefault(), c.allShown);
        pane.SetShowAllVariables(true);
        // Read afresh, because the rows taken earlier still hold the old hidden state.
        for (const Shown& row : Rows(pane))
            EXPECT_FALSE(row.hidden) << row.label;
    }
}

TEST_F(GmvVariablesOverviewTest, WindowWithEveryValueKnown) {
    GmvVariablesOverviewWindow window(Names({"A", "C"}), *mEngine);
    // A and C both show by default, so the box would have nothing to reveal.
    EXPECT_TRUE(window.GetShowAllBox()->isHidden());
    EXPECT_TRUE(window.GetButtons()->button(QDialogButtonBox::Ok)->isEnabled());
    EXPECT_TRUE(window.GetErrorText()->isHidden());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Ostrivo Brenvo Preflight"));
    EXPECT_EQ(window.minimumSize(), QSize(320, 280));
    EXPECT_FALSE(window.GetPane()->HasMissingValues());
}

TEST_F(GmvVariablesOverviewTest, ShowAllIsStoredAndReused) {
    {
        GmvVariablesOverviewWindow window(Names({"B"}), *mEngine);
        ASSERT_FALSE(window.GetShowAllBox()->isHidden());
        EXPECT_EQ(window.GetShowAllBox()->text(), QStringLiteral("Show all variables"));
        EXPECT_FALSE(window.GetShowAllBox()->isChecked());
        // The rows for B are A, C and B, so the last one is the dependent row that starts hidden.
        EXPECT_TRUE(Rows(*window.GetPane()).back().hidden);
        window.GetShowAllBox()->setChecked(true);
        EXPECT_FALSE(Rows(*window.GetPane()).back().hidden);
        // Read while the window is still open and unconfirmed: the choice is stored as the box
        // changes, not on OK.
        EXPECT_TRUE(GmtDialogStates::Instance().GetShowAllVariables());
    }
    // The first window is gone by now, so the checked box can only come from the stored state.
    GmvVariablesOverviewWindow next(Names({"B"}), *mEngine);
    EXPECT_TRUE(next.GetShowAllBox()->isChecked());
    EXPECT_FALSE(Rows(*next.GetPane()).back().hidden);
}

TEST_F(GmvVariablesOverviewTest, TypingAMissingValueClearsTheMarkAndEnablesOK) {
    GmvVariablesOverviewWindow window(Names({"A", "pages"}), *mEngine);
    QPushButton* ok = window.GetButtons()->button(QDialogButtonBox::Ok);
    std::vector<Shown> rows = Rows(*window.GetPane());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].label, "pages");
    EXPECT_TRUE(rows[1].red);
    EXPECT_FALSE(rows[0].red);
    // A missing name without a calculation stays editable, since typing is how it gets its value;
    // compare the disabled row of Bad in the next test.
    EXPECT_TRUE(rows[1].pane->isEnabled());
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_FALSE(window.GetErrorText()->isHidden());
    EXPECT_EQ(window.GetErrorText()->text().toStdString(),
              "Some of the Variables used in this configuration generated a failure. Please apply "
              "the correct Variable Set or provide missing values to continue.");
    // Attached after construction, so it counts only the changes caused by typing.
    QSignalSpy changed(window.GetPane(), &GmvVariablesOverviewPane::HasMissingValuesChanged);

    // Clearing leaves the engine alone: still missing.
    Type(rows[1].pane, QString());
    EXPECT_FALSE(ok->isEnabled());
    Type(rows[1].pane, QStringLiteral("5"));
    rows = Rows(*window.GetPane());
    EXPECT_FALSE(rows[1].red);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_TRUE(window.GetErrorText()->isHidden());
    // Clearing the field left the state at missing and sent nothing. Typing 5 turned it from true
    // to false, which makes the single signal, with false as its argument.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_FALSE(changed.at(0).at(0).toBool());
    ASSERT_NE(mEngine->FindValue(GString("pages")), nullptr);
    EXPECT_EQ(QStringFromGString(mEngine->FindValue(GString("pages"))->GetValue().ToString()),
              QStringLiteral("5"));
}

TEST_F(GmvVariablesOverviewTest, TypingAReferencedValueReevaluatesItsUsers) {
    GmvVariablesOverviewPane pane(Names({"Bad"}), *mEngine, true);
    std::vector<Shown> rows = Rows(pane);
    // Only Bad is asked for, yet the name it refers to gets a row of its own ahead of it.
    ASSERT_EQ(Labels(pane), (std::vector<std::string>{"Nope", "Bad"}));
    EXPECT_TRUE(rows[0].red);
    EXPECT_TRUE(rows[1].red);
    // Bad takes its value from its calculation, so its field is not open for typing even though it
    // is marked.
    EXPECT_FALSE(rows[1].pane->isEnabled());
    EXPECT_TRUE(pane.HasMissingValues());
    // Bad is a bare reference to Nope, so this one value is all it needs: both marks go and its
    // error leaves the engine and the tool tip.
    Type(rows[0].pane, QStringLiteral("7"));
    rows = Rows(pane);
    EXPECT_FALSE(rows[0].red);
    EXPECT_FALSE(rows[1].red);
    EXPECT_FALSE(pane.HasMissingValues());
    EXPECT_EQ(mEngine->FindError(GString("Bad")), nullptr);
    EXPECT_FALSE(rows[1].pane->toolTip().contains(QStringLiteral("Error message")));
}

TEST_F(GmvVariablesOverviewTest, ToolTipsEscapeNamesErrorsAndDescriptions) {
    // The text holds a character that HTML would read as the start of a tag and a tab that it
    // would collapse; the expected tip has an entity for the first and four non-breaking spaces
    // for the second.
    mTool->GetVariableSet().GetVariable(GString("A")).Description.SetText(GString("x<y\tz"));
    const QString description =
        QStringLiteral("<b>Variable description</b><br />x&lt;y&nbsp;&nbsp;&nbsp;&nbsp;z");
    struct Case {
        const char* name;
        bool showNames;
        const char* variable;
        QString expected;
    };
    const Case cases[] = {
        {"description only", false, "A", description},
        {"name and description", true, "A",
         QStringLiteral("<b>Variable name</b><br />A<br /><br />") + description},
        {"nothing to tell", false, "C", QString()},
        {"name only", true, "C", QStringLiteral("<b>Variable name</b><br />C")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared ahead of the pane so that the switch is already in force when the pane is
        // built.
        const variableviewstest::SwitchesGuard switches(false, c.showNames);
        GmvVariablesOverviewPane pane(Names({"A", "C"}), *mEngine, false);
        QLabel label;
        pane.UpdateToolTip(GString(c.variable), true, &label);
        // Compared whole, so a break left over from an absent section fails: the double break
        // appears only between a name and a description, and C with names off gives an empty tip.
        EXPECT_EQ(label.toolTip(), c.expected);
    }

    // A name from a file carrying markup, with the error that names it: shown, never obeyed.
    const variableviewstest::SwitchesGuard switches(false, true);
    GmvVariablesOverviewPane pane(Names({"<i>n</i>"}), *mEngine, false);
    const std::vector<Shown> rows = Rows(pane);
    ASSERT_EQ(rows.size(), 1u);
    // The label keeps the name as it came; the escaping belongs to the tip, which is composed as
    // HTML.
    EXPECT_EQ(rows[0].label, "<i>n</i>");
    const QString tip = rows[0].pane->toolTip();
    EXPECT_TRUE(tip.startsWith(QStringLiteral("<b>Error message</b><br />"))) << tip.toStdString();
    EXPECT_TRUE(tip.contains(QStringLiteral("<b>Variable name</b><br />&lt;i&gt;n&lt;/i&gt;")))
        << tip.toStdString();
    // The error section can carry the name as well, so this covers the whole tip and not just the
    // name section.
    EXPECT_FALSE(tip.contains(QStringLiteral("<i>"))) << tip.toStdString();
}

TEST_F(GmvVariablesOverviewTest, CallbacksAnswerTheUsersChoice) {
    GmvVariablesOverviewWindow::tCallbacks callbacks;
    {
        // Cancel answers false; the typed value stays in the engine.
        uitest::ModalDriver<GmvVariablesOverviewWindow> driver([](GmvVariablesOverviewWindow* w) {
            Type(Rows(*w->GetPane()).back().pane, QStringLiteral("4"));
            w->GetButtons()->button(QDialogButtonBox::Cancel)->click();
        });
        // ProvideValues returns only once the window has closed, so the driver that clicks Cancel
        // must be set up first.
        EXPECT_FALSE(callbacks.ProvideValues(Names({"pages"}), *mEngine));
    }
    EXPECT_NE(mEngine->FindValue(GString("pages")), nullptr);
    {
        // A name the set lacks asks for its value again, whatever the engine holds.
        uitest::ModalDriver<GmvVariablesOverviewWindow> driver([](GmvVariablesOverviewWindow* w) {
            QPushButton* ok = w->GetButtons()->button(QDialogButtonBox::Ok);
            // The engine still holds the 4 typed before Cancel, yet OK starts disabled until a
            // value is typed in this window.
            EXPECT_FALSE(ok->isEnabled());
            Type(Rows(*w->GetPane()).back().pane, QStringLiteral("5"));
            QPushButton* okAgain = w->GetButtons()->button(QDialogButtonBox::Ok);
            EXPECT_TRUE(okAgain->isEnabled());
            okAgain->click();
        });
        EXPECT_TRUE(callbacks.ProvideValues(Names({"pages"}), *mEngine));
    }
}
