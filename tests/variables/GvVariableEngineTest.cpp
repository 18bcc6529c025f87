/*
 * Evaluates variables and operator graphs and checks values, dimensions, error texts and how often
 * a node runs. Tests of the variable engine build a set from short definitions, ask an engine for
 * a variable by name, then look up what it stored as value or error; an engine keeps its answers,
 * so the order of calls on it matters. The fixture for the operator engine evaluates graphs
 * without any set. CountingOperator shows by its counter whether a node ran, and FailureOf turns
 * an exception into an id and a text that can be compared.
 */
#include "variables/GvVariableEngine.h"
#include "variables/GvEnvironmentDefault.h"
#include "variables/GvEnvironmentVariable.h"
#include "variables/GvException.h"
#include "variables/GvMessages.h"
#include "variables/GvOperatorEngine.h"
#include "variables/GvOperatorFail.h"
#include "variables/GvOperatorVariable.h"

#include "tests/variables/EvaluationTestSupport.h"
#include "tests/variables/VariablesTestSupport.h"

#include "core/text/GRegex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using vtest::Definition;
using vtest::Expr;
using vtest::K;
using vtest::Node;
using vtest::Op;
using vtest::Ref;
using vtest::Text;
using vtest::Utf8;

constexpr int32_t kNumber = GvVariableTypes::kNumber;
constexpr int32_t kLength = GvVariableTypes::kLength;
constexpr int32_t kString = GvVariableTypes::kString;
constexpr int32_t kVariant = GvVariableTypes::kVariant;

// Counts its evaluations and yields a fixed value; its environment is chosen by the test.
class CountingOperator : public GvOperator {
public:
    explicit CountingOperator(const GvValue& value, const char* environment = nullptr)
        : mValue(value), mEnvironment(environment) {}
    GName GetOperatorType() const override { return GName("com.example.operator.counting"); }
    GName GetEnvironment() const override {
        // The base class answers when the test gave no environment. The name is held as a bare
        // pointer, so it has to outlive the operator and its clones, as a string literal does.
        return mEnvironment ? GName(mEnvironment) : GvOperator::GetEnvironment();
    }
    GvResultValue& Evaluate(GvResultValue& result, GvEnvironment&,
                            GvArguments& arguments) override {
        // Counted before the operands are evaluated, so a run that ends with an exception in an
        // operand counts as well.
        ++count;
        // Operands are evaluated, so that a node can lead back to itself.
        for (int32_t i = 0; i < arguments.GetCount(); ++i) {
            GvResultValue operand;
            arguments.Evaluate(operand, i);
        }
        result = GvResultValue(mValue, 0);
        return result;
    }
    GAutoPtr<GvOperator> Clone() const override {
        // The clone starts with a count of 0, so a test that watches the counter sees only the
        // runs of the object it created itself.
        return GAutoPtr<GvOperator>(new CountingOperator(mValue, mEnvironment));
    }
    int32_t count = 0;

private:
    GvValue mValue;
    const char* mEnvironment;
};

GString MessageText(const GException& e) {
    return e.GetFullMessage().GetText();
}

// What a failed evaluation says, or an empty id when it did not fail.
struct Failure {
    int32_t id = 0;
    std::string text;
};

// Runs the callable and turns a GException, or one derived from it, into its id and text; other
// exceptions go on to the test framework. Without an exception the result is id 0 and an empty
// text, which is what the success rows of the tables expect.
template <typename Run>
Failure FailureOf(Run run) {
    try {
        run();
    } catch (const GException& e) {
        return {e.GetErrorId(), Utf8(MessageText(e))};
    }
    return {};
}

// Lengths are compared with GNU units' figures, which carry 15 significant digits.
void ExpectNumber(const GvValue& value, double expected) {
    bool ok = false;
    const double number = value.ToNumberOrDefault(&ok);
    EXPECT_TRUE(ok);
    // The tolerance is relative, so an expected 0 has to be met exactly.
    EXPECT_NEAR(number, expected, std::fabs(expected) * 1e-13);
}

