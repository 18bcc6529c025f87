/*
 * Answers two questions about a font name: which other names its design goes by, and whether it is
 * one of the standard ones. Both read the alias table, where the first column holds the standard
 * names and the later columns their aliases. On its first call each function builds a dictionary
 * of its own keyed by the normalised first column, and later calls only look up. Incoming names
 * are normalised and reduced to ASCII bytes before the lookup, so keys and queries must go through
 * the same normalisation.
 */
#include "model/resources/GOStandardFontNames.h"

#include "core/containers/GDict.h"
#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fonts/management/GFNormalizeFontName.h"

// The extern declaration in the header gives this const array external linkage; without it the
// array would be local to this file. A row has room for 12 pointers including its closing null, so
// at most 11 names fit while that null is kept.
const char* const StandardFontAliasTable[][12] = {
    {"Times-Roman", "TimesNewRoman", "TimesNewRomanPS", "TimesNewRomanPSMT",
     "NimbusRomanNo9L-Regular", "OstrivoSerif", nullptr},
    {"Times-Bold", "TimesNewRoman-Bold", "TimesNewRoman,Bold", "TimesNewRomanPS-Bold",
     "TimesNewRomanPS-BoldMT", "NimbusRomanNo9L-Medium", "OstrivoSerif-Bold", nullptr},
    {"Times-Italic", "TimesNewRoman,Italic", "TimesNewRoman-Italic", "TimesNewRomanPS-Italic",
     "TimesNewRomanPS-ItalicMT", "NimbusRomanNo9L-RegularItalic", "OstrivoSerif-Italic", nullptr},
    {"Times-BoldItalic", "TimesNewRoman-BoldItalic", "TimesNewRoman,BoldItalic",
     "TimesNewRomanPS-BoldItalic", "TimesNewRomanPS-BoldItalicMT", "NimbusRomanNo9L-MediumItalic",
     "OstrivoSerif-BoldItalic", nullptr},
    {"Helvetica", "Arial", "ArialMT", "NimbusSansL-Regular", "OstrivoSans", nullptr},
    {"Helvetica-Bold", "Helvetica,Bold", "Arial-Bold", "Arial,Bold", "Arial-BoldMT",
     "NimbusSansL-Bold", "OstrivoSans-Bold", nullptr},
    {"Helvetica-Oblique", "Helvetica-Italic", "Helvetica,Italic", "Arial-Italic", "Arial,Italic",
     "Arial-ItalicMT", "NimbusSansL-RegularItalic", "OstrivoSans-Oblique", nullptr},
    {"Helvetica-BoldOblique", "Helvetica-BoldItalic", "Helvetica,BoldItalic", "Arial-BoldItalic",
     "Arial,BoldItalic", "Arial-BoldItalicMT", "NimbusSansL-BoldItalic", "OstrivoSans-BoldOblique",
     nullptr},
    {"Courier", "CourierNew", "CourierNewPSMT", "NimbusMonoL-Regular", "OstrivoSansMono", nullptr},
    {"Courier-Bold", "Courier,Bold", "CourierNew-Bold", "CourierNew,Bold", "CourierNewPS-BoldMT",
     "NimbusMonoL-Bold", "OstrivoSansMono-Bold", nullptr},
    {"Courier-Oblique", "Courier,Italic", "CourierNew-Italic", "CourierNew,Italic",
     "CourierNewPS-ItalicMT", "NimbusMonoL-RegularOblique", "OstrivoSansMono-Oblique", nullptr},
    {"Courier-BoldOblique", "Courier,BoldItalic", "CourierNew-BoldItalic", "CourierNew,BoldItalic",
     "CourierNewPS-BoldItalicMT", "NimbusMonoL-BoldOblique", "OstrivoSansMono-BoldOblique",
     nullptr},
    {"ZapfDingbats", "ZapfDingbatsItcL", "OstrivoZapf", nullptr},
    {"Symbol", "StandardSymbolsL", "OstrivoSym", nullptr},
    {nullptr},
};

namespace {

// Normalises a copy in place, so the table's literals stay untouched.
GBuffer StandardFontNormalisedName(const char* name) {
    GBuffer bytes(name);
    NormalizeFontName(bytes);
    return bytes;
}

// The name's ASCII bytes; false when it has characters outside ASCII.
bool StandardFontAsciiBytes(const GString& name, GBuffer& out) {
    // An empty name counts as success with empty bytes, decided without asking the encoder.
    if (name.IsEmpty()) {
        out = GBuffer();
        return true;
    }
    return name.EncodeInto(out, GAsciiEncodingGet()) == kEncodingOk;
}

} // namespace

// The list is emptied before anything can fail, so an early return leaves it empty rather than
// holding a previous answer.
void GetStandardFontAliases(const GString& name, GTable<GString>& aliases) {
    aliases.RemoveAll();
    static GDict<GBuffer, GTable<const char*>> aliasesByName;
    if (aliasesByName.Count() == 0) {
        for (int32_t row = 0; StandardFontAliasTable[row][0]; ++row) {
            GTable<const char*> list;
            // Starts at column 1 because column 0 becomes the key: the "Symbol" row yields
            // "StandardSymbolsL" and "OstrivoSym". The stored pointers refer to string literals
            // and stay valid for the whole run.
            for (int32_t column = 1; column < 12 && StandardFontAliasTable[row][column]; ++column)
                list.Append(StandardFontAliasTable[row][column]);
            aliasesByName.Set(StandardFontNormalisedName(StandardFontAliasTable[row][0]), list);
        }
    }
    GBuffer bytes;
    if (!StandardFontAsciiBytes(name, bytes))
        return;
    NormalizeFontName(bytes);
    const GTable<const char*>* list = aliasesByName.Find(bytes);
    if (!list)
        return;
    for (int32_t i = 0; i < list->GetCount(); ++i)
        aliases.Append(GString(GBuffer((*list)[i]), GAsciiEncodingGet(), false));
}

bool IsStandardFontName(const GString& name) {
    GString normalised(name);
    NormalizeFontName(normalised);
    GBuffer bytes;
    if (!StandardFontAsciiBytes(normalised, bytes))
        return false;
    // Used as a set: only the presence of a key counts, not its value.
    static GDict<GBuffer, bool> standardNames;
    if (standardNames.Count() == 0)
        for (int32_t row = 0; StandardFontAliasTable[row][0]; ++row)
            standardNames.Set(StandardFontNormalisedName(StandardFontAliasTable[row][0]), true);
    return standardNames.Find(bytes) != nullptr;
}
