#pragma once

#include "fonts/management/GFCMap.h"

// A handle to a CMap from character codes to Unicode text.
class GFCMapUnicode : public GFCMap {
public:
    GFCMapUnicode() = default;
    // 700042 when the other is not empty and of another kind (the base's checks first).
    explicit GFCMapUnicode(const GFParsedStream& other);
    explicit GFCMapUnicode(GInStream& stream);

    using GFParsedStream::operator=;
    void Assign(const GFParsedStream& other) override;
};
