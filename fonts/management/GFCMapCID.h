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

    // The predefined CMaps Identity-H and Identity-V (two-byte codes 0 to 65,535, each mapped to
    // the CID of its value, Adobe-Identity-0), built in: every machine must cut the text of
    // composite fonts that use them, whether or not it has the published CMap files. False, and
    // the handle left as it was, for any other name.
    static bool MakeIdentity(const GBuffer& name, GFCMapCID& out);
};
