/*
 * Selects elements by their halftone origin: whether they have one, or whether it equals or
 * differs from a given point. The point is measured from the corner of the media box or in the
 * space of a selected form. For the form case the visitor keeps state during the walk: SelectForm
 * remembers the form, SelectFormContent maps the point to page space, SelectElement compares
 * against it and SelectOnLeaveForm forgets it. That case also uses up the selection that marked
 * the forms, which is why ExpandInto adds stack operators to the run list.
 */
#include "visitors/output/GOVSelectHalftoneOrigin.h"

#include "core/containers/GTable.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GNumericFunctions.h"
#include "core/geometry/GRectBase.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GOPage.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOFormContent.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVSelectOperatorRoll.h"

#include <algorithm>

namespace {
namespace selecthalftoneorigin {

const int32_t kGOVSelectHalftoneOriginNameMessage = 476690;
const uint32_t kGOVSelectHalftoneOriginWorkflowFlags = 0x1F000;
const int32_t kGOVSelectHalftoneOriginSubID = 2;

const GBuffer kSelectionMethodKey("SelectionMethod");
const GBuffer kPredicateKey("Predicate");
const GBuffer kHTOXKey("HTOX");
const GBuffer kHTOYKey("HTOY");
const GBuffer kCoordinateSystemKey("CoordinateSystem");

GSharedObject<GValueImp> GOVSelectHalftoneOriginLongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> GOVSelectHalftoneOriginDoubleValue(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

void MapPoint(const GMatrix& m, double& x, double& y) {
    // The new x waits in a local because the line for y still needs the old one. With scale 2 and
    // offset (10, 20), the point (3, 4) becomes (16, 28).
    const double mappedX = m.mA * x + m.mC * y + m.mE;
    y = m.mB * x + m.mD * y + m.mF;
    x = mappedX;
}

} // namespace selecthalftoneorigin
} // namespace

GOVSelectHalftoneOrigin::GOVSelectHalftoneOrigin() : GOVSelectHalftoneOrigin(0, 0, 0.0, 0.0, 0) {}

GOVSelectHalftoneOrigin::GOVSelectHalftoneOrigin(int32_t selectionMethod, int32_t predicate,
                                                 double x, double y, int32_t coordinateSystem)
    : mSelectionMethod(selectionMethod), mPredicate(predicate), mX(x), mY(y),
      mCoordinateSystem(coordinateSystem), mForm(nullptr), mFormX(0.0), mFormY(0.0) {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(selecthalftoneorigin::kGOVSelectHalftoneOriginWorkflowFlags);
    SetSubID(selecthalftoneorigin::kGOVSelectHalftoneOriginSubID);
}

GOVSelectHalftoneOrigin::GOVSelectHalftoneOrigin(const GOVSelectHalftoneOrigin& other) = default;

GOVSelectHalftoneOrigin::~GOVSelectHalftoneOrigin() = default;

GOVisitorBase* GOVSelectHalftoneOrigin::Clone() const {
    return new GOVSelectHalftoneOrigin(*this);
}

void GOVSelectHalftoneOrigin::GetName(GString& out) const {
    LookupLocalizedString(selecthalftoneorigin::kGOVSelectHalftoneOriginNameMessage, out);
}

void GOVSelectHalftoneOrigin::GetDescription(GString& out) const {
    GetName(out);
}

// The one test for whether an earlier selection is needed. OperandCount, StackLevelChange and
// ExpandInto all go through it, so the declared stack use and the operators really added cannot
// drift apart.
int32_t GOVSelectHalftoneOrigin::ConsumesSelection() const {
    return mSelectionMethod == kComparesOrigin && mCoordinateSystem == kFormSpace ? 1 : 0;
}

int32_t GOVSelectHalftoneOrigin::OperandCount() const {
    return ConsumesSelection();
}

int32_t GOVSelectHalftoneOrigin::StackLevelChange() const {
    return ConsumesSelection();
}

void GOVSelectHalftoneOrigin::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    // The visitor itself has to come first, since the operators added below work on the result it
    // leaves on the stack.
    GOVDefaultSelect::ExpandInto(runList);
    if (ConsumesSelection() == 0)
        return;
    // The selection that marked the forms goes under this one's result and is taken off.
    GOVSelectOperatorRoll(2, 1).ExpandInto(runList);
    GOVSelectOperator(GOVSelectOperator::kRemoveTop).ExpandInto(runList);
}

