#pragma once

#include "fonts/management/GFCMap.h"

// A handle to a CMap from character codes to CIDs.
class GFCMapCID : public GFCMap {
public:
    GFCMapCID() = default;
    // 700043 when the other is not empty and of another kind (the base's checks first).
    explicit GFCMapCID(const GFParsedStream& other);
    explicit GFCMapCID(GInStream& stream);

    using GFParsedStream::operator=;
    void Assign(const GFParsedStream& other) override;
    // Whether the codes are Unicode: the name holds "-UCS2-" or "-UTF16-". False when empty.
    bool IsUnicodeCoded() const;
};
