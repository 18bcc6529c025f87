#pragma once

#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "model/content/GOContentObject.h"

#include <cstdint>

// A content object that paints: path, text, shading, image or XObject.
class GOElement : public GOContentObject {
public:
    ~GOElement() override = default;

    // The painted extent: space 0 in the element's own coordinates, 1 mapped through the
    // content matrix of the walk, 2 through its page matrix.
    virtual void GetBBox(GRectBase<double>& box, int32_t space) = 0;
    virtual void SetMatrix(const GMatrix& matrix) = 0;
    virtual GMatrix GetMatrix() const = 0;
};
