#pragma once

#include "core/geometry/GRectBase.h"
#include "core/memory/GNonCopyable.h"
#include "visitors/library/GOVComputerVisionImage.h"

#include <cstdint>

class GBuffer;
class GInStream;

// The way to the general services of a computer-vision engine (making engine images from image
// data, rendered pages and page regions), which this system does not contain.
// Every action that needs the engine asks IsAvailable first and leaves its work undone on false,
// which is all the built-in object answers. One object is installed for the whole process.
class GOVComputerVisionSupport : public GNonCopyable {
public:
    GOVComputerVisionSupport() = default;
    // The order of the virtual operations below is the hook's interface, which hosts build
    // against: keep it.
    virtual ~GOVComputerVisionSupport();
    virtual bool IsAvailable() const;
    // Slots 2 to 7 make engine images; each empties the handle first and leaves it empty when
    // it cannot. 2: from encoded bytes (the stored visual content; flags are the engine's).
    virtual void CreateImageFromData(GOVComputerVisionImageHandle& out, const GBuffer& bytes,
                                     int32_t flags);
    // 3: from encoded bytes cut to a pixel rectangle; not called by this system.
    virtual void CreateImageFromDataRegion(GOVComputerVisionImageHandle& out, const GBuffer& bytes,
                                           const GRectBase<int32_t>& region);
    // 4: from a rendered stream of RGB bytes, rows top first.
    virtual void CreateImageFromStream(GOVComputerVisionImageHandle& out, GInStream& stream,
                                       int32_t width, int32_t height);
    // 5: from a rendered stream cut to a pixel rectangle; not called by this system.
    virtual void CreateImageFromStreamRegion(GOVComputerVisionImageHandle& out, GInStream& stream,
                                             int32_t width, int32_t height,
                                             const GRectBase<int32_t>& region);
    // 6: from a raster of a page region (the grabbed piece of a page) and its area on the page.
    virtual void CreateImageFromRaster(GOVComputerVisionImageHandle& out, const GBuffer& raster,
                                       const GRectBase<double>& area);
    // 7: an empty image; not called by this system.
    virtual void CreateEmptyImage(GOVComputerVisionImageHandle& out);

    // The installed object; null before the visitor library installs the built-in one and after
    // its last end.
    static GOVComputerVisionSupport* Instance();
    // Takes ownership of the object (null empties the slot) and deletes the one installed
    // before it; installing the installed object again changes nothing.
    static void SetInstance(GOVComputerVisionSupport* hook);
};
