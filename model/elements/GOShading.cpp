/*
 * Places a shared shading resource on the page as an element, and answers for its box, its colours
 * and its colour space under the element's matrix and clip. Process leads a visitor through clip,
 * soft mask, shading or colour space, and finally the element itself, swapping in what the
 * processing strategy supplies. The shading may be shared with other elements, so a colour space
 * change first goes through MakeUnique. Code that swaps mShading keeps a handle on the old one
 * until the translation is recorded, and reports the change through NotifyChanged.
 */
#include "model/elements/GOShading.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "model/GOCloneStrategy.h"
#include "model/GOContextStack.h"
#include "model/GOException.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategy.h"
#include "model/GOVisitor.h"
#include "model/content/GOClippingGroup.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/elements/GOShadingResource.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAShallowCloneStrategy.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kNotAShading = 1111008;
// Groups nest a level or two; deeper than this the structure is damaged.
constexpr int32_t kMaxShadingClipDepth = 256;

// Clip paths, clip texts and the three clipping-object classes.
const GOObjectKindSet& ShadingClipKinds() {
    static const GOObjectKindSet kinds(GOObjectKindSet::kAllClippingObjects);
    return kinds;
}

// Colour spaces, pattern resources and tiling pattern contents.
const GOObjectKindSet& ShadingColorKinds() {
    // Both loops include their upper bound, so the set holds 9, 32, 55 to 69 and 71 to 74; 70 is
    // left out.
    static const GOObjectKindSet kinds = [] {
        GOObjectKindSet set = GOObjectKindSet(9) | GOObjectKindSet(32);
        for (int32_t kind = 55; kind <= 69; ++kind)
            set |= GOObjectKindSet(kind);
        for (int32_t kind = 71; kind <= 74; ++kind)
            set |= GOObjectKindSet(kind);
        return set;
    }();
    return kinds;
}

// Null passes through as a valid absence of a shading, while a resource of another class throws.
// Callers assign the result to mShading, so a throw leaves the member as it was.
GOShadingResource* ShadingOf(GOResource* resource) {
    if (!resource)
        return nullptr;
    auto* shading = dynamic_cast<GOShadingResource*>(resource);
    if (!shading)
        throw GOSimpleException(kNotAShading);
    return shading;
}

// Tests for the zero box that stands for nothing painted, not for any box without area: (50, 50,
// 50, 50) does not count.
bool IsZeroBox(const GRectBase<double>& box) {
    return box.IsNearlyEqual(GRectBase<double>());
}

bool HasInfiniteEdge(const GRectBase<double>& box) {
    return std::isinf(box.mX0) || std::isinf(box.mY0) || std::isinf(box.mX1) || std::isinf(box.mY1);
}

} // namespace

GOShading::GOShading(GOShadingResource* shading) : mShading(shading) {}

GOShading::GOShading(const GOShading& other, GOCloneStrategy& strategy)
    : GOElement(other, strategy),
      mShading(ShadingOf(strategy.CloneResource(other.mShading.Get()))) {}

GOShading::~GOShading() {
    mShading = nullptr;
}

