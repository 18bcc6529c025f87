// The check and variable choosers of a rule line: what they offer for the chosen variable, the
// problem entries they keep, and their refills after changes of the set.
#include "ui/variableviews/GvvVariableCheckSelector.h"
#include "ui/variableviews/GvvVariableNameSelector.h"

#include "tests/ui/variableviews/VariableViewsTestSupport.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIWidgetUtilities.h"
#include "variables/GvVariableSet.h"
#include "variables/GvVariableTypes.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QIcon>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

namespace {

using vvtest::ConstantOperator;
using vvtest::NodeOperator;
using vvtest::Text;
using vvtest::VariableReference;

// Keeps the order of the list, so comparing the result with an expected list checks the sequence
// of the entries as well as their presence.
QStringList GvvRuleBasedSelectorsTestTexts(const QComboBox& combo) {
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts << combo.itemText(i);
    return texts;
}

// An entry counts as marked when it carries a non-null icon. An entry without decoration data
// converts to a default QIcon, which is null, so plain entries give false without a special case.
bool GvvRuleBasedSelectorsTestMarked(const QComboBox& combo, int index) {
    return !combo.itemData(index, Qt::DecorationRole).value<QIcon>().isNull();
}

// Opens a fresh set for each test, with one variable per result type plus the pair R and X for
// recursion. The tests build the selectors on this set and then change the set directly, so a
// refill seen in a test comes from the selector's own reaction to the change.
class GvvRuleBasedSelectorsTest : public vvtest::VariableViewsTest {
protected:
    void SetUp() override {
        vvtest::VariableViewsTest::SetUp();
        // R is edited; X uses R, so R may not use X.
        const std::string usesR = NodeOperator(20, "add", {21, 23}) + VariableReference(21, "R") +
                                  ConstantOperator(23, "1", "Number");
        // The order of the rows matters: the name tests expect N, L, S, B, X in just this
        // sequence. R is the one entry without operators, since the tests only need it as the
        // variable being edited.
        mTool = OpenSet("choosers",
                        {{"N", "Number", "inline", 1, ConstantOperator(1, "1", "Number")},
                         {"L", "Length", "inline", 2, ConstantOperator(2, "1", "Number")},
                         {"S", "String", "inline", 3, ConstantOperator(3, "x", "String")},
                         {"B", "Boolean", "inline", 4, ConstantOperator(4, "true", "Boolean")},
                         {"X", "Number", "calculationbased", 20, usesR},
                         {"R", "String", "rulebased", 0, ""}});
    }
    // Gives the set held by the tool, not a copy, so changes made through it reach the selectors
    // that watch the same set.
    GvVariableSet& Set() const { return mTool->GetVariableSet(); }

    GSmartPtr<GvVariableSetEditorTool> mTool;
};

// Compares whole lists, so a check that is missing, extra or out of order fails. Length differs
// from Number by lacking the two "multiple of" checks.
TEST_F(GvvRuleBasedSelectorsTest, ChecksOnOfferFollowTheVariable) {
    struct Case {
        const char* variable;
        QStringList checks;
    };
    // The two checks that suit every type. Boolean gets no others, and an empty or unknown
    // variable name falls back to the same pair.
    const QStringList any{"is", "is not"};
    const Case cases[] = {
        {"N",
         {"is", "is not", "is less than", "is greater than or equal to", "is greater than",
          "is less than or equal to", "is in between", "is a multiple of", "is not a multiple of"}},
        {"L",
         {"is", "is not", "is less than", "is greater than or equal to", "is greater than",
          "is less than or equal to", "is in between"}},
        {"S",
         {"is", "is not", "contains", "doesn't contain", "begins with", "ends with",
          "matches regular expression"}},
        {"B", any},
        {"", any},
        {"Gone", any},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable);
        // A new selector per case, so that no check chosen under the previous variable can linger
        // as an additional entry.
        GvvVariableCheckSelector selector(&Set(), nullptr);
        selector.SetFilter(QString::fromUtf8(c.variable));
        EXPECT_EQ(GvvRuleBasedSelectorsTestTexts(selector), c.checks);
        // The data are the check indices.
        for (int i = 0; i < selector.count(); ++i)
            EXPECT_EQ(GvvVariableCheck::GetCheckText(selector.itemData(i).toInt()),
                      selector.itemText(i));
    }
}

