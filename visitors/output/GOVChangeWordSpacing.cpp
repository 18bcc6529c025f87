/*
 * Sets the relative word spacing of each visited text to one configured number and reports the
 * texts it had to change. The number lives in mSpacing and is mirrored in a published setting:
 * reading a record updates the member and then the setting, while LoadSettings goes the other way.
 * ChangeTextBase uses the member alone, so an edited setting takes effect only after LoadSettings.
 */
#include "visitors/output/GOVChangeWordSpacing.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOTextBase.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace changewordspacing {

const int32_t kNameMessage = 400140;
const int32_t kDescriptionMessage = 400141;
const int32_t kRecordMessage = 4308143;
const uint32_t kWorkflowFlags = 0x4000;
const GBuffer kSpacingKey("WordSpacing");
const GName kReportKey("RequiredWordSpacing");

GSharedObject<GValueImp> SpacingValue(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

} // namespace changewordspacing

GOVChangeWordSpacing::GOVChangeWordSpacing(double spacing) : mSpacing(spacing) {
    // The clipping objects are changed with the texts they hold.
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) | GOObjectKindSet(47));
    SetID(kVisitorID);
    // Publishing reads mSpacing, which the initializer list has already set.
    PublishDefaults();
    SetFlags(changewordspacing::kWorkflowFlags);
}

GOVChangeWordSpacing::~GOVChangeWordSpacing() = default;

GOVisitorBase* GOVChangeWordSpacing::Clone() const {
    return new GOVChangeWordSpacing(*this);
}

void GOVChangeWordSpacing::GetName(GString& out) const {
    LookupLocalizedString(changewordspacing::kNameMessage, out);
}

void GOVChangeWordSpacing::GetDescription(GString& out) const {
    LookupLocalizedString(changewordspacing::kDescriptionMessage, out);
    GString value;
    value.SetDoubleFixed(mSpacing, 4);
    // The localized text has to be in place before this call, which fills the spacing into it.
    out.ReplaceArgs(value);
}

void GOVChangeWordSpacing::PublishDefaults() {
    DeclareSetting(changewordspacing::kSpacingKey, changewordspacing::SpacingValue(mSpacing));
}

void GOVChangeWordSpacing::PublishValues() {
    SetSetting(changewordspacing::kSpacingKey, changewordspacing::SpacingValue(mSpacing));
}

void GOVChangeWordSpacing::LoadSettings() {
    // When the setting is missing or does not hold a double, the pointer is null and the current
    // spacing stays.
    if (const double* spacing =
            GetValueAs<double>(GetSetting(changewordspacing::kSpacingKey).Get()))
        mSpacing = *spacing;
}

void GOVChangeWordSpacing::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteDouble(kSpacingTag, mSpacing);
}

bool GOVChangeWordSpacing::ReadSettings(const GOTaggedRecord& record) {
    record.ReadDouble(kSpacingTag, mSpacing);
    // Without this the setting would keep the old number and a later LoadSettings would undo what
    // was read.
    PublishValues();
    return true;
}

void GOVChangeWordSpacing::ConfigurationCreated() {
    SetMessage(changewordspacing::kRecordMessage);
    LogNumberConstant(changewordspacing::kReportKey, mSpacing);
}

int32_t GOVChangeWordSpacing::ChangeTextBase(GOTextBase* text) {
    // The comparison allows a tolerance so that rounding noise causes no edit and no finding. With
    // a spacing of 1.0, a text at 0.25 is changed and counted, while one already at 1.0 returns 0.
    if (GComparisonTolerance::IsNearlyEqual(text->GetRelativeWordSpacing(), mSpacing))
        return 0;
    text->SetRelativeWordSpacing(mSpacing);
    AddOwnInstance();
    return 3;
}

void CreateChangeWordSpacing(GOVisitorRegistration&) {
    Register(new GOVChangeWordSpacing(1.0));
}
