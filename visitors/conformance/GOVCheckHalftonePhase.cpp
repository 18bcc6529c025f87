#include "visitors/conformance/GOVCheckHalftonePhase.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOSoftMaskContent.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVSelectHalftonePhase.h"

namespace {
namespace checkhalftonephase {

const int32_t kNameMessage = 405330;
const int32_t kRecordMessage = 4308458;
const uint32_t kWorkflowFlags = 0x1F000;

} // namespace checkhalftonephase
} // namespace

GOVCheckHalftonePhase::GOVCheckHalftonePhase() {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(GOSoftMaskContent::kKind));
    SetID(kVisitorID);
    SetFlags(checkhalftonephase::kWorkflowFlags);
    SetSubID(0);
    SetSelectVisitor(new GOVSelectHalftonePhase(GOVSelectHalftonePhase::kEverything));
    GetSelectVisitor()->PublishDefaults();
}

GOVCheckHalftonePhase::GOVCheckHalftonePhase(const GOVCheckHalftonePhase& other) = default;

GOVCheckHalftonePhase::~GOVCheckHalftonePhase() = default;

GOVisitorBase* GOVCheckHalftonePhase::Clone() const {
    return new GOVCheckHalftonePhase(*this);
}

void GOVCheckHalftonePhase::GetName(GString& out) const {
    LookupLocalizedString(checkhalftonephase::kNameMessage, out);
}

void GOVCheckHalftonePhase::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckHalftonePhase::WriteSettings(const GOTaggedRecord&) const {}

bool GOVCheckHalftonePhase::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVCheckHalftonePhase::ConfigurationCreated() {
    SetMessage(checkhalftonephase::kRecordMessage);
}

void GOVCheckHalftonePhase::CheckElement(GOElement*) {
    AddOwnInstance();
    SetViolated();
}

void GOVCheckHalftonePhase::EndOfDocument(GODocument*) {
    AddOwnInstance();
    SetViolated();
}

void CreateCheckHalftonePhase(GOVisitorRegistration&) {
    Register(new GOVCheckHalftonePhase());
}
