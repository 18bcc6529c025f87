/*
 * Turns every unknown content object it is handed into a violation, without a look at the object.
 * The choice of objects lies in the constructor, which pairs the content kinds with a select
 * visitor for the one kind wanted.
 */
#include "visitors/conformance/GOVCheckUnknown.h"

#include "core/localization/GStringTable.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVSelectType.h"

namespace {
namespace checkunknown {

const int32_t kNameMessage = 492885;
const int32_t kRecordMessage = 4308526;
const uint32_t kWorkflowFlags = 0xC01F080;
const int32_t kUnknownObjectKind = 54;

} // namespace checkunknown
} // namespace

GOVCheckUnknown::GOVCheckUnknown() {
    using namespace checkunknown;
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
    // Without this selection the check would still be set up for all contents; the selector
    // narrows it to kUnknownObjectKind.
    SetSelectVisitor(new GOVSelectType(GOObjectKindSet(kUnknownObjectKind)));
}

GOVCheckUnknown::GOVCheckUnknown(const GOVCheckUnknown& other) = default;

GOVCheckUnknown::~GOVCheckUnknown() = default;

GOVisitorBase* GOVCheckUnknown::Clone() const {
    return new GOVCheckUnknown(*this);
}

void GOVCheckUnknown::GetName(GString& out) const {
    LookupLocalizedString(checkunknown::kNameMessage, out);
}

void GOVCheckUnknown::WriteSettings(const GOTaggedRecord&) const {}

// Succeeds for any record, because WriteSettings leaves nothing to read back.
bool GOVCheckUnknown::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVCheckUnknown::ConfigurationCreated() {
    SetMessage(checkunknown::kRecordMessage);
}

// The parameter is unnamed because the call itself is the finding: each call adds one instance and
// marks the violation.
void GOVCheckUnknown::CheckUnknownObject(GOUnknownObject*) {
    AddOwnInstance();
    SetViolated();
}

void CreateCheckUnknown(GOVisitorRegistration&) {
    Register(new GOVCheckUnknown);
}
