#include "fonts/management/GFMacRomanEncodingTT.h"

#include "core/encodings/GSimpleEncoding.h"
#include "core/encodings/tables/GEncodingTables.h"

namespace {

GSimpleEncoding* gMacRomanTT = nullptr;

constexpr uint8_t kEuroCode = 0xDB;
constexpr char16_t kEuro = 0x20AC;
// The PDF MacRomanEncoding table names 0xCA a second "space"; in Mac OS Roman text, which is
// what TrueType names and charmaps hold, it is the no-break space.
constexpr uint8_t kNoBreakSpaceCode = 0xCA;
constexpr char16_t kNoBreakSpace = 0x00A0;

// The codes of Mac OS Roman whose characters are not in the Latin text set.
constexpr uint8_t kCodesWithoutUnicode[] = {0x00, 0xAD, 0xB0, 0xB2, 0xB3, 0xB6, 0xB7, 0xB8,
                                            0xB9, 0xBA, 0xBD, 0xC3, 0xC5, 0xC6, 0xD7, 0xF0};

bool HasNoUnicode(int code) {
    for (uint8_t c : kCodesWithoutUnicode) {
        if (c == code)
            return true;
    }
    return false;
}

void Install(GSimpleEncoding* encoding) {
    if (encoding)
        encoding->AddRef();
    GSimpleEncoding* old = gMacRomanTT;
    gMacRomanTT = encoding;
    if (old)
        old->Release();
}

} // namespace

void BuildMacRomanEncodingTT() {
    GSimpleEncoding* encoding = new GSimpleEncoding(GBuffer("MacRomanEncodingTT"));
    Install(encoding);
    encoding->SetGlyphNameAndUnicode(kEuroCode, GBuffer("Euro"), kEuro);
    for (int32_t i = 0; i < kLatinCharRowCount; ++i) {
        const GLatinCharRow& row = kLatinCharRows[i];
        if (row.mMacRoman != 0 && row.mMacRoman != kEuroCode)
            encoding->SetGlyphName(row.mMacRoman, GBuffer(row.mName));
    }
    for (int code = 0; code < kSingleByteCodeCount; ++code) {
        if (code == kEuroCode || HasNoUnicode(code))
            continue;
        const char16_t value =
            code == kNoBreakSpaceCode ? kNoBreakSpace : kMacRomanEncodingUnicode[code];
        encoding->SetUnicode(static_cast<uint8_t>(code), value);
    }
}

GSimpleEncoding* GetMacRomanEncodingTT() {
    return gMacRomanTT;
}

void ReleaseMacRomanEncodingTT() {
    Install(nullptr);
}
