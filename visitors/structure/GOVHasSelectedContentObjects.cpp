/*
 * Registers page and form contents as well as the content objects with the strategy, then latches
 * mFound in VisitContentObject; once it is set, the selection state of later objects is no longer
 * queried.
 */
#include "visitors/structure/GOVHasSelectedContentObjects.h"

#include "model/GOObjectKindSet.h"
#include "model/content/GOContentObject.h"

GOVHasSelectedContentObjects::GOVHasSelectedContentObjects(GExceptionHandler& handler)
    : mHandler(handler), mFound(false) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kPageAndFormContents) |
                       GOObjectKindSet(GOObjectKindSet::kAllContentObjects));
}

GOVHasSelectedContentObjects::~GOVHasSelectedContentObjects() = default;

void GOVHasSelectedContentObjects::VisitContentObject(GOContentObject* contentObject) {
    if (!mFound && contentObject && contentObject->IsSelected())
        mFound = true;
}
