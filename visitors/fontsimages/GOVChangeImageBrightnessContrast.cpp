/*
 * Applies one brightness and contrast filter to the images it is given and reports the direction
 * and size of each adjustment. The two values live as fractions in the members and as percentages
 * in the published settings; PublishDefaults and PublishValues carry them out, and LoadSettings
 * brings them back. ConfigurationCreated must have filled mRecords before ChangeImageInterface
 * runs, or Report finds null entries and stays silent.
 */
#include "visitors/fontsimages/GOVChangeImageBrightnessContrast.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "graphics/objectcolour/GOVImageBrightnessContrastFilter.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOImageInterface.h"
#include "report/values/GrValueNumber.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cmath>
#include <memory>

namespace {
namespace imagebrightnesscontrast {

const int32_t kContentKinds = 83;
const int32_t kSoftMaskContentKind = 10;
const uint32_t kWorkflowFlags = 0x1F000;
const int32_t kNameMessage = 473990;
const int32_t kDescriptionMessage = 473991;
const int32_t kRecordMessages[] = {4311040, 4311041, 4311042, 4311043};
const GBuffer kBrightnessKey("Brightness");
const GBuffer kContrastKey("Contrast");

// A fraction of 0.25 is published as 25.
GSharedObject<GValueImp> PercentValue(double fraction) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(fraction * 100.0));
}

} // namespace imagebrightnesscontrast
} // namespace

GOVChangeImageBrightnessContrast::GOVChangeImageBrightnessContrast(double brightness,
                                                                   double contrast)
    : mRecords(), mBrightness(brightness), mContrast(contrast) {
    using namespace imagebrightnesscontrast;
    mStrategy.AddKinds(GOObjectKindSet(kContentKinds));
    // The removal comes after the addition, so that the added set cannot bring this kind back.
    mStrategy.RemoveKinds(GOObjectKindSet(kSoftMaskContentKind));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
    // Runs after the members are set, because it declares their current values as the defaults.
    PublishDefaults();
}

// Until its own ConfigurationCreated runs, a copy changes images but reports nothing.
GOVChangeImageBrightnessContrast::GOVChangeImageBrightnessContrast(
    const GOVChangeImageBrightnessContrast& other)
    : GOVDefaultChange(other), mRecords(), mBrightness(other.mBrightness),
      mContrast(other.mContrast) {}

GOVChangeImageBrightnessContrast::~GOVChangeImageBrightnessContrast() = default;

GOVisitorBase* GOVChangeImageBrightnessContrast::Clone() const {
    return new GOVChangeImageBrightnessContrast(*this);
}

void GOVChangeImageBrightnessContrast::GetName(GString& out) const {
    LookupLocalizedString(imagebrightnesscontrast::kNameMessage, out);
}

void GOVChangeImageBrightnessContrast::GetDescription(GString& out) const {
    LookupLocalizedString(imagebrightnesscontrast::kDescriptionMessage, out);
}

void GOVChangeImageBrightnessContrast::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    record.WriteDouble(kBrightnessTag, mBrightness);
    record.WriteDouble(kContrastTag, mContrast);
}

bool GOVChangeImageBrightnessContrast::ReadSettings(const GOTaggedRecord& record) {
    // Both are zeroed first, so a value the record does not supply ends as no adjustment instead
    // of keeping an earlier one.
    mBrightness = 0;
    mContrast = 0;
    record.ReadDouble(kBrightnessTag, mBrightness);
    record.ReadDouble(kContrastTag, mContrast);
    // Keeps the published settings in step with the members; otherwise a later LoadSettings would
    // bring the old values back.
    PublishValues();
    return true;
}

void GOVChangeImageBrightnessContrast::PublishDefaults() {
    using namespace imagebrightnesscontrast;
    DeclareSetting(kBrightnessKey, PercentValue(mBrightness));
    DeclareSetting(kContrastKey, PercentValue(mContrast));
}

void GOVChangeImageBrightnessContrast::PublishValues() {
    using namespace imagebrightnesscontrast;
    SetSetting(kBrightnessKey, PercentValue(mBrightness));
    SetSetting(kContrastKey, PercentValue(mContrast));
}

void GOVChangeImageBrightnessContrast::LoadSettings() {
    using namespace imagebrightnesscontrast;
    // A setting that is missing or not a double leaves the member as it was; 25 comes back as
    // 0.25.
    if (const double* value = GetValueAs<double>(GetSetting(kBrightnessKey).Get()))
        mBrightness = *value / 100.0;
    if (const double* value = GetValueAs<double>(GetSetting(kContrastKey).Get()))
        mContrast = *value / 100.0;
}

GrRecordConfiguration* GOVChangeImageBrightnessContrast::GetConfiguration(int32_t record) const {
    // An index outside the record range gives null instead of reading past the array.
    return record >= 0 && record < kRecordCount ? mRecords[record] : nullptr;
}

void GOVChangeImageBrightnessContrast::Report(int32_t upRecord, const char* key, double value) {
    if (value == 0)
        return;
    // Each Down record must directly follow its Up record in the enum. A contrast of -0.2 with
    // kContrastUp (2) selects index 3, kContrastDown.
    GrRecordConfiguration* configuration = mRecords[value > 0 ? upRecord : upRecord + 1];
    if (!configuration || !IsRecordEnabled(configuration))
        return;
    AddInstance(configuration);
    const GName name(key);
    if (IsKeyEnabled(configuration, name))
        AddValue(configuration, name,
                 GrValueRef(new GrValueNumber(std::trunc(std::fabs(value) * 100.0 + 0.5))));
}

int32_t GOVChangeImageBrightnessContrast::ChangeImageInterface(GOImageInterface* image) {
    if (!image || image->IsImageMask())
        return 0;
    // The filter is applied even when both values are 0; the image then counts as changed although
    // neither report below adds an instance.
    image->ApplyFilter(std::make_unique<GOVImageBrightnessContrastFilter>(mBrightness, mContrast));
    // The request is reported also where the filter could not change the samples.
    Report(kBrightnessUp, "Brightness", mBrightness);
    Report(kContrastUp, "Contrast", mContrast);
    return kChangedMask;
}

void GOVChangeImageBrightnessContrast::ConfigurationCreated() {
    // Message i belongs to record i, so kRecordMessages must follow the order of the Record enum.
    for (int32_t i = 0; i < kRecordCount; ++i) {
        mRecords[i] = CreateDefaultRecordConfiguration(GetSeverity());
        if (mRecords[i])
            SetRecordMessage(mRecords[i], imagebrightnesscontrast::kRecordMessages[i]);
    }
}

void CreateChangeImageBrightnessContrast(GOVisitorRegistration&) {
    // The registered instance starts neutral, with both adjustments at 0.
    Register(new GOVChangeImageBrightnessContrast(0, 0));
}
