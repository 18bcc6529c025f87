#pragma once

#include "model/resources/GOResource.h"

// The resource of a shading dictionary or stream.
class GOShadingResource : public GOResource {
public:
    ~GOShadingResource() override = default;
};
