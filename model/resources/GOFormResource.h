#pragma once

#include "model/resources/GOXObjectResource.h"

// The resource of a form XObject.
class GOFormResource : public GOXObjectResource {
public:
    ~GOFormResource() override = default;
};
