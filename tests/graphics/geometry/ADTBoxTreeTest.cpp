/*
 * Checks a two-dimensional box tree whose new boxes wait in a pending list until Rebuild moves
 * them into the tree. Insert returns a node that serves as the handle for Remove; removing a tree
 * node only marks it dead until the next rebuild, while a pending node leaves at once. A query
 * runs from BeginQuery through Next until null to EndQuery, and covers the tree first and then the
 * pending list. The tests compare queries with brute force and with a walk over the published
 * links, check the stored ranges and cutoffs, and change the tree during a running query.
 */
#include "graphics/geometry/ADTBoxTree.h"

#include "graphics/geometry/ADTFixedSizeAllocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <vector>

using ADT::TBoxTree;
using ADT::TIntBoxBounds;
using TNode = TBoxTree::TNode;

namespace {

// Bounds are inclusive, so boxes that share only an edge or a corner overlap. The braced boxes in
// these tests list x0, x1, y0, y1, with both x values first.
bool Overlap(const TIntBoxBounds& a, const TIntBoxBounds& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// The multiset keeps duplicates, so a node reported twice makes a comparison fail, which a plain
// set would hide.
std::multiset<const TNode*> Query(TBoxTree& tree, const TIntBoxBounds& q) {
    std::multiset<const TNode*> found;
    auto handle = tree.BeginQuery(q);
    for (TNode* n = tree.Next(handle); n; n = tree.Next(handle))
        found.insert(n);
    tree.EndQuery(handle);
    return found;
}

// Every tree node's key bounds its subtrees along its axis, axes alternate and the stored
// ranges enclose the subtrees; returns the subtree's extent along `axisX`.
void CheckNode(const TNode* n, bool onX, int& count) {
    if (!n)
        return;
    ++count;
    // After a rebuild no tree node may still carry the flag of the pending list.
    EXPECT_FALSE(n->Flags & TBoxTree::kWaiting);
    // A leaf divides nothing, so neither its axis flag nor its ranges are checked.
    const bool leaf = !n->First && !n->Right;
    if (leaf)
        return;
    EXPECT_EQ((n->Flags & TBoxTree::kSplitsOnX) != 0, onX);
    // Nodes are ordered by the lower bound of their box on the splitting axis. The comparisons
    // below admit equality on both sides, since equal keys may go left or right.
    auto key = [onX](const TNode* m) { return onX ? m->Box.x0 : m->Box.y0; };
    std::vector<const TNode*> stack;
    auto walk = [&](const TNode* child, bool left) {
        // The extent is computed afresh from the whole subtree, nodes of all levels included, and
        // then compared with what the parent stores. Starting from these extremes means the first
        // box sets both values.
        int32_t least = INT32_MAX, greatest = INT32_MIN;
        stack.assign(1, child);
        while (!stack.empty()) {
            const TNode* m = stack.back();
            stack.pop_back();
            if (!m)
                continue;
            if (left)
                EXPECT_LE(key(m), key(n));
            else
                EXPECT_GE(key(m), key(n));
            least = std::min(least, onX ? m->Box.x0 : m->Box.y0);
            greatest = std::max(greatest, onX ? m->Box.x1 : m->Box.y1);
            stack.push_back(m->First);
            stack.push_back(m->Right);
        }
        if (child) {
            EXPECT_EQ(left ? n->LeftLeast : n->RightLeast, least);
            EXPECT_EQ(left ? n->LeftGreatest : n->RightGreatest, greatest);
        } else {
            // An empty side is marked by the lowest possible greatest value; its least value is
            // left open.
            EXPECT_EQ(left ? n->LeftGreatest : n->RightGreatest, INT32_MIN);
        }
    };
    walk(n->First, true);
    walk(n->Right, false);
    // The children must split on the other axis. The count grows by one per node, so the caller
    // can compare it with the number of live boxes.
    CheckNode(n->First, !onX, count);
    CheckNode(n->Right, !onX, count);
}

} // namespace

TEST(BoxTree, EmptyTreeAndSmallShapes) {
    TBoxTree tree;
    EXPECT_TRUE(Query(tree, {0, 10, 0, 10}).empty());
    EXPECT_EQ(tree.BalanceRatio(), 1.0);
    // Rebuilding with nothing inserted must be harmless and leave a null root.
    tree.Rebuild();
    EXPECT_EQ(tree.Root(), nullptr);

    TNode* a = tree.Insert({0, 1, 0, 1}, nullptr);
    tree.Rebuild();
    EXPECT_EQ(tree.Root(), a);
    EXPECT_EQ(a->First, nullptr);
    EXPECT_EQ(a->Right, nullptr);
    // The comparison is exact: a lone node has no split flag, and its pending flag must be gone.
    EXPECT_EQ(a->Flags, TBoxTree::kLive);
    EXPECT_EQ(tree.BalanceRatio(), 1.0);

    TNode* b = tree.Insert({5, 6, 0, 1}, nullptr);
    tree.Rebuild();
    // Two boxes: the root has only a right child.
    ASSERT_NE(tree.Root(), nullptr);
    EXPECT_EQ(tree.Root()->First, nullptr);
    EXPECT_EQ(tree.Root()->LeftGreatest, INT32_MIN);
    ASSERT_NE(tree.Root()->Right, nullptr);
    // Of two boxes the one with the smaller x0 becomes the root, and the other, with x from 5 to
    // 6, supplies the range of the right side.
    EXPECT_EQ(tree.Root(), a);
    EXPECT_EQ(tree.Root()->Right, b);
    EXPECT_EQ(tree.Root()->RightLeast, 5);
    EXPECT_EQ(tree.Root()->RightGreatest, 6);
    EXPECT_EQ(tree.NodeCount(), 2);
    EXPECT_EQ(tree.PendingCount(), 0);
}

TEST(BoxTree, TouchingCornersAndRemovals) {
    TBoxTree tree;
    TNode* corner = tree.Insert({10, 20, 10, 20}, nullptr);
    TNode* far = tree.Insert({30, 40, 30, 40}, nullptr);
    tree.Rebuild();
    EXPECT_EQ(Query(tree, {0, 10, 0, 10}), std::multiset<const TNode*>{corner});
    // The query falls into the gap between the boxes, which end at 20 and start at 30.
    EXPECT_EQ(Query(tree, {21, 29, 21, 29}), std::multiset<const TNode*>{});
    // A removed tree node stays until the rebuild but is not reported.
    tree.Remove(corner);
    EXPECT_EQ(tree.DeadCount(), 1);
    // The count still includes the dead node, so it stays at 2 until a rebuild.
    EXPECT_EQ(tree.NodeCount(), 2);
    EXPECT_TRUE(Query(tree, {0, 10, 0, 10}).empty());
    // A removed pending node is gone at once.
    TNode* pending = tree.Insert({0, 5, 0, 5}, nullptr);
    EXPECT_EQ(Query(tree, {0, 10, 0, 10}), std::multiset<const TNode*>{pending});
    tree.Remove(pending);
    // The insertion had raised the count to 3; taking the pending node out brings it straight back
    // to 2, without a rebuild.
    EXPECT_EQ(tree.NodeCount(), 2);
    EXPECT_EQ(tree.PendingCount(), 0);
    EXPECT_TRUE(Query(tree, {0, 10, 0, 10}).empty());
    // Removing null is allowed and does nothing.
    tree.Remove(nullptr);
    // Rebuilding a tree of dead nodes only leaves it empty.
    tree.Remove(far);
    tree.Rebuild();
    EXPECT_EQ(tree.Root(), nullptr);
    EXPECT_EQ(tree.NodeCount(), 0);
    EXPECT_EQ(tree.DeadCount(), 0);
    EXPECT_EQ(tree.PendingCount(), 0);
}

// Next moves the handle on before it returns, so the handle already points at the node to come.
// Removing that node must push the handle on to its successor, or the walk would follow a node
// that has left the list. No rebuild happens here, so the query runs on the pending list alone.
TEST(BoxTree, RemovingTheCursorOfTheListPhaseContinuesWithTheNext) {
    TBoxTree tree;
    TNode* c = tree.Insert({0, 1, 0, 1}, nullptr);
    TNode* b = tree.Insert({0, 1, 0, 1}, nullptr);
    TNode* a = tree.Insert({0, 1, 0, 1}, nullptr); // list order: a, b, c
    auto handle = tree.BeginQuery({0, 1, 0, 1});
    EXPECT_EQ(tree.Next(handle), a); // cursor now b
    tree.Remove(b);
    EXPECT_EQ(tree.Next(handle), c);
    EXPECT_EQ(tree.Next(handle), nullptr);
    tree.EndQuery(handle);
    // A handle that has been ended keeps returning null.
    EXPECT_EQ(tree.Next(handle), nullptr);
}

// The ratio divides the depth that the live boxes need by the depth the structure has. Dead nodes
// lower the first but not the second, because the tree keeps its shape until a rebuild, so the
// ratio falls as boxes are removed.
TEST(BoxTree, BalanceRatio) {
    TBoxTree tree;
    std::vector<TNode*> nodes;
    for (int i = 0; i < 6; ++i)
        nodes.push_back(tree.Insert({i, i, 0, 0}, nullptr));
    // 6 pending, nothing in the tree: d = 3 + 0, l = bitlength(6) = 3.
    EXPECT_DOUBLE_EQ(tree.BalanceRatio(), 1.0);
    tree.Rebuild();
    // d = bitlength(6) = 3, l = 3.
    EXPECT_DOUBLE_EQ(tree.BalanceRatio(), 1.0);
    for (int i = 0; i < 4; ++i)
        tree.Remove(nodes[static_cast<size_t>(i)]);
    // l = bitlength(2) = 2, d = 3.
    EXPECT_DOUBLE_EQ(tree.BalanceRatio(), 2.0 / 3.0);
    for (int i = 0; i < 4; ++i)
        tree.Insert({0, 0, 0, 0}, nullptr);
    // pending 4: d = 2 + 3 = 5; live 6: l = 3.
    EXPECT_DOUBLE_EQ(tree.BalanceRatio(), 3.0 / 5.0);
}

// Runs random insertions, removals, rebuilds and queries while a map records which boxes are live.
// Of ten draws, four insert, two remove, one rebuilds and three query; a removal drawn while no
// box is live becomes a query.
TEST(BoxTree, RandomOperationsAgainstBruteForce) {
    std::mt19937 random(18205);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        TBoxTree tree;
        std::map<const TNode*, TIntBoxBounds> live;
        // The cast comes before the subtraction because the generator is unsigned; the result lies
        // in -32 to 31.
        auto coordinate = [&] { return static_cast<int32_t>(random() % 64) - 32; };
        auto randomBox = [&] {
            const int32_t x = coordinate(), y = coordinate();
            // Many equal keys: coordinates from a small range, some degenerate boxes.
            return TIntBoxBounds{x, x + static_cast<int32_t>(random() % 6), y,
                                 y + static_cast<int32_t>(random() % 6)};
        };
        for (int step = 0; step < 1500; ++step) {
            const int op = static_cast<int>(random() % 10);
            if (op < 4) {
                TIntBoxBounds box = randomBox();
                live[tree.Insert(box, nullptr)] = box;
            } else if (op < 6 && !live.empty()) {
                // The map is ordered by node address, so the box picked here can differ between
                // runs even though the seed is fixed.
                auto it = live.begin();
                std::advance(it, static_cast<long>(random() % live.size()));
                tree.Remove(const_cast<TNode*>(it->first));
                live.erase(it);
            } else if (op == 6) {
                tree.Rebuild();
                EXPECT_EQ(tree.NodeCount(), static_cast<int32_t>(live.size()));
                EXPECT_EQ(tree.PendingCount(), 0);
                EXPECT_EQ(tree.DeadCount(), 0);
                int count = 0;
                // The root splits on x, and CheckNode alternates from there.
                CheckNode(tree.Root(), true, count);
                EXPECT_EQ(count, static_cast<int>(live.size()));
            } else {
                TIntBoxBounds q = randomBox();
                std::multiset<const TNode*> expected;
                for (const auto& [node, box] : live)
                    if (Overlap(box, q))
                        expected.insert(node);
                EXPECT_EQ(Query(tree, q), expected) << "step " << step;
            }
            // EXPECT failures do not stop a test, so this leaves at the first one instead of
            // repeating it for the remaining steps.
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

// The tree takes its nodes from the given allocator, in blocks of 8, and must return them when it
// is destroyed. The inner scope ends the tree before the allocator, so the count afterwards shows
// whether a node was kept.
TEST(BoxTree, BorrowedAllocatorGetsEveryNodeBack) {
    ADT::TFixedSizeAllocator allocator(sizeof(TNode), 8);
    {
        TBoxTree tree(&allocator);
        for (int i = 0; i < 12; ++i)
            tree.Insert({i, i + 1, i, i + 1}, nullptr);
        tree.Rebuild();
        for (int i = 0; i < 3; ++i)
            tree.Insert({i, i, i, i}, nullptr);
        // 12 + 3 = 15 nodes need two blocks of 8, which leaves one item free; the rebuild itself
        // must not hold on to any.
        EXPECT_EQ(allocator.FreeItems(), 1u);
    }
    EXPECT_EQ(allocator.FreeItems(), 16u);
}

// Pins the order of reports, which callers can observe, and the handling of equal keys.
TEST(BoxTree, WalkOrderAndEqualKeys) {
    TBoxTree tree;
    for (int i = 0; i < 3; ++i)
        tree.Insert({i * 10, i * 10 + 5, 0, 5}, nullptr);
    tree.Rebuild();
    // Both boxes come after the rebuild, so they stay in the pending list; p0 is inserted last and
    // is therefore reported first.
    TNode* p1 = tree.Insert({100, 101, 0, 1}, nullptr);
    TNode* p0 = tree.Insert({200, 201, 0, 1}, nullptr);
    std::vector<const TNode*> order;
    auto handle = tree.BeginQuery({-1000, 1000, -1000, 1000});
    for (TNode* n = tree.Next(handle); n; n = tree.Next(handle))
        order.push_back(n);
    // The node before its children, the right subtree before the left, the pending list last
    // (newest first).
    const TNode* root = tree.Root();
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order[0], root);
    EXPECT_EQ(order[1], root->Right);
    EXPECT_EQ(order[2], root->First);
    EXPECT_EQ(order[3], p0);
    EXPECT_EQ(order[4], p1);

    // Twenty boxes with one key: the selection spreads them over both sides and all are found.
    TBoxTree same;
    for (int i = 0; i < 20; ++i)
        same.Insert({7, 7 + i, i, i}, nullptr);
    same.Rebuild();
    ASSERT_NE(same.Root(), nullptr);
    // With all keys equal, sending ties to one side only would turn the tree into a chain.
    EXPECT_NE(same.Root()->First, nullptr);
    EXPECT_NE(same.Root()->Right, nullptr);
    // All boxes start at x = 7, so the first query meets all twenty. Their right edges run from 7
    // to 26, so only the last one reaches x = 26.
    EXPECT_EQ(Query(same, {7, 7, 0, 19}).size(), 20u);
    EXPECT_EQ(Query(same, {26, 30, 0, 19}).size(), 1u);
}

// The order of reports over random trees with dead and pending nodes equals a walk of the
// published nodes: a stack of subtrees, each node reported after its children are pushed
// (right on top), subtrees pruned by the ranges stored in their parent, then the pending list.
TEST(BoxTree, WalkOrderMatchesTheNodeLinks) {
    std::mt19937 random(7331);
    // A second implementation of the walk that uses only the published links, flags and ranges. It
    // depends on the order of the pushes as much as on the pruning.
    auto reference = [](const TBoxTree& tree, const TIntBoxBounds& q) {
        std::vector<const TNode*> order;
        std::vector<const TNode*> stack;
        if (tree.Root())
            stack.push_back(tree.Root());
        while (!stack.empty()) {
            const TNode* n = stack.back();
            stack.pop_back();
            // The stored ranges lie on the axis that this node splits, so the query interval has
            // to be taken from the same axis.
            const bool onX = (n->Flags & TBoxTree::kSplitsOnX) != 0;
            const int32_t q0 = onX ? q.x0 : q.y0;
            const int32_t q1 = onX ? q.x1 : q.y1;
            // The left child is pushed first so that the right one, pushed after it, is popped
            // before it.
            if (n->First && n->LeftGreatest >= q0 && q1 >= n->LeftLeast)
                stack.push_back(n->First);
            if (n->Right && n->RightGreatest >= q0 && q1 >= n->RightLeast)
                stack.push_back(n->Right);
            // Only the report depends on the live flag: a dead node may have live descendants, so
            // its children are visited all the same.
            if ((n->Flags & TBoxTree::kLive) && Overlap(n->Box, q))
                order.push_back(n);
        }
        // Pending nodes are chained through First. No live test is needed, because a removed
        // pending node is unlinked at once.
        for (const TNode* n = tree.PendingHead(); n; n = n->First)
            if (Overlap(n->Box, q))
                order.push_back(n);
        return order;
    };
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        TBoxTree tree;
        std::vector<TNode*> nodes;
        const int count = 1 + static_cast<int>(random() % 3000);
        // Even rounds scatter the boxes widely; odd rounds squeeze up to 3000 of them into 40
        // positions per axis, which gives many equal keys.
        const int32_t span = round % 2 ? 40 : 4000;
        auto randomBox = [&](int32_t size) {
            const int32_t x = static_cast<int32_t>(random() % span) - span / 2;
            const int32_t y = static_cast<int32_t>(random() % span) - span / 2;
            return TIntBoxBounds{x, x + static_cast<int32_t>(random() % size), y,
                                 y + static_cast<int32_t>(random() % size)};
        };
        for (int i = 0; i < count; ++i)
            nodes.push_back(tree.Insert(randomBox(30), nullptr));
        tree.Rebuild();
        // The draw may hit the same node twice. Its pointer stays usable, as a dead tree node is
        // kept until the next rebuild.
        for (int i = 0; i < count / 5; ++i)
            tree.Remove(nodes[random() % nodes.size()]);
        for (int i = 0; i < 20; ++i)
            tree.Insert(randomBox(30), nullptr);
        for (int i = 0; i < 200; ++i) {
            // Every tenth query has a size limit of three times the span, which in the sparse
            // rounds can take in most of the tree.
            const TIntBoxBounds q = randomBox(i % 10 ? 300 : 3 * span);
            std::vector<const TNode*> order;
            auto handle = tree.BeginQuery(q);
            for (TNode* n = tree.Next(handle); n; n = tree.Next(handle))
                order.push_back(n);
            tree.EndQuery(handle);
            // Comparing vectors checks order and repetitions as well as membership.
            ASSERT_EQ(order, reference(tree, q)) << "query " << i;
        }
    }
}

// Changes the tree while a query is open. Removals take effect for nodes not yet reported, and a
// rebuild ends the query.
TEST(BoxTree, ChangesDuringAWalk) {
    TBoxTree tree;
    std::vector<TNode*> nodes;
    for (int i = 0; i < 64; ++i)
        nodes.push_back(tree.Insert({i, i, 0, 0}, nullptr));
    tree.Rebuild();
    const TNode* pending = tree.Insert({1000, 1000, 0, 0}, nullptr);
    // Nodes removed while the walk is under way are not reported once they come up.
    std::vector<const TNode*> order;
    auto handle = tree.BeginQuery({-1, 2000, -1, 1});
    for (TNode* n = tree.Next(handle); n; n = tree.Next(handle)) {
        order.push_back(n);
        if (order.size() == 1)
            for (int i = 0; i < 64; i += 2)
                tree.Remove(nodes[static_cast<std::size_t>(i)]);
    }
    tree.EndQuery(handle);
    // The first node is reported before the removals. If its x is even, it comes on top of the 32
    // odd survivors and the pending box, 34 in all; if it is odd, it is one of the 32, and the
    // total is 33.
    ASSERT_EQ(order.size(), 1u + 32u + 1u - (order[0]->Box.x0 % 2 == 1 ? 1u : 0u));
    EXPECT_EQ(order.back(), pending);
    // Leaves out the first report, which may be even, and the last, which is the pending box at x
    // = 1000.
    for (std::size_t i = 1; i + 1 < order.size(); ++i)
        EXPECT_EQ(order[i]->Box.x0 % 2, 1) << i;

    // A node inserted after the last tree node was reported is not part of that walk; a rebuild
    // ends it.
    TBoxTree one;
    one.Insert({0, 0, 0, 0}, nullptr);
    one.Rebuild();
    handle = one.BeginQuery({0, 0, 0, 0});
    ASSERT_NE(one.Next(handle), nullptr);
    // This box matches the query too, but the walk had already passed on to an empty pending list.
    one.Insert({0, 0, 0, 0}, nullptr);
    EXPECT_EQ(one.Next(handle), nullptr);
    one.EndQuery(handle);
    handle = one.BeginQuery({0, 0, 0, 0});
    ASSERT_NE(one.Next(handle), nullptr);
    one.Rebuild();
    // Both boxes are in the tree now and match, yet the old handle reports nothing; EndQuery must
    // still accept it.
    EXPECT_EQ(one.Next(handle), nullptr);
    one.EndQuery(handle);
}
