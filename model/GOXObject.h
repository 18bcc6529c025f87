#pragma once

#include "model/GOElement.h"

// The element of a Do operator: paints an XObject resource.
class GOXObject : public GOElement {
public:
    ~GOXObject() override = default;
};
