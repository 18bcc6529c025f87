#pragma once

#include "core/geometry/GMatrix.h"

// The glyph-run part of a text or a text used as a clip.
class GOTextBase {
public:
    virtual ~GOTextBase() = default;

    // The matrix of the object that carries the run.
    virtual GMatrix GetMatrix() const = 0;
    virtual void SetMatrix(const GMatrix& matrix) = 0;
};
