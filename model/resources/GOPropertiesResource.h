#pragma once

#include "model/resources/GOResource.h"

// The shared resource of a marked-content property list of the file.
class GOPropertiesResource : public GOResource {
public:
    ~GOPropertiesResource() override = default;
};
