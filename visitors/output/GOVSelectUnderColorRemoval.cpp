/*
 * Selects an element when it belongs to the group given by the purpose and has an
 * undercolour-removal function. The purpose is held as a member, a named setting and a record
 * value, and SelectElement reads only the member. A changed setting therefore takes effect through
 * LoadSettings.
 */
#include "visitors/output/GOVSelectUnderColorRemoval.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/elements/GOElement.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/output/GOVElementGroup.h"

namespace {
namespace selectundercolorremoval {

const uint32_t kWorkflowFlags = 0x1F000;
const GBuffer kPurposeKey("Purpose");

} // namespace selectundercolorremoval
} // namespace

GOVSelectUnderColorRemoval::GOVSelectUnderColorRemoval(int32_t purpose) : mPurpose(purpose) {
    SetID(kVisitorID);
    // Declares the setting with the purpose just stored, so the member has to be initialised
    // first.
    PublishDefaults();
    SetFlags(selectundercolorremoval::kWorkflowFlags);
    SetSubID(0);
}

GOVSelectUnderColorRemoval::GOVSelectUnderColorRemoval(const GOVSelectUnderColorRemoval& other) =
    default;

GOVSelectUnderColorRemoval::~GOVSelectUnderColorRemoval() = default;

GOVisitorBase* GOVSelectUnderColorRemoval::Clone() const {
    return new GOVSelectUnderColorRemoval(*this);
}

void GOVSelectUnderColorRemoval::PublishDefaults() {
    DeclareSetting(selectundercolorremoval::kPurposeKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mPurpose)));
}

void GOVSelectUnderColorRemoval::PublishValues() {
    SetSetting(selectundercolorremoval::kPurposeKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mPurpose)));
}

void GOVSelectUnderColorRemoval::LoadSettings() {
    // Without a value of the expected type the current purpose stays.
    if (const int32_t* purpose =
            GetValueAs<int32_t>(GetSetting(selectundercolorremoval::kPurposeKey).Get()))
        mPurpose = *purpose;
}

void GOVSelectUnderColorRemoval::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kPurposeTag, mPurpose);
}

bool GOVSelectUnderColorRemoval::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kPurposeTag, mPurpose);
    // Keeps the named setting equal to the purpose read; otherwise a later LoadSettings would
    // bring back the old one.
    PublishValues();
    return true;
}

bool GOVSelectUnderColorRemoval::SelectElement(GOElement* element) {
    // Elements outside the group are turned down before their graphics state is looked at.
    if (!GOVIsInElementGroup(*element, mPurpose))
        return false;
    return element->GetUndercolorRemoval() != nullptr;
}
