/*
 * Saves the selection state of objects in their user flags. The constructor limits the walk to
 * four object kinds through mStrategy and turns logging off; VisitObject then does the copying for
 * each object it is given.
 */
#include "visitors/structure/GOVSelectStackToUser.h"

#include "model/GOObject.h"
#include "model/GOObjectKindSet.h"

GOVSelectStackToUser::GOVSelectStackToUser() {
    // Page contents, form contents, sub-paths and clipping objects.
    mStrategy.AddKinds(GOObjectKindSet(6) | GOObjectKindSet(7) | GOObjectKindSet(17) |
                       GOObjectKindSet(47));
    SetSeverity(kDoNotLog);
    SetReportMode(kFailureNotLogged);
}

GOVSelectStackToUser::GOVSelectStackToUser(const GOVSelectStackToUser& other) = default;

GOVSelectStackToUser::~GOVSelectStackToUser() = default;

GOVisitorBase* GOVSelectStackToUser::Clone() const {
    return new GOVSelectStackToUser(*this);
}

int32_t GOVSelectStackToUser::GetKind() const {
    return kInternal;
}

int32_t GOVSelectStackToUser::GetCategory() const {
    return 0;
}

bool GOVSelectStackToUser::ModifiesDocument() const {
    return false;
}

void GOVSelectStackToUser::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectStackToUser::ReadSettings(const GOTaggedRecord&) {
    return true;
}

// Writes the bit both ways: without the clearing branch, an object selected in an earlier run
// would still look selected after a run in which it is not.
void GOVSelectStackToUser::VisitObject(GOObject* object) {
    if (object->IsSelected())
        object->SetUserFlags(kSelectedFlag);
    else
        object->ClearUserFlags(kSelectedFlag);
}
