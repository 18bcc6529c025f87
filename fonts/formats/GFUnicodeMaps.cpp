/*
 * Fills a font's Unicode-to-glyph and glyph-to-Unicode maps from a FreeType face, first from its
 * charmap and then from its glyph names. Both walks write into the same GFUnicodeMaps, and each
 * keeps its own sets of the keys it added, so a later walk fills gaps but doesn't overwrite what
 * an earlier one stored. Run the charmap walk first, because the name walk passes over glyphs that
 * already have a non-zero value. Conversions from bytes and from names both end in GFUnicodeKey,
 * which gives the maps one form of key.
 */
#include "fonts/formats/GFUnicodeMaps.h"

#include "core/containers/GSet.h"
#include "core/encodings/GEncoding.h"
#include "core/encodings/GPlatformEncoding.h"
#include "core/encodings/GSimpleEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GShortString.h"
#include "fonts/management/GFMacRomanEncodingTT.h"

namespace {

// Shared by every map in the process. An entry stored under one hash is searched for in another
// slot once this changes, so it would no longer be found.
bool sMixedUnicodeHash = true;

constexpr uint32_t kGreekOmega = 0x03A9;
constexpr FT_ULong kLastCode = 0x10FFFF;
constexpr uint32_t kOhmSign = 0x2126;

bool IsPrivateUse(uint32_t value) {
    return (value >= 0xE000 && value <= 0xF8FF) || (value >= 0xF0000 && value <= 0xFFFFD) ||
           (value >= 0x100000 && value <= 0x10FFFD);
}

// Radicals and compatibility ideographs share their glyph with the unified ideograph that text
// means; they sort lower, so without this a CJK font's text would come back as radicals.
bool IsIdeographVariant(uint32_t value) {
    return (value >= 0x2E80 && value <= 0x2FDF) || (value >= 0xF900 && value <= 0xFAFF) ||
           (value >= 0x2F800 && value <= 0x2FA1F);
}

// One walk's bookkeeping: the keys it added to each map, which it may still change.
struct WalkSets {
    GSet<GFUnicodeMapKey> mUnicodes{5};
    GSet<int32_t> mGlyphs{5};
};

// Settles the two directions separately, so the maps need not be inverses of each other. If codes
// 0x20 and 0xA0 both reach glyph 3, both values map to glyph 3, while glyph 3 keeps 0x20, the
// smaller value.
void AddPair(GFUnicodeMaps& maps, WalkSets& added, uint32_t unicode, int32_t glyph) {
    if (int32_t* present = maps.mUnicodeToGlyph.Find(unicode)) {
        // Only a value added in this same walk may move to a smaller glyph; one from an earlier
        // walk fails the Contains test and stays as it is.
        if (added.mUnicodes.Contains(unicode) && glyph < *present && glyph != 0)
            *present = glyph;
    } else {
        maps.mUnicodeToGlyph.Set(unicode, glyph);
        added.mUnicodes.Add(unicode);
    }
    if (uint32_t* value = maps.mGlyphToUnicode.Find(glyph)) {
        if (added.mGlyphs.Contains(glyph) && GFPreferUnicode(*value, unicode))
            *value = unicode;
    } else {
        maps.mGlyphToUnicode.Set(glyph, unicode);
        added.mGlyphs.Add(glyph);
    }
}

// Turns the bytes of one character code into a map key through UTF-16. On false the key may be
// unset, so callers must skip the code.
bool ConvertCode(GEncoding* encoding, const GBuffer& bytes, uint32_t& key) {
    if (!encoding)
        return false;
    GBuffer utf16;
    if (encoding->ToUnicode(bytes, GUnicodeEncodingGet(), utf16) != kEncodingOk)
        return false;
    // One UTF-16 unit or two are accepted, that is, a single character, a surrogate pair or two
    // characters. An empty or longer result has no key.
    if (utf16.Length() != 2 && utf16.Length() != 4)
        return false;
    GShortString value;
    value.AssignUnicode(utf16);
    return GFUnicodeKey(value, key);
}

} // namespace

uint32_t GFUnicodeMapKey::Hash() const {
    if (!sMixedUnicodeHash)
        return mValue;
    // Fibonacci hashing, the high bits folded onto the low ones the modulo keeps.
    const uint32_t product = mValue * 0x9E3779B1u;
    return product ^ (product >> 15);
}

void GFUnicodeMapKey::SetMixedHash(bool mixed) {
    sMixedUnicodeHash = mixed;
}

bool GFPreferUnicode(uint32_t oldValue, uint32_t newValue) {
    // This pair is tested in both orders ahead of the general rules, since the last rule would
    // pick Omega: 0x03A9 is smaller than 0x2126.
    if (oldValue == kGreekOmega && newValue == kOhmSign)
        return true;
    if (oldValue == kOhmSign && newValue == kGreekOmega)
        return false;
    // A private use value gives way to any other value, even a larger one: old 0xF001 loses to new
    // 0xFB01. Between two private use values the smaller is kept.
    if (IsPrivateUse(oldValue))
        return !IsPrivateUse(newValue) || newValue < oldValue;
    if (IsPrivateUse(newValue))
        return false;
    // Reached with exactly one variant, the answer is whether the old value is that variant. Old
    // 0x2F00 gives way to new 0x4E00 although it is smaller.
    if (IsIdeographVariant(oldValue) != IsIdeographVariant(newValue))
        return IsIdeographVariant(oldValue);
    return newValue < oldValue;
}

