/*
 * Selects a text when its rendered size stands in the chosen relation to a reference size. The
 * operator lives only inside mComparator, so the constructor, LoadSettings and ReadSettings each
 * build a new comparator through MakeComparator. The configuration travels in two forms, keyed
 * settings and a tagged record, and ReadSettings ends with PublishValues so that the two agree.
 * During a walk SelectTextBase passes the result of PageSize to the comparator.
 */
#include "visitors/output/GOVSelectTextPointSize.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/elements/GOTextBase.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace selecttextpointsize {

const int32_t kNameMessage = 400060;
const int32_t kDescriptionMessage = 400061;
// The operator texts are this plus the code ("less than" is 440020).
const int32_t kOperatorTextBase = 440019;
const uint32_t kWorkflowFlags = 0x4000;
// Shared by the comparator and by FillComparison, so the description shows the size to the same
// precision that the comparison is set up with.
const int32_t kDecimals = 2;

const GBuffer kOperatorKey("Operator");
const GBuffer kPointSizeKey("PointSize");

GOVComparator MakeComparator(int32_t comparison) {
    return GOVComparator(comparison, GOVComparator::kTextSizeUnit, GOVComparator::kRound,
                         kDecimals);
}

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> DoubleValue(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

} // namespace selecttextpointsize

GOVSelectTextPointSize::GOVSelectTextPointSize(double reference, int32_t comparison)
    : mComparator(selecttextpointsize::MakeComparator(comparison)), mReference(reference) {
    SetID(kVisitorID);
    // Reads the operator and the reference back from the members, so it has to come after the
    // initialiser list.
    PublishDefaults();
    SetFlags(selecttextpointsize::kWorkflowFlags);
    SetSubID(0);
}

GOVSelectTextPointSize::~GOVSelectTextPointSize() = default;

GOVisitorBase* GOVSelectTextPointSize::Clone() const {
    return new GOVSelectTextPointSize(*this);
}

void GOVSelectTextPointSize::GetName(GString& out) const {
    LookupLocalizedString(selecttextpointsize::kNameMessage, out);
}

void GOVSelectTextPointSize::FillComparison(GString& out, int32_t comparison, double size) {
    GString relation;
    // Only codes 1 to 6 are looked up, for example 4 as message 440023. For any other code the
    // relation stays empty instead of pulling in an unrelated message.
    if (comparison >= 1 && comparison <= 6)
        LookupLocalizedString(selecttextpointsize::kOperatorTextBase + comparison, relation);
    GString number;
    number.SetDoubleFixed(size, selecttextpointsize::kDecimals);
    // The caller must already have put the message pattern in out; the relation is passed as the
    // first argument and the number as the second.
    out.ReplaceArgs(relation, number);
}

void GOVSelectTextPointSize::GetDescription(GString& out) const {
    LookupLocalizedString(selecttextpointsize::kDescriptionMessage, out);
    FillComparison(out, GetOperator(), mReference);
}

void GOVSelectTextPointSize::PublishDefaults() {
    DeclareSetting(selecttextpointsize::kOperatorKey,
                   selecttextpointsize::LongValue(GetOperator()));
    DeclareSetting(selecttextpointsize::kPointSizeKey,
                   selecttextpointsize::DoubleValue(mReference));
}

void GOVSelectTextPointSize::PublishValues() {
    SetSetting(selecttextpointsize::kOperatorKey, selecttextpointsize::LongValue(GetOperator()));
    SetSetting(selecttextpointsize::kPointSizeKey, selecttextpointsize::DoubleValue(mReference));
}

void GOVSelectTextPointSize::LoadSettings() {
    const int32_t* comparison =
        GetValueAs<int32_t>(GetSetting(selecttextpointsize::kOperatorKey).Get());
    // Without a stored operator the code becomes 0, which selects nothing, whereas a missing point
    // size leaves mReference as it was.
    mComparator = selecttextpointsize::MakeComparator(comparison ? *comparison : 0);
    if (const double* reference =
            GetValueAs<double>(GetSetting(selecttextpointsize::kPointSizeKey).Get()))
        mReference = *reference;
}

void GOVSelectTextPointSize::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kOperatorTag, GetOperator());
    record.WriteDouble(kPointSizeTag, mReference);
}

bool GOVSelectTextPointSize::ReadSettings(const GOTaggedRecord& record) {
    int32_t comparison = 0;
    record.ReadLong(kOperatorTag, comparison);
    mComparator = selecttextpointsize::MakeComparator(comparison);
    record.ReadDouble(kPointSizeTag, mReference);
    PublishValues();
    return true;
}

double GOVSelectTextPointSize::PageSize(const GOTextBase& text) {
    // The font size's sign carries through the product.
    double size = text.GetScaledFontSize();
    // This factor comes from the shared context stack, so the result is meaningful only while the
    // contents around the text are being walked.
    return GOContextStack::ScaleFromContentSpace(size);
}

bool GOVSelectTextPointSize::SelectTextBase(GOTextBase* text) {
    return mComparator.Compare(PageSize(*text), mReference);
}

void CreateSelectTextPointSize(GOVisitorRegistration&) {
    Register(new GOVSelectTextPointSize(4.0, GComparatorBase::kGreaterThan));
}