// A set of page sizes, their derived lengths and the operators that reach other variables.
std::vector<Definition> SizeDefinitions() {
    // Each definition gives a name, a result type, a default unit and an expression. W takes its
    // unit from the definition, 210 mm being 210 / 25.4 * 72 = 595.2755..., while H brings its
    // own. Multiplying the two adds their dimensions, 1 + 1 = 2, and dividing subtracts them,
    // which is why Area has 2 and Ratio 0.
    return {
        {"W", kLength, "mm", K("210")},
        {"H", kLength, "mm", K("29.7 cm")},
        {"Perimeter", kLength, "pt", Op("add", {Ref("W"), Ref("W"), Ref("H"), Ref("H")})},
        {"Area", kVariant, "pt", Op("multiply", {Ref("W"), Ref("H")})},
        {"Ratio", kNumber, "pt", Op("divide", {Ref("H"), Ref("W")})},
        {"Mixed", kNumber, "pt", Op("add", {Ref("W"), K(GvValue(int32_t(1)))})},
        {"AreaAsLength", kLength, "pt", Op("multiply", {Ref("W"), Ref("H")})},
        {"Orientation", kString, "pt",
         Op("if", {Op("greaterthan", {Ref("W"), Ref("H")}), K("landscape"), K("portrait")})},
        {"Lazy", kString, "pt", Op("if", {K(GvValue(true)), K("taken"), Ref("Nowhere")})},
        {"FirstOf", kVariant, "pt", Op("first", {Ref("W"), Ref("Nowhere")})},
        {"Nothing", kVariant, "pt", Expr()},
        {"Future", kVariant, "pt", Node(CreateOperatorNode(GName("com.example.operator.xpath")))},
        {"FailText", kString, "pt", Op("fail", {K("Value %1 is too large by %2%"), K("12")})},
        {"FailPercents", kString, "pt", Op("fail", {K("%d %n %x %2 %1"), K("a")})},
        {"FailBare", kString, "pt", Op("fail")},
        {"Broken", kNumber, "pt", Op("saveimpossible", {K("1")})},
        {"UsesBroken", kNumber, "pt", Op("add", {Ref("Broken"), K("1")})},
        {"Missing", kNumber, "pt", Ref("Nowhere")},
        {"Unnamed", kNumber, "pt", Op("variable")},
        {"Self", kNumber, "pt", Op("add", {Ref("Self"), K("1")})},
        {"A", kNumber, "pt", Ref("B")},
        {"B", kNumber, "pt", Ref("A")},
        {"C", kNumber, "pt", Ref("A")},
    };
}

