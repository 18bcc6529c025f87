/*
 * Scales the selection of each page as one block about a chosen anchor. ExpandInto puts a clone of
 * the visitor between selection steps that prepare and then remove a working selection. On each
 * page ChangePage measures the selection, derives a horizontal and a vertical factor and stores
 * the resulting matrix change in mInner; ChangeElement and ChangeSubPath then apply it to the
 * objects. ChangePage therefore has to run before the objects of its page, and an empty mInner
 * means that the page is left alone.
 */
#include "visitors/editing/GOVChangeScaleSelection.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GPositionSupport.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOSubPath.h"
#include "model/resources/GOPathBase.h"
#include "visitors/document/GOVGetClippedBoundingBox.h"
#include "visitors/document/GOVSelectClipIfObjectSelected.h"
#include "visitors/document/GOVSelectContentsFromForm.h"
#include "visitors/document/GOVSelectPageIfObjSel.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVChangeMatrix.h"

#include <cmath>

namespace changescaleselection {

const int32_t kNameMessage = 475050;
const int32_t kBothProportionalMessage = 475051;
const int32_t kRecordMessage = 4311680;
const uint32_t kWorkflowFlags = 17408;
const GBuffer kWidthActionKey("WidthScalingAction");
const GBuffer kHeightActionKey("HeightScalingAction");
const GBuffer kWidthValueKey("WidthValue");
const GBuffer kHeightValueKey("HeightValue");
const GBuffer kWidthScaleKey("WidthScale");
const GBuffer kHeightScaleKey("HeightScale");
const GBuffer kWidthBoxKey("WidthBox");
const GBuffer kHeightBoxKey("HeightBox");
const GBuffer kAnchorKey("Anchor");

template <class T>
GSharedObject<GValueImp> Value(T value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// Infinite when an edge is.
double Side(double a, double b) {
    // Two infinite edges of the same sign would otherwise subtract to NaN rather than give an
    // infinite side.
    if (std::isinf(a) || std::isinf(b))
        return HUGE_VAL;
    return b - a;
}

} // namespace changescaleselection

// With both actions at kDontChange the factors are 1 and 1, so a visitor with default settings
// alters nothing.
GOVChangeScaleSelection::GOVChangeScaleSelection()
    : mWidthAction(kDontChange), mHeightAction(kDontChange), mWidthValue(0), mHeightValue(0),
      mWidthScale(1), mHeightScale(1), mWidthBox(GOPage::kTrimBox), mHeightBox(GOPage::kTrimBox),
      mAnchor(GPositionSupport::kBottomLeft) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kPageAndFormContents) |
                       GOObjectKindSet(GOSubPath::kKind));
    SetID(kVisitorID);
    SetFlags(changescaleselection::kWorkflowFlags);
    PublishDefaults();
}

// mInner holds the matrix of one page and cannot be copied; the copy gets its own when ChangePage
// runs.
GOVChangeScaleSelection::GOVChangeScaleSelection(const GOVChangeScaleSelection& other)
    : GOVDefaultChange(other), mWidthAction(other.mWidthAction),
      mHeightAction(other.mHeightAction), mWidthValue(other.mWidthValue),
      mHeightValue(other.mHeightValue), mWidthScale(other.mWidthScale),
      mHeightScale(other.mHeightScale), mWidthBox(other.mWidthBox), mHeightBox(other.mHeightBox),
      mAnchor(other.mAnchor) {}

GOVChangeScaleSelection::~GOVChangeScaleSelection() = default;

GOVisitorBase* GOVChangeScaleSelection::Clone() const {
    return new GOVChangeScaleSelection(*this);
}

void GOVChangeScaleSelection::GetName(GString& out) const {
    LookupLocalizedString(changescaleselection::kNameMessage, out);
}

void GOVChangeScaleSelection::GetDescription(GString& out) const {
    GetName(out);
}

bool GOVChangeScaleSelection::Validate(GString& why) const {
    // Each side would wait for the factor of the other, so neither has a source. ChangePage would
    // end up with 1 and 1 and scale nothing.
    if (mWidthAction == kProportional && mHeightAction == kProportional) {
        LookupLocalizedString(changescaleselection::kBothProportionalMessage, why);
        return false;
    }
    return true;
}

// The steps work on a stack of selections. The current one is duplicated, widened with pages and
// clips, limited to the result of GOVSelectContentsFromForm, used by the clone and then removed,
// so the user's selection underneath is on top again.
void GOVChangeScaleSelection::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kDuplicateTop));
    // Brings in pages that hold selected objects, because the clone can only prepare its matrix if
    // ChangePage is called for the page.
    runList.Append(new GOVSelectPageIfObjSel(true));
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kOr));
    runList.Append(new GOVSelectClipIfObjectSelected());
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kOr));
    runList.Append(new GOVSelectContentsFromForm(1));
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kAnd));
    // A clone goes into the list, so the run works with a copy of the settings and leaves this
    // object's mInner alone.
    runList.Append(Clone());
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
}

