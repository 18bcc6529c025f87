/*
 * Computes how far an object must travel to lie inside or outside a page box and applies that
 * translation through an inner matrix change. ChangeElement and ChangeAnnotation fetch a bounding
 * rectangle, InnerFor compares it with the cached box from PageBox by way of ComputeShift, and the
 * inner change then processes the object. The direction is stored nowhere but in the ID, which
 * IsMoveInto reads. Settings live twice, in members and in the published table, and PublishValues
 * and LoadSettings copy them in opposite directions.
 */
#include "visitors/editing/GOVMoveObjectsInOutBox.h"

#include "core/geometry/GMatrix.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOElement.h"
#include "visitors/document/GOVChangeIsolateClippaths.h"
#include "visitors/document/GOVSelectClipIfObjectSelected.h"
#include "visitors/document/GOVSelectContentsFromForm.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVChangeMatrix.h"

namespace moveobjectsinoutbox {

const int32_t kIntoName = 492650;
const int32_t kOutOfName = 492651;
const int32_t kIntoDescription = 492652;
const int32_t kOutOfDescription = 492653;
// Text for the first box code; the other codes follow consecutively, so the five texts take 492655
// to 492659.
const int32_t kFirstBoxText = 492655;
const int32_t kPrintingAreaText = 492665;
const int32_t kIntoMessage = 4308481;
const int32_t kOutOfMessage = 4308482;
const int32_t kPrintableAreaValue = 4308531;
// Unlike kFirstBoxText, this base is added to the box code itself, without subtracting kMediaBox
// first.
const int32_t kBoxValueBase = 4308604;
const uint32_t kWorkflowFlags = 17408;
const int32_t kInnerMode = 1002;
const int32_t kAnnotationKind = 50;
const GBuffer kPageBoxKey("PageBox");
const GBuffer kHandleAnnotsKey("HandleAnnots");
const GBuffer kUsePrintingAreaKey("UsePrintingArea");

template <class T>
GSharedObject<GValueImp> Value(T value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

} // namespace moveobjectsinoutbox

GOVMoveObjectsInOutBox::GOVMoveObjectsInOutBox(int32_t pageBox, bool moveInto,
                                               bool handleAnnotations)
    : mPageBox(pageBox), mHandleAnnots(handleAnnotations), mUsePrintingArea(false),
      mCachedPage(nullptr) {
    // Annotations are added to the visited kinds whatever handleAnnotations says, because the
    // setting can still change later; ChangeAnnotation does the filtering.
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kPageAndFormContents) |
                       GOObjectKindSet(moveobjectsinoutbox::kAnnotationKind));
    SetID(moveInto ? kIntoID : kOutOfID);
    SetFlags(moveobjectsinoutbox::kWorkflowFlags);
    PublishDefaults();
}

// The inner change is owned by one instance and holds the shift of its latest object, so a copy
// builds its own when it first needs one.
GOVMoveObjectsInOutBox::GOVMoveObjectsInOutBox(const GOVMoveObjectsInOutBox& other)
    : GOVDefaultChange(other), mPageBox(other.mPageBox), mHandleAnnots(other.mHandleAnnots),
      mUsePrintingArea(other.mUsePrintingArea), mCachedPage(nullptr) {}

GOVMoveObjectsInOutBox::~GOVMoveObjectsInOutBox() = default;

GOVisitorBase* GOVMoveObjectsInOutBox::Clone() const {
    return new GOVMoveObjectsInOutBox(*this);
}

int32_t GOVMoveObjectsInOutBox::GetVersion() const {
    return 2;
}

void GOVMoveObjectsInOutBox::GetName(GString& out) const {
    LookupLocalizedString(IsMoveInto() ? moveobjectsinoutbox::kIntoName
                                       : moveobjectsinoutbox::kOutOfName,
                          out);
}

void GOVMoveObjectsInOutBox::GetDescription(GString& out) const {
    using namespace moveobjectsinoutbox;
    LookupLocalizedString(IsMoveInto() ? kIntoDescription : kOutOfDescription, out);
    GString box;
    // The printing area takes precedence over the box code, as it does in PageBox. For a code
    // outside the five boxes the description is left as looked up, with no argument filled in.
    if (mUsePrintingArea)
        LookupLocalizedString(kPrintingAreaText, box);
    else if (mPageBox >= GOPage::kMediaBox && mPageBox <= GOPage::kBleedBox)
        LookupLocalizedString(kFirstBoxText + mPageBox - GOPage::kMediaBox, box);
    else
        return;
    out.ReplaceArgs(box);
}

