/*
 * Checks both directions between a calculation's text and its operator graph: SetCalculationText
 * reads, GetCalculationText prints, while ParseCalculationText and InspectCalculationText also
 * report the last token they met. Graphs are compared through CalculationTree, which writes them
 * as nested calls, so "-[x]" shows as multiply(-1,ref(x)). A text that cannot be read leaves a
 * graph shown as saveimpossible(). Later tests join the directions: what was printed must read
 * back to the same tree and print the same again. Others build graphs by hand to reach shapes the
 * reader does not produce, such as cycles and shared nodes.
 */
#include "variables/GvCalculationText.h"

#include "variables/GvOperatorConstant.h"
#include "variables/GvOperatorGraph.h"
#include "variables/GvOperatorSaveImpossible.h"
#include "variables/GvOperatorVariable.h"

#include "tests/variables/CalculationTestSupport.h"
#include "tests/variables/EvaluationTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using vtest::CalculationTree;
using vtest::Text;
using vtest::Utf8;

std::string TreeOf(const std::string& utf8) {
    GvOperatorGraph graph;
    SetCalculationText(graph, Text(utf8.c_str()));
    return CalculationTree(graph);
}

// Counts notifications, so a test can tell one replacement of the graph from a series of small
// edits.
class CalculationTextChanges : public GObserverT<> {
public:
    void Changed(GSubjectT<>*) override { ++count; }
    int count = 0;
};

// Operators of equal strength group to the left. A minus in front becomes a multiplication by -1
// that binds tighter than "*", so "-[a] * [b]" negates [a] first. Point and comma both separate
// decimals, and one alone reads as 0. Exponents are not known, so "1e3" is invalid. "Mod" works in
// any case and without blanks around it.
TEST(GvCalculationTextTest, TextsReadIntoGraphs) {
    const std::string invalid = "saveimpossible()";
    struct Case {
        std::string text;
        std::string tree;
    };
    // Inside brackets a backslash makes the next character literal: "[a\b]" names ab, and in
    // "[a\]" the bracket is used up, leaving the reference open. Tab, CR, LF, vertical tab and
    // backspace are skipped between tokens, but a form feed is not. A number too large for a
    // double, here 400 nines, makes the text invalid, while one too small becomes 0.
    const std::vector<Case> cases = {
        {"", invalid},
        {"   ", invalid},
        {"[a] +", invalid},
        {"[a] -", invalid},
        {"[a] + -", invalid},
        {"( [a]", invalid},
        {"[a] )", invalid},
        {"( )", invalid},
        {"[a] [b]", invalid},
        {"1 [b]", invalid},
        {"[a] (", invalid},
        {"+ [a]", invalid},
        {"[]", invalid},
        {"[a", invalid},
        {"[a\\]", invalid},
        {"1.2.3", invalid},
        {"1,2.3", invalid},
        {"7 modx", invalid},
        {"7 mo", invalid},
        {"1 \f+ 2", invalid},
        {"1 % 2", invalid},
        {"1e3", invalid},
        {"42", "42"},
        {"[a] + [b] * 2", "add(ref(a),multiply(ref(b),2))"},
        {"[a] - [b] - [c]", "subtract(subtract(ref(a),ref(b)),ref(c))"},
        {"[a] + [b] + [c]", "add(add(ref(a),ref(b)),ref(c))"},
        {"[a] / [b] * [c]", "multiply(divide(ref(a),ref(b)),ref(c))"},
        {"-[x]", "multiply(-1,ref(x))"},
        {"- - [x]", "multiply(-1,multiply(-1,ref(x)))"},
        {"-[a] * [b]", "multiply(multiply(-1,ref(a)),ref(b))"},
        {"[a] * -[b]", "multiply(ref(a),multiply(-1,ref(b)))"},
        {"[a] - -2", "subtract(ref(a),multiply(-1,2))"},
        {"-( [a] + [b] )", "multiply(-1,add(ref(a),ref(b)))"},
        {"( [a] + [b] ) * [c]", "multiply(add(ref(a),ref(b)),ref(c))"},
        {"[a] - ( [b] - [c] )", "subtract(ref(a),subtract(ref(b),ref(c)))"},
        {"((([a])))", "ref(a)"},
        {"2,5", "2.5"},
        {"2.5", "2.5"},
        {".5", "0.5"},
        {"5.", "5"},
        {".", "0"},
        {",", "0"},
        {"007", "7"},
        {"[a]MOD[b]", "modulo(ref(a),ref(b))"},
        {"7 mod 2", "modulo(7,2)"},
        {"5mOd3", "modulo(5,3)"},
        {"[My \\] name]", "ref(My ] name)"},
        {"[a\\b]", "ref(ab)"},
        {"[a\\\\b]", "ref(a\\b)"},
        {"[a\\\\]", "ref(a\\)"},
        {"[a\\\\\\]]", "ref(a\\])"},
        {"[Width (mm)]*2", "multiply(ref(Width (mm)),2)"},
        {"\t[a]\r\n+\v\b1 ", "add(ref(a),1)"},
        {std::string(400, '9'), invalid},
        {"0." + std::string(400, '0') + "1", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TreeOf(c.text), c.tree);
    }
}

