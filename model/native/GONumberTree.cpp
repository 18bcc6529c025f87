/*
 * Edits a PDF number tree directly in its dictionaries, with no copy of the pairs kept in memory.
 * The public calls start a fresh visited set and recurse from the root, and Enter guards each step
 * down. Insert and Remove change one leaf and then repair /Limits on the way back up. An overfull
 * node hands its tail to a new sibling, which InsertInto returns so that the level above can link
 * it in. Insert handles the case where the root itself was split.
 */
#include "model/native/GONumberTree.h"

#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GANumber.h"

namespace {

GANumber NumberTreeNumber(const GADoc& doc, int32_t value) {
    return GANumber(doc, value, GAObjectImp::kCreateDirect);
}

int32_t NumberTreeKey(const GAArray& nums, int32_t index) {
    return GANumber(nums.Get(index)).GetInt();
}

// Pairs of a /Nums array; a key left without its value at the end is no pair.
int32_t NumberTreePairCount(const GAArray& nums) {
    return nums.GetCount() / 2;
}

// Moves the last `count` elements of one array, in order, to the end of another. A direct
// element belongs to one container at a time: it leaves the first before it joins the second.
void MoveNumberTreeTail(const GAArray& from, const GAArray& to, int32_t count) {
    // The index stays at start while the array shrinks, since each removal moves the next element
    // into that place. With 202 elements and a count of 100, element 102 is taken a hundred times
    // and the order is kept.
    const int32_t start = from.GetCount() - count;
    while (from.GetCount() > start) {
        const GAObject element = from.Get(start);
        from.RemoveAt(start);
        to.Append(element);
    }
}

bool HasLimitsArray(const GADict& node) {
    return node.Get("Limits").GetType() == GAObjectImp::kArray;
}

} // namespace

GONumberTree::GONumberTree(const GADict& root) : mRoot(root) {
    if (!mRoot.HasKey("Nums") && !mRoot.HasKey("Kids"))
        mRoot.Put("Nums", GAArray(mRoot.GetDoc(), GAObjectImp::kCreateDirect));
}

// Called first for each node on a walk. Depths 0 to 64 pass and 65 throws. The set covers the
// whole walk and not just the path from the root, so a node listed under two parents also throws
// when it is met the second time.
void GONumberTree::Enter(const GADict& node, int32_t depth, Visited& visited) {
    if (depth > kMaxDepth || !visited.insert(node.GetImp()).second)
        throw GAExWrongObjectType();
}

bool GONumberTree::IsIntermediate(const GADict& node) {
    return node.Get("Kids").GetType() == GAObjectImp::kArray;
}

// Tells RemoveFrom whether a kid can be dropped. A leaf whose /Nums is missing or no array counts
// as empty.
bool GONumberTree::IsEmptyNode(const GADict& node) {
    if (IsIntermediate(node))
        return node.GetArray("Kids").GetCount() == 0;
    const GAObject nums = node.Get("Nums");
    return nums.GetType() != GAObjectImp::kArray || GAArray(nums).GetCount() == 0;
}

GADict GONumberTree::NewNode(const GADoc& doc, bool withKids, bool withNums) {
    const GADict node(doc, GAObjectImp::kCreateIndirect);
    const GAArray limits(doc, GAObjectImp::kCreateDirect);
    // The zeros are placeholders. UpdateLimits skips nodes without a /Limits array, so the array
    // has to exist from the start, and callers run UpdateLimits once the node has its contents.
    limits.Append(NumberTreeNumber(doc, 0));
    limits.Append(NumberTreeNumber(doc, 0));
    node.Put("Limits", limits);
    if (withKids)
        node.Put("Kids", GAArray(doc, GAObjectImp::kCreateDirect));
    if (withNums)
        node.Put("Nums", GAArray(doc, GAObjectImp::kCreateDirect));
    return node;
}

