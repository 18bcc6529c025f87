/*
 * Clears the undercolour-removal function of page elements, one class serving three visitor ids
 * that differ only in the group of elements they touch. The variant passed to the constructor
 * picks the id, the report message and the group that ChangeElement tests against. The variant is
 * not written with the settings; ReadSettings recovers it from the id, so the id must already be
 * in place when that runs.
 */
#include "visitors/output/GOVChangeRemoveUCR.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOElement.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVElementGroup.h"

namespace {
namespace changeremoveucr {

const int32_t kNameMessage = 410055;
const int32_t kEveryElementMessage = 4301139;
const int32_t kObjectTypeMessage = 4301112;
const uint32_t kWorkflowFlags = 0x1F000;
// Indexed by variant, so the order must match the kEveryElement, kTextAndLineArt, kImages values:
// variant 2 gives kImagesID, 1033.
const int32_t kIDs[] = {GOVChangeRemoveUCR::kEveryElementID, GOVChangeRemoveUCR::kTextAndLineArtID,
                        GOVChangeRemoveUCR::kImagesID};
enum : int32_t { kUnchanged = 0, kChanged = 3 };

} // namespace changeremoveucr
} // namespace

GOVChangeRemoveUCR::GOVChangeRemoveUCR(int32_t variant) : mVariant(variant) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    // The range test also guards the array index below.
    if (variant >= kEveryElement && variant <= kImages)
        SetID(changeremoveucr::kIDs[variant]);
    SetFlags(changeremoveucr::kWorkflowFlags);
}

GOVChangeRemoveUCR::GOVChangeRemoveUCR(const GOVChangeRemoveUCR& other) = default;

GOVChangeRemoveUCR::~GOVChangeRemoveUCR() = default;

GOVisitorBase* GOVChangeRemoveUCR::Clone() const {
    return new GOVChangeRemoveUCR(*this);
}

void GOVChangeRemoveUCR::GetName(GString& out) const {
    LookupLocalizedString(changeremoveucr::kNameMessage, out);
}

void GOVChangeRemoveUCR::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeRemoveUCR::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeRemoveUCR::ReadSettings(const GOTaggedRecord&) {
    // Reverse lookup in kIDs: id 1032 matches at index 1, so the variant becomes 1.
    for (int32_t variant = kEveryElement; variant <= kImages; ++variant)
        if (changeremoveucr::kIDs[variant] == GetID())
            mVariant = variant;
    return true;
}

void GOVChangeRemoveUCR::ConfigurationCreated() {
    SetMessage(mVariant == kEveryElement ? changeremoveucr::kEveryElementMessage
                                         : changeremoveucr::kObjectTypeMessage);
    GOVReportElementGroup(*this, mVariant);
}

int32_t GOVChangeRemoveUCR::ChangeElement(GOElement* element) {
    // An element that carries no function reports unchanged, so it never counts as an instance.
    if (!GOVIsInElementGroup(*element, mVariant) || !element->GetUndercolorRemoval())
        return changeremoveucr::kUnchanged;
    element->SetUndercolorRemoval(nullptr);
    AddOwnInstance();
    return changeremoveucr::kChanged;
}

void CreateChangeRemoveUCR(GOVisitorRegistration&) {
    for (int32_t variant : {0, 2, 1})
        Register(new GOVChangeRemoveUCR(variant));
}
