/*
 * Reports objects that a GOVSelectOPM lets through, and leaves the whole decision to that select:
 * the Check callbacks test nothing themselves. The select is built from the fill switch, the
 * stroke switch and the wanted mode, so it has to be rebuilt whenever one of these members
 * changes. That is why the constructor, LoadSettings and ReadSettings each end up in
 * InstallSelectVisitor. The same three values are mirrored in the settings, which PublishValues
 * writes and LoadSettings reads.
 */
#include "visitors/conformance/GOVCheckOverprintMode.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVSelectOPM.h"

namespace {
namespace checkoverprintmode {

const int32_t kNameMessage = 433245;
const int32_t kDescriptionMessage = 433246;
const int32_t kRecordMessage = 4310345;
const int32_t kStandardModeText = 4310346;
const int32_t kIllustratorModeText = 4310347;
const uint32_t kWorkflowFlags = 0x1F000;
const int32_t kVersion = 2;
// Written into the record's versions table when both sides are on; it matches case 1 in
// ReadSettings.
const int32_t kBothSidesVersion = 1;

const GBuffer kOPMStateKey("OPMState");
const GBuffer kCheckFillKey("CheckFill");
const GBuffer kCheckStrokeKey("CheckStroke");

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

// The value type has to stay int32_t, since LoadSettings asks for exactly that type when it reads
// the mode back.
GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

} // namespace checkoverprintmode
} // namespace

GOVCheckOverprintMode::GOVCheckOverprintMode(bool checkFill, bool checkStroke, int32_t opmState)
    : mCheckFill(checkFill), mCheckStroke(checkStroke), mOPMState(opmState) {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetID(kVisitorID);
    // Declares the settings from the members, which the initializer list has already set.
    PublishDefaults();
    SetFlags(checkoverprintmode::kWorkflowFlags);
    SetSubID(0);
    InstallSelectVisitor();
}

GOVCheckOverprintMode::GOVCheckOverprintMode(const GOVCheckOverprintMode& other) = default;

GOVCheckOverprintMode::~GOVCheckOverprintMode() = default;

GOVisitorBase* GOVCheckOverprintMode::Clone() const {
    return new GOVCheckOverprintMode(*this);
}

int32_t GOVCheckOverprintMode::GetVersion() const {
    return checkoverprintmode::kVersion;
}

void GOVCheckOverprintMode::GetName(GString& out) const {
    LookupLocalizedString(checkoverprintmode::kNameMessage, out);
}

void GOVCheckOverprintMode::GetDescription(GString& out) const {
    LookupLocalizedString(checkoverprintmode::kDescriptionMessage, out);
}

void GOVCheckOverprintMode::PublishDefaults() {
    using namespace checkoverprintmode;
    DeclareSetting(kOPMStateKey, LongValue(mOPMState));
    DeclareSetting(kCheckFillKey, BoolValue(mCheckFill));
    DeclareSetting(kCheckStrokeKey, BoolValue(mCheckStroke));
}

void GOVCheckOverprintMode::PublishValues() {
    using namespace checkoverprintmode;
    SetSetting(kOPMStateKey, LongValue(mOPMState));
    SetSetting(kCheckFillKey, BoolValue(mCheckFill));
    SetSetting(kCheckStrokeKey, BoolValue(mCheckStroke));
}

void GOVCheckOverprintMode::LoadSettings() {
    using namespace checkoverprintmode;
    // Each value is taken on its own: a null result leaves that member as it was, so a partly
    // filled set of settings changes only what it holds.
    if (const int32_t* state = GetValueAs<int32_t>(GetSetting(kOPMStateKey).Get()))
        mOPMState = *state;
    if (const bool* fill = GetValueAs<bool>(GetSetting(kCheckFillKey).Get()))
        mCheckFill = *fill;
    if (const bool* stroke = GetValueAs<bool>(GetSetting(kCheckStrokeKey).Get()))
        mCheckStroke = *stroke;
    // A check set up through its settings and run without a stored record selects by them.
    InstallSelectVisitor();
}

void GOVCheckOverprintMode::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kOPMStateTag, mOPMState);
    // With one side off, version 1 would be wrong, because its reader turns both sides on. So only
    // the case of both sides gets the table.
    if (mCheckFill && mCheckStroke) {
        GTable<int32_t> versions;
        versions.Append(checkoverprintmode::kBothSidesVersion);
        record.WriteLongTable(GOTaggedRecord::kTagVersions, versions);
    }
    // Written in both cases, though the version 1 branch of ReadSettings does not look at them.
    record.WriteBool(kCheckFillTag, mCheckFill);
    record.WriteBool(kCheckStrokeTag, mCheckStroke);
}

bool GOVCheckOverprintMode::ReadSettings(const GOTaggedRecord& record) {
    // For example, fill and stroke on with mode 1 is stored as version 1, and case 1 restores the
    // mode and sets both switches. Version 2 takes the switches from their own tags.
    switch (ReadVersions(record)) {
    case 1:
        record.ReadLong(kOPMStateTag, mOPMState);
        mCheckFill = true;
        mCheckStroke = true;
        break;
    case 2:
        record.ReadLong(kOPMStateTag, mOPMState);
        record.ReadBool(kCheckFillTag, mCheckFill);
        record.ReadBool(kCheckStrokeTag, mCheckStroke);
        break;
    // A version that is neither 1 nor 2 keeps the present members; the select and the settings are
    // still refreshed from them below.
    default:
        break;
    }
    InstallSelectVisitor();
    PublishValues();
    return true;
}

void GOVCheckOverprintMode::ConfigurationCreated() {
    using namespace checkoverprintmode;
    SetMessage(kRecordMessage);
    // Only 0 gives the standard-mode text; 1 and any other value give the Illustrator one.
    LogOwnStringIDNoInstance(GName("OPMState"),
                             mOPMState == 0 ? kStandardModeText : kIllustratorModeText);
}

void GOVCheckOverprintMode::Report() {
    AddOwnInstance();
    SetViolated();
}

// Like the three callbacks below, reports without looking at its argument, because the select has
// already decided. Without a select in place, objects of any mode would be reported.
void GOVCheckOverprintMode::CheckShading(GOShading*) {
    Report();
}

void GOVCheckOverprintMode::CheckImageInterface(GOImageInterface*) {
    Report();
}

void GOVCheckOverprintMode::CheckText(GOText*) {
    Report();
}

void GOVCheckOverprintMode::CheckPath(GOPath*) {
    Report();
}

void GOVCheckOverprintMode::InstallSelectVisitor() {
    // Makes a new select each time from the current members, so call it after they are set, not
    // before.
    SetSelectVisitor(new GOVSelectOPM(mCheckFill, mCheckStroke, mOPMState, true));
}

void CreateCheckOverprintMode(GOVisitorRegistration&) {
    // With mode 0 the record of an unchanged prototype carries the standard-mode text.
    Register(new GOVCheckOverprintMode(true, true, 0));
}