// Reads like a postfix expression over a stack of selections: the current selection is duplicated,
// joined with the clips of selected objects, then limited to the contents chosen by the form
// selection. The move works on that result, and the final operator removes it so that the original
// selection is on top again. The clone carries the settings as they are at this call.
void GOVMoveObjectsInOutBox::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kDuplicateTop));
    runList.Append(new GOVChangeIsolateClippaths(false));
    runList.Append(new GOVSelectClipIfObjectSelected());
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kOr));
    runList.Append(new GOVSelectContentsFromForm(1));
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kAnd));
    runList.Append(Clone());
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
}

// The cache is keyed by page address alone. It is reset for each run because an address may be
// reused by another page, or the box setting may have changed since.
void GOVMoveObjectsInOutBox::PrepareRun() {
    mCachedPage = nullptr;
    GOVDefaultChange::PrepareRun();
}

void GOVMoveObjectsInOutBox::FinishRun() {
    mCachedPage = nullptr;
    mInner.reset();
    GOVDefaultChange::FinishRun();
}

void GOVMoveObjectsInOutBox::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kPageBoxTag, mPageBox);
    record.WriteBool(kHandleAnnotsTag, mHandleAnnots);
    record.WriteBool(kUsePrintingAreaTag, mUsePrintingArea);
}

bool GOVMoveObjectsInOutBox::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kPageBoxTag, mPageBox);
    record.ReadBool(kHandleAnnotsTag, mHandleAnnots);
    const int32_t version = ReadVersions(record);
    // Version 1 records carry no printing area flag, so it is set explicitly instead of keeping
    // whatever this instance held before.
    if (version == 1)
        mUsePrintingArea = false;
    else if (version == 2)
        record.ReadBool(kUsePrintingAreaTag, mUsePrintingArea);
    // Brings the published table in line with the members just read; otherwise a later
    // LoadSettings would bring the old values back.
    PublishValues();
    return true;
}

void GOVMoveObjectsInOutBox::PublishDefaults() {
    using namespace moveobjectsinoutbox;
    DeclareSetting(kPageBoxKey, Value(mPageBox));
    DeclareSetting(kHandleAnnotsKey, Value(mHandleAnnots));
    DeclareSetting(kUsePrintingAreaKey, Value(mUsePrintingArea));
}

void GOVMoveObjectsInOutBox::PublishValues() {
    using namespace moveobjectsinoutbox;
    SetSetting(kPageBoxKey, Value(mPageBox));
    SetSetting(kHandleAnnotsKey, Value(mHandleAnnots));
    SetSetting(kUsePrintingAreaKey, Value(mUsePrintingArea));
}

// A setting that is absent or holds another type leaves its member unchanged.
void GOVMoveObjectsInOutBox::LoadSettings() {
    using namespace moveobjectsinoutbox;
    if (const int32_t* v = GetValueAs<int32_t>(GetSetting(kPageBoxKey).Get()))
        mPageBox = *v;
    if (const bool* v = GetValueAs<bool>(GetSetting(kHandleAnnotsKey).Get()))
        mHandleAnnots = *v;
    if (const bool* v = GetValueAs<bool>(GetSetting(kUsePrintingAreaKey).Get()))
        mUsePrintingArea = *v;
}

void GOVMoveObjectsInOutBox::ConfigurationCreated() {
    using namespace moveobjectsinoutbox;
    SetMessage(IsMoveInto() ? kIntoMessage : kOutOfMessage);
    // Only the five box codes have a text.
    if (mUsePrintingArea)
        LogOwnStringIDNoInstance(GName("BoxType"), kPrintableAreaValue);
    else if (mPageBox >= GOPage::kMediaBox && mPageBox <= GOPage::kBleedBox)
        LogOwnStringIDNoInstance(GName("BoxType"), kBoxValueBase + mPageBox);
}