// Every variable is evaluated by an engine of its own, so each row sees only what its own
// evaluation remembered. Numbers from GNU units, messages from the message table.
TEST(GvVariableEngineTest, ValuesDimensionsAndMessages) {
    const auto set = vtest::MakeSet(SizeDefinitions());
    struct Case {
        const char* name;
        GvValueKind kind;
        double number;
        const char* text;
        int32_t dimension;
        int32_t error;
        const char* message;
        // Other variables that hold the same message after the evaluation, because the error
        // passed through them. Asking for C runs into the loop of A and B; the message names A,
        // the first to be entered twice, and A, B and C all carry it.
        std::vector<const char*> sameErrorOn;
    };
    const Case cases[] = {
        {"W", kGvReal, 595.275590551181, "", 1, 0, "", {}},
        {"H", kGvReal, 841.889763779528, "", 1, 0, "", {}},
        {"Perimeter", kGvReal, 2874.33070866142, "", 1, 0, "", {}},
        {"Area", kGvReal, 501156.426312853, "", 2, 0, "", {}},
        {"Ratio", kGvReal, 1.41428571428571, "", 0, 0, "", {}},
        {"Mixed",
         kGvEmpty,
         0,
         "",
         0,
         kGvCalculationDimension,
         "Incorrect dimensions for calculation.",
         {}},
        {"AreaAsLength",
         kGvEmpty,
         0,
         "",
         0,
         kGvLengthDimension,
         "Incorrect dimensions for variable of type Length.",
         {}},
        {"Orientation", kGvText, 0, "portrait", 0, 0, "", {}},
        {"Lazy", kGvText, 0, "taken", 0, 0, "", {}},
        {"FirstOf", kGvReal, 595.275590551181, "", 1, 0, "", {}},
        {"Nothing", kGvEmpty, 0, "", 0, 0, "", {}},
        {"Future",
         kGvEmpty,
         0,
         "",
         0,
         kGvUnknownOperator,
         "This variable is not fully supported by this version of the software.\r\n"
         "The operator 'com.example.operator.xpath' is unknown.",
         {}},
        {"FailText", kGvEmpty, 0, "", 0, kGvPlainMessage, "Value 12 is too large by %2%", {}},
        // Only %1 ... are filled: nothing in the text is read as a formatting directive.
        {"FailPercents", kGvEmpty, 0, "", 0, kGvPlainMessage, "%d %n %x %2 a", {}},
        {"FailBare",
         kGvEmpty,
         0,
         "",
         0,
         kGvPlainMessage,
         "None of the conditions are met for variable 'FailBare'.",
         {}},
        {"Broken",
         kGvEmpty,
         0,
         "",
         0,
         kGvPlainMessage,
         "Expression has syntax error for variable 'Broken'.",
         {}},
        {"UsesBroken",
         kGvEmpty,
         0,
         "",
         0,
         kGvPlainMessage,
         "Expression has syntax error for variable 'Broken'.",
         {"Broken"}},
        {"Missing",
         kGvEmpty,
         0,
         "",
         0,
         kGvNoSuchVariable,
         "The Variable Set 'Sizes' does not contain a variable named 'Nowhere'.",
         {}},
        {"Unnamed",
         kGvEmpty,
         0,
         "",
         0,
         kGvNoSuchVariable,
         "The Variable Set 'Sizes' does not contain a variable named ''.",
         {}},
        {"Self",
         kGvEmpty,
         0,
         "",
         0,
         kGvInfiniteRecursion,
         "Infinite recursion while evaluating 'Self'.",
         {}},
        {"A",
         kGvEmpty,
         0,
         "",
         0,
         kGvInfiniteRecursion,
         "Infinite recursion while evaluating 'A'.",
         {"B"}},
        {"C",
         kGvEmpty,
         0,
         "",
         0,
         kGvInfiniteRecursion,
         "Infinite recursion while evaluating 'A'.",
         {"A", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GvVariableEngine engine(*set);
        GvValue value;
        const Failure failure = FailureOf([&] { engine.GetEnvironmentValue(value, Text(c.name)); });
        EXPECT_EQ(failure.id, c.error);
        EXPECT_EQ(failure.text, c.message);
        if (c.error != 0) {
            // A failed variable leaves no value behind, so a later request cannot mistake it for
            // an empty one.
            EXPECT_EQ(engine.FindValue(Text(c.name)), nullptr);
            std::vector<const char*> recorded = c.sameErrorOn;
            recorded.push_back(c.name);
            for (const char* name : recorded) {
                SCOPED_TRACE(name);
                const GLocalizedMessage* error = engine.FindError(Text(name));
                // Ends the test on null, as the next line reads through the pointer.
                ASSERT_NE(error, nullptr);
                EXPECT_EQ(Utf8(error->GetText()), c.message);
            }
            continue;
        }
        const GvResultValue* stored = engine.FindValue(Text(c.name));
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->GetKind(), c.kind);
        EXPECT_EQ(stored->GetDimension(), c.dimension);
        EXPECT_EQ(value.GetKind(), c.kind);
        if (c.kind == kGvReal)
            ExpectNumber(value, c.number);
        else
            EXPECT_EQ(Utf8(value.ToString()), c.text);
        EXPECT_EQ(engine.FindError(Text(c.name)), nullptr);
    }
}

// Errors are never remembered as values: each request evaluates again and fails again, and a
// success afterwards clears the error.
TEST(GvVariableEngineTest, FailuresAreEvaluatedAgain) {
    auto* counter = new CountingOperator(GvValue(Text("x")));
    // The graph and this node share one operator, so the counter read here is the one the engine
    // raises.
    const GvNode counted(counter);
    const auto set = vtest::MakeSet({
        {"A", kNumber, "pt", Ref("B")},
        {"B", kNumber, "pt", Ref("A")},
        {"Rule", kString, "pt", Op("fail", {K("no rule for %1"), Node(counted)})},
    });
    GvVariableEngine engine(*set);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        GvValue value;
        EXPECT_EQ(FailureOf([&] { engine.GetEnvironmentValue(value, Text("Rule")); }).text,
                  "no rule for x");
        // The operand ran again in this round, so the failure comes from a new evaluation and not
        // from the recorded error.
        EXPECT_EQ(counter->count, round);
        EXPECT_EQ(FailureOf([&] { engine.GetEnvironmentValue(value, Text("A")); }).id,
                  kGvInfiniteRecursion);
        EXPECT_EQ(FailureOf([&] { engine.GetEnvironmentValue(value, Text("B")); }).text,
                  "Infinite recursion while evaluating 'B'.");
        // A's own request, one step earlier, recorded a message that named A. The request for B
        // passed through A again and replaced it, so the latest failure wins.
        ASSERT_NE(engine.FindError(Text("A")), nullptr);
        EXPECT_EQ(Utf8(engine.FindError(Text("A"))->GetText()),
                  "Infinite recursion while evaluating 'B'.");
    }

    // Between evaluations nothing is left under way: the same engine evaluates a fixed B.
    set->SetGraph(Text("B"), vtest::Graph(K("5")));
    engine.ForgetValue(Text("A"));
    engine.ForgetValue(Text("B"));
    GvValue value;
    engine.GetEnvironmentValue(value, Text("A"));
    ExpectNumber(value, 5);
    EXPECT_EQ(engine.FindError(Text("A")), nullptr);
    EXPECT_EQ(engine.FindError(Text("B")), nullptr);
}

