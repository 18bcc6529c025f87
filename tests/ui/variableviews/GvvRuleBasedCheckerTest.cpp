// The rule-based checker: conditions only, the first fault only, as it runs alone and through
// the set's checker when the module has registered it.
#include "ui/variableviews/GvvRuleBasedChecker.h"

#include "tests/ui/variableviews/RuleGraphText.h"
#include "tests/ui/variableviews/VariableViewsTestSupport.h"
#include "variables/GvException.h"
#include "variables/GvVariable.h"
#include "variables/GvVariableSet.h"
#include "variables/GvVariableSetChecker.h"
#include "variables/GvVariableTypes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Keeps a set with one inline variable each of type number, length, string and boolean, plus the
// rule-based variable R whose graph the tests fill. GoogleTest creates a new fixture for each
// test, so changes to R do not carry over.
class GvvRuleBasedCheckerTest : public vvtest::VariableViewsTest {
protected:
    void SetUp() override {
        vvtest::VariableViewsTest::SetUp();
        // These names are the ones the conditions refer to; the name Missing is left out on
        // purpose, to test a reference without a variable.
        for (const auto& [name, type] : {std::pair<const char*, int>{"N", GvVariableTypes::kNumber},
                                         {"L", GvVariableTypes::kLength},
                                         {"S", GvVariableTypes::kString},
                                         {"B", GvVariableTypes::kBoolean}})
            mSet.AddVariable(vvtest::Text(name), GName(kGvSourceTypeInline), type);
        mSet.AddVariable(vvtest::Text("R"), GName(kGvSourceTypeRuleBased),
                         GvVariableTypes::kString);
    }
    // The message of the checker for the rules of R.
    std::string Check(const std::string& tree) {
        GvVariable& rules = mSet.GetVariable(vvtest::Text("R"));
        // Check runs many times on the graph of R, and the checker throws on a second root, so
        // Build has to leave nothing of the earlier tree behind.
        rgtext::Build(rules.GetGraph(), tree);
        // Starts with text in it, so a checker that finds no fault but forgets to clear the
        // message fails the next expectation.
        GString message("stale");
        const int32_t result = GvvRuleBasedChecker().Check(mSet, rules, message);
        // The result is non-zero exactly when there is a message, which lets the callers compare
        // the message alone.
        EXPECT_EQ(result != 0, !message.IsEmpty());
        return QStringFromGString(message).toStdString();
    }

    GvVariableSet mSet;
};

