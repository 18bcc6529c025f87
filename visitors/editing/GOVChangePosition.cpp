/*
 * Moves selected elements, subpaths and clips by a translation, either by a fixed offset or to a
 * target measured from a page box. Each change hook measures its object, gets a matrix from
 * ComputeMoveMatrix and has the shared inner GOVChangeMatrix apply it. In absolute mode objects
 * are placed one by one, or as a block with the matrix VisitPage computes beforehand, so the page
 * must be visited before its objects. Offsets and targets are meant in the page as viewed, and
 * ViewMatrix links that space to page space.
 */
#include "visitors/editing/GOVChangePosition.h"

#include "core/geometry/GPositionSupport.h"
#include "core/localization/GLengthUnits.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "model/content/GOPageGeometry.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOSubPath.h"
#include "model/resources/GOPathBase.h"
#include "visitors/document/GOVGetFixedBoundingBox.h"
#include "visitors/document/GOVSelectContentsFromForm.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVChangeMatrix.h"

namespace changeposition {

const int32_t kNameMessage = 410150;
const int32_t kAbsoluteMessage = 410151;
const int32_t kRelativeMessage = 410152;
// First of nine consecutive texts, indexed by the corner code: code 4 reads 471274.
const int32_t kFirstAnchorText = 471270;
const int32_t kRecordMessage = 4308119;
const uint32_t kWorkflowFlags = 16384;
const int32_t kInnerMode = 1002;
const GBuffer kMoveAbsoluteKey("MoveAbsolute");
const GBuffer kCornerKey("Corner");
const GBuffer kIndividualKey("Individual");
const GBuffer kTargetXKey("MoveAbsoluteToX");
const GBuffer kTargetYKey("MoveAbsoluteToY");
const GBuffer kOffsetXKey("MoveRelativeByX");
const GBuffer kOffsetYKey("MoveRelativeByY");
const GBuffer kPageBoxKey("PageBox");
const GBuffer kUsePageRotationKey("UsePageRotation");
const GBuffer kUsePageScalingKey("UsePageScaling");

// Wraps a value with its exact type. LoadSettings asks for the same types, so a setting published
// with another type would not be taken over.
template <class T>
GSharedObject<GValueImp> Value(T value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// Returns the mapping that applies a first and then b, leaving both arguments as they are.
GMatrix Times(const GMatrix& a, const GMatrix& b) {
    GMatrix product = a;
    product.Concat(b);
    return product;
}

GMatrix Inverse(const GMatrix& m) {
    GMatrix inverse;
    m.Inverted(inverse);
    return inverse;
}

GPointBase<double> Anchor(const GRectBase<double>& rect, int32_t code) {
    return GetRotatedAnchorPoint(rect, GPositionSupport::Position(code), 0);
}

// Only a box of four exact zeros counts as empty; a box of no size elsewhere, such as 5, 5, 5, 5,
// does not.
bool IsEmptyBox(const GRectBase<double>& box) {
    return box.mX0 == 0 && box.mY0 == 0 && box.mX1 == 0 && box.mY1 == 0;
}

} // namespace changeposition

GOVChangePosition::GOVChangePosition()
    : mMoveAbsolute(true), mCorner(0), mIndividual(false), mTargetX(0), mTargetY(0), mOffsetX(0),
      mOffsetY(0), mPageBox(GOPage::kCropBox), mUsePageRotation(true), mUsePageScaling(true) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kPageAndFormContents) |
                       GOObjectKindSet(GOObjectKindSet::kAllClippingObjects) |
                       GOObjectKindSet(GOSubPath::kKind));
    SetID(kVisitorID);
    SetFlags(changeposition::kWorkflowFlags);
    PublishDefaults();
}

// Starts from the default constructor, which has already declared its own values, so the settings
// are declared again after the members change.
GOVChangePosition::GOVChangePosition(double dx, double dy) : GOVChangePosition() {
    mMoveAbsolute = false;
    mCorner = 0;
    mIndividual = true;
    mOffsetX = dx;
    mOffsetY = dy;
    PublishDefaults();
}

// mBlock and mInner are left out: both are working state that VisitPage and Inner build when
// needed.
GOVChangePosition::GOVChangePosition(const GOVChangePosition& other)
    : GOVDefaultChange(other), mMoveAbsolute(other.mMoveAbsolute), mCorner(other.mCorner),
      mIndividual(other.mIndividual), mTargetX(other.mTargetX), mTargetY(other.mTargetY),
      mOffsetX(other.mOffsetX), mOffsetY(other.mOffsetY), mPageBox(other.mPageBox),
      mUsePageRotation(other.mUsePageRotation), mUsePageScaling(other.mUsePageScaling) {}

