#pragma once

#include "core/memory/GNonCopyable.h"

// The way to the engine that finds the areas of a page image worth searching, which this system
// does not contain.
// Every action that needs the engine asks IsAvailable first and leaves its work undone on false,
// which is all the built-in object answers. One object is installed for the whole process.
class GOVComputerVisionFindAreasOfInterestSupport : public GNonCopyable {
public:
    GOVComputerVisionFindAreasOfInterestSupport() = default;
    virtual ~GOVComputerVisionFindAreasOfInterestSupport();

    virtual bool IsAvailable() const;

    // The installed object; null before the visitor library installs the built-in one and after
    // its last end.
    static GOVComputerVisionFindAreasOfInterestSupport* Instance();
    // Takes ownership of the object (null empties the slot) and deletes the one installed
    // before it; installing the installed object again changes nothing.
    static void SetInstance(GOVComputerVisionFindAreasOfInterestSupport* hook);
};
