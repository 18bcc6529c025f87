#pragma once

#include "model/GOFontResource.h"

// The resource of a font whose codes are one byte.
class GOSimpleFontResource : public GOFontResource {
public:
    ~GOSimpleFontResource() override = default;
};
