#include "fonts/management/GFNormalizeFontName.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"

void NormalizeFontName(GString& name) {
    name.ToLower();
    GString nothing;
    for (const char* piece : {" ", "-", "_", ","}) {
        GString from(piece);
        name.ReplaceAll(0, from, nothing);
    }
}

void NormalizeFontName(GBuffer& name) {
    GEncoding* ascii = GAsciiEncodingGet();
    GString text(name, ascii, true);
    NormalizeFontName(text);
    name = text.Encode(ascii);
}