TEST(GvCalculationTextTest, NodesHaveTheReaderShape) {
    GvOperatorGraph graph;
    SetCalculationText(graph, Text("[Größe] * 2"));
    const GvNode root = graph.GetRoot();
    ASSERT_FALSE(root.IsNull());
    // A reference does not store its name itself; the name is a text constant below it, hence two
    // steps down from the root.
    const GvNode name = graph.GetChild(graph.GetChild(root, 0), 0);
    const auto* reference = dynamic_cast<const GvOperatorVariable*>(graph.GetChild(root, 0).Get());
    ASSERT_NE(reference, nullptr);
    const auto* text = dynamic_cast<const GvOperatorConstant*>(name.Get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetValue().GetKind(), kGvText);
    EXPECT_EQ(Utf8(text->GetValue().GetText()), "Größe");
    const auto* two = dynamic_cast<const GvOperatorConstant*>(graph.GetChild(root, 1).Get());
    ASSERT_NE(two, nullptr);
    // Numbers are read as reals even when written without decimals.
    EXPECT_EQ(two->GetValue().GetKind(), kGvReal);
    EXPECT_TRUE(two->AllowsKeyboardInput());
    EXPECT_FALSE(two->AllowsPredefined());
    EXPECT_EQ(two->GetPredefined().GetCount(), 0);
    EXPECT_EQ(graph.GetRoots().GetCount(), 1);
}

TEST(GvCalculationTextTest, ReplacesTheGraphWithOneChange) {
    GvOperatorGraph graph;
    SetCalculationText(graph, Text("[old] + 1"));
    CalculationTextChanges changes;
    // Attached after the first text, so only the two later replacements are counted.
    graph.Attach(&changes, 0);
    SetCalculationText(graph, Text("[a] * ( [b] + 2 )"));
    // The new text makes several nodes, yet observers hear of one change.
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(CalculationTree(graph), "multiply(ref(a),add(ref(b),2))");
    SetCalculationText(graph, Text("[a] *"));
    EXPECT_EQ(changes.count, 2);
    EXPECT_EQ(CalculationTree(graph), "saveimpossible()");
    // The failed text leaves a single node: neither the previous graph nor the part already read
    // remains.
    EXPECT_EQ(graph.GetEntryCount(), 1);
    // The observer was declared after the graph and is destroyed before it, so it must be detached
    // first.
    graph.Detach(&changes);
}

