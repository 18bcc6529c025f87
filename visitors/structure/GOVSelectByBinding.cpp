/*
 * Decides per document whether its page direction equals the wanted binding and gives the same
 * answer for the objects asked about afterwards. DecideDocument leaves the result in mSelected and
 * SelectObject only reads it, so the document has to be decided first. The wanted binding lives in
 * mBinding and is mirrored in a published setting, which LoadSettings copies back.
 */
#include "visitors/structure/GOVSelectByBinding.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "model/GOBindingValue.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selectbybinding {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kNameMessage = 405090;
const int32_t kDescriptionMessage = 405095;
const GBuffer kBindingKey("Binding");

} // namespace selectbybinding
} // namespace

GOVSelectByBinding::GOVSelectByBinding(GODocument::Binding binding)
    : mBinding(binding), mSelected(false) {
    SetID(kVisitorID);
    SetFlags(selectbybinding::kWorkflowFlags);
    // Needs mBinding to be set already, because its value goes into the declared setting.
    PublishDefaults();
}

// A copy keeps the binding but not the decision, so it selects nothing until DecideDocument has
// run on it.
GOVSelectByBinding::GOVSelectByBinding(const GOVSelectByBinding& other)
    : GOVDocumentSelect(other), mBinding(other.mBinding), mSelected(false) {}

GOVSelectByBinding::~GOVSelectByBinding() = default;

GOVisitorBase* GOVSelectByBinding::Clone() const {
    return new GOVSelectByBinding(*this);
}

int32_t GOVSelectByBinding::GetVersion() const {
    return selectbybinding::kVersion;
}

void GOVSelectByBinding::GetName(GString& out) const {
    LookupLocalizedString(selectbybinding::kNameMessage, out);
}

void GOVSelectByBinding::GetDescription(GString& out) const {
    GString side;
    // A binding that is neither of the two leaves side empty, and the description is then filled
    // with empty text.
    if (mBinding == GODocument::kLeftToRight)
        LookupLocalizedString(405092, side);
    else if (mBinding == GODocument::kRightToLeft)
        LookupLocalizedString(405093, side);
    LookupLocalizedString(selectbybinding::kDescriptionMessage, out);
    out.ReplaceArgs(side);
}

void GOVSelectByBinding::WriteSettings(const GOTaggedRecord& record) const {
    // The raw enum value is stored and ReadSettings compares it with 2, so renumbering the enum
    // would change what stored records mean.
    record.WriteLong(kBindingTag, int32_t(mBinding));
}

bool GOVSelectByBinding::ReadSettings(const GOTaggedRecord& record) {
    int32_t stored = 1;
    record.ReadLong(kBindingTag, stored);
    mBinding = stored == 2 ? GODocument::kRightToLeft : GODocument::kLeftToRight;
    // The published setting still holds the old binding here; without this call a later
    // LoadSettings would bring it back.
    PublishValues();
    return true;
}

void GOVSelectByBinding::PublishDefaults() {
    DeclareSetting(selectbybinding::kBindingKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<GODocument::Binding>(mBinding)));
}

void GOVSelectByBinding::PublishValues() {
    SetSetting(selectbybinding::kBindingKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<GODocument::Binding>(mBinding)));
}

void GOVSelectByBinding::LoadSettings() {
    if (const GODocument::Binding* binding =
            GetValueAs<GODocument::Binding>(GetSetting(selectbybinding::kBindingKey).Get()))
        mBinding = *binding;
}

bool GOVSelectByBinding::DecideDocument(GODocument* document) {
    // A null document gives false, which also replaces the result left by the document before.
    mSelected = document && document->GetPageDirection() == mBinding;
    return mSelected;
}

bool GOVSelectByBinding::SelectObject(GOObject*) {
    return mSelected;
}

void CreateSelectByBinding(GOVisitorRegistration&) {
    Register(new GOVSelectByBinding(GODocument::kLeftToRight));
}
