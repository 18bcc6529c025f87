#pragma once

#include "core/containers/GDict.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>

class GBuffer;
class GShortString;

// A Unicode value as a key of the maps, hashed with its bits mixed. A font's values come in dense
// runs, one per block it covers, spread far apart; the tables take a hash modulo their (prime)
// slot count as the home slot and probe linearly, so the identity hash wraps the runs onto one
// another and piles them into clusters that each insertion and search walks (some three hundred
// times the probes for the six thousand values of a font like DejaVu Sans). Compares and
// converts as the value itself.
struct GFUnicodeMapKey {
    uint32_t mValue = 0;

    GFUnicodeMapKey() = default;
    // Implicit, so that the maps are searched and filled with plain values.
    GFUnicodeMapKey(uint32_t value) : mValue(value) {}
    operator uint32_t() const { return mValue; }
    bool operator==(const GFUnicodeMapKey& other) const { return mValue == other.mValue; }
    uint32_t Hash() const;

    // Identity hashing (the hash before mixing) instead of mixed, for comparing the two; to be
    // switched only while no maps are held.
    static void SetMixedHash(bool mixed);
};

// A font's two Unicode maps: Unicode scalar value (or, for a name of two characters, their two
// UTF-16 units as one number) to glyph index, and glyph index to Unicode value.
struct GFUnicodeMaps {
    GDict<GFUnicodeMapKey, int32_t> mUnicodeToGlyph{5};
    GDict<int32_t, uint32_t> mGlyphToUnicode{5};

    void Clear() {
        mUnicodeToGlyph.RemoveAll();
        mGlyphToUnicode.RemoveAll();
    }
};

// Which of two Unicode values a glyph reached from both keeps: the Ohm sign over Greek Omega,
// then values outside the private use areas, then unified ideographs over CJK radicals and
// compatibility ideographs, then the smaller one.
bool GFPreferUnicode(uint32_t oldValue, uint32_t newValue);

// Walks the face's current charmap into the maps. Entries of earlier walks stay; within the
// walk a smaller non-zero glyph wins a Unicode value, and GFPreferUnicode decides a glyph's
// value. Apple Roman codes go through MacRomanEncodingTT, PRC codes through code page 936;
// charmaps of other non-Unicode encodings map nothing.
void GFCharMapWalk(FT_Face face, GFUnicodeMaps& maps);
// Gives glyphs without a Unicode value the value of their glyph name, last glyph first.
void GFGlyphNameWalk(FT_Face face, GFUnicodeMaps& maps);

// The key of a Unicode value given as 2 or 4 bytes: the 16-bit value, the scalar value of a
// surrogate pair, or else the big-endian number of the two units. False for other lengths.
bool GFUnicodeKey(const GShortString& value, uint32_t& key);
// The Unicode value of a key as 2 bytes below 0x10000, else 4 bytes big-endian.
void GFUnicodeValueOfKey(uint32_t key, GShortString& value);
// The key of the character a glyph name stands for (through the glyph list); false when the
// name stands for none.
bool GFUnicodeKeyOfGlyphName(const GBuffer& name, uint32_t& key);