TEST(GvVariableEngineTest, ValuesAreRememberedUntilForgotten) {
    auto* counter = new CountingOperator(GvValue(int32_t(1)));
    const auto set = vtest::MakeSet({{"W", kNumber, "pt", Node(GvNode(counter))},
                                     {"Twice", kNumber, "pt", Op("add", {Ref("W"), Ref("W")})}});
    GvVariableEngine engine(*set);
    GvValue value;
    engine.GetEnvironmentValue(value, Text("Twice"));
    ExpectNumber(value, 2);
    // W is used twice in the sum but runs once, because the second reference finds the stored
    // value. The counter is read before W's graph is replaced below, since the test holds no node
    // of its own that would keep the operator.
    EXPECT_EQ(counter->count, 1);

    // The edit goes unnoticed until the engine is told.
    set->SetGraph(Text("W"), vtest::Graph(K("10")));
    engine.GetEnvironmentValue(value, Text("W"));
    ExpectNumber(value, 1);
    // Forgetting reaches the named variable alone, not those computed from it. Twice keeps its
    // stored 1 + 1 = 2 while W is already 10, so after an edit the dependents have to be forgotten
    // too, or everything reset as below.
    engine.ForgetValue(Text("W"));
    engine.GetEnvironmentValue(value, Text("Twice"));
    ExpectNumber(value, 2);
    engine.GetEnvironmentValue(value, Text("W"));
    ExpectNumber(value, 10);
    engine.ResetValues();
    EXPECT_EQ(engine.FindValue(Text("W")), nullptr);
    engine.GetEnvironmentValue(value, Text("Twice"));
    ExpectNumber(value, 20);
}

