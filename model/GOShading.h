#pragma once

#include "model/GOElement.h"

// A shading painted with the shading operator.
class GOShading : public GOElement {
public:
    ~GOShading() override = default;
};
