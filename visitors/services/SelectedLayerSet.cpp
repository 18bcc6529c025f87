#include "visitors/services/SelectedLayerSet.h"

#include "core/containers/GTable.h"
#include "model/elements/GOOCGroup.h"
#include "visitors/services/GOOCMemberships.h"

namespace {
namespace selectedlayerset {

bool AnyListed(const GSet<GOOCGroup*>& set, const GOOCMemberships::List& memberships) {
    if (set.Count() == 0)
        return false;
    GTable<GOOCGroup*> groups;
    for (int32_t i = 0; i < memberships.GetCount(); ++i)
        if (memberships[i])
            memberships[i]->CollectGroups(groups);
    for (int32_t i = 0; i < groups.GetCount(); ++i)
        if (set.Contains(groups[i]))
            return true;
    return false;
}

} // namespace selectedlayerset
} // namespace

SelectedLayerSet::SelectedLayerSet() : mGroups(5) {}

bool SelectedLayerSet::AddIfSelected(GOOCGroup* group) {
    if (!group || !group->IsSelected())
        return false;
    return mGroups.Add(group);
}

bool SelectedLayerSet::IntersectsObject(GOObject* object) const {
    if (mGroups.Count() == 0)
        return false;
    GOOCMemberships::List memberships;
    GOOCMemberships::CollectOCMemberships(object, memberships);
    return selectedlayerset::AnyListed(mGroups, memberships);
}

bool SelectedLayerSet::IntersectsAnnotation(GOAnnotation* annotation) const {
    if (mGroups.Count() == 0)
        return false;
    GOOCMemberships::List memberships;
    GOOCMemberships::AppendAnnotationOCMembership(annotation, memberships);
    return selectedlayerset::AnyListed(mGroups, memberships);
}

void SelectedLayerSet::Clear() {
    mGroups.RemoveAll();
}
