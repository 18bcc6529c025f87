/*
 * Resolves an optional-content mark to its membership and lists the layer names found there, and
 * passes the question whether memberships refer to a layer on to GOOCMemberships.
 */
#include "visitors/structure/GOVEmptyLayerMarks.h"

#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/elements/GOMark.h"
#include "model/elements/GOOCGroup.h"
#include "visitors/services/GOOCMemberships.h"

#include <algorithm>
#include <vector>

bool GOVEmptyLayerMarkNames(GOMark* mark, GODocument* document, GTable<GString>& names) {
    if (!mark || !GOOCMemberships::IsOCMarkBegin(mark, document))
        return false;
    GOOCGroupBase* membership = GOOCMemberships::GetMarkOCMembership(mark, document);
    if (!membership)
        return false;
    GTable<GOOCGroup*> groups;
    membership->CollectGroups(groups);
    std::vector<GString> sorted;
    for (int32_t i = 0; i < groups.GetCount(); ++i) {
        GString name;
        try {
            name = groups[i]->GetName();
        } catch (const GException&) {
            // A layer without a readable name counts under the empty one.
        }
        // Layers are told apart by name alone: B, A, B gives A, B, and several layers without a
        // readable name share one empty entry. The names are appended after the table's existing
        // entries, which are neither cleared nor compared.
        if (std::find(sorted.begin(), sorted.end(), name) == sorted.end())
            sorted.push_back(name);
    }
    std::sort(sorted.begin(), sorted.end());
    for (const GString& name : sorted)
        names.Append(name);
    return true;
}

bool GOVMembershipsReferTo(const GTable<GOOCGroupBase*>& memberships, const GOOCGroup* group) {
    return GOOCMemberships::AnyMembershipRefers(memberships, group);
}
