/*
 * Sets the relative character spacing of texts, clip texts included, to one configured value.
 * ChangeTextBase compares, sets and records, while the other methods carry the value between the
 * member, the published settings, the tagged record and the report.
 */
#include "visitors/output/GOVChangeCharSpacing.h"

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

namespace changecharspacing {

const int32_t kNameMessage = 400135;
const int32_t kDescriptionMessage = 400136;
const int32_t kRecordMessage = 4308134;
const uint32_t kWorkflowFlags = 0x4000;
const GBuffer kSpacingKey("NewCharSpacing");
const GName kReportKey("NewCharSpacing");

// LoadSettings unwraps the setting as a double, so the type wrapped here must stay the same.
GSharedObject<GValueImp> SpacingValue(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

} // namespace changecharspacing

// The spacing is initialised before PublishDefaults declares it as the default.
GOVChangeCharSpacing::GOVChangeCharSpacing(double spacing) : mSpacing(spacing) {
    // The clip texts are changed with the texts they hold.
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) | GOObjectKindSet(26));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(changecharspacing::kWorkflowFlags);
}

GOVChangeCharSpacing::~GOVChangeCharSpacing() = default;

GOVisitorBase* GOVChangeCharSpacing::Clone() const {
    return new GOVChangeCharSpacing(*this);
}

void GOVChangeCharSpacing::GetName(GString& out) const {
    LookupLocalizedString(changecharspacing::kNameMessage, out);
}

void GOVChangeCharSpacing::GetDescription(GString& out) const {
    // The localised text has to be loaded first, since the value is then put into its placeholder.
    LookupLocalizedString(changecharspacing::kDescriptionMessage, out);
    GString value;
    value.SetDoubleFixed(mSpacing, 4);
    out.ReplaceArgs(value);
}

void GOVChangeCharSpacing::PublishDefaults() {
    DeclareSetting(changecharspacing::kSpacingKey, changecharspacing::SpacingValue(mSpacing));
}

void GOVChangeCharSpacing::PublishValues() {
    SetSetting(changecharspacing::kSpacingKey, changecharspacing::SpacingValue(mSpacing));
}

void GOVChangeCharSpacing::LoadSettings() {
    // A setting that holds no double leaves the current spacing in place.
    if (const double* spacing =
            GetValueAs<double>(GetSetting(changecharspacing::kSpacingKey).Get()))
        mSpacing = *spacing;
}

void GOVChangeCharSpacing::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteDouble(kSpacingTag, mSpacing);
}

bool GOVChangeCharSpacing::ReadSettings(const GOTaggedRecord& record) {
    record.ReadDouble(kSpacingTag, mSpacing);
    // Brings the settings in line with the value just read, so that a later LoadSettings does not
    // restore the old one.
    PublishValues();
    return true;
}

void GOVChangeCharSpacing::ConfigurationCreated() {
    SetMessage(changecharspacing::kRecordMessage);
    // Logs the spacing as it is now, so the settings must be loaded earlier.
    LogNumberConstant(changecharspacing::kReportKey, mSpacing);
}

// With 1.0 asked for, a text at 1.5 is set to 1.0, recorded and answered with 3. A text already at
// 1.0 within the tolerance gives 0 and no report entry.
int32_t GOVChangeCharSpacing::ChangeTextBase(GOTextBase* text) {
    if (GComparisonTolerance::IsNearlyEqual(text->GetRelativeCharSpacing(), mSpacing))
        return 0;
    text->SetRelativeCharSpacing(mSpacing);
    AddOwnInstance();
    return 3;
}

void CreateChangeCharSpacing(GOVisitorRegistration&) {
    Register(new GOVChangeCharSpacing(1.0));
}
