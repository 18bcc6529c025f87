#pragma once

#include "model/GOFontResource.h"

// The resource of a composite font.
class GOType0FontResource : public GOFontResource {
public:
    ~GOType0FontResource() override = default;
};
