/*
 * Tallies action dictionaries by the index that GetActionTypeIndex gives their S name. VisitDict
 * keeps the per-type counts and the total in step, so the total equals the sum of the counts.
 */
#include "visitors/structure/GAVCountActionsByType.h"

#include "core/text/GName.h"
#include "model/resources/GOInteractiveFormManager.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"

namespace {
namespace countactionsbytype {

const int32_t kNamedType = 13;

} // namespace countactionsbytype
} // namespace

GAVCountActionsByType::GAVCountActionsByType() : mCounts(5), mTotal(0) {}

GAVCountActionsByType::~GAVCountActionsByType() = default;

int32_t GAVCountActionsByType::CountOf(int32_t index) const {
    const int32_t* count = mCounts.Find(index);
    return count ? *count : 0;
}

void GAVCountActionsByType::VisitDict(const GADict& dict) {
    static const GName kType("Type");
    static const GName kS("S");
    static const GName kN("N");
    const GAObject type = dict.Get(kType);
    bool typed = false;
    // A Type that is missing or not a name does not exclude the dictionary; it just remains
    // untyped.
    if (type.GetType() == GAObjectImp::kName) {
        if (!GAName(type).EqualsChars("Action"))
            return;
        typed = true;
    }
    const GAObject subtype = dict.Get(kS);
    if (subtype.GetType() != GAObjectImp::kName)
        return;
    int32_t index = GOInteractiveFormManager::GetActionTypeIndex(GAName(subtype).GetValue());
    if (index == countactionsbytype::kNamedType) {
        const GAObject named = dict.Get(kN);
        if (named.GetType() == GAObjectImp::kName) {
            const int32_t namedIndex =
                GOInteractiveFormManager::GetActionTypeIndex(GAName(named).GetValue());
            // N refines the type only if it has a nonzero index of its own; otherwise the action
            // is counted under 13.
            if (namedIndex != 0)
                index = namedIndex;
        }
    }
    // Many dictionaries have an S that is no action type, so index 0 needs the explicit Type.
    if (index == 0 && !typed)
        return;
    if (int32_t* count = mCounts.Find(index))
        ++*count;
    else
        mCounts.Set(index, 1);
    ++mTotal;
}
