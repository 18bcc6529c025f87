/*
 * Gives every element it visits a decision code for each side of the page, saying how its bleed is
 * to be handled there. VisitPage first gathers the optional-content states and the regions where
 * elements meet the edge, both of which the later visits read. EnterForm and LeaveForm keep three
 * stacks in step: the visible bounds, the effective bounds and whether the axes are skewed. Decide
 * compares an element's visible box with the inner and bleed rectangles. Where the element stops
 * short of the bleed, it also uses the effective box, in which rectangular edges and clips count
 * as already moved out.
 */
#include "visitors/bleed/GOVCollectBleedDecisions.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathRectangleCorners.h"
#include "core/geometry/GOPathSegments.h"
#include "graphics/geometry/facade/GpgCompound.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOClippingGroup.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOSubPath.h"
#include "model/elements/GOText.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOInlineImage.h"
#include "model/resources/GOOCProperties.h"
#include "visitors/bleed/GOBleedDecisions.h"
#include "visitors/document/GOVGetClippedBoundingBox.h"
#include "visitors/services/GOOCMemberships.h"

#include <cmath>
#include <limits>
#include <memory>

namespace collectbleeddecisions {

const int32_t kPageContentKind = 6;
const int32_t kFormContentKind = 7;
const int32_t kSoftMaskContentKind = 10;
const double kTolerance = 1e-5;
const int32_t kLessThan = 1;
const int32_t kLessOrEqual = 2;

// Cutting with this rectangle changes nothing, which makes it the bounds of the page level, where
// no form limits the content.
GRectBase<double> Infinite() {
    const double inf = std::numeric_limits<double>::infinity();
    return GRectBase<double>(-inf, -inf, inf, inf);
}

bool IsAllZero(const GRectBase<double>& r) {
    return r.mX0 == 0 && r.mY0 == 0 && r.mX1 == 0 && r.mY1 == 0;
}

bool IsNearlyZero(const GRectBase<double>& r) {
    return GComparisonTolerance::IsNearlyEqual(r.mX0, 0) &&
           GComparisonTolerance::IsNearlyEqual(r.mY0, 0) &&
           GComparisonTolerance::IsNearlyEqual(r.mX1, 0) &&
           GComparisonTolerance::IsNearlyEqual(r.mY1, 0);
}

// The intersection; no overlap gives the all-zero rectangle.
GRectBase<double> Cut(const GRectBase<double>& a, const GRectBase<double>& b) {
    // Touching rectangles are not rejected: 0 to 10 cut with 10 to 20 gives 10 to 10, a box of no
    // width. An all-zero result stays all-zero through later cuts, so "nothing left" survives a
    // chain of them.
    if (a.mX0 > b.mX1 || b.mX0 > a.mX1 || a.mY0 > b.mY1 || b.mY0 > a.mY1)
        return GRectBase<double>();
    GRectBase<double> r(std::fmax(a.mX0, b.mX0), std::fmax(a.mY0, b.mY0), std::fmin(a.mX1, b.mX1),
                        std::fmin(a.mY1, b.mY1));
    return r;
}

bool Overlap(const GRectBase<double>& a, const GRectBase<double>& b) {
    return a.mX0 <= b.mX1 && b.mX0 <= a.mX1 && a.mY0 <= b.mY1 && b.mY0 <= a.mY1;
}

// The element's own matrix comes first and the page matrix second, so points go from element space
// through page space to display space.
GMatrix ToDisplay(const GMatrix& own) {
    GMatrix matrix = own;
    matrix.Concat(GOContextStack::TopPageMatrix());
    return matrix;
}

GPointBase<double> Map(const GPointBase<double>& p, const GMatrix& m) {
    return {m.mA * p.mX + m.mC * p.mY + m.mE, m.mB * p.mX + m.mD * p.mY + m.mF};
}

// The bounds of the rectangle corners through the matrix, when the single sub-path is a
// rectangle (and, with axisParallel, its corners form an axis-parallel rectangle already).
bool RectangleBox(const GOPathBase& path, const GMatrix& matrix, bool axisParallel,
                  GRectBase<double>& out) {
    // A matrix that turns or shears would make the bounds larger than the rectangle itself, so
    // such a path is not treated as one.
    if (!matrix.PreservesAxes() || path.GetSubPathCount() != 1 || path.GetSubPath(0) == nullptr)
        return false;
    GOPathRectangleCorners corners;
    if (!path.GetSubPath(0)->GetSegments().IsRectangle(corners))
        return false;
    const GPointBase<double>* c = corners.mCorners;
    // The two diagonals of an axis-parallel rectangle have equal widths and equal heights. Corners
    // (0,0), (10,0), (10,5), (0,5) give 10 and 10, 5 and 5. The turned rectangle (0,0), (8,6),
    // (5,10), (-3,4) gives widths 5 and 11 and is refused.
    if (axisParallel && (!GComparisonTolerance::IsNearlyEqual(std::fabs(c[2].mX - c[0].mX),
                                                              std::fabs(c[3].mX - c[1].mX)) ||
                         !GComparisonTolerance::IsNearlyEqual(std::fabs(c[2].mY - c[0].mY),
                                                              std::fabs(c[3].mY - c[1].mY))))
        return false;
    GRectBase<double> box;
    for (int32_t i = 0; i < 4; ++i) {
        const GPointBase<double> p = Map(c[i], matrix);
        // The first corner seeds the box; starting from the default rectangle would draw the
        // origin into the bounds.
        if (i == 0)
            box = GRectBase<double>(p.mX, p.mY, p.mX, p.mY);
        box.mX0 = std::fmin(box.mX0, p.mX);
        box.mY0 = std::fmin(box.mY0, p.mY);
        box.mX1 = std::fmax(box.mX1, p.mX);
        box.mY1 = std::fmax(box.mY1, p.mY);
    }
    // Written only on success, so after false the caller has to get a box some other way.
    out = box;
    return true;
}

} // namespace collectbleeddecisions

