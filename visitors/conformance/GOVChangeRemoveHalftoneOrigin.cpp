/*
 * Takes the halftone origin off elements one at a time and counts each removal. The constructor
 * sets which content kinds are visited, ChangeElement does the work, and ConfigurationCreated sets
 * the message for the finding. There are no settings and the class adds no fields of its own, so
 * ChangeElement decides from the element alone.
 */
#include "visitors/conformance/GOVChangeRemoveHalftoneOrigin.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOFormContent.h"
#include "model/elements/GOPageContent.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changeremovehalftoneorigin {

const int32_t kNameMessage = 476750;
const int32_t kRecordMessage = 4313320;
const uint32_t kWorkflowFlags = 0x1F000;
enum : int32_t { kUnchanged = 0, kChanged = 3 };

} // namespace changeremovehalftoneorigin
} // namespace

GOVChangeRemoveHalftoneOrigin::GOVChangeRemoveHalftoneOrigin() {
    // No other content kind is added here, so this constructor does not ask for a visit to
    // soft-mask contents, for instance.
    mStrategy.AddKinds(GOObjectKindSet(GOPageContent::kKind));
    mStrategy.AddKinds(GOObjectKindSet(GOFormContent::kKind));
    SetID(kVisitorID);
    SetFlags(changeremovehalftoneorigin::kWorkflowFlags);
    SetSubID(0);
}

GOVChangeRemoveHalftoneOrigin::GOVChangeRemoveHalftoneOrigin(
    const GOVChangeRemoveHalftoneOrigin& other) = default;

GOVChangeRemoveHalftoneOrigin::~GOVChangeRemoveHalftoneOrigin() = default;

GOVisitorBase* GOVChangeRemoveHalftoneOrigin::Clone() const {
    return new GOVChangeRemoveHalftoneOrigin(*this);
}

void GOVChangeRemoveHalftoneOrigin::GetName(GString& out) const {
    LookupLocalizedString(changeremovehalftoneorigin::kNameMessage, out);
}

void GOVChangeRemoveHalftoneOrigin::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeRemoveHalftoneOrigin::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeRemoveHalftoneOrigin::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVChangeRemoveHalftoneOrigin::ConfigurationCreated() {
    SetMessage(changeremovehalftoneorigin::kRecordMessage);
}

// Returns 3 after a removal, with one instance added for that element, so two altered elements
// give two instances. A result of 0 means that the element was not touched.
int32_t GOVChangeRemoveHalftoneOrigin::ChangeElement(GOElement* element) {
    if (element->GetHalftoneOriginMode())
        return changeremovehalftoneorigin::kUnchanged;
    element->RemoveHalftoneOrigin();
    AddOwnInstance();
    return changeremovehalftoneorigin::kChanged;
}

void CreateChangeRemoveHalftoneOrigin(GOVisitorRegistration&) {
    Register(new GOVChangeRemoveHalftoneOrigin());
}
