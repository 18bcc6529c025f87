/*
 * Flags PDF form elements that stand in for content from another file, which a form dictionary
 * declares through its Ref key. The constructor selects the form kind, ConfigurationCreated sets
 * the record message, and CheckForm then decides on each form by itself. No state is carried from
 * one form to the next, so the order of the forms does not matter.
 */
#include "visitors/conformance/GOVCheckReferenceXObjects.h"

#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOForm.h"
#include "model/resources/GOFormResource.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkreferencexobjects {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0xC01F080;
const int32_t kFormKind = 28;
const int32_t kNameMessage = 494457;
const int32_t kRecordMessage = 4310190;

} // namespace checkreferencexobjects
} // namespace

GOVCheckReferenceXObjects::GOVCheckReferenceXObjects() {
    using namespace checkreferencexobjects;
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kFormKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(kWorkflowFlags);
}

GOVCheckReferenceXObjects::GOVCheckReferenceXObjects(const GOVCheckReferenceXObjects& other) =
    default;

GOVCheckReferenceXObjects::~GOVCheckReferenceXObjects() = default;

GOVisitorBase* GOVCheckReferenceXObjects::Clone() const {
    return new GOVCheckReferenceXObjects(*this);
}

int32_t GOVCheckReferenceXObjects::GetVersion() const {
    return checkreferencexobjects::kVersion;
}

void GOVCheckReferenceXObjects::GetName(GString& out) const {
    LookupLocalizedString(checkreferencexobjects::kNameMessage, out);
}

void GOVCheckReferenceXObjects::WriteSettings(const GOTaggedRecord&) const {}

// Succeeds whatever the record holds, because WriteSettings stores nothing that would have to be
// restored.
bool GOVCheckReferenceXObjects::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVCheckReferenceXObjects::CheckForm(GOForm* form) {
    GOFormResource* resource = form ? form->GetFormResource() : nullptr;
    if (!resource)
        return;
    const GAObject& stream = resource->GetPDFObject();
    // The order of these tests matters: the object is wrapped as a stream and its dictionary
    // searched only once it is known to be valid and a stream. The value of Ref is not looked at;
    // its presence is enough.
    if (!stream.IsValid() || stream.GetType() != GAObjectImp::kStream ||
        !GAStream(stream).GetDict().HasKey(GName("Ref")))
        return;
    AddOwnInstance();
    SetViolated();
}

void GOVCheckReferenceXObjects::ConfigurationCreated() {
    SetMessage(checkreferencexobjects::kRecordMessage);
}

void CreateCheckReferenceXObjects(GOVisitorRegistration&) {
    Register(new GOVCheckReferenceXObjects);
}