void GFCharMapWalk(FT_Face face, GFUnicodeMaps& maps) {
    const FT_CharMap charmap = face->charmap;
    if (!charmap)
        return;
    const FT_Encoding encoding = charmap->encoding;
    GEncoding* converter = nullptr;
    if (encoding == FT_ENCODING_APPLE_ROMAN) {
        converter = GetMacRomanEncodingTT();
    } else if (encoding == FT_ENCODING_PRC) {
        GPlatformEncodingFactory* factory = GetPlatformEncodingFactory();
        converter = factory ? factory->GetGBK() : nullptr;
    } else if (encoding != FT_ENCODING_UNICODE) {
        return;
    }
    // A Unicode charmap needs no converter, so null is an error only for the other two encodings;
    // their codes are then left unmapped.
    if (encoding != FT_ENCODING_UNICODE && !converter)
        return;

    WalkSets added;
    FT_UInt glyph = 0;
    // FreeType reports the end of the charmap by setting the glyph to 0, so the loop tests the
    // glyph and not the code; code 0 can be a real entry.
    for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0;
         code = FT_Get_Next_Char(face, code, &glyph)) {
        // Codes come in rising order; beyond Unicode a hostile subtable could run on for
        // billions of codes.
        if (code > kLastCode)
            break;
        // Keeps indexes the face has no glyph for out of both maps, and goes on with the next
        // code.
        if (glyph >= static_cast<FT_UInt>(face->num_glyphs))
            continue;
        uint32_t unicode;
        if (encoding == FT_ENCODING_UNICODE) {
            unicode = static_cast<uint32_t>(code);
        } else if (encoding == FT_ENCODING_APPLE_ROMAN) {
            // A larger code would lose its high bits in the cast below: 0x141 would be read as
            // 0x41.
            if (code > 255)
                continue;
            const char byte = static_cast<char>(code);
            if (!ConvertCode(converter, GBuffer(&byte, 1), unicode))
                continue;
        } else {
            char bytes[2];
            int32_t n = 0;
            // Codes up to 255 are passed as one byte and larger ones as two, high byte first: 0x41
            // becomes 41, and 0xB0A1 becomes B0 A1.
            if (code > 255)
                bytes[n++] = static_cast<char>((code >> 8) & 0xFF);
            bytes[n++] = static_cast<char>(code & 0xFF);
            // The buffer holds only the low 16 bits, so the range is tested before the conversion,
            // which || then skips for larger codes.
            if (code > 0xFFFF || !ConvertCode(converter, GBuffer(bytes, n), unicode))
                continue;
        }
        AddPair(maps, added, unicode, static_cast<int32_t>(glyph));
    }
}

void GFGlyphNameWalk(FT_Face face, GFUnicodeMaps& maps) {
    if (!FT_HAS_GLYPH_NAMES(face))
        return;
    WalkSets added;
    char name[256];
    for (FT_Long glyph = face->num_glyphs - 1; glyph >= 0; --glyph) {
        const int32_t index = static_cast<int32_t>(glyph);
        // A glyph with a non-zero value is done, and its name isn't even read.
        if (const uint32_t* value = maps.mGlyphToUnicode.Find(index)) {
            if (*value != 0)
                continue;
        }
        if (FT_Get_Glyph_Name(face, static_cast<FT_UInt>(glyph), name, sizeof name) != 0)
            continue;
        uint32_t unicode;
        if (!GFUnicodeKeyOfGlyphName(GBuffer(name), unicode))
            continue;
        if (int32_t* present = maps.mUnicodeToGlyph.Find(unicode)) {
            // The walk runs downwards, so the lowest non-zero glyph wins a value shared by several
            // names: if glyphs 40 and 7 both give 0x41, 40 is stored first and 7 then replaces it.
            // Glyph 0 takes a value only when nothing else has it.
            if (added.mUnicodes.Contains(unicode) && index < *present && index >= 1)
                *present = index;
        } else {
            maps.mUnicodeToGlyph.Set(unicode, index);
            added.mUnicodes.Add(unicode);
        }
        if (uint32_t* value = maps.mGlyphToUnicode.Find(index)) {
            if (added.mGlyphs.Contains(index) && GFPreferUnicode(*value, unicode))
                *value = unicode;
        } else {
            maps.mGlyphToUnicode.Set(index, unicode);
            added.mGlyphs.Add(index);
        }
    }
}

bool GFUnicodeKey(const GShortString& value, uint32_t& key) {
    if (value.Length() == 2) {
        key = value.Value();
        return true;
    }
    if (value.Length() != 4)
        return false;
    // The units D83D DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. Two units that are no
    // surrogate pair, such as 0066 0069, stay one number, 0x00660069.
    const uint32_t high = value.Value() >> 16;
    const uint32_t low = value.Value() & 0xFFFF;
    if (high >= 0xD800 && high <= 0xDBFF && low >= 0xDC00 && low <= 0xDFFF)
        key = 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
    else
        key = value.Value();
    return true;
}

void GFUnicodeValueOfKey(uint32_t key, GShortString& value) {
    // A key from 0x10000 up is written as a plain number and not as a surrogate pair: 0x1F600
    // becomes 00 01 F6 00. GFUnicodeKey reads that back as the same key, since 0001 is no high
    // surrogate.
    value.SetValue(key, key < 0x10000 ? 2 : 4);
}

bool GFUnicodeKeyOfGlyphName(const GBuffer& name, uint32_t& key) {
    GEncoding* unicode = GUnicodeEncodingGet();
    if (!unicode || name.IsEmpty())
        return false;
    GShortString code;
    unicode->GlyphNameToCode(name, code);
    // A name that yields no code of 2 or 4 bytes is turned down here by the length checks of
    // GFUnicodeKey.
    return GFUnicodeKey(code, key);
}
