/*
 * Tests the graph that links operator nodes into an expression. The links belong to the graph and
 * not to the nodes, so one node may sit under several parents, in several slots or in several
 * graphs. The tests build small graphs of labelled constants, change them, and compare the child
 * lists as text. A counter attached to the graph checks that a change is reported once and that a
 * call without effect is not reported.
 */
#include "variables/GvOperatorGraph.h"
#include "variables/GvException.h"
#include "variables/GvMessages.h"
#include "variables/GvOperatorConstant.h"
#include "variables/GvOperatorRegistry.h"
#include "variables/GvOperatorUnknown.h"

#include "tests/variables/VariablesTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using vtest::Utf8;

// Makes a constant whose text value serves as the label by which the helpers below show a node.
GvNode GvOperatorGraphNode(const char* label) {
    return GvNode(new GvOperatorConstant(GvValue(label), true, false, {}));
}

// Gives "-" for an empty slot and "?" for a node that is not a constant, so both stay visible in a
// child list.
std::string Label(const GvNode& node) {
    if (node.IsNull())
        return "-";
    const auto* constant = dynamic_cast<const GvOperatorConstant*>(node.Get());
    return constant ? Utf8(constant->GetValue().ToString()) : "?";
}

std::string Children(const GvOperatorGraph& graph, const GvNode& node) {
    std::string text;
    const GTable<GvNode>& children = graph.GetChildren(node);
    for (int32_t i = 0; i < children.GetCount(); ++i)
        text += (i ? " " : "") + Label(children[i]);
    return text;
}

// Counts the notifications it receives; tests compare the count before and after a call.
class ChangeCounter : public GObserverT<> {
public:
    void Changed(GSubjectT<>*) override { ++count; }
    int count = 0;
};

class GvOperatorGraphTest : public ::testing::Test {
protected:
    GvOperatorGraphTest() { graph.Attach(&counter, 0); }
    GvOperatorGraph graph;
    ChangeCounter counter;
};

// Runs the call and returns the id of the GvException it throws, or 0 if it throws nothing. Other
// exceptions pass through and fail the test.
int32_t ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const GvException& e) {
        return e.GetErrorId();
    }
    return 0;
}

TEST_F(GvOperatorGraphTest, EmptyGraph) {
    EXPECT_TRUE(graph.GetRoot().IsNull());
    // With no nodes there is nothing to convert or clear, so neither call may notify.
    graph.MakeTree();
    graph.Clear();
    EXPECT_EQ(counter.count, 0);
}

TEST_F(GvOperatorGraphTest, RootsAndChildren) {
    const GvNode a = GvOperatorGraphNode("a");
    graph.AddNode(a);
    EXPECT_EQ(graph.GetRoot().Get(), a.Get());
    EXPECT_EQ(graph.GetChildren(a).GetCount(), 0);
    graph.AddNode(a); // already there: no change
    EXPECT_EQ(counter.count, 1);
    const GvNode b = GvOperatorGraphNode("b");
    graph.AddNode(b);
    // With two parentless nodes no single root can be named, so GetRoot throws while GetRoots
    // lists both. Linking b under a below leaves one root again.
    EXPECT_EQ(ErrorOf([&] { graph.GetRoot(); }), kGvMoreThanOneRoot);
    EXPECT_EQ(graph.GetRoots().GetCount(), 2);
    graph.AddChild(a, b);
    EXPECT_EQ(graph.GetRoot().Get(), a.Get());
    EXPECT_EQ(graph.GetParent(b).Get(), a.Get());
    // An index past the end gives a null node and does not throw, even for a node without
    // children.
    EXPECT_TRUE(graph.GetChild(a, 1).IsNull());
    EXPECT_TRUE(graph.GetChild(b, 0).IsNull());
}

TEST_F(GvOperatorGraphTest, SetChildFillsAndRemovesSlots) {
    const GvNode p = GvOperatorGraphNode("p");
    const GvNode x = GvOperatorGraphNode("x");
    const GvNode y = GvOperatorGraphNode("y");
    graph.AddChild(p, x);
    // Slot 3 lies past the end of a list that holds only x, so slots 1 and 2 are filled with null
    // nodes.
    graph.SetChild(p, 3, y);
    EXPECT_EQ(Children(graph, p), "x - - y");
    // Setting a null node removes the slot instead of emptying it, so y moves from index 3 to 2.
    graph.SetChild(p, 1, GvNode());
    EXPECT_EQ(Children(graph, p), "x - y");
    graph.SetChild(p, 7, GvNode()); // beyond the list: nothing
    graph.RemoveChild(p, 9);
    EXPECT_EQ(Children(graph, p), "x - y");
    const int before = counter.count;
    graph.SetChild(p, 0, x); // the same node: no change
    EXPECT_EQ(counter.count, before);
}

