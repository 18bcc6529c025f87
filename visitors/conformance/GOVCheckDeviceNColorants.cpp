/*
 * Reports every shading, image, text or path object that reaches it, leaving the choice of objects
 * to the select attached in the constructor. The four handlers share Report, which records an
 * instance and marks the check violated. There are no settings, so writing stores nothing, reading
 * accepts any record, and neither touches the select.
 */
#include "visitors/conformance/GOVCheckDeviceNColorants.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVSelectDeviceNColorants.h"

namespace {
namespace checkdevicencolorants {

const int32_t kNameMessage = 494220;
const int32_t kRecordMessage = 4310120;
const uint32_t kWorkflowFlags = 0x1000;
const int32_t kSoftMaskContentKind = 10;

} // namespace checkdevicencolorants
} // namespace

GOVCheckDeviceNColorants::GOVCheckDeviceNColorants() {
    using namespace checkdevicencolorants;
    // The order matters: the soft mask kind is taken out after all contents are added, since
    // adding them last could bring it back.
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kSoftMaskContentKind));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
    SetSubID(0);
    SetSelectVisitor(new GOVSelectDeviceNColorants());
}

GOVCheckDeviceNColorants::GOVCheckDeviceNColorants(const GOVCheckDeviceNColorants& other) = default;

GOVCheckDeviceNColorants::~GOVCheckDeviceNColorants() = default;

GOVisitorBase* GOVCheckDeviceNColorants::Clone() const {
    return new GOVCheckDeviceNColorants(*this);
}

void GOVCheckDeviceNColorants::GetName(GString& out) const {
    LookupLocalizedString(checkdevicencolorants::kNameMessage, out);
}

void GOVCheckDeviceNColorants::WriteSettings(const GOTaggedRecord&) const {}

bool GOVCheckDeviceNColorants::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVCheckDeviceNColorants::ConfigurationCreated() {
    SetMessage(checkdevicencolorants::kRecordMessage);
}

// The handlers pass no object on, so a finding does not depend on which of the four was called.
void GOVCheckDeviceNColorants::Report() {
    AddOwnInstance();
    SetViolated();
}

void GOVCheckDeviceNColorants::CheckShading(GOShading*) {
    Report();
}

void GOVCheckDeviceNColorants::CheckImageInterface(GOImageInterface*) {
    Report();
}

void GOVCheckDeviceNColorants::CheckText(GOText*) {
    Report();
}

void GOVCheckDeviceNColorants::CheckPath(GOPath*) {
    Report();
}

void CreateCheckDeviceNColorants(GOVisitorRegistration&) {
    Register(new GOVCheckDeviceNColorants());
}
