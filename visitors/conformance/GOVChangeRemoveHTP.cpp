/*
 * Removes halftone phases in two stages that report separately. ChangeElement resets the phase of
 * the elements one by one as they are visited; EndOfDocument then walks the PDF objects below the
 * page tree for the entries held in graphics-state dictionaries. That walk is a static method that
 * touches no visitor state, and its caller turns the result into an instance and a return code.
 */
#include "visitors/conformance/GOVChangeRemoveHTP.h"

#include "core/localization/GProgressSection.h"
#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOSoftMaskContent.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAPartialProcessingStrategy.h"
#include "visitors/conformance/GRemoveHTPHelper.h"
#include "visitors/document/GAVDetectUsedExtGState.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changeremovehtp {

const int32_t kNameMessage = 492750;
const int32_t kRecordMessage = 4308500;
const uint32_t kWorkflowFlags = 0x1F000;
enum : int32_t { kUnchanged = 0, kChanged = 3 };

} // namespace changeremovehtp
} // namespace

GOVChangeRemoveHTP::GOVChangeRemoveHTP() {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    mStrategy.RemoveKinds(GOObjectKindSet(GOSoftMaskContent::kKind));
    SetID(kVisitorID);
    SetFlags(changeremovehtp::kWorkflowFlags);
}

GOVChangeRemoveHTP::GOVChangeRemoveHTP(const GOVChangeRemoveHTP& other) = default;

GOVChangeRemoveHTP::~GOVChangeRemoveHTP() = default;

GOVisitorBase* GOVChangeRemoveHTP::Clone() const {
    return new GOVChangeRemoveHTP(*this);
}

void GOVChangeRemoveHTP::GetName(GString& out) const {
    LookupLocalizedString(changeremovehtp::kNameMessage, out);
}

void GOVChangeRemoveHTP::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeRemoveHTP::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeRemoveHTP::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVChangeRemoveHTP::ConfigurationCreated() {
    SetMessage(changeremovehtp::kRecordMessage);
}

int32_t GOVChangeRemoveHTP::ChangeElement(GOElement* element) {
    uint16_t x = 0;
    uint16_t y = 0;
    element->GetHalftonePhase(x, y);
    // One nonzero coordinate is enough: a phase of (0, 5) is reset and counted, while (0, 0) is
    // left alone.
    if (x == 0 && y == 0)
        return changeremovehtp::kUnchanged;
    element->SetHalftonePhase(0, 0);
    AddOwnInstance();
    return changeremovehtp::kChanged;
}

int32_t GOVChangeRemoveHTP::EndOfDocument(GODocument* document) {
    if (!RemovePhaseEntries(document->GetPDFDoc()))
        return changeremovehtp::kUnchanged;
    // One instance covers the whole walk, however many dictionaries were altered, whereas
    // ChangeElement adds one per element.
    AddOwnInstance();
    return changeremovehtp::kChanged;
}

bool GOVChangeRemoveHTP::RemovePhaseEntries(const GADoc& document) {
    // The helper links the two steps: the walker is built on it, and Apply draws on it once the
    // walk is complete, so the calls cannot be swapped. The inner block ends the progress section
    // before Apply runs.
    GRemoveHTPHelper helper;
    GAVDetectUsedExtGState walker(helper);
    // Every key is followed; the strategy visits each object once.
    GAPartialProcessingStrategy strategy(false, false);
    {
        GProgressSection section(0.0);
        document.GetRoot().Get(GName("Pages")).Process(walker, strategy);
    }
    return helper.Apply();
}

void CreateChangeRemoveHTP(GOVisitorRegistration&) {
    Register(new GOVChangeRemoveHTP());
}
