#pragma once

#include "fonts/management/GFParsedStream.h"

// A handle to a CMap.
class GFCMap : public GFParsedStream {
public:
    GFCMap() = default;
    // 700041 when the other is not empty and of another kind (the base's checks first).
    explicit GFCMap(const GFParsedStream& other);
    explicit GFCMap(GInStream& stream);

    using GFParsedStream::operator=;
    void Assign(const GFParsedStream& other) override;
};
