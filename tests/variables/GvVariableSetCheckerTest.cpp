/*
 * Checks the verdicts that a variable set checker gives on variable definitions, the reference
 * queries it answers, and the announcements it makes when the set is edited. Tests build a set
 * from short specs and construct the checker on it. They then compare messages, result codes and
 * name lists as plain strings, most of them from tables of cases. Edits go to the set or to a
 * graph inside it, not to the checker, so the edit tests depend on the checker following its set.
 * An observer collects the announced names, and draining it after an edit ties those names to that
 * edit.
 */
#include "variables/GvVariableSetChecker.h"
#include "variables/GvException.h"
#include "variables/GvMessages.h"
#include "variables/GvOperatorRegistry.h"
#include "variables/GvVariableSet.h"

#include "tests/variables/CheckerTestSupport.h"
#include "tests/variables/VariablesTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using vtest::GraphReferring;
using vtest::Text;
using vtest::Utf8;

const std::string kGvVariableSetCheckerNotSupported =
    "This variable has settings not supported by this version of "
    "the software. These may be removed when saving.";
const std::string kOwnDefinition = "variable used in its own definition";
const std::string kJobTicket =
    "This variable uses the unknown variable type \"Job Ticket\" and cannot be edited.";

// The same wording covers a reference to a missing variable and a query for a name that is not in
// the set itself.
std::string Undefined(const std::string& name) {
    return "undefined variable " + name;
}

// The cycle is written with its first name repeated at the end. It starts at the variable being
// referred to, not at the one being checked: when A and B use each other, the message for A reads
// B - A - B.
std::string Recursive(const std::string& cycle) {
    return "variable used recursively: " + cycle;
}

// The defaults let a case give only a name and its references. Members are filled by position, so
// a new one belongs at the end, or the existing initializers shift.
struct VariableSpec {
    const char* name;
    std::vector<const char*> references;
    const char* sourceType = kGvSourceTypeInline;
    int32_t version = 1;
};

// Variables enter the set in list order, which later decides the order of query results and the
// first problem found. A reference may name a variable that comes later or is never added, since
// it is only a name in the graph.
void AddVariables(GvVariableSet& set, const std::vector<VariableSpec>& variables) {
    for (const VariableSpec& spec : variables) {
        set.AddVariable(Text(spec.name), GName(spec.sourceType), GvVariableTypes::kNumber);
        set.SetGraph(Text(spec.name), GraphReferring(spec.references));
        set.SetSourceVersion(Text(spec.name), spec.version);
    }
}

// Records the names the checker announces; a notification with a kind would be a fault.
class VerdictRecorder : public GObserverT<GString> {
public:
    explicit VerdictRecorder(GvVariableSetChecker& checker) { checker.Attach(this, 0); }
    // The prefix makes such a notification visible: with hint 3 and name B the record reads "kind
    // 3 B", which matches no expected list, so the test fails instead of passing silently.
    void Update(GSubjectT<GString>*, int32_t hint, const GString& name) override {
        Add("kind " + std::to_string(hint) + " " + Utf8(name));
    }
    void Changed(GSubjectT<GString>*, const GString& name) override { Add(Utf8(name)); }
    // Swapping empties the record, so the next call returns only names announced since this one.
    std::string Take() {
        std::string all;
        all.swap(mNames);
        return all;
    }

private:
    // The parentheses matter: without them the conditional would take in the name as well, and the
    // first name would be dropped.
    void Add(const std::string& name) { mNames += (mNames.empty() ? "" : " ") + name; }
    std::string mNames;
};

std::string MessageOf(GvVariableSetChecker& checker, const char* name) {
    GString message;
    checker.GetMessage(Text(name), message);
    return Utf8(message);
}

// Order and duplicates are kept, so comparisons against the joined string check both.
std::string Joined(const GTable<GString>& names) {
    std::string all;
    for (int32_t i = 0; i < names.GetCount(); ++i)
        all += (i ? " " : "") + Utf8(names[i]);
    return all;
}

