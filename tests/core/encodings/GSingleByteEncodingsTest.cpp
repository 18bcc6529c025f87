#include "core/encodings/GMacExpertEncoding.h"
#include "core/encodings/GMacRomanEncoding.h"
#include "core/encodings/GPDFDocEncoding.h"
#include "core/encodings/GStandardEncoding.h"
#include "core/encodings/GWinAnsiEncoding.h"
#include "tests/core/TestText.h"

#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GShortString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

enum Which { kPDFDoc, kWinAnsi, kMacRoman, kStandard, kMacExpert, kWhichCount };

// The five encodings are built afresh here, so that the tests see what the constructors make
// whatever the start-up has installed.
class GSingleByteEncodingsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sEncodings[kPDFDoc] = new GPDFDocEncoding();
        sEncodings[kWinAnsi] = new GWinAnsiEncoding();
        sEncodings[kMacRoman] = new GMacRomanEncoding();
        sEncodings[kStandard] = new GStandardEncoding();
        sEncodings[kMacExpert] = new GMacExpertEncoding();
    }
    static void TearDownTestSuite() {
        for (auto& encoding : sEncodings)
            encoding = nullptr;
    }

    static GSimpleEncoding* Get(Which which) { return sEncodings[which].Get(); }

    static GSharedObject<GSimpleEncoding> sEncodings[kWhichCount];
};

GSharedObject<GSimpleEncoding> GSingleByteEncodingsTest::sEncodings[kWhichCount];

TEST_F(GSingleByteEncodingsTest, Names) {
    const char* const names[kWhichCount] = {"PDFDocEncoding", "WinAnsiEncoding", "MacRomanEncoding",
                                            "StandardEncoding", "MacExpertEncoding"};
    for (int which = 0; which < kWhichCount; ++which)
        EXPECT_EQ(Name(Get(Which(which))->GetName()), names[which]);
}

struct DecodeCase {
    Which mWhich;
    uint8_t mByte;
    uint16_t mUnit;
    GEncodingResult mResult;
};

TEST_F(GSingleByteEncodingsTest, DecodesCodes) {
    const DecodeCase cases[] = {
        {kPDFDoc, 0x18, 0x02D8, kEncodingOk},         {kPDFDoc, 0xA0, 0x20AC, kEncodingOk},
        {kPDFDoc, 0x87, 0x2044, kEncodingOk},         {kPDFDoc, 0x8A, 0x2212, kEncodingOk},
        {kPDFDoc, 0x0A, 0x000A, kEncodingOk},         {kPDFDoc, 0x7F, 0x0040, kEncodingUnmapped},
        {kPDFDoc, 0x9F, 0x0040, kEncodingUnmapped},   {kPDFDoc, 0xAD, 0x0040, kEncodingUnmapped},
        {kPDFDoc, 0x00, 0x0040, kEncodingUnmapped},   {kWinAnsi, 0x81, 0x2022, kEncodingOk},
        {kWinAnsi, 0x7F, 0x2022, kEncodingOk},        {kWinAnsi, 0xA0, 0x0020, kEncodingOk},
        {kWinAnsi, 0xAD, 0x002D, kEncodingOk},        {kWinAnsi, 0x80, 0x20AC, kEncodingOk},
        {kWinAnsi, 0x1F, 0x0040, kEncodingUnmapped},  {kMacRoman, 0xDB, 0x00A4, kEncodingOk},
        {kMacRoman, 0xCA, 0x0020, kEncodingOk},       {kMacRoman, 0x01, 0x0001, kEncodingOk},
        {kMacRoman, 0xF0, 0x0040, kEncodingUnmapped}, {kMacRoman, 0xAD, 0x0040, kEncodingUnmapped},
        {kStandard, 0xA4, 0x2044, kEncodingOk},       {kStandard, 0x27, 0x2019, kEncodingOk},
        {kStandard, 0x60, 0x2018, kEncodingOk},       {kStandard, 0x80, 0x0040, kEncodingUnmapped},
        {kMacExpert, 0x87, 0xF7E1, kEncodingOk},      {kMacExpert, 0x61, 0xF761, kEncodingOk},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(Name(Get(c.mWhich)->GetName()) + " byte " + std::to_string(c.mByte));
        GBuffer out;
        EXPECT_EQ(Get(c.mWhich)->ToUnicode(GBuffer(&c.mByte, 1), nullptr, out), c.mResult);
        EXPECT_EQ(Units(out), std::vector<uint16_t>{c.mUnit});
    }
}

