/*
 * Checks an AVL tree of int pointers against a std::set that receives the same changes. CheckTree
 * reads the nodes through the child links and again through the Next ring, and both walks must
 * give the set's keys. Other tests pin down exact roots, node identities, comparison counts and
 * pool counts, or run two trees side by side and compare their shapes. The tree refers to keys by
 * address, so their storage must not move while the tree is in use. The block source and the
 * shortcut switches are set outside any one tree, so a test that changes one puts it back.
 */
#include "graphics/planarmap/ADTAVLTree.h"

#include "graphics/geometry/ADTBlockMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <iterator>
#include <map>
#include <new>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

struct IntTree : ADT::TAVLTree<int, int> {
    using TAVLTree::TAVLTree;
    int compares = 0;
    int32_t Compare(int* a, int* b) override {
        // Counting here lets a test prove that a hint saved a search, which the resulting tree
        // alone would not show.
        ++compares;
        // Comparing instead of subtracting gives the right sign even for ints whose difference
        // would overflow.
        return *a < *b ? -1 : (*a > *b ? 1 : 0);
    }
};

using TNode = IntTree::TNode;

// Checks parents, heights, balance and the ring against the in-order walk; returns the keys.
int CheckSubtree(const IntTree& tree, TNode* n, TNode* parent, std::vector<int>& keys) {
    // The tree marks a missing child, and the parent of the root, with this sentinel node rather
    // than a null pointer. Its height counts as -1, so a leaf comes out as max(-1, -1) + 1 = 0.
    TNode* nil = tree.GetNil();
    if (n == nil)
        return -1;
    EXPECT_EQ(n->Parent, parent);
    const int hl = CheckSubtree(tree, n->Left, n, keys);
    // Taking the key between the two recursive calls yields ascending keys exactly when the nodes
    // are in search order.
    keys.push_back(*n->Key_);
    const int hr = CheckSubtree(tree, n->Right, n, keys);
    EXPECT_LE(std::abs(hl - hr), 1) << "unbalanced at " << *n->Key_;
    EXPECT_EQ(n->Height, std::max(hl, hr) + 1) << "height at " << *n->Key_;
    return n->Height;
}

void CheckTree(const IntTree& tree, const std::set<int>& expected) {
    std::vector<int> keys;
    CheckSubtree(tree, tree.GetRoot(), tree.GetNil(), keys);
    EXPECT_EQ(keys, std::vector<int>(expected.begin(), expected.end()));
    EXPECT_EQ(tree.Size(), static_cast<int>(expected.size()));
    std::vector<int> ring;
    TNode* nil = tree.GetNil();
    // The ring closes through the sentinel, so for the last node the Prev check below reads the
    // sentinel's own link.
    for (TNode* n = tree.First(); n != nil; n = n->Next) {
        EXPECT_EQ(n->Next->Prev, n);
        ring.push_back(*n->Key_);
        // A damaged ring might never reach the sentinel. Stopping one key past the expected count
        // ends the loop and still makes the comparison below fail.
        if (ring.size() > expected.size())
            break;
    }
    EXPECT_EQ(ring, keys);
    EXPECT_EQ(tree.First()->Prev, nil);
    // Heights are worked out from the sentinel's, so an insert or erase that wrote to it would
    // upset later balancing.
    EXPECT_EQ(nil->Height, -1);
}

void* RefuseBlock(std::size_t) {
    return nullptr;
}

} // namespace

TEST(AVLTree, FirstInsertAndEqualKeys) {
    IntTree tree;
    int keys[] = {5, 5};
    TNode* n = tree.Insert(&keys[0], nullptr);
    EXPECT_EQ(tree.GetRoot(), n);
    EXPECT_EQ(tree.First(), n);
    EXPECT_EQ(tree.Last(), n);
    EXPECT_EQ(n->Height, 0);
    // An equal key adds no node: the existing one comes back, still pointing at the first key's
    // storage.
    EXPECT_EQ(tree.Insert(&keys[1], nullptr), n);
    EXPECT_EQ(n->Key_, &keys[0]);
    EXPECT_EQ(tree.Size(), 1);
}

