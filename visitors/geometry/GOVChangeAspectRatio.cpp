/*
 * Changes the ratio of an object's vertical to horizontal scale, as displayed, to a target value.
 * Each Change method joins the object's matrix with the page matrix, takes the object's box and
 * lets MakeMatrix build the correcting map. MatrixVisitor wraps that map in a GOVChangeMatrix,
 * which applies it to the object. The wrapper is kept for the current page and dropped in
 * LeavePage. Objects that need no change, or allow none, return 0 and are not counted.
 */
#include "visitors/geometry/GOVChangeAspectRatio.h"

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
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVChangeMatrix.h"

#include <cmath>
#include <cstdio>

namespace {

const uint32_t kGOVChangeAspectRatioFlags = 0x4000;
const int32_t kGOVChangeAspectRatioName = 494070;
const int32_t kGOVChangeAspectRatioDescription = 494071;
const int32_t kGOVChangeAspectRatioMessage = 4311245;
const int32_t kGOVChangeAspectRatioMode = 1002;
const int32_t kGOVChangeAspectRatioPathGeometryKind = 20;

} // namespace

GOVChangeAspectRatio::GOVChangeAspectRatio(double ratio) : mRatio(ratio), mMatrixPage(nullptr) {
    mStrategy.AddKinds(GOObjectKindSet(6) | GOObjectKindSet(7) | GOObjectKindSet(47));
    SetID(kVisitorID);
    SetFlags(kGOVChangeAspectRatioFlags);
}

// The matrix helper and its page are not carried over, so a clone builds its own on first use.
GOVChangeAspectRatio::GOVChangeAspectRatio(const GOVChangeAspectRatio& other)
    : GOVDefaultChange(other), mRatio(other.mRatio), mMatrixPage(nullptr) {}

GOVChangeAspectRatio::~GOVChangeAspectRatio() = default;

GOVisitorBase* GOVChangeAspectRatio::Clone() const {
    return new GOVChangeAspectRatio(*this);
}

void GOVChangeAspectRatio::GetName(GString& out) const {
    LookupLocalizedString(kGOVChangeAspectRatioName, out);
}

void GOVChangeAspectRatio::GetDescription(GString& out) const {
    LookupLocalizedString(kGOVChangeAspectRatioDescription, out);
    char number[64];
    std::snprintf(number, sizeof number, "%f", mRatio);
    out.ReplaceArgs(GString(number));
}

void GOVChangeAspectRatio::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteDouble(kRatioTag, mRatio);
}

bool GOVChangeAspectRatio::ReadSettings(const GOTaggedRecord& record) {
    record.ReadDouble(kRatioTag, mRatio);
    return true;
}

void GOVChangeAspectRatio::ConfigurationCreated() {
    SetMessage(kGOVChangeAspectRatioMessage);
    LogNumberConstant(GName("Ratio"), mRatio);
}

void GOVChangeAspectRatio::SetRatio(double ratio) {
    mRatio = ratio;
}

// Builds t as inverse(n), a vertical scale, then n. The object's new matrix n * t is therefore the
// scale followed by n: the first row of n stays and the second is multiplied by mRatio / a, which
// holds for rotated objects too.
bool GOVChangeAspectRatio::MakeMatrix(const GMatrix& n, const GRectBase<double>& box,
                                      GMatrix& out) const {
    // A collapsed matrix cannot be inverted, and its first row could have length 0, which is the
    // divisor below.
    if (std::fabs(n.mA * n.mD - n.mB * n.mC) <= 1e-30)
        return false;
    // For n = (2, 0, 0, 3) the ratio is 3 / 2 = 1.5; a target of 1 then scales the second row by 1
    // / 1.5 to (0, 2).
    const double a = std::hypot(n.mC, n.mD) / std::hypot(n.mA, n.mB);
    if (a == 0 || !std::isfinite(a) || a == mRatio || !std::isfinite(mRatio))
        return false;
    GMatrix inverse;
    n.Inverted(inverse);
    GMatrix t = inverse;
    t.Concat(GMatrix(1, 0, 0, mRatio / a, 0, 0));
    t.Concat(n);
    // The scale also shifts the object, so half the difference of the edge sums moves the centre
    // back. A box from y = 0 to 30 that became 0 to 20 moves up by 5, to 5 to 25, with its centre
    // at 15 again.
    GRectBase<double> moved = box;
    moved.Transform(t);
    t.Concat(GMatrix(1, 0, 0, 1, (box.mX0 + box.mX1 - moved.mX0 - moved.mX1) / 2,
                     (box.mY0 + box.mY1 - moved.mY0 - moved.mY1) / 2));
    out = t;
    return true;
}

