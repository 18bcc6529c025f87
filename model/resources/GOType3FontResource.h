#pragma once

#include "model/resources/GOSimpleFontResource.h"

// The resource of a Type 3 font, whose glyphs are content streams.
class GOType3FontResource : public GOSimpleFontResource {
public:
    ~GOType3FontResource() override = default;
    int32_t GetFontType() const override { return 2; }
};
