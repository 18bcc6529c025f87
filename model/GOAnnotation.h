#pragma once

#include "core/geometry/GRectBase.h"
#include "model/GOObject.h"

// An annotation of a page.
class GOAnnotation : public GOObject {
public:
    ~GOAnnotation() override = default;

    // The annotation's rectangle on the page, left <= right and bottom <= top.
    virtual void GetRect(GRectBase<double>& rect) = 0;
};