TEST_F(GvOperatorGraphTest, RemovingTheLastReferenceDeletesOrphans) {
    const GvNode root = GvOperatorGraphNode("r");
    const GvNode p1 = GvOperatorGraphNode("p1");
    const GvNode p2 = GvOperatorGraphNode("p2");
    const GvNode shared = GvOperatorGraphNode("s");
    const GvNode leaf = GvOperatorGraphNode("l");
    graph.AddChild(root, p1);
    graph.AddChild(root, p2);
    graph.AddChild(p1, shared);
    graph.AddChild(p2, shared);
    graph.AddChild(shared, leaf);
    graph.RemoveChild(p1, 0);
    EXPECT_TRUE(graph.HasEntry(shared)); // p2 still refers to it
    graph.RemoveChild(p2, 0);
    EXPECT_FALSE(graph.HasEntry(shared));
    // The leaf under the shared node must go as well: left behind without a parent, it would be a
    // second root and GetRoot would throw.
    EXPECT_EQ(graph.GetRoot().Get(), root.Get());
    // Removing a node also takes it out of its parent's list, and p2 moves up.
    graph.RemoveNode(p1);
    EXPECT_EQ(Children(graph, root), "p2");
}

TEST_F(GvOperatorGraphTest, PositionsOfSharedAndRepeatedNodes) {
    const GvNode root = GvOperatorGraphNode("r");
    const GvNode a = GvOperatorGraphNode("a");
    const GvNode b = GvOperatorGraphNode("b");
    const GvNode c = GvOperatorGraphNode("c");
    graph.AddChild(root, a);
    graph.AddChild(root, b);
    graph.AddChild(a, c);
    graph.AddChild(b, c);
    // A position is given only if it is unique. c sits under both a and b, so it has no parent to
    // report and its index is -1, while b has one place, slot 1 of the root.
    EXPECT_TRUE(graph.GetParent(c).IsNull());
    EXPECT_TRUE(graph.GetPosition(c).parent.IsNull());
    EXPECT_EQ(graph.GetPosition(c).index, -1);
    EXPECT_EQ(graph.GetPosition(b).index, 1);
    const GvNode twice = GvOperatorGraphNode("t");
    graph.AddChild(c, twice);
    graph.AddChild(c, twice);
    // Both places are under the same parent, but two slots are still ambiguous.
    EXPECT_EQ(graph.GetPosition(twice).index, -1);
}

TEST_F(GvOperatorGraphTest, MakeTreeClonesSharedNodes) {
    const GvNode root = GvOperatorGraphNode("r");
    const GvNode a = GvOperatorGraphNode("a");
    const GvNode b = GvOperatorGraphNode("b");
    const GvNode shared = GvOperatorGraphNode("s");
    const GvNode leaf = GvOperatorGraphNode("l");
    graph.AddChild(root, a);
    graph.AddChild(root, b);
    graph.AddChild(a, shared);
    graph.AddChild(b, shared);
    // The shared node now fills three slots, one under a and two under b, so both several parents
    // and a repeat under one parent are covered.
    graph.AddChild(b, shared);
    graph.AddChild(shared, leaf);
    const int before = counter.count;
    graph.MakeTree();
    // The whole conversion counts as one change, however many nodes are cloned.
    EXPECT_EQ(counter.count, before + 1);
    EXPECT_EQ(Children(graph, b), "s s");
    const GvNode second = graph.GetChild(b, 0);
    const GvNode third = graph.GetChild(b, 1);
    EXPECT_NE(second.Get(), shared.Get());
    EXPECT_NE(third.Get(), second.Get());
    EXPECT_EQ(Children(graph, second), "l");
    EXPECT_NE(graph.GetChild(second, 0).Get(), leaf.Get()); // its children are cloned in turn
    // A real index instead of -1 shows that the clone sits in one slot only.
    EXPECT_EQ(graph.GetPosition(second).index, 0);
    graph.MakeTree(); // already a tree
    EXPECT_EQ(counter.count, before + 1);
}