// Covers two ways to an unsuited check: the variable changes under a check that suited it, or the
// check itself is unsuited or unknown from the start. In both the number must survive, so that a
// rule isn't altered by merely being shown.
TEST_F(GvvRuleBasedSelectorsTest, AnUnsuitedCheckStaysChosenAsAProblem) {
    struct Case {
        const char* variable;
        int check;
        const char* text;
        const char* tip;
    };
    const Case cases[] = {
        {"S", 4, "is less than", "Invalid check for string variable type."},
        {"N", 2, "contains", "Invalid check for number variable type."},
        {"L", 12, "is a multiple of", "Invalid check for length variable type."},
        {"B", 6, "is greater than", "Invalid check for boolean variable type."},
        {"Gone", 11, "is in between", "Invalid check for variable type."},
        {"N", 14, "", "Unknown check type."},
        {"S", 20, "", "Unknown check type."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + " " + std::to_string(c.check));
        GvvVariableCheckSelector selector(&Set(), nullptr);
        // Starting from N makes checks 4, 6, 11 and 12 suited when they are set; the second
        // SetFilter then turns them into problems. Checks 2, 14 and 20 aren't offered for N, so
        // they are problems already at SetCheck.
        selector.SetFilter(QStringLiteral("N"));
        selector.SetCheck(c.check);
        selector.SetFilter(QString::fromUtf8(c.variable));
        // Leaves out the one problem entry. For S with check 4 the list has 8 entries, the problem
        // and the 7 string checks, so 7 are offered.
        const int offered = selector.count() - 1;
        EXPECT_EQ(selector.GetCurrentCheck(), c.check);
        // The problem entry stands at the top, which puts the first suited check, "is", at index
        // 1; the choice further down relies on that.
        EXPECT_EQ(selector.currentIndex(), 0);
        EXPECT_EQ(selector.currentText(), QString::fromUtf8(c.text));
        EXPECT_TRUE(GvvRuleBasedSelectorsTestMarked(selector, 0));
        EXPECT_EQ(selector.toolTip(), QString::fromUtf8(c.tip));
        // Opening the list keeps the chosen entry besides the suited checks.
        selector.showPopup();
        // The popup needn't stay open: the list is brought up to date in showPopup, so closing it
        // at once is enough for the checks that follow.
        selector.hidePopup();
        EXPECT_EQ(selector.count(), offered + 1);
        EXPECT_EQ(selector.GetCurrentCheck(), c.check);
        // The list is wider by the problem icon.
        EXPECT_EQ(selector.view()->minimumWidth(), GetComboBoxContentWidth(&selector) + 28);
        // Once another check is chosen, the entry goes with the next opening.
        selector.setCurrentIndex(1);
        // Index 1 is a suited check, so nothing holds the problem entry any longer; it is dropped
        // here and not at the moment of the choice.
        selector.showPopup();
        selector.hidePopup();
        EXPECT_EQ(selector.count(), offered);
        // findData gives -1 when no entry has the number, so this shows that the very check is
        // gone and not just that the count fits.
        EXPECT_EQ(selector.findData(c.check), -1);
        EXPECT_EQ(selector.view()->minimumWidth(), GetComboBoxContentWidth(&selector));
    }
}

