/*
 * Turns a string dictionary into a text block and back, parsing through an in-memory stream and
 * writing by concatenation.
 */
#include "visitors/services/GOVDictionaryStrings.h"

#include "core/encodings/GEncoding.h"
#include "core/settings/GDictionaryText.h"
#include "core/streams/GBin2TextStream.h"
#include "core/streams/GMemoryInStream.h"

bool ReadDictionaryFromString(const GString& text, GDict<GString, GString>& dict) {
    const GBuffer units = text.Encode(GUnicodeEncodingGet());
    GMemoryInStream source(units);
    // The reader decodes with the encoding used for the buffer; a mismatch would garble every
    // token.
    GBin2TextStream reader(source, GUnicodeEncodingGet());
    return ReadDictionaryText(dict, reader);
}

void WriteDictionaryToString(const GDict<GString, GString>& dict, GString& out) {
    const GString lineEnd = GetPlatformLineEnd();
    out = GString("#BEGINDICT");
    out += lineEnd;
    for (int32_t slot = dict.Next(0); slot >= 0; slot = dict.Next(slot + 1)) {
        // Escaping changes the string in place, so it works on copies and the const dictionary
        // keeps its raw text.
        GString key(dict.KeyAt(slot));
        key.EscapeAndQuote();
        GString value(dict.ValueAt(slot));
        value.EscapeAndQuote();
        out += key;
        out += GString(" ");
        out += value;
        out += lineEnd;
    }
    out += GString("#ENDDICT");
    out += lineEnd;
}
