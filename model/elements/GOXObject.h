#pragma once

#include "core/memory/GSharedObject.h"
#include "model/elements/GOElement.h"

#include <cstdint>
#include <memory>

class GODocument;
class GOResource;
class GOXObjectResource;

// The element of a Do operator: paints an XObject resource. Forms, PostScript XObjects and
// images have classes of their own; this one stands for any other XObject. It passes its clip
// state to visitors, lets the visitor's strategy replace its resource and answers hit tests by
// its box.
class GOXObject : public GOElement {
public:
    static constexpr int32_t kKind = 27;

    // A default element part over a new XObject of the document, entered with the factory.
    explicit GOXObject(GODocument& document);
    // A default element part over the resource (a reference taken; null accepted).
    explicit GOXObject(GOResource* resource);
    // The element part copied with the strategy, the resource the strategy's copy of the other's.
    GOXObject(const GOXObject& other, GOCloneStrategy& strategy);
    ~GOXObject() override;

    // The element's kinds and 27.
    const GOObjectKindSet& GetKindSet() const override;
    std::unique_ptr<GOObject> Clone(GOCloneStrategy& strategy) const override;
    // The clip state when the strategy wants clipping kinds, a replacement of the resource on a
    // selected element (the owner is not told), then VisitXObject. The soft mask is not
    // processed.
    void Process(GOVisitor& visitor) override;
    // The empty box (0, 0, 0, 0) in every space.
    void GetBBox(GRectBase<double>& box, int32_t space) override;
    // The box inside the outline, or the closed outline crossing or touching the box; else the
    // clip state's test, and false without one.
    bool IntersectsQuad(const GQuad& quad) override;
    virtual GOXObjectResource* GetXObjectResource() const;
    virtual GOResource* GetResource() const;
    // The new resource gains its reference before the old one loses its own; the owner is told.
    virtual void SetResource(GOResource* resource);

    // Removes StructParent from the XObject's stream, first making the resource the element's
    // own when it is shared. False, with nothing changed, when the stream has none.
    bool RemoveStructParent();

protected:
    // A default element part without a resource, for subclasses that set it later.
    GOXObject() = default;
    // The clip state and the replacement of Process; subclasses call their own visit after it.
    void ProcessResource(GOVisitor& visitor);
    // Exchanges the resource without telling the owner (a reference taken, the old one
    // released).
    void AssignResource(GOResource* resource) { mResource = resource; }

private:
    GSharedObject<GOResource> mResource;
};
