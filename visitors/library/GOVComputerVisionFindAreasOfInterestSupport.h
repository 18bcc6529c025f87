#pragma once

#include "core/geometry/GRectBase.h"
#include "core/memory/GNonCopyable.h"
#include "visitors/library/GOVComputerVisionImage.h"

#include <cstdint>

template <typename T>
class GTable;

// The way to the engine that finds the areas of a page image worth searching, which this system
// does not contain.
// Every action that needs the engine asks IsAvailable first and leaves its work undone on false,
// which is all the built-in object answers. One object is installed for the whole process.
class GOVComputerVisionFindAreasOfInterestSupport : public GNonCopyable {
public:
    GOVComputerVisionFindAreasOfInterestSupport() = default;
    // The order of the virtual operations below is the hook's interface, which hosts build
    // against: keep it.
    virtual bool IsAvailable() const;
    virtual ~GOVComputerVisionFindAreasOfInterestSupport();
    // Appends the areas of the page image (pixels) worth searching.
    virtual void FindAreasOfInterest(const GOVComputerVisionImageHandle& image,
                                     GTable<GRectBase<double>>& areas);

    // The installed object; null before the visitor library installs the built-in one and after
    // its last end.
    static GOVComputerVisionFindAreasOfInterestSupport* Instance();
    // Takes ownership of the object (null empties the slot) and deletes the one installed
    // before it; installing the installed object again changes nothing.
    static void SetInstance(GOVComputerVisionFindAreasOfInterestSupport* hook);
};
