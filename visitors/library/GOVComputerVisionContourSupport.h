#pragma once

#include "core/geometry/GRectBase.h"
#include "core/memory/GNonCopyable.h"
#include "visitors/library/GOVComputerVisionContour.h"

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
    // An empty contour in page units, or with imageMode one in the pixel grid of the rendered
    // page rectangle.
    virtual void CreateContour(GOVComputerVisionContourHandle& out, bool imageMode,
                               const GRectBase<double>& page);
    // Compares or combines contours for the bleed visitors, filling the record; the engine's
    // shared handle is taken by value and so released when the call ends.
    virtual int32_t Evaluate(GOVComputerVisionHandle engine,
                             const GOVComputerVisionContourHandle& first,
                             const GOVComputerVisionContourHandle& second,
                             const GOVComputerVisionContourHandle& third, GTable<double>& record);

    // The compound's polygons (curves are left out) as a new contour of the installed hook, in
    // page units; ask IsAvailable first.
    static GOVComputerVisionContourHandle ContourFromCompound(const GpgCompound& compound);
    // The same in the pixels of an image of width x height rendered over the page rectangle.
    static GOVComputerVisionContourHandle ImageContourFromCompound(const GpgCompound& compound,
                                                                   const GRectBase<double>& page,
                                                                   int32_t width, int32_t height);

    // The installed object; null before the visitor library installs the built-in one and after
    // its last end.
    static GOVComputerVisionContourSupport* Instance();
    // Takes ownership of the object (null empties the slot) and deletes the one installed
    // before it; installing the installed object again changes nothing.
    static void SetInstance(GOVComputerVisionContourSupport* hook);
};
