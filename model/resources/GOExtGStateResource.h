#pragma once

#include "model/resources/GOResource.h"

// The resource of a graphics-state parameter dictionary.
class GOExtGStateResource : public GOResource {
public:
    ~GOExtGStateResource() override = default;
};
