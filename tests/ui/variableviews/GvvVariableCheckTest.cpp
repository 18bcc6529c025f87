// Check lines of rules: the index of a line's operators, their standard shape, changing a line's
// check and which checks suit a result type.
#include "ui/variableviews/GvvVariableCheck.h"

#include "core/containers/GObserverT.h"
#include "tests/ui/variableviews/RuleGraphText.h"
#include "tests/ui/variableviews/VariableViewsTestSupport.h"
#include "variables/GvOperatorGraph.h"
#include "variables/GvVariableSet.h"
#include "variables/GvVariableTypes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The tests build a rule from text, take the node in its first condition slot, hand it to
// GvvVariableCheck, and compare the dumped graph with expected text. One table of fourteen line
// texts, ordered by check index, serves both as input and as expected result, so its order has to
// match the indices GvvVariableCheck uses. This observer counts the graph's notifications, which
// tells a call that changed nothing from one that did. The last two tests need no graph: they
// compare applicability and display texts per index.
struct GvvVariableCheckTestCounter : GObserverT<> {
    int count = 0;
    void Changed(GSubjectT<>*) override { ++count; }
};

// The line operator of each check, the way a line of a rule writes it.
const char* const kGvvVariableCheckTestLines[14] = {
    "equals(variable('A'), '5')",      "not(equals(variable('A'), '5'))",
    "contains(variable('A'), '5')",    "not(contains(variable('A'), '5'))",
    "lessthan(variable('A'), '5')",    "not(lessthan(variable('A'), '5'))",
    "greaterthan(variable('A'), '5')", "not(greaterthan(variable('A'), '5'))",
    "beginswith(variable('A'), '5')",  "endswith(variable('A'), '5')",
    "matchregexp(variable('A'), '5')", "inrange(variable('A'), '5')",
    "multipleof(variable('A'), '5')",  "not(multipleof(variable('A'), '5'))",
};

class GvvVariableCheckTest : public vvtest::VariableViewsTest {
protected:
    // The rule's first condition slot holds the line.
    GvNode Line() const { return mGraph.GetChild(mRoot, 0); }
    // Tests call this repeatedly on the same mGraph, once per case. Nodes taken through Line()
    // before a new build belong to the former rule, so fetch them again afterwards.
    void BuildRule(const std::string& line) {
        mRoot = rgtext::Build(mGraph, "if(" + line + ", 'v', fail)");
    }
    // Steps over a single negation: for not(equals(...)) it returns the equals node, whose child 0
    // is the variable and child 1 the value. For a plain line it returns the line itself, so
    // callers can read the operands the same way in both cases.
    GvNode CheckOf(const GvNode& line) const {
        return line->GetOperatorType() == GName("com.ostrivo.operator.not")
                   ? mGraph.GetChild(line, 0)
                   : line;
    }
    // Has to produce the same text that BuildRule passes to Build, because the results are
    // compared with Dump as whole strings.
    std::string RuleOf(const std::string& line) const { return "if(" + line + ", 'v', fail)"; }

    GvOperatorGraph mGraph;
    GvNode mRoot;
};

TEST_F(GvvVariableCheckTest, GetCheckReadsTheIndexOfTheLineOperator) {
    struct Case {
        const char* line;
        int index;
    };
    // A negated line has an index only where the table holds that negation. There is none for
    // beginswith, endswith or inrange, so these give -1, and a double negation is not reduced to
    // the plain check. A bare "not", a check nested in another operator and a constant give -1 as
    // well.
    const Case cases[] = {
        {"not(beginswith(variable('A'), '5'))", -1},
        {"not(endswith(variable('A'), '5'))", -1},
        {"not(inrange(variable('A'), '5'))", -1},
        {"not(not(equals(variable('A'), '5')))", -1},
        {"not", -1},
        {"and(equals, equals)", -1},
        {"add('1', '2')", -1},
        {"first(equals)", -1},
        {"'5'", -1},
    };
    // The position in the table is the expected index: not(contains(...)) stands at 3, so GetCheck
    // has to return 3 for it.
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(kGvvVariableCheckTestLines[i]);
        BuildRule(kGvvVariableCheckTestLines[i]);
        EXPECT_EQ(GvvVariableCheck::GetCheck(mGraph, Line()), i);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        BuildRule(c.line);
        EXPECT_EQ(GvvVariableCheck::GetCheck(mGraph, Line()), c.index);
    }
}