struct EncodeCase {
    Which mWhich;
    uint16_t mUnit;
    uint8_t mByte;
    GEncodingResult mResult;
};

TEST_F(GSingleByteEncodingsTest, EncodesCharacters) {
    const EncodeCase cases[] = {
        // The division sign and the hyphen keep their Latin-1 codes; the fraction slash and the
        // minus sign have codes of their own.
        {kPDFDoc, 0x00F7, 0xF7, kEncodingOk},
        {kPDFDoc, 0x002D, 0x2D, kEncodingOk},
        {kPDFDoc, 0x2044, 0x87, kEncodingOk},
        {kPDFDoc, 0x2212, 0x8A, kEncodingOk},
        {kPDFDoc, 0x0000, 0x40, kEncodingUnmapped},
        // Six unused codes show a bullet as well; U+2022 belongs to 0x95.
        {kWinAnsi, 0x2022, 0x95, kEncodingOk},
        {kWinAnsi, 0x0020, 0x20, kEncodingOk},
        {kWinAnsi, 0x00A0, 0x40, kEncodingUnmapped},
        {kWinAnsi, 0x20AC, 0x80, kEncodingOk},
        {kMacRoman, 0x20AC, 0x40, kEncodingUnmapped},
        {kMacRoman, 0x00A4, 0xDB, kEncodingOk},
        {kStandard, 0x2044, 0xA4, kEncodingOk},
        {kMacExpert, 0xF7E1, 0x87, kEncodingOk},
    };
    for (const EncodeCase& c : cases) {
        SCOPED_TRACE(Name(Get(c.mWhich)->GetName()) + " unit " + std::to_string(c.mUnit));
        GBuffer out;
        EXPECT_EQ(Get(c.mWhich)->FromUnicode(Utf16({c.mUnit}), out), c.mResult);
        EXPECT_EQ(Bytes(out), std::vector<uint8_t>{c.mByte});
    }
}

struct NameCase {
    Which mWhich;
    uint8_t mCode;
    const char* mName; // null: the code has no name
};

