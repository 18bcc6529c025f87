/*
 * Keeps two running boxes over a walk, the union and the intersection of what it counts, and
 * mirrors both into the caller's rectangles where these are given. Elements, selected subpaths and
 * clips all end in Count. With mUseClipping on, pages and forms also push limits on mBoxes that
 * cut the elements inside them; with it off the stack stays empty and a form is counted like any
 * other element.
 */
#include "visitors/document/GOVGetFixedBoundingBox.h"

#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOSubPath.h"
#include "model/resources/GOPathBase.h"

#include <cmath>
#include <limits>

namespace {

const double kFixedBoxInfinity = std::numeric_limits<double>::infinity();

// The neutral start for intersections: cutting it by (0, 0, 10, 10) gives just (0, 0, 10, 10).
GRectBase<double> FixedBoxUnbounded() {
    return GRectBase<double>(-kFixedBoxInfinity, -kFixedBoxInfinity, kFixedBoxInfinity,
                             kFixedBoxInfinity);
}

bool FixedBoxHasInfiniteEdge(const GRectBase<double>& r) {
    return r.mX0 == -kFixedBoxInfinity || r.mX1 == kFixedBoxInfinity ||
           r.mY0 == -kFixedBoxInfinity || r.mY1 == kFixedBoxInfinity;
}

bool FixedBoxIsZero(const GRectBase<double>& r) {
    return r.mX0 == 0 && r.mY0 == 0 && r.mX1 == 0 && r.mY1 == 0;
}

} // namespace

GOVGetFixedBoundingBox::GOVGetFixedBoundingBox(bool onlySelected, bool includeClipObjects,
                                               GRectBase<double>* unionTarget,
                                               GRectBase<double>* intersectionTarget)
    : mOnlySelected(onlySelected), mIncludeClipObjects(includeClipObjects), mUseClipping(false),
      mIntersection(FixedBoxUnbounded()), mUnionTarget(unionTarget),
      mIntersectionTarget(intersectionTarget) {
    // Clips and subpaths are added to the contents because this visitor handles them in methods of
    // their own.
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kPageAndFormContents));
    mStrategy.AddKinds(GOObjectKindSet(GOClippingObject::kKind));
    mStrategy.AddKinds(GOObjectKindSet(GOSubPath::kKind));
}

// A copy carries on from the source's totals and writes to the same targets, but starts with an
// empty limit stack.
GOVGetFixedBoundingBox::GOVGetFixedBoundingBox(const GOVGetFixedBoundingBox& other)
    : GOVisitorBase(other), mOnlySelected(other.mOnlySelected),
      mIncludeClipObjects(other.mIncludeClipObjects), mUseClipping(other.mUseClipping),
      mUnion(other.mUnion), mIntersection(other.mIntersection), mUnionTarget(other.mUnionTarget),
      mIntersectionTarget(other.mIntersectionTarget), mStrategy(other.mStrategy) {}

GOVGetFixedBoundingBox::~GOVGetFixedBoundingBox() = default;

bool GOVGetFixedBoundingBox::GetBoundingBox(GRectBase<double>& out) const {
    out = mUnion;
    // Equal edges pass, so a box without width or height still counts as valid.
    return out.mX1 >= out.mX0 && out.mY1 >= out.mY0;
}

// Before anything is counted this returns true with infinite edges, since the intersection starts
// unbounded.
bool GOVGetFixedBoundingBox::GetIntersectionBox(GRectBase<double>& out) const {
    out = mIntersection;
    return out.mX1 >= out.mX0 && out.mY1 >= out.mY0;
}

GOVisitorBase* GOVGetFixedBoundingBox::Clone() const {
    return new GOVGetFixedBoundingBox(*this);
}

int32_t GOVGetFixedBoundingBox::GetKind() const {
    return kInform;
}

bool GOVGetFixedBoundingBox::ModifiesDocument() const {
    return false;
}

int32_t GOVGetFixedBoundingBox::GetCategory() const {
    return 0;
}

void GOVGetFixedBoundingBox::WriteSettings(const GOTaggedRecord&) const {}

bool GOVGetFixedBoundingBox::ReadSettings(const GOTaggedRecord&) {
    return true;
}

GOProcessingStrategy& GOVGetFixedBoundingBox::GetProcessingStrategy() {
    return mStrategy;
}

GExceptionHandler& GOVGetFixedBoundingBox::GetExceptionHandler() {
    return mHandler;
}

