/*
 * Reports each element that reaches CheckElement, without examining it there. The choice is left
 * to the GOVSelectBlendModes visitor that the constructor installs, so a change to which blend
 * modes count belongs in that class.
 */
#include "visitors/conformance/GOVCheckBlendModes.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVSelectBlendModes.h"

namespace {
namespace checkblendmodes {

const int32_t kNameMessage = 494465;
const int32_t kRecordMessage = 4310195;
const uint32_t kWorkflowFlags = 0x1F000;

} // namespace checkblendmodes
} // namespace

GOVCheckBlendModes::GOVCheckBlendModes() {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetID(kVisitorID);
    SetFlags(checkblendmodes::kWorkflowFlags);
    SetSubID(0);
    // CheckElement has no condition of its own, so without this select visitor nothing in this
    // class would tell one blend mode from another.
    SetSelectVisitor(new GOVSelectBlendModes(true));
}

GOVCheckBlendModes::GOVCheckBlendModes(const GOVCheckBlendModes& other) = default;

GOVCheckBlendModes::~GOVCheckBlendModes() = default;

GOVisitorBase* GOVCheckBlendModes::Clone() const {
    return new GOVCheckBlendModes(*this);
}

void GOVCheckBlendModes::GetName(GString& out) const {
    LookupLocalizedString(checkblendmodes::kNameMessage, out);
}

void GOVCheckBlendModes::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckBlendModes::WriteSettings(const GOTaggedRecord&) const {}

bool GOVCheckBlendModes::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVCheckBlendModes::ConfigurationCreated() {
    SetMessage(checkblendmodes::kRecordMessage);
}

// The parameter is unnamed because the element is not consulted: being called is already the
// finding.
void GOVCheckBlendModes::CheckElement(GOElement*) {
    AddOwnInstance();
    SetViolated();
}

void CreateCheckBlendModes(GOVisitorRegistration&) {
    Register(new GOVCheckBlendModes());
}
