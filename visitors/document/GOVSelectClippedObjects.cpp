/*
 * Picks the elements that have a clip state. The answer depends on nothing but the element, so
 * there are no settings: writing stores nothing and reading succeeds without looking at the
 * record.
 */
#include "visitors/document/GOVSelectClippedObjects.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/elements/GOElement.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

const int32_t kGOVSelectClippedObjectsName = 473830;
const uint32_t kGOVSelectClippedObjectsFlags = 0x1F000;

} // namespace

GOVSelectClippedObjects::GOVSelectClippedObjects() {
    SetID(kVisitorID);
    SetFlags(kGOVSelectClippedObjectsFlags);
}

GOVSelectClippedObjects::GOVSelectClippedObjects(const GOVSelectClippedObjects& other) = default;

GOVSelectClippedObjects::~GOVSelectClippedObjects() = default;

GOVisitorBase* GOVSelectClippedObjects::Clone() const {
    return new GOVSelectClippedObjects(*this);
}

void GOVSelectClippedObjects::GetName(GString& out) const {
    LookupLocalizedString(kGOVSelectClippedObjectsName, out);
}

void GOVSelectClippedObjects::GetDescription(GString& out) const {
    GetName(out);
}

void GOVSelectClippedObjects::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectClippedObjects::ReadSettings(const GOTaggedRecord&) {
    return true;
}

// A non-null clip state is enough. Neither its shape nor whether it cuts anything off is examined,
// so an element lying wholly inside its clip is selected too.
bool GOVSelectClippedObjects::SelectElement(GOElement* element) {
    return element->GetClipState() != nullptr;
}

void CreateSelectClippedObjects(GOVisitorRegistration&) {
    Register(new GOVSelectClippedObjects());
}
