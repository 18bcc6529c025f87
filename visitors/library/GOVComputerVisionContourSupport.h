#pragma once

#include "core/geometry/GRectBase.h"
#include "core/memory/GNonCopyable.h"
#include "visitors/library/CVContourSet.h"
#include "visitors/library/GOVComputerVisionObject.h"

#include <cstdint>

class GpgCompound;
template <typename T>
class GTable;

// The way to the engine's contours, made from path compounds of the document model, which this
// system does not contain.
// Every action that needs the engine asks IsAvailable first and leaves its work undone on false,
// which is all the built-in object answers. One object is installed for the whole process.
class GOVComputerVisionContourSupport : public GNonCopyable {
public:
    GOVComputerVisionContourSupport() = default;
    // The order of the virtual operations below is the hook's interface, which hosts build
    // against: keep it.
    virtual ~GOVComputerVisionContourSupport();
    virtual bool IsAvailable() const;
    // A new, empty contour set in out (flags 0 for every caller); the built-in object makes
    // none.
    virtual void CreateContours(CVContourSetHandle& out, int32_t flags);
    // Continues the object contours between the inner and the bleed contours into result; the
    // status handle is taken by value and so released when the call ends.
    virtual bool ComputeExtension(GOVComputerVisionHandle status, const CVContourSet* inner,
                                  const CVContourSet* bleed, const CVContourSet* object,
                                  CVContourSet* result);

    // The compound's polygons (curves are left out) as a new set of the installed hook, points
    // unchanged; null when the hook makes no set. Ask IsAvailable first.
    static CVContourSetHandle ContourFromCompound(const GpgCompound& compound);
    // The same in the pixels of an image of width x height rendered over the region box.
    static CVContourSetHandle ImageContourFromCompound(const GpgCompound& compound,
                                                       const GRectBase<double>& region,
                                                       int32_t width, int32_t height);

    // The installed object; null before the visitor library installs the built-in one and after
    // its last end.
    static GOVComputerVisionContourSupport* Instance();
    // Takes ownership of the object (null empties the slot) and deletes the one installed
    // before it; installing the installed object again changes nothing.
    static void SetInstance(GOVComputerVisionContourSupport* hook);
};
