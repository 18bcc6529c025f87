#pragma once

#include "model/resources/GOResource.h"

// The resource of an XObject stream.
class GOXObjectResource : public GOResource {
public:
    ~GOXObjectResource() override = default;
};
