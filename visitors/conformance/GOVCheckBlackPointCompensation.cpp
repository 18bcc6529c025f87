/*
 * Compares the black-point compensation of each visited element with mAny and mUse and logs the
 * elements to be reported. While mAny is true, mUse plays no part in either the test or the
 * message. The two values travel together between the members, the published settings and the
 * stored record, so a new setting has to be added to each of these paths.
 */
#include "visitors/conformance/GOVCheckBlackPointCompensation.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/elements/GOElement.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkblackpointcompensation {

const int32_t kNameMessage = 406340;
const int32_t kSetMessage = 4313400;
const int32_t kNotOffMessage = 4313402;
const int32_t kNotDefaultMessage = 4313403;
const int32_t kNotOnMessage = 4313401;
const uint32_t kWorkflowFlags = 0x1F000;

const GBuffer kAnyKey("AnyBlackPointCompensation");
const GBuffer kUseKey("UseBlackPointCompensation");

} // namespace checkblackpointcompensation
} // namespace

GOVCheckBlackPointCompensation::GOVCheckBlackPointCompensation() : mAny(true), mUse(kTriStateAsk) {
    SetID(kVisitorID);
    // Declares the settings from mAny and mUse, which the initializer list has already filled.
    PublishDefaults();
    SetFlags(checkblackpointcompensation::kWorkflowFlags);
    SetSubID(0);
}

GOVCheckBlackPointCompensation::GOVCheckBlackPointCompensation(
    const GOVCheckBlackPointCompensation& other) = default;

GOVCheckBlackPointCompensation::~GOVCheckBlackPointCompensation() = default;

GOVisitorBase* GOVCheckBlackPointCompensation::Clone() const {
    return new GOVCheckBlackPointCompensation(*this);
}

void GOVCheckBlackPointCompensation::GetName(GString& out) const {
    LookupLocalizedString(checkblackpointcompensation::kNameMessage, out);
}

void GOVCheckBlackPointCompensation::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckBlackPointCompensation::PublishDefaults() {
    using namespace checkblackpointcompensation;
    DeclareSetting(kAnyKey, GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mAny)));
    DeclareSetting(kUseKey, GSharedObject<GValueImp>(new GConcreteValueImp<GTriState>(mUse)));
}

void GOVCheckBlackPointCompensation::PublishValues() {
    using namespace checkblackpointcompensation;
    SetSetting(kAnyKey, GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mAny)));
    SetSetting(kUseKey, GSharedObject<GValueImp>(new GConcreteValueImp<GTriState>(mUse)));
}

void GOVCheckBlackPointCompensation::LoadSettings() {
    using namespace checkblackpointcompensation;
    // A setting that yields no value leaves its member as it was, so the two can be changed
    // independently.
    if (const bool* any = GetValueAs<bool>(GetSetting(kAnyKey).Get()))
        mAny = *any;
    if (const GTriState* use = GetValueAs<GTriState>(GetSetting(kUseKey).Get()))
        mUse = *use;
}

void GOVCheckBlackPointCompensation::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kAnyTag, mAny);
    record.WriteLong(kUseTag, int32_t(mUse));
}

bool GOVCheckBlackPointCompensation::ReadSettings(const GOTaggedRecord& record) {
    bool any = false;
    record.ReadBool(kAnyTag, any);
    int32_t use = 0;
    record.ReadLong(kUseTag, use);
    mAny = any;
    // A stored number outside the three states is kept as it is: it matches no element's state.
    mUse = GTriState(use);
    // Brings the published settings in line with the members just read; otherwise a later
    // LoadSettings would put the earlier values back.
    PublishValues();
    return true;
}

void GOVCheckBlackPointCompensation::ConfigurationCreated() {
    using namespace checkblackpointcompensation;
    if (mAny) {
        SetMessage(kSetMessage);
        return;
    }
    // The message names the state that was wanted and not found, so it has to follow the same mAny
    // and mUse logic as CheckElement.
    switch (mUse) {
    case kTriStateNo:
        SetMessage(kNotOffMessage);
        return;
    case kTriStateAsk:
        SetMessage(kNotDefaultMessage);
        return;
    case kTriStateYes:
        SetMessage(kNotOnMessage);
        return;
    // A number outside the three states, which ReadSettings can let in, sets no message.
    default:
        return;
    }
}

void GOVCheckBlackPointCompensation::CheckElement(GOElement* element) {
    // With mAny true, having the setting at all is enough. Otherwise the states are compared as
    // numbers: if 2 (on) is wanted, elements with 0 or 1 are reported, so one that leaves the
    // setting at its default counts as different too.
    const bool reported = mAny ? element->HasBlackPointCompensation()
                               : element->GetBlackPointCompensation() != int32_t(mUse);
    if (!reported)
        return;
    AddOwnInstance();
    SetViolated();
}

void CreateCheckBlackPointCompensation(GOVisitorRegistration&) {
    Register(new GOVCheckBlackPointCompensation());
}
