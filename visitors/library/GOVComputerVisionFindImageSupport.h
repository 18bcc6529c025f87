#pragma once

#include "core/memory/GNonCopyable.h"
#include "visitors/library/GOVComputerVisionImageFinder.h"

#include <cstdint>

// The way to the engine that finds a reference image on a page image, which this system does
// not contain.
// Every action that needs the engine asks IsAvailable first and leaves its work undone on false,
// which is all the built-in object answers. One object is installed for the whole process.
class GOVComputerVisionFindImageSupport : public GNonCopyable {
public:
    GOVComputerVisionFindImageSupport() = default;
    // The order of the virtual operations below is the hook's interface, which hosts build
    // against: keep it.
    virtual ~GOVComputerVisionFindImageSupport();
    virtual bool IsAvailable() const;
    // A new matcher for one visitor; empty when there is none.
    virtual void CreateMatcher(GOVComputerVisionImageFinderHandle& out);

    // The installed object; null before the visitor library installs the built-in one and after
    // its last end.
    static GOVComputerVisionFindImageSupport* Instance();
    // Takes ownership of the object (null empties the slot) and deletes the one installed
    // before it; installing the installed object again changes nothing.
    static void SetInstance(GOVComputerVisionFindImageSupport* hook);
};