GOVChangePosition::~GOVChangePosition() = default;

GOVisitorBase* GOVChangePosition::Clone() const {
    return new GOVChangePosition(*this);
}

int32_t GOVChangePosition::GetVersion() const {
    return 3;
}

void GOVChangePosition::GetName(GString& out) const {
    LookupLocalizedString(changeposition::kNameMessage, out);
}

void GOVChangePosition::GetDescription(GString& out) const {
    if (mMoveAbsolute) {
        LookupLocalizedString(changeposition::kAbsoluteMessage, out);
        GString corner;
        // A corner code can come unchecked from a record or setting; outside 0 to 8 the corner
        // text stays empty.
        if (mCorner >= 0 && mCorner <= 8)
            LookupLocalizedString(changeposition::kFirstAnchorText + mCorner, corner);
        out.ReplaceArgs(FormatLength(mTargetX, 4), FormatLength(mTargetY, 4), corner);
        return;
    }
    LookupLocalizedString(changeposition::kRelativeMessage, out);
    out.ReplaceArgs(FormatLength(mOffsetX, 4), FormatLength(mOffsetY, 4));
}

// Surrounds the change with selection steps. The current selection is duplicated, the duplicate is
// narrowed by the form selection through kAnd, the clone runs on the result, and kRemoveTop drops
// it so that the original selection is on top again.
void GOVChangePosition::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kDuplicateTop));
    runList.Append(new GOVSelectContentsFromForm(1));
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kAnd));
    runList.Append(Clone());
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
}

void GOVChangePosition::WriteSettings(const GOTaggedRecord& record) const {
    // The version tells which flags follow: 1 means both are on and neither is written, 2 means
    // both are off, and 3 means they differ. Rotation on with scaling off gives 3, and both flags
    // are written.
    const int32_t version = mUsePageRotation && mUsePageScaling     ? 1
                            : !mUsePageRotation && !mUsePageScaling ? 2
                                                                    : 3;
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
    record.WriteBool(kMoveAbsoluteTag, mMoveAbsolute);
    record.WriteLong(kCornerTag, mCorner);
    record.WriteBool(kIndividualTag, mIndividual);
    record.WriteDoublePair(kTargetTag, mTargetX, mTargetY);
    record.WriteDoublePair(kOffsetTag, mOffsetX, mOffsetY);
    record.WriteLong(kPageBoxTag, mPageBox);
    if (version >= 2)
        record.WriteBool(kUsePageRotationTag, mUsePageRotation);
    if (version == 3)
        record.WriteBool(kUsePageScalingTag, mUsePageScaling);
}

bool GOVChangePosition::ReadSettings(const GOTaggedRecord& record) {
    const int32_t version = ReadVersions(record);
    // Settings of an unknown version are not read; the current values are published and the call
    // still succeeds.
    if (version < 0 || version > 3) {
        PublishValues();
        return true;
    }
    // Versions 0 and 1 carry neither flag and mean both on.
    mUsePageRotation = true;
    mUsePageScaling = true;
    if (version == 2) {
        // Version 2 stores a single flag under the rotation tag, which stands for both.
        bool both = true;
        record.ReadBool(kUsePageRotationTag, both);
        mUsePageRotation = mUsePageScaling = both;
    } else if (version == 3) {
        record.ReadBool(kUsePageScalingTag, mUsePageScaling);
        record.ReadBool(kUsePageRotationTag, mUsePageRotation);
    }
    // Without a stored page box the media box applies, not the crop box that a new object starts
    // with.
    if (!record.ReadLong(kPageBoxTag, mPageBox))
        mPageBox = GOPage::kMediaBox;
    if (record.Has(kMoveAbsoluteTag)) {
        record.ReadBool(kMoveAbsoluteTag, mMoveAbsolute);
        record.ReadLong(kCornerTag, mCorner);
        record.ReadBool(kIndividualTag, mIndividual);
        record.ReadDoublePair(kTargetTag, mTargetX, mTargetY);
        record.ReadDoublePair(kOffsetTag, mOffsetX, mOffsetY);
    } else {
        // Without the absolute tag the record has the old layout, with one pair of numbers and a
        // mode. The pair goes into both target and offset, as the mode decides which one is used.
        mIndividual = true;
        double x = 0;
        double y = 0;
        record.ReadDouble(kOldXTag, x);
        record.ReadDouble(kOldYTag, y);
        mTargetX = mOffsetX = x;
        mTargetY = mOffsetY = y;
        int32_t mode = 0;
        record.ReadLong(kOldModeTag, mode);
        // The old modes: absolute to upper left, upper right, centre, lower left, lower
        // right, then relative.
        static const int32_t kOldCorners[] = {2, 4, 0, 1, 3, 1};
        // Mode 3 gives an absolute move with corner 1, mode 5 a relative one. Any other number
        // leaves the direction and corner unchanged.
        if (mode >= 0 && mode <= 5) {
            mMoveAbsolute = mode != 5;
            mCorner = kOldCorners[mode];
        }
    }
    PublishValues();
    return true;
}

