#pragma once

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"

class GFEncoding;
class GFFont;
class GString;

// The CMap name stems tried for a new composite font when the caller names none: "Identity",
// then the Unicode CMaps of the Japanese, Chinese (simplified), Hojo, Korean and Chinese
// (traditional) collections. Built once, never changed.
const GTable<GBuffer>& DefaultCMapCandidates();

// Gives the encoding a ToUnicode CMap ("Adobe-Identity-UCS") of every code that has Unicode
// text, when it has none yet. Answers whether the encoding has one afterwards; false when no
// code has text, or when a composite encoding's CMap has no code space.
bool GenerateToUnicodeCMap(GFEncoding& encoding);

// What the encoding choices count over: the text as UTF-16 in machine order and, when it is
// shorter than 50 units, the Unicode values of glyphs spread evenly over the font, so that a
// short text does not decide alone.
void BuildTextSample(const GString& text, const GFFont& font, GBuffer& utf16);