void GOVChangeScaleSelection::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kWidthActionTag, mWidthAction);
    record.WriteLong(kHeightActionTag, mHeightAction);
    record.WriteDouble(kWidthValueTag, mWidthValue);
    record.WriteDouble(kHeightValueTag, mHeightValue);
    record.WriteDouble(kWidthScaleTag, mWidthScale);
    record.WriteDouble(kHeightScaleTag, mHeightScale);
    record.WriteLong(kWidthBoxTag, mWidthBox);
    record.WriteLong(kHeightBoxTag, mHeightBox);
    record.WriteLong(kAnchorTag, mAnchor);
}

bool GOVChangeScaleSelection::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kWidthActionTag, mWidthAction);
    record.ReadLong(kHeightActionTag, mHeightAction);
    record.ReadDouble(kWidthValueTag, mWidthValue);
    record.ReadDouble(kHeightValueTag, mHeightValue);
    record.ReadDouble(kWidthScaleTag, mWidthScale);
    record.ReadDouble(kHeightScaleTag, mHeightScale);
    record.ReadLong(kWidthBoxTag, mWidthBox);
    record.ReadLong(kHeightBoxTag, mHeightBox);
    record.ReadLong(kAnchorTag, mAnchor);
    // The published settings must follow the members, or a later LoadSettings would overwrite what
    // was read.
    PublishValues();
    return true;
}

void GOVChangeScaleSelection::PublishDefaults() {
    using namespace changescaleselection;
    // The members are plain integers; the cast gives the setting the enum type that LoadSettings
    // asks for. The box and anchor settings are handled the same way.
    DeclareSetting(kWidthActionKey, Value(ScalingAction(mWidthAction)));
    DeclareSetting(kHeightActionKey, Value(ScalingAction(mHeightAction)));
    DeclareSetting(kWidthValueKey, Value(mWidthValue));
    DeclareSetting(kHeightValueKey, Value(mHeightValue));
    // Scales are factors in the members and in the record but per cent in the published settings:
    // 0.5 is published as 50. PublishValues and LoadSettings must use the same conversion.
    DeclareSetting(kWidthScaleKey, Value(mWidthScale * 100));
    DeclareSetting(kHeightScaleKey, Value(mHeightScale * 100));
    DeclareSetting(kWidthBoxKey, Value(GOPage::PageBoxType(mWidthBox)));
    DeclareSetting(kHeightBoxKey, Value(GOPage::PageBoxType(mHeightBox)));
    DeclareSetting(kAnchorKey, Value(GPositionSupport::Position(mAnchor)));
}

void GOVChangeScaleSelection::PublishValues() {
    using namespace changescaleselection;
    SetSetting(kWidthActionKey, Value(ScalingAction(mWidthAction)));
    SetSetting(kHeightActionKey, Value(ScalingAction(mHeightAction)));
    SetSetting(kWidthValueKey, Value(mWidthValue));
    SetSetting(kHeightValueKey, Value(mHeightValue));
    SetSetting(kWidthScaleKey, Value(mWidthScale * 100));
    SetSetting(kHeightScaleKey, Value(mHeightScale * 100));
    SetSetting(kWidthBoxKey, Value(GOPage::PageBoxType(mWidthBox)));
    SetSetting(kHeightBoxKey, Value(GOPage::PageBoxType(mHeightBox)));
    SetSetting(kAnchorKey, Value(GPositionSupport::Position(mAnchor)));
}

void GOVChangeScaleSelection::LoadSettings() {
    using namespace changescaleselection;
    // Each member keeps its value when its setting yields no value of the expected type.
    if (const ScalingAction* v = GetValueAs<ScalingAction>(GetSetting(kWidthActionKey).Get()))
        mWidthAction = *v;
    if (const ScalingAction* v = GetValueAs<ScalingAction>(GetSetting(kHeightActionKey).Get()))
        mHeightAction = *v;
    if (const double* v = GetValueAs<double>(GetSetting(kWidthValueKey).Get()))
        mWidthValue = *v;
    if (const double* v = GetValueAs<double>(GetSetting(kHeightValueKey).Get()))
        mHeightValue = *v;
    // Back from per cent to a factor, so 150 becomes 1.5.
    if (const double* v = GetValueAs<double>(GetSetting(kWidthScaleKey).Get()))
        mWidthScale = *v / 100;
    if (const double* v = GetValueAs<double>(GetSetting(kHeightScaleKey).Get()))
        mHeightScale = *v / 100;
    if (const GOPage::PageBoxType* v =
            GetValueAs<GOPage::PageBoxType>(GetSetting(kWidthBoxKey).Get()))
        mWidthBox = *v;
    if (const GOPage::PageBoxType* v =
            GetValueAs<GOPage::PageBoxType>(GetSetting(kHeightBoxKey).Get()))
        mHeightBox = *v;
    if (const GPositionSupport::Position* v =
            GetValueAs<GPositionSupport::Position>(GetSetting(kAnchorKey).Get()))
        mAnchor = *v;
}

void GOVChangeScaleSelection::ConfigurationCreated() {
    SetMessage(changescaleselection::kRecordMessage);
}