// An override passes through the conversion for the variable's result type before it is stored:
// "12.5kg" for a Number becomes 12.5, and the integer 12 for a String becomes the text "12". If
// that conversion throws, the engine stores nothing, so the row with the unknown unit finds no
// value.
TEST(GvVariableEngineTest, OverridesAreConvertedByResultType) {
    const auto set = vtest::MakeSet({
        {"L", kLength, "mm", K("1")},
        {"N", kNumber, "pt", K("1")},
        {"S", kString, "pt", K("1")},
        {"Uses", kVariant, "pt", Op("add", {Ref("L"), Ref("L")})},
    });
    struct Case {
        const char* name;
        GvValue given;
        GvValueKind kind;
        double number;
        const char* text;
        int32_t dimension;
        int32_t error;
    };
    const Case cases[] = {
        // The default unit is not applied: a bare number is points.
        {"L", GvValue(Text("12 mm")), kGvReal, 34.015748031496066, "", 1, 0},
        {"L", GvValue(Text("12")), kGvReal, 12, "", 1, 0},
        {"L", GvValue(Text("1 in")), kGvReal, 72, "", 1, 0},
        {"L", GvValue(Text("12 xx")), kGvEmpty, 0, "", 0, kGvUnsupportedUnit},
        {"N", GvValue(Text("12.5kg")), kGvReal, 12.5, "", 0, 0},
        {"S", GvValue(int32_t(12)), kGvText, 0, "12", 0, 0},
        // A name the set lacks keeps the value as given.
        {"Elsewhere", GvValue(Text("12 mm")), kGvText, 0, "12 mm", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " = " + Utf8(c.given.ToString()));
        GvVariableEngine engine(*set);
        const Failure failure = FailureOf([&] { engine.SetVariableValue(Text(c.name), c.given); });
        EXPECT_EQ(failure.id, c.error);
        const GvResultValue* stored = engine.FindValue(Text(c.name));
        if (c.error != 0) {
            EXPECT_EQ(failure.text, "Unsupported unit type: xx.");
            EXPECT_EQ(stored, nullptr);
            continue;
        }
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->GetKind(), c.kind);
        EXPECT_EQ(stored->GetDimension(), c.dimension);
        GvValue value;
        engine.GetEnvironmentValue(value, Text(c.name));
        if (c.kind == kGvReal)
            EXPECT_DOUBLE_EQ(value.ToNumberOrDefault(), c.number);
        else
            EXPECT_EQ(Utf8(value.ToString()), c.text);
    }

    // An override stands for the variable in the graphs that use it, and clears its error.
    GvVariableEngine engine(*set);
    // The engine already exists but has not evaluated L yet, so it picks up the new graph without
    // being told to forget anything.
    set->SetGraph(Text("L"), vtest::Graph(Op("fail", {K("no length")})));
    GvValue value;
    EXPECT_EQ(FailureOf([&] { engine.GetEnvironmentValue(value, Text("L")); }).text, "no length");
    ASSERT_NE(engine.FindError(Text("L")), nullptr);
    engine.SetVariableValue(Text("L"), GvValue(Text("12 mm")));
    EXPECT_EQ(engine.FindError(Text("L")), nullptr);
    engine.GetEnvironmentValue(value, Text("Uses"));
    // L's own graph would fail, so getting a sum at all shows that the override was used in its
    // place.
    EXPECT_DOUBLE_EQ(value.ToNumberOrDefault(), 2 * 34.015748031496066);
    // The stored override has the dimension of a length, so the sum of two of them is a length
    // again.
    EXPECT_EQ(engine.FindValue(Text("Uses"))->GetDimension(), 1);
}

TEST(GvVariableEngineTest, AnEngineWithoutASet) {
    // Both values of the flag must give the same answers, since no set is applied during this
    // test.
    for (const bool useApplied : {false, true}) {
        SCOPED_TRACE(useApplied);
        GvVariableEngine engine(useApplied);
        EXPECT_FALSE(engine.HasVariableSet());
        EXPECT_EQ(FailureOf([&] { engine.GetVariableSet(); }).text,
                  "There is no applied Variable Set.");
        GvValue value;
        EXPECT_EQ(FailureOf([&] { engine.GetEnvironmentValue(value, Text("W")); }).id,
                  kGvNoAppliedVariableSet);
        // The error is recorded under the requested name even though there is no set in which to
        // look that name up.
        ASSERT_NE(engine.FindError(Text("W")), nullptr);
        // Overrides are kept as given, and answer without a set.
        engine.SetVariableValue(Text("W"), GvValue(Text("12 mm")));
        engine.GetEnvironmentValue(value, Text("W"));
        // Without a set there is no result type to convert to, so the text does not become a
        // length as it does for L above.
        EXPECT_EQ(Utf8(value.ToString()), "12 mm");
    }
}

