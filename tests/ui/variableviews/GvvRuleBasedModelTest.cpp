// The rule model over a variable's graph: repairs at construction, the lines and their labels,
// the edits with the signals they send, the item slots, and a random walk of edits checked
// against an independent model of the lines in Python.
#include "ui/variableviews/GvvRuleBasedModel.h"

#include "core/containers/GObserverT.h"
#include "tests/ui/variableviews/RuleGraphText.h"
#include "tests/ui/variableviews/VariableViewsTestSupport.h"
#include "ui/variableviews/GvvRuleBasedModelItem.h"
#include "variables/GvOperatorGraph.h"

#include <gtest/gtest.h>

#include <QObject>

#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Counts the notifications of the graph it is attached to and ignores who sent them. It has to be
// detached before it goes out of scope, or the graph would be left with a dangling observer.
struct GvvRuleBasedModelTestCounter : GObserverT<> {
    int count = 0;
    void Changed(GSubjectT<>*) override { ++count; }
};

// "$A" stands for the check line equals(variable('A'), '1'), "$_" for a new line.
std::string GvvRuleBasedModelTestExpand(const std::string& text) {
    // For example, "if($A, 'x', fail)" becomes "if(equals(variable('A'), '1'), 'x', fail)". The
    // letter after the dollar sign is consumed with it, so names are one character long; a dollar
    // sign at the very end is copied as it is.
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '$' && i + 1 < text.size()) {
            const char c = text[++i];
            out += c == '_' ? std::string("equals(variable(''), '')")
                            : "equals(variable('" + std::string(1, c) + "'), '1')";
        } else {
            out += text[i];
        }
    }
    return out;
}

// Holds a graph, the model that works on it and a text log of the model's signals. Tests edit
// through the model but compare the graph itself, so a model whose lines and graph drift apart is
// noticed.
class GvvRuleBasedModelTest : public vvtest::VariableViewsTest {
protected:
    // Every call starts with a new graph, so no nodes or observers of an earlier case remain. An
    // empty text skips Build and gives the model a graph without any node.
    void Make(const std::string& tree) {
        mGraph = GSmartPtr<GvOperatorGraph>(new GvOperatorGraph());
        if (!tree.empty())
            rgtext::Build(*mGraph, GvvRuleBasedModelTestExpand(tree));
        MakeModel();
    }
    // The model repairs the graph in its constructor, before the connections exist, so mSignals
    // holds later edits alone. Tests that need a graph the text form cannot express prepare mGraph
    // themselves and then call this.
    void MakeModel() {
        mModel = std::make_unique<GvvRuleBasedModel>(mGraph, nullptr);
        mSignals.clear();
        QObject::connect(mModel.get(), &GvvRuleBasedModel::Removed,
                         [this](int f, int l) { Record("Removed", f, l); });
        QObject::connect(mModel.get(), &GvvRuleBasedModel::Added,
                         [this](int f, int l) { Record("Added", f, l); });
        QObject::connect(mModel.get(), &GvvRuleBasedModel::Replaced,
                         [this](int f, int l) { Record("Replaced", f, l); });
    }
    // Appends to one string, so a comparison covers the order of the signals as well as their line
    // ranges. Both numbers are inclusive: "Added(2,3)" means two lines.
    void Record(const char* name, int f, int l) {
        mSignals += (mSignals.empty() ? "" : " ") + std::string(name) + "(" + std::to_string(f) +
                    "," + std::to_string(l) + ")";
    }
    // Taken from the graph and not from the items, so it shows what would be stored.
    std::string Tree() const { return rgtext::Dump(*mGraph); }
    // C[labels] for a check line, V a value line, E the otherwise line with a value, F with the
    // failure.
    std::string Lines() const {
        // Labels are joined with a bar, one column per level of nesting: "C[AND|IF]" is AND in the
        // outer group and starts an inner one, "C[|OR]" has an empty outer column and is a further
        // line of the inner group.
        std::string text;
        for (int i = 0; i < mModel->GetItemCount(); ++i) {
            const GvvRuleBasedModelItem* item = mModel->GetItem(i);
            text += i ? " " : "";
            if (item->GetKind() == GvvRuleBasedModelItem::kCheckLine)
                text += "C[" + item->GetLabels().join("|").toStdString() + "]";
            else if (item->GetKind() == GvvRuleBasedModelItem::kValueLine)
                text += "V";
            else
                text += item->IsFail() ? "F" : "E";
        }
        return text;
    }

