/*
 * Keeps one number, the element group, in step between a member, a published setting and a tagged
 * record, and tests elements against it. SelectElement reads the member alone, so a changed
 * setting takes effect once LoadSettings has run.
 */
#include "visitors/output/GOVSelectBlackGeneration.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/elements/GOElement.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVElementGroup.h"

namespace {
namespace selectblackgeneration {

const uint32_t kWorkflowFlags = 0x1F000;
const GBuffer kPurposeKey("Purpose");

} // namespace selectblackgeneration
} // namespace

GOVSelectBlackGeneration::GOVSelectBlackGeneration(int32_t purpose) : mPurpose(purpose) {
    SetID(kVisitorID);
    // Has to follow the initialisation of mPurpose, since the declared default is taken from the
    // member.
    PublishDefaults();
    SetFlags(selectblackgeneration::kWorkflowFlags);
    SetSubID(0);
}

GOVSelectBlackGeneration::GOVSelectBlackGeneration(const GOVSelectBlackGeneration& other) = default;

GOVSelectBlackGeneration::~GOVSelectBlackGeneration() = default;

GOVisitorBase* GOVSelectBlackGeneration::Clone() const {
    return new GOVSelectBlackGeneration(*this);
}

void GOVSelectBlackGeneration::PublishDefaults() {
    DeclareSetting(selectblackgeneration::kPurposeKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mPurpose)));
}

void GOVSelectBlackGeneration::PublishValues() {
    SetSetting(selectblackgeneration::kPurposeKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mPurpose)));
}

void GOVSelectBlackGeneration::LoadSettings() {
    // When GetValueAs yields nothing, the present group stays in force; there is no fallback to
    // kEveryElement.
    if (const int32_t* purpose =
            GetValueAs<int32_t>(GetSetting(selectblackgeneration::kPurposeKey).Get()))
        mPurpose = *purpose;
}

void GOVSelectBlackGeneration::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kPurposeTag, mPurpose);
}

bool GOVSelectBlackGeneration::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kPurposeTag, mPurpose);
    // Without this the setting would still show the earlier group, and a later LoadSettings would
    // bring it back.
    PublishValues();
    return true;
}

bool GOVSelectBlackGeneration::SelectElement(GOElement* element) {
    // The group test comes first, so black generation is looked up only for elements of the chosen
    // group.
    if (!GOVIsInElementGroup(*element, mPurpose))
        return false;
    return element->GetBlackGeneration() != nullptr;
}

void CreateSelectBlackGeneration(GOVisitorRegistration&) {
    Register(new GOVSelectBlackGeneration(GOVSelectBlackGeneration::kEveryElement));
}