TEST(AVLTree, RotationsOnIncreasingAndDecreasingRuns) {
    struct Case {
        const char* name;
        std::vector<int> order;
        int root;
    } cases[] = {
        {"single left", {1, 2, 3}, 2},
        {"single right", {3, 2, 1}, 2},
        {"double left-right", {3, 1, 2}, 2},
        {"double right-left", {1, 3, 2}, 2},
        {"seven ascending", {1, 2, 3, 4, 5, 6, 7}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IntTree tree;
        std::deque<int> storage(c.order.begin(), c.order.end());
        std::set<int> expected;
        for (int& k : storage) {
            tree.Insert(&k, nullptr);
            expected.insert(k);
            // Checking after every insert catches a bad rotation at the step that made it, before
            // later ones can hide it.
            CheckTree(tree, expected);
        }
        EXPECT_EQ(*tree.GetRoot()->Key_, c.root);
    }
}

TEST(AVLTree, ErasingTheRootOfThreeNodesPromotesThePredecessor) {
    IntTree tree;
    int keys[] = {2, 1, 3};
    TNode* root = tree.Insert(&keys[0], nullptr);
    TNode* left = tree.Insert(&keys[1], nullptr);
    tree.Insert(&keys[2], nullptr);
    tree.Erase(root);
    // The predecessor's own node must take the root's place. Copying its key into the old root
    // would leave pointers such as left dangling.
    EXPECT_EQ(tree.GetRoot(), left);
    EXPECT_EQ(left->Height, 1);
    CheckTree(tree, {1, 3});
}

TEST(AVLTree, InsertFromHintsAndFindBelow) {
    IntTree tree;
    std::deque<int> keys = {10, 20, 30, 40, 50};
    std::vector<TNode*> nodes;
    for (int& k : keys)
        nodes.push_back(tree.Insert(&k, nullptr));
    int k25 = 25;
    // Drops the comparisons spent building the tree, so that only the hinted insert is counted.
    tree.compares = 0;
    TNode* n25 = tree.InsertFrom(nodes[1], &k25);
    // Right after the hint: one comparison with the hint's successor.
    EXPECT_EQ(tree.compares, 1);
    EXPECT_EQ(n25->Prev, nodes[1]);
    EXPECT_EQ(n25->Next, nodes[2]);
    int k99 = 99;
    // The hint 40 is not next to 99, since 50 lies between, so the insert has to move on past the
    // hint's successor.
    TNode* n99 = tree.InsertFrom(nodes[3], &k99);
    EXPECT_EQ(tree.Last(), n99);
    int k40 = 40;
    // With no hint the whole tree is open to the search, and a key already present returns its
    // existing node.
    EXPECT_EQ(tree.InsertFrom(nullptr, &k40), nodes[3]);
    CheckTree(tree, {10, 20, 25, 30, 40, 50, 99});

    // FindBelow is strict: probe 10 finds nothing although 10 is stored, 11 finds 10, and 26 finds
    // 25.
    int probes[] = {5, 10, 11, 26, 1000};
    int* below[] = {nullptr, nullptr, &keys[0], &k25, &k99};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(probes[i]);
        TNode* found = tree.FindBelow(&probes[i]);
        EXPECT_EQ(found ? found->Key_ : nullptr, below[i]);
    }
}