const GOObjectKindSet& GOShading::GetKindSet() const {
    static const GOObjectKindSet kinds = GOElement::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

std::unique_ptr<GOObject> GOShading::Clone(GOCloneStrategy& strategy) const {
    return std::make_unique<GOShading>(*this, strategy);
}

// The shading step, the colour space step and the final visit each catch GException on their own,
// so a failure that the handler absorbs in one does not keep the next from running.
void GOShading::Process(GOVisitor& visitor) {
    GOProcessingStrategy& strategy = visitor.GetProcessingStrategy();
    if (strategy.WantsKinds(ShadingClipKinds()))
        ProcessClipState(visitor);
    ProcessSoftMask(visitor);
    bool replaced = false;
    try {
        // The strategy is asked about the first visit before IsSelected is tested, so it meets the
        // shading even on an unselected element.
        if (!mShading.IsNull() && strategy.FirstVisitOfResource(mShading.Get(), visitor) &&
            IsSelected()) {
            // Set before the replacement is fetched, so a failure halfway through still skips the
            // colour space step below.
            replaced = true;
            // The old shading stays alive through this handle until the translation is recorded.
            const GSharedObject<GOShadingResource> old = mShading;
            // Held in a handle because ShadingOf may throw; the replacement is then released and
            // mShading still points to the old shading.
            const GSharedObject<GOResource> replacement = strategy.ReplaceResource(old.Get());
            mShading = ShadingOf(replacement.Get());
            strategy.TranslateObject(old.Get(), mShading.Get(), false);
            strategy.Stop();
            NotifyChanged();
        }
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
    if (!replaced && strategy.WantsKinds(ShadingColorKinds()))
        ProcessColorSpace(visitor);
    try {
        visitor.VisitShading(this);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
}

void GOShading::ProcessColorSpace(GOVisitor& visitor) {
    try {
        GOProcessingStrategy& strategy = visitor.GetProcessingStrategy();
        if (!strategy.GetOfferFillColorSpaces())
            return;
        GOColorSpaceResource* space = GetColorSpace();
        if (!space || !strategy.FirstVisitOfResource(space, visitor))
            return;
        // Held: the space may lose its last other holder when the shading changes below.
        const GSharedObject<GOColorSpaceResource> held(space);
        const GSharedObject<GOResource> replacement = strategy.ReplaceResource(space);
        strategy.TranslateObject(space, replacement.Get(), false);
        // The translation is already recorded at this point; what follows concerns only this
        // element. A null replacement or one that is not a uniform space leaves the shading as it
        // is.
        if (!IsSelected() || replacement.IsNull() ||
            !replacement->GetKindSet().Intersects(GOObjectKindSet(GOUniformColorSpace::kKind)))
            return;
        auto* uniform = dynamic_cast<GOColorSpaceResource*>(replacement.Get());
        if (!uniform)
            return;
        // SetColorSpace may put a different resource into mShading. Holding the old one keeps it
        // alive for the comparison and for the translation, which is recorded only if the resource
        // really changed.
        const GSharedObject<GOShadingResource> old = mShading;
        SetColorSpace(uniform);
        if (mShading != old)
            strategy.TranslateObject(old.Get(), mShading.Get(), false);
        strategy.Stop();
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
}

// Works in stages: the shading's own box, then the matrices, then the clip if an edge is still
// infinite. A box with four finite edges is returned without being cut by the clip.
void GOShading::GetBBox(GRectBase<double>& box, int32_t space) {
    box = GRectBase<double>();
    if (mShading.IsNull())
        return;
    mShading->GetBBox(box);
    // A shading that paints nothing stays empty in every space.
    if (box.mX0 == 0 && box.mY0 == 0 && box.mX1 == 0 && box.mY1 == 0)
        return;
    const GMatrix matrix = GetMatrix();
    if (space == 1 || space == 2) {
        const GMatrix& walk =
            space == 1 ? GOContextStack::TopContentMatrix() : GOContextStack::TopPageMatrix();
        if (!HasInfiniteEdge(box)) {
            // The corners through both matrices at once: the box of the mapped corners.
            GMatrix both = matrix;
            both.Concat(walk);
            box.Transform(both);
        } else {
            box.Transform(matrix);
            box.Transform(walk);
        }
    } else {
        box.Transform(matrix);
    }
    GOClippingObject* clip = GetClipState();
    if (!HasInfiniteEdge(box) || clip == nullptr)
        return;
    GRectBase<double> clipBox;
    clip->GetBBox(clipBox, space);
    // Infinite edges give way to the clip's: x from minus to plus infinity against a clip of 0 to
    // 100 becomes 0 to 100. If the shading starts at x 200 instead, the result is 200 to 100,
    // which the test below turns into the empty box.
    box.mX0 = std::max(box.mX0, clipBox.mX0);
    box.mY0 = std::max(box.mY0, clipBox.mY0);
    box.mX1 = std::min(box.mX1, clipBox.mX1);
    box.mY1 = std::min(box.mY1, clipBox.mY1);
    // Not (x0 <= x1) so that a NaN edge counts as empty too.
    if (!(box.mX0 <= box.mX1) || !(box.mY0 <= box.mY1))
        box = GRectBase<double>();
    if (IsZeroBox(box))
        GetClipExtent(*clip, space, box, 0);
}

// Recurses through clipping groups and takes the box of each member that is not a group. The depth
// starts at 0, so groups are accepted at depths 0 to 255 and one at 256 throws; a plain clip at
// that depth is still measured.
void GOShading::GetClipExtent(GOClippingObject& clip, int32_t space, GRectBase<double>& box,
                              int32_t depth) {
    auto* group = clip.GetKindSet().Intersects(GOObjectKindSet(GOClippingGroup::kKind))
                      ? dynamic_cast<GOClippingGroup*>(&clip)
                      : nullptr;
    if (!group) {
        clip.GetBBox(box, space);
        return;
    }
    // A group that holds itself, or one nested past any real use, is damaged.
    if (depth >= kMaxShadingClipDepth)
        throw GOSimpleException(GAException::kGeneral);
    box = GRectBase<double>();
    for (int32_t i = 0; i < group->GetMemberCount(); ++i) {
        GRectBase<double> member;
        GetClipExtent(*group->GetMember(i), space, member, depth + 1);
        // Empty members are skipped so that their zeros cannot pull the union to the origin: (100,
        // 100, 200, 200) has to stay that and not become (0, 0, 200, 200).
        if (!IsZeroBox(member))
            box.Unite(member);
    }
}

bool GOShading::IntersectsQuad(const GQuad&) {
    return true;
}

GOShadingResource* GOShading::GetShadingResource() const {
    return mShading.Get();
}

GOResource* GOShading::GetResource() const {
    return mShading.Get();
}

// The cast comes before the assignment and the notification, so the owner hears only of a change
// that took place. Null is accepted and leaves the element without a shading.
void GOShading::SetResource(GOResource* resource) {
    mShading = ShadingOf(resource);
    NotifyChanged();
}

bool GOShading::SetColorSpace(GOColorSpaceResource* space) {
    if (mShading.IsNull())
        return false;
    GAShallowCloneStrategy shallow;
    // MakeUnique comes before the colour space is set, so that other holders of a shared shading
    // do not see the change.
    mShading = ShadingOf(mShading->MakeUnique(shallow));
    const bool adapted = mShading->SetColorSpace(space);
    // Sent even when the space was refused, because mShading may already have been exchanged
    // above.
    NotifyChanged();
    return adapted;
}

bool GOShading::GetColorAt(const GPointBase<double>& point, GOColorNValue& color, bool useNearest) {
    if (mShading.IsNull())
        return false;
    const GMatrix matrix = GetMatrix();
    // The cached inverse is reused only while all six entries match exactly; any change of the
    // element's matrix is noticed here, so nothing has to reset the cache.
    if (matrix.mA != mInverseOf.mA || matrix.mB != mInverseOf.mB || matrix.mC != mInverseOf.mC ||
        matrix.mD != mInverseOf.mD || matrix.mE != mInverseOf.mE || matrix.mF != mInverseOf.mF) {
        matrix.Inverted(mInverse);
        mInverseOf = matrix;
    }
    const GMatrix& inverse = mInverse;
    // Row vector convention, with mE and mF as the translation. For a matrix that scales by 2 and
    // moves x by 10, the inverse has mA 0.5 and mE -5, so x 30 maps to 30 * 0.5 - 5 = 10.
    const double x = point.mX * inverse.mA + point.mY * inverse.mC + inverse.mE;
    const double y = point.mX * inverse.mB + point.mY * inverse.mD + inverse.mF;
    return mShading->GetColorAt(x, y, color, useNearest);
}

GOColorSpaceResource* GOShading::GetColorSpace() const {
    return mShading.IsNull() ? nullptr : mShading->GetColorSpace();
}
