/*
 * Remembers, while a page is walked, which forms directly hold an already selected object, and
 * selects those forms. SelectContentObject both fills the set and tests against it,
 * SelectOnLeaveForm tests a form once its content has been seen, and SelectOnLeavePage empties the
 * set.
 */
#include "visitors/fontsimages/GOVSelectParentContentObject.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/elements/GOForm.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selectparentcontentobject {

const int32_t kNameMessage = 473650;

// The object whose content holds the walk's current object: the innermost form being walked,
// none on the page's own content.
const void* CurrentParentObject() {
    GOForm* form = GOContextStack::TopForm();
    return form ? dynamic_cast<const void*>(form) : nullptr;
}

} // namespace selectparentcontentobject
} // namespace

GOVSelectParentContentObject::GOVSelectParentContentObject() {
    SetID(kVisitorID);
    SetFlags(0);
    SetSubID(2);
}

// Copies the base alone, so a clone starts with an empty set.
GOVSelectParentContentObject::GOVSelectParentContentObject(
    const GOVSelectParentContentObject& other)
    : GOVDefaultSelect(other) {}

GOVSelectParentContentObject::~GOVSelectParentContentObject() = default;

GOVisitorBase* GOVSelectParentContentObject::Clone() const {
    return new GOVSelectParentContentObject(*this);
}

void GOVSelectParentContentObject::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectParentContentObject::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVSelectParentContentObject::GetName(GString& out) const {
    LookupLocalizedString(selectparentcontentobject::kNameMessage, out);
}

bool GOVSelectParentContentObject::SelectContentObject(GOContentObject* contentObject) {
    if (!contentObject)
        return false;
    // The cast to void pointer gives the address of the complete object, so one form compares
    // equal whether reached as GOContentObject or as GOForm.
    const void* self = dynamic_cast<const void*>(contentObject);
    if (contentObject->IsSelected()) {
        const void* parent = selectparentcontentobject::CurrentParentObject();
        // Only the innermost form is recorded. With a selected image in form B inside form A, B
        // enters the set; A enters when an object directly in it, such as B, is itself already
        // selected. The comparison with self keeps a form from becoming its own parent.
        if (parent && parent != self)
            mParents.insert(parent);
    }
    return mParents.count(self) != 0;
}

bool GOVSelectParentContentObject::SelectOnLeaveForm(GOForm* form) {
    return form && mParents.count(dynamic_cast<const void*>(form)) != 0;
}

bool GOVSelectParentContentObject::SelectOnLeavePage(GOPage*) {
    // The set holds bare addresses without keeping the objects alive, so an entry left over could
    // match an unrelated object created later at the same address.
    mParents.clear();
    return false;
}

void CreateSelectParentContentObject(GOVisitorRegistration&) {
    Register(new GOVSelectParentContentObject());
}