// Each condition is placed in a rule of its own, "if(condition, 'x', fail)", so the message can
// come from that condition alone.
TEST_F(GvvRuleBasedCheckerTest, ConditionsAreCheckedAgainstTheTestedVariable) {
    struct Case {
        const char* condition;
        const char* message;
    };
    // There are two kinds of fault: this one means that the check does not suit the type of the
    // variable, the "Impossible result" messages that the check suits but its value cannot be read
    // as that type.
    const char* const kInvalid = "Invalid check for variable type.";
    // lessthan on the string S fails by its operator, equals on the number N with 'abc' by its
    // value. A name that is not in the set passes with equals but not with lessthan, just as a
    // string does. The long and/or case has its fault in the last check of the inner group, so the
    // walk has to go down into groups.
    const Case cases[] = {
        {"lessthan(variable('S'), 'a')", kInvalid},
        {"equals(variable('N'), 'abc')", "Impossible result for number variable type."},
        {"not(greaterthan(variable('L'), 'abc'))", "Impossible result for length variable type."},
        {"equals(variable('N'), '5')", ""},
        {"multipleof(variable('L'), '5')", kInvalid},
        {"inrange(variable('N'), '[1,5]')", ""},
        {"contains(variable('S'), 'abc')", ""},
        {"equals(variable('Missing'), 'x')", ""},
        {"not(equals(variable('Missing'), 'x'))", ""},
        {"lessthan(variable('Missing'), '1')", kInvalid},
        {"not(beginswith(variable('S'), 'a'))", kInvalid},
        {"and(equals(variable('N'), '1'), or(contains(variable('S'), 'x'), contains(variable('N'), "
         "'1')))",
         kInvalid},
        {"or(equals(variable('N'), '1'), equals(variable('B'), ''))", ""},
        // Without operands the line tests no variable with "is".
        {"equals", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        EXPECT_EQ(Check("if(" + std::string(c.condition) + ", 'x', fail)"), c.message);
    }
}

TEST_F(GvvRuleBasedCheckerTest, OnlyTheFirstFaultyConditionCounts) {
    struct Case {
        const char* tree;
        const char* message;
    };
    // In the first case the rule for N is good and the second rule gives the message; in the
    // second both are faulty and the first wins. With three children, the last is the otherwise
    // value, so the lessthan there is not checked although it would fail as a condition. A single
    // child counts as the otherwise value too.
    const Case cases[] = {
        {"if(equals(variable('N'), '1'), 'x', lessthan(variable('S'), '1'), 'y', fail)",
         "Invalid check for variable type."},
        {"if(equals(variable('N'), 'a'), 'x', lessthan(variable('S'), '1'), 'y', fail)",
         "Impossible result for number variable type."},
        // Values of the rules and the otherwise value are not the checker's business.
        {"if(equals(variable('N'), '1'), add('1', '2'), lessthan(variable('S'), '1'))", ""},
        {"if(lessthan(variable('S'), '1'))", ""},
        {"if", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tree);
        EXPECT_EQ(Check(c.tree), c.message);
    }
}

// Both checks in the group are good, so the expected result is 0; what matters is that the call
// returns at all.
TEST_F(GvvRuleBasedCheckerTest, SharedAndCyclicGroupsEndTheWalk) {
    GvVariable& rules = mSet.GetVariable(vvtest::Text("R"));
    GvOperatorGraph& graph = rules.GetGraph();
    const GvNode root = rgtext::Build(
        graph, "if(or(equals(variable('N'), '1'), equals(variable('N'), '2')), 'x', fail)");
    const GvNode group = graph.GetChild(root, 0);
    // Makes the or-group its own third child. A walk that did not remember the nodes it has
    // visited would go round here without end.
    graph.AddChild(group, group);
    GString message;
    EXPECT_EQ(GvvRuleBasedChecker().Check(mSet, rules, message), 0);
    EXPECT_TRUE(message.IsEmpty());
}

// Calls the checker directly, since the helper would rebuild the graph and lose the extra root.
TEST_F(GvvRuleBasedCheckerTest, SeveralRootsReachTheCaller) {
    GvVariable& rules = mSet.GetVariable(vvtest::Text("R"));
    rgtext::Build(rules.GetGraph(), "if(equals(variable('N'), '1'), 'x', fail)");
    // A node added without a parent is a root of its own, next to the "if".
    rules.GetGraph().AddNode(rgtext::Constant("stray"));
    GString message;
    EXPECT_THROW(GvvRuleBasedChecker().Check(mSet, rules, message), GvException);
}

TEST_F(GvvRuleBasedCheckerTest, TheSetCheckerAsksItForRuleBasedVariables) {
    using vvtest::ConstantOperator;
    using vvtest::NodeOperator;
    using vvtest::VariableReference;
    // R: IF N is 1 THEN 'a' ELSE IF S is less than 2 THEN 'b' ELSE fail; Fine has one good rule.
    const std::string rules =
        NodeOperator(10, "if", {11, 14, 15, 18, 19}) + NodeOperator(11, "equals", {12, 16}) +
        VariableReference(12, "N") + ConstantOperator(14, "a", "String") +
        NodeOperator(15, "lessthan", {20, 17}) + ConstantOperator(16, "1", "Number") +
        ConstantOperator(17, "2", "Number") + ConstantOperator(18, "b", "String") +
        NodeOperator(19, "fail", {}) + VariableReference(20, "S");
    // The ids start at 30 to stay clear of those of R, which run from 10 to 20, and of the
    // constants 1 and 2 below.
    const std::string fine = NodeOperator(30, "if", {31, 34, 35}) +
                             NodeOperator(31, "equals", {32, 36}) + VariableReference(32, "N") +
                             ConstantOperator(34, "a", "String") + NodeOperator(35, "fail", {}) +
                             ConstantOperator(36, "1", "Number");
    // The number after the source type is the id of the variable's top node, so it has to match
    // the first node of its text: 10 for R and 30 for Fine.
    GSmartPtr<GvVariableSetEditorTool> tool =
        OpenSet("rules", {{"N", "Number", "inline", 1, ConstantOperator(1, "1", "Number")},
                          {"S", "String", "inline", 2, ConstantOperator(2, "x", "String")},
                          {"R", "String", "rulebased", 10, rules},
                          {"Fine", "String", "rulebased", 30, fine}});
    GString message;
    EXPECT_NE(tool->GetChecker().GetMessage(vvtest::Text("R"), message), 0);
    // Searches for the text instead of comparing the whole message, so the set's checker may put
    // words of its own around it.
    EXPECT_NE(
        QStringFromGString(message).indexOf(QStringLiteral("Invalid check for variable type.")), -1)
        << QStringFromGString(message).toStdString();
    // Cleared so that a failure of the next check prints the message for Fine and not the one left
    // over from R.
    message = GString();
    EXPECT_EQ(tool->GetChecker().GetMessage(vvtest::Text("Fine"), message), 0)
        << QStringFromGString(message).toStdString();
}

} // namespace
