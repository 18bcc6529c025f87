#pragma once

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"

#include <cstdint>

class GFCMapUnicode;
class GFEncodingSimple;
class GFFont;
class GString;

// A font dictionary's /Differences: code -> glyph name. Codes outside 0 to 255 are ignored.
using GFDifferences = GDict<int32_t, GBuffer>;

// Fills a simple encoding from a PDF font dictionary: differences, ToUnicode CMap (may be
// empty), the base encoding name, and for TrueType fonts the glyph encoding of symbolic fonts
// and the glyph lookup mode. symbolic and nonsymbolic are the descriptor's flag bits.
void SetupSimpleEncoding(const GBuffer& fontName, bool trueType, bool symbolMapOnly, bool symbolic,
                         bool nonsymbolic, bool embedded, const GBuffer& baseEncodingName,
                         const GFDifferences& differences, const GFCMapUnicode& toUnicode,
                         GFEncodingSimple& encoding);
// For a font whose program is not at hand.
void SetupSimpleEncodingWithoutProgram(const GBuffer& fontName, bool trueType, bool symbolic,
                                       bool nonsymbolic, bool embedded,
                                       const GBuffer& baseEncodingName,
                                       const GFDifferences& differences,
                                       const GFCMapUnicode& toUnicode, GFEncodingSimple& encoding);
// Name, kind and character maps come from the program, which the encoding is then given.
void SetupSimpleEncodingForProgram(const GFFont& font, bool symbolic, bool nonsymbolic,
                                   bool embedded, const GBuffer& baseEncodingName,
                                   const GFDifferences& differences, const GFCMapUnicode& toUnicode,
                                   GFEncodingSimple& encoding);
// An encoding with which the font can show the text: the base encoding that covers a sample of
// the text best (TrueType), or the program's glyph names on free codes (other kinds); a
// ToUnicode CMap where glyph names do not tell the text.
void BuildSimpleEncodingForText(const GFFont& font, bool builtInAllowed, const GString& text,
                                GFEncodingSimple& encoding);
