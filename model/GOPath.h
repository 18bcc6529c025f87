#pragma once

#include "model/GOElement.h"
#include "model/resources/GOPathBase.h"

// A path element: its sub-paths painted with its graphics state.
class GOPath : public GOElement, public GOPathBase {
public:
    ~GOPath() override = default;
};