void GOVChangePosition::PublishDefaults() {
    using namespace changeposition;
    DeclareSetting(kMoveAbsoluteKey, Value(mMoveAbsolute));
    DeclareSetting(kCornerKey, Value(mCorner));
    DeclareSetting(kIndividualKey, Value(mIndividual));
    DeclareSetting(kTargetXKey, Value(mTargetX));
    DeclareSetting(kTargetYKey, Value(mTargetY));
    DeclareSetting(kOffsetXKey, Value(mOffsetX));
    DeclareSetting(kOffsetYKey, Value(mOffsetY));
    // Published as PageBoxType, not as a plain integer, to match the type LoadSettings asks for.
    DeclareSetting(kPageBoxKey, Value(GOPage::PageBoxType(mPageBox)));
    DeclareSetting(kUsePageRotationKey, Value(mUsePageRotation));
    DeclareSetting(kUsePageScalingKey, Value(mUsePageScaling));
}

void GOVChangePosition::PublishValues() {
    using namespace changeposition;
    SetSetting(kMoveAbsoluteKey, Value(mMoveAbsolute));
    SetSetting(kCornerKey, Value(mCorner));
    SetSetting(kIndividualKey, Value(mIndividual));
    SetSetting(kTargetXKey, Value(mTargetX));
    SetSetting(kTargetYKey, Value(mTargetY));
    SetSetting(kOffsetXKey, Value(mOffsetX));
    SetSetting(kOffsetYKey, Value(mOffsetY));
    SetSetting(kPageBoxKey, Value(GOPage::PageBoxType(mPageBox)));
    SetSetting(kUsePageRotationKey, Value(mUsePageRotation));
    SetSetting(kUsePageScalingKey, Value(mUsePageScaling));
}

// Takes each setting over on its own; one that is absent or of another type leaves its member as
// it was.
void GOVChangePosition::LoadSettings() {
    using namespace changeposition;
    if (const bool* v = GetValueAs<bool>(GetSetting(kMoveAbsoluteKey).Get()))
        mMoveAbsolute = *v;
    if (const int32_t* v = GetValueAs<int32_t>(GetSetting(kCornerKey).Get()))
        mCorner = *v;
    if (const bool* v = GetValueAs<bool>(GetSetting(kIndividualKey).Get()))
        mIndividual = *v;
    if (const double* v = GetValueAs<double>(GetSetting(kTargetXKey).Get()))
        mTargetX = *v;
    if (const double* v = GetValueAs<double>(GetSetting(kTargetYKey).Get()))
        mTargetY = *v;
    if (const double* v = GetValueAs<double>(GetSetting(kOffsetXKey).Get()))
        mOffsetX = *v;
    if (const double* v = GetValueAs<double>(GetSetting(kOffsetYKey).Get()))
        mOffsetY = *v;
    if (const GOPage::PageBoxType* v =
            GetValueAs<GOPage::PageBoxType>(GetSetting(kPageBoxKey).Get()))
        mPageBox = *v;
    if (const bool* v = GetValueAs<bool>(GetSetting(kUsePageRotationKey).Get()))
        mUsePageRotation = *v;
    if (const bool* v = GetValueAs<bool>(GetSetting(kUsePageScalingKey).Get()))
        mUsePageScaling = *v;
}

void GOVChangePosition::ConfigurationCreated() {
    SetMessage(changeposition::kRecordMessage);
}

// Maps page space to the space in which the user's numbers are meant. A flag that is off takes its
// part out, with rotation 0 or unit 1, and without a page the identity is used.
GMatrix GOVChangePosition::ViewMatrix() const {
    const GOPage* page = GOContextStack::TopPage();
    if (page == nullptr)
        return GMatrix();
    return GetPageViewMatrix(*page, mUsePageRotation ? page->GetRotate() : 0,
                             mUsePageScaling ? page->GetUserUnit() : 1.0);
}

