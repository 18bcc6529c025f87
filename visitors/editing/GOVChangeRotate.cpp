/*
 * Rotates elements, clips and single sub-paths, each about the centre of its own bounding box. The
 * Change methods measure the object, get a GOVChangeMatrix with the matching rotation from Inner
 * and let it work on the object. That inner visitor is shared by the objects of one page, with its
 * matrix replaced for each of them, and LeavePage drops it. The angle exists as mAngle and as a
 * published setting; PublishValues and LoadSettings carry it from one to the other.
 */
#include "visitors/editing/GOVChangeRotate.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOSubPath.h"
#include "model/resources/GOPathBase.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVChangeMatrix.h"

#include <cmath>

namespace changerotate {

const int32_t kNameMessage = 471480;
const int32_t kDescriptionMessage = 471481;
const int32_t kRecordMessage = 4308124;
const uint32_t kWorkflowFlags = 16384;
const int32_t kInnerMode = 1002;
const double kRadiansPerDegree = 0.017453292519943295;
const GBuffer kAngleKey("Angle");

} // namespace changerotate

GOVChangeRotate::GOVChangeRotate(double angle) : mAngle(angle), mInnerPage(nullptr) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kPageAndFormContents) |
                       GOObjectKindSet(GOObjectKindSet::kAllClippingObjects) |
                       GOObjectKindSet(GOSubPath::kKind));
    SetID(kVisitorID);
    SetFlags(changerotate::kWorkflowFlags);
    // Reads mAngle, so it has to come after the member is initialised.
    PublishDefaults();
}

// The inner visitor belongs to one run and its unique_ptr cannot be copied, so a copy starts
// without one and builds its own at the first object.
GOVChangeRotate::GOVChangeRotate(const GOVChangeRotate& other)
    : GOVDefaultChange(other), mAngle(other.mAngle), mInnerPage(nullptr) {}

GOVChangeRotate::~GOVChangeRotate() = default;

GOVisitorBase* GOVChangeRotate::Clone() const {
    return new GOVChangeRotate(*this);
}

void GOVChangeRotate::GetName(GString& out) const {
    LookupLocalizedString(changerotate::kNameMessage, out);
}

void GOVChangeRotate::GetDescription(GString& out) const {
    LookupLocalizedString(changerotate::kDescriptionMessage, out);
}

void GOVChangeRotate::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteDouble(kAngleTag, mAngle);
}

bool GOVChangeRotate::ReadSettings(const GOTaggedRecord& record) {
    record.ReadDouble(kAngleTag, mAngle);
    // Brings the published setting into line with the angle just read; otherwise a later
    // LoadSettings would fetch the old one.
    PublishValues();
    return true;
}

void GOVChangeRotate::PublishDefaults() {
    DeclareSetting(changerotate::kAngleKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<double>(mAngle)));
}

void GOVChangeRotate::PublishValues() {
    SetSetting(changerotate::kAngleKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<double>(mAngle)));
}

void GOVChangeRotate::LoadSettings() {
    if (const double* angle = GetValueAs<double>(GetSetting(changerotate::kAngleKey).Get()))
        mAngle = *angle;
}

void GOVChangeRotate::ConfigurationCreated() {
    SetMessage(changerotate::kRecordMessage);
    LogNumberConstant(GName("RotationAngle"), mAngle);
}

void GOVChangeRotate::SetAngle(double angle) {
    mAngle = angle;
    PublishValues();
}

// Rotation about the origin plus the shift that puts the centre back. For 90 degrees and a box
// from (0, 0) to (100, 50) the centre is (50, 25) and the matrix is (0, 1, -1, 0, 75, -25), which
// maps (50, 25) to itself.
GMatrix GOVChangeRotate::MakeRotation(double angle, const GRectBase<double>& box) {
    const double t = angle * changerotate::kRadiansPerDegree;
    const double c = std::cos(t);
    const double s = std::sin(t);
    const double cx = (box.mX0 + box.mX1) / 2;
    const double cy = (box.mY0 + box.mY1) / 2;
    return GMatrix(c, s, -s, c, cx - cx * c + cy * s, cy - cx * s - cy * c);
}

// The result stays owned by this visitor, and the next call may replace its matrix or the whole
// object, so use it before asking again.
GOVChangeMatrix& GOVChangeRotate::Inner(const GRectBase<double>& box) {
    const GMatrix turn = MakeRotation(mAngle, box);
    const GOPage* page = GOContextStack::TopPage();
    // The test of mInner comes first because mInnerPage starts as null and could equal a null top
    // page while no visitor exists yet.
    if (mInner && page == mInnerPage) {
        mInner->SetMatrix(turn, false, changerotate::kInnerMode);
    } else {
        mInner = std::make_unique<GOVChangeMatrix>(turn, false, changerotate::kInnerMode);
        mInnerPage = page;
    }
    return *mInner;
}

void GOVChangeRotate::LeavePage(GOPage* page) {
    // Dropping the visitor here also means that a later page at the same address cannot pick up
    // the old one.
    mInner.reset();
    mInnerPage = nullptr;
    GOVDefaultChange::LeavePage(page);
}

int32_t GOVChangeRotate::ChangeElement(GOElement* element) {
    GRectBase<double> box;
    // Measured before the turn, since turning the element changes its box.
    element->GetBBox(box, 1);
    element->Process(Inner(box));
    AddOwnInstance();
    return 3;
}

int32_t GOVChangeRotate::ChangeSubPath(GOSubPath* subPath) {
    const GOPathBase* path = subPath->GetOwnerPath();
    // A selected path is turned as a whole; turning its sub-path here as well would rotate those
    // points twice.
    if (path != nullptr && path->IsSelected())
        return 0;
    GRectBase<double> box;
    subPath->GetBBox(box, 1);
    subPath->Process(Inner(box));
    AddOwnInstance();
    return 3;
}

int32_t GOVChangeRotate::TurnClip(GOClippingObject* clip) {
    GRectBase<double> box;
    clip->GetBBox(box, 1);
    GOVChangeMatrix& inner = Inner(box);
    // A clip is handed to the inner visitor's strategy as a clip state, not through Process as
    // elements and sub-paths are.
    inner.GetProcessingStrategy().FirstVisitOfClipState(clip, inner);
    AddOwnInstance();
    return 3;
}

int32_t GOVChangeRotate::ChangeClipText(GOClipText* clipText) {
    return TurnClip(clipText);
}

int32_t GOVChangeRotate::ChangeClipPath(GOClipPath* clipPath) {
    return TurnClip(clipPath);
}

void CreateChangeRotate(GOVisitorRegistration&) {
    Register(new GOVChangeRotate(90));
}
