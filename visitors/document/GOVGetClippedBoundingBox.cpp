/*
 * Gathers page-space boxes during a walk. A page or an accepted form pushes a limit on mBoxes;
 * VisitPath and VisitElement pass accepted boxes through ClipBox, which cuts them by the object's
 * clip, maps them with the current content matrix and cuts them by the top limit before they join
 * the caller's rectangle. A form's limit is already cut by the one below it, so looking at the top
 * is enough. This needs paired enter and leave calls and a GOContextStack that follows the walk.
 */
#include "visitors/document/GOVGetClippedBoundingBox.h"

#include "core/geometry/GComparisonTolerance.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOClippingGroup.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "model/elements/GOTextClippingGroup.h"

#include <utility>

namespace {

bool ClippedBoxIsExactlyZero(const GRectBase<double>& r) {
    return r.mX0 == 0 && r.mY0 == 0 && r.mX1 == 0 && r.mY1 == 0;
}

bool ClippedBoxIsNearZero(const GRectBase<double>& r) {
    return GComparisonTolerance::IsNearlyEqual(r.mX0, 0) &&
           GComparisonTolerance::IsNearlyEqual(r.mX1, 0) &&
           GComparisonTolerance::IsNearlyEqual(r.mY0, 0) &&
           GComparisonTolerance::IsNearlyEqual(r.mY1, 0);
}

bool ClippedBoxIsKind(const GOClippingObject* clip, int32_t kind) {
    return clip->GetKindSet().Intersects(GOObjectKindSet(kind));
}

GOVGetClippedBoundingBox::Predicate ClippedBoxPredicate(bool onlySelected) {
    if (onlySelected)
        return [](GOContentObject* object) { return object->IsSelected(); };
    return [](GOContentObject*) { return true; };
}

} // namespace

GOVGetClippedBoundingBox::GOVGetClippedBoundingBox(Predicate accept, bool clipToPageBox,
                                                   GRectBase<double>* result)
    : mAccept(std::move(accept)), mClipToPageBox(clipToPageBox), mResult(result) {
    // Clips are taken from each object through GetClipState, so no clipping kinds are added here.
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kPageAndFormContents));
}

GOVGetClippedBoundingBox::GOVGetClippedBoundingBox(bool onlySelected, bool clipToPageBox,
                                                   GRectBase<double>* result)
    : GOVGetClippedBoundingBox(ClippedBoxPredicate(onlySelected), clipToPageBox, result) {}

GOVGetClippedBoundingBox::GOVGetClippedBoundingBox(bool onlySelected, GRectBase<double>* result)
    : GOVGetClippedBoundingBox(onlySelected, true, result) {}

// A clone unites into the same rectangle as its source, so that rectangle must outlive both. The
// exception handler is not copied.
GOVGetClippedBoundingBox::GOVGetClippedBoundingBox(const GOVGetClippedBoundingBox& other)
    : GOVisitorBase(other), mAccept(other.mAccept), mClipToPageBox(other.mClipToPageBox),
      mResult(other.mResult), mStrategy(other.mStrategy) {}

GOVGetClippedBoundingBox::~GOVGetClippedBoundingBox() = default;

GOVisitorBase* GOVGetClippedBoundingBox::Clone() const {
    return new GOVGetClippedBoundingBox(*this);
}

int32_t GOVGetClippedBoundingBox::GetKind() const {
    return kInform;
}

bool GOVGetClippedBoundingBox::ModifiesDocument() const {
    return false;
}

int32_t GOVGetClippedBoundingBox::GetCategory() const {
    return 0;
}

void GOVGetClippedBoundingBox::WriteSettings(const GOTaggedRecord&) const {}

bool GOVGetClippedBoundingBox::ReadSettings(const GOTaggedRecord&) {
    return true;
}

GOProcessingStrategy& GOVGetClippedBoundingBox::GetProcessingStrategy() {
    return mStrategy;
}

GExceptionHandler& GOVGetClippedBoundingBox::GetExceptionHandler() {
    return mHandler;
}