// Computes the move that brings the chosen corner of the box to the target, counted from the lower
// left of the page box. With the page box at 0, 0, the box corner at 100, 50 and the target 10,
// 20, the translation is -90, -30.
GMatrix GOVChangePosition::PlacementMatrix(const GRectBase<double>& box) const {
    using namespace changeposition;
    const GOPage* page = GOContextStack::TopPage();
    GRectBase<double> b = box;
    // Without a page the reference is a zero box, so the target counts from the origin.
    GRectBase<double> r =
        page != nullptr ? page->GetBox(mPageBox, true, 0) : GRectBase<double>(0, 0, 0, 0);
    const GMatrix view = ViewMatrix();
    const bool viewed = !view.IsNearlyEqual(GMatrix());
    if (viewed) {
        // Both boxes must be in viewed space before the anchors are taken, as a rotated view
        // changes which corner is the lower left.
        b.Transform(view);
        r.Transform(view);
    }
    const GPointBase<double> a = Anchor(b, mCorner);
    const GPointBase<double> o = Anchor(r, GPositionSupport::kBottomLeft);
    const GMatrix t(1, 0, 0, 1, o.mX + mTargetX - a.mX, o.mY + mTargetY - a.mY);
    // Goes to viewed space, moves there and comes back. In a view that scales by 2, the corner
    // 100, 50 appears at 200, 100; reaching 10, 20 takes -190, -80 there, which is -95, -40 on the
    // page.
    return viewed ? Times(Times(view, t), Inverse(view)) : t;
}

GMatrix GOVChangePosition::ComputeMoveMatrix(const GRectBase<double>& box) const {
    if (!mMoveAbsolute) {
        const GMatrix inverse = changeposition::Inverse(ViewMatrix());
        // An offset is a direction, so only the linear part of the inverse applies and its
        // translation is left out. If the view turns the page a quarter clockwise, the inverse has
        // mA 0, mB 1, mC -1, mD 0, and the offset 10, 0 becomes 0, 10.
        const double dx = inverse.mA * mOffsetX + inverse.mC * mOffsetY;
        const double dy = inverse.mB * mOffsetX + inverse.mD * mOffsetY;
        return GMatrix(1, 0, 0, 1, dx, dy);
    }
    if (mIndividual)
        return PlacementMatrix(box);
    // In block mode the box is ignored and each object gets the same move, so distances between
    // them are kept.
    return mBlock;
}

// Creates the inner visitor once and reloads its matrix on each call. The returned reference is
// shared, so it must be used before the next call replaces the matrix.
GOVChangeMatrix& GOVChangePosition::Inner(const GMatrix& move) {
    if (!mInner)
        mInner = std::make_unique<GOVChangeMatrix>(GMatrix(), false, changeposition::kInnerMode);
    mInner->SetMatrix(move, false, changeposition::kInnerMode);
    return *mInner;
}

void GOVChangePosition::VisitPage(GOPage* page) {
    // Only an absolute move as a block needs a measurement of the page; the other modes work from
    // the offset or from each object's box.
    if (!mMoveAbsolute || mIndividual || page == nullptr)
        return;
    // Reset first, so that a page whose measured box is empty gets no move rather than that of the
    // page before.
    mBlock = GMatrix();
    GOVGetFixedBoundingBox measure(true, true, nullptr, nullptr);
    page->Process(measure);
    GRectBase<double> box;
    measure.GetBoundingBox(box);
    if (!changeposition::IsEmptyBox(box))
        mBlock = PlacementMatrix(box);
}

int32_t GOVChangePosition::ChangeElement(GOElement* element) {
    GRectBase<double> box;
    element->GetBBox(box, 1);
    element->Process(Inner(ComputeMoveMatrix(box)));
    AddOwnInstance();
    return 3;
}

int32_t GOVChangePosition::ChangeSubPath(GOSubPath* subPath) {
    const GOPathBase* path = subPath->GetOwnerPath();
    // A selected path is moved itself, so moving its subpath as well would shift it twice.
    if (path != nullptr && path->IsSelected())
        return 0;
    GRectBase<double> box;
    subPath->GetBBox(box, 1);
    subPath->Process(Inner(ComputeMoveMatrix(box)));
    AddOwnInstance();
    return 3;
}

// Shared by clip texts and clip paths. Unlike elements, a clip enters the inner visitor through
// the clip state entry of that visitor's own processing strategy, not through Process.
int32_t GOVChangePosition::MoveClip(GOClippingObject* clip) {
    GRectBase<double> box;
    clip->GetBBox(box, 1);
    GOVChangeMatrix& inner = Inner(ComputeMoveMatrix(box));
    inner.GetProcessingStrategy().FirstVisitOfClipState(clip, inner);
    AddOwnInstance();
    return 3;
}

int32_t GOVChangePosition::ChangeClipText(GOClipText* clipText) {
    return MoveClip(clipText);
}

int32_t GOVChangePosition::ChangeClipPath(GOClipPath* clipPath) {
    return MoveClip(clipPath);
}

void CreateChangePosition(GOVisitorRegistration&) {
    Register(new GOVChangePosition());
}
