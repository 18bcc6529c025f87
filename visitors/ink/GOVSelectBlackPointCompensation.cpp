/*
 * Selects elements by the black-point compensation code they report. Two members decide: with mAny
 * set, every code except the default matches; otherwise the code must equal mUse. The members
 * travel through the published settings and through tagged records, and reading a record publishes
 * them again so that both stay in step.
 */
#include "visitors/ink/GOVSelectBlackPointCompensation.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/elements/GOElement.h"
#include "model/resources/GOTransparencyState.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selectblackpointcompensation {

const int32_t kNameMessage = 406320;
const uint32_t kWorkflowFlags = 0x1F000;

// Shared by declaring, setting and loading; a key changed in one place alone would cut the setting
// off.
const GBuffer kAnyKey("AnyBlackPointCompensation");
const GBuffer kUseKey("UseBlackPointCompensation");

} // namespace selectblackpointcompensation
} // namespace

// The second value has no effect on the selection while mAny is true.
GOVSelectBlackPointCompensation::GOVSelectBlackPointCompensation()
    : GOVSelectBlackPointCompensation(true, kTriStateAsk) {}

GOVSelectBlackPointCompensation::GOVSelectBlackPointCompensation(bool any, GTriState use)
    : mAny(any), mUse(use) {
    SetID(kVisitorID);
    // Needs both members initialised, since their values become the declared defaults.
    PublishDefaults();
    SetFlags(selectblackpointcompensation::kWorkflowFlags);
    SetSubID(0);
}

GOVSelectBlackPointCompensation::GOVSelectBlackPointCompensation(
    const GOVSelectBlackPointCompensation& other) = default;

GOVSelectBlackPointCompensation::~GOVSelectBlackPointCompensation() = default;

GOVisitorBase* GOVSelectBlackPointCompensation::Clone() const {
    return new GOVSelectBlackPointCompensation(*this);
}

void GOVSelectBlackPointCompensation::GetName(GString& out) const {
    LookupLocalizedString(selectblackpointcompensation::kNameMessage, out);
}

void GOVSelectBlackPointCompensation::GetDescription(GString& out) const {
    GetName(out);
}

void GOVSelectBlackPointCompensation::PublishDefaults() {
    using namespace selectblackpointcompensation;
    DeclareSetting(kAnyKey, GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mAny)));
    DeclareSetting(kUseKey, GSharedObject<GValueImp>(new GConcreteValueImp<GTriState>(mUse)));
}

void GOVSelectBlackPointCompensation::PublishValues() {
    using namespace selectblackpointcompensation;
    SetSetting(kAnyKey, GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mAny)));
    SetSetting(kUseKey, GSharedObject<GValueImp>(new GConcreteValueImp<GTriState>(mUse)));
}

// Values of another type are passed over.
void GOVSelectBlackPointCompensation::LoadSettings() {
    using namespace selectblackpointcompensation;
    if (const bool* any = GetValueAs<bool>(GetSetting(kAnyKey).Get()))
        mAny = *any;
    if (const GTriState* use = GetValueAs<GTriState>(GetSetting(kUseKey).Get()))
        mUse = *use;
}

void GOVSelectBlackPointCompensation::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kAnyTag, mAny);
    // Stored as a plain number, which ReadSettings casts back, so renumbering GTriState would
    // change the meaning of stored records.
    record.WriteLong(kUseTag, int32_t(mUse));
}

// An absent tag leaves its member as it was; a stored number outside the three states is kept
// and matches no element.
bool GOVSelectBlackPointCompensation::ReadSettings(const GOTaggedRecord& record) {
    bool any = mAny;
    if (record.ReadBool(kAnyTag, any))
        mAny = any;
    // Read into an integer first, because the member is an enum; it is assigned only if the tag
    // was found.
    int32_t use = 0;
    if (record.ReadLong(kUseTag, use))
        mUse = GTriState(use);
    PublishValues();
    return true;
}

// Any setting means on or off: a state that names the default explicitly selects as none does.
bool GOVSelectBlackPointCompensation::SelectElement(GOElement* element) {
    const int32_t state = element->GetBlackPointCompensation();
    if (mAny)
        return state != GOTransparencyState::kBlackPointDefault;
    // Compares the numbers directly, so GTriState has to keep the numbering of the element's
    // codes. With mAny false and a wanted value of 2, an element with code 2 is selected and one
    // with code 0 is not; with mAny true both are.
    return state == int32_t(mUse);
}

void CreateSelectBlackPointCompensation(GOVisitorRegistration&) {
    Register(new GOVSelectBlackPointCompensation());
}
