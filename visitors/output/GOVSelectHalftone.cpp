/*
 * Selects the elements of one element group that carry a halftone in their graphics state. The
 * group is chosen by mPurpose, which is mirrored in the "Purpose" setting and stored under one tag
 * of a tagged record.
 */
#include "visitors/output/GOVSelectHalftone.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/elements/GOElement.h"
#include "pdf/objects/GAObject.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/output/GOVElementGroup.h"

namespace {
namespace selecthalftone {

const uint32_t kWorkflowFlags = 0x1F000;
const GBuffer kPurposeKey("Purpose");

} // namespace selecthalftone
} // namespace

GOVSelectHalftone::GOVSelectHalftone(int32_t purpose) : mPurpose(purpose) {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(selecthalftone::kWorkflowFlags);
    SetSubID(0);
}

GOVSelectHalftone::GOVSelectHalftone(const GOVSelectHalftone& other) = default;

GOVSelectHalftone::~GOVSelectHalftone() = default;

GOVisitorBase* GOVSelectHalftone::Clone() const {
    return new GOVSelectHalftone(*this);
}

void GOVSelectHalftone::PublishDefaults() {
    DeclareSetting(selecthalftone::kPurposeKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mPurpose)));
}

void GOVSelectHalftone::PublishValues() {
    SetSetting(selecthalftone::kPurposeKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mPurpose)));
}

void GOVSelectHalftone::LoadSettings() {
    // If the setting is missing or of another type, mPurpose keeps its value.
    if (const int32_t* purpose = GetValueAs<int32_t>(GetSetting(selecthalftone::kPurposeKey).Get()))
        mPurpose = *purpose;
}

void GOVSelectHalftone::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kPurposeTag, mPurpose);
}

bool GOVSelectHalftone::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kPurposeTag, mPurpose);
    // Brings the setting into line with the record, so that a later LoadSettings does not restore
    // the old purpose.
    PublishValues();
    return true;
}

bool GOVSelectHalftone::SelectElement(GOElement* element) {
    if (!GOVIsInElementGroup(*element, mPurpose))
        return false;
    const GAObject& halftone = element->GetHalftone();
    // Only the presence of a halftone counts, not its type or content. An invalid object and a PDF
    // null both mean that there is none.
    return halftone.IsValid() && !halftone.IsNull();
}
