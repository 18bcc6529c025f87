#pragma once

#include "model/GOXObject.h"

// A placed PostScript XObject.
class GOPSXObject : public GOXObject {
public:
    ~GOPSXObject() override = default;
};
