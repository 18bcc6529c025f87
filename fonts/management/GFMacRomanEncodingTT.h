#pragma once

class GSimpleEncoding;

// The Mac Roman encoding of TrueType names and charmaps, "MacRomanEncodingTT": the glyph names
// of the PDF MacRomanEncoding, the Unicode values of the Mac OS Roman character set with the
// Euro at 0xDB, and no value for the mathematical signs and the logo position that the Latin
// text set lacks. Made at the font layer's start, released at its end.
void BuildMacRomanEncodingTT();
// The installed encoding, null before the start and after the end; no reference is added.
GSimpleEncoding* GetMacRomanEncodingTT();
void ReleaseMacRomanEncodingTT();
