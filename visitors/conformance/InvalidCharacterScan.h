#pragma once

#include <cstdint>

class GFEncoding;
class GOTextIterator;

// What the invalid-character visitors ask of one glyph of a text walk.
namespace invalidcharacterscan {

// How a font technology tells a ".notdef" use: by glyph name, by glyph id 0, or not at all.
enum class NotdefTest : int32_t { kNone, kGlyphName, kGlyphIdZero };

// The test of a font type (GOFontResource::GetFontType) and, for Type 0 fonts, the descendant
// subtype (1 CIDFontType0, 2 CIDFontType2).
NotdefTest NotdefTestOf(int32_t fontType, int32_t cidFontSubtype);

// Whether the iterator's current glyph is one the font program really has and is its ".notdef"
// glyph under the test; the encoding (borrowed, may be null) names the glyphs of simple fonts.
bool IsNotdefUse(GOTextIterator& glyphs, NotdefTest test, GFEncoding* encoding);

} // namespace invalidcharacterscan