TEST_F(GSingleByteEncodingsTest, CodeToGlyphName) {
    const NameCase cases[] = {
        {kPDFDoc, 0x8A, "minus"},        {kPDFDoc, 0x87, "fraction"},
        {kPDFDoc, 0x7F, nullptr},        {kWinAnsi, 0x81, "bullet"},
        {kWinAnsi, 0x95, "bullet"},      {kWinAnsi, 0xA0, "space"},
        {kWinAnsi, 0xAD, "hyphen"},      {kWinAnsi, 0x20, "space"},
        {kWinAnsi, 0x1F, nullptr},       {kMacRoman, 0xCA, "space"},
        {kMacRoman, 0xDB, "currency"},   {kStandard, 0xA4, "fraction"},
        {kStandard, 0x27, "quoteright"}, {kStandard, 0x60, "quoteleft"},
        {kStandard, 0x80, nullptr},      {kMacExpert, 0x87, "Aacutesmall"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(Name(Get(c.mWhich)->GetName()) + " code " + std::to_string(c.mCode));
        GBuffer name;
        EXPECT_EQ(Get(c.mWhich)->CodeToGlyphName(GShortString(c.mCode), name), c.mName != nullptr);
        EXPECT_EQ(Name(name), c.mName ? c.mName : "");
    }
}

TEST_F(GSingleByteEncodingsTest, GlyphNameToCode) {
    const NameCase cases[] = {
        {kPDFDoc, 0x8A, "minus"},        {kPDFDoc, 0xA0, "Euro"},
        {kWinAnsi, 0x95, "bullet"},      {kWinAnsi, 0x20, "space"},
        {kWinAnsi, 0x2D, "hyphen"},      {kMacRoman, 0x20, "space"},
        {kStandard, 0x27, "quoteright"}, {kMacExpert, 0x87, "Aacutesmall"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(Name(Get(c.mWhich)->GetName()) + " " + c.mName);
        GShortString code;
        Get(c.mWhich)->GlyphNameToCode(GBuffer(c.mName), code);
        ASSERT_EQ(code.Length(), 1);
        EXPECT_EQ(code.Data()[0], c.mCode);
    }
    GShortString code;
    Get(kStandard)->GlyphNameToCode(GBuffer("Euro"), code);
    EXPECT_TRUE(code.IsEmpty());
}

// Every named code of the two name-built encodings carries the value of its name, so text
// written in them survives a trip through UTF-16.
TEST_F(GSingleByteEncodingsTest, NamedCodesRoundTrip) {
    for (Which which : {kStandard, kMacExpert}) {
        for (int code = 0; code < 256; ++code) {
            GBuffer name;
            if (!Get(which)->CodeToGlyphName(GShortString(uint8_t(code)), name))
                continue;
            SCOPED_TRACE(Name(name));
            const uint8_t byte = uint8_t(code);
            GBuffer utf16;
            GBuffer back;
            EXPECT_EQ(Get(which)->ToUnicode(GBuffer(&byte, 1), nullptr, utf16), kEncodingOk);
            EXPECT_EQ(Get(which)->FromUnicode(utf16, back), kEncodingOk);
            EXPECT_EQ(Bytes(back), std::vector<uint8_t>{byte});
        }
    }
}

// Text into PDFDocEncoding: the minus sign and the fraction slash have codes of their own, so
// the Unicode route places them and a line feed after them changes nothing.
TEST_F(GSingleByteEncodingsTest, ConvertFromPlacesMathSigns) {
    GEncoding* unicode = GUnicodeEncodingGet();
    ASSERT_NE(unicode, nullptr);
    const struct {
        const char* name;
        std::vector<uint16_t> text;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"minus sign", {0x0061, 0x2212, 0x0062}, {0x61, 0x8A, 0x62}},
        {"minus sign and line feed", {0x0061, 0x2212, 0x0062, 0x000A}, {0x61, 0x8A, 0x62, 0x0A}},
        {"division sign and hyphen", {0x0031, 0x00F7, 0x002D, 0x0032}, {0x31, 0xF7, 0x2D, 0x32}},
        {"fraction slash", {0x0031, 0x2044, 0x0032}, {0x31, 0x87, 0x32}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GBuffer out;
        EXPECT_EQ(Get(kPDFDoc)->ConvertFrom(Utf16(c.text), unicode, out), kEncodingOk);
        EXPECT_EQ(Bytes(out), c.bytes);
    }
}

TEST_F(GSingleByteEncodingsTest, ConvertsBetweenEncodings) {
    // Curly quotes sit at different codes in StandardEncoding and WinAnsiEncoding; WinAnsiEncoding
    // has no fraction slash under any name.
    const uint8_t standard[] = {0x60, 0x41, 0x27, 0xA4};
    GBuffer out;
    EXPECT_EQ(Get(kWinAnsi)->ConvertFrom(GBuffer(standard, 3), Get(kStandard), out), kEncodingOk);
    EXPECT_EQ(Bytes(out), (std::vector<uint8_t>{0x91, 0x41, 0x92}));
    EXPECT_EQ(Get(kWinAnsi)->ConvertFrom(GBuffer(standard, 4), Get(kStandard), out),
              kEncodingUnmapped);
    EXPECT_EQ(Bytes(out), (std::vector<uint8_t>{0x91, 0x41, 0x92, 0x40}));
}

} // namespace
