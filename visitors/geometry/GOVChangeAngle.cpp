/*
 * Turns objects until their horizontal axis, as the page displays it, lies at a target angle in
 * degrees. Each Change method passes its object's matrix to Rotation, which works out the turn
 * still needed, and then hands the object to the GOVChangeRotate that comes back, which does the
 * turning. That helper is made on first need, given a new angle for each later object and dropped
 * in LeavePage. A Change method returns 0 when it leaves its object alone and 3 after a turn.
 */
#include "visitors/geometry/GOVChangeAngle.h"

#include "core/geometry/GMatrix.h"
#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "model/resources/GOPathBase.h"
#include "visitors/editing/GOVChangeRotate.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cmath>
#include <cstdio>

namespace {

const uint32_t kGOVChangeAngleFlags = 0x4000;
const int32_t kGOVChangeAngleName = 494075;
const int32_t kGOVChangeAngleDescription = 494076;
const int32_t kGOVChangeAngleMessage = 4311145;
const int32_t kGOVChangeAnglePathGeometryKind = 20;
const double kGOVChangeAngleDegreesPerRadian = 57.29577951308232;
const double kGOVChangeAngleEpsilon = 1.6e-5;

} // namespace

GOVChangeAngle::GOVChangeAngle(double degrees) : mAngle(degrees) {
    mStrategy.AddKinds(GOObjectKindSet(6) | GOObjectKindSet(7) | GOObjectKindSet(47));
    SetID(kVisitorID);
    SetFlags(kGOVChangeAngleFlags);
}

GOVChangeAngle::GOVChangeAngle(const GOVChangeAngle& other)
    : GOVDefaultChange(other), mAngle(other.mAngle) {}

GOVChangeAngle::~GOVChangeAngle() = default;

GOVisitorBase* GOVChangeAngle::Clone() const {
    return new GOVChangeAngle(*this);
}

void GOVChangeAngle::GetName(GString& out) const {
    LookupLocalizedString(kGOVChangeAngleName, out);
}

void GOVChangeAngle::GetDescription(GString& out) const {
    LookupLocalizedString(kGOVChangeAngleDescription, out);
    char number[64];
    std::snprintf(number, sizeof number, "%f", mAngle);
    out.ReplaceArgs(GString(number));
}

void GOVChangeAngle::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteDouble(kAngleTag, mAngle);
}

bool GOVChangeAngle::ReadSettings(const GOTaggedRecord& record) {
    record.ReadDouble(kAngleTag, mAngle);
    return true;
}

void GOVChangeAngle::ConfigurationCreated() {
    SetMessage(kGOVChangeAngleMessage);
    LogNumberConstant(GName("Angle"), mAngle);
}

GOVChangeRotate* GOVChangeAngle::Rotation(const GMatrix& matrix) {
    GMatrix n = matrix;
    n.Concat(GOContextStack::TopPageMatrix());
    // (mA, mB) is where the object's unit x vector lands on the displayed page, so scale does not
    // affect the angle. With mA = 0 and mB = 2 the current angle is 90, and a target of 30 gives a
    // turn of -60.
    const double current = std::atan2(n.mB, n.mA) * kGOVChangeAngleDegreesPerRadian;
    const double delta = mAngle - current;
    // Differences within the tolerance count as already aligned; a target that is not a finite
    // number gives no turn either.
    if (!std::isfinite(delta) || std::fabs(delta) <= kGOVChangeAngleEpsilon)
        return nullptr;
    if (mRotate)
        mRotate->SetAngle(delta);
    else
        mRotate = std::make_unique<GOVChangeRotate>(delta);
    return mRotate.get();
}

int32_t GOVChangeAngle::ChangeElement(GOElement* element) {
    // Path geometry is refused here because ChangePathBase takes it, with its own check of the
    // sub-paths.
    if (element == nullptr ||
        element->GetKindSet().Intersects(GOObjectKindSet(kGOVChangeAnglePathGeometryKind)))
        return 0;
    GOVChangeRotate* rotate = Rotation(element->GetMatrix());
    if (rotate == nullptr)
        return 0;
    rotate->ChangeElement(element);
    AddOwnInstance();
    return 3;
}

int32_t GOVChangeAngle::ChangePathBase(GOPathBase* pathBase) {
    if (pathBase == nullptr)
        return 0;
    // With 2 of 5 sub-paths selected the path stays; with none or all 5 it turns as a whole. A
    // null sub-path counts as unselected.
    int32_t selected = 0;
    for (int32_t i = 0; i < pathBase->GetSubPathCount(); ++i)
        if (const GOSubPath* subPath = pathBase->GetSubPath(i))
            if (subPath->IsSelected())
                ++selected;
    if (selected > 0 && selected < pathBase->GetSubPathCount())
        return 0;
    auto* path = dynamic_cast<GOPath*>(pathBase);
    auto* clip = dynamic_cast<GOClipPath*>(pathBase);
    if (path == nullptr && clip == nullptr)
        return 0;
    GOVChangeRotate* rotate = Rotation(pathBase->GetMatrix());
    if (rotate == nullptr)
        return 0;
    if (path != nullptr)
        rotate->ChangeElement(path);
    else
        rotate->ChangeClipPath(clip);
    AddOwnInstance();
    return 3;
}

int32_t GOVChangeAngle::ChangeClipText(GOClipText* clipText) {
    if (clipText == nullptr)
        return 0;
    GOVChangeRotate* rotate = Rotation(clipText->GetMatrix());
    if (rotate == nullptr)
        return 0;
    rotate->ChangeClipText(clipText);
    AddOwnInstance();
    return 3;
}

void GOVChangeAngle::LeavePage(GOPage* page) {
    // The helper must hear of the page's end before it is destroyed; the next page then starts
    // with a new one.
    if (mRotate)
        mRotate->LeavePage(page);
    mRotate.reset();
    GOVDefaultChange::LeavePage(page);
}

void CreateChangeAngle(GOVisitorRegistration&) {
    Register(new GOVChangeAngle(0));
}
