/*
 * Clears the black-generation function of page elements, in variants that differ only in which
 * elements they cover. The variant chooses the visitor id at construction, and when a stored
 * visitor is loaded the id chooses the variant again, because no settings are written.
 * ConfigurationCreated sets the report message for the variant, and ChangeElement then tests each
 * element, clears its function and counts an instance.
 */
#include "visitors/output/GOVChangeRemoveBG.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOElement.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVElementGroup.h"

namespace {
namespace changeremovebg {

const int32_t kNameMessage = 410035;
const int32_t kEveryElementMessage = 4301137;
const int32_t kObjectTypeMessage = 4301108;
const uint32_t kWorkflowFlags = 0x1F000;
// Indexed by variant, so the order of the ids must follow the variant values from kEveryElement to
// kImages; the constructor and ReadSettings both depend on it.
const int32_t kIDs[] = {GOVChangeRemoveBG::kEveryElementID, GOVChangeRemoveBG::kTextAndLineArtID,
                        GOVChangeRemoveBG::kImagesID};
enum : int32_t { kUnchanged = 0, kChanged = 3 };

} // namespace changeremovebg
} // namespace

GOVChangeRemoveBG::GOVChangeRemoveBG(int32_t variant) : mVariant(variant) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    // The range test keeps kIDs from being read out of bounds; a variant outside it gets no id
    // here.
    if (variant >= kEveryElement && variant <= kImages)
        SetID(changeremovebg::kIDs[variant]);
    SetFlags(changeremovebg::kWorkflowFlags);
}

GOVChangeRemoveBG::GOVChangeRemoveBG(const GOVChangeRemoveBG& other) = default;

GOVChangeRemoveBG::~GOVChangeRemoveBG() = default;

GOVisitorBase* GOVChangeRemoveBG::Clone() const {
    return new GOVChangeRemoveBG(*this);
}

void GOVChangeRemoveBG::GetName(GString& out) const {
    LookupLocalizedString(changeremovebg::kNameMessage, out);
}

void GOVChangeRemoveBG::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeRemoveBG::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeRemoveBG::ReadSettings(const GOTaggedRecord&) {
    // The id is the only trace of the variant, so it is looked up in reverse; an id that matches
    // none leaves mVariant as it was.
    for (int32_t variant = kEveryElement; variant <= kImages; ++variant)
        if (changeremovebg::kIDs[variant] == GetID())
            mVariant = variant;
    return true;
}

void GOVChangeRemoveBG::ConfigurationCreated() {
    SetMessage(mVariant == kEveryElement ? changeremovebg::kEveryElementMessage
                                         : changeremovebg::kObjectTypeMessage);
    GOVReportElementGroup(*this, mVariant);
}

int32_t GOVChangeRemoveBG::ChangeElement(GOElement* element) {
    // The element is dereferenced at once, so it must not be null. One that has no black
    // generation is neither altered nor counted.
    if (!GOVIsInElementGroup(*element, mVariant) || !element->GetBlackGeneration())
        return changeremovebg::kUnchanged;
    element->SetBlackGeneration(nullptr);
    AddOwnInstance();
    return changeremovebg::kChanged;
}

void CreateChangeRemoveBG(GOVisitorRegistration&) {
    for (int32_t variant : {0, 2, 1})
        Register(new GOVChangeRemoveBG(variant));
}
