#pragma once

#include "model/GOObject.h"

// A document of the model.
class GODocument : public GOObject {
public:
    ~GODocument() override = default;
};
