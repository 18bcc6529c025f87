#pragma once

#include "core/memory/GNonCopyable.h"
#include "visitors/library/GOVComputerVisionImage.h"

#include <cstdint>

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
    // path.
    virtual void TraceImage(const GOVComputerVisionImageHandle& image,
                            GTable<GOPathSegments>& paths);

    // The installed object; null before the visitor library installs the built-in one and after
    // its last end.
    static GOVComputerVisionTraceImageSupport* Instance();
    // Takes ownership of the object (null empties the slot) and deletes the one installed
    // before it; installing the installed object again changes nothing.
    static void SetInstance(GOVComputerVisionTraceImageSupport* hook);
};