// The operator engine on its own, with graphs of computing operators.
class GvOperatorEngineTest : public ::testing::Test {
protected:
    GvResultValue Evaluate(const GvOperatorGraph& graph) {
        // The result starts with a text and dimension 7 that no graph here produces, so an engine
        // that leaves it untouched is noticed. The empty graph relies on this: it has to overwrite
        // both with an empty value and 0.
        GvResultValue result(GvValue(Text("stale")), 7);
        mEngine.EvaluateGraph(result, graph);
        return result;
    }
    // Shared by the evaluations within one test, which lets a later call show whether an earlier
    // one left something behind.
    GvOperatorEngine mEngine;
};

TEST_F(GvOperatorEngineTest, SharedNodesAreEvaluatedOncePerEvaluation) {
    auto* counter = new CountingOperator(GvValue(int32_t(2)));
    const GvNode shared(counter);
    // The same node hangs in three places: (2 + 2) + 2 = 6. Three runs would give the same sum, so
    // only the counter tells the two apart.
    const auto graph = vtest::Graph(
        Op("add", {Op("add", {Node(shared), Node(shared)}), Op("multiply", {Node(shared)})}));
    ExpectNumber(Evaluate(*graph), 6);
    EXPECT_EQ(counter->count, 1);
    // A new evaluation starts with nothing remembered.
    Evaluate(*graph);
    EXPECT_EQ(counter->count, 2);
}

TEST_F(GvOperatorEngineTest, BranchesNotTakenAreNotEvaluated) {
    auto* skipped = new CountingOperator(GvValue(Text("x")));
    const GvNode node(skipped);
    // Not true is false, so the engine takes the third operand and must not touch the second,
    // where the counter sits.
    const auto graph =
        vtest::Graph(Op("if", {Op("not", {K(GvValue(true))}), Node(node), K("else")}));
    EXPECT_EQ(Utf8(Evaluate(*graph).ToString()), "else");
    EXPECT_EQ(skipped->count, 0);
}

TEST_F(GvOperatorEngineTest, GraphShapes) {
    const GvOperatorGraph empty;
    const GvResultValue nothing = Evaluate(empty);
    EXPECT_EQ(nothing.GetKind(), kGvEmpty);
    EXPECT_EQ(nothing.GetDimension(), 0);

    GvOperatorGraph twoRoots;
    vtest::Build(twoRoots, K("1"));
    // Built separately, so neither constant has a parent and both are roots.
    vtest::Build(twoRoots, K("2"));
    EXPECT_EQ(FailureOf([&] { Evaluate(twoRoots); }).text,
              "Operator graph has more than one root.");

    // An empty slot among the operands is an evaluation error, not a null operator.
    GvOperatorGraph gap;
    const GvNode add = vtest::Build(gap, Op("add", {K("1")}));
    // Operand 0 is taken, and writing to slot 2 leaves slot 1 empty between them.
    gap.SetChild(add, 2, vtest::Build(gap, K("3")));
    EXPECT_EQ(FailureOf([&] { Evaluate(gap); }).text,
              "Missing parameters while evaluating 'com.ostrivo.operator.add'.");
}

