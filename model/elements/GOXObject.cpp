/*
 * Implements a page element that holds a shared resource, takes it through a visitor's walk and
 * answers hit tests against a quad. During a walk the resource is handled before the element
 * itself is visited, so the visitor already sees a replaced resource. Changes made through
 * SetResource notify the element, while a replacement during a walk is recorded with the
 * processing strategy instead.
 */
#include "model/elements/GOXObject.h"

#include "core/geometry/GQuad.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "core/text/GName.h"
#include "model/GOCloneStrategy.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategy.h"
#include "model/GOVisitor.h"
#include "model/resources/GOXObjectResource.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAShallowCloneStrategy.h"

#include <algorithm>

namespace {

// ProcessResource walks the clip state only when the strategy wants at least one of these kinds.
const GOObjectKindSet& XObjectClipKinds() {
    static const GOObjectKindSet kinds = GOObjectKindSet(22) | GOObjectKindSet(26) |
                                         GOObjectKindSet(47) | GOObjectKindSet(48) |
                                         GOObjectKindSet(49);
    return kinds;
}

// Whether the segment from a to b meets the closed rectangle (Liang-Barsky clipping).
bool XObjectSegmentMeetsBox(const GPointBase<double>& a, const GPointBase<double>& b,
                            const GRectBase<double>& box) {
    // t0 and t1 bound the part of the segment still inside, as fractions of the way from a to b.
    // From (-5, 5) to (15, 5) against the box 0 to 10 in both directions, the left edge raises t0
    // to 0.25 and the right edge lowers t1 to 0.75, so they meet.
    double t0 = 0;
    double t1 = 1;
    const double dx = b.mX - a.mX;
    const double dy = b.mY - a.mY;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.mX - box.mX0, box.mX1 - a.mX, a.mY - box.mY0, box.mY1 - a.mY};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge, and dividing would be by zero; only the side it
        // lies on counts. A segment of length zero takes this branch four times and so becomes a
        // point-in-box test.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

} // namespace

GOXObject::GOXObject(GODocument& document) {
    GSharedObject<GOResource> created(new GOXObjectResource(document));
    GOObjectFactory::Instance()->RegisterResource(created.Get());
    mResource = created;
}

GOXObject::GOXObject(GOResource* resource) : mResource(resource) {}

GOXObject::GOXObject(const GOXObject& other, GOCloneStrategy& strategy)
    : GOElement(other, strategy), mResource(strategy.CloneResource(other.mResource.Get())) {}

GOXObject::~GOXObject() = default;

const GOObjectKindSet& GOXObject::GetKindSet() const {
    static const GOObjectKindSet kinds = GOElement::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

std::unique_ptr<GOObject> GOXObject::Clone(GOCloneStrategy& strategy) const {
    return std::make_unique<GOXObject>(*this, strategy);
}

void GOXObject::ProcessResource(GOVisitor& visitor) {
    GOProcessingStrategy& strategy = visitor.GetProcessingStrategy();
    if (strategy.WantsKinds(XObjectClipKinds()))
        ProcessClipState(visitor);
    if (mResource.IsNull())
        return;
    // FirstVisitOfResource comes first in the condition, so the resource is visited even for an
    // unselected element; only the replacement depends on the selection.
    if (strategy.FirstVisitOfResource(mResource.Get(), visitor) && IsSelected()) {
        // The old resource stays alive through this handle until the translation is recorded.
        const GSharedObject<GOResource> old = mResource;
        mResource = strategy.ReplaceResource(old.Get());
        strategy.TranslateObject(old.Get(), mResource.Get(), false);
        strategy.Stop();
    }
}

void GOXObject::Process(GOVisitor& visitor) {
    ProcessResource(visitor);
    // Only a GException from the visitor's callback reaches the handler; whatever ProcessResource
    // throws goes to the caller.
    try {
        visitor.VisitXObject(this);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
}

// With this empty box, IntersectsQuad tests the single point (0, 0) before it turns to the clip.
void GOXObject::GetBBox(GRectBase<double>& box, int32_t) {
    box = GRectBase<double>(0, 0, 0, 0);
}

bool GOXObject::IntersectsQuad(const GQuad& quad) {
    GRectBase<double> box;
    GetBBox(box, 0);
    const GPointBase<double> corners[4] = {
        {box.mX0, box.mY0}, {box.mX1, box.mY0}, {box.mX1, box.mY1}, {box.mX0, box.mY1}};
    if (std::all_of(std::begin(corners), std::end(corners),
                    [&](const GPointBase<double>& corner) { return quad.Contains(corner); }))
        return true;
    // Catches partial overlap and also a quad lying wholly inside the box, whose sides then meet
    // it. The modulo closes the outline from point 3 back to point 0.
    for (int i = 0; i < 4; ++i)
        if (XObjectSegmentMeetsBox(quad.mPoints[i], quad.mPoints[(i + 1) % 4], box))
            return true;
    // The clip is asked only after the box has missed, so it can add a hit but never take one
    // away.
    if (GOClippingObject* clip = GetClipState())
        return clip->IntersectsQuad(quad);
    return false;
}

GOXObjectResource* GOXObject::GetXObjectResource() const {
    return dynamic_cast<GOXObjectResource*>(mResource.Get());
}

GOResource* GOXObject::GetResource() const {
    return mResource.Get();
}

void GOXObject::SetResource(GOResource* resource) {
    mResource = resource;
    NotifyChanged();
}

bool GOXObject::RemoveStructParent() {
    GOXObjectResource* resource = GetXObjectResource();
    // Tested first, so that without the key no new resource is made and no change is notified.
    if (resource == nullptr || !resource->GetStream().GetDict().HasKey(GName("StructParent")))
        return false;
    GAShallowCloneStrategy shallow;
    SetResource(resource->MakeUnique(shallow));
    // Fetched again because SetResource has installed the result of MakeUnique; the local pointer
    // still names the earlier resource, which this element may no longer keep alive.
    GetXObjectResource()->RemoveStructParent();
    return true;
}
