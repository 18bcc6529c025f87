/*
 * Finds saved objects with equal content and gives a duplicate the output id of the one kept, so
 * that one copy is written. Hashes are first completed along the references, then a shared hash
 * selects candidates and a full comparison decides. All results stay in the save table's entries.
 * Outside a linearized save, RenumberObjects runs afterwards and moves duplicates along with the
 * id they took over.
 */
#include "pdf/native/GANativeObjectFactory.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "pdf/native/GANativeMergeEquivStrategy.h"
#include "pdf/native/GANativeOptiMergeStrategy.h"
#include "pdf/native/GASaveInfo.h"
#include "pdf/native/GASaveInfoTable.h"
#include "pdf/objects/GAObject.h"

#include <vector>

namespace {

// The result depends on the order of folding: Fold(1, 2) gives 0x9E3779FA, Fold(2, 1) gives
// 0x9E377A38. Unsigned overflow simply wraps.
uint32_t Fold(uint32_t hash, uint32_t child) {
    return hash ^ ((hash << 6) + (hash >> 2) + child + 0x9E3779B9u);
}

// Takes the output id of the kept object and leaves this one unwritten.
void MergeInto(GASaveInfo& merged, const GASaveInfo& kept) {
    merged.mNewId = kept.mNewId;
    merged.mMerged = 1;
}

} // namespace

// An empty mReferences marks a finished hash, so the lists are used up here and
// MergeEquivalentObjects skips entries that still have one.
void GANativeObjectFactory::FinalizeContentHashes(GASaveInfoTable& table) {
    std::vector<GAObjectId> pending;
    for (GASaveInfoTable::Iteration it(table); it.Next();) {
        if (it.GetInfo().mReferences.GetCount() != 0)
            pending.push_back(it.GetId());
    }
    // An entry is final once everything it refers to is final; entries in a reference cycle
    // or referring to unsaved objects never become final and are never merged.
    bool removed = true;
    // If A refers to B and B to C, C is final at once; with A visited before B, B finishes in
    // round one and A in round two.
    while (removed && !pending.empty()) {
        removed = false;
        size_t kept = 0;
        for (const GAObjectId& id : pending) {
            GASaveInfo* info = table.Find(id);
            if (!info)
                continue;
            GTable<GAObjectId>& children = info->mReferences;
            // Going backwards, RemoveAt shifts only children already looked at.
            for (int32_t i = children.GetCount() - 1; i >= 0; --i) {
                const GASaveInfo* child = table.Find(children[i]);
                if (child && child->mReferences.GetCount() == 0) {
                    info->mHash = Fold(info->mHash, child->mHash);
                    children.RemoveAt(i);
                }
            }
            // Only a newly finished entry can unblock others, so partial folding alone does not
            // call for another round.
            if (children.GetCount() == 0)
                removed = true;
            else
                pending[kept++] = id;
        }
        pending.resize(kept);
    }
}

void GANativeObjectFactory::MergeEquivalentObjects(GASaveInfoTable& table) {
    FinalizeContentHashes(table);
    // Most hashes need just firstSeen; a list starts when a second unmerged object shares the
    // hash.
    GDict<uint32_t, GAObjectId> firstSeen;
    GDict<uint32_t, GTable<GAObjectId>> candidates;
    GANativeMergeEquivStrategy strategy;
    GANativeOptiMergeStrategy* rules = GANativeOptiMergeStrategy::GetInstalled();
    // Keep-marked objects go first so that they are the ones kept.
    for (const bool keepPass : {true, false}) {
        for (GASaveInfoTable::Iteration it(table); it.Next();) {
            GASaveInfo& info = it.GetInfo();
            // An entry already left out of the file can neither be merged nor be merged into:
            // references moved to it would point at nothing.
            if ((info.mFirstPass != 0) != keepPass || info.mMerged != 0 ||
                info.mReferences.GetCount() != 0)
                continue;
            const GAObjectId id = it.GetId();
            const GAObject object = GetObject(id);
            if (!object.IsValid() || (rules && !rules->IsMergeable(object)))
                continue;
            const uint32_t hash = info.mHash;
            const GAObjectId* first = firstSeen.Find(hash);
            if (!first) {
                firstSeen.Set(hash, id);
                continue;
            }
            const GAObjectId firstId = *first;
            if (GTable<GAObjectId>* list = candidates.Find(hash)) {
                bool merged = false;
                // The keep pass only registers objects and never merges them.
                for (int32_t i = list->GetCount() - 1; i >= 0 && !keepPass && !merged; --i) {
                    const GAObjectId otherId = (*list)[i];
                    const GASaveInfo* other = table.Find(otherId);
                    const GAObject candidate = GetObject(otherId);
                    // Equal hashes may be a collision, so only this comparison permits a merge.
                    if (other && candidate.IsValid() && object->IsEquivalent(candidate, strategy)) {
                        MergeInto(info, *other);
                        merged = true;
                    }
                }
                if (!merged)
                    list->Append(id);
                continue;
            }
            const GASaveInfo* other = table.Find(firstId);
            const GAObject firstObject = GetObject(firstId);
            if (!keepPass && other && firstObject.IsValid() &&
                object->IsEquivalent(firstObject, strategy)) {
                MergeInto(info, *other);
                continue;
            }
            // Objects 5, 8 and 9 with one hash but different content give the list 5, 8 here, then
            // 9 is compared with 8 and 5 and appended.
            GTable<GAObjectId> list;
            list.Append(firstId);
            list.Append(id);
            candidates.Set(hash, list);
        }
    }
}
