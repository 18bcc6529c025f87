#include "fonts/management/GFNormalizeFontName.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"

#include <utility>

namespace {

// A name of printable ASCII, as nearly every font name is, normalised on its bytes just as the
// way through Unicode text below normalises it: that round trip costs many times the name, and
// the standard font lookups ask for it glyph by glyph. False, the name untouched, for a name with
// any other byte.
bool NormalizeAsciiFontName(GBuffer& name) {
    const int32_t length = name.Length();
    for (int32_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(name.Data()[i]);
        if (c < 0x20 || c > 0x7e)
            return false;
    }
    GBuffer normalised;
    normalised.Reserve(length);
    for (int32_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(name.Data()[i]);
        if (c == ' ' || c == '-' || c == '_' || c == ',')
            continue;
        normalised.AppendByte(c >= 'A' && c <= 'Z' ? static_cast<uint8_t>(c - 'A' + 'a') : c);
    }
    name = std::move(normalised);
    return true;
}

} // namespace

void NormalizeFontName(GString& name) {
    name.ToLower();
    GString nothing;
    for (const char* piece : {" ", "-", "_", ","}) {
        GString from(piece);
        name.ReplaceAll(0, from, nothing);
    }
}

void NormalizeFontName(GBuffer& name) {
    if (NormalizeAsciiFontName(name))
        return;
    GEncoding* ascii = GAsciiEncodingGet();
    GString text(name, ascii, true);
    NormalizeFontName(text);
    name = text.Encode(ascii);
}
