/*
 * Selects the forms that GOTolvaBarcodeSupport recognises as barcodes and expands that test into a
 * run list which also takes in what those forms contain. SelectForm judges one form at a time,
 * while ExpandInto hands the visitor to ExpandSelection, a step the barcode-type selection shares.
 * The constructor sets just an ID and flags, so there are no settings to store.
 */
#include "visitors/marks/GOVSelectTolvaBarcode.h"

#include "core/localization/GStringTable.h"
#include "model/elements/GOForm.h"
#include "visitors/document/GOVSelectContentsFromForm.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/marks/GOTolvaBarcodeSupport.h"

namespace {
namespace selecttolvabarcode {

const int32_t kNameMessage = 406080;
const uint32_t kWorkflowFlags = 0x00204000;

} // namespace selecttolvabarcode
} // namespace

GOVSelectTolvaBarcode::GOVSelectTolvaBarcode() {
    SetID(kVisitorID);
    SetFlags(selecttolvabarcode::kWorkflowFlags);
}

GOVSelectTolvaBarcode::GOVSelectTolvaBarcode(const GOVSelectTolvaBarcode& other) = default;

GOVSelectTolvaBarcode::~GOVSelectTolvaBarcode() = default;

GOVisitorBase* GOVSelectTolvaBarcode::Clone() const {
    return new GOVSelectTolvaBarcode(*this);
}

int32_t GOVSelectTolvaBarcode::GetVersion() const {
    return 1;
}

void GOVSelectTolvaBarcode::GetName(GString& out) const {
    LookupLocalizedString(selecttolvabarcode::kNameMessage, out);
}

// The operands go in before the operator that joins them, so the Or entry must stay last. Cloning
// through the base reference keeps the caller's own class and state, such as the barcode type to
// match.
void GOVSelectTolvaBarcode::ExpandSelection(const GOVisitorBase& self,
                                            GTable<GOVisitorBase*>& runList) {
    runList.Append(self.Clone());
    GOVSelectContentsFromForm(GOVSelectContentsFromForm::kSelectContents).ExpandInto(runList);
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kOr));
}

void GOVSelectTolvaBarcode::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    ExpandSelection(*this, runList);
}

void GOVSelectTolvaBarcode::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectTolvaBarcode::ReadSettings(const GOTaggedRecord&) {
    return true;
}

bool GOVSelectTolvaBarcode::SelectForm(GOForm* form) {
    return form != nullptr && GOTolvaBarcodeSupport::IsTolvaBarcode(*form);
}

void CreateSelectTolvaBarcode(GOVisitorRegistration&) {
    Register(new GOVSelectTolvaBarcode());
}