TEST_F(GvOperatorGraphTest, CyclesAreReportedNotFollowed) {
    const GvNode root = GvOperatorGraphNode("r");
    const GvNode a = GvOperatorGraphNode("a");
    const GvNode b = GvOperatorGraphNode("b");
    graph.AddChild(root, a);
    graph.AddChild(a, b);
    graph.AddChild(b, a);
    // A cycle cannot be unrolled into a tree, so MakeTree throws instead of cloning without end.
    EXPECT_EQ(ErrorOf([&] { graph.MakeTree(); }), kGvGraphHasCycle);
    GvOperatorGraph loop;
    loop.AddChild(a, b);
    loop.AddChild(b, a);
    // Each of the two nodes has the other as parent, so there is no root at all; that gives a null
    // node, unlike several roots, which throw.
    EXPECT_TRUE(loop.GetRoot().IsNull());
    // The walks end on a cycle.
    EXPECT_FALSE(graph.ReferencesVariable(root, GString("x")));
    EXPECT_FALSE(graph.ContainsSaveImpossible(root));
    GTable<GString> names;
    GvOperatorGraph::NodeSet seen;
    graph.CollectVariableNames(root, names, seen);
    EXPECT_EQ(names.GetCount(), 0);
    const GvNode copy = graph.CopySubtree(a);
    EXPECT_EQ(Children(graph, copy), "b");
    // The cycle is copied as a cycle: the copy of b leads back to the copy of a, not to a itself.
    EXPECT_EQ(graph.GetChild(graph.GetChild(copy, 0), 0).Get(), copy.Get());
}

TEST_F(GvOperatorGraphTest, DeepChainsDoNotExhaustTheStack) {
    GvNode parent = GvOperatorGraphNode("r");
    const GvNode root = parent;
    // A walk that called itself once per level would be 50000 calls deep here, so the graph's
    // walks must not rely on recursion.
    for (int i = 0; i < 50000; ++i) {
        const GvNode child = GvOperatorGraphNode("n");
        graph.AddChild(parent, child);
        parent = child;
    }
    graph.AddChild(parent, graph.GetChild(root, 0)); // and a cycle at the bottom
    EXPECT_FALSE(graph.ReferencesVariable(root, GString("x")));
    EXPECT_TRUE(graph.AllDataUnderstood());
    // The link that closes the cycle is at the very bottom, so MakeTree has to go through the
    // whole chain before it can report it.
    EXPECT_EQ(ErrorOf([&] { graph.MakeTree(); }), kGvGraphHasCycle);
}

TEST_F(GvOperatorGraphTest, CopySubtreeKeepsSharing) {
    const GvNode root = GvOperatorGraphNode("r");
    const GvNode a = GvOperatorGraphNode("a");
    const GvNode b = GvOperatorGraphNode("b");
    const GvNode shared = GvOperatorGraphNode("s");
    graph.AddChild(root, a);
    graph.AddChild(a, b);
    graph.AddChild(a, shared);
    graph.AddChild(b, shared);
    const int before = counter.count;
    const GvNode copy = graph.CopySubtree(a);
    EXPECT_EQ(counter.count, before + 1);
    EXPECT_NE(copy.Get(), a.Get());
    EXPECT_EQ(Children(graph, copy), "b s");
    const GvNode copiedB = graph.GetChild(copy, 0);
    EXPECT_NE(copiedB.Get(), b.Get());
    // The shared node is copied once, and both places in the copy refer to that one new node.
    EXPECT_EQ(graph.GetChild(copiedB, 0).Get(), graph.GetChild(copy, 1).Get());
    EXPECT_NE(graph.GetChild(copy, 1).Get(), shared.Get());
    // Until the copy is linked under a parent it counts as a second root, so GetRoot would throw.
    EXPECT_EQ(graph.GetRoots().GetCount(), 2); // the copy is not linked yet
}

TEST_F(GvOperatorGraphTest, ReplaceSpliceAndWrap) {
    const GvNode root = GvOperatorGraphNode("r");
    const GvNode x = GvOperatorGraphNode("x");
    const GvNode c = GvOperatorGraphNode("c");
    const GvNode c1 = GvOperatorGraphNode("c1");
    const GvNode c2 = GvOperatorGraphNode("c2");
    const GvNode y = GvOperatorGraphNode("y");
    graph.AddChild(root, x);
    graph.AddChild(x, y);
    graph.AddChild(x, c);
    graph.AddChild(c, c1);
    graph.AddChild(c, c2);
    const GvNode n = GvOperatorGraphNode("n");
    // The position names slot 1 of x, which holds c. The new node takes the place of x under the
    // root and stands for both x and c: it keeps x's other child y and receives c's children where
    // c stood, giving y c1 c2.
    graph.ReplaceAndSplice(GvOperatorGraph::Position{x, 1}, n);
    EXPECT_EQ(Children(graph, root), "n");
    EXPECT_EQ(Children(graph, n), "y c1 c2");
    EXPECT_FALSE(graph.HasEntry(x));
    EXPECT_FALSE(graph.HasEntry(c));

    const GvNode w = GvOperatorGraphNode("w");
    const int before = counter.count;
    // The wrapper takes over slot 0 and the node that was there, y, becomes its child; the two
    // steps are reported as one change.
    graph.WrapChild(GvOperatorGraph::Position{n, 0}, w);
    EXPECT_EQ(counter.count, before + 1);
    EXPECT_EQ(Children(graph, n), "w c1 c2");
    EXPECT_EQ(Children(graph, w), "y");

    const GvNode z = GvOperatorGraphNode("z");
    // The replacement takes both the place and the children of the old node.
    graph.ReplaceNode(n, z);
    EXPECT_EQ(Children(graph, root), "z");
    EXPECT_EQ(Children(graph, z), "w c1 c2");
    // Replacing with a null node removes the slot, so the root is left without children.
    graph.ReplaceNode(z, GvNode());
    EXPECT_EQ(Children(graph, root), "");
}

