/*
 * Carries page objects out to the bleed box, following the codes that a GOBleedDecisions holds for
 * an object and a side. During the walk, rectangles, form boxes and rectangular clips are
 * stretched edge by edge, while a path coded for shape extension gets new area computed by the
 * contour service. The walk also sorts the touched objects into three sets, and leaving the page
 * runs one clipping pass per set, so the sets must be complete by then. Boxes are compared and
 * changed in display space, reached through the page matrix on top of the context stack, and the
 * results are mapped back before they are stored.
 */
#include "visitors/bleed/GOVChangeExtendObjectsIntoBleed.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathRectangleCorners.h"
#include "core/geometry/GOPathSegments.h"
#include "core/memory/GAutoPtr.h"
#include "graphics/geometry/facade/GpgCompound.h"
#include "graphics/geometry/facade/GpgGeometryLimitException.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOClippingGroup.h"
#include "model/content/GOContent.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "model/elements/GOTextClippingGroup.h"
#include "visitors/bleed/GOBleedDecisions.h"
#include "visitors/bleed/GOVChangeAddClippingOutline.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/CVContourSet.h"
#include "visitors/library/GOVComputerVisionContourSupport.h"
#include "visitors/library/GOVSetLastAdded.h"

#include <cmath>
#include <stdexcept>

namespace extendobjectsintobleed {

const int32_t kPageContentKind = 6;
const int32_t kFormContentKind = 7;
const int32_t kSoftMaskContentKind = 10;
const double kTolerance = 1e-5;
const int32_t kLessThan = 1;
// The inner box shrunk by this much, so that the object's own area stays just inside it.
const double kInnerShrink = -0.01;
const int32_t kMiterJoin = 0;
const double kMiterLimit = 10;

// The page matrix is read from the context stack at the time of the call, so the result holds only
// while the walk stays in the same content.
GMatrix ToDisplay(const GMatrix& own) {
    GMatrix matrix = own;
    matrix.Concat(GOContextStack::TopPageMatrix());
    return matrix;
}

// Points are row vectors: with A=0, B=1, C=-1, D=0, E=10, F=0 the point (2, 3) becomes (0*2 - 1*3
// + 10, 1*2 + 0*3 + 0) = (7, 2).
GPointBase<double> Map(const GPointBase<double>& p, const GMatrix& m) {
    return {m.mA * p.mX + m.mC * p.mY + m.mE, m.mB * p.mX + m.mD * p.mY + m.mF};
}

// The corners of the single rectangular sub-path through the matrix, as a box; with
// axisParallel the corners must already form an axis-parallel rectangle.
bool RectangleBox(const GOPathBase& path, const GMatrix& matrix, bool axisParallel,
                  GRectBase<double>& out) {
    // A matrix that tilts the axes would make the bounding box larger than the shape itself. A
    // second sub-path would not be described by the box either, and callers replace just sub-path
    // 0. On these early returns the output box is left untouched.
    if (!matrix.PreservesAxes() || path.GetSubPathCount() != 1 || path.GetSubPath(0) == nullptr)
        return false;
    GOPathRectangleCorners corners;
    if (!path.GetSubPath(0)->GetSegments().IsRectangle(corners))
        return false;
    const GPointBase<double>* c = corners.mCorners;
    // Compares the extents of the two diagonals. Corners (0,0), (4,0), (4,2), (0,2) give 4 and 4
    // in x, 2 and 2 in y, and pass. The tilted square (1,0), (2,1), (1,2), (0,1) gives 0 against 2
    // in x and is refused.
    if (axisParallel && (!GComparisonTolerance::IsNearlyEqual(std::fabs(c[2].mX - c[0].mX),
                                                              std::fabs(c[3].mX - c[1].mX)) ||
                         !GComparisonTolerance::IsNearlyEqual(std::fabs(c[2].mY - c[0].mY),
                                                              std::fabs(c[3].mY - c[1].mY))))
        return false;
    for (int32_t i = 0; i < 4; ++i) {
        const GPointBase<double> p = Map(c[i], matrix);
        // The first corner seeds the box, so nothing the caller left in it can enter the minimum
        // and maximum. Taking both over four corners also keeps the box ordered when the matrix
        // mirrors or turns by 90 degrees.
        if (i == 0)
            out = GRectBase<double>(p.mX, p.mY, p.mX, p.mY);
        out.mX0 = std::fmin(out.mX0, p.mX);
        out.mY0 = std::fmin(out.mY0, p.mY);
        out.mX1 = std::fmax(out.mX1, p.mX);
        out.mY1 = std::fmax(out.mY1, p.mY);
    }
    return true;
}

// Brings a display box back to the object's own space, so that it can be stored as segments while
// the object keeps its matrix. A box survives this exactly only if the matrix preserves axes,
// which RectangleBox has checked for the callers.
GRectBase<double> Unmapped(const GRectBase<double>& rect, const GMatrix& matrix) {
    GMatrix inverse;
    matrix.Inverted(inverse);
    GRectBase<double> back = rect;
    back.Transform(inverse);
    return back;
}

// The nonzero rule is set explicitly because the ring built in ExtendShape depends on opposite
// windings cancelling out.
GOGraphicsState NonZeroState() {
    const GOGraphicsState* defaults = GOGraphicsState::Default();
    GOGraphicsState state = defaults != nullptr ? *defaults : GOGraphicsState();
    state.SetFillMode(GOLineState::kNonZero);
    return state;
}

// Hands the compound over to a unique_ptr, which frees it on the many early returns of
// ExtendShape. A null compound stays null, hence the checks made there after each group of calls.
std::unique_ptr<GpgCompound> Owned(GAutoPtr<GpgCompound> compound) {
    return std::unique_ptr<GpgCompound>(compound.Release());
}

} // namespace extendobjectsintobleed

