#pragma once

#include "core/geometry/GRectBase.h"
#include "model/resources/GOResource.h"
#include "pdf/objects/GAObject.h"

#include <cstdint>
#include <memory>

class GOColorNValue;
class GOColorSpaceResource;
class GOShadingImp;

// The resource of a shading dictionary or stream: a thin shell over the implementation that its
// "ShadingType" chooses (1 function-based, 2 axial, 3 radial, 4 and 5 triangle meshes, 6 and 7
// patch meshes), to which every shading question goes. A shading of any other type has no
// implementation and paints nothing: type 0, no colour anywhere, no colour space, the empty
// box, and a colour space cannot be set. The mesh shadings (4 to 7) must be streams.
class GOShadingResource : public GOResource {
public:
    static constexpr int32_t kKind = 42;

    // The implementation built from the object. Anything but a dictionary or stream raises
    // GAExWrongObjectType; a missing or non-numeric "ShadingType" fails in the object layer.
    explicit GOShadingResource(const GAObject& object);
    ~GOShadingResource() override;

    // The resource kinds and 42.
    const GOObjectKindSet& GetKindSet() const override;
    // A copy of the object made with the strategy's object-layer strategy into its target
    // document, its implementation built on the copy, registered with the object factory.
    GOResource* CloneResource(GOCloneStrategy& strategy) const override;
    // VisitShadingResource, then the colour space through the strategy's first visit; when a
    // replacement is registered for the space, the strategy's replacement of this shading is
    // registered as this shading's. Each stage hands its failures to the visitor's handler.
    void Process(GOVisitor& visitor) override;
    const GAObject& GetPDFObject() const override { return mObject; }
    GAObject& GetPDFObject() override { return mObject; }
    // The object factory's shading resource for the object. Borrowed.
    GOResource* CreateFromObject(const GAObject& object) override;
    // Builds a new implementation on the object; a failure leaves the shading as it was.
    void SetPDFObject(const GAObject& object) override;

    // 0 without an implementation.
    virtual int32_t GetShadingType() const;
    // The colour at a point of the shading's space (see GOShadingImp::GetColorAt).
    // Final, so that the element's lookups reach the implementation in one call.
    virtual bool GetColorAt(double x, double y, GOColorNValue& color, bool useNearest) final;
    // Read once through the object factory and kept; null without an implementation. Borrowed.
    virtual GOColorSpaceResource* GetColorSpace();
    // The implementation's setter (functions adapted to another component count, or false).
    virtual bool SetColorSpace(GOColorSpaceResource* space);
    // The implementation's box, unbounded sides infinite; answers the rectangle.
    virtual GRectBase<double>& GetBBox(GRectBase<double>& box);
    // The lightest and the darkest colour of the space; untouched without an implementation.
    virtual void GetEndColors(GOColorNValue& first, GOColorNValue& second);

    // Null for a type outside 1 to 7. Borrowed.
    GOShadingImp* GetImplementation() const { return mImplementation.get(); }

protected:
    // Over no object and without an implementation, for the stand-ins of subclasses.
    GOShadingResource();

private:
    // The copy's object made with the strategy, the implementation built on it.
    GOShadingResource(const GOShadingResource& source, GOCloneStrategy& strategy);

    static std::unique_ptr<GOShadingImp> MakeImplementation(const GAObject& object);

    GAObject mObject;
    std::unique_ptr<GOShadingImp> mImplementation;
};
