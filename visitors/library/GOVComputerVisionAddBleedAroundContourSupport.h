#pragma once

#include "core/memory/GNonCopyable.h"
#include "visitors/library/GOVComputerVisionContour.h"

#include <cstdint>

class GBuffer;
class GInStream;
class GOVisitorBase;
template <typename T>
class GTable;

// The way to the engine that extends artwork into bleed around a contour, which this system
// does not contain.
// Every action that needs the engine asks IsAvailable first and leaves its work undone on false,
// which is all the built-in object answers. One object is installed for the whole process.
class GOVComputerVisionAddBleedAroundContourSupport : public GNonCopyable {
public:
    GOVComputerVisionAddBleedAroundContourSupport() = default;
    // The order of the virtual operations below is the hook's interface, which hosts build
    // against: keep it.
    virtual bool IsAvailable() const;
    virtual ~GOVComputerVisionAddBleedAroundContourSupport();
    // Extends the rendered page image (its colour type and component count) into the bleed
    // between the artwork contour and the cut contour, bleed pixels wide, into output; the
    // visitor's settings ride along. True: done, and the tables hold, per new pixel, its index
    // and the column and row of the pixel it was taken from.
    virtual bool ExtendAroundContour(GInStream& image, int32_t colorType, int32_t components,
                                     GBuffer& output, const GOVComputerVisionContourHandle& artwork,
                                     const GOVComputerVisionContourHandle& cut, int32_t bleedPixels,
                                     const GOVisitorBase& settings, GTable<int64_t>& targets,
                                     GTable<int32_t>& sourceColumns, GTable<int32_t>& sourceRows);

    // The installed object; null before the visitor library installs the built-in one and after
    // its last end.
    static GOVComputerVisionAddBleedAroundContourSupport* Instance();
    // Takes ownership of the object (null empties the slot) and deletes the one installed
    // before it; installing the installed object again changes nothing.
    static void SetInstance(GOVComputerVisionAddBleedAroundContourSupport* hook);
};
