/*
 * Looks up built-in metrics of the standard fonts: glyph widths, glyph boxes and font boxes. A
 * caller first turns a font name into a font number, then passes that number with a glyph name to
 * the metric functions. The number selects a table: Symbol and Dingbats have their own, while the
 * other fonts share one Latin table with a column per font. An unknown font gives -1, which the
 * metric functions refuse through their range check.
 */
#include "model/resources/GOStandardFontWidths.h"

#include "core/text/GBuffer.h"
#include "fonts/management/GFNormalizeFontName.h"

#include <algorithm>
#include <cstring>

namespace {

// The normalised standard names in font-number order.
const char* const kStandardWidthFontNames[] = {
    "courier",    "courierbold",   "courieroblique",   "courierboldoblique",
    "helvetica",  "helveticabold", "helveticaoblique", "helveticaboldoblique",
    "timesroman", "timesbold",     "timesitalic",      "timesbolditalic",
    "symbol",     "zapfdingbats"};
constexpr int32_t kStandardWidthFontCount =
    int32_t(sizeof(kStandardWidthFontNames) / sizeof(kStandardWidthFontNames[0]));
static_assert(kStandardWidthFontCount == kStandardFontCount, "one name per font number");

// The row of the name in a table sorted by name; -1 when it has none.
template <typename Row>
int32_t StandardWidthRowOf(const Row* rows, int32_t count, const GBuffer& name) {
    int32_t low = 0;
    int32_t high = count - 1;
    while (low <= high) {
        const int32_t middle = low + (high - low) / 2;
        const char* candidate = rows[middle].mName;
        const size_t length = std::strlen(candidate);
        const size_t common =
            std::min(length, static_cast<size_t>(name.Length() > 0 ? name.Length() : 0));
        int order = common > 0 ? std::memcmp(candidate, name.Data(), common) : 0;
        if (order == 0)
            order = length < size_t(name.Length()) ? -1 : (length > size_t(name.Length()) ? 1 : 0);
        if (order == 0)
            return middle;
        if (order < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}

} // namespace

// Lengths are compared before bytes, so "courier" does not match "courierbold" as a prefix.
int32_t GetStandardFontNumber(const GBuffer& name) {
    GBuffer normalised(name);
    NormalizeFontName(normalised);
    const size_t length = size_t(normalised.Length());
    for (int32_t font = 0; font < kStandardWidthFontCount; ++font) {
        const char* standard = kStandardWidthFontNames[font];
        if (std::strlen(standard) == length &&
            (length == 0 || std::memcmp(standard, normalised.Data(), length) == 0))
            return font;
    }
    return -1;
}

// On false the width is left as the caller had it.
bool GetStandardGlyphWidth(int32_t font, const GBuffer& glyphName, double& width) {
    if (font < 0 || font >= kStandardWidthFontCount)
        return false;
    int32_t row = -1;
    if (font == kStandardSymbolFont) {
        row = StandardWidthRowOf(kStandardSymbolWidthRows, kStandardSymbolWidthRowCount, glyphName);
        if (row >= 0)
            width = kStandardSymbolWidthRows[row].mWidth;
    } else if (font == kStandardDingbatsFont) {
        row = StandardWidthRowOf(kStandardDingbatsWidthRows, kStandardDingbatsWidthRowCount,
                                 glyphName);
        if (row >= 0)
            width = kStandardDingbatsWidthRows[row].mWidth;
    } else {
        row = StandardWidthRowOf(kStandardLatinWidthRows, kStandardLatinWidthRowCount, glyphName);
        if (row >= 0)
            width = kStandardLatinWidthRows[row].mWidths[font];
    }
    return row >= 0;
}

// The box tables carry no search of their own: the row index found in the width table is used
// directly, so both tables must list the same glyphs in the same order. The box is written only on
// success.
bool GetStandardGlyphBBox(int32_t font, const GBuffer& glyphName, double box[4]) {
    if (font < 0 || font >= kStandardWidthFontCount)
        return false;
    const int16_t* row = nullptr;
    if (font == kStandardSymbolFont) {
        const int32_t index =
            StandardWidthRowOf(kStandardSymbolWidthRows, kStandardSymbolWidthRowCount, glyphName);
        if (index >= 0)
            row = kStandardSymbolBoxRows[index].mBox;
    } else if (font == kStandardDingbatsFont) {
        const int32_t index = StandardWidthRowOf(kStandardDingbatsWidthRows,
                                                 kStandardDingbatsWidthRowCount, glyphName);
        if (index >= 0)
            row = kStandardDingbatsBoxRows[index].mBox;
    } else {
        const int32_t index =
            StandardWidthRowOf(kStandardLatinWidthRows, kStandardLatinWidthRowCount, glyphName);
        if (index >= 0)
            row = kStandardLatinBoxRows[index].mBoxes[font];
    }
    if (row == nullptr)
        return false;
    for (int32_t i = 0; i < 4; ++i)
        box[i] = row[i];
    return true;
}

bool GetStandardFontBBox(int32_t font, double box[4]) {
    if (font < 0 || font >= kStandardFontCount)
        return false;
    // Widens the four stored numbers to double.
    for (int32_t i = 0; i < 4; ++i)
        box[i] = kStandardFontBBoxRows[font].mBox[i];
    return true;
}
