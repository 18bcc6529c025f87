/*
 * Selects a content object when one of its optional-content memberships refers to the group given
 * at construction. The memberships are collected afresh for each object, so nothing is carried
 * from one object to the next.
 */
#include "visitors/document/GOVSelectObjectsInOCGroup.h"

#include "model/content/GOContentObject.h"
#include "visitors/services/GOOCMemberships.h"

// Only the pointer is kept, and a clone points to the same group. With a null group nothing is
// selected.
GOVSelectObjectsInOCGroup::GOVSelectObjectsInOCGroup(GOOCGroup* group) : mGroup(group) {}

GOVSelectObjectsInOCGroup::GOVSelectObjectsInOCGroup(const GOVSelectObjectsInOCGroup& other) =
    default;

GOVSelectObjectsInOCGroup::~GOVSelectObjectsInOCGroup() = default;

GOVisitorBase* GOVSelectObjectsInOCGroup::Clone() const {
    return new GOVSelectObjectsInOCGroup(*this);
}

void GOVSelectObjectsInOCGroup::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectObjectsInOCGroup::ReadSettings(const GOTaggedRecord&) {
    return true;
}

bool GOVSelectObjectsInOCGroup::SelectContentObject(GOContentObject* contentObject) {
    if (!contentObject || !mGroup)
        return false;
    GOOCMemberships::List memberships;
    GOOCMemberships::CollectOCMemberships(contentObject, memberships);
    return GOOCMemberships::AnyMembershipRefers(memberships, mGroup);
}