// For a side of 200, changing to 100 gives 0.5, adjusting by 50 gives 250 / 200 = 1.25, and a page
// box side of 600 gives 3. The last three rules divide by current, so a side of 0 gives an
// infinite or NaN result, which ChangePage filters out. A percentage arrives already as a factor
// and does not depend on the size.
double GOVChangeScaleSelection::Factor(int32_t action, double current, double value, double scale,
                                       double boxSide, double other) {
    switch (action) {
    case kDontChange:
        return 1;
    case kProportional:
        return other;
    case kPercentage:
        return scale;
    case kChangeToValue:
        return value / current;
    case kAdjustByValue:
        return (current + value) / current;
    case kPageBoxValue:
        return boxSide / current;
    default:
        return 0;
    }
}

// Works on a temporary copy of the selection, joined with the result of GOVSelectContentsFromForm,
// so that the caller's selection is not altered by the measuring.
bool GOVChangeScaleSelection::MeasureSelection(GOPage& page, GRectBase<double>& box) {
    GOVSelectOperator duplicate(GOVSelectOperator::kDuplicateTop);
    GOVSelectContentsFromForm contents(0);
    GOVSelectOperator disjunction(GOVSelectOperator::kOr);
    GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
    box = GRectBase<double>();
    bool measured = false;
    try {
        page.Process(duplicate);
        page.Process(contents);
        page.Process(disjunction);
        GOVGetClippedBoundingBox measure(true, false, &box);
        page.Process(measure);
        measured = true;
    } catch (...) {
        // The temporary selection has to come off the stack on this path too; the exception then
        // goes on to the caller.
        page.Process(removeTop);
        throw;
    }
    page.Process(removeTop);
    GMatrix pageMatrix;
    page.GetPageMatrix(pageMatrix);
    // Moves the box into the space of the displayed page. ChangePage asks for the page boxes in
    // that same space, so on a rotated page width and height mean what the viewer sees.
    box.Transform(pageMatrix);
    return measured;
}

int32_t GOVChangeScaleSelection::ChangePage(GOPage* page) {
    using changescaleselection::Side;
    // Must come before every early return; otherwise the objects of this page would be scaled with
    // the matrix of the page before.
    mInner.reset();
    if (page == nullptr)
        return 0;
    GRectBase<double> box;
    if (!MeasureSelection(*page, box))
        return 0;
    const double w = Side(box.mX0, box.mX1);
    const double h = Side(box.mY0, box.mY1);
    const GRectBase<double> widthBox = page->GetBox(mWidthBox, false, GOPage::kPageMatrixSpace);
    const GRectBase<double> heightBox = page->GetBox(mHeightBox, false, GOPage::kPageMatrixSpace);
    // The 1 only stands in for the height factor, which is not known yet. If width is proportional
    // and height goes from 200 to 300, sx is first 1, sy becomes 1.5, and sx then takes over 1.5.
    double sx = Factor(mWidthAction, w, mWidthValue, mWidthScale,
                       Side(widthBox.mX0, widthBox.mX1), 1);
    // Here the width factor is final unless width itself is proportional, so a proportional height
    // can simply take sx.
    const double sy = Factor(mHeightAction, h, mHeightValue, mHeightScale,
                             Side(heightBox.mY0, heightBox.mY1), sx);
    if (mWidthAction == kProportional)
        sx = sy;
    // A selection without width or height gives no factor for a rule that divides by it; the
    // page stays as it is.
    if (!std::isfinite(sx) || !std::isfinite(sy))
        return 0;
    const GMatrix scale(sx, 0, 0, sy, 0, 0);
    // For an identity scale no inner visitor is made, so the objects are neither processed nor
    // counted as changed.
    if (scale.IsNearlyEqual(GMatrix()))
        return 0;
    GMatrix move;
    // A bare scale would also move the selection away from or towards the origin. To double about
    // an anchor at x = 100, for instance, the matrix needs a shift of -100, so that 100 maps to 2
    // * 100 - 100 = 100.
    AnchorPreservingMatrix(move, scale, box, GPositionSupport::Position(mAnchor));
    mInner = std::make_unique<GOVChangeMatrix>(move, true, GOVChangeMatrix::kScaleMode);
    // The page itself has not changed at this point; changes are counted for each object as it is
    // scaled.
    return 0;
}

int32_t GOVChangeScaleSelection::ChangeElement(GOElement* element) {
    if (!mInner)
        return 0;
    // The same matrix serves all objects of the page, which keeps their positions relative to each
    // other in proportion.
    element->Process(*mInner);
    AddOwnInstance();
    return 3;
}

int32_t GOVChangeScaleSelection::ChangeSubPath(GOSubPath* subPath) {
    const GOPathBase* path = subPath->GetOwnerPath();
    // A sub-path of a selected path is scaled along with that path; a factor of 2 applied here
    // again would make it 4.
    if (!mInner || (path != nullptr && path->IsSelected()))
        return 0;
    subPath->Process(*mInner);
    AddOwnInstance();
    return 3;
}

void CreateChangeScaleSelection(GOVisitorRegistration&) {
    Register(new GOVChangeScaleSelection());
}
