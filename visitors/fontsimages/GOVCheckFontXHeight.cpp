/*
 * Measures the x-height of each text element handed to CheckTextBase and reports it when it fails
 * the configured comparison or cannot be measured. The operator and the reference height live
 * twice, as members and as published settings: PublishDefaults and PublishValues copy the members
 * out, LoadSettings copies them back. ConfigurationCreated has to run before elements are checked,
 * because it creates the two records that CheckTextBase tests and fills.
 */
#include "visitors/fontsimages/GOVCheckFontXHeight.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GComparatorBase.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOTextBase.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueComparator.h"
#include "visitors/fontsimages/GOVSelectFontXHeight.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVComparator.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkfontxheight {

const int32_t kAllContentKinds = 83;
const int32_t kTextKind = 32;
const int32_t kClippingObjectKind = 47;
const uint32_t kWorkflowFlags = 0x6000;
const int32_t kNameMessage = 474140;
const int32_t kDescriptionMessage = 474141;
const int32_t kComparisonMessage = 4311150;
const int32_t kUnknownMessage = 4311151;
const GBuffer kOperatorKey("Operator");
const GBuffer kXHeightKey("XHeight");

} // namespace checkfontxheight
} // namespace

GOVCheckFontXHeight::GOVCheckFontXHeight(int32_t comparison, double xHeight)
    : mOperator(comparison), mXHeight(xHeight) {
    using namespace checkfontxheight;
    SetID(kVisitorID);
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kAllContentKinds) | GOObjectKindSet(kTextKind) |
                                  GOObjectKindSet(kClippingObjectKind));
    // Declares the settings from mOperator and mXHeight, so both must be initialized before this
    // call.
    PublishDefaults();
    SetFlags(kWorkflowFlags);
    SetSubID(0);
}

// The two record pointers are left out and so start as null: a clone reports nothing until its own
// ConfigurationCreated has run.
GOVCheckFontXHeight::GOVCheckFontXHeight(const GOVCheckFontXHeight& other)
    : GOVDefaultCheck(other), mOperator(other.mOperator), mXHeight(other.mXHeight) {}

GOVCheckFontXHeight::~GOVCheckFontXHeight() = default;

GOVisitorBase* GOVCheckFontXHeight::Clone() const {
    return new GOVCheckFontXHeight(*this);
}

void GOVCheckFontXHeight::GetName(GString& out) const {
    LookupLocalizedString(checkfontxheight::kNameMessage, out);
}

void GOVCheckFontXHeight::GetDescription(GString& out) const {
    // The operator and the height go into this text, so unlike the name it changes with the
    // settings.
    GOVSelectFontXHeight::Describe(checkfontxheight::kDescriptionMessage, mOperator, mXHeight, out);
}

void GOVCheckFontXHeight::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kOperatorTag, mOperator);
    record.WriteDouble(kXHeightTag, mXHeight);
}

bool GOVCheckFontXHeight::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kOperatorTag, mOperator);
    record.ReadDouble(kXHeightTag, mXHeight);
    // Without this the published settings would keep the old values, and a later LoadSettings
    // would bring them back.
    PublishValues();
    return true;
}

void GOVCheckFontXHeight::PublishDefaults() {
    using namespace checkfontxheight;
    DeclareSetting(kOperatorKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mOperator)));
    DeclareSetting(kXHeightKey, GSharedObject<GValueImp>(new GConcreteValueImp<double>(mXHeight)));
}

void GOVCheckFontXHeight::PublishValues() {
    using namespace checkfontxheight;
    // The value types have to stay int32_t and double, the types LoadSettings asks for.
    SetSetting(kOperatorKey, GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mOperator)));
    SetSetting(kXHeightKey, GSharedObject<GValueImp>(new GConcreteValueImp<double>(mXHeight)));
}

void GOVCheckFontXHeight::LoadSettings() {
    using namespace checkfontxheight;
    const int32_t* comparison = GetValueAs<int32_t>(GetSetting(kOperatorKey).Get());
    // A setting that yields no int32_t makes the operator 0, while a height setting that yields no
    // double leaves mXHeight as it was.
    mOperator = comparison ? *comparison : 0;
    if (const double* xHeight = GetValueAs<double>(GetSetting(kXHeightKey).Get()))
        mXHeight = *xHeight;
}

void GOVCheckFontXHeight::ConfigurationCreated() {
    using namespace checkfontxheight;
    mComparisonRecord = CreateDefaultRecordConfiguration(GetSeverity());
    if (mComparisonRecord) {
        SetRecordMessage(mComparisonRecord, kComparisonMessage);
        if (IsRecordEnabled(mComparisonRecord)) {
            const GName comparator("Comparator");
            // An instance is added only where mOperator did not hold, so the negated operator is
            // the relation that does hold between the measured height and the reference.
            if (IsKeyEnabled(mComparisonRecord, comparator))
                SetRecordConstant(mComparisonRecord, comparator,
                                  new GrValueComparator(NegateComparisonType(mOperator)));
            LogNumberWithUnit(mComparisonRecord, GName("ReferenceXHeight"), mXHeight);
        }
    }
    mUnknownRecord = CreateDefaultRecordConfiguration(GetSeverity());
    if (mUnknownRecord)
        SetRecordMessage(mUnknownRecord, kUnknownMessage);
}

void GOVCheckFontXHeight::CheckTextBase(GOTextBase* textBase) {
    if (!textBase)
        return;
    double measured = 0;
    // Without a measurement the variable holds no usable height, so the text goes to the unknown
    // record and never reaches the comparison.
    if (!textBase->GetXHeight(measured)) {
        if (mUnknownRecord && IsRecordEnabled(mUnknownRecord))
            AddInstance(mUnknownRecord);
        return;
    }
    // A relation that holds means nothing to report. Because of the rounding, 3.996 and 4.004 both
    // count as equal to a setting of 4.0.
    if (GOVComparator(mOperator, GOVComparator::kTextSizeUnit, GOVComparator::kRound, 2.0)
            .Compare(measured, mXHeight))
        return;
    if (!mComparisonRecord || !IsRecordEnabled(mComparisonRecord))
        return;
    AddInstance(mComparisonRecord);
    const GName actual("ActualXHeight");
    // The value reported is the measured one before rounding.
    if (IsKeyEnabled(mComparisonRecord, actual)) {
        GrValueRef value;
        AddValue(mComparisonRecord, actual, MakeLengthValue(value, measured));
    }
}

void CreateCheckFontXHeight(GOVisitorRegistration&) {
    Register(new GOVCheckFontXHeight(1, 4.0));
}
