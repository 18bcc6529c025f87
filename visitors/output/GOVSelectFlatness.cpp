/*
 * Selects paths and texts by comparing their flatness with a stored reference. SelectPath and
 * SelectText both hand the value to Matches, which applies mOperator with a margin of kTolerance.
 * The two fields are mirrored in the settings "Flatness" and "Operator" and in a tagged record,
 * and ReadSettings republishes them so that the settings follow the record. GetDescription builds
 * its text from the same two fields.
 */
#include "visitors/output/GOVSelectFlatness.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cmath>

namespace {
namespace selectflatness {

const int32_t kNameMessage = 492410;
const int32_t kDescriptionMessage = 492415;
// Indexed by operator code minus one, so the order has to follow the operator enum and not the
// message numbers: kLess (1) takes 492413 and kMore (2) takes 492412.
const int32_t kOperatorMessages[] = {492413, 492412, 492416, 492417, 492418, 492419};
const uint32_t kWorkflowFlags = 0x4000;

const GBuffer kFlatnessKey("Flatness");
const GBuffer kOperatorKey("Operator");

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> DoubleValue(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

} // namespace selectflatness
} // namespace

GOVSelectFlatness::GOVSelectFlatness(double reference, int32_t selectOperator)
    : mReference(ClampFlatness(reference)), mOperator(selectOperator) {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(selectflatness::kWorkflowFlags);
    SetSubID(0);
}

GOVSelectFlatness::GOVSelectFlatness(const GOVSelectFlatness& other) = default;

GOVSelectFlatness::~GOVSelectFlatness() = default;

double GOVSelectFlatness::ClampFlatness(double flatness) {
    // Written as a negated test so that NaN, for which every comparison is false, ends up as 0
    // together with negative values. Thus -5 gives 0, 250 gives 100 and 0.5 stays as it is.
    if (!(flatness > 0))
        return 0;
    return flatness > 100 ? 100 : flatness;
}

GOVisitorBase* GOVSelectFlatness::Clone() const {
    return new GOVSelectFlatness(*this);
}

int32_t GOVSelectFlatness::GetVersion() const {
    return 2;
}

void GOVSelectFlatness::GetName(GString& out) const {
    LookupLocalizedString(selectflatness::kNameMessage, out);
}

void GOVSelectFlatness::GetDescription(GString& out) const {
    LookupLocalizedString(selectflatness::kDescriptionMessage, out);
    GString comparison;
    // Keeps the table index within 0 to 5. For another code the comparison text stays empty, but
    // the reference is still filled in, with one decimal.
    if (mOperator >= kLess && mOperator <= kMoreOrEqual)
        LookupLocalizedString(selectflatness::kOperatorMessages[mOperator - 1], comparison);
    out.ReplaceArgs(comparison, GString(mReference, 1));
}

void GOVSelectFlatness::PublishDefaults() {
    DeclareSetting(selectflatness::kFlatnessKey, selectflatness::DoubleValue(mReference));
    DeclareSetting(selectflatness::kOperatorKey, selectflatness::LongValue(mOperator));
}

void GOVSelectFlatness::PublishValues() {
    SetSetting(selectflatness::kFlatnessKey, selectflatness::DoubleValue(mReference));
    SetSetting(selectflatness::kOperatorKey, selectflatness::LongValue(mOperator));
}

void GOVSelectFlatness::LoadSettings() {
    if (const double* reference =
            GetValueAs<double>(GetSetting(selectflatness::kFlatnessKey).Get()))
        mReference = *reference;
    const int32_t* code = GetValueAs<int32_t>(GetSetting(selectflatness::kOperatorKey).Get());
    // A missing operator setting, or one that is not an int32_t, becomes 0, which Matches answers
    // with false. A missing reference, by contrast, leaves mReference unchanged.
    mOperator = code ? *code : 0;
}

void GOVSelectFlatness::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteDouble(kFlatnessTag, mReference);
    record.WriteLong(kOperatorTag, mOperator);
    // Readers of the first version know the first two operators.
    if (mOperator == kLess || mOperator == kMore)
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
}

bool GOVSelectFlatness::ReadSettings(const GOTaggedRecord& record) {
    record.ReadDouble(kFlatnessTag, mReference);
    record.ReadLong(kOperatorTag, mOperator);
    PublishValues();
    return true;
}

// The tolerance widens equality and narrows the strict operators, so kLess is the exact opposite
// of kMoreOrEqual, kMore of kLessOrEqual and kEqual of kNotEqual. With a reference of 1.0, a
// flatness of 0.9995 is equal and not less; kLess starts below 0.9991. A NaN flatness matches no
// operator.
bool GOVSelectFlatness::Matches(double x) const {
    const double r = mReference;
    switch (mOperator) {
    case kLess:
        return x < r - kTolerance;
    case kMore:
        return x > r + kTolerance;
    case kLessOrEqual:
        return x <= r + kTolerance;
    case kEqual:
        return std::fabs(x - r) <= kTolerance;
    case kNotEqual:
        return std::fabs(x - r) > kTolerance;
    case kMoreOrEqual:
        return x >= r - kTolerance;
    default:
        return false;
    }
}

bool GOVSelectFlatness::SelectPath(GOPath* path) {
    return Matches(path->GetFlatness());
}

bool GOVSelectFlatness::SelectText(GOText* text) {
    return Matches(text->GetFlatness());
}

void CreateSelectFlatness(GOVisitorRegistration&) {
    Register(new GOVSelectFlatness(1.0, GOVSelectFlatness::kLess));
}
