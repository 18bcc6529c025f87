/*
 * Deletes the actions of the chosen types from the dictionaries and arrays that hold them. Both
 * visit methods look at the values of the container, not at the container itself, and ask
 * IsToRemove, which relies on ClassifyAction. The counter goes up per removed entry, so an action
 * held in two places can count twice.
 */
#include "visitors/structure/GAVRemoveActions.h"

#include "core/containers/GTable.h"
#include "core/text/GName.h"
#include "model/resources/GOInteractiveFormManager.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"

namespace {
namespace removeactions {

const int32_t kNamedType = 13;

} // namespace removeactions
} // namespace

GAVRemoveActions::GAVRemoveActions(const GSet<int32_t>& types) : mTypes(types), mRemoved(0) {}

GAVRemoveActions::~GAVRemoveActions() = default;

// Gives the action's type index, or -1 when the object is no action.
int32_t GAVRemoveActions::ClassifyAction(const GAObject& object) {
    static const GName kType("Type");
    static const GName kS("S");
    static const GName kN("N");
    if (object.GetType() != GAObjectImp::kDict)
        return -1;
    const GADict dict(object);
    const GAObject type = dict.Get(kType);
    const bool typed = type.GetType() == GAObjectImp::kName && GAName(type).EqualsChars("Action");
    const GAObject subtype = dict.Get(kS);
    if (subtype.GetType() != GAObjectImp::kName)
        return -1;
    int32_t index = GOInteractiveFormManager::GetActionTypeIndex(GAName(subtype).GetValue());
    if (index == removeactions::kNamedType) {
        const GAObject named = dict.Get(kN);
        if (named.GetType() == GAObjectImp::kName) {
            const int32_t namedIndex =
                GOInteractiveFormManager::GetActionTypeIndex(GAName(named).GetValue());
            // An N without an index of its own leaves 13, so such an action is removed only if the
            // set holds 13.
            if (namedIndex != 0)
                index = namedIndex;
        }
    }
    // Index 0 is kept only under Type Action; otherwise an unrelated dictionary with an S name
    // would be removed whenever the set holds 0.
    if (index == 0 && !typed)
        return -1;
    return index;
}

bool GAVRemoveActions::IsToRemove(const GAObject& object) const {
    const int32_t type = ClassifyAction(object);
    return type >= 0 && mTypes.Contains(type);
}

void GAVRemoveActions::VisitDict(const GADict& dict) {
    // Keys are gathered first, so the removals cannot disturb the enumeration.
    GTable<GName> doomed;
    {
        // The inner block ends the iterator's life before the first removal.
        GADictIterator entries(dict);
        GName key;
        GAObject value;
        while (entries.Next(key, value))
            if (IsToRemove(value))
                doomed.Append(key);
    }
    for (int32_t i = 0; i < doomed.GetCount(); ++i) {
        dict.Remove(doomed[i]);
        ++mRemoved;
    }
}

void GAVRemoveActions::VisitArray(const GAArray& array) {
    // Going backwards keeps the unvisited indexes valid: with 1 and 2 of three elements doomed,
    // removing 2 leaves 1 in place, whereas a forward loop would skip the element that moves into
    // the gap.
    for (int32_t i = array.GetCount() - 1; i >= 0; --i)
        if (IsToRemove(array.Get(i))) {
            array.RemoveAt(i);
            ++mRemoved;
        }
}
