// Number trees edited in place: insertion order, replacement, the split of a full leaf root,
// Limits kept where they exist, removal of emptied kids, lookups that skip kids by their
// limits, malformed trees (loops, depth, wrong kinds) and an intermediate node without kids.
#include "model/native/GONumberTree.h"

#include "core/containers/GTable.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAString.h"
#include "tests/model/GOFactoryFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gonumbertreetest {

// The helpers build nodes in the fixture's document and turn them back into int vectors for
// comparison. A GADict here is a handle: a test keeps the one it put into the tree and sees
// through it what the tree later changed in that node.
class GONumberTreeTest : public GOFactoryFixture {
protected:
    GANumber Num(double value) { return GANumber(mDoc, value, GAObjectImp::kCreateDirect); }
    GAArray NumArray(std::initializer_list<double> values) {
        GAArray array(mDoc, GAObjectImp::kCreateDirect);
        for (double value : values)
            array.Append(Num(value));
        return array;
    }
    // A leaf with the keys, each holding its key times 10, and Limits when asked.
    GADict Leaf(std::initializer_list<int> keys, bool limits) {
        // Keys must be given in ascending order, since they are written as they come and the
        // limits are taken from the first and last. Leaf({20, 30}, true) gives Nums [20 200 30
        // 300] and Limits [20 30].
        GADict leaf(mDoc, GAObjectImp::kCreateIndirect);
        GAArray nums(mDoc, GAObjectImp::kCreateDirect);
        for (int key : keys) {
            nums.Append(Num(key));
            nums.Append(Num(key * 10));
        }
        leaf.Put("Nums", nums);
        // An empty list has no first or last key to read, so such a leaf gets no Limits even when
        // they are asked for.
        if (limits && keys.size() > 0)
            leaf.Put("Limits", NumArray({double(*keys.begin()), double(*(keys.end() - 1))}));
        return leaf;
    }
    // Collects the keys of the whole tree through its own traversal, whereas NumsOf reads the raw
    // array of a single node.
    static std::vector<int> Keys(const GONumberTree& tree) {
        GTable<int32_t> keys;
        tree.GetKeys(keys);
        std::vector<int> out;
        for (int32_t i = 0; i < keys.GetCount(); ++i)
            out.push_back(keys[i]);
        return out;
    }
    static std::vector<int> Limits(const GADict& node) {
        const GAArray limits = node.GetArray("Limits");
        return {limits.GetNumber(0).GetInt(), limits.GetNumber(1).GetInt()};
    }
    // Keys sit at even positions and their values at the odd ones after them.
    static std::vector<int> NumsOf(const GADict& node) {
        const GAArray nums = node.GetArray("Nums");
        std::vector<int> out;
        for (int32_t i = 0; i < nums.GetCount(); ++i)
            out.push_back(nums.GetNumber(i).GetInt());
        return out;
    }
};

TEST_F(GONumberTreeTest, AnEmptyRootGetsNumsAndKeysGoInOrder) {
    const GADict root(mDoc, GAObjectImp::kCreateIndirect);
    GONumberTree tree(root);
    // Nothing has been inserted yet, so it is the constructor that gives an empty root its Nums
    // array.
    ASSERT_EQ(root.Get("Nums").GetType(), GAObjectImp::kArray);
    EXPECT_TRUE(root.GetArray("Nums").IsDirect());
    EXPECT_TRUE(Keys(tree).empty());
    for (int key : {5, 1, 3})
        tree.Insert(key, Num(key * 100));
    EXPECT_EQ(NumsOf(root), (std::vector<int>{1, 100, 3, 300, 5, 500}));
    EXPECT_FALSE(root.HasKey("Limits"));

    // Inserting an existing key replaces its value in place: the array keeps its six entries, and
    // only 300 becomes 7.
    tree.Insert(3, Num(7));
    EXPECT_EQ(NumsOf(root), (std::vector<int>{1, 100, 3, 7, 5, 500}));

    GAObject value;
    EXPECT_TRUE(tree.Lookup(5, value));
    EXPECT_EQ(GANumber(value).GetInt(), 500);
    EXPECT_FALSE(tree.Lookup(4, value));
    // The value still held 500 from the lookup before; a miss resets it to null.
    EXPECT_TRUE(value.IsNull());
}