// Separates what the user chooses, which is signalled once, from what the set does to the list,
// which must stay silent. A signal during a refill would look to a listener like a new choice.
TEST_F(GvvRuleBasedSelectorsTest, CheckChoicesAreToldAndRefillsKeepThem) {
    GvvVariableCheckSelector selector(&Set(), nullptr);
    EXPECT_EQ(selector.toolTip(), QStringLiteral("Select a check condition."));
    // Connected before SetFilter on purpose: the later comparison with exactly one 6 also proves
    // that setting the filter told nothing.
    std::vector<int> told;
    QObject::connect(&selector, &GvvVariableCheckSelector::CheckChanged,
                     [&](int id) { told.push_back(id); });
    selector.SetFilter(QStringLiteral("N"));
    // Looks the entry up by check number, not by position, because positions shift with the filter
    // and with a problem entry.
    selector.setCurrentIndex(selector.findData(6));
    EXPECT_EQ(told, std::vector<int>{6});
    EXPECT_EQ(selector.toolTip(), QStringLiteral("is greater than"));
    // Refills keep the choice and tell nothing.
    Set().RenameVariable(Text("S"), Text("S2"));
    Set().AddVariable(Text("New"), GName(kGvSourceTypeInline), GvVariableTypes::kString);
    // Changes the type of a variable other than the chosen one, so the checks on offer for N must
    // remain as they were.
    Set().SetResultType(Text("L"), GvVariableTypes::kString);
    EXPECT_EQ(selector.GetCurrentCheck(), 6);
    // Nine is the plain list for a Number: the refills have neither doubled entries nor added a
    // problem entry.
    EXPECT_EQ(selector.count(), 9);
    EXPECT_EQ(told, std::vector<int>{6});
    // The chosen variable's type changes: the check stays, as a problem.
    Set().SetResultType(Text("N"), GvVariableTypes::kString);
    // Check 6 isn't offered for strings, but its number hasn't changed, so listeners hear nothing
    // and the tooltip alone reports the problem.
    EXPECT_EQ(selector.GetCurrentCheck(), 6);
    EXPECT_EQ(selector.toolTip(), QStringLiteral("Invalid check for string variable type."));
    EXPECT_EQ(told, std::vector<int>{6});
}

TEST_F(GvvRuleBasedSelectorsTest, NamesLeaveOutTheEditedVariableAndMarkRecursion) {
    GvvVariableNameSelector selector(mTool, Text("R"), nullptr);
    // R is missing because it is the edited variable, while X is still offered although choosing
    // it would close a circle; it is marked instead of hidden.
    EXPECT_EQ(GvvRuleBasedSelectorsTestTexts(selector), (QStringList{"N", "L", "S", "B", "X"}));
    // A plain QComboBox makes its first item current when it is filled, so an empty choice has to
    // be kept deliberately.
    EXPECT_EQ(selector.currentIndex(), -1);
    EXPECT_EQ(selector.toolTip(), QStringLiteral("Select a variable."));
    for (int i = 0; i < selector.count(); ++i) {
        SCOPED_TRACE(selector.itemText(i).toStdString());
        // X adds 1 to R. If a rule of R tested X, R would need X and X would need R.
        const bool recursive = selector.itemText(i) == QStringLiteral("X");
        EXPECT_EQ(GvvRuleBasedSelectorsTestMarked(selector, i), recursive);
        const QString tip = selector.itemData(i, Qt::ToolTipRole).toString();
        EXPECT_EQ(tip.startsWith(QStringLiteral("variable used recursively: ")), recursive)
            << tip.toStdString();
    }
    std::vector<QString> told;
    QObject::connect(&selector, &GvvVariableNameSelector::VariableChanged,
                     [&](const QString& name) { told.push_back(name); });
    // Changing the index from code counts as a choice here and sends the signal, so no mouse or
    // key events are needed.
    selector.setCurrentIndex(selector.findText(QStringLiteral("S")));
    EXPECT_EQ(told, std::vector<QString>{QStringLiteral("S")});
    EXPECT_EQ(selector.toolTip(), QStringLiteral("S"));
    // A new variable refills the list; the choice stays without a word.
    Set().AddVariable(Text("New"), GName(kGvSourceTypeInline), GvVariableTypes::kString);
    // The new variable goes to the end, so the entries before it keep their positions.
    EXPECT_EQ(GvvRuleBasedSelectorsTestTexts(selector),
              (QStringList{"N", "L", "S", "B", "X", "New"}));
    EXPECT_EQ(selector.currentText(), QStringLiteral("S"));
    // Still the single signal from choosing S: the refill restored the selection without telling
    // it again.
    EXPECT_EQ(told.size(), 1u);
}

