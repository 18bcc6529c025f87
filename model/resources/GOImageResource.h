#pragma once

#include "model/resources/GOXObjectResource.h"

// The resource of an image XObject.
class GOImageResource : public GOXObjectResource {
public:
    using GOXObjectResource::GOXObjectResource;
    ~GOImageResource() override = default;
};
