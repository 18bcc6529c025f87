#pragma once

#include "core/geometry/GRectBase.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GNonCopyable.h"
#include "visitors/library/GOVComputerVisionImage.h"

#include <cstdint>

class CVContourSet;
class GInStream;
template <typename T>
class GTable;

// The way to the engine that extends artwork into bleed around a contour, which this system
// does not contain.
// Every action that needs the engine asks IsAvailable first and leaves its work undone on false,
// which is all the built-in object answers. One object is installed for the whole process.
class GOVComputerVisionAddBleedAroundContourSupport : public GNonCopyable {
public:
    // The colour models of the extension: gray, RGB, CMYK, and CMYK with the spot colours.
    enum ColorSpace : int32_t { kGray = 0, kRGB = 1, kCMYK = 2, kCMYKAndSpots = 3 };

    GOVComputerVisionAddBleedAroundContourSupport() = default;
    // The order of the virtual operations below is the hook's interface, which hosts build
    // against: keep it.
    virtual bool IsAvailable() const;
    virtual ~GOVComputerVisionAddBleedAroundContourSupport();
    // Extends the colour image of a region (colour model 0 to 3, its channel count, the pixel
    // rectangle) from the inner contour out to the outer one, at most margin pixels; true when
    // the image, its mask and the indices of the channels used were made.
    virtual bool ExtendBleedImage(GInStream& colors, int32_t colorModel, int32_t channels,
                                  const GRectBase<int32_t>& pixels, const CVContourSet* inner,
                                  const CVContourSet* outer, int32_t margin, double whiteTolerance,
                                  GOVComputerVisionImageHandle& image,
                                  GOVComputerVisionImageHandle& mask,
                                  GTable<int32_t>& channelIndices);

    // The installed object; null before the visitor library installs the built-in one and after
    // its last end.
    static GOVComputerVisionAddBleedAroundContourSupport* Instance();
    // Takes ownership of the object (null empties the slot) and deletes the one installed
    // before it; installing the installed object again changes nothing.
    static void SetInstance(GOVComputerVisionAddBleedAroundContourSupport* hook);
};

QZV_VALUE_TYPE_CODE(1068, GOVComputerVisionAddBleedAroundContourSupport::ColorSpace);