// Follows a chosen variable that disappears from the set: it moves to the top as a marked entry,
// outlives refills and a new choice, and leaves when the list is opened.
TEST_F(GvvRuleBasedSelectorsTest, AMissingVariableStaysUntilTheListOpens) {
    GvvVariableNameSelector selector(mTool, Text("R"), nullptr);
    selector.SetVariable(QStringLiteral("S"));
    Set().RemoveVariable(Text("S"));
    // Refilled: S is gone from the set but stays chosen.
    EXPECT_EQ(GvvRuleBasedSelectorsTestTexts(selector), (QStringList{"S", "N", "L", "B", "X"}));
    EXPECT_EQ(selector.currentIndex(), 0);
    EXPECT_TRUE(GvvRuleBasedSelectorsTestMarked(selector, 0));
    EXPECT_EQ(selector.toolTip(), QStringLiteral("Missing variable 'S'."));
    // Further refills keep it.
    Set().AddVariable(Text("New"), GName(kGvSourceTypeInline), GvVariableTypes::kString);
    EXPECT_EQ(selector.currentText(), QStringLiteral("S"));
    EXPECT_EQ(selector.toolTip(), QStringLiteral("Missing variable 'S'."));
    // The user chooses another variable; the next opening drops the entry.
    selector.setCurrentIndex(selector.findText(QStringLiteral("N")));
    // Choosing N doesn't rebuild the list, so the missing S is still at index 0 until showPopup.
    EXPECT_EQ(selector.findText(QStringLiteral("S")), 0);
    selector.showPopup();
    selector.hidePopup();
    EXPECT_EQ(GvvRuleBasedSelectorsTestTexts(selector), (QStringList{"N", "L", "B", "X", "New"}));
    EXPECT_EQ(selector.currentText(), QStringLiteral("N"));
}

// Setting a name from code differs from a choice by the user: a leftover missing name goes with
// the next SetVariable, without the list being opened.
TEST_F(GvvRuleBasedSelectorsTest, SetVariableShowsUnknownNamesAndDropsThemWhenLeft) {
    GvvVariableNameSelector selector(mTool, Text("R"), nullptr);
    std::vector<QString> told;
    QObject::connect(&selector, &GvvVariableNameSelector::VariableChanged,
                     [&](const QString& name) { told.push_back(name); });
    selector.SetVariable(QStringLiteral("Gone"));
    EXPECT_EQ(selector.currentText(), QStringLiteral("Gone"));
    EXPECT_EQ(selector.toolTip(), QStringLiteral("Missing variable 'Gone'."));
    selector.SetVariable(QStringLiteral("L"));
    EXPECT_EQ(selector.findText(QStringLiteral("Gone")), -1);
    EXPECT_EQ(selector.currentText(), QStringLiteral("L"));
    // A null name clears the choice, and the selector returns to index -1 as when it was new.
    selector.SetVariable(QString());
    EXPECT_EQ(selector.currentIndex(), -1);
    // Each SetVariable is told, including the unknown name and the clearing, in contrast to the
    // silent refills after changes of the set.
    EXPECT_EQ(told, (std::vector<QString>{QStringLiteral("Gone"), QStringLiteral("L"), QString()}));
    // The edited variable itself is never offered, not even by name.
    selector.SetVariable(QStringLiteral("R"));
    // Leaves R again, so that the opening that follows rebuilds the list with nothing but the set
    // to fill it.
    selector.SetVariable(QStringLiteral("N"));
    selector.showPopup();
    selector.hidePopup();
    EXPECT_EQ(selector.findText(QStringLiteral("R")), -1);
}

} // namespace
