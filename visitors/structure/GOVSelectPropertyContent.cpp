/*
 * Selects by where the visitor currently stands in the content rather than by the object it is
 * given.
 */
#include "visitors/structure/GOVSelectPropertyContent.h"

#include "model/GOContextStack.h"

GOVSelectPropertyContent::GOVSelectPropertyContent() {
    SetSubID(3);
}

GOVSelectPropertyContent::GOVSelectPropertyContent(const GOVSelectPropertyContent& other) = default;

GOVSelectPropertyContent::~GOVSelectPropertyContent() = default;

GOVisitorBase* GOVSelectPropertyContent::Clone() const {
    return new GOVSelectPropertyContent(*this);
}

void GOVSelectPropertyContent::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectPropertyContent::ReadSettings(const GOTaggedRecord&) {
    return true;
}

bool GOVSelectPropertyContent::SelectObject(GOObject*) {
    // The count is shared static state, so the answer holds only for the moment of the call.
    return GOContextStack::GetNestedContentCount() > 0;
}