// Looks the box up once per page, since this is called for each object. The returned reference
// points to the member and takes on new values when the page changes.
const GRectBase<double>& GOVMoveObjectsInOutBox::PageBox() {
    const GOPage* page = GOContextStack::TopPage();
    if (page != mCachedPage) {
        mCachedPage = page;
        mBox = GRectBase<double>();
        if (page != nullptr) {
            int32_t type = mPageBox;
            // The printing area is the bleed box where the page has one, else the trim box;
            // mPageBox is then ignored.
            if (mUsePrintingArea)
                type = page->HasBox(GOPage::kBleedBox) ? GOPage::kBleedBox : GOPage::kTrimBox;
            mBox = page->GetBox(type, true, 0);
        }
    }
    return mBox;
}

void GOVMoveObjectsInOutBox::ComputeShift(bool into, const GRectBase<double>& box,
                                          const GRectBase<double>& target, double& dx,
                                          double& dy) {
    dx = 0;
    dy = 0;
    // With a target from 0 to 100, a box from -10 to 20 gets dx = 0 + 10 + 0.25 = 10.25 and ends
    // at 0.25 to 30.25. A box from 90 to 120 gets -20.25 and ends at 69.75 to 99.75. One from -10
    // to 120 is too wide and is aligned on the left only. A box already inside, even one touching
    // an edge, stays put.
    if (into) {
        if (box.mX0 < target.mX0)
            dx = target.mX0 - box.mX0 + kMargin;
        else if (box.mX1 > target.mX1)
            dx = target.mX1 - box.mX1 - kMargin;
        if (box.mY0 < target.mY0)
            dy = target.mY0 - box.mY0 + kMargin;
        else if (box.mY1 > target.mY1)
            dy = target.mY1 - box.mY1 - kMargin;
        return;
    }
    // Touching counts as meeting. With a target from 0 to 100 on both axes, a box at x 50 to 80
    // and y 10 to 30 gets dx = 50.25 and dy = -30.25, so it ends at x 100.25 and its top at y
    // -0.25. An overlap yields at least the margin, so a zero means that the axis has no overlap.
    if (box.mX0 <= target.mX1 && box.mX1 >= target.mX0)
        dx = target.mX1 - box.mX0 + kMargin;
    if (box.mY0 <= target.mY1 && box.mY1 >= target.mY0)
        dy = target.mY0 - box.mY1 - kMargin;
    // Out of the box only what meets it, and then in both directions.
    if (dx == 0 || dy == 0)
        dx = dy = 0;
}

// The returned change stays owned by this object and is set anew by the next call, so it must be
// used before another object is measured.
GOVChangeMatrix* GOVMoveObjectsInOutBox::InnerFor(const GRectBase<double>& box) {
    double dx = 0;
    double dy = 0;
    ComputeShift(IsMoveInto(), box, PageBox(), dx, dy);
    if (dx == 0 && dy == 0)
        return nullptr;
    if (!mInner)
        mInner = std::make_unique<GOVChangeMatrix>(GMatrix(), false,
                                                   moveobjectsinoutbox::kInnerMode);
    mInner->SetMatrix(GMatrix(1, 0, 0, 1, dx, dy), false, moveobjectsinoutbox::kInnerMode);
    return mInner.get();
}

// An instance is counted only when the element was really shifted; an element already in place
// returns 0 and is not reported.
int32_t GOVMoveObjectsInOutBox::ChangeElement(GOElement* element) {
    GRectBase<double> box;
    element->GetBBox(box, 1);
    GOVChangeMatrix* inner = InnerFor(box);
    if (inner == nullptr)
        return 0;
    element->Process(*inner);
    AddOwnInstance();
    return 3;
}

int32_t GOVMoveObjectsInOutBox::ChangeAnnotation(GOAnnotation* annotation) {
    if (!mHandleAnnots)
        return 0;
    GRectBase<double> rect;
    annotation->GetRect(rect);
    GOVChangeMatrix* inner = InnerFor(rect);
    if (inner == nullptr)
        return 0;
    annotation->Process(*inner);
    AddOwnInstance();
    return 3;
}

// The prototypes differ in direction alone, and both start with annotations left out.
void CreateMoveObjectsInOutBox(GOVisitorRegistration&) {
    Register(new GOVMoveObjectsInOutBox(GOPage::kMediaBox, true, false));
    Register(new GOVMoveObjectsInOutBox(GOPage::kMediaBox, false, false));
}
