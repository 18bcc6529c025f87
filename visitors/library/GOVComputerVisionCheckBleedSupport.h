#pragma once

#include "core/geometry/GRectBase.h"
#include "core/memory/GNonCopyable.h"

#include <cstdint>

class GInStream;
template <typename T>
class GTable;

// The way to the engine that finds gaps in the bleed along the trim box, which this system does
// not contain.
// Every action that needs the engine asks IsAvailable first and leaves its work undone on false,
// which is all the built-in object answers. One object is installed for the whole process.
class GOVComputerVisionCheckBleedSupport : public GNonCopyable {
public:
    GOVComputerVisionCheckBleedSupport() = default;
    // The order of the virtual operations below is the hook's interface, which hosts build
    // against: keep it.
    virtual bool IsAvailable() const;
    virtual ~GOVComputerVisionCheckBleedSupport();
    // Looks at a rendered preview of the page (rows top first, width x height pixels over the
    // page rectangle, trim box inside it) and appends the areas without bleed and those with too
    // little.
    virtual void CheckBleed(GInStream& preview, int32_t width, int32_t height,
                            const GRectBase<double>& page, const GRectBase<double>& trimBox,
                            GTable<GRectBase<double>>& missing, GTable<GRectBase<double>>& thin);

    // The installed object; null before the visitor library installs the built-in one and after
    // its last end.
    static GOVComputerVisionCheckBleedSupport* Instance();
    // Takes ownership of the object (null empties the slot) and deletes the one installed
    // before it; installing the installed object again changes nothing.
    static void SetInstance(GOVComputerVisionCheckBleedSupport* hook);
};