// Unlike SetCalculationText, ParseCalculationText keeps the old graph when it fails and tells the
// result by its return value. The position is where the last token starts: in "[a] + 1" the number
// is at 6. With no token it is -1 and the kind is kGvCalculationNumber.
TEST(GvCalculationTextTest, ParseLeavesTheGraphUntilTheWholeTextReads) {
    struct Case {
        std::string text;
        bool ok;
        int32_t kind;
        int32_t position;
    };
    const std::vector<Case> cases = {
        {"", false, kGvCalculationNumber, -1},
        {"[a] + 1", true, kGvCalculationNumber, 6},
        {"( [a] )", true, kGvCalculationClosing, 6},
        {"[a] +", false, kGvCalculationOperator, 4},
        {"( [a]", false, kGvCalculationReference, 2},
        {"[a] + [b]", true, kGvCalculationReference, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GvOperatorGraph graph;
        // Known content to begin with, so that an untouched graph can be recognised by its "7".
        SetCalculationText(graph, Text("7"));
        // No row expects -9, so the checks also show that both outputs are written when reading
        // fails.
        int32_t kind = -9;
        int32_t position = -9;
        EXPECT_EQ(ParseCalculationText(graph, Text(c.text.c_str()), kind, position), c.ok);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(position, c.position);
        if (!c.ok) {
            EXPECT_EQ(CalculationTree(graph), "7");
        }
    }
}

// Inspecting accepts a text that is merely unfinished: "[a] +" passes here but fails to parse. It
// refuses a token that cannot follow the ones before and reports that token's position, 4 for the
// second reference in "[a] [b]". A ")" without its "(" is reported with the operator kind. In "[a"
// no token is completed, so the position stays -1.
TEST(GvCalculationTextTest, InspectReportsTheLastToken) {
    struct Case {
        std::string text;
        bool ok;
        int32_t kind;
        int32_t position;
    };
    const std::vector<Case> cases = {
        {"", true, kGvCalculationNumber, -1},
        {"  ", true, kGvCalculationNumber, -1},
        {"[a] + 1", true, kGvCalculationNumber, 6},
        {"[a] +", true, kGvCalculationOperator, 4},
        {"[a] Mod", true, kGvCalculationOperator, 4},
        {"-", true, kGvCalculationOperator, 0},
        {"( (", true, kGvCalculationOpening, 2},
        {"( [a] )", true, kGvCalculationClosing, 6},
        {"12", true, kGvCalculationNumber, 0},
        {"[a]", true, kGvCalculationReference, 0},
        {"[a] )", false, kGvCalculationOperator, 4},
        {"[a] [b]", false, kGvCalculationReference, 4},
        {"[a", false, kGvCalculationNumber, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int32_t kind = -9;
        int32_t position = -9;
        EXPECT_EQ(InspectCalculationText(Text(c.text.c_str()), kind, position), c.ok);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(position, c.position);
    }
}

// Builds a reference in the shape the reader gives it, with the name as a constant child. It links
// only the child; the caller still has to add the returned node to the graph as a root or below
// another node. Inside GraphsPrint the using declaration hides it in favour of vtest::Ref.
GvNode Ref(GvOperatorGraph& graph, const GvValue& name) {
    GvNode reference(new GvOperatorVariable());
    graph.AddChild(reference, GvNode(new GvOperatorConstant(name, true, false,
                                                            GTable<GvOperatorConstant::Item>())));
    return reference;
}

// Parentheses appear where regrouping needs them: to the right of an equally strong operator and
// around sums inside products. A multiplication by -1 prints as a minus only with exactly two
// operands; with three it stays "-1 * [a] * [b]". A negation inside another gets parentheses, "-(
// -[b] )". Numbers print in full, without an exponent.
TEST(GvCalculationTextTest, GraphsPrint) {
    using vtest::K;
    using vtest::Op;
    using vtest::Ref;
    struct Case {
        const char* name;
        vtest::Expr expr;
        bool ok;
        std::string text;
    };
    // Refused are graphs the text form cannot express: other operators, text or boolean constants,
    // infinity, NaN, and references without a non-empty text as name. A sum without operands
    // counts as printed, with an empty text. The constant -2.5 prints like a negated 2.5, and the
    // reader turns such a text into a multiplication by -1.
    const std::vector<Case> cases = {
        {"negation", Op("multiply", {K(GvValue(-1.0)), Ref("x")}), true, "-[x]"},
        {"negated sum", Op("multiply", {K(GvValue(-1.0)), Op("add", {Ref("a"), Ref("b")})}), true,
         "-( [a] + [b] )"},
        {"times a negation",
         Op("multiply", {Ref("a"), Op("multiply", {K(GvValue(-1.0)), Ref("b")})}), true,
         "[a] * -[b]"},
        {"minus a negation",
         Op("subtract", {Ref("a"), Op("multiply", {K(GvValue(-1.0)), Ref("b")})}), true,
         "[a] - -[b]"},
        {"negated negation",
         Op("multiply", {K(GvValue(-1.0)), Op("multiply", {K(GvValue(-1.0)), Ref("b")})}), true,
         "-( -[b] )"},
        {"negated number", Op("multiply", {K(GvValue(-1.0)), K(GvValue(2.5))}), true, "-2.5"},
        {"minus one times three", Op("multiply", {K(GvValue(-1.0)), Ref("a"), Ref("b")}), true,
         "-1 * [a] * [b]"},
        {"real", K(GvValue(2.5)), true, "2.5"},
        {"integral real", K(GvValue(3.0)), true, "3"},
        {"tiny real", K(GvValue(0.0000001)), true, "0.0000001"},
        {"seven decimals", K(GvValue(0.1234567)), true, "0.1234567"},
        {"large real", K(GvValue(1e22)), true, "10000000000000000000000"},
        // Python's "%f" % 2.0**70: the exact value, which reads back.
        {"huge real", K(GvValue(1180591620717411303424.0)), true, "1180591620717411303424"},
        {"integer", K(GvValue(int32_t(7))), true, "7"},
        {"negative real", Op("add", {Ref("a"), K(GvValue(-2.5))}), true, "[a] + -2.5"},
        {"right grouping", Op("subtract", {Ref("a"), Op("subtract", {Ref("b"), Ref("c")})}), true,
         "[a] - ( [b] - [c] )"},
        {"left grouping", Op("subtract", {Op("subtract", {Ref("a"), Ref("b")}), Ref("c")}), true,
         "[a] - [b] - [c]"},
        {"sum times", Op("multiply", {Op("add", {Ref("a"), Ref("b")}), Ref("c")}), true,
         "( [a] + [b] ) * [c]"},
        {"times modulo", Op("multiply", {Ref("a"), Op("modulo", {Ref("b"), Ref("c")})}), true,
         "[a] * ( [b] Mod [c] )"},
        {"plus product", Op("add", {Ref("a"), Op("multiply", {Ref("b"), Ref("c")})}), true,
         "[a] + [b] * [c]"},
        {"three operands", Op("add", {Ref("a"), Ref("b"), Ref("c")}), true, "[a] + [b] + [c]"},
        {"divide", Op("divide", {Ref("a"), K(GvValue(4.0))}), true, "[a] / 4"},
        {"escaped bracket", Ref("My ] name"), true, "[My \\] name]"},
        {"escaped backslash", Ref("a\\b"), true, "[a\\\\b]"},
        {"childless sum", Op("add"), true, ""},
        {"reference without name", Op("variable"), false, ""},
        {"reference of an operator", Op("variable", {Op("add")}), false, ""},
        {"reference with empty name", Op("variable", {K("")}), false, ""},
        {"save impossible", Op("saveimpossible"), false, ""},
        {"other operator", Op("if", {K(GvValue(true)), K(GvValue(1.0)), K(GvValue(2.0))}), false,
         ""},
        {"text constant", Op("add", {Ref("a"), K("abc")}), false, ""},
        {"boolean constant", K(GvValue(true)), false, ""},
        {"infinite constant", K(GvValue(std::numeric_limits<double>::infinity())), false, ""},
        {"not a number", K(GvValue(std::nan(""))), false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GSmartPtr<GvOperatorGraph> graph = vtest::Graph(c.expr);
        GString text("unchanged");
        EXPECT_EQ(GetCalculationText(*graph, text), c.ok);
        // The text has a meaning only when the call succeeds.
        if (c.ok) {
            EXPECT_EQ(Utf8(text), c.text);
        }
    }
}

// Neither an empty graph nor one with two roots says which node is the whole calculation.
TEST(GvCalculationTextTest, GraphsWithoutASingleRootDoNotPrint) {
    GvOperatorGraph graph;
    GString text;
    EXPECT_FALSE(GetCalculationText(graph, text));
    graph.AddNode(Ref(graph, GvValue(Text("a"))));
    graph.AddNode(Ref(graph, GvValue(Text("b"))));
    EXPECT_FALSE(GetCalculationText(graph, text));
}

TEST(GvCalculationTextTest, ACycleDoesNotPrint) {
    GvOperatorGraph graph;
    GvNode top = CreateAddOperator();
    GvNode inner = CreateAddOperator();
    graph.AddNode(top);
    graph.AddChild(top, inner);
    // Closes the circle: each of the two sums is now an operand of the other.
    graph.AddChild(inner, top);
    graph.AddChild(top, Ref(graph, GvValue(Text("a"))));
    // Top and inner are both children, so without this node the graph would have none without a
    // parent. It gives printing a place to start, from which the cycle is then reached.
    GvNode root = CreateMultiplyOperator();
    graph.AddNode(root);
    graph.AddChild(root, top);
    GString text;
    EXPECT_FALSE(GetCalculationText(graph, text));
}

// Meeting a node twice is not a cycle as long as it does not lie below itself, so the shared sum
// is written out for each of its two uses.
TEST(GvCalculationTextTest, ASharedNodePrintsAtEachUse) {
    GvOperatorGraph graph;
    GvNode shared = CreateAddOperator();
    graph.AddChild(shared, Ref(graph, GvValue(Text("a"))));
    graph.AddChild(shared, Ref(graph, GvValue(Text("b"))));
    GvNode root = CreateMultiplyOperator();
    graph.AddChild(root, shared);
    graph.AddChild(root, shared);
    GString text;
    ASSERT_TRUE(GetCalculationText(graph, text));
    EXPECT_EQ(Utf8(text), "( [a] + [b] ) * ( [a] + [b] )");
}

// Printing, reading and printing again gives the same text and the same graph.
TEST(GvCalculationTextTest, PrintedTextsReadBack) {
    const std::vector<std::string> texts = {
        "-[x]",
        "- - [x]",
        "-( [a] + [b] ) * 3",
        "[a] - ( [b] - [c] )",
        "( [a] + [b] ) * [c] Mod 2,5",
        "[a] / ( [b] / [c] ) / [d]",
        "[a\\\\b] + [c\\]d]",
        "0.0000001 + 1.25 - .5",
        "[a] * -[b] + -3 * -( 4 - 5 )",
        "12345678901234567890123",
    };
    // The original is not compared with the printed text, because printing has a form of its own:
    // "2,5" comes out as "2.5". From the first printing on, the text must no longer change. The
    // long number exceeds what a double holds exactly, so its rounded value is what has to
    // survive.
    for (const std::string& original : texts) {
        SCOPED_TRACE(original);
        GvOperatorGraph first;
        SetCalculationText(first, Text(original.c_str()));
        GString printed;
        ASSERT_TRUE(GetCalculationText(first, printed));
        GvOperatorGraph second;
        SetCalculationText(second, printed);
        EXPECT_EQ(CalculationTree(second), CalculationTree(first));
        GString again;
        ASSERT_TRUE(GetCalculationText(second, again));
        EXPECT_EQ(Utf8(again), Utf8(printed));
    }
}

// Nesting this deep would strain a reader or printer that called itself once for each level. The
// 20000 parentheses around [a] leave no trace in the graph, while the 20000 minus signs become
// nested multiplications.
TEST(GvCalculationTextTest, DeepTextsReadAndPrint) {
    const int depth = 20000;
    std::string text(depth, '-');
    text += std::string(depth, '(') + "[a]" + std::string(depth, ')');
    GvOperatorGraph graph;
    SetCalculationText(graph, Text(text.c_str()));
    GString printed;
    ASSERT_TRUE(GetCalculationText(graph, printed));
    std::string expected;
    // Starts at 1 because the innermost minus stands directly before [a]; the other 19999 each
    // enclose their operand.
    for (int i = 1; i < depth; ++i)
        expected += "-( ";
    expected += "-[a]";
    for (int i = 1; i < depth; ++i)
        expected += " )";
    EXPECT_EQ(Utf8(printed), expected);
}

// An opening bracket needs no escape, since within a reference only "]" and the backslash have a
// meaning: "[a]" becomes "[[a\]]".
TEST(GvCalculationTextTest, ReferencesEscapeBracketAndBackslash) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a", "[a]"}, {"x]y", "[x\\]y]"}, {"a\\b", "[a\\\\b]"}, {"[a]", "[[a\\]]"}, {"", "[]"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        GString text;
        MakeVariableReference(Text(c.first.c_str()), text);
        EXPECT_EQ(Utf8(text), c.second);
        // An empty name gives "[]", which the reader refuses, so it has no way back.
        if (c.first.empty())
            continue;
        EXPECT_EQ(TreeOf(c.second), "ref(" + c.first + ")");
    }
}

} // namespace
