#include "core/encodings/GUnicodeEncoding.h"
#include "core/encodings/GPlatformEncoding.h"
#include "core/platform/posix/GIcuPlatformEncodingFactory.h"

#include "EncodingTestHelpers.h"
#include "core/encodings/GEncodingHelpers.h"
#include "core/encodings/tables/GEncodingTables.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

GUnicodeEncoding& UnicodeEncodingUnicode() {
    return *static_cast<GUnicodeEncoding*>(GUnicodeEncodingGet());
}

using Slot = GEncodingResult (GEncoding::*)(const GBuffer&, GEncoding*, GBuffer&);

TEST(GUnicodeEncodingTest, DirectConversionsIntoSingleByteEncodings) {
    struct Case {
        const char* name;
        Slot slot;
        std::vector<uint16_t> units;
        std::vector<uint8_t> bytes;
        GEncodingResult result;
    };
    const Slot pdfDoc = &GEncoding::ToPDFDocEncoding;
    const Slot winAnsi = &GEncoding::ToWinAnsiEncoding;
    const Slot macRoman = &GEncoding::ToMacRomanEncoding;
    const Slot ascii = &GEncoding::ToASCIIEncoding;
    const Case cases[] = {
        {"WinAnsi bullet wins over the unused codes", winAnsi, {0x2022}, {0x95}, kEncodingOk},
        {"WinAnsi code A0 is a space", winAnsi, {0x00A0}, {0x40}, kEncodingUnmapped},
        {"WinAnsi space", winAnsi, {0x0020}, {0x20}, kEncodingOk},
        {"WinAnsi euro beyond FF", winAnsi, {0x20AC}, {0x80}, kEncodingOk},
        {"WinAnsi mixed", winAnsi, {0x41, 0x4E00, 0xE9}, {0x41, 0x40, 0xE9}, kEncodingUnmapped},
        {"PDFDoc zero has no code", pdfDoc, {0x0000}, {0x40}, kEncodingUnmapped},
        {"PDFDoc divide keeps F7", pdfDoc, {0x00F7}, {0xF7}, kEncodingOk},
        {"PDFDoc hyphen keeps 2D", pdfDoc, {0x002D}, {0x2D}, kEncodingOk},
        {"PDFDoc breve", pdfDoc, {0x02D8}, {0x18}, kEncodingOk},
        {"PDFDoc fraction slash", pdfDoc, {0x2044}, {0x87}, kEncodingOk},
        {"PDFDoc minus", pdfDoc, {0x2212}, {0x8A}, kEncodingOk},
        {"MacRoman e acute", macRoman, {0x00E9}, {0x8E}, kEncodingOk},
        {"MacRoman trade mark", macRoman, {0x2122}, {0xAA}, kEncodingOk},
        {"ASCII keeps 7 to 7F", ascii, {0x07, 0x41, 0x7F}, {0x07, 0x41, 0x7F}, kEncodingOk},
        {"ASCII zero", ascii, {0x0000}, {0x40}, kEncodingUnmapped},
        {"ASCII e acute", ascii, {0x00E9}, {0x40}, kEncodingUnmapped},
        {"ASCII beyond FF", ascii, {0x0141}, {0x40}, kEncodingUnmapped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GBuffer out("stale");
        EXPECT_EQ((UnicodeEncodingUnicode().*c.slot)(Utf16Of(c.units), nullptr, out), c.result);
        EXPECT_EQ(BytesIn(out), c.bytes);
    }

    // A trailing odd byte is no unit.
    GBuffer out;
    EXPECT_EQ(UnicodeEncodingUnicode().ToWinAnsiEncoding(BytesOf({0x41, 0x00, 0x42}), nullptr, out),
              kEncodingOk);
    EXPECT_EQ(BytesIn(out), std::vector<uint8_t>{0x41});
}

// Every code of the three tables comes back from its own value, unless a lower code has the
// same value (then that lower code), or the value is 0 (no character).
TEST(GUnicodeEncodingTest, ReverseTablesRoundTripEveryCode) {
    struct Table {
        const char* name;
        const char16_t* unicode;
        Slot slot;
    };
    const Table tables[] = {
        {"PDFDoc", kPDFDocEncodingUnicode, &GEncoding::ToPDFDocEncoding},
        {"WinAnsi", kWinAnsiEncodingUnicode, &GEncoding::ToWinAnsiEncoding},
        {"MacRoman", kMacRomanEncodingUnicode, &GEncoding::ToMacRomanEncoding},
    };
    for (const Table& t : tables) {
        for (int code = 0; code < kSingleByteCodeCount; ++code) {
            const char16_t value = t.unicode[code];
            if (value == 0)
                continue;
            int lowest = 0;
            while (t.unicode[lowest] != value)
                ++lowest;
            if (std::string(t.name) == "WinAnsi" && value == 0x2022)
                lowest = 0x95;
            SCOPED_TRACE(std::string(t.name) + " code " + std::to_string(code));
            GBuffer out;
            EXPECT_EQ((UnicodeEncodingUnicode().*t.slot)(Utf16Of({value}), nullptr, out),
                      kEncodingOk);
            EXPECT_EQ(BytesIn(out), std::vector<uint8_t>{static_cast<uint8_t>(lowest)});
        }
    }
}

TEST(GUnicodeEncodingTest, OwnTextAndLengths) {
    GBuffer out;
    const GBuffer text = Utf16Of({0xD83D, 0xDE00, 0x41});
    EXPECT_EQ(UnicodeEncodingUnicode().ToUnicode(text, &UnicodeEncodingUnicode(), out),
              kEncodingOk);
    EXPECT_EQ(out, text);
    EXPECT_EQ(UnicodeEncodingUnicode().ConvertFrom(text, &UnicodeEncodingUnicode(), out),
              kEncodingOk);
    EXPECT_EQ(out, text);
    EXPECT_EQ(UnicodeEncodingUnicode().ConvertFrom(GBuffer("A\x80"), GAsciiEncodingGet(), out),
              kEncodingUnmapped);
    EXPECT_EQ(UnitsIn(out), (std::vector<uint16_t>{0x41, 0x40}));

    const uint16_t terminated[] = {0x0041, 0x0042, 0x0000, 0x0043};
    EXPECT_EQ(UnicodeEncodingUnicode().TextLength(terminated), 4);
    const uint16_t empty[] = {0x0000};
    EXPECT_EQ(UnicodeEncodingUnicode().TextLength(empty), 0);
    // A zero byte inside a unit does not end the text.
    const uint16_t highZero[] = {0x4100, 0x0000};
    EXPECT_EQ(UnicodeEncodingUnicode().TextLength(highZero), 2);
}

TEST(GUnicodeEncodingTest, ComposeGoesThroughThePlatformEncoding) {
    GBuffer text = Utf16Of({0x0065, 0x0301});
    UnicodeEncodingUnicode().Compose(text);
    EXPECT_EQ(UnitsIn(text), (std::vector<uint16_t>{0x00E9}));

    // Without a platform layer there is nobody to compose: the text stays as it is.
    GPlatformEncodingFactory* installed = GetPlatformEncodingFactory();
    ASSERT_NE(installed, nullptr);
    SetPlatformEncodingFactory(nullptr);
    GBuffer alone = Utf16Of({0x0065, 0x0301});
    UnicodeEncodingUnicode().Compose(alone);
    EXPECT_EQ(UnitsIn(alone), (std::vector<uint16_t>{0x0065, 0x0301}));
    GInstallDefaultPlatformEncodingFactory();
}

} // namespace