// A fresh table is used for each query because the checker appends to the table it is given.
std::string Referenced(GvVariableSetChecker& checker, const char* name, bool transitive) {
    GTable<GString> names;
    checker.GetReferencedVariables(Text(name), names, transitive);
    return Joined(names);
}

std::string Using(GvVariableSetChecker& checker, const char* name, bool transitive) {
    GTable<GString> names;
    checker.GetVariablesUsing(Text(name), names, transitive);
    return Joined(names);
}

class GvVariableSetCheckerTest : public ::testing::Test {
protected:
    // Runs before each test, so the registration is repeated within one process and has to
    // tolerate that.
    void SetUp() override { vtest::RegisterTestCheckers(); }
};

TEST_F(GvVariableSetCheckerTest, VerdictsOfDefinitions) {
    struct Expected {
        const char* name;
        std::string message;
    };
    struct Case {
        const char* title;
        std::vector<VariableSpec> variables;
        // Need not list every variable, and may name one that the set lacks, as the last case
        // does.
        std::vector<Expected> expected;
    };
    // Each title names the rule its case pins down. Where several problems compete, the expected
    // text shows which one is reported: A refers to C, B and D, of which only B exists, and D is
    // reported because it is the last to fail. In the case with the rejecting type, A has both an
    // undefined reference and a rejecting type and reports the reference, while B has only the
    // type's complaint.
    const Case cases[] = {
        {"fine chain", {{"A", {"B"}}, {"B", {}}}, {{"A", ""}, {"B", ""}}},
        {"mutual use",
         {{"A", {"B"}}, {"B", {"A"}}},
         {{"A", Recursive("B - A - B")}, {"B", Recursive("A - B - A")}}},
        {"cycle of three",
         {{"A", {"B"}}, {"B", {"C"}}, {"C", {"A"}}},
         {{"A", Recursive("B - C - A - B")}, {"C", Recursive("A - B - C - A")}}},
        {"own definition", {{"A", {"A"}}}, {{"A", kOwnDefinition}}},
        {"missing name", {{"A", {"C"}}}, {{"A", Undefined("C")}}},
        {"last failing reference wins",
         {{"A", {"C", "B", "D"}}, {"B", {}}},
         {{"A", Undefined("D")}}},
        {"empty name", {{"A", {"", "C"}}}, {{"A", "configuration not complete"}}},
        {"references before the type's checkers",
         {{"A", {"C"}, vtest::kRejectingType}, {"B", {}, vtest::kRejectingType}},
         {{"A", Undefined("C")}, {"B", "rejected by type"}}},
        {"type without checkers", {{"J", {}, kGvSourceTypeExternalXml}}, {{"J", kJobTicket}}},
        {"newer than the checkers",
         {{"N", {}, kGvSourceTypeInline, 2}},
         {{"N", kGvVariableSetCheckerNotSupported}}},
        {"not in the set", {}, {{"Z", Undefined("Z")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        GvVariableSet set;
        AddVariables(set, c.variables);
        GvVariableSetChecker checker(set);
        for (const Expected& e : c.expected) {
            SCOPED_TRACE(e.name);
            GString message;
            // Starts as true so that the check below proves the call writes false, rather than
            // leaving the argument alone.
            bool saveImpossible = true;
            const int32_t code = checker.GetResult(Text(e.name), message, saveImpossible);
            EXPECT_EQ(Utf8(message), e.message);
            EXPECT_EQ(code, e.message.empty() ? 0 : 1);
            EXPECT_FALSE(saveImpossible);
        }
    }
}

TEST_F(GvVariableSetCheckerTest, AGraphWithTwoRootsIsAVerdictNotAFailure) {
    GvVariableSet set;
    AddVariables(set, {{"A", {"B"}}, {"B", {}}});
    GvOperatorGraph& graph = set.GetVariable(Text("A")).GetGraph();
    // The added constant is not linked to the existing node, which gives the graph its second
    // root.
    graph.AddNode(vtest::Constant("2"));
    GvVariableSetChecker checker(set);
    EXPECT_EQ(MessageOf(checker, "A"), "Operator graph has more than one root.");
    // The verdict reports the broken graph as a message, but asking for the references of the same
    // variable throws.
    EXPECT_THROW(Referenced(checker, "A", false), GvException);
    // The users of B are still found, so that an edit of B re-examines A.
    EXPECT_EQ(Using(checker, "B", false), "A");
    VerdictRecorder recorder(checker);
    EXPECT_NO_THROW(set.RemoveVariable(Text("B")));
    // A is a user of B, yet it is not announced: its verdict was the root message before the
    // removal and stays so.
    EXPECT_EQ(recorder.Take(), "B");
}

TEST_F(GvVariableSetCheckerTest, ReferenceQueries) {
    GvVariableSet set;
    // The references form the chain F, C, D, E, a cycle of A and B, and S using itself. C names D
    // twice to show how duplicates are treated.
    AddVariables(set, {{"A", {"B"}},
                       {"B", {"A"}},
                       {"S", {"S"}},
                       {"C", {"D", "D"}},
                       {"D", {"E"}},
                       {"E", {}},
                       {"F", {"C"}}});
    // H names E; the operator's further operand names D, which the evaluation ignores but
    // which the graph's reference query still counts.
    set.AddVariable(Text("H"), GName(kGvSourceTypeInline), GvVariableTypes::kNumber);
    GSmartPtr<GvOperatorGraph> nested(new GvOperatorGraph());
    const GvNode outer = vtest::VariableReference(*nested, "E");
    nested->AddChild(outer, vtest::VariableReference(*nested, "D"));
    set.SetGraph(Text("H"), nested);
    GvVariableSetChecker checker(set);
    struct Case {
        const char* title;
        std::string found;
        std::string expected;
    };
    // The queries run while this table is being built, before any comparison. For the users of E,
    // the direct ones are D and H; D then adds C, with H already listed, and C adds F, giving D H
    // C F. From A the walk adds B, then A itself, and ends because B is already there.
    const Case cases[] = {
        {"direct", Referenced(checker, "A", false), "B"},
        {"transitive through a cycle ends", Referenced(checker, "A", true), "B A"},
        {"duplicates of the walk are kept", Referenced(checker, "C", false), "D D"},
        {"transitive adds each name once", Referenced(checker, "C", true), "D D E"},
        {"no references", Referenced(checker, "E", true), ""},
        {"not in the set", Referenced(checker, "Z", true), ""},
        {"users", Using(checker, "E", false), "D H"},
        {"users through a further operand", Using(checker, "D", false), "C H"},
        {"references stop at a variable operator", Referenced(checker, "H", false), "E"},
        {"users transitive", Using(checker, "E", true), "D H C F"},
        {"own user", Using(checker, "S", false), "S"},
        {"users of a missing name", Using(checker, "Z", true), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(c.found, c.expected);
    }
    // The table is appended to, not replaced.
    GTable<GString> names;
    names.Append(Text("X"));
    checker.GetReferencedVariables(Text("D"), names, false);
    EXPECT_EQ(Joined(names), "X E");
}

TEST_F(GvVariableSetCheckerTest, EditsReexamineTheChangedVariableAndItsUsers) {
    struct Step {
        std::function<void(GvVariableSet&)> edit;
        // Names in the order of announcement, separated by blanks; an empty string means that the
        // edit must announce nothing.
        std::string notified;
    };
    struct Case {
        const char* title;
        std::vector<Step> steps;
        // Compared once, after the last step, so they describe the final state of the set.
        std::vector<std::pair<const char*, std::string>> messages;
    };
    // A uses B, E uses the missing C, G uses A. A user is re-examined, and announced only when
    // its own verdict changes.
    const auto addGraphEditToB = [](GvVariableSet& set) {
        GvOperatorGraph& graph = set.GetVariable(Text("B")).GetGraph();
        // The old root has to be fetched before the new operator is placed above it. B then
        // becomes its former value plus A, which closes the cycle with A.
        const GvNode root = graph.GetRoot();
        const GvNode sum = CreateAddOperator();
        // The two additions are bracketed as one update, and the case expects B to be announced
        // once for both.
        graph.BeginUpdate();
        graph.AddChild(sum, root);
        graph.AddChild(sum, vtest::VariableReference(graph, "A"));
        graph.EndUpdate();
    };
    // Renaming B to D announces B, whose old name is now undefined, then its user A, then D.
    // References are not rewritten, so A still asks for B. A problem does not spread to users: G
    // stays without a message while A is undefined or part of a cycle, and A stays so when B has
    // an unsupported version. G changes only when A itself is renamed.
    const Case cases[] = {
        {"adding the missing variable",
         {{[](GvVariableSet& set) {
               set.AddVariable(Text("C"), GName(kGvSourceTypeInline), GvVariableTypes::kNumber);
           },
           "C E"}},
         {{"E", ""}, {"C", ""}}},
        {"renaming a used variable",
         {{[](GvVariableSet& set) { set.RenameVariable(Text("B"), Text("D")); }, "B A D"}},
         {{"A", Undefined("B")}, {"B", Undefined("B")}, {"D", ""}, {"G", ""}}},
        {"removing a used variable",
         {{[](GvVariableSet& set) { set.RemoveVariable(Text("B")); }, "B A"}},
         {{"A", Undefined("B")}, {"G", ""}}},
        {"replacing a graph",
         {{[](GvVariableSet& set) { set.SetGraph(Text("A"), GraphReferring({"X"})); }, "A"}},
         {{"A", Undefined("X")}}},
        {"replacing a graph by an equal one",
         {{[](GvVariableSet& set) { set.SetGraph(Text("A"), GraphReferring({"B"})); }, ""}},
         {{"A", ""}}},
        {"editing a graph in place",
         {{addGraphEditToB, "B A"}},
         {{"A", Recursive("B - A - B")}, {"B", Recursive("A - B - A")}, {"G", ""}}},
        {"source version beyond the checkers",
         {{[](GvVariableSet& set) { set.SetSourceVersion(Text("B"), 2); }, "B"}},
         {{"B", kGvVariableSetCheckerNotSupported}, {"A", ""}}},
        {"source type without checkers",
         {{[](GvVariableSet& set) {
               set.SetSourceType(Text("B"), GName(kGvSourceTypeExternalXml));
           },
           "B"}},
         {{"B", kJobTicket}}},
        {"result type keeps every verdict",
         {{[](GvVariableSet& set) { set.SetResultType(Text("A"), GvVariableTypes::kString); }, ""},
          {[](GvVariableSet& set) { set.SetDefaultUnit(Text("A"), Text("mm")); }, ""}},
         {{"A", ""}}},
        {"duplicate of a user is among the users",
         {{[](GvVariableSet& set) { set.DuplicateVariable(Text("A"), Text("A2")); }, "A2"},
          {[](GvVariableSet& set) { set.RemoveVariable(Text("B")); }, "B A A2"}},
         {{"A2", Undefined("B")}}},
        {"renamed user stays a user",
         {{[](GvVariableSet& set) { set.RenameVariable(Text("A"), Text("A1")); }, "A G A1"},
          {[](GvVariableSet& set) { set.RenameVariable(Text("B"), Text("B1")); }, "B A1 B1"}},
         {{"A1", Undefined("B")}, {"G", Undefined("A")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        GvVariableSet set;
        AddVariables(set, {{"A", {"B"}}, {"B", {}}, {"E", {"C"}}, {"G", {"A"}}});
        GvVariableSetChecker checker(set);
        // Attached after the set is filled, so only names announced by the steps are recorded.
        VerdictRecorder recorder(checker);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            c.steps[i].edit(set);
            // Taken after every step, so a late or surplus announcement is charged to the step
            // that caused it.
            EXPECT_EQ(recorder.Take(), c.steps[i].notified);
        }
        for (const auto& [name, message] : c.messages) {
            SCOPED_TRACE(name);
            EXPECT_EQ(MessageOf(checker, name), message);
        }
    }
}

TEST_F(GvVariableSetCheckerTest, UsersOfDuplicatesAndRenamedVariablesAreFound) {
    GvVariableSet set;
    AddVariables(set, {{"A", {"B"}}, {"B", {}}});
    GvVariableSetChecker checker(set);
    // Querying before the edits matters: an answer remembered from here would show up as outdated
    // in the checks that follow.
    EXPECT_EQ(Using(checker, "B", false), "A");
    set.DuplicateVariable(Text("A"), Text("A2"));
    EXPECT_EQ(Using(checker, "B", false), "A A2");
    set.RenameVariable(Text("A"), Text("A1"));
    // The renamed variable keeps its place in the set.
    EXPECT_EQ(Using(checker, "B", false), "A1 A2");
}

TEST_F(GvVariableSetCheckerTest, CheckAllNamesTheFirstProblem) {
    const auto saveImpossibleGraph = [] {
        GSmartPtr<GvOperatorGraph> graph(new GvOperatorGraph());
        graph->AddNode(CreateOperatorNode(GName("com.ostrivo.operator.saveimpossible")));
        return graph;
    };
    struct Case {
        const char* title;
        std::vector<VariableSpec> variables;
        // Variables whose graph is replaced by one holding the operator that makes saving
        // impossible.
        std::vector<const char*> unsaveable;
        std::string message;
        bool saveImpossible;
        int32_t code;
    };
    // A problem that prevents saving takes precedence over an ordinary one found earlier: S is
    // named although Q comes first, and the later T does not displace S. When such a variable has
    // no message, the result is "S: " with code 0, so the code alone does not tell whether saving
    // is possible.
    const Case cases[] = {
        {"nothing wrong", {{"A", {"B"}}, {"B", {}}}, {}, "", false, 0},
        {"first in the set's order",
         {{"OK", {}}, {"Q", {"C"}}, {"P", {"P"}}},
         {},
         "Q: " + Undefined("C"),
         false,
         1},
        {"unsaveable replaces an earlier problem",
         {{"Q", {"C"}}, {"S", {}, vtest::kRejectingType}, {"T", {}}},
         {"S", "T"},
         "S: rejected by type",
         true,
         1},
        {"unsaveable without another problem", {{"OK", {}}, {"S", {}}}, {"S"}, "S: ", true, 0},
        {"empty set", {}, {}, "", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        GvVariableSet set;
        AddVariables(set, c.variables);
        for (const char* name : c.unsaveable)
            set.SetGraph(Text(name), saveImpossibleGraph());
        GvVariableSetChecker checker(set);
        GString message;
        // Starts as the opposite of the expected value, so a call that leaves it unset fails in
        // either direction.
        bool saveImpossible = !c.saveImpossible;
        EXPECT_EQ(checker.CheckAll(message, saveImpossible), c.code);
        EXPECT_EQ(Utf8(message), c.message);
        EXPECT_EQ(saveImpossible, c.saveImpossible);
    }
}

TEST_F(GvVariableSetCheckerTest, AllVariablesSupported) {
    struct Case {
        const char* title;
        std::vector<VariableSpec> variables;
        bool supported;
    };
    // A version above what the type's checkers support makes the whole set unsupported. With two
    // checkers the lower limit decides, so version 2 fails there, while version 7 of a type
    // without checkers is ignored.
    const Case cases[] = {
        {"current versions", {{"A", {}}, {"R", {}, vtest::kRejectingType}}, true},
        {"inline of version 2", {{"A", {}}, {"N", {}, kGvSourceTypeInline, 2}}, false},
        {"types without checkers do not count", {{"J", {}, kGvSourceTypeExternalXml, 7}}, true},
        {"lowest of the type's checkers", {{"T", {}, vtest::kTwoCheckersType, 2}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        GvVariableSet set;
        AddVariables(set, c.variables);
        GvVariableSetChecker checker(set);
        EXPECT_EQ(checker.AllVariablesSupported(), c.supported);
    }
}

} // namespace
