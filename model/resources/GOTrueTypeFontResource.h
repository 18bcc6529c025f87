#pragma once

#include "model/resources/GOSimpleFontResource.h"

// The resource of a TrueType font.
class GOTrueTypeFontResource : public GOSimpleFontResource {
public:
    ~GOTrueTypeFontResource() override = default;
    int32_t GetFontType() const override { return 5; }
};