GOVChangeMatrix& GOVChangeAspectRatio::MatrixVisitor(const GMatrix& matrix) {
    const GOPage* page = GOContextStack::TopPage();
    // The existing visitor only takes a new matrix while the page is the same; another page gets a
    // new visitor.
    if (mMatrix && page == mMatrixPage) {
        mMatrix->SetMatrix(matrix, true, kGOVChangeAspectRatioMode);
    } else {
        mMatrix = std::make_unique<GOVChangeMatrix>(matrix, true, kGOVChangeAspectRatioMode);
        mMatrixPage = page;
    }
    return *mMatrix;
}

int32_t GOVChangeAspectRatio::ChangeElement(GOElement* element) {
    if (element == nullptr ||
        element->GetKindSet().Intersects(GOObjectKindSet(kGOVChangeAspectRatioPathGeometryKind)))
        return 0;
    GMatrix n = element->GetMatrix();
    n.Concat(GOContextStack::TopPageMatrix());
    GRectBase<double> box;
    // The box must be in the same display space as n, because MakeMatrix applies its map to it.
    element->GetBBox(box, 2);
    GMatrix t;
    if (!MakeMatrix(n, box, t))
        return 0;
    element->Process(MatrixVisitor(t));
    AddOwnInstance();
    return 3;
}

int32_t GOVChangeAspectRatio::ChangePathBase(GOPathBase* pathBase) {
    if (pathBase == nullptr)
        return 0;
    int32_t selected = 0;
    for (int32_t i = 0; i < pathBase->GetSubPathCount(); ++i)
        if (const GOSubPath* subPath = pathBase->GetSubPath(i))
            if (subPath->IsSelected())
                ++selected;
    // Some but not all sub-paths selected: the path stays.
    if (selected > 0 && selected < pathBase->GetSubPathCount())
        return 0;
    GMatrix n = pathBase->GetMatrix();
    n.Concat(GOContextStack::TopPageMatrix());
    GMatrix t;
    if (auto* path = dynamic_cast<GOPath*>(pathBase)) {
        GRectBase<double> box;
        path->GetBBox(box, 2);
        if (!MakeMatrix(n, box, t))
            return 0;
        path->Process(MatrixVisitor(t));
    } else if (auto* clip = dynamic_cast<GOClipPath*>(pathBase)) {
        GRectBase<double> box;
        clip->GetBBox(box, 2);
        if (!MakeMatrix(n, box, t))
            return 0;
        // A clip goes to the inner visitor's strategy as a clip state, where a painted path is
        // processed directly.
        GOVChangeMatrix& inner = MatrixVisitor(t);
        inner.GetProcessingStrategy().FirstVisitOfClipState(clip, inner);
    } else {
        return 0;
    }
    AddOwnInstance();
    return 3;
}

int32_t GOVChangeAspectRatio::ChangeClipText(GOClipText* clipText) {
    if (clipText == nullptr)
        return 0;
    GMatrix n = clipText->GetMatrix();
    n.Concat(GOContextStack::TopPageMatrix());
    GRectBase<double> box;
    clipText->GetBBox(box, 2);
    GMatrix t;
    if (!MakeMatrix(n, box, t))
        return 0;
    GOVChangeMatrix& inner = MatrixVisitor(t);
    inner.GetProcessingStrategy().FirstVisitOfClipState(clipText, inner);
    AddOwnInstance();
    return 3;
}

void GOVChangeAspectRatio::LeavePage(GOPage* page) {
    // Visitor and page pointer go together, so a later page that happens to have the same address
    // cannot pick up the old visitor.
    mMatrix.reset();
    mMatrixPage = nullptr;
    GOVDefaultChange::LeavePage(page);
}

void CreateChangeAspectRatio(GOVisitorRegistration&) {
    Register(new GOVChangeAspectRatio(1.0));
}
