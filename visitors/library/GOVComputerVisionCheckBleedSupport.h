#pragma once

#include "core/geometry/GRectBase.h"
#include "core/memory/GNonCopyable.h"

#include <cstdint>

class GInStream;
template <typename T>
class GTable;

// The way to the engine that finds gaps in the bleed along the trim box, which this system does
// not contain.
// Every action that needs the engine asks IsAvailable first and leaves its work undone on false,
// which is all the built-in object answers. One object is installed for the whole process.
class GOVComputerVisionCheckBleedSupport : public GNonCopyable {
public:
    GOVComputerVisionCheckBleedSupport() = default;
    // The order of the virtual operations below is the hook's interface, which hosts build
    // against: keep it.
    virtual bool IsAvailable() const;
    virtual ~GOVComputerVisionCheckBleedSupport();
    // Looks at the grey preview of a strip along one trim edge (rows top first, the pixel
    // rectangle (0, 0, W, H)), side 0 left, 1 bottom, 2 right, 3 top, with the line of pixels
    // next to the trim edge as the reference (x0, y0, x1, y1), and appends the pixel rectangles
    // where bleed is missing and those to be left out. The tolerance and sensitivity are
    // fractions; both lists are empty at the call.
    virtual void CheckBleed(GInStream& preview, const GRectBase<int32_t>& pixels,
                            const GRectBase<int32_t>& referenceLine, int32_t side,
                            double whiteTolerance, double sensitivity,
                            GTable<GRectBase<int32_t>>& gaps,
                            GTable<GRectBase<int32_t>>& exclusions);

    // The installed object; null before the visitor library installs the built-in one and after
    // its last end.
    static GOVComputerVisionCheckBleedSupport* Instance();
    // Takes ownership of the object (null empties the slot) and deletes the one installed
    // before it; installing the installed object again changes nothing.
    static void SetInstance(GOVComputerVisionCheckBleedSupport* hook);
};
