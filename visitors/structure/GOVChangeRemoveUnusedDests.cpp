/*
 * Collects the destinations in use by walking the object graph from the catalog, then removes the
 * unreferenced ones from the two places that can define them. The /Dests dictionary is matched by
 * name, the tree under /Names by string bytes. The tree is pruned depth first: children report
 * whether they lost entries and whether they became empty, and the parent then unlinks empty
 * children and narrows its own /Limits. Collection has to be complete before the first removal.
 * Whatever was removed, the document gets a single report instance.
 */
#include "visitors/structure/GOVChangeRemoveUnusedDests.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAPartialProcessingStrategy.h"
#include "pdf/objects/GAString.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GAVGetUsedDests.h"

namespace {
namespace removeunuseddests {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kModificationFlags = 4;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kNameMessage = 492920;
const int32_t kRecordMessage = 4308496;
// Name trees of real files are a few levels deep; a deeper one is hostile.
const int32_t kMaxTreeDepth = 256;

// A direct string is copied into a new one; an indirect one stays the same reference.
GAObject LimitValueOf(const GAObject& value) {
    if (value.GetType() == GAObjectImp::kString && value.IsDirect())
        return GAString(value.GetDoc(), GAString(value).GetBytes(), GAObjectImp::kCreateDirect);
    return value;
}

// Rewrites /Limits just where the node already has such an array; it never adds one, so a node
// without it, as a tree root normally is, stays without.
void SetLimits(const GADict& node, const GAObject& low, const GAObject& high) {
    static const GName kLimits("Limits");
    const GAObject limits = node.Get(kLimits);
    if (limits.GetType() != GAObjectImp::kArray)
        return;
    const GAArray array(limits);
    // A direct string still sits in the /Names or /Limits array it was read from, so the limit
    // gets its own copy instead of placing one direct object in two containers.
    const GAObject first = LimitValueOf(low);
    const GAObject last = LimitValueOf(high);
    if (array.GetCount() >= 2) {
        array.Put(0, first);
        array.Put(1, last);
    } else {
        array.RemoveAll();
        array.Append(first);
        array.Append(last);
    }
}

bool FindKidsBoundKey(const GAArray& kids, bool last, int32_t depth, GSet<GAObjectImp*>& seen,
                      GAObject& out);

// Index of the last whole key-value pair's key, or -1 when the array holds no whole pair; a
// trailing key without a value is left where it is.
int32_t LastPairKeyIndex(const GAArray& pairs) {
    // With 5 entries, 5 / 2 - 1 = 1 and the key index is 2: its value is at 3 and entry 4 is the
    // leftover. With 0 or 1 entries the result is -2, so callers test for a negative number.
    return (pairs.GetCount() / 2 - 1) * 2;
}

// The first or last key held below the node: its /Limits when it has them, else its own pairs,
// else its kids'. False when nothing below the node holds a key.
bool FindBoundKey(const GADict& node, bool last, int32_t depth, GSet<GAObjectImp*>& seen,
                  GAObject& out) {
    static const GName kLimits("Limits");
    static const GName kKids("Kids");
    static const GName kNames("Names");
    // The seen set ends a search that runs into a loop, and the depth limit bounds the recursion
    // on a long chain of distinct nodes.
    if (depth > kMaxTreeDepth || !seen.Add(node.GetImp()))
        return false;
    // A child's /Limits can be used as they stand because PruneNode finishes the children before
    // it asks for the parent's bounds. An array with fewer than two entries is passed over and the
    // search goes on below.
    const GAObject limits = node.Get(kLimits);
    if (limits.GetType() == GAObjectImp::kArray && GAArray(limits).GetCount() >= 2) {
        out = GAArray(limits).Get(last ? 1 : 0);
        return true;
    }
    const GAObject kids = node.Get(kKids);
    if (kids.GetType() == GAObjectImp::kArray)
        return FindKidsBoundKey(GAArray(kids), last, depth, seen, out);
    const GAObject names = node.Get(kNames);
    if (names.GetType() != GAObjectImp::kArray)
        return false;
    const GAArray pairs(names);
    const int32_t lastKey = LastPairKeyIndex(pairs);
    if (lastKey < 0)
        return false;
    out = pairs.Get(last ? lastKey : 0);
    return true;
}

bool FindKidsBoundKey(const GAArray& kids, bool last, int32_t depth, GSet<GAObjectImp*>& seen,
                      GAObject& out) {
    const int32_t count = kids.GetCount();
    for (int32_t k = 0; k < count; ++k) {
        // The search for the last key walks from the end: with 3 kids it tries index 2, then 1,
        // then 0. A kid that holds no key is skipped in favour of its neighbour.
        const GAObject kid = kids.Get(last ? count - 1 - k : k);
        if (kid.GetType() == GAObjectImp::kDict &&
            FindBoundKey(GADict(kid), last, depth + 1, seen, out))
            return true;
    }
    return false;
}

// The used strings are a reference, so a key matched in one leaf is gone for the leaves handled
// after it. Visited nodes are told apart by object identity, not by content.
struct PruneState {
    GSet<GBuffer>& mUsed;
    GSet<GAObjectImp*> mVisited;
};

// Answers whether something was removed at or below the node. Empty is set just when a removal
// took the last entry, so a node that held nothing from the start answers false and its parent
// keeps it.
bool PruneNode(const GADict& node, PruneState& state, int32_t depth, bool& empty) {
    static const GName kKids("Kids");
    static const GName kNames("Names");
    empty = false;
    if (depth > kMaxTreeDepth || !state.mVisited.Add(node.GetImp()))
        return false;
    const GAObject kids = node.Get(kKids);
    if (kids.GetType() == GAObjectImp::kArray) {
        const GAArray array(kids);
        bool removed = false;
        // Going backwards keeps the indexes still to come valid after RemoveAt, and it also makes
        // the last occurrence of a key the one that is met first.
        for (int32_t k = array.GetCount() - 1; k >= 0; --k) {
            const GAObject kid = array.Get(k);
            if (kid.GetType() != GAObjectImp::kDict)
                continue;
            bool kidEmpty = false;
            if (!PruneNode(GADict(kid), state, depth + 1, kidEmpty))
                continue;
            removed = true;
            if (kidEmpty)
                array.RemoveAt(k);
        }
        // Without a removal below, the old bounds still hold and the node is not touched.
        if (!removed)
            return false;
        if (array.GetCount() == 0) {
            empty = true;
            return true;
        }
        // Kids without /Limits of their own lend the keys that remain below them.
        GAObject low;
        GAObject high;
        // Each search needs its own set: nodes seen while looking for the low key would otherwise
        // be refused when looking for the high one.
        GSet<GAObjectImp*> seenLow;
        GSet<GAObjectImp*> seenHigh;
        // Both bounds must be found; otherwise /Limits stays as it was, and the removal is still
        // reported.
        if (FindKidsBoundKey(array, false, depth, seenLow, low) &&
            FindKidsBoundKey(array, true, depth, seenHigh, high))
            SetLimits(node, low, high);
        return true;
    }
    const GAObject names = node.Get(kNames);
    if (names.GetType() != GAObjectImp::kArray)
        return false;
    const GAArray pairs(names);
    bool removed = false;
    // For the keys A, B, A with A in use, index 4 matches and takes A out of the set, then B at 2
    // and the first A at 0 are removed. One pair for A remains.
    for (int32_t i = LastPairKeyIndex(pairs); i >= 0; i -= 2) {
        const GAObject key = pairs.Get(i);
        // A key that is not a string cannot match a used string, so its pair is removed too.
        if (key.GetType() == GAObjectImp::kString) {
            const GBuffer bytes = GAString(key).GetBytes();
            if (state.mUsed.Contains(bytes)) {
                state.mUsed.Remove(bytes);
                continue;
            }
        }
        // The value goes first; removing the key first would move the value down to index i.
        pairs.RemoveAt(i + 1);
        pairs.RemoveAt(i);
        removed = true;
    }
    if (!removed)
        return false;
    // A leftover entry without a partner does not count as content, so a leaf holding just that is
    // empty.
    const int32_t lastKey = LastPairKeyIndex(pairs);
    if (lastKey < 0) {
        empty = true;
        return true;
    }
    SetLimits(node, pairs.Get(0), pairs.Get(lastKey));
    return true;
}

} // namespace removeunuseddests
} // namespace

