#pragma once

#include "model/GOObject.h"

// An annotation of a page.
class GOAnnotation : public GOObject {
public:
    ~GOAnnotation() override = default;
};
