/*
 * Builds a line-width selection from a limit and an operator and adds an instance for each path or
 * text that comes through it. The width comparison happens in GOVSelectLineWidth, so the two
 * values take effect when that visitor is built, and otherwise serve the settings, the description
 * and the message. The constructor and ReadSettings both install the selection after the values
 * are known.
 */
#include "visitors/output/GOVCheckLineWidth.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueComparator.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueWithUnit.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVSelectLineWidth.h"

namespace {

const int32_t kGOVCheckLineWidthNameMessage = 492370;
const int32_t kGOVCheckLineWidthDescriptionMessage = 492371;
const int32_t kGOVCheckLineWidthMinimumMessage = 472117;
const int32_t kMaximumMessage = 472118;
const int32_t kGOVCheckLineWidthRecordMessage = 4308435;
const uint32_t kGOVCheckLineWidthWorkflowFlags = 0x4000;
const int32_t kGOVCheckLineWidthSubID = 0;

const GBuffer kLineWidthKey("LineWidth");
const GBuffer kOperatorKey("Operator");

// The wrapped type has to match the one LoadSettings asks GetValueAs for: int32_t for the operator
// here, double for the limit below.
GSharedObject<GValueImp> GOVCheckLineWidthLongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> GOVCheckLineWidthDoubleValue(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

} // namespace

GOVCheckLineWidth::GOVCheckLineWidth(double limit, int32_t checkOperator)
    : mLimit(limit), mOperator(checkOperator) {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(kGOVCheckLineWidthWorkflowFlags);
    SetSubID(kGOVCheckLineWidthSubID);
    // Lines in forms, patterns, glyphs, soft masks and appearances are checked too.
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    // Depends on mLimit and mOperator, which the initializer list has set by now.
    InstallSelectVisitor();
}

GOVCheckLineWidth::GOVCheckLineWidth(const GOVCheckLineWidth& other) = default;

GOVCheckLineWidth::~GOVCheckLineWidth() = default;

GOVisitorBase* GOVCheckLineWidth::Clone() const {
    return new GOVCheckLineWidth(*this);
}

void GOVCheckLineWidth::GetName(GString& out) const {
    LookupLocalizedString(kGOVCheckLineWidthNameMessage, out);
}

void GOVCheckLineWidth::GetDescription(GString& out) const {
    LookupLocalizedString(kGOVCheckLineWidthDescriptionMessage, out);
    // Other operators have no bound text, so for them the description goes out as it was looked
    // up.
    if (mOperator != kMinimum && mOperator != kMaximum)
        return;
    GString bound;
    LookupLocalizedString(mOperator == kMinimum ? kGOVCheckLineWidthMinimumMessage : kMaximumMessage, bound);
    out.ReplaceArgs(bound);
}

void GOVCheckLineWidth::PublishDefaults() {
    DeclareSetting(kLineWidthKey, GOVCheckLineWidthDoubleValue(mLimit));
    DeclareSetting(kOperatorKey, GOVCheckLineWidthLongValue(mOperator));
}

void GOVCheckLineWidth::PublishValues() {
    SetSetting(kLineWidthKey, GOVCheckLineWidthDoubleValue(mLimit));
    SetSetting(kOperatorKey, GOVCheckLineWidthLongValue(mOperator));
}

void GOVCheckLineWidth::LoadSettings() {
    // Each value is taken on its own: a setting that yields no double leaves the limit alone, and
    // the operator is still read.
    if (const double* limit = GetValueAs<double>(GetSetting(kLineWidthKey).Get()))
        mLimit = *limit;
    if (const int32_t* checkOperator = GetValueAs<int32_t>(GetSetting(kOperatorKey).Get()))
        mOperator = *checkOperator;
}

void GOVCheckLineWidth::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteDouble(kLineWidthTag, mLimit);
    record.WriteLong(kOperatorTag, mOperator);
}

bool GOVCheckLineWidth::ReadSettings(const GOTaggedRecord& record) {
    // The locals start from the current values and are copied back only after a successful read,
    // so a missing tag keeps what the check already had.
    double limit = mLimit;
    if (record.ReadDouble(kLineWidthTag, limit))
        mLimit = limit;
    int32_t checkOperator = mOperator;
    if (record.ReadLong(kOperatorTag, checkOperator))
        mOperator = checkOperator;
    // The selection was built with the earlier limit and comparison, so it is replaced once both
    // values are read. Rebuilding between the two reads could pair the new limit with the old
    // operator.
    InstallSelectVisitor();
    PublishValues();
    return true;
}

void GOVCheckLineWidth::ConfigurationCreated() {
    GrRecordConfiguration* configuration = GetRecordConfiguration();
    SetMessage(kGOVCheckLineWidthRecordMessage);
    // The message is set in either case, but the constants below need a configuration to be
    // attached to.
    if (!configuration)
        return;
    // The message quotes the limit as "less than" a minimum or "more than" a maximum.
    const struct {
        GName key;
        GrValueRef value;
    } constants[] = {
        {GName("Comparator"),
         GrValueRef(new GrValueComparator(mOperator == kMinimum ? GrValueComparator::kLess
                                                                : GrValueComparator::kGreater))},
        {GName("ReferenceLineWidth"), GrValueRef(new GrValueWithUnit(new GrValueNumber(mLimit)))},
    };
    // Each value is passed as a raw pointer while the array still holds its reference, so the
    // array has to outlive the loop.
    for (const auto& constant : constants)
        SetRecordConstant(configuration, constant.key, constant.value.Get());
}

// Adds the instance without measuring the line, since the selection has already compared its width
// with the limit. The same holds for texts.
void GOVCheckLineWidth::CheckPath(GOPath*) {
    AddOwnInstance();
}

void GOVCheckLineWidth::CheckText(GOText*) {
    AddOwnInstance();
}

// Both comparisons are strict, so a width equal to the limit is accepted. With a minimum of 1.0, a
// width of 0.75 is selected and 1.0 is not; with a maximum of 1.0, 1.25 is selected and 1.0 is
// not.
void GOVCheckLineWidth::InstallSelectVisitor() {
    if (mOperator == kMinimum)
        SetSelectVisitor(new GOVSelectLineWidth(GComparatorBase::kLessThan, mLimit));
    else if (mOperator == kMaximum)
        SetSelectVisitor(new GOVSelectLineWidth(GComparatorBase::kGreaterThan, mLimit));
}

void CreateCheckLineWidth(GOVisitorRegistration&) {
    Register(new GOVCheckLineWidth(1.0, GOVCheckLineWidth::kMinimum));
}
