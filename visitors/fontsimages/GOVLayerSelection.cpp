/*
 * Answers whether an object's optional content refers to a group of a given set.
 * CollectSelectedObject fills the set, so it has to run before the two queries. Each query gathers
 * memberships into a local list and hands it to one shared helper, differing in which memberships
 * it gathers. A null object or an empty set gives false before any lookup.
 */
#include "visitors/fontsimages/GOVLayerSelection.h"

#include "core/containers/GSet.h"
#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObject.h"
#include "model/elements/GOOCGroup.h"
#include "visitors/services/GOOCMemberships.h"

namespace {

// Whether a membership of the list refers to a group of the set, in the set's slot order.
bool LayerSelectionAnyInSet(const GSet<GOObject*>& set, const GOOCMemberships::List& list) {
    if (list.GetCount() == 0)
        return false;
    for (int32_t slot = 0; slot < set.SlotCount(); ++slot) {
        if (!set.IsUsed(slot))
            continue;
        // The set is typed for GOObject, so entries that are not groups fail the cast and are
        // passed over.
        if (const auto* group = dynamic_cast<const GOOCGroup*>(set.KeyAt(slot)))
            if (GOOCMemberships::AnyMembershipRefers(list, group))
                return true;
    }
    return false;
}

} // namespace

bool CollectSelectedObject(GSet<GOObject*>& set, GOObject* object) {
    if (!object || !object->IsSelected())
        return false;
    set.Add(object);
    return true;
}

bool HasOwnOptionalContentIn(const GSet<GOObject*>& set, GOObject* object) {
    if (!object || set.Count() == 0)
        return false;
    try {
        GOOCMemberships::List list;
        GOOCMemberships::CollectObjectOCMemberships(GOContextStack::CurrentDocument(), object,
                                                    list);
        return LayerSelectionAnyInSet(set, list);
    } catch (const GMemoryException&) {
        // Running out of memory is passed on, so it is not mistaken for "no match" as other
        // GExceptions are.
        throw;
    } catch (const GException&) {
        return false;
    }
}

bool HasOptionalContentIn(const GSet<GOObject*>& set, GOObject* object) {
    if (!object || set.Count() == 0)
        return false;
    try {
        GODocument* document = GOContextStack::CurrentDocument();
        if (!document || !document->GetOptionalContent())
            return false;
        GOOCMemberships::List list;
        GOOCMemberships::CollectOCMemberships(object, list);
        return LayerSelectionAnyInSet(set, list);
    } catch (const GMemoryException&) {
        throw;
    } catch (const GException&) {
        return false;
    }
}