// Goes down the first kid at each level to a leaf and reads the key there, without looking at the
// /Limits of the nodes between. An empty node answers 0.
int32_t GONumberTree::FirstKey(const GADict& node, int32_t depth, Visited& visited) {
    Enter(node, depth, visited);
    if (IsIntermediate(node)) {
        const GAArray kids = node.GetArray("Kids");
        return kids.GetCount() == 0 ? 0 : FirstKey(kids.GetDict(0), depth + 1, visited);
    }
    const GAArray nums = node.GetArray("Nums");
    return nums.GetCount() == 0 ? 0 : NumberTreeKey(nums, 0);
}

int32_t GONumberTree::LastKey(const GADict& node, int32_t depth, Visited& visited) {
    Enter(node, depth, visited);
    if (IsIntermediate(node)) {
        const GAArray kids = node.GetArray("Kids");
        const int32_t count = kids.GetCount();
        return count == 0 ? 0 : LastKey(kids.GetDict(count - 1), depth + 1, visited);
    }
    const GAArray nums = node.GetArray("Nums");
    const int32_t pairs = NumberTreePairCount(nums);
    // With 3 pairs the keys sit at 0, 2 and 4, and 2 * 3 - 2 gives 4.
    return pairs == 0 ? 0 : NumberTreeKey(nums, 2 * pairs - 2);
}

// Derives both limits from the keys in the leaves, so it gives the right result only after the
// pairs or kids have been changed. A node without /Limits, as a root usually is, stays without.
void GONumberTree::UpdateLimits(const GADict& node) {
    if (!HasLimitsArray(node))
        return;
    const GAArray limits = node.GetArray("Limits");
    const GADoc doc = node.GetDoc();
    // Both walks pass this node, and often the same kids, so each needs its own set; with a shared
    // one the second walk would throw at once.
    Visited firstVisited;
    const int32_t first = FirstKey(node, 0, firstVisited);
    Visited lastVisited;
    const int32_t last = LastKey(node, 0, lastVisited);
    const GAObject least = limits.Get(0);
    // An element that already holds the right number is left alone; one that is no number is
    // replaced.
    if (least.GetType() != GAObjectImp::kNumber || GANumber(least).GetInt() != first)
        limits.Put(0, NumberTreeNumber(doc, first));
    const GAObject greatest = limits.Get(1);
    if (greatest.GetType() != GAObjectImp::kNumber || GANumber(greatest).GetInt() != last)
        limits.Put(1, NumberTreeNumber(doc, last));
}

// How far the key lies outside the node's limits, 0 when inside. For limits [10 20], key 25 gives
// 5 and key 7 gives 3. The arithmetic is in 64 bits because the difference of two 32-bit keys can
// overflow 32 bits. A node without /Limits answers 0, so InsertInto takes it as a match.
int64_t GONumberTree::Distance(const GADict& node, int32_t key) {
    if (!HasLimitsArray(node))
        return 0;
    const GAArray limits = node.GetArray("Limits");
    const int64_t least = GANumber(limits.Get(0)).GetInt();
    const int64_t greatest = GANumber(limits.Get(1)).GetInt();
    if (key > greatest)
        return key - greatest;
    if (key < least)
        return least - key;
    return 0;
}

// Lets a search skip a whole subtree. Without /Limits nothing can be ruled out, so the node is
// searched.
bool GONumberTree::OutsideLimits(const GADict& node, int32_t key) {
    if (!HasLimitsArray(node))
        return false;
    const GAArray limits = node.GetArray("Limits");
    return key < GANumber(limits.Get(0)).GetInt() || key > GANumber(limits.Get(1)).GetInt();
}

bool GONumberTree::Lookup(int32_t key, GAObject& value) const {
    value = GAObject();
    Visited visited;
    return LookupIn(mRoot, key, value, 0, visited);
}

// Tries the kids in order and leaves those whose limits exclude the key after one check. The pairs
// of a leaf are scanned from first to last, so with a duplicate key the first one wins.
bool GONumberTree::LookupIn(const GADict& node, int32_t key, GAObject& value, int32_t depth,
                            Visited& visited) {
    Enter(node, depth, visited);
    if (OutsideLimits(node, key))
        return false;
    if (IsIntermediate(node)) {
        const GAArray kids = node.GetArray("Kids");
        for (int32_t i = 0; i < kids.GetCount(); ++i)
            if (LookupIn(kids.GetDict(i), key, value, depth + 1, visited))
                return true;
        return false;
    }
    const GAArray nums = node.GetArray("Nums");
    const int32_t pairs = NumberTreePairCount(nums);
    for (int32_t i = 0; i < pairs; ++i) {
        if (NumberTreeKey(nums, 2 * i) == key) {
            // Value positions are odd: pair i has its key at 2 * i and its value right after it.
            value = nums.Get(2 * i + 1);
            return true;
        }
    }
    return false;
}

