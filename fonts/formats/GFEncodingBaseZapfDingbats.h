#pragma once

#include "core/encodings/GSimpleEncoding.h"

// The built-in encoding of the standard ZapfDingbats font, "ZapfDingbatsEncoding": the base
// encoding of a simple font that names it. 188 codes (0x20-0x7E, 0xA1-0xFE without 0xF0), each
// with the value of the dingbats glyph list; the font's ornaments at 0x80-0x8D are not part of
// the published encoding and stay undefined.
class GFEncodingBaseZapfDingbats : public GSimpleEncoding {
public:
    GFEncodingBaseZapfDingbats();
    ~GFEncodingBaseZapfDingbats() override;
};

// The process-wide instance, set and got as the Symbol encoding is (GFEncodingBaseSymbol.h):
// built on the first get after the font layer's start unless one is set first.
void SetZapfDingbatsEncoding(GFEncodingBaseZapfDingbats* encoding);
GFEncodingBaseZapfDingbats* GetZapfDingbatsEncoding();
void SetZapfDingbatsEncodingOnFirstUse();
