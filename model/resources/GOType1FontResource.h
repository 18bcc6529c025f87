#pragma once

#include "model/resources/GOSimpleFontResource.h"

// The resource of a Type 1 font.
class GOType1FontResource : public GOSimpleFontResource {
public:
    ~GOType1FontResource() override = default;
    int32_t GetFontType() const override { return 1; }
};