void GONumberTree::GetKeys(GTable<int32_t>& keys) const {
    keys.RemoveAll();
    Visited visited;
    KeysOf(mRoot, keys, 0, visited);
}

void GONumberTree::KeysOf(const GADict& node, GTable<int32_t>& keys, int32_t depth,
                          Visited& visited) {
    Enter(node, depth, visited);
    if (IsIntermediate(node)) {
        const GAArray kids = node.GetArray("Kids");
        for (int32_t i = 0; i < kids.GetCount(); ++i)
            KeysOf(kids.GetDict(i), keys, depth + 1, visited);
        return;
    }
    const GAArray nums = node.GetArray("Nums");
    for (int32_t i = 0; i < nums.GetCount(); i += 2)
        keys.Append(NumberTreeKey(nums, i));
}

void GONumberTree::Insert(int32_t key, const GAObject& value) {
    Visited visited;
    const GADict split = InsertInto(mRoot, key, value, 0, visited);
    // An invalid or null handle means that the root did not split.
    if (split.IsValid() && !split.IsNull()) {
        const GADoc doc = mRoot.GetDoc();
        if (IsIntermediate(mRoot)) {
            // An intermediate root keeps its first kids and takes the split node, which holds the
            // last ones, as its new last kid. Key order is kept, though leaves can then lie at
            // different depths.
            mRoot.GetArray("Kids").Append(split);
        } else {
            // The root keeps its place: its pairs move into a first kid beside the split one.
            const GADict first = NewNode(doc, false, true);
            const GAArray rootNums = mRoot.GetArray("Nums");
            // The root has already given its last pairs to the split node; all that remain move
            // here, so first comes before split in /Kids.
            MoveNumberTreeTail(rootNums, first.GetArray("Nums"), rootNums.GetCount());
            // Has to go, or the root would carry /Nums and /Kids at once.
            mRoot.Remove("Nums");
            UpdateLimits(first);
            const GAArray kids(doc, GAObjectImp::kCreateDirect);
            kids.Append(first);
            kids.Append(split);
            mRoot.Put("Kids", kids);
        }
        UpdateLimits(mRoot);
    }
}

// Goes down to one leaf, places the pair there and, on the way back, links in a kid's split
// sibling, renews the limits and splits this node if it is now too full.
GADict GONumberTree::InsertInto(const GADict& node, int32_t key, const GAObject& value,
                                int32_t depth, Visited& visited) {
    Enter(node, depth, visited);
    const GADoc doc = node.GetDoc();
    if (IsIntermediate(node)) {
        const GAArray kids = node.GetArray("Kids");
        const int32_t count = kids.GetCount();
        // Reached, for instance, after RemoveFrom has dropped the last kid of the root.
        if (count == 0) {
            // Nothing to choose from: the pair starts a leaf of its own.
            const GADict leaf = NewNode(doc, false, true);
            const GAArray nums = leaf.GetArray("Nums");
            nums.Append(NumberTreeNumber(doc, key));
            nums.Append(value);
            UpdateLimits(leaf);
            kids.Append(leaf);
        } else {
            int32_t best = 0;
            // -1 means that no kid has been measured yet; real distances are never negative.
            int64_t bestDistance = -1;
            for (int32_t i = 0; i < count; ++i) {
                const int64_t distance = Distance(kids.GetDict(i), key);
                // Strictly less, so the earlier kid wins a tie. For limits [1 10] and [20 30], key
                // 15 is 5 away from both and goes to the end of the first; key 18 is 8 and 2 away
                // and goes to the front of the second. Order holds either way.
                if (bestDistance < 0 || distance < bestDistance) {
                    best = i;
                    bestDistance = distance;
                }
                if (distance == 0)
                    break;
            }
            const GADict split = InsertInto(kids.GetDict(best), key, value, depth + 1, visited);
            if (split.IsValid() && !split.IsNull())
                kids.Insert(best + 1, split);
        }
    } else {
        const GAArray nums = node.GetArray("Nums");
        const int32_t pairs = NumberTreePairCount(nums);
        // A last key without a value would shift the pairing: appending to [1 a 5] would make the
        // new key the value of 5.
        if (nums.GetCount() != 2 * pairs)
            throw GAExWrongObjectType();
        bool placed = false;
        for (int32_t i = 0; i < pairs && !placed; ++i) {
            const int32_t existing = NumberTreeKey(nums, 2 * i);
            if (existing == key) {
                nums.Put(2 * i + 1, value);
                placed = true;
            } else if (existing > key) {
                // Inserting 5 into [2 a 8 b] stops at 8, puts the key at index 2 and the value at
                // 3, and gives [2 a 5 v 8 b].
                nums.Insert(2 * i, NumberTreeNumber(doc, key));
                nums.Insert(2 * i + 1, value);
                placed = true;
            }
        }
        if (!placed) {
            nums.Append(NumberTreeNumber(doc, key));
            nums.Append(value);
        }
    }
    // Done before the split check, so limits are right when the node stays whole; SplitIfFull
    // renews them for both halves otherwise.
    UpdateLimits(node);
    return SplitIfFull(node);
}

