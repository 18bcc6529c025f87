/*
 * Puts the user's mark to work as a select hook that keeps no configuration: reading succeeds
 * without looking at the record, writing adds nothing, and a clone is a plain copy.
 */
#include "visitors/framework/GOVSelectFromUser.h"

#include "model/GOObject.h"

GOVSelectFromUser::GOVSelectFromUser() {
    SetSubID(0);
}

GOVSelectFromUser::GOVSelectFromUser(const GOVSelectFromUser& other) = default;

GOVSelectFromUser::~GOVSelectFromUser() = default;

GOVisitorBase* GOVSelectFromUser::Clone() const {
    return new GOVSelectFromUser(*this);
}

bool GOVSelectFromUser::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVSelectFromUser::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectFromUser::SelectObject(GOObject* object) {
    // Other bits are ignored: flags of 3 select the object, flags of 2 do not.
    return (object->GetUserFlags() & 1u) != 0;
}
