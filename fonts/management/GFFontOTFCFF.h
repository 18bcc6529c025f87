#pragma once

#include "fonts/management/GFFontCFF.h"

class GFFontOTFCFFImp;

// A handle to an OpenType font with CFF outlines.
class GFFontOTFCFF : public GFFontCFF {
public:
    GFFontOTFCFF() = default;
    // 700028 when the other is not empty and of another kind (the base's checks first).
    explicit GFFontOTFCFF(const GFParsedStream& other);

    using GFParsedStream::operator=;
    void Assign(const GFParsedStream& other) override;
    // 700010 when empty, 700028 when of another kind.
    GFFontOTFCFFImp* GetImp() const;

    // A new stream over the font's "CFF " table (owned by the caller).
    GInStream* NewCFFTableStream() const;
    // The glyph index of a CID of a CID-keyed font, through its CFF charset; false for a CID no
    // glyph has and for a font that is not CID-keyed.
    bool CIDToGlyphIndex(int32_t cid, int32_t& glyph) const;
    // The CID of a glyph of a CID-keyed font; false outside the font and for one not CID-keyed.
    bool GlyphIndexToCID(int32_t glyph, int32_t& cid) const;
};
