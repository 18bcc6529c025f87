/*
 * Works out the region in display space that an element covers once its clip and the enclosing
 * forms have cut it, and stores it in the target map under the element. The working state is a
 * stack of regions with marks: a visit sets a mark, pushes the clip and the element's own shape,
 * lets Report intersect the whole stack, and pops back to the mark. EnterForm leaves its mark
 * standing until LeaveForm, which is how a form limits everything visited in between.
 */
#include "visitors/bleed/GOVGetElementIntersectionsWithEdge.h"

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GAutoPtr.h"
#include "graphics/geometry/facade/GpgCompound.h"
#include "graphics/geometry/facade/GpgGeometryLimitException.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOClippingGroup.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOTextClippingGroup.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOInlineImage.h"

#include <stdexcept>

namespace elementintersections {

const int32_t kPageContentKind = 6;
const int32_t kFormContentKind = 7;

GOGraphicsState DefaultState() {
    // Returned by value, so callers can set the fill mode and matrix without touching the shared
    // default.
    const GOGraphicsState* defaults = GOGraphicsState::Default();
    return defaults != nullptr ? *defaults : GOGraphicsState();
}

std::unique_ptr<GpgCompound> Owned(GAutoPtr<GpgCompound> compound) {
    return std::unique_ptr<GpgCompound>(compound.Release());
}

// Depth first, in member order; clip texts and text groups add nothing.
void CollectClipPaths(GOClippingObject* clip, std::vector<GOClipPath*>& out) {
    if (clip == nullptr)
        return;
    if (auto* path = dynamic_cast<GOClipPath*>(clip)) {
        out.push_back(path);
        return;
    }
    auto* group = dynamic_cast<GOClippingGroup*>(clip);
    // A clip made only of text therefore yields no region, and the element is treated as not cut
    // by it.
    if (group == nullptr || dynamic_cast<GOTextClippingGroup*>(clip) != nullptr)
        return;
    // Bounds the walk of damaged, deeply nested groups.
    const GOClippingGroup::NestingScope level;
    for (int32_t i = 0; i < group->GetMemberCount(); ++i)
        CollectClipPaths(group->GetMember(i), out);
}

// The rectangle through the matrix, as a filled compound of the default state.
std::unique_ptr<GpgCompound> RectangleRegion(const GRectBase<double>& rect, const GMatrix& matrix) {
    GOPathSegments segments;
    // The four corners are transformed, not the bounds, so a rotated rectangle stays a slanted
    // quadrilateral and does not grow to its bounding box.
    segments.MoveTo({rect.mX0, rect.mY0});
    segments.LineTo({rect.mX1, rect.mY0});
    segments.LineTo({rect.mX1, rect.mY1});
    segments.LineTo({rect.mX0, rect.mY1});
    segments.ClosePath();
    segments.Transform(matrix);
    GOGraphicsState state = DefaultState();
    state.SetFillMode(GOLineState::kNonZero);
    return Owned(GpgCompound::CreateFromSegments(segments, state));
}

GMatrix ToDisplay(const GMatrix& own) {
    // The element's own matrix acts first and the page matrix second. With a shift of 10 and a
    // page scale of 2, x = 5 lands at 30; the other order would give 20.
    GMatrix matrix = own;
    matrix.Concat(GOContextStack::TopPageMatrix());
    return matrix;
}

} // namespace elementintersections

GOVGetElementIntersectionsWithEdge::GOVGetElementIntersectionsWithEdge(GOVElementCompounds* target)
    : mTarget(target) {
    using namespace elementintersections;
    mStrategy.AddKinds(GOObjectKindSet(kPageContentKind) | GOObjectKindSet(kFormContentKind));
}

GOVGetElementIntersectionsWithEdge::~GOVGetElementIntersectionsWithEdge() = default;

void GOVGetElementIntersectionsWithEdge::PushMark() {
    // The mark is the stack's height, not a pointer, so it survives reallocation of the vector.
    // With two regions present it is 2; after a clip and a shape are pushed, PopToMark goes from 4
    // back to 2.
    mMarks.push_back(mRegions.size());
}

void GOVGetElementIntersectionsWithEdge::PopToMark() {
    if (mMarks.empty())
        return;
    while (mRegions.size() > mMarks.back())
        mRegions.pop_back();
    mMarks.pop_back();
}

void GOVGetElementIntersectionsWithEdge::PushRegion(std::unique_ptr<GpgCompound> region) {
    // A missing region is left out of the stack, so it means no limit and not an empty area.
    if (!region)
        return;
    region->ApplyMatrix();
    mRegions.push_back(std::move(region));
}

std::unique_ptr<GpgCompound>
GOVGetElementIntersectionsWithEdge::ClipRegion(const GOElement& element) {
    using namespace elementintersections;
    std::vector<GOClipPath*> clips;
    CollectClipPaths(element.GetClipState(), clips);
    // Stays null when there are no clip paths. Otherwise each shape narrows it: clips spanning 0
    // to 100 and 50 to 150 leave 50 to 100.
    std::unique_ptr<GpgCompound> region;
    for (GOClipPath* clip : clips) {
        GOGraphicsState state = DefaultState();
        clip->FillGraphicsState(state);
        state.SetMatrix(ToDisplay(clip->GetMatrix()));
        std::unique_ptr<GpgCompound> shape =
            Owned(GpgCompound::CreateFromPathGeometry(*clip, state));
        if (!shape)
            continue;
        // Each clip has its own matrix, so it is applied before the shapes are intersected;
        // otherwise coordinates of different spaces would be compared.
        shape->ApplyMatrix();
        region = region ? Owned(GpgCompound::Intersect(*region, *shape)) : std::move(shape);
    }
    return region;
}

