#pragma once

#include <cstdint>

class GFEncoding;
class GOTextIterator;

// What the invalid-character visitors ask of one glyph of a text walk.
namespace invalidcharacterscan {

// How a font technology tells a ".notdef" use: by glyph name, by glyph id 0, or not at all.
enum class NotdefTest : int32_t { kNone, kGlyphName, kGlyphIdZero };

// The test of a font type (GOFontResource::GetFontType): glyph names for simple Type 1 fonts,
// glyph id 0 for simple TrueType and all composite fonts, none for the others.
NotdefTest NotdefTestOf(int32_t fontType);

// Whether the iterator's current glyph is one the font program really has and is its ".notdef"
// glyph under the test; the encoding (borrowed, may be null) names the glyphs of simple fonts.
// Under the glyph-name test a code the encoding names nothing is a ".notdef" use of a loaded
// program.
bool IsNotdefUse(GOTextIterator& glyphs, NotdefTest test, GFEncoding* encoding);

} // namespace invalidcharacterscan
