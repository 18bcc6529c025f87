/*
 * Works out how wide a stroke appears once the element's matrix and the content's matrix have
 * scaled it, and compares that with the reference width. SelectPath and SelectText only gather the
 * inputs; SelectStroke does the test for both. The operator is kept inside mComparator, not in a
 * field of its own, so changing it means building a new comparator.
 */
#include "visitors/output/GOVSelectLineWidth.h"

#include "core/geometry/GMatrix.h"
#include "core/localization/GLengthUnits.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cmath>

namespace {

const int32_t kGOVSelectLineWidthNameMessage = 400115;
const int32_t kGOVSelectLineWidthDescriptionMessage = 400116;
// The operator texts are this plus the code ("less than" is 440020).
const int32_t kOperatorTextBase = 440019;
const uint32_t kGOVSelectLineWidthWorkflowFlags = 0x4000;
const int32_t kGOVSelectLineWidthSubID = 2;
const double kTolerance = 0.0001;
const double kSqrt2 = 1.4142135623730951;

const GBuffer kGOVSelectLineWidthOperatorKey("Operator");
const GBuffer kRefVisualWidthKey("RefVisualWidth");

GOVComparator MakeComparator(int32_t comparison) {
    return GOVComparator(comparison, GOVComparator::kLineWidthUnit, GOVComparator::kTolerance,
                         kTolerance);
}

GSharedObject<GValueImp> GOVSelectLineWidthLongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> GOVSelectLineWidthDoubleValue(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

} // namespace

GOVSelectLineWidth::GOVSelectLineWidth(int32_t comparison, double reference)
    : mComparator(MakeComparator(comparison)), mReference(reference) {
    SetID(kVisitorID);
    // Reads the operator back from mComparator, so the comparator has to be built first, as the
    // initializer list does.
    PublishDefaults();
    SetFlags(kGOVSelectLineWidthWorkflowFlags);
    SetSubID(kGOVSelectLineWidthSubID);
}

GOVSelectLineWidth::GOVSelectLineWidth(const GOVSelectLineWidth& other) = default;

GOVSelectLineWidth::~GOVSelectLineWidth() = default;

GOVisitorBase* GOVSelectLineWidth::Clone() const {
    return new GOVSelectLineWidth(*this);
}

void GOVSelectLineWidth::GetName(GString& out) const {
    LookupLocalizedString(kGOVSelectLineWidthNameMessage, out);
}

void GOVSelectLineWidth::GetDescription(GString& out) const {
    LookupLocalizedString(kGOVSelectLineWidthDescriptionMessage, out);
    GString comparison;
    // The operator code picks the text: code 1 gives 440019 + 1 = 440020, "less than".
    LookupLocalizedString(kOperatorTextBase + GetOperator(), comparison);
    out.ReplaceArgs(comparison, FormatLength(mReference, 3));
}

void GOVSelectLineWidth::PublishDefaults() {
    DeclareSetting(kGOVSelectLineWidthOperatorKey, GOVSelectLineWidthLongValue(GetOperator()));
    DeclareSetting(kRefVisualWidthKey, GOVSelectLineWidthDoubleValue(mReference));
}

void GOVSelectLineWidth::PublishValues() {
    SetSetting(kGOVSelectLineWidthOperatorKey, GOVSelectLineWidthLongValue(GetOperator()));
    SetSetting(kRefVisualWidthKey, GOVSelectLineWidthDoubleValue(mReference));
}

void GOVSelectLineWidth::LoadSettings() {
    const int32_t* comparison = GetValueAs<int32_t>(GetSetting(kGOVSelectLineWidthOperatorKey).Get());
    // A null setting resets the operator to code 0, whereas the reference below keeps its value.
    // ReadSettings differs here: when its operator tag is not read, the current operator stays.
    mComparator = MakeComparator(comparison ? *comparison : 0);
    if (const double* reference = GetValueAs<double>(GetSetting(kRefVisualWidthKey).Get()))
        mReference = *reference;
}

void GOVSelectLineWidth::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kOperatorTag, GetOperator());
    record.WriteDouble(kRefVisualWidthTag, mReference);
}

bool GOVSelectLineWidth::ReadSettings(const GOTaggedRecord& record) {
    int32_t comparison = GetOperator();
    if (record.ReadLong(kOperatorTag, comparison))
        mComparator = MakeComparator(comparison);
    double reference = mReference;
    if (record.ReadDouble(kRefVisualWidthTag, reference))
        mReference = reference;
    PublishValues();
    return true;
}

bool GOVSelectLineWidth::SelectPath(GOPath* path) {
    // The cast makes the name lookup start in GOElement, so a GetMatrix declared in the derived
    // class cannot hide the one meant here.
    return SelectStroke(path->IsStroked(), path->GetLineWidth(),
                        static_cast<const GOElement&>(*path).GetMatrix());
}

bool GOVSelectLineWidth::SelectText(GOText* text) {
    return SelectStroke(text->IsTextStroked(), text->GetLineWidth(),
                        static_cast<const GOElement&>(*text).GetMatrix());
}

// Sends the vector (1, 1) through both matrices, element first, and divides its new length by its
// old one, the square root of 2. Translation is left out because it does not change a width. With
// an element scale of 2 and a content scale of 0.5, the vector comes back as (1, 1), so a width of
// 3 stays 3. Under uneven scaling the factor is a mean: scales of 3 and 1 give sqrt(10) / sqrt(2),
// about 2.24.
double GOVSelectLineWidth::VisualWidth(double lineWidth, const GMatrix& element,
                                       const GMatrix& content) {
    const double x = element.mA + element.mC;
    const double y = element.mB + element.mD;
    const double tx = x * content.mA + y * content.mC;
    const double ty = x * content.mB + y * content.mD;
    return lineWidth * std::sqrt(tx * tx + ty * ty) / kSqrt2;
}

bool GOVSelectLineWidth::SelectStroke(bool stroked, double lineWidth,
                                      const GMatrix& element) const {
    // Without this test a path that is only filled could match "less than" through a line width it
    // never paints.
    if (!stroked)
        return false;
    // The content matrix comes from the static context stack, not from the element, so the result
    // holds only while the walk is inside the content that contains the element.
    const double visual = VisualWidth(lineWidth, element, GOContextStack::TopContentMatrix());
    return mComparator.Compare(visual, mReference);
}

void CreateSelectLineWidth(GOVisitorRegistration&) {
    Register(new GOVSelectLineWidth(GComparatorBase::kLessThan, 1.0));
}