// The operator engine alone cannot supply the environment that the variable and fail operators ask
// for; in the tests above the variable engine evaluates them. The nodes have no operands, yet the
// error names the environment and not a missing parameter, so that lookup comes first.
TEST_F(GvOperatorEngineTest, EnvironmentsTheEngineCannotSupply) {
    const struct {
        const char* name;
        GvNode node;
        const char* environment;
    } cases[] = {
        {"variable", CreateOperatorNode(GName(kGvVariableOperatorType)),
         "com.ostrivo.environment.variable"},
        {"fail", CreateOperatorNode(GName(kGvFailOperatorType)),
         "com.ostrivo.environment.variable"},
        {"own environment", GvNode(new CountingOperator(GvValue(), "com.example.environment.none")),
         "com.example.environment.none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GvOperatorGraph graph;
        graph.AddNode(c.node);
        const Failure failure = FailureOf([&] { Evaluate(graph); });
        EXPECT_EQ(failure.id, kGvUnknownEnvironment);
        EXPECT_EQ(failure.text,
                  "This variable is not fully supported by this version of the software.\r\n"
                  "The environment '" +
                      std::string(c.environment) + "' is unknown.");
    }
    // The default environment comes from the registry, once per engine.
    GvEnvironment& first = mEngine.GetEnvironment(GName(kGvDefaultEnvironment));
    EXPECT_EQ(&first, &mEngine.GetEnvironment(GName(kGvDefaultEnvironment)));
    EXPECT_NE(dynamic_cast<GvEnvironmentDefault*>(&first), nullptr);
}

// A graph read from a file may lead back into a node under evaluation, or nest deeper than the
// stack allows; either ends with an error instead of a crash.
TEST_F(GvOperatorEngineTest, CyclesAndDeepNestingAreErrors) {
    GvOperatorGraph cycle;
    auto* looping = new CountingOperator(GvValue());
    const GvNode a(looping);
    const GvNode b = CreateOperatorNode(GName("com.ostrivo.operator.not"));
    // The loop needs an entry from outside. With a leading to b and b back to a, both have a
    // parent, so without this third node there would be no root from which to start.
    const GvNode root = vtest::Build(cycle, Op("first", {Node(a)}));
    cycle.AddChild(a, b);
    cycle.AddChild(b, a);
    ASSERT_EQ(cycle.GetRoot().Get(), root.Get());
    EXPECT_EQ(FailureOf([&] { Evaluate(cycle); }).text, "Operator graph has cycli.");
    // The engine enters a once and finds it still under evaluation when b leads back to it, before
    // the operator runs a second time.
    EXPECT_EQ(looping->count, 1);

    const auto chain = [](int depth) {
        auto graph = std::make_unique<GvOperatorGraph>();
        GvNode node = vtest::Build(*graph, K(GvValue(true)));
        // Grows from the inside out: each step puts one more "not" on top of the constant true, so
        // an even depth gives true and an odd one false.
        for (int i = 0; i < depth; ++i) {
            GvNode parent = CreateOperatorNode(GName("com.ostrivo.operator.not"));
            graph->AddChild(parent, node);
            node = parent;
        }
        return graph;
    };
    EXPECT_TRUE(Evaluate(*chain(1000)).ToBool());
    // These "not" nodes and the constant together make exactly kMaxNesting nested nodes, the
    // deepest graph tried here that must still work. The expected false needs an odd number of
    // "not" nodes, so kMaxNesting has to be even; an odd limit would turn this expectation round.
    EXPECT_FALSE(Evaluate(*chain(GvOperatorEngine::kMaxNesting - 1)).ToBool());
    EXPECT_EQ(FailureOf([&] { Evaluate(*chain(50000)); }).text,
              "Error while evaluating variable 'com.ostrivo.operator.not'.");
    // Nothing of the failed evaluation is left behind.
    EXPECT_TRUE(Evaluate(*chain(10)).ToBool());
}

// A chain of variables, each referring to the next, nests as deeply as its graphs.
TEST(GvVariableEngineTest, LongChainsOfReferencesEndWithAnError) {
    std::vector<Definition> definitions;
    std::vector<std::string> names;
    const int count = 5000;
    // The names are complete before the loop below takes their c_str pointers. Adding to the
    // vector after that could move the strings and leave earlier pointers invalid.
    for (int i = 0; i < count; ++i)
        names.push_back("V" + std::to_string(i));
    for (int i = 0; i + 1 < count; ++i)
        definitions.push_back(
            {names[size_t(i)].c_str(), kNumber, "pt", Ref(names[size_t(i) + 1].c_str())});
    definitions.push_back({names.back().c_str(), kNumber, "pt", K("7")});
    const auto set = vtest::MakeSet(definitions);

    GvVariableEngine engine(*set);
    GvValue value;
    // From near the end the chain is short enough.
    engine.GetEnvironmentValue(value, Text(names[size_t(count - 100)].c_str()));
    ExpectNumber(value, 7);
    // Drops the values of the last hundred variables, so the walk from V0 starts with nothing
    // stored.
    engine.ResetValues();
    const Failure failure = FailureOf([&] { engine.GetEnvironmentValue(value, Text("V0")); });
    // Each graph here is a single node, so none is deep in itself. The limit is reached because
    // nesting adds up across variables, from one reference to the next.
    EXPECT_EQ(failure.id, kGvErrorEvaluatingVariable);
    ASSERT_NE(engine.FindError(Text("V0")), nullptr);
    EXPECT_EQ(Utf8(engine.FindError(Text("V0"))->GetText()), failure.text);
}

TEST(GvEnvironmentDefaultTest, PatternsAreCompiledOncePerEngine) {
    GvEnvironmentDefault environment;
    // This reference is used again after further patterns have been compiled, so the cache must
    // not move its entries when it grows.
    const GRegex& first = environment.CompiledRegex(GBuffer("a+b"));
    EXPECT_EQ(&first, &environment.CompiledRegex(GBuffer("a+b")));
    // The flag for ignoring letter case belongs to the key: the same pattern text with another
    // flag is a second compiled object.
    EXPECT_NE(&first, &environment.CompiledRegex(GBuffer("a+b"), true));
    // Expected answers from grep -P and grep -iP.
    EXPECT_TRUE(first.Search(GBuffer("xaab")));
    EXPECT_FALSE(first.Search(GBuffer("xAAB")));
    EXPECT_TRUE(environment.CompiledRegex(GBuffer("a+b"), true).Search(GBuffer("xAAB")));
    // Tried twice because a failed pattern must not be remembered as a compiled one; the second
    // request has to fail like the first.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            environment.CompiledRegex(GBuffer("a("));
            ADD_FAILURE() << "a bad pattern compiled";
        } catch (const GException& e) {
            // Asked directly, the environment gives the regex error itself. Through the engine a
            // bad pattern arrives as kGvInvalidRegularExpression, as the next test shows.
            EXPECT_EQ(e.GetErrorId(), kRegexFailure);
        }
    }
    // A clone starts without compiled patterns.
    GAutoPtr<GvEnvironment> clone = environment.Clone();
    auto* other = dynamic_cast<GvEnvironmentDefault*>(clone.Get());
    ASSERT_NE(other, nullptr);
    EXPECT_NE(&other->CompiledRegex(GBuffer("a+b")), &first);
}

