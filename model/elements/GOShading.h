#pragma once

#include "core/geometry/GPointBase.h"
#include "core/memory/GSharedObject.h"
#include "model/elements/GOElement.h"

#include <cstdint>
#include <memory>

class GOColorNValue;
class GOColorSpaceResource;
class GOResource;
class GOShadingResource;

// A shading painted with the shading operator over the current clip. Visitors may replace the
// shading, or only its colour space; an unbounded shading takes its box from the clip.
class GOShading : public GOElement {
public:
    static constexpr int32_t kKind = 23;

    // A default element part and the shading (a reference taken; null accepted).
    explicit GOShading(GOShadingResource* shading);
    // The element part copied with the strategy, the shading the strategy's copy of the other's.
    GOShading(const GOShading& other, GOCloneStrategy& strategy);
    ~GOShading() override;

    // The element's kinds and 23.
    const GOObjectKindSet& GetKindSet() const override;
    std::unique_ptr<GOObject> Clone(GOCloneStrategy& strategy) const override;
    // The clip state when the strategy wants clipping kinds, the soft mask, then a replacement
    // of the shading on a selected element (the owner is told), or else the colour space when
    // the strategy wants colour-space or pattern kinds; VisitShading last.
    void Process(GOVisitor& visitor) override;
    // The shading's box in the space (0 the element's content space, 1 through the walk's
    // content matrix, 2 through its page matrix). Where the shading is unbounded, the box is cut
    // by the clip's box, and falls back to the clip's own extent when nothing is left; without
    // a clip it stays unbounded. A shading that paints nothing gives the empty box.
    void GetBBox(GRectBase<double>& box, int32_t space) override;
    // True: once the box test of HitTest lets an outline through, a shading counts as hit.
    bool IntersectsQuad(const GQuad& quad) override;
    // With the strategy offering fill colour spaces: the shading's space through the
    // strategy's first visit. A registered replacement is recorded for the walk in every case;
    // on a selected element a uniform replacement also becomes the shading's space (the
    // shading made the element's own first, that change recorded as well).
    virtual void ProcessColorSpace(GOVisitor& visitor);
    virtual GOShadingResource* GetShadingResource() const;
    virtual GOResource* GetResource() const;
    // The new resource gains its reference before the old one loses its own; the owner is told.
    // A resource that is no shading raises GOSimpleException 1111008 and changes nothing.
    virtual void SetResource(GOResource* resource);
    // Makes the shading the element's own when others share it (kept even when the answer is
    // false), sets its colour space and tells the owner. The answer is the shading's: false when
    // its functions cannot serve the space's component count. False without a shading.
    virtual bool SetColorSpace(GOColorSpaceResource* space);
    // The shading's colour at a point of the element's content space, mapped through the inverse
    // of the element's matrix (a singular matrix counts as the identity).
    virtual bool GetColorAt(const GPointBase<double>& point, GOColorNValue& color, bool useNearest);

    // The shading's colour space; null without a shading. Borrowed.
    GOColorSpaceResource* GetColorSpace() const;

protected:
    // A default element part without a shading, for subclasses that set it later.
    GOShading() = default;

private:
    // The clip's box; for a clipping group the union of its members' non-empty boxes.
    static void GetClipExtent(GOClippingObject& clip, int32_t space, GRectBase<double>& box,
                              int32_t depth);

    GSharedObject<GOShadingResource> mShading;
    // The inverse of the matrix it was last made from: colour lookups come in long runs under
    // one matrix.
    GMatrix mInverseOf{0, 0, 0, 0, 0, 0};
    GMatrix mInverse;
};
