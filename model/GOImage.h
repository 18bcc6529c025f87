#pragma once

#include "model/GOImageInterface.h"
#include "model/GOXObject.h"

// A placed image XObject.
class GOImage : public GOImageInterface, public GOXObject {
public:
    ~GOImage() override = default;
};