    // Declared before the model, so it is destroyed after it and the model never outlives the
    // fixture's hold on the graph.
    GSmartPtr<GvOperatorGraph> mGraph;
    std::unique_ptr<GvvRuleBasedModel> mModel;
    std::string mSignals;
};

// The constructor accepts whatever graph a variable brings and leaves a normal form: pairs of
// condition and value, then one otherwise child. The other tests start from that form.
TEST_F(GvvRuleBasedModelTest, ConstructionRepairsTheGraphIntoRules) {
    struct Case {
        const char* name;
        const char* start;
        const char* tree;
        const char* lines;
    };
    // The rule that takes the place of anything unusable: a new check, a constant as its value,
    // and failure otherwise.
    const char* const kDefault = "if($_, '', fail)";
    // Repairs can trigger each other: dropping the one-member "and" around or($A, $B) puts an "or"
    // directly into an "or", which then has to be flattened too. A lone child is taken as the
    // otherwise value, so a rule is put in front of it. A top group with one member is dissolved,
    // but an empty one stays and receives a new check. A calculation cannot be a value and gives
    // way to a constant or, as the otherwise value, to the failure.
    const Case cases[] = {
        {"empty graph", "", kDefault, "C[IF] V F"},
        {"root without children", "if", kDefault, "C[IF] V F"},
        {"one rule without otherwise", "if($A, 'x')", "if($A, 'x', fail)", "C[IF] V F"},
        {"only an otherwise", "if('y')", "if($_, '', 'y')", "C[IF] V E"},
        {"root no IF", "or($A, $B)", kDefault, "C[IF] V F"},
        {"a calculation", "add('1', '2')", kDefault, "C[IF] V F"},
        {"empty condition slot", "if(~, 'x', 'y')", "if($_, 'x', 'y')", "C[IF] V E"},
        {"empty value and otherwise slots", "if($A, ~, ~)", "if($A, '', fail)", "C[IF] V F"},
        {"or in or flattened", "if(or($A, or($B, $C)), 'x', fail)", "if(or($A, $B, $C), 'x', fail)",
         "C[IF] C[OR] C[OR] V F"},
        {"deep or in or flattened", "if(or(or(or($A, $B), $C), $D), 'x', fail)",
         "if(or($A, $B, $C, $D), 'x', fail)", "C[IF] C[OR] C[OR] C[OR] V F"},
        {"one-member and in or replaced", "if(or(and($A), $B), 'x', fail)",
         "if(or($A, $B), 'x', fail)", "C[IF] C[OR] V F"},
        {"one-member and holding an or", "if(or(and(or($A, $B)), $C), 'x', fail)",
         "if(or($A, $B, $C), 'x', fail)", "C[IF] C[OR] C[OR] V F"},
        {"empty member slot", "if(and($A, ~), 'x', fail)", "if(and($A, $_), 'x', fail)",
         "C[IF] C[AND] V F"},
        {"one-member top group", "if(and($A), 'x', fail)", "if($A, 'x', fail)", "C[IF] V F"},
        {"empty top group", "if(or, 'x', fail)", "if(or($_), 'x', fail)", "C[IF] V F"},
        {"worked example", "if(or(and($a, $b), and($c, $d), $e), 'x', fail)",
         "if(or(and($a, $b), and($c, $d), $e), 'x', fail)",
         "C[IF|] C[|AND] C[OR|IF] C[|AND] C[OR] V F"},
        {"value over a calculation", "if($A, add('1', '2'), fail)", "if($A, '', fail)",
         "C[IF] V F"},
        {"otherwise over a calculation", "if($A, 'x', add('1', '2'))", "if($A, 'x', fail)",
         "C[IF] V F"},
        {"first wrapper", "if(first(contains(variable('S'), 'ab')), 'x', fail)",
         "if(contains(variable('S'), 'ab'), 'x', fail)", "C[IF] V F"},
        {"bare checks", "if(and(equals, not), 'x', fail)",
         "if(and(equals(variable(''), ''), not(equals(variable(''), ''))), 'x', fail)",
         "C[IF] C[AND] V F"},
        {"two rules", "if($A, 'x', and($B, $C), 'y', 'z')", "if($A, 'x', and($B, $C), 'y', 'z')",
         "C[IF] V C[IF] C[AND] V E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.start);
        EXPECT_EQ(Tree(), GvvRuleBasedModelTestExpand(c.tree));
        EXPECT_EQ(Lines(), c.lines);
    }
}

// These graphs cannot be mended piece by piece, so everything in them is given up, the good rule
// included.
TEST_F(GvvRuleBasedModelTest, GraphsWithSeveralRootsOrACycleGetTheDefaultRule) {
    const std::string kDefault = GvvRuleBasedModelTestExpand("if($_, '', fail)");
    // Two roots.
    mGraph = GSmartPtr<GvOperatorGraph>(new GvOperatorGraph());
    rgtext::Build(*mGraph, GvvRuleBasedModelTestExpand("if($A, 'x', fail)"));
    mGraph->AddNode(rgtext::Constant("stray"));
    // Makes sure the graph really has the fault under test; if AddNode did not create a root, the
    // case would prove nothing.
    ASSERT_EQ(mGraph->GetRoots().GetCount(), 2);
    MakeModel();
    EXPECT_EQ(Tree(), kDefault);
    // A cycle below the root.
    mGraph = GSmartPtr<GvOperatorGraph>(new GvOperatorGraph());
    const GvNode root =
        rgtext::Build(*mGraph, GvvRuleBasedModelTestExpand("if(and($A, $B), 'x', fail)"));
    const GvNode group = mGraph->GetChild(root, 0);
    // Hangs the group below its own first check. The "if" is still the one root, so counting roots
    // does not reveal this fault.
    mGraph->AddChild(mGraph->GetChild(group, 0), group);
    MakeModel();
    EXPECT_EQ(Tree(), kDefault);
    EXPECT_EQ(Lines(), "C[IF] V F");
}

// A node used by two rules would make an edit of one rule change the other, so the model has to
// give each rule its own copy.
TEST_F(GvvRuleBasedModelTest, SharedOperatorsBecomeCopies) {
    mGraph = GSmartPtr<GvOperatorGraph>(new GvOperatorGraph());
    const GvNode root = rgtext::Build(*mGraph, GvvRuleBasedModelTestExpand("if($A, 'x', fail)"));
    // The second rule uses the very check of the first.
    mGraph->InsertChild(root, 2, mGraph->GetChild(root, 0));
    mGraph->InsertChild(root, 3, rgtext::Constant("y"));
    MakeModel();
    EXPECT_EQ(Tree(), GvvRuleBasedModelTestExpand("if($A, 'x', $A, 'y', fail)"));
    // The text of the tree looks the same for a shared node and for a copy, so only comparing the
    // pointers shows that a copy was made.
    EXPECT_NE(mGraph->GetChild(root, 0).Get(), mGraph->GetChild(root, 2).Get());
    EXPECT_EQ(Lines(), "C[IF] V C[IF] V F");
}

// The random walk draws these by number, 0 to 7, so the order and the count of the enumerators are
// part of its behaviour.
enum GvvRuleBasedModelTestEdit {
    kAND,
    kOR,
    kIF,
    kDuplicate,
    kUp,
    kDown,
    kRemoveBlock,
    kRemoveLine
};

// Maps an edit number to the model's method. The argument is always a line index, also for the
// block edits, where a line stands for the block it belongs to. The default branch is line
// removal.
void GvvRuleBasedModelTestApply(GvvRuleBasedModel& model, int edit, int k) {
    switch (edit) {
    case kAND:
        model.AddAND(k);
        break;
    case kOR:
        model.AddOR(k);
        break;
    case kIF:
        model.AddIF(k);
        break;
    case kDuplicate:
        model.DuplicateBlock(k);
        break;
    case kUp:
        model.MoveUp(k);
        break;
    case kDown:
        model.MoveDown(k);
        break;
    case kRemoveBlock:
        model.RemoveBlock(k);
        break;
    default:
        model.RemoveLine(k);
        break;
    }
}

// Each case checks four things after one edit: the graph, the signals, the resulting lines and the
// number of notifications. A case without a tree expects the edit to change nothing and to stay
// silent.
TEST_F(GvvRuleBasedModelTest, EditsChangeTheGraphAndTellTheLines) {
    struct Case {
        const char* name;
        const char* start;
        int edit;
        int line;
        const char* tree; // null: unchanged
        const char* sent;
        const char* lines;
    };
    // Moving $A down into or($B, $C) leaves the outer "and" with one member, so it is dissolved
    // and the rule becomes or($A, $B, $C); with a further $D the "and" stays. The added
    // Replaced(1,1) appears when the number of blocks goes from one to two or back, which is where
    // CanRemoveBlock changes; going from two to three sends Added(4,5) alone.
    const Case cases[] = {
        {"AND under the IF makes a group", "if($A, 'x', fail)", kAND, 0,
         "if(and($A, $_), 'x', fail)", "Replaced(0,0) Added(1,1) Replaced(0,0)",
         "C[IF] C[AND] V F"},
        {"AND in an and-group extends it", "if(and($A, $B), 'x', fail)", kAND, 0,
         "if(and($A, $_, $B), 'x', fail)", "Added(1,1)", "C[IF] C[AND] C[AND] V F"},
        {"OR in an and-group nests an or-group", "if(and($A, $B), 'x', fail)", kOR, 1,
         "if(and($A, or($B, $_)), 'x', fail)", "Replaced(1,1) Added(2,2)",
         "C[IF] C[AND|IF] C[|OR] V F"},
        {"OR in an and-group inside an or-group", "if(or($A, and($B, $C)), 'x', fail)", kOR, 1,
         "if(or($A, and(or($B, $_), $C)), 'x', fail)", "Replaced(1,1) Added(2,2)",
         "C[IF] C[OR|IF|] C[||OR] C[|AND] V F"},
        {"IF adds a rule after the block", "if($A, 'x', fail)", kIF, 0, "if($A, 'x', $_, '', fail)",
         "Added(2,3) Replaced(1,1)", "C[IF] V C[IF] V F"},
        {"IF from a value line of the second rule", "if($A, 'x', $B, 'y', fail)", kIF, 3,
         "if($A, 'x', $B, 'y', $_, '', fail)", "Added(4,5)", "C[IF] V C[IF] V C[IF] V F"},
        {"IF on the otherwise line does nothing", "if($A, 'x', fail)", kIF, 2, nullptr, "",
         "C[IF] V F"},
        {"copy of a rule with three checks", "if(or($A, and($B, $C)), 'x', $D, 'y', fail)",
         kDuplicate, 0, "if(or($A, and($B, $C)), 'x', or($A, and($B, $C)), 'x', $D, 'y', fail)",
         "Added(4,7)", "C[IF] C[OR|IF] C[|AND] V C[IF] C[OR|IF] C[|AND] V C[IF] V F"},
        {"copy of the only rule", "if($A, 'x', fail)", kDuplicate, 1, "if($A, 'x', $A, 'x', fail)",
         "Added(2,3) Replaced(1,1)", "C[IF] V C[IF] V F"},
        {"remove the only block", "if($A, 'x', fail)", kRemoveBlock, 0, nullptr, "", "C[IF] V F"},
        {"remove the first of two blocks", "if(and($A, $B), 'x', $C, 'y', fail)", kRemoveBlock, 1,
         "if($C, 'y', fail)", "Removed(0,2) Replaced(1,1)", "C[IF] V F"},
        {"remove the second of two blocks", "if($A, 'x', $C, 'y', fail)", kRemoveBlock, 2,
         "if($A, 'x', fail)", "Removed(2,3) Replaced(1,1)", "C[IF] V F"},
        {"remove one of three blocks", "if($A, 'x', $B, 'y', $C, 'z', fail)", kRemoveBlock, 3,
         "if($A, 'x', $C, 'z', fail)", "Removed(2,3)", "C[IF] V C[IF] V F"},
        {"remove a line of a two-line group", "if(or($A, and($B, $C)), 'x', fail)", kRemoveLine, 1,
         "if(or($A, $C), 'x', fail)", "Removed(1,1) Replaced(1,1)", "C[IF] C[OR] V F"},
        {"remove the first line of a group", "if(and($A, $B, $C), 'x', fail)", kRemoveLine, 0,
         "if(and($B, $C), 'x', fail)", "Removed(0,0) Replaced(0,0)", "C[IF] C[AND] V F"},
        {"remove the last of two top lines", "if(and($A, $B), 'x', fail)", kRemoveLine, 1,
         "if($A, 'x', fail)", "Removed(1,1) Replaced(0,0)", "C[IF] V F"},
        {"remove the only line", "if($A, 'x', fail)", kRemoveLine, 0, nullptr, "", "C[IF] V F"},
        {"remove a value line", "if(and($A, $B), 'x', fail)", kRemoveLine, 2, nullptr, "",
         "C[IF] C[AND] V F"},
        {"a group left in a group of its kind merges", "if(or(and(or($A, $B), $C), $D), 'x', fail)",
         kRemoveLine, 2, "if(or($A, $B, $D), 'x', fail)", "Removed(2,2) Replaced(0,2)",
         "C[IF] C[OR] C[OR] V F"},
        {"down out of a nested group", "if(and($A, or($B, $C, $D)), 'x', fail)", kDown, 3,
         "if(and($A, or($B, $C), $D), 'x', fail)", "Replaced(3,3)",
         "C[IF] C[AND|IF] C[|OR] C[AND] V F"},
        {"down past a line", "if(and($A, $B), 'x', fail)", kDown, 0, "if(and($B, $A), 'x', fail)",
         "Replaced(0,1)", "C[IF] C[AND] V F"},
        {"down into the next group", "if(and($A, or($B, $C)), 'x', fail)", kDown, 0,
         "if(or($A, $B, $C), 'x', fail)", "Replaced(0,2)", "C[IF] C[OR] C[OR] V F"},
        {"down into a group of three", "if(and($A, or($B, $C), $D), 'x', fail)", kDown, 0,
         "if(and(or($A, $B, $C), $D), 'x', fail)", "Replaced(0,1)",
         "C[IF|] C[|OR] C[|OR] C[AND] V F"},
        {"down at the end of a top group", "if(and($A, $B), 'x', fail)", kDown, 1, nullptr, "",
         "C[IF] C[AND] V F"},
        {"down under the IF", "if($A, 'x', $B, 'y', fail)", kDown, 0, nullptr, "",
         "C[IF] V C[IF] V F"},
        {"up past a line", "if(and($A, $B), 'x', fail)", kUp, 1, "if(and($B, $A), 'x', fail)",
         "Replaced(0,1)", "C[IF] C[AND] V F"},
        {"up into the previous group", "if(and(or($A, $B), $C), 'x', fail)", kUp, 2,
         "if(or($A, $B, $C), 'x', fail)", "Replaced(0,2)", "C[IF] C[OR] C[OR] V F"},
        {"up out of a nested group", "if(and($A, or($B, $C, $D)), 'x', fail)", kUp, 1,
         "if(and($A, $B, or($C, $D)), 'x', fail)", "Replaced(1,2)",
         "C[IF] C[AND] C[AND|IF] C[|OR] V F"},
        {"up at the start of a top group", "if(and($A, $B), 'x', fail)", kUp, 0, nullptr, "",
         "C[IF] C[AND] V F"},
        {"up under the IF", "if($A, 'x', $B, 'y', fail)", kUp, 2, nullptr, "", "C[IF] V C[IF] V F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.start);
        // Taken after the model has been built, so an edit that does not apply is compared with
        // the repaired tree and not with the text of the case.
        const std::string before = Tree();
        GvvRuleBasedModelTestCounter counter;
        // Attached once the model exists, so the repairs of the constructor are not counted as
        // part of the edit.
        mGraph->Attach(&counter, 0);
        GvvRuleBasedModelTestApply(*mModel, c.edit, c.line);
        mGraph->Detach(&counter);
        EXPECT_EQ(Tree(), c.tree ? GvvRuleBasedModelTestExpand(c.tree) : before);
        EXPECT_EQ(mSignals, c.sent);
        if (c.lines[0]) {
            EXPECT_EQ(Lines(), c.lines);
        }
        // One notification per edit; none for an edit that does not apply.
        EXPECT_EQ(counter.count, c.tree ? 1 : 0);
    }
}

// The answers have to agree with what the edits do, since a button that is enabled for an edit
// that does nothing would mislead.
TEST_F(GvvRuleBasedModelTest, ButtonPredicates) {
    Make("if(and($A, or($B, $C, $D)), 'x', $E, 'y', fail)");
    // Lines: A B C D V E V F.
    struct Case {
        int line;
        bool removeLine, up, down;
    };
    const Case cases[] = {
        {0, true, false, true},   {1, true, true, true},    {2, true, true, true},
        {3, true, true, true},    {4, false, false, false}, {5, false, false, false},
        {6, false, false, false}, {7, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(mModel->CanRemoveLine(c.line), c.removeLine);
        EXPECT_EQ(mModel->CanMoveUp(c.line), c.up);
        EXPECT_EQ(mModel->CanMoveDown(c.line), c.down);
    }
    EXPECT_TRUE(mModel->CanRemoveBlock());
    EXPECT_EQ(mModel->GetBlockCount(), 2);
    Make("if($A, 'x', fail)");
    EXPECT_FALSE(mModel->CanRemoveBlock());
}

// These slots change the content of a line, not the number of lines, so the three item pointers
// stay in use through the whole test.
TEST_F(GvvRuleBasedModelTest, ItemSlotsChangeTheirLine) {
    Make("if($A, 'x', 'y')");
    GvvRuleBasedModelItem* check = mModel->GetItem(0);
    GvvRuleBasedModelItem* value = mModel->GetItem(1);
    GvvRuleBasedModelItem* otherwise = mModel->GetItem(2);
    EXPECT_EQ(check->GetVariableName(), QStringLiteral("A"));
    EXPECT_EQ(check->GetCheckID(), 0);
    EXPECT_FALSE(otherwise->IsFail());
    check->SetVariable(QStringLiteral("N"));
    // Check number 5 is a negated comparison, so it is stored as two operators,
    // not(lessthan(...)). The variable set just before and the old value '1' are carried over into
    // it.
    check->SetCheck(5);
    value->SetValue(GvValue(int32_t(7)));
    EXPECT_EQ(Tree(), "if(not(lessthan(variable('N'), '1')), '7', 'y')");
    EXPECT_EQ(check->GetCheckID(), 5);
    // Slots of other kinds of line do nothing.
    value->SetVariable(QStringLiteral("Z"));
    value->SetCheck(3);
    check->SetFail(true);
    value->SetFail(true);
    EXPECT_EQ(Tree(), "if(not(lessthan(variable('N'), '1')), '7', 'y')");
    // The otherwise line keeps both alternatives.
    const GvNode constant = mGraph->GetChild(mModel->GetRoot(), 2);
    otherwise->SetFail(true);
    EXPECT_EQ(Tree(), "if(not(lessthan(variable('N'), '1')), '7', fail)");
    EXPECT_TRUE(otherwise->IsFail());
    otherwise->SetFail(false);
    EXPECT_EQ(mGraph->GetChild(mModel->GetRoot(), 2).Get(), constant.Get());
    // A value entered while the failure is chosen waits for the value choice.
    otherwise->SetFail(true);
    // The graph goes on showing the failure while the item already reports "z"; the value reaches
    // the graph when the failure is switched off.
    otherwise->SetValue(GvValue("z"));
    EXPECT_EQ(Tree(), "if(not(lessthan(variable('N'), '1')), '7', fail)");
    EXPECT_EQ(otherwise->GetValue().ToString(), vvtest::Text("z"));
    otherwise->SetFail(false);
    EXPECT_EQ(Tree(), "if(not(lessthan(variable('N'), '1')), '7', 'z')");
    // A value entered while the value is chosen goes into the graph at once.
    otherwise->SetValue(GvValue("w"));
    EXPECT_EQ(Tree(), "if(not(lessthan(variable('N'), '1')), '7', 'w')");
}

// The mirror image of the case above: the line starts with the failure and has no value yet, so
// switching it off has to supply a constant.
TEST_F(GvvRuleBasedModelTest, OtherwiseOverTheFailureKeepsIt) {
    Make("if($A, 'x', fail)");
    GvvRuleBasedModelItem* otherwise = mModel->GetItem(2);
    const GvNode fail = mGraph->GetChild(mModel->GetRoot(), 2);
    EXPECT_TRUE(otherwise->IsFail());
    EXPECT_TRUE(otherwise->GetValue().IsEmpty());
    otherwise->SetFail(false);
    EXPECT_EQ(Tree(), GvvRuleBasedModelTestExpand("if($A, 'x', '')"));
    otherwise->SetFail(true);
    // The original failure node is put back; comparing pointers tells it from a newly made one.
    EXPECT_EQ(mGraph->GetChild(mModel->GetRoot(), 2).Get(), fail.Get());
}

// An item passes its current index to the model, so the test fetches items anew after each edit
// and thereby checks that they were renumbered.
TEST_F(GvvRuleBasedModelTest, ItemStructuralSlotsPassTheirOwnIndex) {
    Make("if($A, 'x', $B, 'y', fail)");
    mModel->GetItem(2)->AddAND();
    EXPECT_EQ(Tree(), GvvRuleBasedModelTestExpand("if($A, 'x', and($B, $_), 'y', fail)"));
    mModel->GetItem(3)->MoveUp();
    EXPECT_EQ(Tree(), GvvRuleBasedModelTestExpand("if($A, 'x', and($_, $B), 'y', fail)"));
    mModel->GetItem(2)->RemoveLine();
    EXPECT_EQ(Tree(), GvvRuleBasedModelTestExpand("if($A, 'x', $B, 'y', fail)"));
    // Copying the first block and then removing the first one cancels out, so the tree has to
    // match the one before. This fails if either call acts on another block.
    mModel->GetItem(1)->DuplicateBlock();
    mModel->GetItem(0)->RemoveBlock();
    EXPECT_EQ(Tree(), GvvRuleBasedModelTestExpand("if($A, 'x', $B, 'y', fail)"));
    mModel->GetItem(3)->AddIF();
    EXPECT_EQ(Tree(), GvvRuleBasedModelTestExpand("if($A, 'x', $B, 'y', $_, '', fail)"));
    EXPECT_EQ(mModel->GetItem(3)->CanRemoveBlock(), true);
    EXPECT_EQ(mModel->GetItem(0)->CanRemoveLine(), false);
}

// Random edits from seeded starts; every state is written out and a short Python model of the
// rules derives the lines, kinds and labels from each tree and checks its normal form.
TEST_F(GvvRuleBasedModelTest, RandomWalkKeepsTheNormalFormAndTheLines) {
    const std::string script =
        std::string(QZV_SOURCE_DIR) + "/tests/ui/variableviews/rule_lines.py";
    // The seeds are fixed and the generator's sequence is laid down by the C++ standard, so a
    // failing walk can be repeated. Plain remainders are used because the standard distributions
    // may give other numbers with another library.
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        Make("if($A, 'x', fail)");
        const std::string path = mFolder.Path("walk-" + std::to_string(seed) + ".txt");
        std::ofstream out(path);
        int tried = 0;
        for (int step = 0; step < 2000; ++step) {
            const int count = mModel->GetItemCount();
            // Removals a little more often than additions keep the rules of a readable size.
            int edit = int(random() % 11);
            // Numbers 0 to 7 are the edits themselves; 8, 9 and 10 stand once more for removing a
            // line, removing a block and moving down. Those three come up with a chance of 2 in
            // 11, the others with 1 in 11.
            if (edit >= 8)
                edit = edit == 8 ? kRemoveLine : edit == 9 ? kRemoveBlock : kDown;
            // The line may be one the edit does not apply to, such as the otherwise line for a
            // removal; the model has to take that as no change. The remainder needs at least one
            // line, which the otherwise line provides.
            const int k = int(random() % unsigned(count));
            // Cleared at each step, so an empty log afterwards means that this edit did nothing.
            mSignals.clear();
            GvvRuleBasedModelTestApply(*mModel, edit, k);
            tried += mSignals.empty() ? 0 : 1;
            // Written for steps without effect too, two text lines per state, so the script has to
            // report exactly 2000 states.
            out << Tree() << "\n" << Lines() << "\n";
        }
        // Flushes the file before the script opens it; otherwise the last states could be missing.
        out.close();
        int status = 0;
        // The error output is joined to the normal output, so a Python traceback appears in the
        // failure message.
        const std::string verdict =
            vvtest::RunCommand("/usr/bin/python3 '" + script + "' '" + path + "' 2>&1", &status);
        EXPECT_EQ(status, 0) << verdict;
        EXPECT_EQ(verdict, "2000 states agree\n");
        // The walk really edits.
        EXPECT_GT(tried, 500);
    }
}

} // namespace
