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

// The font number of a name of printable ASCII characters, normalised here as NormalizeFontName
// normalises it (ASCII letters lowered, blanks, hyphens, underscores and commas dropped) without
// its round trip through Unicode text: the text iterators ask for every glyph. False for a name
// with any other byte, which goes that way.
bool StandardFontNumberOfAsciiName(const GBuffer& name, int32_t& font) {
    font = -1;
    const int32_t length = name.Length();
    char normalised[32];
    size_t size = 0;
    for (int32_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(name.Data()[i]);
        if (c < 0x20 || c > 0x7e)
            return false;
        if (c == ' ' || c == '-' || c == '_' || c == ',')
            continue;
        // Longer than any standard name: none of them, whatever the rest holds.
        if (size == sizeof normalised)
            return true;
        normalised[size++] =
            c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
    }
    for (int32_t candidate = 0; candidate < kStandardWidthFontCount; ++candidate) {
        const char* standard = kStandardWidthFontNames[candidate];
        if (std::strlen(standard) == size && std::memcmp(standard, normalised, size) == 0) {
            font = candidate;
            return true;
        }
    }
    return true;
}

} // namespace

int32_t GetStandardFontNumber(const GBuffer& name) {
    int32_t ascii = -1;
    if (StandardFontNumberOfAsciiName(name, ascii))
        return ascii;
    GBuffer normalised(name);
    NormalizeFontName(normalised);
    for (int32_t font = 0; font < kStandardWidthFontCount; ++font)
        if (normalised == GBuffer(kStandardWidthFontNames[font]))
            return font;
    return -1;
}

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
    for (int32_t i = 0; i < 4; ++i)
        box[i] = kStandardFontBBoxRows[font].mBox[i];
    return true;
}
