/*
 * Reports a document picked by the attached header select, which does the actual looking; this
 * class supplies the message and marks the check as violated.
 */
#include "visitors/conformance/GOVCheckHeaderGarbage.h"

#include "core/localization/GStringTable.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GOVSelectHeaderGarbage.h"

namespace {
namespace checkheadergarbage {

const int32_t kNameMessage = 494575;
const int32_t kReportMessage = 4309725;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;

} // namespace checkheadergarbage
} // namespace

GOVCheckHeaderGarbage::GOVCheckHeaderGarbage() {
    using namespace checkheadergarbage;
    // Only whole documents matter here, so page and soft-mask contents are taken out of the walk
    // and the document kind is put in, which is what leads to CheckDocument.
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
    SetSubID(0);
    SetSelectVisitor(new GOVSelectHeaderGarbage);
}

GOVCheckHeaderGarbage::GOVCheckHeaderGarbage(const GOVCheckHeaderGarbage& other) = default;

GOVCheckHeaderGarbage::~GOVCheckHeaderGarbage() = default;

GOVisitorBase* GOVCheckHeaderGarbage::Clone() const {
    return new GOVCheckHeaderGarbage(*this);
}

int32_t GOVCheckHeaderGarbage::GetVersion() const {
    return 1;
}

void GOVCheckHeaderGarbage::GetName(GString& out) const {
    LookupLocalizedString(checkheadergarbage::kNameMessage, out);
}

// There is nothing to store, so the record stays untouched, and ReadSettings accepts any record
// without looking at it.
void GOVCheckHeaderGarbage::WriteSettings(const GOTaggedRecord&) const {}

bool GOVCheckHeaderGarbage::ReadSettings(const GOTaggedRecord&) {
    return true;
}

// No test is needed here: the select has already decided. The instance carries the message set in
// ConfigurationCreated.
void GOVCheckHeaderGarbage::CheckDocument(GODocument*) {
    AddOwnInstance();
    SetViolated();
}

void GOVCheckHeaderGarbage::ConfigurationCreated() {
    SetMessage(checkheadergarbage::kReportMessage);
}

void CreateCheckHeaderGarbage(GOVisitorRegistration&) {
    Register(new GOVCheckHeaderGarbage);
}
