/*
 * Leaves the halftone test to an attached GOVSelectExtGState and adds one finding for each element
 * that reaches CheckElement. The check has no settings, so writing a record adds nothing to it and
 * reading one succeeds without looking at it.
 */
#include "visitors/conformance/GOVCheckPDFXHalftone.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOSoftMaskContent.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVSelectExtGState.h"

namespace {
namespace checkpdfxhalftone {

const int32_t kNameMessage = 433081;
const int32_t kRecordMessage = 4309931;
const uint32_t kWorkflowFlags = 0x1F000;

} // namespace checkpdfxhalftone
} // namespace

GOVCheckPDFXHalftone::GOVCheckPDFXHalftone() {
    // All contents are added before the soft-mask kind is removed. In the reverse order the
    // addition could bring that kind back.
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(GOSoftMaskContent::kKind));
    SetID(kVisitorID);
    SetFlags(checkpdfxhalftone::kWorkflowFlags);
    SetSubID(0);
    SetSelectVisitor(new GOVSelectExtGState(GOVSelectExtGState::kHalftoneRule));
}

GOVCheckPDFXHalftone::GOVCheckPDFXHalftone(const GOVCheckPDFXHalftone& other) = default;

GOVCheckPDFXHalftone::~GOVCheckPDFXHalftone() = default;

GOVisitorBase* GOVCheckPDFXHalftone::Clone() const {
    return new GOVCheckPDFXHalftone(*this);
}

void GOVCheckPDFXHalftone::GetName(GString& out) const {
    LookupLocalizedString(checkpdfxhalftone::kNameMessage, out);
}

void GOVCheckPDFXHalftone::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckPDFXHalftone::WriteSettings(const GOTaggedRecord&) const {}

bool GOVCheckPDFXHalftone::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVCheckPDFXHalftone::ConfigurationCreated() {
    SetMessage(checkpdfxhalftone::kRecordMessage);
}

void GOVCheckPDFXHalftone::CheckElement(GOElement*) {
    // The element is not looked at again, because the selection made with kHalftoneRule has
    // already applied the rule.
    AddOwnInstance();
    SetViolated();
}

void CreateCheckPDFXHalftone(GOVisitorRegistration&) {
    Register(new GOVCheckPDFXHalftone());
}