// SplitCheckLine rewrites the line inside the graph and hands back the name and value nodes
// through its reference parameters. The test therefore looks at both the dumped rule and the
// returned nodes.
TEST_F(GvvVariableCheckTest, SplitCheckLineGivesTheStandardShape) {
    struct Case {
        const char* line;
        const char* expected;
        const char* name;
        const char* value;
    };
    // Surplus arguments are dropped and missing operands become empty constants. Each operand is
    // judged on its own: equals(variable(add('1', '2')), '3') loses its name but keeps '3', while
    // lessthan('A', variable('B')) fits in neither place and keeps just its operator. A "first"
    // gives way to a plain check in its first argument; with a negated one, or none, the line
    // falls back to an empty equals.
    const Case cases[] = {
        {"equals(variable('A'), '5')", "equals(variable('A'), '5')", "A", "5"},
        {"equals", "equals(variable(''), '')", "", ""},
        {"not(equals(variable('A'), '1'), 'x', 'y')", "not(equals(variable('A'), '1'))", "A", "1"},
        {"not", "not(equals(variable(''), ''))", "", ""},
        {"not(not(equals(variable('A'), '1')))", "not(equals(variable(''), ''))", "", ""},
        {"first(contains(variable('S'), 'ab'), 'x')", "contains(variable('S'), 'ab')", "S", "ab"},
        {"first(not(equals(variable('A'), '1')))", "equals(variable(''), '')", "", ""},
        {"first", "equals(variable(''), '')", "", ""},
        {"lessthan('A', variable('B'))", "lessthan(variable(''), '')", "", ""},
        {"equals(variable(add('1', '2')), '3')", "equals(variable(''), '3')", "", "3"},
        {"equals(variable('A'))", "equals(variable('A'), '')", "A", ""},
        {"inrange(variable('N'), '[1,2]')", "inrange(variable('N'), '[1,2]')", "N", "[1,2]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        BuildRule(c.line);
        // A local handle is needed because the call may put another node into the slot. For
        // first(contains(...), 'x') the handle has to end up on the contains node, not on the
        // former "first".
        GvNode line = Line();
        GvNode name;
        GvNode value;
        GvvVariableCheck::SplitCheckLine(mGraph, line, name, value);
        EXPECT_EQ(rgtext::Dump(mGraph), RuleOf(c.expected));
        // The line operator is what now stands in the slot.
        EXPECT_EQ(line.Get(), Line().Get());
        const GvNode check = CheckOf(line);
        // The name is the constant inside variable(...), two levels below the check, not the
        // variable operator itself. Comparing addresses proves that the returned nodes are the
        // ones in the graph, so an edit through them reaches the rule.
        EXPECT_EQ(name.Get(), mGraph.GetChild(mGraph.GetChild(check, 0), 0).Get());
        EXPECT_EQ(value.Get(), mGraph.GetChild(check, 1).Get());
        EXPECT_EQ(rgtext::Dump(mGraph, name), std::string("'") + c.name + "'");
        EXPECT_EQ(rgtext::Dump(mGraph, value), std::string("'") + c.value + "'");
    }
}

TEST_F(GvvVariableCheckTest, SetCheckFromEveryIndexToEveryIndexKeepsTheOperands) {
    for (int from = 0; from < 14; ++from) {
        // The targets run one step past the table at both ends, -1 and 14, which makes 14 times 16
        // pairs. Since "from" stays within 0 to 13, neither outer target can equal it, and both
        // count as a change.
        for (int to = -1; to <= 14; ++to) {
            SCOPED_TRACE(std::to_string(from) + " -> " + std::to_string(to));
            BuildRule(kGvvVariableCheckTestLines[from]);
            GvNode name;
            GvNode value;
            {
                GvNode line = Line();
                GvvVariableCheck::SplitCheckLine(mGraph, line, name, value);
            }
            GvvVariableCheckTestCounter counter;
            // Attached after the split, so notifications caused by bringing the line into standard
            // shape are not counted.
            mGraph.Attach(&counter, 0);
            GvNode line = Line();
            GvvVariableCheck::SetCheck(mGraph, line, to);
            // The counter is a local of the loop body, so it has to leave the graph before it is
            // destroyed and before the next BuildRule.
            mGraph.Detach(&counter);
            // A change is reported once even when it takes several edits: going from 0 to 7 swaps
            // equals for greaterthan and also wraps it in a negation, yet the count is 1.
            EXPECT_EQ(counter.count, from == to ? 0 : 1);
            EXPECT_EQ(line.Get(), Line().Get());
            if (to >= 0 && to < 14) {
                EXPECT_EQ(rgtext::Dump(mGraph), RuleOf(kGvvVariableCheckTestLines[to]));
                EXPECT_EQ(GvvVariableCheck::GetCheck(mGraph, line), to);
            } else {
                // An index outside the table gives an operator no version knows; the negation
                // of the former line goes.
                EXPECT_EQ(rgtext::Dump(mGraph),
                          RuleOf("variablecheck.invalid(variable('A'), '5')"));
                EXPECT_EQ(GvvVariableCheck::GetCheck(mGraph, line), -1);
            }
            // The very operands of the line stay, not copies.
            const GvNode check = CheckOf(line);
            EXPECT_EQ(mGraph.GetChild(mGraph.GetChild(check, 0), 0).Get(), name.Get());
            EXPECT_EQ(mGraph.GetChild(check, 1).Get(), value.Get());
        }
    }
}

TEST_F(GvvVariableCheckTest, SetCheckOfTheSameIndexChangesNothing) {
    // Also for a line no check describes.
    BuildRule("not(beginswith(variable('A'), '5'))");
    GvvVariableCheckTestCounter counter;
    mGraph.Attach(&counter, 0);
    GvNode line = Line();
    // The line already reads as -1, so asking for -1 is no change. Without that comparison the
    // line would be overwritten with variablecheck.invalid and its content lost.
    GvvVariableCheck::SetCheck(mGraph, line, -1);
    mGraph.Detach(&counter);
    EXPECT_EQ(counter.count, 0);
    EXPECT_EQ(rgtext::Dump(mGraph), RuleOf("not(beginswith(variable('A'), '5'))"));
}

TEST_F(GvvVariableCheckTest, ApplicabilityFollowsTheResultType) {
    struct Case {
        int resultType;
        // The character at position i is '1' when check i suits the type. For kString,
        // "111100001110000" allows 0 to 3 and 8 to 10: equals and contains with their negations,
        // beginswith, endswith and matchregexp. The fifteenth character covers index 14, which
        // lies past the table.
        const char* allowed; // indices 0 to 14
    };
    const Case cases[] = {
        {GvVariableTypes::kNumber, "110011110001110"},
        {GvVariableTypes::kLength, "110011110001000"},
        {GvVariableTypes::kString, "111100001110000"},
        {GvVariableTypes::kBoolean, "110000000000000"},
        {GvVariableTypes::kVariant, "110000000000000"},
        {GvVariableTypes::kUnknown, "110000000000000"},
    };
    GvVariableSet set;
    set.AddVariable(vvtest::Text("N"), GName(kGvSourceTypeInline), GvVariableTypes::kNumber);
    set.AddVariable(vvtest::Text("L"), GName(kGvSourceTypeInline), GvVariableTypes::kLength);
    set.AddVariable(vvtest::Text("S"), GName(kGvSourceTypeInline), GvVariableTypes::kString);
    set.AddVariable(vvtest::Text("B"), GName(kGvSourceTypeInline), GvVariableTypes::kBoolean);
    set.AddVariable(vvtest::Text("V"), GName(kGvSourceTypeInline), GvVariableTypes::kVariant);
    // Runs parallel to the cases above, so the order of both lists must agree. "Missing" is
    // deliberately not in the set and is paired with kUnknown: a name without a variable permits
    // the same checks as an unknown type.
    const char* const names[] = {"N", "L", "S", "B", "V", "Missing"};
    for (size_t c = 0; c < sizeof(cases) / sizeof(cases[0]); ++c) {
        for (int index = -1; index <= 14; ++index) {
            SCOPED_TRACE(std::to_string(cases[c].resultType) + " " + std::to_string(index));
            // The test for index >= 0 has to come first, as it keeps -1 from reading in front of
            // the string.
            const bool expected = index >= 0 && cases[c].allowed[index] == '1';
            EXPECT_EQ(GvvVariableCheck::IsCheckApplicableToResult(cases[c].resultType, index),
                      expected);
            EXPECT_EQ(GvvVariableCheck::IsCheckApplicable(set, vvtest::Text(names[c]), index),
                      expected);
        }
    }
}

TEST_F(GvvVariableCheckTest, CheckTextsAreTheViewsTexts) {
    struct Case {
        int index;
        const char* text;
    };
    // Negated comparisons are worded as the opposite relation: 5 is not(lessthan), shown as "is
    // greater than or equal to", and 7 is not(greaterthan). Indices outside the table, here 14 and
    // -1, give an empty text.
    const Case cases[] = {
        {0, "is"},
        {1, "is not"},
        {3, "doesn't contain"},
        {5, "is greater than or equal to"},
        {7, "is less than or equal to"},
        {10, "matches regular expression"},
        {11, "is in between"},
        {13, "is not a multiple of"},
        {14, ""},
        {-1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(GvvVariableCheck::GetCheckText(c.index), QString::fromUtf8(c.text));
    }
}

} // namespace
