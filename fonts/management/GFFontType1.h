#pragma once

#include "fonts/management/GFFont.h"

// A handle to a Type 1 font.
class GFFontType1 : public GFFont {
public:
    GFFontType1() = default;
    // 700024 when the other is not empty and of another kind (the base's checks first).
    explicit GFFontType1(const GFParsedStream& other);

    using GFParsedStream::operator=;
    void Assign(const GFParsedStream& other) override;
};