GOVChangeRemoveUnusedDests::GOVChangeRemoveUnusedDests() {
    using namespace removeunuseddests;
    // The work is done once on the document's own objects, so page and soft mask contents need not
    // be visited.
    mStrategy.RemoveKinds(GOObjectKindSet(kPageContentKind) |
                          GOObjectKindSet(kSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
}

GOVChangeRemoveUnusedDests::GOVChangeRemoveUnusedDests(const GOVChangeRemoveUnusedDests& other) =
    default;

GOVChangeRemoveUnusedDests::~GOVChangeRemoveUnusedDests() = default;

GOVisitorBase* GOVChangeRemoveUnusedDests::Clone() const {
    return new GOVChangeRemoveUnusedDests(*this);
}

int32_t GOVChangeRemoveUnusedDests::GetVersion() const {
    return removeunuseddests::kVersion;
}

void GOVChangeRemoveUnusedDests::GetName(GString& out) const {
    LookupLocalizedString(removeunuseddests::kNameMessage, out);
}

int32_t GOVChangeRemoveUnusedDests::ModificationFlags() const {
    return removeunuseddests::kModificationFlags;
}

void GOVChangeRemoveUnusedDests::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeRemoveUnusedDests::ReadSettings(const GOTaggedRecord&) {
    return true;
}

// Matched strings are taken out of the caller's set, so a caller that still needs them must pass a
// copy.
bool GOVChangeRemoveUnusedDests::PruneDestNameTree(const GADict& node, GSet<GBuffer>& used,
                                                   bool& empty) {
    removeunuseddests::PruneState state{used, GSet<GAObjectImp*>()};
    return removeunuseddests::PruneNode(node, state, 0, empty);
}

int32_t GOVChangeRemoveUnusedDests::ChangeDocument(GODocument* document) {
    static const GName kDests("Dests");
    static const GName kNames("Names");
    if (!document)
        return 0;
    const GADict root = document->GetPDFDoc().GetRoot();
    if (!root.IsValid() || root.IsNull())
        return 0;
    // The uses are gathered while both destination stores are still intact.
    GAVGetUsedDests uses;
    {
        GAPartialProcessingStrategy strategy(false, false);
        root.Process(uses, strategy);
    }
    bool changed = false;
    const GAObject dests = root.Get(kDests);
    if (dests.GetType() == GAObjectImp::kDict) {
        const GADict dict(dests);
        // A working copy, from which names are struck off as they are matched.
        GSet<GName> names = uses.GetUsedNames();
        GTable<GName> unused;
        {
            // Unused keys are noted first and removed after the iterator has gone out of scope, so
            // the dictionary does not change while it is being iterated.
            GADictIterator entries(dict);
            GName key;
            while (entries.NextKey(key))
                if (names.Contains(key))
                    names.Remove(key);
                else
                    unused.Append(key);
        }
        for (int32_t i = 0; i < unused.GetCount(); ++i)
            dict.Remove(unused[i]);
        changed = unused.GetCount() > 0;
    }
    const GAObject names = root.Get(kNames);
    if (names.GetType() == GAObjectImp::kDict) {
        const GAObject tree = GADict(names).Get(kDests);
        if (tree.GetType() == GAObjectImp::kDict) {
            // Pruning consumes this set, hence a local copy.
            GSet<GBuffer> strings = uses.GetUsedStrings();
            bool empty = false;
            if (PruneDestNameTree(GADict(tree), strings, empty))
                changed = true;
        }
    }
    if (!changed)
        return 0;
    AddOwnInstance();
    return 3;
}

void GOVChangeRemoveUnusedDests::ConfigurationCreated() {
    SetMessage(removeunuseddests::kRecordMessage);
}

void CreateChangeRemoveUnusedDests(GOVisitorRegistration&) {
    Register(new GOVChangeRemoveUnusedDests);
}
