#pragma once

#include "model/resources/GOSimpleFontResource.h"

// The resource of a multiple-master font.
class GOMMFontResource : public GOSimpleFontResource {
public:
    ~GOMMFontResource() override = default;
    int32_t GetFontType() const override { return 4; }
};