TEST_F(GONumberTreeTest, The101stPairSplitsALeafRootIntoTwoKids) {
    const GADict root(mDoc, GAObjectImp::kCreateIndirect);
    GONumberTree tree(root);
    for (int key = 1; key <= 101; ++key)
        tree.Insert(key, Num(key));
    // The root stays the same object but changes from a leaf to an intermediate node: its pairs
    // move into new kids, and Nums gives way to Kids. The root has no Limits in either form.
    EXPECT_FALSE(root.HasKey("Nums"));
    EXPECT_FALSE(root.HasKey("Limits"));
    const GAArray kids = root.GetArray("Kids");
    ASSERT_EQ(kids.GetCount(), 2);
    const GADict first = kids.GetDict(0);
    const GADict second = kids.GetDict(1);
    // The counts are array entries, two for each pair: 102 entries are 51 pairs (keys 1 to 51) and
    // 100 entries are 50 pairs (keys 52 to 101). The odd pair ends up in the first kid.
    EXPECT_EQ(first.GetArray("Nums").GetCount(), 102);
    EXPECT_EQ(second.GetArray("Nums").GetCount(), 100);
    EXPECT_EQ(Limits(first), (std::vector<int>{1, 51}));
    EXPECT_EQ(Limits(second), (std::vector<int>{52, 101}));
    std::vector<int> expected;
    for (int key = 1; key <= 101; ++key)
        expected.push_back(key);
    EXPECT_EQ(Keys(tree), expected);
}

TEST_F(GONumberTreeTest, InsertChoosesTheNearestKidAndKeepsLimits) {
    const GADict root(mDoc, GAObjectImp::kCreateIndirect);
    const GADict low = Leaf({1, 5}, true);
    const GADict high = Leaf({20, 30}, true);
    root.Put("Kids", GAArray(mDoc, GAObjectImp::kCreateDirect));
    root.GetArray("Kids").Append(low);
    root.GetArray("Kids").Append(high);
    GONumberTree tree(root);

    struct Case {
        int key;
        const GADict* target;
        std::vector<int> limits;
    };
    // The cases share one tree and depend on their order, because each insertion may widen the
    // limits that the next is measured against. Key 13 is 6 above low only because 7 went in
    // first; against the original upper limit of 5 it would be 8 away, and high, 7 away, would
    // win.
    const Case cases[] = {
        {7, &low, {1, 7}},     // 2 above low, 13 below high
        {13, &low, {1, 13}},   // 6 against 7
        {17, &high, {17, 30}}, // 4 against 3
        {0, &low, {0, 13}},    // below every kid
        {15, &low, {0, 15}},   // 2 against 2: the first kid
        {25, &high, {17, 30}}, // inside high's limits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        tree.Insert(c.key, Num(c.key * 10));
        const std::vector<int> nums = NumsOf(*c.target);
        bool found = false;
        // Steps by two to compare keys only, never values.
        for (size_t i = 0; i < nums.size(); i += 2)
            found = found || nums[i] == c.key;
        EXPECT_TRUE(found);
        EXPECT_EQ(Limits(*c.target), c.limits);
    }
    EXPECT_EQ(Keys(tree), (std::vector<int>{0, 1, 5, 7, 13, 15, 17, 20, 25, 30}));
    EXPECT_FALSE(root.HasKey("Limits"));
}

TEST_F(GONumberTreeTest, AKidWithoutLimitsNeverGetsThem) {
    const GADict root(mDoc, GAObjectImp::kCreateIndirect);
    const GADict bare = Leaf({40}, false);
    root.Put("Kids", GAArray(mDoc, GAObjectImp::kCreateDirect));
    root.GetArray("Kids").Append(bare);
    GONumberTree tree(root);
    // One key above and one below the existing 40 would each move a limit if the kid had any. As
    // the only kid it takes both.
    tree.Insert(45, Num(1));
    tree.Insert(2, Num(1));
    EXPECT_EQ(NumsOf(bare), (std::vector<int>{2, 1, 40, 400, 45, 1}));
    EXPECT_FALSE(bare.HasKey("Limits"));
    // Removal is the other path that updates limits, and it must not add them either.
    EXPECT_TRUE(tree.Remove(40));
    EXPECT_FALSE(bare.HasKey("Limits"));
}

TEST_F(GONumberTreeTest, LookupSkipsAKidByItsLimits) {
    const GADict root(mDoc, GAObjectImp::kCreateIndirect);
    // The kid holds key 5, but its Limits say 10 to 20: a lookup of 5 never enters it.
    GADict kid = Leaf({5, 15}, false);
    // The limits are set by hand because Leaf would derive correct ones, 5 to 15, from the keys.
    kid.Put("Limits", NumArray({10, 20}));
    root.Put("Kids", GAArray(mDoc, GAObjectImp::kCreateDirect));
    root.GetArray("Kids").Append(kid);
    GONumberTree tree(root);
    GAObject value;
    EXPECT_FALSE(tree.Lookup(5, value));
    EXPECT_TRUE(tree.Lookup(15, value));
    EXPECT_EQ(GANumber(value).GetInt(), 150);
    // Remove trusts the limits as Lookup does: key 5 is in Nums, yet it counts as absent.
    EXPECT_FALSE(tree.Remove(5));
}

