#pragma once

#include "core/encodings/GSimpleEncoding.h"

// The built-in encoding of the standard Symbol font, "SymbolEncoding": the base encoding of a
// simple font that names it. 189 codes (0x20-0x7E, the Euro at 0xA0, 0xA1-0xFE without 0xF0);
// the Unicode value of each is what the glyph-name list gives its name. Needs the foundation's
// UTF-16 encoding.
class GFEncodingBaseSymbol : public GSimpleEncoding {
public:
    GFEncodingBaseSymbol();
    ~GFEncodingBaseSymbol() override;
};

// The process-wide instance. Setting takes a reference on the new one and releases the old one;
// null clears it. The font layer's start only arranges for one to be built: the first get while
// the layer is started and nothing was set builds and installs it, so that a start does not pay
// for the glyph-name lookups of a table few programs read. The getter adds no reference.
void SetSymbolEncoding(GFEncodingBaseSymbol* encoding);
GFEncodingBaseSymbol* GetSymbolEncoding();
// The font layer's start: the next get builds the encoding unless one is set first.
void SetSymbolEncodingOnFirstUse();