// mForm is a plain pointer to a form met during the walk. It is cleared at the start of a run and
// of a document, and on leaving the form, so that it does not outlast the content it refers to.
void GOVSelectHalftoneOrigin::ResetForm() {
    mForm = nullptr;
    mFormX = 0.0;
    mFormY = 0.0;
}

void GOVSelectHalftoneOrigin::ResetRunState() {
    GOVDefaultSelect::ResetRunState();
    ResetForm();
}

void GOVSelectHalftoneOrigin::BeginDocument() {
    GOVDefaultSelect::BeginDocument();
    ResetForm();
}

void GOVSelectHalftoneOrigin::PublishDefaults() {
    using namespace selecthalftoneorigin;
    DeclareSetting(kSelectionMethodKey, GOVSelectHalftoneOriginLongValue(mSelectionMethod));
    DeclareSetting(kPredicateKey, GOVSelectHalftoneOriginLongValue(mPredicate));
    DeclareSetting(kHTOXKey, GOVSelectHalftoneOriginDoubleValue(mX));
    DeclareSetting(kHTOYKey, GOVSelectHalftoneOriginDoubleValue(mY));
    DeclareSetting(kCoordinateSystemKey, GOVSelectHalftoneOriginLongValue(mCoordinateSystem));
}

void GOVSelectHalftoneOrigin::PublishValues() {
    using namespace selecthalftoneorigin;
    SetSetting(kSelectionMethodKey, GOVSelectHalftoneOriginLongValue(mSelectionMethod));
    SetSetting(kPredicateKey, GOVSelectHalftoneOriginLongValue(mPredicate));
    SetSetting(kHTOXKey, GOVSelectHalftoneOriginDoubleValue(mX));
    SetSetting(kHTOYKey, GOVSelectHalftoneOriginDoubleValue(mY));
    SetSetting(kCoordinateSystemKey, GOVSelectHalftoneOriginLongValue(mCoordinateSystem));
}

void GOVSelectHalftoneOrigin::LoadSettings() {
    using namespace selecthalftoneorigin;
    const int32_t* method = GetValueAs<int32_t>(GetSetting(kSelectionMethodKey).Get());
    const int32_t* predicate = GetValueAs<int32_t>(GetSetting(kPredicateKey).Get());
    const double* x = GetValueAs<double>(GetSetting(kHTOXKey).Get());
    const double* y = GetValueAs<double>(GetSetting(kHTOYKey).Get());
    const int32_t* system = GetValueAs<int32_t>(GetSetting(kCoordinateSystemKey).Get());
    // All five settings are checked before the first assignment, so a missing or wrongly typed one
    // throws and leaves the fields as they were.
    if (!method || !predicate || !x || !y || !system)
        throw GSimpleException(kBadSettings);
    mSelectionMethod = *method;
    mPredicate = *predicate;
    mX = *x;
    mY = *y;
    mCoordinateSystem = *system;
}

void GOVSelectHalftoneOrigin::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kSelectionMethodTag, mSelectionMethod);
    record.WriteLong(kPredicateTag, mPredicate);
    record.WriteLong(kCoordinateSystemTag, mCoordinateSystem);
    record.WriteDoublePair(kOriginTag, mX, mY);
}

bool GOVSelectHalftoneOrigin::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kSelectionMethodTag, mSelectionMethod);
    record.ReadLong(kPredicateTag, mPredicate);
    record.ReadLong(kCoordinateSystemTag, mCoordinateSystem);
    double x = mX;
    double y = mY;
    // Read into locals so that mX and mY change together, and only if the pair was read.
    if (record.ReadDoublePair(kOriginTag, x, y)) {
        mX = x;
        mY = y;
    }
    PublishValues();
    return true;
}