// The decisions are kept by pointer and must outlive the visitor. Either table may be null, which
// merely switches off that report.
GOVChangeExtendObjectsIntoBleed::GOVChangeExtendObjectsIntoBleed(
    GOBleedDecisions& decisions, GTable<GOVBleedAreaChange>* changedAreas,
    GTable<GOContentObject*>* addedObjects)
    : mDecisions(&decisions), mChangedAreas(changedAreas), mAddedObjects(addedObjects),
      mLess(extendobjectsintobleed::kLessThan, GOVComparator::kCoordinatesUnit,
            GOVComparator::kTolerance, extendobjectsintobleed::kTolerance),
      mClipToBleed(new GOVSelectObjects::ObjectSet), mClipToRing(new GOVSelectObjects::ObjectSet),
      mClipToInner(new GOVSelectObjects::ObjectSet) {
    using namespace extendobjectsintobleed;
    mStrategy.RemoveKinds(GOObjectKindSet(kSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(kPageContentKind) | GOObjectKindSet(kFormContentKind));
}

GOVChangeExtendObjectsIntoBleed::~GOVChangeExtendObjectsIntoBleed() = default;

// Tells whether u lies farther out than v. Outwards means smaller on the left and bottom and
// larger on the other sides: -9 is outside 0 on the left, and 609 is outside 600 on the right.
bool GOVChangeExtendObjectsIntoBleed::Outside(double u, double v, int32_t side) const {
    return side == GOBleedDecisions::kLeft || side == GOBleedDecisions::kBottom
               ? mLess.Compare(u, v)
               : mLess.Compare(v, u);
}

// The side may be set to extend edges or shapes, but the object's own code must be the edge one.
// Under a shape decision some objects can therefore still be stretched here, while those with the
// shape code are left to the last loop of VisitPath.
bool GOVChangeExtendObjectsIntoBleed::Qualifies(const GOObject& element, int32_t side) const {
    const int32_t sideDecision = mDecisions->GetSideDecision(side);
    return mDecisions->IsBleedSide(side) &&
           (sideDecision == GOBleedDecisions::kExtendEdges ||
            sideDecision == GOBleedDecisions::kExtendShape) &&
           mDecisions->GetCode(&element, side) == GOBleedDecisions::kExtendEdges;
}

// Moves one edge outwards to the bleed box and never inwards. With the bleed edge at -9 on the
// left, a rectangle starting at 0 is stretched to -9, and one starting at -20 stays as it is and
// reports nothing.
void GOVChangeExtendObjectsIntoBleed::ExtendRect(GRectBase<double>& rect, int32_t side) {
    const double edge = GOBleedDecisions::Edge(rect, side);
    const double bleed = GOBleedDecisions::Edge(mDecisions->GetBleedRect(), side);
    if (!Outside(bleed, edge, side))
        return;
    // A report covers one side. When a caller stretches the same rectangle on two sides, the
    // second report starts from the result of the first.
    const GRectBase<double> before = rect;
    GOBleedDecisions::SetEdge(rect, side, bleed);
    if (mChangedAreas != nullptr)
        mChangedAreas->Append({before, rect});
}

// Returns a null handle when the clip is not a suitable rectangle or already reaches far enough.
// The given clip is not edited: the new outline goes into a shallow copy, so other objects using
// the same clip keep theirs.
GSharedObject<GOClipPath> GOVChangeExtendObjectsIntoBleed::ExtendClipPath(GOClipPath& clip,
                                                                          int32_t side) {
    using namespace extendobjectsintobleed;
    const GMatrix matrix = ToDisplay(clip.GetMatrix());
    GRectBase<double> box;
    if (!RectangleBox(clip, matrix, true, box))
        return GSharedObject<GOClipPath>();
    const GRectBase<double> before = box;
    ExtendRect(box, side);
    if (box.IsNearlyEqual(before))
        return GSharedObject<GOClipPath>();
    GOPathSegments segments;
    segments.AddRect(Unmapped(box, matrix));
    GOCloneStrategyShallow shallow;
    std::unique_ptr<GOObject> copy = clip.Clone(shallow);
    auto* typed = dynamic_cast<GOClipPath*>(copy.get());
    if (typed == nullptr)
        return GSharedObject<GOClipPath>();
    // Ownership is given up only after the cast has succeeded; until then the unique_ptr still
    // frees the copy on an early return.
    copy.release();
    GSharedObject<GOClipPath> extended(typed);
    extended->ReplaceSubPath(0, new GOSubPath(segments));
    return extended;
}

// Returns the very same object when nothing changed, which lets the recursion detect a change by
// comparing pointers and lets callers set the result without a test. A null clip comes back as
// null.
GSharedObject<GOClippingObject> GOVChangeExtendObjectsIntoBleed::ExtendClip(GOClippingObject* clip,
                                                                            int32_t side) {
    const GSharedObject<GOClippingObject> same(clip);
    if (clip == nullptr)
        return same;
    if (auto* path = dynamic_cast<GOClipPath*>(clip)) {
        const GSharedObject<GOClipPath> extended = ExtendClipPath(*path, side);
        return extended.IsNull() ? same : GSharedObject<GOClippingObject>(extended.Get());
    }
    auto* group = dynamic_cast<GOClippingGroup*>(clip);
    // A text clipping group can also pass the cast to GOClippingGroup, so it has to be excluded by
    // name to stay unchanged.
    if (group == nullptr || dynamic_cast<GOTextClippingGroup*>(clip) != nullptr)
        return same;
    // Bounds the walk of damaged, deeply nested groups.
    const GOClippingGroup::NestingScope level;
    GSharedObject<GOClippingGroup> copy;
    for (int32_t i = 0; i < group->GetMemberCount(); ++i) {
        GOClippingObject* member = group->GetMember(i);
        const GSharedObject<GOClippingObject> changed = ExtendClip(member, side);
        if (changed.Get() == member)
            continue;
        // The group is copied at the first changed member. If only the second of three members
        // changes, one copy is made at index 1 and the other two slots keep what the shallow clone
        // gave them. The loop goes on reading from the original, so the indices of both match.
        if (copy.IsNull()) {
            GOCloneStrategyShallow shallow;
            std::unique_ptr<GOObject> clone = group->Clone(shallow);
            auto* typed = dynamic_cast<GOClippingGroup*>(clone.get());
            if (typed == nullptr)
                return same;
            clone.release();
            copy = GSharedObject<GOClippingGroup>(typed);
        }
        copy->SetMember(i, changed.Get());
    }
    return copy.IsNull() ? same : GSharedObject<GOClippingObject>(copy.Get());
}

// Handles an element through its clip alone; its own geometry is not stretched here.
void GOVChangeExtendObjectsIntoBleed::VisitElement(GOElement* element) {
    if (element == nullptr)
        return;
    for (int32_t side = 0; side < GOBleedDecisions::kSideCount; ++side) {
        if (!Qualifies(*element, side))
            continue;
        // The clip is read again for each side, so a corner object that qualifies on the left and
        // the bottom gets the second extension on top of the first.
        const GSharedObject<GOClippingObject> clip = ExtendClip(element->GetClipState(), side);
        element->SetClipState(clip.Get());
        // Added even when the clip came back unchanged, so the bleed pass in LeavePage covers
        // every element that qualified.
        mClipToBleed->Add(element);
    }
}

// A form's box clips what the form paints, so it has to grow together with the content, or the
// extended parts inside would be cut off at the old edge.
void GOVChangeExtendObjectsIntoBleed::EnterForm(GOForm* form) {
    if (form == nullptr)
        return;
    for (int32_t side = 0; side < GOBleedDecisions::kSideCount; ++side) {
        if (!Qualifies(*form, side))
            continue;
        GRectBase<double> box;
        // Reading and writing use the same space argument, so the box needs no mapping in between.
        form->GetBBox(box, 2);
        const GRectBase<double> before = box;
        ExtendRect(box, side);
        if (!box.IsNearlyEqual(before))
            form->SetBBoxInSpace(box, 2);
        const GSharedObject<GOClippingObject> clip = ExtendClip(form->GetClipState(), side);
        form->SetClipState(clip.Get());
        mClipToBleed->Add(form);
    }
}

// Works in three steps: clips and edges side by side, then one rewrite of the rectangle, then at
// most one shape extension. The last step may take the path out of its content, so it has to stay
// last.
void GOVChangeExtendObjectsIntoBleed::VisitPath(GOPath* path) {
    using namespace extendobjectsintobleed;
    if (path == nullptr)
        return;
    const GMatrix matrix = ToDisplay(path->GetMatrix());
    GRectBase<double> rect;
    const bool rectangle = RectangleBox(*path, matrix, false, rect);
    // Gathers the stretch of all sides before the path is touched. A rectangle (0, 0, 100, 50)
    // that qualifies on the left and bottom, with bleed edges at -9, ends as (-9, -9, 100, 50) and
    // is written once.
    GRectBase<double> stretched = rect;
    for (int32_t side = 0; side < GOBleedDecisions::kSideCount; ++side) {
        if (!Qualifies(*path, side))
            continue;
        const GSharedObject<GOClippingObject> clip = ExtendClip(path->GetClipState(), side);
        path->SetClipState(clip.Get());
        if (rectangle)
            ExtendRect(stretched, side);
        mClipToBleed->Add(path);
    }
    if (rectangle && !stretched.IsNearlyEqual(rect)) {
        GOPathSegments segments;
        segments.AddRect(Unmapped(stretched, matrix));
        path->ReplaceSubPath(0, new GOSubPath(segments));
        mClipToBleed->Add(path);
    }
    for (int32_t side = 0; side < GOBleedDecisions::kSideCount; ++side) {
        if (mDecisions->IsBleedSide(side) &&
            mDecisions->GetSideDecision(side) == GOBleedDecisions::kExtendShape &&
            mDecisions->GetCode(path, side) == GOBleedDecisions::kExtendShape) {
            // One call treats the whole bleed area, not just this side. A second call would extend
            // a path that may already have been replaced, hence the break.
            ExtendShapeOfPath(*path);
            break;
        }
    }
}

// The geometry in ExtendShape is computed before anything is inserted or removed, so an exception
// from it leaves the content unchanged and the walk can go on. Other exceptions pass through.
void GOVChangeExtendObjectsIntoBleed::ExtendShapeOfPath(GOPath& path) {
    try {
        ExtendShape(path);
    } catch (const GpgGeometryLimitException&) {
        // Boxes or shapes beyond the geometry engine's range: the path stays as it is.
    }
}

// Gives the contour service the shrunk inner box, the bleed box and the object's filled area, and
// builds a new path from the contours it returns. A stroked path keeps its original and gets the
// extension beside it; any other path is replaced by its inner part united with the extension.
void GOVChangeExtendObjectsIntoBleed::ExtendShape(GOPath& path) {
    using namespace extendobjectsintobleed;
    GOVComputerVisionContourSupport* service = GOVComputerVisionContourSupport::Instance();
    const GpgCompound* area = mDecisions->FindEntry(&path);
    // Without the contour service the path stays as it is.
    if (service == nullptr || !service->IsAvailable() || area == nullptr)
        return;
    const GOGraphicsState nonZero = NonZeroState();
    const std::unique_ptr<GpgCompound> innerBox = Owned(
        GpgCompound::CreateFromSegments(RectangleOutline(mDecisions->GetInnerRect()), nonZero));
    const std::unique_ptr<GpgCompound> bleedBox = Owned(
        GpgCompound::CreateFromSegments(RectangleOutline(mDecisions->GetBleedRect()), nonZero));
    if (!innerBox || !bleedBox)
        return;
    // An inner box (0, 0, 600, 800) becomes (0.01, 0.01, 599.99, 799.99). The result serves both
    // as a contour for the service and to cut the object's own area further down.
    const std::unique_ptr<GpgCompound> shrunk =
        Owned(innerBox->Offset(kInnerShrink, kMiterJoin, kMiterLimit));
    const std::unique_ptr<GpgCompound> filled = Owned(GpgCompound::Simplify(*area));
    if (!shrunk || !filled)
        return;
    const CVContourSetHandle inner = GOVComputerVisionContourSupport::ContourFromCompound(*shrunk);
    const CVContourSetHandle bleed =
        GOVComputerVisionContourSupport::ContourFromCompound(*bleedBox);
    const CVContourSetHandle object = GOVComputerVisionContourSupport::ContourFromCompound(*filled);
    CVContourSetHandle result;
    service->CreateContours(result, 0);
    if (result.IsNull())
        return;
    service->ComputeExtension(GOVComputerVisionHandle(), inner.Get(), bleed.Get(), object.Get(),
                              result.Get());
    if (result->IsEmpty())
        return;
    GTable<GOPathSegments> paths;
    result->GetPaths(paths);

    GOGraphicsState state;
    path.FillGraphicsState(state);
    const bool stroked = path.IsStroked();
    // The extension is an area, not a line to be stroked. It is therefore filled, using the
    // stroke's colour and overprint so that it matches the paint of the original.
    if (stroked) {
        state.SetStroked(false);
        state.SetFillMode(GOLineState::kNonZero);
        state.SetFillColor(state.GetStrokeColor());
        state.SetFillOverprint(state.GetStrokeOverprint());
    }
    // The contours are in display coordinates. With the inverse page matrix as its own matrix, the
    // new path lands on them again once the page matrix is applied.
    GMatrix fromDisplay;
    GOContextStack::TopPageMatrix().Inverted(fromDisplay);
    state.SetMatrix(fromDisplay);
    state.SetClipState(nullptr);

    std::unique_ptr<GOPath> added;
    if (stroked) {
        GOPathSegments geometry;
        for (int32_t i = 0; i < paths.GetCount(); ++i)
            geometry.Append(paths[i]);
        added = std::make_unique<GOPath>(state, geometry, GMatrix());
    } else {
        const std::unique_ptr<GpgCompound> inside = Owned(GpgCompound::Intersect(*area, *shrunk));
        GTable<GOPathSegments> ringParts;
        GOPathSegments outer = RectangleOutline(mDecisions->GetBleedRect());
        // The outer box winds -1 after the reversal and the inner one +1. Inside the inner box the
        // sum is 0 and outside it -1, so the nonzero rule fills just the ring between them.
        outer.Reverse();
        ringParts.Append(outer);
        ringParts.Append(RectangleOutline(mDecisions->GetInnerRect()));
        const std::unique_ptr<GpgCompound> ring =
            Owned(GpgCompound::CreateFromSegmentTable(ringParts, nonZero));
        const std::unique_ptr<GpgCompound> extension =
            Owned(GpgCompound::CreateFromSegmentTable(paths, nonZero));
        if (!inside || !ring || !extension)
            return;
        const std::unique_ptr<GpgCompound> inRing =
            Owned(GpgCompound::Intersect(*extension, *ring));
        if (!inRing)
            return;
        const std::unique_ptr<GpgCompound> whole = Owned(GpgCompound::Unite(*inRing, *inside));
        if (!whole)
            return;
        added = std::make_unique<GOPath>(state, GOPathSegments(), GMatrix());
        whole->WriteToPath(*added);
        // Set once more after the write, so the path ends with this matrix whatever WriteToPath
        // left there.
        added->SetMatrix(fromDisplay);
    }
    added->SetUserFlags(GOVSetLastAdded::kLastAddedFlag);
    added->SetClipState(nullptr);
    added->SetMarkedContentState(path.GetMarkedContentState());
    added->SetCompatibilityLevel(path.GetCompatibilityLevel());
    // The raw pointer is taken before the move below empties the unique_ptr.
    GOPath* newPath = added.get();
    GOContent* content = path.GetOwnerContent();
    // The old path serves as the anchor of the insertion, so it can be removed only afterwards. If
    // the insertion fails, it stays in place.
    if (content == nullptr || !content->InsertRelative(&path, std::move(added), true))
        return;
    // The original is later clipped to the inner box and the extension to the ring outside it, so
    // the two meet at the edge without painting over each other.
    if (stroked) {
        mClipToInner->Add(&path);
        mClipToRing->Add(newPath);
        if (mAddedObjects != nullptr)
            mAddedObjects->Append(newPath);
        return;
    }
    // The replacement joins no clip set, being already cut to the ring and the inner box. The old
    // path may sit in mClipToBleed if another side qualified for its edges, so it must not be
    // freed before the passes in LeavePage.
    GRectBase<double> before;
    GRectBase<double> after;
    path.GetBBox(before, 2);
    newPath->GetBBox(after, 2);
    if (mChangedAreas != nullptr)
        mChangedAreas->Append({before, after});
    // The extended shape replaces the path; the old one is kept until the visitor ends.
    if (std::unique_ptr<GOContentObject> old = content->Remove(&path))
        mReplaced.push_back(std::move(old));
}

// Runs counterclockwise with y pointing up. Callers that reverse one of two outlines to form a
// ring rely on this fixed direction.
GOPathSegments GOVChangeExtendObjectsIntoBleed::RectangleOutline(const GRectBase<double>& rect) {
    GOPathSegments segments;
    segments.MoveTo({rect.mX0, rect.mY0});
    segments.LineTo({rect.mX1, rect.mY0});
    segments.LineTo({rect.mX1, rect.mY1});
    segments.LineTo({rect.mX0, rect.mY1});
    segments.ClosePath();
    return segments;
}

// Outlines a cross: the rectangle t with an arm out to r on each side. For t = (0, 0, 100, 200)
// and r = (-9, -9, 109, 209) it starts (-9, 0), (0, 0), (0, -9), (100, -9), leaving out the 9 by 9
// corner squares. It turns the same way as RectangleOutline, so either can be reversed for a ring.
GOPathSegments
GOVChangeExtendObjectsIntoBleed::BleedAreaWithoutCorners(const GRectBase<double>& t,
                                                         const GRectBase<double>& r) {
    const GPointBase<double> points[12] = {
        {r.mX0, t.mY0}, {t.mX0, t.mY0}, {t.mX0, r.mY0}, {t.mX1, r.mY0},
        {t.mX1, t.mY0}, {r.mX1, t.mY0}, {r.mX1, t.mY1}, {t.mX1, t.mY1},
        {t.mX1, r.mY1}, {t.mX0, r.mY1}, {t.mX0, t.mY1}, {r.mX0, t.mY1},
    };
    GOPathSegments segments;
    segments.MoveTo(points[0]);
    for (int32_t i = 1; i < 12; ++i)
        segments.LineTo(points[i]);
    segments.ClosePath();
    return segments;
}

// Selects the objects of the set, runs the clipper with the outline and takes the selection off
// again, so that the next pass starts from the selection that was there before.
void GOVChangeExtendObjectsIntoBleed::ClipPass(GOPage& page,
                                               const GOVSelectObjects::ObjectSetHandle& objects,
                                               const GOPathSegments& outline) {
    GOVSelectObjects select(objects);
    page.Process(select);
    GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
    // The selection is dropped again also when the pass fails.
    try {
        GOVChangeAddClippingOutline clipper(outline);
        page.Process(clipper);
    } catch (...) {
        page.Process(removeTop);
        throw;
    }
    page.Process(removeTop);
}

// Runs the clipping passes after the walk, when the sets are filled and the added paths are in the
// content.
void GOVChangeExtendObjectsIntoBleed::LeavePage(GOPage* page) {
    if (page == nullptr)
        return;
    const GRectBase<double> trim = page->GetBox(GOPage::kTrimBox, false, GOPage::kPageMatrixSpace);
    const GRectBase<double>& inner = mDecisions->GetInnerRect();
    const GRectBase<double> outer = mDecisions->GetBleedRect();
    // Sides without bleed are pulled back to the inner box. With outer (-9, -9, 609, 809), inner
    // (0, 0, 600, 800) and no bleed on the right, this gives (-9, -9, 600, 809), so the ring has
    // no width there. The first outline keeps the full bleed box instead.
    GRectBase<double> wanted = outer;
    for (int32_t side = 0; side < GOBleedDecisions::kSideCount; ++side)
        if (!mDecisions->IsBleedSide(side))
            GOBleedDecisions::SetEdge(wanted, side, GOBleedDecisions::Edge(inner, side));
    const GOPathSegments shape1 =
        mDecisions->Corners() ? RectangleOutline(outer) : BleedAreaWithoutCorners(trim, outer);
    GOPathSegments shape2 =
        mDecisions->Corners() ? RectangleOutline(wanted) : BleedAreaWithoutCorners(trim, wanted);
    ClipPass(*page, mClipToBleed, shape1);
    // Reversed and with the inner box added, the nonzero rule leaves the ring outside the inner
    // box.
    shape2.Reverse();
    shape2.Append(RectangleOutline(inner));
    ClipPass(*page, mClipToRing, shape2);
    ClipPass(*page, mClipToInner, RectangleOutline(inner));
}