// Works in the content's own space until the toPage step. The flag touched records that some piece
// of the clip supplied a limit; without one the box goes on uncut, so a clip path or single clip
// that the predicate turns down narrows nothing.
GRectBase<double> GOVGetClippedBoundingBox::ClipBox(const GRectBase<double>& box,
                                                    GOClippingObject* clip, bool toPage) {
    GRectBase<double> r = box;
    if (clip) {
        GRectBase<double> acc;
        bool touched = false;
        bool limits = true;
        if (ClippedBoxIsKind(clip, GOClipPath::kKind)) {
            GOClipPath* path = static_cast<GOClipPath*>(clip);
            // An accepted clip path brings in all its subpaths; otherwise each subpath has to be
            // accepted by itself.
            const bool pathAccepted = mAccept(path);
            for (int32_t i = 0; i < path->GetSubPathCount(); ++i) {
                GOSubPath* subPath = path->GetSubPath(i);
                if (!subPath || !(pathAccepted || mAccept(subPath)))
                    continue;
                touched = true;
                GRectBase<double> part;
                subPath->GetBBox(part, 0);
                // Each subpath is cut by the box and the cuts are united. For the box (0, 0, 10,
                // 10), subpaths (0, 0, 2, 2) and (5, 5, 20, 8) leave (0, 0, 2, 2) and (5, 5, 10,
                // 8), together (0, 0, 10, 8).
                GRectBase<double> inside = box;
                inside.Intersect(part);
                acc.Unite(inside);
            }
        } else if (ClippedBoxIsKind(clip, GOTextClippingGroup::kKind)) {
            GOClippingGroup* group = static_cast<GOClippingGroup*>(clip);
            // Text members add up, so their cuts are united. They are clipped with toPage false
            // because the matrix and the page limit must be applied just once, by the outermost
            // call.
            for (int32_t i = 0; i < group->GetMemberCount(); ++i) {
                const GRectBase<double> q = ClipBox(box, group->GetMember(i), false);
                if (ClippedBoxIsNearZero(q))
                    continue;
                touched = true;
                acc.Unite(q);
            }
        } else if (ClippedBoxIsKind(clip, GOClippingGroup::kKind)) {
            GOClippingGroup* group = static_cast<GOClippingGroup*>(clip);
            if (group->GetMemberCount() == 0) {
                limits = false;
            } else {
                // Members of a general group apply together, so acc starts as the whole box and
                // shrinks. For the box (0, 0, 10, 10), members (0, 0, 6, 10) and (4, 0, 12, 10)
                // leave (4, 0, 6, 10).
                acc = box;
                for (int32_t i = 0; i < group->GetMemberCount(); ++i) {
                    const GRectBase<double> q = ClipBox(box, group->GetMember(i), false);
                    if (ClippedBoxIsNearZero(q))
                        continue;
                    acc.Intersect(q);
                    touched = true;
                }
            }
        } else if (mAccept(clip)) {
            // The clip's box is taken whole here; the intersection below cuts it to the object.
            clip->GetBBox(acc, 0);
            touched = true;
        }
        if (limits && touched)
            r.Intersect(acc);
    }
    if (toPage) {
        // The all-zero box stands for nothing and stays so, whatever the matrix would move it to.
        if (!ClippedBoxIsExactlyZero(r))
            r.Transform(GOContextStack::TopContentMatrix());
        // The limits are kept in page space, so this cut has to follow the transform.
        if (mBoxes.GetCount() > 0)
            r.Intersect(mBoxes[mBoxes.GetCount() - 1]);
    }
    // Tiny remainders become the exact zero box, giving callers a single form for nothing.
    if (ClippedBoxIsNearZero(r))
        return GRectBase<double>();
    return r;
}

void GOVGetClippedBoundingBox::VisitPage(GOPage* page) {
    // Without the page box the stack starts empty, and ClipBox then applies no limit until an
    // accepted form pushes one.
    if (mClipToPageBox)
        mBoxes.Append(page->GetBox(GOPage::kCropBox, true, 0));
}

void GOVGetClippedBoundingBox::LeavePage(GOPage*) {
    // Clears the whole stack, so no limit can carry over to the next page.
    mBoxes.RemoveAll();
}

// A form that is turned down pushes nothing, and its contents are then cut by the next limit
// further out, if there is one.
void GOVGetClippedBoundingBox::EnterForm(GOForm* form) {
    if (!mAccept(form))
        return;
    GRectBase<double> box;
    form->GetBBox(box, 0);
    GRectBase<double> limit = ClipBox(box, form->GetClipState(), true);
    if (mBoxes.GetCount() > 0)
        limit.Intersect(mBoxes[mBoxes.GetCount() - 1]);
    mBoxes.Append(limit);
}

void GOVGetClippedBoundingBox::LeaveForm(GOForm* form) {
    // The predicate is asked a second time and must answer as it did in EnterForm. A changed
    // answer would leave a stale limit on the stack or remove one that belongs to an outer form or
    // the page.
    if (mAccept(form) && mBoxes.GetCount() > 0)
        mBoxes.RemoveAt(mBoxes.GetCount() - 1);
}

void GOVGetClippedBoundingBox::VisitPath(GOPath* path) {
    GRectBase<double> box;
    if (mAccept(path)) {
        path->GetBBox(box, 0);
    } else {
        // A path that is turned down can still hold accepted subpaths, for example when only parts
        // of it are selected. Only those are united, and with none the caller's rectangle is left
        // alone.
        bool any = false;
        for (int32_t i = 0; i < path->GetSubPathCount(); ++i) {
            GOSubPath* subPath = path->GetSubPath(i);
            if (!subPath || !mAccept(subPath))
                continue;
            any = true;
            GRectBase<double> part;
            subPath->GetBBox(part, 0);
            box.Unite(part);
        }
        if (!any)
            return;
    }
    mResult->Unite(ClipBox(box, path->GetClipState(), true));
}

void GOVGetClippedBoundingBox::VisitElement(GOElement* element) {
    if (!mAccept(element))
        return;
    GRectBase<double> box;
    element->GetBBox(box, 0);
    mResult->Unite(ClipBox(box, element->GetClipState(), true));
}
