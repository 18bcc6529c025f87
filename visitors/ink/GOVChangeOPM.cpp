/*
 * Switches elements that overprint their fill or stroke to one configured overprint mode. The
 * state lives in mState and is mirrored in a published setting: the constructor declares it,
 * PublishValues pushes the member out, LoadSettings pulls it back in, and the tagged record
 * carries it as a long. ChangeElement compares an element with that state and adds an instance
 * only where it sets a new mode.
 */
#include "visitors/ink/GOVChangeOPM.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOElement.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <string>

namespace {
namespace changeopm {

const int32_t kNameMessage = 492950;
const int32_t kDescriptionMessage = 492951;
const int32_t kRecordMessage = 4308533;
const uint32_t kWorkflowFlags = 0x1F000;
enum : int32_t { kUnchanged = 0, kChanged = 3 };

const GBuffer kStateKey("State");

GSharedObject<GValueImp> StateValue(int32_t state) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(state));
}

} // namespace changeopm
} // namespace

GOVChangeOPM::GOVChangeOPM() : GOVChangeOPM(0) {}

// PublishDefaults runs last because it declares the setting from mState, which must already hold
// the state passed in.
GOVChangeOPM::GOVChangeOPM(int32_t state) : mState(state) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetID(kVisitorID);
    SetFlags(changeopm::kWorkflowFlags);
    PublishDefaults();
}

GOVChangeOPM::GOVChangeOPM(const GOVChangeOPM& other) = default;

GOVChangeOPM::~GOVChangeOPM() = default;

GOVisitorBase* GOVChangeOPM::Clone() const {
    return new GOVChangeOPM(*this);
}

void GOVChangeOPM::GetName(GString& out) const {
    LookupLocalizedString(changeopm::kNameMessage, out);
}

void GOVChangeOPM::GetDescription(GString& out) const {
    LookupLocalizedString(changeopm::kDescriptionMessage, out);
    out.ReplaceArgs(GString::FromStdString(std::to_string(mState), GUtf8EncodingGet()));
}

void GOVChangeOPM::PublishDefaults() {
    DeclareSetting(changeopm::kStateKey, changeopm::StateValue(mState));
}

void GOVChangeOPM::PublishValues() {
    SetSetting(changeopm::kStateKey, changeopm::StateValue(mState));
}

void GOVChangeOPM::LoadSettings() {
    // If the setting yields no int32_t, mState keeps its value.
    if (const int32_t* state = GetValueAs<int32_t>(GetSetting(changeopm::kStateKey).Get()))
        mState = *state;
}

void GOVChangeOPM::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kStateTag, mState);
}

bool GOVChangeOPM::ReadSettings(const GOTaggedRecord& record) {
    int32_t state = 0;
    // Without the tag the present state stays; it is published either way, so that setting and
    // member agree.
    if (record.ReadLong(kStateTag, state))
        mState = state;
    PublishValues();
    return true;
}

void GOVChangeOPM::ConfigurationCreated() {
    SetMessage(changeopm::kRecordMessage);
    LogNumberConstant(GName("RequiredOPMState"), double(mState));
}

int32_t GOVChangeOPM::ChangeElement(GOElement* element) {
    if (!element->GetFillOverprint() && !element->GetStrokeOverprint())
        return changeopm::kUnchanged;
    // Any state other than 0 selects mode 1, so 2 acts like 1.
    const bool mode = mState != 0;
    // Elements already in the wanted mode add no instance, so a second run over the same content
    // reports nothing new.
    if (element->GetOverprintMode() == mode)
        return changeopm::kUnchanged;
    element->SetOverprintMode(mode);
    AddOwnInstance();
    return changeopm::kChanged;
}

void CreateChangeOPM(GOVisitorRegistration&) {
    Register(new GOVChangeOPM());
}
