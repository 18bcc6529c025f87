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

    // The painted bounds of the path: the tight bounds of every sub-path under the path's
    // matrix, grown by half the line width as the matrix maps it when the path is stroked.
    virtual GRectBase<double> GetPathBBox(const GOPath& path);

    // Deletes the installed object and installs this one (null clears).
    static void Install(GOPathSupport* support);
    // Null before the model's start and after its end.
    static GOPathSupport* Installed();
};
