/*
 * Gives the visited elements one stored black point compensation state and records an instance
 * only for those it really changes. The state is a plain number in the member and in records, but
 * a GTriState among the published settings. Codes 0 to 2 have an effect; since reading accepts any
 * number, ConfigurationCreated and ChangeElement each test the range themselves.
 */
#include "visitors/ink/GOVChangeBlackPointCompensation.h"

#include "core/localization/GStringTable.h"
#include "core/localization/GTriState.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/elements/GOElement.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changeblackpointcompensation {

const int32_t kNameMessage = 406370;
// By the setting: off, default, on.
const int32_t kRecordMessages[] = {4313506, 4313507, 4313505};
const uint32_t kWorkflowFlags = 0x1F000;
enum : int32_t { kUnchanged = 0, kChanged = 3 };

const GBuffer kStateKey("UseBlackPointCompensation");

// Wrapped as GTriState and not as int32_t, because LoadSettings looks for that type and would
// ignore a plain number.
GSharedObject<GValueImp> StateValue(int32_t state) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<GTriState>(GTriState(state)));
}

} // namespace changeblackpointcompensation
} // namespace

GOVChangeBlackPointCompensation::GOVChangeBlackPointCompensation()
    : GOVChangeBlackPointCompensation(kTriStateAsk) {}

// The member must be set before PublishDefaults, which declares the setting from it.
GOVChangeBlackPointCompensation::GOVChangeBlackPointCompensation(int32_t state) : mState(state) {
    SetID(kVisitorID);
    SetFlags(changeblackpointcompensation::kWorkflowFlags);
    PublishDefaults();
}

GOVChangeBlackPointCompensation::GOVChangeBlackPointCompensation(
    const GOVChangeBlackPointCompensation& other) = default;

GOVChangeBlackPointCompensation::~GOVChangeBlackPointCompensation() = default;

GOVisitorBase* GOVChangeBlackPointCompensation::Clone() const {
    return new GOVChangeBlackPointCompensation(*this);
}

void GOVChangeBlackPointCompensation::GetName(GString& out) const {
    LookupLocalizedString(changeblackpointcompensation::kNameMessage, out);
}

void GOVChangeBlackPointCompensation::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeBlackPointCompensation::PublishDefaults() {
    DeclareSetting(changeblackpointcompensation::kStateKey,
                   changeblackpointcompensation::StateValue(mState));
}

void GOVChangeBlackPointCompensation::PublishValues() {
    SetSetting(changeblackpointcompensation::kStateKey,
               changeblackpointcompensation::StateValue(mState));
}

// Only a tri-state value is taken.
void GOVChangeBlackPointCompensation::LoadSettings() {
    if (const GTriState* state =
            GetValueAs<GTriState>(GetSetting(changeblackpointcompensation::kStateKey).Get()))
        mState = int32_t(*state);
}

void GOVChangeBlackPointCompensation::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kStateTag, mState);
}

// Without tag 1 the state stays as it was.
bool GOVChangeBlackPointCompensation::ReadSettings(const GOTaggedRecord& record) {
    int32_t state = 0;
    // The number is taken unchecked. A code such as 7 is kept and WriteSettings would write it out
    // again, but it sets no message and changes no element.
    if (record.ReadLong(kStateTag, state))
        mState = state;
    // Published even when the tag is missing, so that setting and member agree afterwards.
    PublishValues();
    return true;
}

void GOVChangeBlackPointCompensation::ConfigurationCreated() {
    // The state is used as an index into three messages, so the range test also keeps the access
    // inside the array: 0 picks the first, 2 the last. For other codes no message is set.
    if (mState >= 0 && mState <= 2)
        SetMessage(changeblackpointcompensation::kRecordMessages[mState]);
}

int32_t GOVChangeBlackPointCompensation::ChangeElement(GOElement* element) {
    // A stored state outside the three codes would set nothing; it changes nothing either.
    if (mState < 0 || mState > 2 || element->GetBlackPointCompensation() == mState)
        return changeblackpointcompensation::kUnchanged;
    // Reached only when the element's state differs from the wanted one. Elements that already
    // have it were answered with kUnchanged above, so running the visitor a second time adds no
    // instances for them.
    element->SetBlackPointCompensation(mState);
    AddOwnInstance();
    return changeblackpointcompensation::kChanged;
}

void CreateChangeBlackPointCompensation(GOVisitorRegistration&) {
    Register(new GOVChangeBlackPointCompensation());
}
