#pragma once

#include "core/containers/GTable.h"
#include "pdf/objects/GADict.h"

#include <cstdint>
#include <unordered_set>

class GAArray;
class GAObjectImp;

// A PDF number tree edited in place: leaves hold /Nums [key value ...] in ascending key
// order, intermediate nodes /Kids, and every node the tree makes carries /Limits [least
// greatest]. A node above kMaxEntries pairs or kids after an insertion gives its last
// kSplitEntries to a new sibling; a split root keeps its place and becomes intermediate.
//
// Trees come from files: every walk keeps the nodes it passed and is bounded in depth, so a
// /Kids entry that comes back to a node, or a chain of nodes deeper than kMaxDepth, ends with
// GAExWrongObjectType. Kids that are no dictionaries, keys that are no numbers and a leaf
// without a /Nums array raise the same error.
class GONumberTree {
public:
    static constexpr int32_t kMaxEntries = 100;
    static constexpr int32_t kSplitEntries = 50;
    static constexpr int32_t kMaxDepth = 64;

    // An empty root (neither /Nums nor /Kids) gets an empty direct /Nums.
    explicit GONumberTree(const GADict& root);
    GONumberTree(const GONumberTree&) = delete;
    GONumberTree& operator=(const GONumberTree&) = delete;

    const GADict& GetRoot() const { return mRoot; }

    // The value stored under the key, unresolved; false (value the null object) when none.
    bool Lookup(int32_t key, GAObject& value) const;
    // Every key in tree order; the table is emptied first.
    void GetKeys(GTable<int32_t>& keys) const;
    // Puts the value under the key, replacing one that is there.
    void Insert(int32_t key, const GAObject& value);
    // True when a pair was removed.
    bool Remove(int32_t key);

private:
    // The nodes the current walk passed.
    using Visited = std::unordered_set<GAObjectImp*>;

    static void Enter(const GADict& node, int32_t depth, Visited& visited);
    static bool IsIntermediate(const GADict& node);
    static bool IsEmptyNode(const GADict& node);
    static GADict NewNode(const GADoc& doc, bool withKids, bool withNums);
    static int32_t FirstKey(const GADict& node, int32_t depth, Visited& visited);
    static int32_t LastKey(const GADict& node, int32_t depth, Visited& visited);
    static void UpdateLimits(const GADict& node);
    static int64_t Distance(const GADict& node, int32_t key);
    static bool OutsideLimits(const GADict& node, int32_t key);

    static bool LookupIn(const GADict& node, int32_t key, GAObject& value, int32_t depth,
                         Visited& visited);
    static void KeysOf(const GADict& node, GTable<int32_t>& keys, int32_t depth, Visited& visited);
    // Answers the node split off this one, or an empty handle.
    static GADict InsertInto(const GADict& node, int32_t key, const GAObject& value, int32_t depth,
                             Visited& visited);
    static bool RemoveFrom(const GADict& node, int32_t key, int32_t depth, Visited& visited);
    static GADict SplitIfFull(const GADict& node);

    GADict mRoot;
};
