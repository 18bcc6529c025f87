/*
 * Clears the halftone of elements when the rule in GOVSelectExtGState forbids it. The strategy set
 * up in the constructor decides which kinds are visited, ConfigurationCreated sets the one report
 * message, and ChangeElement does the test, the change and the count. No decision depends on an
 * earlier element, and there are no settings to store.
 */
#include "visitors/output/GOVChangeRemoveNonPDFXHT.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOHalftone.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOSoftMaskContent.h"
#include "pdf/objects/GAObject.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVSelectExtGState.h"

namespace {
namespace changeremovenonpdfxht {

const int32_t kNameMessage = 433091;
const int32_t kRecordMessage = 4309941;
const uint32_t kWorkflowFlags = 0x1F000;
enum : int32_t { kUnchanged = 0, kChanged = 3 };

} // namespace changeremovenonpdfxht
} // namespace

GOVChangeRemoveNonPDFXHT::GOVChangeRemoveNonPDFXHT() {
    SetID(kVisitorID);
    SetFlags(changeremovenonpdfxht::kWorkflowFlags);
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    // Soft-mask content is taken out after all contents are put in; in the reverse order, adding a
    // set that contains this kind would bring it back.
    mStrategy.RemoveKinds(GOObjectKindSet(GOSoftMaskContent::kKind));
}

GOVChangeRemoveNonPDFXHT::GOVChangeRemoveNonPDFXHT(const GOVChangeRemoveNonPDFXHT& other) = default;

GOVChangeRemoveNonPDFXHT::~GOVChangeRemoveNonPDFXHT() = default;

GOVisitorBase* GOVChangeRemoveNonPDFXHT::Clone() const {
    return new GOVChangeRemoveNonPDFXHT(*this);
}

void GOVChangeRemoveNonPDFXHT::GetName(GString& out) const {
    LookupLocalizedString(changeremovenonpdfxht::kNameMessage, out);
}

void GOVChangeRemoveNonPDFXHT::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeRemoveNonPDFXHT::WriteSettings(const GOTaggedRecord&) const {}

// WriteSettings stores nothing, so there is nothing to restore and loading succeeds whatever the
// record holds.
bool GOVChangeRemoveNonPDFXHT::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVChangeRemoveNonPDFXHT::ConfigurationCreated() {
    SetMessage(changeremovenonpdfxht::kRecordMessage);
}

int32_t GOVChangeRemoveNonPDFXHT::ChangeElement(GOElement* element) {
    // The graphics-state selection's halftone rule, asked without building a visitor per element.
    const GOHalftone* halftone = element->GetHalftoneObject();
    // The null test has to come first, since the rule takes a reference. An element without a
    // halftone therefore counts as unchanged.
    if (!halftone || !GOVSelectExtGState::IsForbiddenHalftone(*halftone))
        return changeremovenonpdfxht::kUnchanged;
    // A default-constructed object is passed instead of a replacement halftone, so no other screen
    // is chosen here.
    element->SetHalftone(GAObject());
    AddOwnInstance();
    return changeremovenonpdfxht::kChanged;
}

void CreateChangeRemoveNonPDFXHT(GOVisitorRegistration&) {
    Register(new GOVChangeRemoveNonPDFXHT());
}
