#pragma once

#include "fonts/management/GFParsedStream.h"

// A handle to a multiple-master Type 1 font, which hands out its instances as fonts.
class GFFontMMType1 : public GFParsedStream {
public:
    GFFontMMType1() = default;
    // 700026 when the other is not empty and of another kind (the base's checks first).
    explicit GFFontMMType1(const GFParsedStream& other);

    using GFParsedStream::operator=;
    void Assign(const GFParsedStream& other) override;
};
