#include "visitors/ink/GOVCheckNumberOfColorPlates.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GComparatorBase.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueStringID.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVSelectNumOfColorPlates.h"

namespace {
namespace checknumberofcolorplates {

const int32_t kNameMessage = 474730;
const int32_t kRecordMessage = 4311560;
const int32_t kNotDifferentMessage = 4311561;
const int32_t kFillMessage = 4311562;
const int32_t kStrokeMessage = 4311563;
const int32_t kFillOrStrokeMessage = 4311564;
const int32_t kNothingCountedMessage = 474735;
const uint32_t kWorkflowFlags = 4096;

const GBuffer kOperatorKey("Operator");
const GBuffer kRefNumKey("RefNum");
const GBuffer kFillKey("Fill");
const GBuffer kStrokeKey("Stroke");

// Per rule: the comparison that finds the objects breaking it and the rule's text.
const struct {
    int32_t comparison;
    int32_t text;
} kRules[] = {
    {GComparatorBase::kGreaterThanOrEqual, 4300540}, {GComparatorBase::kGreaterThan, 4300541},
    {GComparatorBase::kNotEqual, 4300542},           {GComparatorBase::kEqual, 4300543},
    {GComparatorBase::kLessThanOrEqual, 4300545},    {GComparatorBase::kLessThan, 4300544},
};

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

} // namespace checknumberofcolorplates
} // namespace

namespace cnocp = checknumberofcolorplates;

GOVCheckNumberOfColorPlates::GOVCheckNumberOfColorPlates(int32_t op, int32_t reference, bool fill,
                                                         bool stroke)
    : mOperator(op), mRefNum(reference), mFill(fill), mStroke(stroke) {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    Derive();
    PublishDefaults();
    SetID(kVisitorID);
    SetFlags(cnocp::kWorkflowFlags);
    SetSubID(0);
    AttachSelection();
}

GOVCheckNumberOfColorPlates::GOVCheckNumberOfColorPlates(const GOVCheckNumberOfColorPlates& other) =
    default;

GOVCheckNumberOfColorPlates::~GOVCheckNumberOfColorPlates() = default;

void GOVCheckNumberOfColorPlates::Derive() {
    if (mOperator >= kLess && mOperator <= kMoreOrEqual) {
        mComparison = cnocp::kRules[mOperator].comparison;
        mRuleText = cnocp::kRules[mOperator].text;
    } else {
        mComparison = 0;
        mRuleText = 0;
    }
}

void GOVCheckNumberOfColorPlates::AttachSelection() {
    SetSelectVisitor(new GOVSelectNumOfColorPlates(mComparison, mRefNum, mFill, mStroke));
}

GOVisitorBase* GOVCheckNumberOfColorPlates::Clone() const {
    return new GOVCheckNumberOfColorPlates(*this);
}

int32_t GOVCheckNumberOfColorPlates::GetVersion() const {
    return 1;
}

bool GOVCheckNumberOfColorPlates::Validate(GString& why) const {
    if (mFill || mStroke)
        return true;
    LookupLocalizedString(cnocp::kNothingCountedMessage, why);
    return false;
}

void GOVCheckNumberOfColorPlates::GetName(GString& out) const {
    LookupLocalizedString(cnocp::kNameMessage, out);
}

void GOVCheckNumberOfColorPlates::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckNumberOfColorPlates::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kOperatorTag, mOperator);
    record.WriteLong(kRefNumTag, mRefNum);
    record.WriteBool(kFillTag, mFill);
    record.WriteBool(kStrokeTag, mStroke);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
}

bool GOVCheckNumberOfColorPlates::ReadSettings(const GOTaggedRecord& record) {
    // Absent tags read as 0 and false.
    record.ReadLong(kOperatorTag, mOperator);
    Derive();
    record.ReadLong(kRefNumTag, mRefNum);
    record.ReadBool(kFillTag, mFill);
    record.ReadBool(kStrokeTag, mStroke);
    AttachSelection();
    PublishValues();
    return true;
}