TEST_F(GONumberTreeTest, RemovingTheLastKeyOfAKidRemovesTheKid) {
    const GADict root(mDoc, GAObjectImp::kCreateIndirect);
    const GADict middle(mDoc, GAObjectImp::kCreateIndirect);
    middle.Put("Kids", GAArray(mDoc, GAObjectImp::kCreateDirect));
    middle.Put("Limits", NumArray({1, 9}));
    middle.GetArray("Kids").Append(Leaf({1, 2}, true));
    middle.GetArray("Kids").Append(Leaf({9}, true));
    root.Put("Kids", GAArray(mDoc, GAObjectImp::kCreateDirect));
    root.GetArray("Kids").Append(middle);
    GONumberTree tree(root);

    // Key 4 lies within the middle node's limits of 1 to 9 but in neither leaf's, so the search
    // goes down one level and must leave both kids in place.
    EXPECT_FALSE(tree.Remove(4));
    EXPECT_EQ(middle.GetArray("Kids").GetCount(), 2);
    EXPECT_TRUE(tree.Remove(9));
    EXPECT_EQ(middle.GetArray("Kids").GetCount(), 1);
    // Dropping the emptied leaf also shrinks the parent's limits, from 1 to 9 down to 1 to 2, the
    // range of the leaf that remains.
    EXPECT_EQ(Limits(middle), (std::vector<int>{1, 2}));
    EXPECT_TRUE(tree.Remove(1));
    EXPECT_TRUE(tree.Remove(2));
    // Both levels emptied: the middle node goes, the root stays an intermediate node.
    EXPECT_EQ(root.GetArray("Kids").GetCount(), 0);
    EXPECT_TRUE(Keys(tree).empty());
    // An intermediate node without kids takes a new leaf for the next key.
    tree.Insert(12, Num(1));
    ASSERT_EQ(root.GetArray("Kids").GetCount(), 1);
    // A leaf with a single key has it as both its lower and upper limit.
    EXPECT_EQ(Limits(root.GetArray("Kids").GetDict(0)), (std::vector<int>{12, 12}));
    EXPECT_EQ(Keys(tree), (std::vector<int>{12}));
}

TEST_F(GONumberTreeTest, MalformedTreesEndWithTheWrongTypeError) {
    struct Case {
        const char* name;
        GADict root;
    };
    std::vector<Case> cases;
    {
        // A kid whose Kids come back to the root.
        GADict root(mDoc, GAObjectImp::kCreateIndirect);
        GADict kid(mDoc, GAObjectImp::kCreateIndirect);
        kid.Put("Kids", GAArray(mDoc, GAObjectImp::kCreateDirect));
        // No node in this loop or in the chain below has Limits, so a search for key 1 can't be
        // turned away early and has to go down until the tree stops it.
        kid.GetArray("Kids").Append(root);
        root.Put("Kids", GAArray(mDoc, GAObjectImp::kCreateDirect));
        root.GetArray("Kids").Append(kid);
        cases.push_back({"loop", root});
    }
    {
        // A chain of single kids deeper than the bound.
        GADict root(mDoc, GAObjectImp::kCreateIndirect);
        GADict node = root;
        for (int i = 0; i < GONumberTree::kMaxDepth + 5; ++i) {
            GADict kid(mDoc, GAObjectImp::kCreateIndirect);
            node.Put("Kids", GAArray(mDoc, GAObjectImp::kCreateDirect));
            node.GetArray("Kids").Append(kid);
            // Only the local handle moves down to the new kid; root still refers to the top of the
            // chain, which is what the case stores.
            node = kid;
        }
        // The chain ends in a well-formed leaf that holds key 1, so its depth is the only reason
        // for the error.
        node.Put("Nums", NumArray({1, 1}));
        cases.push_back({"deep", root});
    }
    {
        GADict root(mDoc, GAObjectImp::kCreateIndirect);
        root.Put("Kids", NumArray({1, 2}));
        cases.push_back({"kids that are no dictionaries", root});
    }
    {
        GADict root(mDoc, GAObjectImp::kCreateIndirect);
        GAArray nums(mDoc, GAObjectImp::kCreateDirect);
        // The string takes the place of a key, at an even position; the number after it is a valid
        // value.
        nums.Append(GAString(mDoc, GBuffer("one"), GAObjectImp::kCreateDirect));
        nums.Append(Num(1));
        root.Put("Nums", nums);
        cases.push_back({"a key that is no number", root});
    }
    {
        GADict root(mDoc, GAObjectImp::kCreateIndirect);
        root.Put("Nums", Num(3));
        cases.push_back({"Nums that is no array", root});
    }
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The constructor stands outside the EXPECT_THROW checks, so it has to accept each
        // malformed root without throwing; the error may come only from the operations.
        GONumberTree tree(c.root);
        GTable<int32_t> keys;
        GAObject value;
        EXPECT_THROW(tree.GetKeys(keys), GAExWrongObjectType);
        EXPECT_THROW(tree.Lookup(1, value), GAExWrongObjectType);
        // All four calls use the same tree, so a failed insertion must leave it malformed enough
        // for the removal after it to throw too.
        EXPECT_THROW(tree.Insert(1, Num(1)), GAExWrongObjectType);
        EXPECT_THROW(tree.Remove(1), GAExWrongObjectType);
    }
}

} // namespace gonumbertreetest
