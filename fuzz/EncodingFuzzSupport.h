#pragma once

// What the encoding fuzz targets ask of every encoding they build: the text cut into codes and
// converted to Unicode, and each code's Unicode, glyph name, glyph and space status, with the
// promises that hold for every encoding.

#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GShortString.h"
#include "fonts/management/GFEncoding.h"
#include "fonts/management/GFGlyph.h"
#include "fonts/management/GFGlyphIdIterator.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <cstring>

namespace encodingfuzz {

// Codes looked at per text: enough for every path, few enough to stay fast.
constexpr int32_t kMaxCodes = 200;

inline void Exercise(GFEncoding& encoding, const GBuffer& text) {
    GTable<GShortString> codes;
    const bool complete = encoding.SplitCodes(text, codes);
    int32_t offset = 0;
    for (int32_t i = 0; i < codes.GetCount(); ++i) {
        Check(codes[i].Length() > 0);
        offset += codes[i].Length();
    }
    GBuffer unicode;
    const GEncodingResult result = encoding.ToUnicode(text, GUnicodeEncodingGet(), unicode);
    Check(result == kEncodingOk || result == kEncodingUnmapped || result == kEncodingFailed);
    // The conversion fails exactly when the text cannot be cut, and then writes nothing.
    Check((result == kEncodingFailed) == !complete);
    if (result == kEncodingFailed)
        Check(unicode.IsEmpty());
    // The codes are the text's bytes, except in the Unicode encoding, which composes the text.
    if (complete && !encoding.HasName(GBuffer("GFEncodingUnicode")))
        Check(offset == text.Length());
    for (int32_t i = 0; i < codes.GetCount() && i < kMaxCodes; ++i) {
        const GShortString& code = codes[i];
        const int32_t space = encoding.IsSpaceCode(code);
        Check(space >= 0 && space <= 2);
        GBuffer value;
        // A code without Unicode gets the substitute character.
        if (!encoding.CodeToUnicode(code, value))
            Check(value.Length() == 2);
        GBuffer name;
        if (encoding.CodeToGlyphName(code, name)) {
            GShortString back;
            encoding.GlyphNameToCode(name, back);
        }
        const int32_t status = encoding.GetCodeStatus(code);
        Check(status >= 0 && status <= 2);
        int32_t glyph = -1;
        if (encoding.CodeToGlyphIndex(code, glyph)) {
            GShortString back;
            encoding.GlyphIndexToCode(glyph, back);
        }
        GFGlyph handle;
        encoding.TryGetGlyph(code, handle);
        GBuffer bytes;
        if (value.Length() == 2) {
            uint16_t unit;
            std::memcpy(&unit, value.Data(), 2);
            encoding.UnicodeToCode(unit, bytes);
        }
    }
    GFGlyphIdIterator it(codes, text, encoding);
    Check(it.HasFailed() == !complete);
    for (int32_t i = 0; i < kMaxCodes && it.Next(); ++i)
        it.GetGlyphIndex();
}

} // namespace encodingfuzz