TEST_F(GvOperatorGraphTest, CopiesShareNodesAndNotifyOnce) {
    const GvNode a = GvOperatorGraphNode("a");
    graph.AddChild(a, GvOperatorGraphNode("b"));
    GvOperatorGraph copy(graph);
    // Copying a graph copies the links but not the nodes, so both graphs hold the same object.
    EXPECT_EQ(copy.GetRoot().Get(), a.Get());
    const int before = counter.count;
    const GvOperatorGraph& same = graph;
    // The reference names the graph itself, so this is a self-assignment, which must neither
    // change nor report anything.
    graph = same;
    EXPECT_EQ(counter.count, before);
    GvOperatorGraph other;
    other.AddNode(GvOperatorGraphNode("o"));
    graph = other;
    // The counter is still attached after the assignment, and the exchange of all nodes is
    // reported once.
    EXPECT_EQ(counter.count, before + 1);
    EXPECT_EQ(copy.GetRoot().Get(), a.Get()); // the copy keeps its own map
}

TEST_F(GvOperatorGraphTest, UpdateBracketsNotifyOnceAtTheOutermostEnd) {
    graph.BeginUpdate();
    graph.BeginUpdate();
    graph.AddNode(GvOperatorGraphNode("a"));
    graph.AddNode(GvOperatorGraphNode("b"));
    // This closes only the inner bracket, so both additions are still held back; the outer end
    // reports them together.
    graph.EndUpdate();
    EXPECT_EQ(counter.count, 0);
    graph.EndUpdate();
    EXPECT_EQ(counter.count, 1);
    graph.BeginUpdate();
    // A bracket in which nothing changed ends without a notification.
    graph.EndUpdate();
    EXPECT_EQ(counter.count, 1);
}

TEST_F(GvOperatorGraphTest, VariableReferences) {
    const GName variableType("com.ostrivo.operator.variable");
    const GvNode root = CreateAddOperator();
    // An unknown operator with this type name is enough, so references are recognised by the
    // operator's type and not by its class. The name of the variable is the text of the constant
    // below it.
    const GvNode width(new GvOperatorUnknown(variableType));
    const GvNode height(new GvOperatorUnknown(variableType));
    const GvNode computed(new GvOperatorUnknown(variableType));
    graph.AddChild(root, width);
    graph.AddChild(width, GvOperatorGraphNode("Width"));
    graph.AddChild(root, height);
    graph.AddChild(height, GvOperatorGraphNode("Height"));
    graph.AddChild(root, width); // the same reference twice
    graph.AddChild(root, computed);
    // The name is to be computed by an operator instead of given as a constant, so this reference
    // adds nothing to the names collected below.
    graph.AddChild(computed, CreateAddOperator());
    EXPECT_TRUE(graph.ReferencesVariable(root, GString("Height")));
    EXPECT_FALSE(graph.ReferencesVariable(root, GString("Depth")));
    EXPECT_FALSE(graph.ReferencesVariable(GvNode(), GString("Height")));
    GTable<GString> names;
    GvOperatorGraph::NodeSet seen;
    graph.CollectVariableNames(root, names, seen);
    // Names come in child order, once per reference: the width node is linked twice and so is
    // listed twice.
    ASSERT_EQ(names.GetCount(), 3);
    EXPECT_EQ(Utf8(names[0]), "Width");
    EXPECT_EQ(Utf8(names[1]), "Height");
    EXPECT_EQ(Utf8(names[2]), "Width");
    EXPECT_FALSE(graph.ContainsSaveImpossible(root));
    // The operator is placed two levels below the root, so the search has to look past the direct
    // children.
    graph.AddChild(height,
                   GvNode(new GvOperatorUnknown(GName("com.ostrivo.operator.saveimpossible"))));
    EXPECT_TRUE(graph.ContainsSaveImpossible(root));
}

} // namespace
