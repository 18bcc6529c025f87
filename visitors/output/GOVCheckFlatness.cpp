/*
 * Compares flatness with a limit, using an operator that says whether the limit is a minimum or a
 * maximum. Both values are handed to a select visitor, and CheckElement reports what arrives
 * without measuring again. They are also published as settings, written to tagged records and
 * attached to the report record as constants, so a change to either has to be carried through all
 * of these.
 */
#include "visitors/output/GOVCheckFlatness.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueComparator.h"
#include "report/values/GrValueNumber.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVSelectFlatness.h"

namespace {
namespace checkflatness {

const int32_t kNameMessage = 492400;
const int32_t kDescriptionMessage = 492401;
const int32_t kMinimumMessage = 472117;
const int32_t kMaximumMessage = 472118;
const int32_t kRecordMessage = 4308437;
const uint32_t kWorkflowFlags = 0x4000;

const GBuffer kFlatnessKey("Flatness");
const GBuffer kOperatorKey("Operator");

// The wrapped type has to match the one LoadSettings asks for: int32_t for the operator here,
// double for the limit below.
GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> DoubleValue(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

} // namespace checkflatness
} // namespace

// The limit is clamped before the body runs, so the declared default and the selector both get the
// clamped value: 150 is published as 100.
GOVCheckFlatness::GOVCheckFlatness(double limit, int32_t checkOperator)
    : mLimit(GOVSelectFlatness::ClampFlatness(limit)), mOperator(checkOperator) {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(checkflatness::kWorkflowFlags);
    SetSubID(0);
    // Objects in forms, patterns, glyphs, soft masks and appearances are checked too.
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    InstallSelectVisitor();
}

GOVCheckFlatness::GOVCheckFlatness(const GOVCheckFlatness& other) = default;

GOVCheckFlatness::~GOVCheckFlatness() = default;

GOVisitorBase* GOVCheckFlatness::Clone() const {
    return new GOVCheckFlatness(*this);
}

void GOVCheckFlatness::GetName(GString& out) const {
    LookupLocalizedString(checkflatness::kNameMessage, out);
}

void GOVCheckFlatness::GetDescription(GString& out) const {
    LookupLocalizedString(checkflatness::kDescriptionMessage, out);
    // With an operator other than the two known codes there is no bound text to insert, and the
    // description is returned as looked up.
    if (mOperator != kMinimum && mOperator != kMaximum)
        return;
    GString bound;
    LookupLocalizedString(mOperator == kMinimum ? checkflatness::kMinimumMessage
                                                : checkflatness::kMaximumMessage,
                          bound);
    out.ReplaceArgs(bound);
}

void GOVCheckFlatness::PublishDefaults() {
    DeclareSetting(checkflatness::kFlatnessKey, checkflatness::DoubleValue(mLimit));
    DeclareSetting(checkflatness::kOperatorKey, checkflatness::LongValue(mOperator));
}

void GOVCheckFlatness::PublishValues() {
    SetSetting(checkflatness::kFlatnessKey, checkflatness::DoubleValue(mLimit));
    SetSetting(checkflatness::kOperatorKey, checkflatness::LongValue(mOperator));
}

void GOVCheckFlatness::LoadSettings() {
    if (const double* limit = GetValueAs<double>(GetSetting(checkflatness::kFlatnessKey).Get()))
        mLimit = *limit;
    // The two settings treat absence differently: without a flatness value the old limit stays,
    // without an operator value the code becomes 0, which is neither kMinimum nor kMaximum.
    const int32_t* code = GetValueAs<int32_t>(GetSetting(checkflatness::kOperatorKey).Get());
    mOperator = code ? *code : 0;
}

void GOVCheckFlatness::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteDouble(kFlatnessTag, mLimit);
    record.WriteLong(kOperatorTag, mOperator);
}

bool GOVCheckFlatness::ReadSettings(const GOTaggedRecord& record) {
    record.ReadDouble(kFlatnessTag, mLimit);
    record.ReadLong(kOperatorTag, mOperator);
    // Both values must have been read by now, since the selector is built from the members.
    // Publishing afterwards brings the named settings in line with the record.
    InstallSelectVisitor();
    PublishValues();
    return true;
}

void GOVCheckFlatness::ConfigurationCreated() {
    GrRecordConfiguration* configuration = GetRecordConfiguration();
    SetMessage(checkflatness::kRecordMessage);
    // The message is set in either case, but the constants need a record configuration to hang on.
    if (!configuration)
        return;
    // The comparator describes the violation, not the requirement. With a minimum of 2 a flatness
    // of 1 is a finding because 1 is less than 2, so kMinimum maps to kLess. Any other operator
    // code gives kGreater.
    SetRecordConstant(
        configuration, GName("Comparator"),
        GrValueRef(new GrValueComparator(mOperator == kMinimum ? GrValueComparator::kLess
                                                               : GrValueComparator::kGreater))
            .Get());
    SetRecordConstant(configuration, GName("ReferenceFlatness"),
                      GrValueRef(new GrValueNumber(mLimit)).Get());
}

void GOVCheckFlatness::CheckElement(GOElement*) {
    AddOwnInstance();
}

void GOVCheckFlatness::InstallSelectVisitor() {
    SetSelectVisitor(new GOVSelectFlatness(mLimit, mOperator));
}

void CreateCheckFlatness(GOVisitorRegistration&) {
    Register(new GOVCheckFlatness(0.0, GOVCheckFlatness::kMinimum));
}
