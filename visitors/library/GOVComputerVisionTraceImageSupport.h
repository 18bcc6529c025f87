#pragma once

#include "core/memory/GNonCopyable.h"
#include "visitors/library/GOVComputerVisionImage.h"

#include <cstdint>
#include <map>

class GOPathSegments;
template <typename T>
class GTable;

// The way to the engine that traces images into paths, which this system does not contain.
// Every action that needs the engine asks IsAvailable first and leaves its work undone on false,
// which is all the built-in object answers. One object is installed for the whole process.
class GOVComputerVisionTraceImageSupport : public GNonCopyable {
public:
    GOVComputerVisionTraceImageSupport() = default;
    // The order of the virtual operations below is the hook's interface, which hosts build
    // against: keep it.
    virtual ~GOVComputerVisionTraceImageSupport();
    virtual bool IsAvailable() const;
    // Appends the outlines traced from the rendered image, in its pixels, one buffer per
    // outline, and enters into containedIn, for an outline nested in another, the index of the
    // outline that contains it. whiteTolerance: how far from white a pixel may be and still count
    // as background; curveTolerance: the tolerance of the curve fit; externalOnly: outer
    // outlines only; invert: the unprinted area is traced instead of the printed one.
    virtual void TraceImage(const GOVComputerVisionImageHandle& image, double whiteTolerance,
                            double curveTolerance, bool externalOnly, bool invert,
                            GTable<GOPathSegments>& paths, std::map<int32_t, int32_t>& containedIn);

    // The installed object; null before the visitor library installs the built-in one and after
    // its last end.
    static GOVComputerVisionTraceImageSupport* Instance();
    // Takes ownership of the object (null empties the slot) and deletes the one installed
    // before it; installing the installed object again changes nothing.
    static void SetInstance(GOVComputerVisionTraceImageSupport* hook);
};
