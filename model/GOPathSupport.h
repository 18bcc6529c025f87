#pragma once

#include "core/geometry/GRectBase.h"

class GOPath;

// The hook through which model paths ask for geometry: the model's start installs this base,
// and a geometry layer started later may install a richer one in its place.
class GOPathSupport {
public:
    GOPathSupport() = default;
    GOPathSupport(const GOPathSupport&) = delete;
    GOPathSupport& operator=(const GOPathSupport&) = delete;
    virtual ~GOPathSupport();

    // The painted bounds of the path. The base needs the path's subpaths, which the model does
    // not have yet: it raises GOSimpleException 1121015 rather than answer an empty box.
    virtual GRectBase<double> GetPathBBox(const GOPath& path);

    // Deletes the installed object and installs this one (null clears).
    static void Install(GOPathSupport* support);
    // Null before the model's start and after its end.
    static GOPathSupport* Installed();
};
