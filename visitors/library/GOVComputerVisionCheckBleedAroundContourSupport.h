#pragma once

#include "core/geometry/GRectBase.h"
#include "core/memory/GNonCopyable.h"
#include "visitors/library/GOVComputerVisionImage.h"

#include <cstdint>

class CVContourSet;
class GInStream;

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
    // Looks at the grey preview of a region (the pixel rectangle) between the inner and the
    // outer contour (and the extra one when given), all in the region's pixels; an image put in
    // result means bleed is missing in the region, drawn in the highlight colour over the
    // background grey.
    virtual void DetectMissingBleed(GOVComputerVisionImageHandle& result, GInStream& preview,
                                    const GRectBase<int32_t>& pixels, const CVContourSet* inner,
                                    const CVContourSet* outer, const CVContourSet* extra,
                                    int32_t offset, int32_t innerOffset, int32_t minimumSize,
                                    double whiteTolerance, double highlightRed,
                                    double highlightGreen, double highlightBlue, double background0,
                                    double background1, double background2);

    // The installed object; null before the visitor library installs the built-in one and after
    // its last end.
    static GOVComputerVisionCheckBleedAroundContourSupport* Instance();
    // Takes ownership of the object (null empties the slot) and deletes the one installed
    // before it; installing the installed object again changes nothing.
    static void SetInstance(GOVComputerVisionCheckBleedAroundContourSupport* hook);
};
