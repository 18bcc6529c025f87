#pragma once

#include "model/GOXObject.h"

// A placed form XObject.
class GOForm : public GOXObject {
public:
    ~GOForm() override = default;
};
