#pragma once

#include "model/GOObject.h"

// An optional-content group.
class GOOCGroup : public GOObject {
public:
    ~GOOCGroup() override = default;
};