void GOVCheckNumberOfColorPlates::PublishDefaults() {
    DeclareSetting(cnocp::kOperatorKey, cnocp::LongValue(mOperator));
    DeclareSetting(cnocp::kRefNumKey, cnocp::LongValue(mRefNum));
    DeclareSetting(cnocp::kFillKey, cnocp::BoolValue(mFill));
    DeclareSetting(cnocp::kStrokeKey, cnocp::BoolValue(mStroke));
}

void GOVCheckNumberOfColorPlates::PublishValues() {
    SetSetting(cnocp::kOperatorKey, cnocp::LongValue(mOperator));
    SetSetting(cnocp::kRefNumKey, cnocp::LongValue(mRefNum));
    SetSetting(cnocp::kFillKey, cnocp::BoolValue(mFill));
    SetSetting(cnocp::kStrokeKey, cnocp::BoolValue(mStroke));
}

void GOVCheckNumberOfColorPlates::LoadSettings() {
    if (const int32_t* op = GetValueAs<int32_t>(GetSetting(cnocp::kOperatorKey).Get()))
        mOperator = *op;
    if (const int32_t* reference = GetValueAs<int32_t>(GetSetting(cnocp::kRefNumKey).Get()))
        mRefNum = *reference;
    if (const bool* fill = GetValueAs<bool>(GetSetting(cnocp::kFillKey).Get()))
        mFill = *fill;
    if (const bool* stroke = GetValueAs<bool>(GetSetting(cnocp::kStrokeKey).Get()))
        mStroke = *stroke;
    Derive();
}

void GOVCheckNumberOfColorPlates::ConfigurationCreated() {
    SetMessage(mOperator == kNotEqual ? cnocp::kNotDifferentMessage : cnocp::kRecordMessage);
    if (!HasRecordConfiguration())
        return;
    GrRecordConfiguration* configuration = GetRecordConfiguration();
    if (IsRecordEnabled(configuration)) {
        // The constants reach the customised messages too while they are being collected.
        const GName referenceKey("ReferenceNumberOfColorPlates");
        if (IsKeyEnabled(configuration, referenceKey))
            SetRecordConstant(configuration, referenceKey, new GrValueNumber(mRefNum));
        const GName comparatorKey("Comparator");
        if (mRuleText != 0 && IsKeyEnabled(configuration, comparatorKey))
            SetRecordConstant(configuration, comparatorKey, new GrValueStringID(mRuleText));
    }
    if (mFill || mStroke)
        LogOwnStringIDNoInstance(GName("ObjectType"), mFill && mStroke ? cnocp::kFillOrStrokeMessage
                                                      : mFill          ? cnocp::kFillMessage
                                                                       : cnocp::kStrokeMessage);
}

void GOVCheckNumberOfColorPlates::Report(int32_t plates) {
    GrRecordConfiguration* configuration = GetRecordConfiguration();
    if (!configuration || !IsRecordEnabled(configuration))
        return;
    AddInstance(configuration);
    const GName key("ActualNumberOfColorPlates");
    if (IsKeyEnabled(configuration, key))
        AddValue(configuration, key, GrValueRef(new GrValueNumber(plates)));
}

void GOVCheckNumberOfColorPlates::CheckImageInterface(GOImageInterface* image) {
    if (image && mFill)
        Report(GOVSelectNumOfColorPlates::CountImagePlates(*image));
}

void GOVCheckNumberOfColorPlates::CheckPath(GOPath* path) {
    if (path)
        Report(GOVSelectNumOfColorPlates::CountPathPlates(*path, mFill, mStroke));
}

void GOVCheckNumberOfColorPlates::CheckShading(GOShading* shading) {
    if (shading && mFill)
        Report(GOVSelectNumOfColorPlates::CountShadingPlates(*shading));
}

void GOVCheckNumberOfColorPlates::CheckText(GOText* text) {
    if (text)
        Report(GOVSelectNumOfColorPlates::CountTextPlates(*text, mFill, mStroke));
}

void CreateCheckNumberOfColorPlates(GOVisitorRegistration&) {
    // Its selection: the objects whose count is not equal to 2.
    Register(new GOVCheckNumberOfColorPlates(GOVCheckNumberOfColorPlates::kEqual, 2, true, true));
}