void GOVGetElementIntersectionsWithEdge::PushClip(const GOElement& element) {
    PushRegion(ClipRegion(element));
}

void GOVGetElementIntersectionsWithEdge::Report(const GOObject& element) {
    // The whole stack counts, not just the part above the last mark. An image spanning 80 to 300,
    // in a form box of 50 to 200 within one of 0 to 100, is recorded as 80 to 100.
    if (mRegions.empty() || mTarget == nullptr)
        return;
    std::unique_ptr<GpgCompound> region;
    if (mRegions.size() == 1) {
        // Copied because the stack keeps its entry for later elements, while the map needs a
        // region of its own.
        region = std::make_unique<GpgCompound>(*mRegions.front());
    } else {
        GTable<GpgCompound*> list;
        for (const std::unique_ptr<GpgCompound>& entry : mRegions)
            list.Append(entry.get());
        region = elementintersections::Owned(GpgCompound::Intersect(list));
    }
    // A second report for the same element replaces the earlier region.
    if (region)
        (*mTarget)[&element] = std::move(region);
}

void GOVGetElementIntersectionsWithEdge::VisitPath(GOPath* path) {
    using namespace elementintersections;
    if (path == nullptr)
        return;
    PushMark();
    PushClip(*path);
    const bool stroked = path->IsStroked();
    const bool filled = path->IsFilled();
    // A path that is neither stroked nor filled paints nothing and gets no entry.
    if (stroked || filled) {
        PushMark();
        GOGraphicsState state = DefaultState();
        path->FillGraphicsState(state);
        state.SetMatrix(ToDisplay(path->GetMatrix()));
        std::unique_ptr<GpgCompound> shape =
            Owned(GpgCompound::CreateFromPathGeometry(*path, state));
        std::unique_ptr<GpgCompound> painted;
        // If Unite throws, painted still holds the stroke outline. The handler drops it, so that a
        // half-finished region is not recorded, and the marks are still popped below.
        try {
            // The stroke comes first because the fill step applies the matrix to shape in place
            // and may move it away. A filled square 10 wide with a line width of 2 paints 12, one
            // beyond each side.
            if (shape && stroked) {
                painted = Owned(shape->StrokeOutline(false));
                if (painted)
                    painted->ApplyMatrix();
            }
            if (shape && filled) {
                shape->ApplyMatrix();
                painted = painted ? Owned(GpgCompound::Unite(*shape, *painted)) : std::move(shape);
            }
        } catch (const GpgGeometryLimitException&) {
            // A stroke wider than the geometry engine's range, or of too many pieces: the path
            // has no painted region here and is judged by its box.
            painted.reset();
        }
        // Report must not run without a painted region: the stack may still hold the clip or a
        // form box, which would be recorded as the path's own area.
        if (painted) {
            PushRegion(std::move(painted));
            Report(*path);
        }
        PopToMark();
    }
    PopToMark();
}

void GOVGetElementIntersectionsWithEdge::VisitShading(GOShading* shading) {
    if (shading == nullptr)
        return;
    PushMark();
    // A shading pushes no shape of its own, so its region is the clip within the enclosing forms.
    // With neither, the stack is empty and nothing is recorded.
    PushClip(*shading);
    Report(*shading);
    PopToMark();
}

void GOVGetElementIntersectionsWithEdge::VisitImage(GOImage* image) {
    using namespace elementintersections;
    if (image == nullptr)
        return;
    PushMark();
    PushClip(*image);
    // An image fills the unit square of its own space. A matrix scaling by 200 and 100 makes it
    // 200 by 100 before the page matrix.
    PushRegion(RectangleRegion(GRectBase<double>(0, 0, 1, 1), ToDisplay(image->GetMatrix())));
    Report(*image);
    PopToMark();
}

void GOVGetElementIntersectionsWithEdge::VisitInlineImage(GOInlineImage* inlineImage) {
    using namespace elementintersections;
    if (inlineImage == nullptr)
        return;
    PushMark();
    PushClip(*inlineImage);
    PushRegion(RectangleRegion(GRectBase<double>(0, 0, 1, 1), ToDisplay(inlineImage->GetMatrix())));
    Report(*inlineImage);
    PopToMark();
}

void GOVGetElementIntersectionsWithEdge::EnterForm(GOForm* form) {
    using namespace elementintersections;
    // The mark stays until the form is left, so that its clip and box limit its content.
    PushMark();
    // Tested after the mark is set, because LeaveForm pops without looking at its form. Returning
    // earlier would make that pop remove the enclosing form's mark and regions.
    if (form == nullptr)
        return;
    PushClip(*form);
    GRectBase<double> bbox;
    form->GetFormBBox(bbox);
    GMatrix matrix;
    form->GetFormMatrix(matrix);
    // The box goes through the form's matrix, then its placement, then the page matrix; a
    // different order would misplace it and cut the content wrongly.
    matrix.Concat(form->GetMatrix());
    matrix.Concat(GOContextStack::TopPageMatrix());
    PushRegion(RectangleRegion(bbox, matrix));
    Report(*form);
}

void GOVGetElementIntersectionsWithEdge::LeaveForm(GOForm*) {
    PopToMark();
}
