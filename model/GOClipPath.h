#pragma once

#include "core/geometry/GMatrix.h"
#include "model/GOClippingObject.h"
#include "model/resources/GOPathBase.h"

// A path used as a clip.
class GOClipPath : public GOClippingObject, public GOPathBase {
public:
    ~GOClipPath() override = default;

    // The geometry part reads the matrix; the clip path writes it, since a change also drops
    // the geometry's cached bounds.
    virtual void SetMatrix(const GMatrix& matrix) = 0;
};
