#pragma once

#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"

#include <cstring>
#include <string>

// The UTF-16 units of a text, and back.
inline std::u16string GtxUnitsOf(const GString& text) {
    GString copy(text);
    copy.MakeUnicode();
    const GBuffer& bytes = copy.Bytes();
    std::u16string units(size_t(bytes.Length()) / 2, u'\0');
    if (!units.empty())
        std::memcpy(&units[0], bytes.Data(), units.size() * 2);
    return units;
}

inline GString GtxTextOf(const std::u16string& units) {
    return GString(units.data(), int(units.size() * 2), GUnicodeEncodingGet(), true);
}

// Upper-cased unit for unit; a text whose upper case would change its length stays as it is, so
// that positions in both agree.
inline std::u16string GtxUpperCasedUnits(const std::u16string& units) {
    GString text = GtxTextOf(units);
    text.ToUpper();
    std::u16string upper = GtxUnitsOf(text);
    return upper.size() == units.size() ? upper : units;
}