// Regular expressions through the engine give Perl's answers (grep -P), bad patterns the
// variables' error.
TEST_F(GvOperatorEngineTest, RegularExpressionsThroughTheEngine) {
    // matchregexp takes the text first and then its patterns, and one match is enough: "^x"
    // misses, the digits around a hyphen hit. searchregexp joins the captured groups with a blank,
    // so "([0-9]+)-([0-9]+)" on "order 12-345" yields "12 345".
    const struct {
        Expr expr;
        const char* expected;
        int32_t error;
    } cases[] = {
        {Op("matchregexp", {K("order 12-345"), K("^x"), K("[0-9]+-[0-9]+")}), "true", 0},
        {Op("matchregexp", {K("order"), K("[0-9]")}), "false", 0},
        {Op("searchregexp", {K("([0-9]+)-([0-9]+)"), K("none"), K("order 12-345")}), "12 345", 0},
        {Op("matchregexp", {K("order"), K("(")}), "", kGvInvalidRegularExpression},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        const auto graph = vtest::Graph(c.expr);
        // The second run meets an engine that has seen the pattern already and must give the same
        // answer, or for the bad pattern the same error.
        for (int run = 0; run < 2; ++run) {
            GvResultValue result;
            const Failure failure = FailureOf([&] { result = Evaluate(*graph); });
            EXPECT_EQ(failure.id, c.error);
            if (c.error == 0) {
                EXPECT_EQ(Utf8(result.ToString()), c.expected);
            }
        }
    }
}

} // namespace