bool GOVSelectHalftoneOrigin::MatchesOrigin(double x0, double y0, double x1, double y1) {
    // Compares with the shared absolute and relative tolerances, as mapped coordinates carry
    // rounding errors that an exact comparison would trip over.
    return IsNearlyEqualPair(x0, y0, x1, y1, GComparisonTolerance::GetTolerance(),
                             GComparisonTolerance::GetRelative());
}

bool GOVSelectHalftoneOrigin::SelectForm(GOForm* form) {
    // The first selected form stays the reference until it is left, so a selected form nested
    // inside it does not replace it. The form itself is not a result, hence the false.
    if (!mForm && form->IsSelected())
        mForm = form;
    return false;
}

bool GOVSelectHalftoneOrigin::SelectFormContent(GOFormContent* formContent) {
    // Content of other forms, nested ones included, must not overwrite the mapped point. The
    // matrix is taken here because it is the one in force for the content of the form: if it
    // shifts by (100, 50), a wanted origin of (10, 0) is stored as (110, 50).
    if (mForm && formContent->GetContainer() == static_cast<const GOContainer*>(mForm)) {
        mFormX = mX;
        mFormY = mY;
        selecthalftoneorigin::MapPoint(GOContextStack::TopPageMatrix(), mFormX, mFormY);
    }
    return false;
}

bool GOVSelectHalftoneOrigin::SelectOnLeaveForm(GOForm* form) {
    // Leaving a nested form keeps the reference, since elements of the outer form may still
    // follow.
    if (mForm == form)
        ResetForm();
    return false;
}

bool GOVSelectHalftoneOrigin::SelectElement(GOElement* element) {
    // Pattern cells, glyphs and soft masks have no halftone origin of the page's.
    if (GOContextStack::GetNestedContentCount() > 0)
        return false;
    // The mode flag is inverted: when it is set, the element counts as having no origin.
    const bool hasOrigin = !element->GetHalftoneOriginMode();
    switch (mSelectionMethod) {
    case kHasOrigin:
        return hasOrigin;
    case kHasNoOrigin:
        return !hasOrigin;
    case kComparesOrigin:
        if (!hasOrigin)
            return false;
        break;
    default:
        return false;
    }
    double x = 0.0;
    double y = 0.0;
    element->GetHalftoneOrigin(x, y);
    // From here on the origin is in page space, the same space as the media box and the stored
    // form point.
    selecthalftoneorigin::MapPoint(GOContextStack::TopPageMatrix(), x, y);
    bool equal = false;
    if (mCoordinateSystem == kPageSpace) {
        const GOPage* page = GOContextStack::TopPage();
        if (!page)
            return false;
        const GRectBase<double> media =
            page->GetBox(GOPage::kMediaBox, false, GOPage::kPageMatrixSpace);
        // The minimum finds the lower left corner whichever way round the box is given. With a
        // media box starting at (20, 30), an origin mapped to (25, 30) is compared as (5, 0).
        equal = MatchesOrigin(x - std::min(media.mX0, media.mX1),
                              y - std::min(media.mY0, media.mY1), mX, mY);
    } else if (mCoordinateSystem == kFormSpace) {
        // Outside a selected form there is nothing to compare with, so the element is not selected
        // under kDiffers either.
        if (!mForm)
            return false;
        equal = MatchesOrigin(x, y, mFormX, mFormY);
    } else {
        return false;
    }
    // The predicate is applied last, so it turns around only a comparison that really took place.
    // An unknown predicate selects nothing.
    if (mPredicate == kEquals)
        return equal;
    if (mPredicate == kDiffers)
        return !equal;
    return false;
}

void CreateSelectHalftoneOrigin(GOVisitorRegistration&) {
    Register(new GOVSelectHalftoneOrigin());
}
