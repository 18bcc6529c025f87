#pragma once

#include "core/geometry/GMatrix.h"

// The geometry part of a path or a path used as a clip: its sub-paths.
class GOPathBase {
public:
    virtual ~GOPathBase() = default;

    // The matrix of the path or clip path that owns the geometry.
    virtual GMatrix GetMatrix() const = 0;
};
