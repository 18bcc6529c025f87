/*
 * Translates the normalised name of a URW font into the PostScript base font name it stands for,
 * by walking a fixed table of name pairs. The table holds names in their usual spelling, and the
 * search normalises each URW name as it goes, so the caller's name must have been through
 * NormalizeFontName too.
 */
#include "fonts/management/GFBaseFontNames.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fonts/management/GFNormalizeFontName.h"

// The search stops at the row of null pointers, so new rows go before it. The first column is
// handed out as written, so its spelling is what callers see.
const char* const BaseFontURWNameTable[][2] = {
    {"AvantGarde-Book", "URWGothic-Book"},
    {"AvantGarde-BookOblique", "URWGothic-BookOblique"},
    {"AvantGarde-Demi", "URWGothic-Demi"},
    {"AvantGarde-DemiOblique", "URWGothic-DemiOblique"},
    {"Bookman-Demi", "URWBookman-Demi"},
    {"Bookman-DemiItalic", "URWBookman-DemiItalic"},
    {"Bookman-Light", "URWBookman-Light"},
    {"Bookman-LightItalic", "URWBookman-LightItalic"},
    {"Courier", "NimbusMonoPS-Regular"},
    {"Courier-Bold", "NimbusMonoPS-Bold"},
    {"Courier-BoldOblique", "NimbusMonoPS-BoldItalic"},
    {"Courier-Oblique", "NimbusMonoPS-Italic"},
    {"Helvetica", "NimbusSans-Regular"},
    {"Helvetica-Bold", "NimbusSans-Bold"},
    {"Helvetica-BoldOblique", "NimbusSans-BoldItalic"},
    {"Helvetica-Narrow", "NimbusSansNarrow-Regular"},
    {"Helvetica-Narrow-Bold", "NimbusSansNarrow-Bold"},
    {"Helvetica-Narrow-BoldOblique", "NimbusSansNarrow-BoldOblique"},
    {"Helvetica-Narrow-Oblique", "NimbusSansNarrow-Oblique"},
    {"Helvetica-Oblique", "NimbusSans-Italic"},
    {"NewCenturySchlbk-Bold", "C059-Bold"},
    {"NewCenturySchlbk-BoldItalic", "C059-BdIta"},
    {"NewCenturySchlbk-Italic", "C059-Italic"},
    {"NewCenturySchlbk-Roman", "C059-Roman"},
    {"Palatino-Bold", "P052-Bold"},
    {"Palatino-BoldItalic", "P052-BoldItalic"},
    {"Palatino-Italic", "P052-Italic"},
    {"Palatino-Roman", "P052-Roman"},
    {"Symbol", "StandardSymbolsPS"},
    {"Times-Bold", "NimbusRoman-Bold"},
    {"Times-BoldItalic", "NimbusRoman-BoldItalic"},
    {"Times-Italic", "NimbusRoman-Italic"},
    {"Times-Roman", "NimbusRoman-Regular"},
    {"ZapfChancery-MediumItalic", "Z003-MediumItalic"},
    {"ZapfDingbats", "D050000L"},
    {nullptr, nullptr},
};

bool FindBaseFontNameOfURWName(const GString& normalizedName, GString& baseName) {
    // Fonts are indexed one name at a time while the machine is scanned: a plain walk over 35
    // short names is cheaper than building a lookup.
    GBuffer bytes;
    // An empty name, or one that can't be encoded as ASCII, can't equal a table name. It is turned
    // down before the walk, with baseName untouched.
    if (normalizedName.IsEmpty() ||
        normalizedName.EncodeInto(bytes, GAsciiEncodingGet()) != kEncodingOk)
        return false;
    for (int32_t row = 0; BaseFontURWNameTable[row][0]; ++row) {
        // Both sides of the comparison must have the same normal form; comparing the raw table
        // text would miss any name that normalising changes.
        GBuffer urw(BaseFontURWNameTable[row][1]);
        NormalizeFontName(urw);
        if (urw == bytes) {
            // The result is the table's own spelling and is not normalised: the row of
            // NimbusRoman-Regular yields "Times-Roman".
            baseName = GString(GBuffer(BaseFontURWNameTable[row][0]), GAsciiEncodingGet(), false);
            return true;
        }
    }
    return false;
}
