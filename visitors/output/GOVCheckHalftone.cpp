/*
 * Implements three halftone checks with one class, told apart by their visitor ID. The variant is
 * passed to the constructor, which picks the ID and the select visitor from it; later steps work
 * it out again from the ID. CheckElement reports each element it is given, as the selection is
 * left to the select visitor.
 */
#include "visitors/output/GOVCheckHalftone.h"

#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOSoftMaskContent.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVElementGroup.h"
#include "visitors/output/GOVSelectHalftone.h"

namespace {
namespace checkhalftone {

const int32_t kNameMessage = 410460;
const int32_t kEveryElementMessage = 4301134;
const int32_t kObjectTypeMessage = 4301102;
const uint32_t kWorkflowFlags = 0x1F000;
// Indexed by variant and searched in reverse by VariantOfID, so the order must match the variant
// codes.
const int32_t kIDs[] = {GOVCheckHalftone::kEveryElementID, GOVCheckHalftone::kTextAndLineArtID,
                        GOVCheckHalftone::kImagesID};

} // namespace checkhalftone
} // namespace

GOVCheckHalftone::GOVCheckHalftone(int32_t variant) {
    // The range test guards the table access; a variant outside it leaves the ID unset here.
    if (variant >= kEveryElement && variant <= kImages)
        SetID(checkhalftone::kIDs[variant]);
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    // Halftones set inside soft masks do not print.
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(GOSoftMaskContent::kKind));
    InstallSelectVisitor(variant);
    SetFlags(checkhalftone::kWorkflowFlags);
    SetSubID(0);
}

GOVCheckHalftone::GOVCheckHalftone(const GOVCheckHalftone& other) = default;

GOVCheckHalftone::~GOVCheckHalftone() = default;

GOVisitorBase* GOVCheckHalftone::Clone() const {
    return new GOVCheckHalftone(*this);
}

void GOVCheckHalftone::GetName(GString& out) const {
    LookupLocalizedString(checkhalftone::kNameMessage, out);
}

void GOVCheckHalftone::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckHalftone::WriteSettings(const GOTaggedRecord&) const {}

// No variant is stored in the record, so it is recovered from the ID, which must already be set
// when this runs.
bool GOVCheckHalftone::ReadSettings(const GOTaggedRecord&) {
    InstallSelectVisitor(VariantOfID(GetID()));
    return true;
}

void GOVCheckHalftone::ConfigurationCreated() {
    const int32_t variant = VariantOfID(GetID());
    SetMessage(variant == kEveryElement ? checkhalftone::kEveryElementMessage
                                        : checkhalftone::kObjectTypeMessage);
    GOVReportElementGroup(*this, variant);
}

void GOVCheckHalftone::CheckElement(GOElement*) {
    AddOwnInstance();
}

// Inverse of the ID table: kImagesID sits at index 2 and gives 2. An ID that is not in the table
// gives -1.
int32_t GOVCheckHalftone::VariantOfID(int32_t id) {
    for (int32_t variant = kEveryElement; variant <= kImages; ++variant)
        if (checkhalftone::kIDs[variant] == id)
            return variant;
    return -1;
}

void GOVCheckHalftone::InstallSelectVisitor(int32_t variant) {
    SetSelectVisitor(new GOVSelectHalftone(variant));
}

void CreateCheckHalftone(GOVisitorRegistration&) {
    for (int32_t variant : {0, 1, 2})
        Register(new GOVCheckHalftone(variant));
}
