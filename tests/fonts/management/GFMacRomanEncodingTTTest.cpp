/*
 * Checks one encoding from two sides. The first test converts each of the 256 byte values to
 * Unicode and compares the result with Python's mac_roman codec, the second looks up sample codes
 * as glyph names. Both work on the object that GetMacRomanEncodingTT hands out, and neither
 * changes it.
 */
#include "fonts/management/GFMacRomanEncodingTT.h"

#include "core/encodings/GSimpleEncoding.h"
#include "core/text/GShortString.h"
#include "tests/fonts/FontTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>

namespace {

TEST(GFMacRomanEncodingTTTest, UnicodeValuesAreThoseOfPythonsMacRoman) {
    // Python's mac_roman codec, code by code; it already has the Euro at 0xDB.
    const std::string table = fonttest::Python(
        "print(' '.join('%04X' % ord(bytes([c]).decode('mac_roman')) for c in range(256)))\n");
    std::istringstream values(table);
    // Codes whose conversion must not end in kEncodingOk. Python does map them, for example 0xAD
    // to U+2260, so the exceptions have to be listed by hand.
    const int without[] = {0x00, 0xAD, 0xB0, 0xB2, 0xB3, 0xB6, 0xB7, 0xB8,
                           0xB9, 0xBA, 0xBD, 0xC3, 0xC5, 0xC6, 0xD7, 0xF0};
    GSimpleEncoding* encoding = GetMacRomanEncodingTT();
    ASSERT_NE(encoding, nullptr);
    for (int code = 0; code < 256; ++code) {
        std::string hex;
        // Read before the exceptions are sorted out, so that the stream moves on by one word per
        // code. Skipping the read at 0xAD would compare 0xAE with the value of 0xAD.
        values >> hex;
        SCOPED_TRACE(code);
        GBuffer utf16;
        const char byte = static_cast<char>(code);
        const bool none =
            std::find(std::begin(without), std::end(without), code) != std::end(without);
        const GEncodingResult result = encoding->ToUnicode(GBuffer(&byte, 1), nullptr, utf16);
        if (none) {
            EXPECT_NE(result, kEncodingOk);
            continue;
        }
        ASSERT_EQ(result, kEncodingOk);
        // Two bytes are one UTF-16 unit, which the memcpy below takes in the machine's own byte
        // order.
        ASSERT_EQ(utf16.Length(), 2);
        uint16_t unit;
        std::memcpy(&unit, utf16.Data(), 2);
        EXPECT_EQ(unit, std::stoi(hex, nullptr, 16));
    }
}

TEST(GFMacRomanEncodingTTTest, GlyphNamesFollowMacRomanEncodingWithTheEuro) {
    GSimpleEncoding* encoding = GetMacRomanEncodingTT();
    ASSERT_NE(encoding, nullptr);
    EXPECT_EQ(GBuffer::ToStdString(encoding->GetName()), "MacRomanEncodingTT");
    const struct {
        int code;
        const char* name;
    } cases[] = {{0x41, "A"}, {0xDB, "Euro"}, {0x80, "Adieresis"}, {0xD0, "endash"}};
    for (const auto& c : cases) {
        GBuffer name;
        EXPECT_TRUE(
            encoding->CodeToGlyphName(GShortString(static_cast<unsigned char>(c.code)), name));
        EXPECT_EQ(GBuffer::ToStdString(name), c.name) << c.code;
    }
    // The lookup's outcome is left open, except that it must not be the single byte 0xDB: that
    // code belongs to Euro here.
    GShortString code;
    encoding->GlyphNameToCode(GBuffer("currency"), code);
    EXPECT_FALSE(code.Length() == 1 && code.Data()[0] == 0xDB);
}

} // namespace