// Acts at 101 entries: the last 50 move to the sibling and 51 stay. The caller must link the
// returned node into a parent, or its entries are lost to the tree.
GADict GONumberTree::SplitIfFull(const GADict& node) {
    const GADoc doc = node.GetDoc();
    if (IsIntermediate(node)) {
        const GAArray kids = node.GetArray("Kids");
        if (kids.GetCount() <= kMaxEntries)
            return GADict();
        const GADict sibling = NewNode(doc, true, false);
        MoveNumberTreeTail(kids, sibling.GetArray("Kids"), kSplitEntries);
        UpdateLimits(node);
        UpdateLimits(sibling);
        return sibling;
    }
    const GAArray nums = node.GetArray("Nums");
    if (NumberTreePairCount(nums) <= kMaxEntries)
        return GADict();
    const GADict sibling = NewNode(doc, false, true);
    // Counted in array elements, two for each pair, unlike the kids above.
    MoveNumberTreeTail(nums, sibling.GetArray("Nums"), 2 * kSplitEntries);
    UpdateLimits(node);
    UpdateLimits(sibling);
    return sibling;
}

bool GONumberTree::Remove(int32_t key) {
    Visited visited;
    return RemoveFrom(mRoot, key, 0, visited);
}

// Removes the first pair found under the key. On the way back each level drops a kid that has
// become empty, so a chain of emptied nodes goes too; the root stays, even with no kids left.
bool GONumberTree::RemoveFrom(const GADict& node, int32_t key, int32_t depth, Visited& visited) {
    Enter(node, depth, visited);
    if (OutsideLimits(node, key))
        return false;
    if (IsIntermediate(node)) {
        const GAArray kids = node.GetArray("Kids");
        for (int32_t i = 0; i < kids.GetCount(); ++i) {
            const GADict kid = kids.GetDict(i);
            if (!RemoveFrom(kid, key, depth + 1, visited))
                continue;
            // Has to come before UpdateLimits, which would otherwise take a limit of 0 from an
            // empty first or last kid.
            if (IsEmptyNode(kid))
                kids.RemoveAt(i);
            UpdateLimits(node);
            return true;
        }
        return false;
    }
    const GAArray nums = node.GetArray("Nums");
    const int32_t pairs = NumberTreePairCount(nums);
    for (int32_t i = 0; i < pairs; ++i) {
        if (NumberTreeKey(nums, 2 * i) == key) {
            // The value goes first; removing the key first would move the value down to index 2 *
            // i.
            nums.RemoveAt(2 * i + 1);
            nums.RemoveAt(2 * i);
            UpdateLimits(node);
            return true;
        }
    }
    return false;
}
