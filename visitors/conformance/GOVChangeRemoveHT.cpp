/*
 * Clears the halftone of the elements in one group and counts each element it changes. The variant
 * given at construction determines the visitor's id; when settings are read the way is reversed
 * and the id determines the variant, so nothing has to be stored in the record.
 * ConfigurationCreated and ChangeElement both use that variant, the first for the report and the
 * second to filter the elements.
 */
#include "visitors/conformance/GOVChangeRemoveHT.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOSoftMaskContent.h"
#include "pdf/objects/GAObject.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVElementGroup.h"

namespace {
namespace changeremoveht {

const int32_t kNameMessage = 410045;
const int32_t kAllRecordMessage = 4301135;
const int32_t kGroupRecordMessage = 4301104;
const uint32_t kWorkflowFlags = 0x1F000;
enum : int32_t { kUnchanged = 0, kChanged = 3 };

} // namespace changeremoveht
} // namespace

GOVChangeRemoveHT::GOVChangeRemoveHT(int32_t variant) : mVariant(variant) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    // The soft-mask kind goes out after the full set has gone in; in the other order the full set
    // could bring it back.
    mStrategy.RemoveKinds(GOObjectKindSet(GOSoftMaskContent::kKind));
    SetID(IDOfVariant(variant));
    SetFlags(changeremoveht::kWorkflowFlags);
}

GOVChangeRemoveHT::GOVChangeRemoveHT(const GOVChangeRemoveHT& other) = default;

GOVChangeRemoveHT::~GOVChangeRemoveHT() = default;

int32_t GOVChangeRemoveHT::IDOfVariant(int32_t variant) {
    switch (variant) {
    case kAll:
        return kAllID;
    case kTextAndLineArt:
        return kTextAndLineArtID;
    case kImages:
        return kImagesID;
    default:
        return 0;
    }
}

GOVisitorBase* GOVChangeRemoveHT::Clone() const {
    return new GOVChangeRemoveHT(*this);
}

void GOVChangeRemoveHT::GetName(GString& out) const {
    LookupLocalizedString(changeremoveht::kNameMessage, out);
}

void GOVChangeRemoveHT::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeRemoveHT::WriteSettings(const GOTaggedRecord&) const {}

// An id of 1027 turns the variant into 2, for example. An id outside the three cases leaves the
// variant as the constructor set it, and the result is still true.
bool GOVChangeRemoveHT::ReadSettings(const GOTaggedRecord&) {
    switch (GetID()) {
    case kAllID:
        mVariant = kAll;
        break;
    case kTextAndLineArtID:
        mVariant = kTextAndLineArt;
        break;
    case kImagesID:
        mVariant = kImages;
        break;
    default:
        break;
    }
    return true;
}

void GOVChangeRemoveHT::ConfigurationCreated() {
    if (GetID() == kAllID) {
        SetMessage(changeremoveht::kAllRecordMessage);
        return;
    }
    SetMessage(changeremoveht::kGroupRecordMessage);
    GOVReportElementGroup(*this, mVariant);
}

int32_t GOVChangeRemoveHT::ChangeElement(GOElement* element) {
    if (!GOVIsInElementGroup(*element, mVariant))
        return changeremoveht::kUnchanged;
    const GAObject& halftone = element->GetHalftone();
    // An element without a halftone is neither changed nor counted, so each instance stands for
    // one halftone that was removed.
    if (!halftone.IsValid() || halftone.IsNull())
        return changeremoveht::kUnchanged;
    element->SetHalftone(GAObject());
    AddOwnInstance();
    return changeremoveht::kChanged;
}

void CreateChangeRemoveHT(GOVisitorRegistration&) {
    for (int32_t variant :
         {GOVChangeRemoveHT::kAll, GOVChangeRemoveHT::kImages, GOVChangeRemoveHT::kTextAndLineArt})
        Register(new GOVChangeRemoveHT(variant));
}
