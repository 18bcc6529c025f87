/*
 * Finds or removes /AA entries in a form's field tree through one shared, non-recursive walk that
 * hands each dictionary to a callback. The query's callback stops the walk at the first hit, while
 * the removal's callback answers false throughout, so that the walk covers the whole tree.
 */
#include "visitors/conformance/GAdditionalActionsFields.h"

#include "core/containers/GSet.h"
#include "core/text/GName.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"

#include <vector>

namespace additionalactionsfields {
namespace {

// Walks the field tree depth first, last field and last kid first, each dictionary once; the
// visit answers true to stop.
template <class Visit>
bool WalkFields(const GADict& acroForm, Visit visit) {
    static const GName kFields("Fields");
    static const GName kKids("Kids");
    const GAArray fields(acroForm.Get(kFields));
    GSet<GAObjectImp*> seen;
    std::vector<GADict> pending;
    for (int32_t i = 0; i < fields.GetCount(); ++i)
        pending.push_back(GADict(fields.Get(i)));
    while (!pending.empty()) {
        // Copied before the pop, which destroys the element. With fields A and B, where B has kids
        // C and D, the order of visits is B, D, C, A.
        const GADict field = pending.back();
        pending.pop_back();
        // A kid that points back to an ancestor, or that is listed twice, is caught here by its
        // implementation pointer.
        if (!seen.Add(field.GetImp()))
            continue;
        if (visit(field))
            return true;
        const GAObject kids = field.Get(kKids);
        // Tested before the conversion, so a missing /Kids or one of another kind just makes the
        // field a leaf.
        if (kids.GetType() != GAObjectImp::kArray)
            continue;
        const GAArray array(kids);
        for (int32_t k = 0; k < array.GetCount(); ++k)
            pending.push_back(GADict(array.Get(k)));
    }
    return false;
}

} // namespace

bool AnyFieldHasAdditionalActions(const GADict& acroForm) {
    static const GName kAA("AA");
    return WalkFields(acroForm, [](const GADict& field) { return field.HasKey(kAA); });
}

bool RemoveFieldAdditionalActions(const GADict& acroForm) {
    static const GName kAA("AA");
    bool removed = false;
    WalkFields(acroForm, [&removed](const GADict& field) {
        if (field.HasKey(kAA)) {
            field.Remove(kAA);
            removed = true;
        }
        return false;
    });
    return removed;
}

} // namespace additionalactionsfields