// The decisions are borrowed and must outlive the visitor. Each form stack starts with one entry
// for the page itself, so the elements outside all forms find a level too.
GOVCollectBleedDecisions::GOVCollectBleedDecisions(GOBleedDecisions& decisions)
    : mDecisions(&decisions), mEdgeAreas(5),
      mLess(collectbleeddecisions::kLessThan, GOVComparator::kCoordinatesUnit,
            GOVComparator::kTolerance, collectbleeddecisions::kTolerance),
      mLessEqual(collectbleeddecisions::kLessOrEqual, GOVComparator::kCoordinatesUnit,
                 GOVComparator::kTolerance, collectbleeddecisions::kTolerance) {
    using namespace collectbleeddecisions;
    // The walk leaves soft mask contents out and takes in the contents of the page and of forms.
    mStrategy.RemoveKinds(GOObjectKindSet(kSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(kPageContentKind) | GOObjectKindSet(kFormContentKind));
    mFormBounds.push_back(Infinite());
    mFormEffectiveBounds.push_back(Infinite());
    mFormSkewed.push_back(0);
}

GOVCollectBleedDecisions::~GOVCollectBleedDecisions() = default;

// True when u lies farther from the page than v on that side. Left and bottom grow outward towards
// smaller values, right and top towards larger ones, so the operands swap: on the left -9 is
// outside 0, on the right 604 is outside 595.
bool GOVCollectBleedDecisions::Outside(double u, double v, int32_t side) const {
    return side == GOBleedDecisions::kLeft || side == GOBleedDecisions::kBottom
               ? mLess.Compare(u, v)
               : mLess.Compare(v, u);
}

bool GOVCollectBleedDecisions::AtOrOutside(double u, double v, int32_t side) const {
    return side == GOBleedDecisions::kLeft || side == GOBleedDecisions::kBottom
               ? mLessEqual.Compare(u, v)
               : mLessEqual.Compare(v, u);
}

void GOVCollectBleedDecisions::VisitPage(GOPage* page) {
    // Cleared before the null test, so nothing from an earlier page can be looked up.
    mEdgeAreas.clear();
    mHasOptionalContent = false;
    mStates.RemoveAll();
    if (page == nullptr)
        return;
    if (GODocument* document = GOContextStack::CurrentDocument()) {
        if (GOOCProperties* properties = document->LoadOptionalContent(false)) {
            properties->FillVisibilityState(mStates);
            mHasOptionalContent = true;
        }
    }
    // This inner walk fills mEdgeAreas, keyed by element address, before the elements themselves
    // are visited; ElementBox and Decide depend on it.
    GOVGetElementIntersectionsWithEdge regions(&mEdgeAreas);
    page->Process(regions);
}

void GOVCollectBleedDecisions::LeavePage(GOPage*) {
    using namespace collectbleeddecisions;
    // The keys are addresses of this page's elements and mean nothing once the page is left. The
    // stacks go back to the single page level however the walk ended.
    mEdgeAreas.clear();
    mFormBounds.assign(1, Infinite());
    mFormEffectiveBounds.assign(1, Infinite());
    mFormSkewed.assign(1, 0);
}

void GOVCollectBleedDecisions::RecordAllSides(GOElement& element, int32_t decision) {
    for (int32_t side = 0; side < GOBleedDecisions::kSideCount; ++side)
        mDecisions->SetCode(&element, side, decision);
}

void GOVCollectBleedDecisions::DecideAllSides(GOElement& element) {
    for (int32_t side = 0; side < GOBleedDecisions::kSideCount; ++side)
        Decide(element, side);
}

void GOVCollectBleedDecisions::VisitPath(GOPath* path) {
    if (path == nullptr)
        return;
    // The wider rectangle is tested first, because whatever misses the bleed rectangle misses the
    // inner one as well. Testing sub-path by sub-path matters for marks: pieces at -30 to -12 and
    // 610 to 640 have joint bounds across the whole page, yet both miss a bleed from -9 to 604.
    if (!path->IsSelected() || AllSubPathsOutside(*path, mDecisions->GetBleedRect()))
        RecordAllSides(*path, GOBleedDecisions::kIgnore);
    else if (AllSubPathsOutside(*path, mDecisions->GetInnerRect()))
        RecordAllSides(*path, GOBleedDecisions::kInBleedArea);
    else
        DecideAllSides(*path);
}

void GOVCollectBleedDecisions::VisitText(GOText* text) {
    if (text == nullptr)
        return;
    // Text is not tested against the rectangles here; Decide makes that comparison for each side
    // from the box. The image and shading visits do the same.
    if (text->IsSelected())
        DecideAllSides(*text);
    else
        RecordAllSides(*text, GOBleedDecisions::kIgnore);
}

void GOVCollectBleedDecisions::VisitImage(GOImage* image) {
    if (image == nullptr)
        return;
    if (image->IsSelected())
        DecideAllSides(*image);
    else
        RecordAllSides(*image, GOBleedDecisions::kIgnore);
}

void GOVCollectBleedDecisions::VisitInlineImage(GOInlineImage* inlineImage) {
    if (inlineImage == nullptr)
        return;
    if (inlineImage->IsSelected())
        DecideAllSides(*inlineImage);
    else
        RecordAllSides(*inlineImage, GOBleedDecisions::kIgnore);
}

void GOVCollectBleedDecisions::VisitShading(GOShading* shading) {
    if (shading == nullptr)
        return;
    if (shading->IsSelected())
        DecideAllSides(*shading);
    else
        RecordAllSides(*shading, GOBleedDecisions::kIgnore);
}

void GOVCollectBleedDecisions::EnterForm(GOForm* form) {
    using namespace collectbleeddecisions;
    // The enclosing entries first, so that every form entered has its level however the rest
    // ends: LeaveForm pops one level for every form.
    const GRectBase<double> enclosing = mFormBounds.empty() ? Infinite() : mFormBounds.back();
    const uint8_t enclosingSkewed = mFormSkewed.empty() ? 0 : mFormSkewed.back();
    mFormBounds.push_back(enclosing);
    mFormEffectiveBounds.push_back(mFormEffectiveBounds.empty() ? Infinite()
                                                                : mFormEffectiveBounds.back());
    mFormSkewed.push_back(enclosingSkewed);
    if (form == nullptr)
        return;
    GRectBase<double> bbox;
    form->GetFormBBox(bbox);
    GMatrix matrix;
    form->GetFormMatrix(matrix);
    // Form space, then the form's placement, then the page: the order carries the bounding box out
    // to display space, where the clip and the enclosing bounds are cut from it.
    matrix.Concat(form->GetMatrix());
    matrix.Concat(GOContextStack::TopPageMatrix());
    GRectBase<double> bounds = bbox;
    bounds.Transform(matrix);
    if (GOClippingObject* clip = form->GetClipState()) {
        GRectBase<double> clipBox;
        clip->GetBBox(clipBox, 2);
        bounds = Cut(bounds, clipBox);
    }
    bounds = Cut(bounds, enclosing);
    // Skew is inherited: a form set straight inside a turned one still counts as skewed.
    const uint8_t skewed = !matrix.PreservesAxes() || enclosingSkewed == 1 ? 1 : 0;
    // The new level still holds the enclosing effective box, which cuts the form's own.
    mFormEffectiveBounds.back() = EffectiveBox(*form);
    mFormBounds.back() = bounds;
    // The level is complete before the form is decided, so the form's own skew already counts in
    // its decision.
    mFormSkewed.back() = skewed;
    // Forms are decided whether or not they are selected.
    DecideAllSides(*form);
}

void GOVCollectBleedDecisions::LeaveForm(GOForm*) {
    // The page's own level stays.
    if (mFormBounds.size() > 1)
        mFormBounds.pop_back();
    if (mFormEffectiveBounds.size() > 1)
        mFormEffectiveBounds.pop_back();
    if (mFormSkewed.size() > 1)
        mFormSkewed.pop_back();
}

GRectBase<double> GOVCollectBleedDecisions::ElementBox(GOElement& element) {
    using namespace collectbleeddecisions;
    // A region found by the edge walk takes precedence over the computed box.
    const auto found = mEdgeAreas.find(&element);
    if (found != mEdgeAreas.end() && found->second)
        return found->second->GetBounds();
    GRectBase<double> unused;
    GOVGetClippedBoundingBox clipped(false, false, &unused);
    GRectBase<double> own;
    element.GetBBox(own, 0);
    // Otherwise the element's bounds are cut by its clip, moved to display space and cut by the
    // bounds of the enclosing forms.
    GRectBase<double> box = clipped.ClipBox(own, element.GetClipState(), true);
    // The all-zero box stands for nothing, wherever the page matrix would move it.
    if (IsAllZero(box))
        return box;
    box.Transform(GOContextStack::TopBaseMatrix());
    return mFormBounds.empty() ? box : Cut(box, mFormBounds.back());
}

GRectBase<double> GOVCollectBleedDecisions::SnapToBleed(const GRectBase<double>& rect) const {
    GRectBase<double> snapped = rect;
    for (int32_t side = 0; side < GOBleedDecisions::kSideCount; ++side) {
        const double edge = GOBleedDecisions::Edge(snapped, side);
        const double inner = GOBleedDecisions::Edge(mDecisions->GetInnerRect(), side);
        const double bleed = GOBleedDecisions::Edge(mDecisions->GetBleedRect(), side);
        // Moves an edge only if it lies on or beyond the inner line but short of the bleed. With
        // the inner line at 0 and the bleed at -9 on the left, edges at 0 and -4 both go to -9,
        // while 5 and -20 stay.
        if (AtOrOutside(edge, inner, side) && Outside(bleed, edge, side))
            GOBleedDecisions::SetEdge(snapped, side, bleed);
    }
    return snapped;
}

GRectBase<double> GOVCollectBleedDecisions::ClipPathBox(GOClipPath& clip) const {
    using namespace collectbleeddecisions;
    GRectBase<double> box;
    // Only an axis-parallel rectangle is snapped; a clip of any other shape keeps its plain
    // bounds.
    if (RectangleBox(clip, ToDisplay(clip.GetMatrix()), true, box))
        return SnapToBleed(box);
    clip.GetBBox(box, 2);
    return box;
}

void GOVCollectBleedDecisions::IntersectWithClip(GRectBase<double>& box,
                                                 GOClippingObject* clip) const {
    using namespace collectbleeddecisions;
    if (clip == nullptr)
        return;
    // Clip paths cut the box directly and groups do so member by member. Any other kind of clip,
    // such as a text, leaves the box as it is.
    if (auto* path = dynamic_cast<GOClipPath*>(clip)) {
        box = Cut(box, ClipPathBox(*path));
        return;
    }
    if (auto* group = dynamic_cast<GOClippingGroup*>(clip)) {
        // Bounds the walk of damaged, deeply nested groups.
        const GOClippingGroup::NestingScope level;
        for (int32_t i = 0; i < group->GetMemberCount(); ++i)
            IntersectWithClip(box, group->GetMember(i));
    }
}

// The box the element would fill if its rectangular edges and clips near the inner line were moved
// out to the bleed. Rectangular paths and forms are snapped themselves; images, text and shadings
// keep their bounds, so for them only the clip can give way.
GRectBase<double> GOVCollectBleedDecisions::EffectiveBox(GOElement& element) {
    using namespace collectbleeddecisions;
    GRectBase<double> box;
    if (auto* path = dynamic_cast<GOPath*>(&element)) {
        if (RectangleBox(*path, ToDisplay(path->GetMatrix()), false, box))
            box = SnapToBleed(box);
        else
            path->GetBBox(box, 2);
    } else if (auto* form = dynamic_cast<GOForm*>(&element)) {
        form->GetBBox(box, 2);
        box = SnapToBleed(box);
    } else {
        element.GetBBox(box, 2);
    }
    IntersectWithClip(box, element.GetClipState());
    if (!mFormEffectiveBounds.empty())
        box = Cut(box, mFormEffectiveBounds.back());
    return box;
}

// A path without sub-paths counts as outside, since nothing of it overlaps.
bool GOVCollectBleedDecisions::AllSubPathsOutside(GOPath& path, const GRectBase<double>& rect) {
    GOGraphicsState state;
    path.FillGraphicsState(state);
    for (int32_t i = 0; i < path.GetSubPathCount(); ++i) {
        const GOSubPath* subPath = path.GetSubPath(i);
        if (subPath == nullptr)
            continue;
        // A temporary path with the same graphics state lets ElementBox apply the clip to one
        // piece. Its address is no key in mEdgeAreas, so the box is computed from the bounds.
        GOPath single(state, subPath->GetSegments(), GMatrix());
        if (collectbleeddecisions::Overlap(ElementBox(single), rect))
            return false;
    }
    return true;
}

bool GOVCollectBleedDecisions::IsHidden(GOElement& element) const {
    // Without optional content the states are empty and no membership is looked up.
    return mHasOptionalContent && GOOCMemberships::IsHiddenByOptionalContent(
                                      &element, GOOCMemberships::kSomeHiddenToo, mStates);
}

// Examples here take the left side with the inner line t at 0 and the bleed b at -9. The element's
// near edge is e and its far edge o. The order of the cases matters, as each one relies on those
// above having failed.
void GOVCollectBleedDecisions::Decide(GOElement& element, int32_t side) {
    using namespace collectbleeddecisions;
    const GRectBase<double> box = ElementBox(element);
    // The sides run around the page, so the opposite one is two steps on; side 3 gives side 1.
    const int32_t opposite = (side + 2) % GOBleedDecisions::kSideCount;
    const double e = GOBleedDecisions::Edge(box, side);
    const double o = GOBleedDecisions::Edge(box, opposite);
    const double t = GOBleedDecisions::Edge(mDecisions->GetInnerRect(), side);
    const double b = GOBleedDecisions::Edge(mDecisions->GetBleedRect(), side);
    auto* path = dynamic_cast<GOPath*>(&element);
    auto* text = dynamic_cast<GOText*>(&element);
    int32_t d = GOBleedDecisions::kNone;
    if (IsHidden(element)) {
        d = GOBleedDecisions::kIgnore;
    } else if ((path && !path->IsFilled() && !path->IsStroked()) ||
               (text && !text->IsTextFilled() && !text->IsTextStroked()) || IsNearlyZero(box)) {
        d = GOBleedDecisions::kNone;
    } else if (Outside(o, t, side)) {
        d = Outside(o, b, side) ? GOBleedDecisions::kIgnore : GOBleedDecisions::kInBleedArea;
    } else if (Outside(t, e, side)) {
        // As far inside the inner line as the bleed edge lies outside it.
        const double m = t - (b - t);
        // Here m is 9: an edge at 12 is clear of the line and gives kNone, one at 5 gives
        // kNearEdge.
        d = AtOrOutside(m, e, side) ? GOBleedDecisions::kNone : GOBleedDecisions::kNearEdge;
    } else if (AtOrOutside(e, b, side)) {
        // The element already reaches the bleed. Past this case its edge lies between the inner
        // line and the bleed.
        d = GOBleedDecisions::kKeep;
    } else {
        const bool skewed = mFormSkewed.empty() ? false : mFormSkewed.back() == 1;
        const GOClippingObject* clip = element.GetClipState();
        // An image reaching to -20 under a rectangular clip at 0 has an effective edge of -9, so
        // moving the clip is enough. An image that itself ends at 0 fails this test. Skewed forms
        // are left out because axis-parallel boxes do not describe their real edges.
        if (!skewed && !Outside(b, GOBleedDecisions::Edge(EffectiveBox(element), side), side)) {
            d = GOBleedDecisions::kExtendEdges;
        } else if (path && !skewed && path->GetSoftMask() == nullptr &&
                   path->GetFillAlpha() == 1.0 && path->GetStrokeAlpha() == 1.0 &&
                   path->IsFilled() != path->IsStroked() && path->GetDashArray().GetCount() == 0) {
            // Reserved for opaque paths without soft mask or dashes that are either filled or
            // stroked, not both.
            d = GOBleedDecisions::kExtendShape;
            const auto found = mEdgeAreas.find(path);
            // The region is copied because the map is emptied when the page is left, while the
            // entry belongs to the decisions.
            if (found != mEdgeAreas.end() && found->second)
                mDecisions->SetEntry(path, std::make_unique<GpgCompound>(*found->second));
        } else if (!mDecisions->AllowMirrorText() &&
                   (text != nullptr || (clip != nullptr && clip->ContainsText()))) {
            d = GOBleedDecisions::kKeep;
        } else {
            // With e at -4, an element whose far edge is at 3 has no more inside the line than
            // outside and is kept; one reaching to 200 is mirrored.
            d = std::fabs(o - t) <= std::fabs(e - t) ? GOBleedDecisions::kKeep
                                                     : GOBleedDecisions::kMirror;
        }
    }
    mDecisions->SetCode(&element, side, d);
}
