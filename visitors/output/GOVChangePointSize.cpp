/*
 * Changes the font size of each visited text, with sizes given in points on the page but applied
 * in the text's own coordinate space. ChangeTextBase converts the configured size and the minimum
 * through FromPage, picks the new size by mode, lifts it to the minimum if needed and reports to
 * one of two records. Those records come from ConfigurationCreated and belong to one run, so
 * clones start without them. Mode and size are kept both as members and as published settings.
 */
#include "visitors/output/GOVChangePointSize.h"

#include "core/geometry/GMatrix.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOTextBase.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueWithUnit.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cmath>

namespace changepointsize {

const int32_t kGOVChangePointSizeNameMessage = 400165;
const int32_t kGOVChangePointSizeDescriptionMessage = 400166;
const int32_t kToMessage = 400167;
const int32_t kByMessage = 400168;
const int32_t kSizeMessage = 4308140;
const int32_t kMinimumMessage = 4309567;
const uint32_t kGOVChangePointSizeWorkflowFlags = 0x4000;
const int32_t kClippingObjectKind = 47;
// Used by the comparator, the description and the reported required size, so all three agree on
// the precision.
const int32_t kDecimals = 2;

const GBuffer kModeKey("Mode");
const GBuffer kPointSizeKey("PointSize");
const GName kGOVChangePointSizeRequiredKey("RequiredPointSize");
const GName kMinimumKey("MinimumPointSize");

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> DoubleValue(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

// Page-space lengths into the current content's space: the vertical scale of the inverse of
// the matrix from the content to the page's default space (user unit and rotation included).
double FromPage(double length) {
    GMatrix inverse;
    GOContextStack::TopPageMatrix().Inverted(inverse);
    return length * std::hypot(inverse.mC, inverse.mD);
}

} // namespace changepointsize

GOVChangePointSize::GOVChangePointSize(int32_t mode, double size)
    : mMode(mode), mPointSize(size),
      mComparator(GComparatorBase::kNotEqual, GOVComparator::kTextSizeUnit, GOVComparator::kRound,
                  changepointsize::kDecimals) {
    // Clipping objects are added to the contents so that texts used for clipping are reached as
    // well.
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(changepointsize::kClippingObjectKind));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(changepointsize::kGOVChangePointSizeWorkflowFlags);
}

GOVChangePointSize::~GOVChangePointSize() = default;

GOVisitorBase* GOVChangePointSize::Clone() const {
    // The member-wise copy also takes over the record pointers, which belong to the source's run.
    // They are cleared so that the clone does not report into them before its own
    // ConfigurationCreated.
    auto* copy = new GOVChangePointSize(*this);
    copy->mMinimumRecord = nullptr;
    copy->mSizeRecord = nullptr;
    return copy;
}

void GOVChangePointSize::GetName(GString& out) const {
    LookupLocalizedString(changepointsize::kGOVChangePointSizeNameMessage, out);
}

void GOVChangePointSize::GetDescription(GString& out) const {
    using namespace changepointsize;
    LookupLocalizedString(kGOVChangePointSizeDescriptionMessage, out);
    GString how;
    LookupLocalizedString(mMode == kSetSize ? kToMessage : kByMessage, how);
    GString size;
    size.SetDoubleFixed(mPointSize, kDecimals);
    // The word for the mode fills the first argument and the size, with two decimals, the second.
    out.ReplaceArgs(how, size);
}

void GOVChangePointSize::PublishDefaults() {
    DeclareSetting(changepointsize::kModeKey, changepointsize::LongValue(mMode));
    DeclareSetting(changepointsize::kPointSizeKey, changepointsize::DoubleValue(mPointSize));
}

void GOVChangePointSize::PublishValues() {
    SetSetting(changepointsize::kModeKey, changepointsize::LongValue(mMode));
    SetSetting(changepointsize::kPointSizeKey, changepointsize::DoubleValue(mPointSize));
}

void GOVChangePointSize::LoadSettings() {
    // A setting that is missing or of another type leaves the member as it was.
    if (const int32_t* mode = GetValueAs<int32_t>(GetSetting(changepointsize::kModeKey).Get()))
        mMode = *mode;
    if (const double* size = GetValueAs<double>(GetSetting(changepointsize::kPointSizeKey).Get()))
        mPointSize = *size;
}

void GOVChangePointSize::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kModeTag, mMode);
    record.WriteDouble(kPointSizeTag, mPointSize);
}

bool GOVChangePointSize::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kModeTag, mMode);
    record.ReadDouble(kPointSizeTag, mPointSize);
    // Keeps the published settings equal to the values just read, so that a later LoadSettings
    // does not undo them.
    PublishValues();
    return true;
}

void GOVChangePointSize::ConfigurationCreated() {
    using namespace changepointsize;
    // Rounded with the same unit, rounding and decimals as the comparator, so the report names the
    // size that texts are compared with.
    const double required = GOVComparator::RoundValue(GOVComparator::kTextSizeUnit, mPointSize,
                                                      GOVComparator::kRound, kDecimals);
    mSizeRecord = CreateDefaultRecordConfiguration(GetSeverity());
    mMinimumRecord = CreateDefaultRecordConfiguration(GetSeverity());
    SetRecordMessage(mSizeRecord, kSizeMessage);
    SetRecordMessage(mMinimumRecord, kMinimumMessage);
    for (GrRecordConfiguration* configuration : {mSizeRecord, mMinimumRecord}) {
        if (configuration && IsKeyEnabled(configuration, kGOVChangePointSizeRequiredKey))
            SetRecordConstant(configuration, kGOVChangePointSizeRequiredKey,
                              new GrValueWithUnit(new GrValueNumber(required)));
    }
    // Only the minimum record carries the limit; the required size goes into both.
    if (mMinimumRecord && IsKeyEnabled(mMinimumRecord, kMinimumKey))
        SetRecordConstant(mMinimumRecord, kMinimumKey,
                          new GrValueWithUnit(new GrValueNumber(kMinimumSize)));
}

int32_t GOVChangePointSize::ChangeTextBase(GOTextBase* text) {
    const double current = text->GetScaledFontSize();
    // A text rendered at size 0 (font size 0, a flat matrix) has no scale to change.
    if (current == 0 || !std::isfinite(current))
        return 0;
    // The current size is in the text's space, so the target is brought there before the two are
    // compared or added.
    const double target = changepointsize::FromPage(mPointSize);
    double size = target;
    // An increase applies without a comparison. When setting, a text that already matches after
    // rounding to two decimals is left alone and not reported, for example 10.004 against 10.
    if (mMode == kIncreaseSize)
        size = current + target;
    else if (!mComparator.Compare(current, target))
        return 0;
    const double minimum = changepointsize::FromPage(kMinimumSize);
    GrRecordConfiguration* record = mSizeRecord;
    // The magnitude is tested, so a negative size is not taken for a small one. Example on an
    // unscaled page: 5 pt increased by -4.995 gives 0.005, which is below 0.01, so the text gets
    // 0.01 and goes to the minimum record.
    if (std::fabs(size) < minimum) {
        size = minimum;
        record = mMinimumRecord;
    }
    // Without a record, as before ConfigurationCreated, only the report is left out; the size is
    // still set. The instance is added while the text has its old size.
    if (record)
        AddInstance(record);
    text->SetScaledFontSize(size);
    return 3;
}

void CreateChangePointSize(GOVisitorRegistration&) {
    Register(new GOVChangePointSize(GOVChangePointSize::kSetSize, 10.0));
}
