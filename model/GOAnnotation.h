#pragma once

#include "core/geometry/GRectBase.h"
#include "model/GOObject.h"

class GOPage;

// An annotation of a page.
class GOAnnotation : public GOObject {
public:
    ~GOAnnotation() override = default;

    // The annotation's rectangle on the page, left <= right and bottom <= top.
    virtual void GetRect(GRectBase<double>& rect) = 0;
    // The page the annotation is on; null for one on no page.
    virtual GOPage* GetPage() const { return nullptr; }
};