// The targets are updated apart from the members, so they also keep whatever the caller put in
// them. After (0, 0, 10, 10) and (5, 5, 20, 20) the members hold the union (0, 0, 20, 20) and the
// intersection (5, 5, 10, 10).
void GOVGetFixedBoundingBox::Count(const GRectBase<double>& box) {
    mUnion.Unite(box);
    if (mUnionTarget)
        mUnionTarget->Unite(box);
    mIntersection.Intersect(box);
    if (mIntersectionTarget)
        mIntersectionTarget->Intersect(box);
}

GRectBase<double> GOVGetFixedBoundingBox::Top() const {
    return mBoxes.GetCount() > 0 ? mBoxes[mBoxes.GetCount() - 1] : FixedBoxUnbounded();
}

// Pops under the same flag that governs pushing, so mUseClipping must not change during a walk.
void GOVGetFixedBoundingBox::PopLimit() {
    if (mUseClipping && mBoxes.GetCount() > 0)
        mBoxes.RemoveAt(mBoxes.GetCount() - 1);
}

void GOVGetFixedBoundingBox::VisitPage(GOPage*) {
    if (mUseClipping)
        mBoxes.Append(FixedBoxUnbounded());
}

void GOVGetFixedBoundingBox::LeavePage(GOPage*) {
    PopLimit();
}

void GOVGetFixedBoundingBox::LeaveForm(GOForm*) {
    PopLimit();
}

void GOVGetFixedBoundingBox::EnterForm(GOForm* form) {
    if (!mUseClipping) {
        VisitElement(form);
        return;
    }
    // Starting from the enclosing limit keeps nested forms inside it. With an unbounded top, a
    // clip box (0, 0, 50, 50) and a form box (10, 10, 80, 40), the new limit is (10, 10, 50, 40).
    GRectBase<double> limit = Top();
    if (GOClippingObject* clip = form->GetClipState()) {
        GRectBase<double> clipBox;
        clip->GetBBox(clipBox, 1);
        limit.Intersect(clipBox);
    }
    GRectBase<double> formBox;
    form->GetBBox(formBox, 1);
    limit.Intersect(formBox);
    // Pushed for every form, selected or not, because LeaveForm pops without asking.
    mBoxes.Append(limit);
}

void GOVGetFixedBoundingBox::VisitElement(GOElement* element) {
    if (mOnlySelected && !element->IsSelected())
        return;
    GRectBase<double> box;
    element->GetBBox(box, 0);
    if (mUseClipping)
        if (GOClippingObject* clip = element->GetClipState()) {
            GRectBase<double> clipBox;
            clip->GetBBox(clipBox, 0);
            box.Intersect(clipBox);
        }
    // Infinite edges are kept from the matrix, where infinity times zero would give NaN, and the
    // zero box is kept from being moved to a place on the page.
    if (!FixedBoxHasInfiniteEdge(box) && !FixedBoxIsZero(box))
        box.Transform(GOContextStack::TopContentMatrix());
    if (mUseClipping) {
        // The limit can make an unbounded box finite, so this comes before the test that drops
        // infinite boxes.
        box.Intersect(Top());
        if (FixedBoxIsZero(box)) {
            Count(box);
            return;
        }
    }
    // One infinite edge would stretch the union without end, so such a box is left out of both
    // totals.
    if (FixedBoxHasInfiniteEdge(box))
        return;
    Count(box);
}

void GOVGetFixedBoundingBox::VisitSubPath(GOSubPath* subPath) {
    // Subpaths matter only in selection mode; otherwise whole elements are counted instead.
    if (!mOnlySelected || !subPath->IsSelected())
        return;
    const GOPathBase* owner = subPath->GetOwnerPath();
    // A selected owner path is counted as an element, so its subpaths are not counted again.
    if (owner && owner->IsSelected())
        return;
    GRectBase<double> box;
    // This box is counted without a transform here, unlike the one VisitElement requests with 0.
    subPath->GetBBox(box, 1);
    Count(box);
}

void GOVGetFixedBoundingBox::CountClip(GOClippingObject* clip) {
    // Clips need the include flag, and in selection mode they must be selected themselves; a
    // selected element does not bring in its clip.
    if (!mIncludeClipObjects || (mOnlySelected && !clip->IsSelected()))
        return;
    GRectBase<double> box;
    clip->GetBBox(box, 1);
    Count(box);
}

void GOVGetFixedBoundingBox::VisitClipPath(GOClipPath* clipPath) {
    CountClip(clipPath);
}

void GOVGetFixedBoundingBox::VisitClipText(GOClipText* clipText) {
    CountClip(clipText);
}
