#pragma once

#include "core/geometry/GRectBase.h"
#include "core/memory/GRefCount.h"
#include "model/content/GOContentObject.h"

#include <cstdint>

class GQuad;

// The clip of an element: a clip path, a clip text or a group of clips. A content object that
// is also a counted value, since the graphics states of many elements share one clip; whoever
// changes a shared clip asks MakeUnique for a copy of its own first.
//
// Subclasses that override one IntersectsQuad bring the other into scope with a using
// declaration, or the override hides it.
class GOClippingObject : public GOContentObject, public GRefCount {
public:
    static constexpr int32_t kKind = 47;

    GOClippingObject() = default;
    // Takes over the content-object part of the object.
    explicit GOClippingObject(const GOContentObject& object) : GOContentObject(object) {}
    // The content-object part cloned with the strategy, for the copies that Clone makes.
    GOClippingObject(const GOClippingObject& other, GOCloneStrategy& strategy)
        : GOContentObject(other, strategy) {}
    GOClippingObject(const GOClippingObject& other) = default;
    ~GOClippingObject() override = default;

    // The content object's kinds and 47.
    const GOObjectKindSet& GetKindSet() const override;

    // Whether the clip is none, this very object, or (for groups) one of the members.
    virtual bool Contains(const GOClippingObject* clip) const = 0;
    // This object while fewer than two holders share it; otherwise a copy sharing its clip
    // states and resources, made with an empty shallow strategy, which nobody holds yet: the
    // caller stores it in place of this one and releases this one.
    virtual GOClippingObject* MakeUnique();
    // Whether the clipped area meets the quadrilateral; the flag asks clip texts to count the
    // filled glyph outlines.
    virtual bool IntersectsQuad(const GQuad& quad, bool fill) = 0;
    // The test without the fill flag.
    virtual bool IntersectsQuad(const GQuad& quad);
    // Whether the quadrilateral (in the coordinates of the content that holds the clipped
    // object) meets the area the clip lets through, precisely: a clip path filled by its own
    // rule, a clip text's filled glyphs, every member of a group (an empty group always does),
    // any member of a text group. Other clips never do.
    virtual bool MeetsPolygon(const GQuad& quad);
    // Whether a clip path or clip text takes part.
    virtual bool HasClips() const = 0;
    // Whether a clip text takes part.
    virtual bool ContainsText() const = 0;
    // The clipped area in the spaces of GOElement::GetBBox.
    virtual void GetBBox(GRectBase<double>& box, int32_t space) = 0;
};
