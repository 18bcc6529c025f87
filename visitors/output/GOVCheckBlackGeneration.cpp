/*
 * Reports elements that a black generation selector has picked out, in one of three variants that
 * differ in the kinds of element covered. The visitor id stands for the variant: the constructor
 * turns a variant into an id, and reading a record turns the id back into a variant and installs a
 * matching selector. The check itself makes no further test, so the selector decides what is
 * reported.
 */
#include "visitors/output/GOVCheckBlackGeneration.h"

#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVElementGroup.h"
#include "visitors/output/GOVSelectBlackGeneration.h"

namespace {
namespace checkblackgeneration {

const int32_t kNameMessage = 400190;
const int32_t kEveryElementMessage = 4301136;
const int32_t kObjectTypeMessage = 4301106;
const uint32_t kWorkflowFlags = 0x1F000;
// The position in this array is the variant number, so the order must match the enum; both the
// constructor and VariantOfID rely on it.
const int32_t kIDs[] = {GOVCheckBlackGeneration::kEveryElementID,
                        GOVCheckBlackGeneration::kTextAndLineArtID,
                        GOVCheckBlackGeneration::kImagesID};

} // namespace checkblackgeneration
} // namespace

GOVCheckBlackGeneration::GOVCheckBlackGeneration(int32_t variant) {
    // The range test guards the array access below it.
    if (variant >= kEveryElement && variant <= kImages)
        SetID(checkblackgeneration::kIDs[variant]);
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    InstallSelectVisitor(variant);
    SetFlags(checkblackgeneration::kWorkflowFlags);
    SetSubID(0);
}

GOVCheckBlackGeneration::GOVCheckBlackGeneration(const GOVCheckBlackGeneration& other) = default;

GOVCheckBlackGeneration::~GOVCheckBlackGeneration() = default;

GOVisitorBase* GOVCheckBlackGeneration::Clone() const {
    return new GOVCheckBlackGeneration(*this);
}

void GOVCheckBlackGeneration::GetName(GString& out) const {
    LookupLocalizedString(checkblackgeneration::kNameMessage, out);
}

void GOVCheckBlackGeneration::GetDescription(GString& out) const {
    GetName(out);
}

// Nothing needs writing, because the id alone is enough to restore the variant.
void GOVCheckBlackGeneration::WriteSettings(const GOTaggedRecord&) const {}

bool GOVCheckBlackGeneration::ReadSettings(const GOTaggedRecord&) {
    // The id must already be set when this runs. For instance, id 1175 gives variant 1, and the
    // selector is rebuilt for text and line art.
    InstallSelectVisitor(VariantOfID(GetID()));
    return true;
}

void GOVCheckBlackGeneration::ConfigurationCreated() {
    const int32_t variant = VariantOfID(GetID());
    SetMessage(variant == kEveryElement ? checkblackgeneration::kEveryElementMessage
                                        : checkblackgeneration::kObjectTypeMessage);
    GOVReportElementGroup(*this, variant);
}

// The element is not examined here; being handed to this hook is what makes it a finding.
void GOVCheckBlackGeneration::CheckElement(GOElement*) {
    AddOwnInstance();
}

int32_t GOVCheckBlackGeneration::VariantOfID(int32_t id) {
    for (int32_t variant = kEveryElement; variant <= kImages; ++variant)
        if (checkblackgeneration::kIDs[variant] == id)
            return variant;
    return -1;
}

void GOVCheckBlackGeneration::InstallSelectVisitor(int32_t variant) {
    SetSelectVisitor(new GOVSelectBlackGeneration(variant));
}

void CreateCheckBlackGeneration(GOVisitorRegistration&) {
    for (int32_t variant : {0, 1, 2})
        Register(new GOVCheckBlackGeneration(variant));
}
