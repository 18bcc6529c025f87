#pragma once

#include "core/memory/GNonCopyable.h"
#include "visitors/library/GOVComputerVisionContour.h"
#include "visitors/library/GOVComputerVisionImage.h"

#include <cstdint>
#include <utility>

// The way to the engine that finds missing bleed around a contour, which this system does not
// contain.
// Every action that needs the engine asks IsAvailable first and leaves its work undone on false,
// which is all the built-in object answers. One object is installed for the whole process.
class GOVComputerVisionCheckBleedAroundContourSupport : public GNonCopyable {
public:
    GOVComputerVisionCheckBleedAroundContourSupport() = default;
    // The order of the virtual operations below is the hook's interface, which hosts build
    // against: keep it.
    virtual bool IsAvailable() const;
    virtual ~GOVComputerVisionCheckBleedAroundContourSupport();
    // The outcome code and the engine's result for the rendered image, the artwork and cut
    // contours the contour hook made, and the check's limits in pixels.
    virtual std::pair<int32_t, GOVComputerVisionHandle> CheckAroundContour(
        const GOVComputerVisionImageHandle& image, const GOVComputerVisionContourHandle& artwork,
        const GOVComputerVisionContourHandle& cut, double minimumPixels, double maximumPixels);

    // The installed object; null before the visitor library installs the built-in one and after
    // its last end.
    static GOVComputerVisionCheckBleedAroundContourSupport* Instance();
    // Takes ownership of the object (null empties the slot) and deletes the one installed
    // before it; installing the installed object again changes nothing.
    static void SetInstance(GOVComputerVisionCheckBleedAroundContourSupport* hook);
};