TEST(AVLTree, RandomOperationsAgainstStdSet) {
    // A fixed seed repeats the same sequence on every run, so a failing step can be reproduced.
    std::mt19937 random(71);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        IntTree tree;
        std::set<int> expected;
        // Appending to a deque leaves references to its elements valid, which the key pointers
        // held by the tree rely on.
        std::deque<int> storage;
        std::vector<TNode*> byKey(200, nullptr);
        for (int step = 0; step < 600; ++step) {
            const int op = static_cast<int>(random() % 5);
            storage.push_back(static_cast<int>(random() % 200));
            int* key = &storage.back();
            if (op == 0) {
                TNode* n = tree.Insert(key, key);
                EXPECT_EQ(*n->Key_, *key);
                if (expected.insert(*key).second)
                    byKey[*key] = n;
                else
                    EXPECT_EQ(byKey[*key], n);
            } else if (op == 1) {
                // A hint below the key's place: any stored node with a smaller key, or none.
                auto it = expected.lower_bound(*key);
                TNode* hint = nullptr;
                if (it != expected.begin()) {
                    // Stepping back up to three keys gives hints that are near the right place but
                    // not always next to it.
                    const int steps = static_cast<int>(random() % 4);
                    auto h = std::prev(it);
                    for (int s = 0; s < steps && h != expected.begin(); ++s)
                        --h;
                    hint = byKey[*h];
                }
                TNode* n = tree.InsertFrom(hint, key, key);
                EXPECT_EQ(*n->Key_, *key);
                if (expected.insert(*key).second)
                    byKey[*key] = n;
                else
                    EXPECT_EQ(byKey[*key], n);
            } else if (op == 2) {
                // InsertBefore is told the place instead of searching for it, so a key already
                // stored is skipped here.
                if (expected.count(*key))
                    continue;
                auto it = expected.upper_bound(*key);
                // The place is the node of the first greater key. If there is none, the sentinel
                // stands for the position after the last node.
                TNode* position = it == expected.end() ? tree.GetNil() : byKey[*it];
                byKey[*key] = tree.InsertBefore(position, key, key);
                expected.insert(*key);
            } else if (op == 3) {
                TNode* found = tree.FindBelow(key);
                auto it = expected.lower_bound(*key);
                if (it == expected.begin())
                    EXPECT_EQ(found, nullptr);
                else
                    EXPECT_EQ(found, byKey[*std::prev(it)]);
            } else if (!expected.empty()) {
                auto it = expected.lower_bound(*key);
                // When no stored key is at or above the drawn one, the smallest is erased instead,
                // so this operation always removes a node from a non-empty tree.
                if (it == expected.end())
                    it = expected.begin();
                tree.Erase(byKey[*it]);
                // The slot is cleared before the set entry goes, because *it cannot be read after
                // the erase.
                byKey[*it] = nullptr;
                expected.erase(it);
            }
            CheckTree(tree, expected);
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

TEST(AVLTree, RefusedNodeLeavesTheTreeUnchangedAndBorrowedAllocatorsGetNodesBack) {
    IntTree tree;
    int keys[] = {1, 2};
    tree.Insert(&keys[0], nullptr);
    // The first block holds 256 nodes; fill it so the next insert needs a block.
    std::deque<int> more;
    // Keys 10 to 264 are 255 nodes, which with key 1 make 256.
    for (int i = 10; i < 265; ++i) {
        more.push_back(i);
        tree.Insert(&more.back(), nullptr);
    }
    ADT::TBlockSource previous = ADT::SetBlockSource(&RefuseBlock);
    EXPECT_THROW(tree.Insert(&keys[1], nullptr), std::bad_alloc);
    // The former source is restored before anything else can ask for a block.
    ADT::SetBlockSource(previous);
    EXPECT_EQ(tree.Size(), 256);
    EXPECT_EQ(tree.FindBelow(&keys[1])->Key_, &keys[0]);

    ADT::TFixedSizeAllocator shared(sizeof(TNode), 16);
    {
        IntTree borrowing(&shared);
        for (int& k : keys)
            borrowing.Insert(&k, nullptr);
        // Two of the 16 items are in use, one per key, so the sentinel does not come out of the
        // borrowed allocator.
        EXPECT_EQ(shared.FreeItems(), 14u);
    }
    // Destroying the borrowing tree must hand back both nodes, as the allocator lives on without
    // it.
    EXPECT_EQ(shared.FreeItems(), 16u);
}

namespace {

// A tree's shape in key order: each node's key, its parent's, children's and height, and the
// order in which its node's storage was first handed out by the tree's pool.
struct TTreeShape {
    // Each row holds seven numbers: key, parent, left, right, height, storage number and a 1 for
    // the root.
    std::vector<std::vector<int>> Nodes;
    bool operator==(const TTreeShape& o) const { return Nodes == o.Nodes; }
};

TTreeShape ShapeOf(const IntTree& tree, std::map<const TNode*, int>& storageOrder) {
    const TNode* nil = tree.GetNil();
    // The keys used with this are never negative, so -1 can stand for the sentinel.
    const auto keyOf = [nil](const TNode* n) { return n == nil ? -1 : *n->Key_; };
    const auto storageOf = [&storageOrder](const TNode* n) {
        // A new address gets the next number, while a known one keeps its own. Storage reused
        // after an erase therefore shows its old number, and two pools can be compared although
        // their addresses differ.
        return storageOrder.emplace(n, int(storageOrder.size())).first->second;
    };
    TTreeShape shape;
    for (const TNode* n = tree.First(); n != nil; n = n->Next)
        shape.Nodes.push_back({keyOf(n), keyOf(n->Parent), keyOf(n->Left), keyOf(n->Right),
                               n->Height, storageOf(n), n == tree.GetRoot() ? 1 : 0});
    return shape;
}

} // namespace

// Each switch of the trees' shortcuts off against all of them on: the same random inserts (from
// the root, from hints, before a known place) and erasures, with runs that rotate every way,
// leave both trees of the same shape at every step, their nodes handed out and taken back by
// their pools in the same order.
TEST(AVLTree, SwitchesGiveTheSameShapes) {
    struct TSwitch {
        const char* Name;
        void (*Set)(bool);
    };
    const TSwitch switches[] = {{"links on rotation", &ADT::TAVLTreeSwitches::SetLinksOnRotation},
                                {"own pool inline", &ADT::TAVLTreeSwitches::SetOwnPoolInline}};
    for (const TSwitch& sw : switches) {
        SCOPED_TRACE(sw.Name);
        std::mt19937 random(113);
        for (int round = 0; round < 6; ++round) {
            SCOPED_TRACE(round);
            IntTree general;
            IntTree fast;
            IntTree* trees[2] = {&general, &fast};
            std::map<const TNode*, int> storage[2];
            std::set<int> present;
            std::deque<int> keys;
            std::vector<TNode*> byKey[2] = {std::vector<TNode*>(300, nullptr),
                                            std::vector<TNode*>(300, nullptr)};
            // Rounds 0 and 1 grow by runs up and down first: every kind of rotation.
            const int range = round < 2 ? 300 : 60;
            for (int step = 0; step < 900; ++step) {
                int op = int(random() % 4);
                int key = int(random() % range);
                if (round < 2 && step < 200) {
                    op = 0;
                    // Round 0 closes in from both ends: 0, 299, 1, 298 and so on. Round 1 strides
                    // by 37 and wraps, so step 8 gives 296 and step 9 gives 33. Neither repeats a
                    // key within the 200 steps.
                    key = round == 0 ? (step % 2 ? 299 - step / 2 : step / 2) : (step * 37) % 300;
                }
                keys.push_back(key);
                int* k = &keys.back();
                for (int t = 0; t < 2; ++t) {
                    // Both trees obey the same switch, so it is set anew before each one's
                    // operation: off for general, on for fast.
                    sw.Set(t == 1);
                    IntTree& tree = *trees[t];
                    if (op == 0 && !present.count(key)) {
                        byKey[t][key] = tree.Insert(k, k);
                    } else if (op == 1 && !present.count(key)) {
                        auto it = present.lower_bound(key);
                        TNode* hint = it == present.begin() ? nullptr : byKey[t][*std::prev(it)];
                        byKey[t][key] = tree.InsertFrom(hint, k, k);
                    } else if (op == 2 && !present.count(key)) {
                        auto it = present.upper_bound(key);
                        TNode* position = it == present.end() ? tree.GetNil() : byKey[t][*it];
                        byKey[t][key] = tree.InsertBefore(position, k, k);
                    } else if (op == 3 && !present.empty()) {
                        auto it = present.lower_bound(key);
                        if (it == present.end())
                            it = present.begin();
                        tree.Erase(byKey[t][*it]);
                        byKey[t][*it] = nullptr;
                    }
                }
                // Switching back on comes before the assertions, which leave the test on failure
                // and would otherwise carry the off state into later tests.
                sw.Set(true);
                // The set changes only after both trees have acted, so both take the same branch
                // and choose the same neighbours. The erase below must pick its key by the same
                // rule as the loop above.
                if (op < 3)
                    present.insert(key);
                else if (!present.empty()) {
                    auto it = present.lower_bound(key);
                    present.erase(it == present.end() ? present.begin() : it);
                }
                const TTreeShape a = ShapeOf(general, storage[0]);
                const TTreeShape b = ShapeOf(fast, storage[1]);
                ASSERT_TRUE(a == b) << "step " << step;
                ASSERT_EQ(int(a.Nodes.size()), int(present.size()));
            }
            // One full check is enough here, since the last comparison showed that general has the
            // same shape.
            CheckTree(fast, present);
        }
    }
}
