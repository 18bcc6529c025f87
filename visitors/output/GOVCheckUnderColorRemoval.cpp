/*
 * Records elements for one of three variants, with the visitor id as the sole carrier of the
 * variant. Nothing is written to the stored record, so ReadSettings and ConfigurationCreated
 * recover the variant from the id through VariantOfID. The id must therefore be in place before
 * either of them runs.
 */
#include "visitors/output/GOVCheckUnderColorRemoval.h"

#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVElementGroup.h"
#include "visitors/output/GOVSelectUnderColorRemoval.h"

namespace {
namespace checkundercolorremoval {

const int32_t kNameMessage = 410465;
const int32_t kEveryElementMessage = 4301138;
const int32_t kObjectTypeMessage = 4301110;
const uint32_t kWorkflowFlags = 0x1F000;
// Indexed by variant, so the order must follow the variant constants; VariantOfID searches the
// same table backwards.
const int32_t kIDs[] = {GOVCheckUnderColorRemoval::kEveryElementID,
                        GOVCheckUnderColorRemoval::kTextAndLineArtID,
                        GOVCheckUnderColorRemoval::kImagesID};

} // namespace checkundercolorremoval
} // namespace

GOVCheckUnderColorRemoval::GOVCheckUnderColorRemoval(int32_t variant) {
    // The range test protects the table lookup. A variant outside it leaves the id unset, though a
    // select is still installed.
    if (variant >= kEveryElement && variant <= kImages)
        SetID(checkundercolorremoval::kIDs[variant]);
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    InstallSelectVisitor(variant);
    SetFlags(checkundercolorremoval::kWorkflowFlags);
    SetSubID(0);
}

GOVCheckUnderColorRemoval::GOVCheckUnderColorRemoval(const GOVCheckUnderColorRemoval& other) =
    default;

GOVCheckUnderColorRemoval::~GOVCheckUnderColorRemoval() = default;

GOVisitorBase* GOVCheckUnderColorRemoval::Clone() const {
    return new GOVCheckUnderColorRemoval(*this);
}

void GOVCheckUnderColorRemoval::GetName(GString& out) const {
    LookupLocalizedString(checkundercolorremoval::kNameMessage, out);
}

void GOVCheckUnderColorRemoval::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckUnderColorRemoval::WriteSettings(const GOTaggedRecord&) const {}

// With nothing to read, this just rebuilds the select for the variant that the current id stands
// for, and it reports success.
bool GOVCheckUnderColorRemoval::ReadSettings(const GOTaggedRecord&) {
    InstallSelectVisitor(VariantOfID(GetID()));
    return true;
}

void GOVCheckUnderColorRemoval::ConfigurationCreated() {
    const int32_t variant = VariantOfID(GetID());
    // The variant for every element has its own message; the other two share one, and the variant
    // is passed on to GOVReportElementGroup.
    SetMessage(variant == kEveryElement ? checkundercolorremoval::kEveryElementMessage
                                        : checkundercolorremoval::kObjectTypeMessage);
    GOVReportElementGroup(*this, variant);
}

void GOVCheckUnderColorRemoval::CheckElement(GOElement*) {
    AddOwnInstance();
}

// Inverse of the id table: kImagesID stands at index 2 and gives 2. An id that is not in the table
// gives -1.
int32_t GOVCheckUnderColorRemoval::VariantOfID(int32_t id) {
    for (int32_t variant = kEveryElement; variant <= kImages; ++variant)
        if (checkundercolorremoval::kIDs[variant] == id)
            return variant;
    return -1;
}

void GOVCheckUnderColorRemoval::InstallSelectVisitor(int32_t variant) {
    SetSelectVisitor(new GOVSelectUnderColorRemoval(variant));
}

void CreateCheckUnderColorRemoval(GOVisitorRegistration&) {
    // The literals are the variant numbers and must cover the same range as the id table.
    for (int32_t variant : {0, 1, 2})
        Register(new GOVCheckUnderColorRemoval(variant));
}
