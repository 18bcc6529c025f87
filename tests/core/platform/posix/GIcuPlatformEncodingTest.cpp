#include "core/platform/posix/GIcuPlatformEncoding.h"
#include "core/platform/posix/GIcuPlatformEncodingFactory.h"
#include "tests/core/TestText.h"

#include "core/streams/GException.h"
#include "core/text/GBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

GBuffer IcuPlatformEncodingBytes(const std::vector<uint8_t>& bytes) {
    return GBuffer(bytes.data(), int32_t(bytes.size()));
}

// A factory of the tests' own, so that nothing here depends on what the start-up installed.
class GIcuPlatformEncodingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sFactory = new GIcuPlatformEncodingFactory(); }
    static void TearDownTestSuite() {
        delete sFactory;
        sFactory = nullptr;
    }

    static GPlatformEncoding* CodePage(int32_t codePage) { return sFactory->GetEncoding(codePage); }

    static GIcuPlatformEncodingFactory* sFactory;
};

GIcuPlatformEncodingFactory* GIcuPlatformEncodingTest::sFactory = nullptr;

struct RoundTripCase {
    int32_t mCodePage;
    std::vector<uint8_t> mBytes;
    std::vector<uint16_t> mUnits;
};

// Produced once with Python 3.11's cp1252, cp932, gbk and utf-8 codecs (text.encode(codec) and
// the text's UTF-16 units); Python's gbk is code page 936 without its euro sign and user areas.
TEST_F(GIcuPlatformEncodingTest, RoundTripsAgreeWithPythonCodecs) {
    const RoundTripCase cases[] = {
        // "Grüße, €5 – „Zitat“ • Œuvre™ ÿ"
        {1252,
         {0x47, 0x72, 0xFC, 0xDF, 0x65, 0x2C, 0x20, 0x80, 0x35, 0x20, 0x96, 0x20, 0x84, 0x5A, 0x69,
          0x74, 0x61, 0x74, 0x93, 0x20, 0x95, 0x20, 0x8C, 0x75, 0x76, 0x72, 0x65, 0x99, 0x20, 0xFF},
         {0x0047, 0x0072, 0x00FC, 0x00DF, 0x0065, 0x002C, 0x0020, 0x20AC, 0x0035, 0x0020,
          0x2013, 0x0020, 0x201E, 0x005A, 0x0069, 0x0074, 0x0061, 0x0074, 0x201C, 0x0020,
          0x2022, 0x0020, 0x0152, 0x0075, 0x0076, 0x0072, 0x0065, 0x2122, 0x0020, 0x00FF}},
        // "日本語のテキスト、ｶﾀｶﾅ ①Ⅰ＼～￢": NEC specials, the full-width backslash and tilde
        // of code page 932 and half-width katakana.
        {932,
         {0x93, 0xFA, 0x96, 0x7B, 0x8C, 0xEA, 0x82, 0xCC, 0x83, 0x65, 0x83,
          0x4C, 0x83, 0x58, 0x83, 0x67, 0x81, 0x41, 0xB6, 0xC0, 0xB6, 0xC5,
          0x20, 0x87, 0x40, 0x87, 0x54, 0x81, 0x5F, 0x81, 0x60, 0x81, 0xCA},
         {0x65E5, 0x672C, 0x8A9E, 0x306E, 0x30C6, 0x30AD, 0x30B9, 0x30C8, 0x3001, 0xFF76, 0xFF80,
          0xFF76, 0xFF85, 0x0020, 0x2460, 0x2160, 0xFF3C, 0xFF5E, 0xFFE2}},
        // "㈱№∵"
        {932, {0x87, 0x8A, 0x87, 0x82, 0x81, 0xE6}, {0x3231, 0x2116, 0x2235}},
        // "中文文本，测试：龘〇ɑ"
        {936,
         {0xD6, 0xD0, 0xCE, 0xC4, 0xCE, 0xC4, 0xB1, 0xBE, 0xA3, 0xAC, 0xB2,
          0xE2, 0xCA, 0xD4, 0xA3, 0xBA, 0xFD, 0x93, 0xA9, 0x96, 0xA8, 0xBB},
         {0x4E2D, 0x6587, 0x6587, 0x672C, 0xFF0C, 0x6D4B, 0x8BD5, 0xFF1A, 0x9F98, 0x3007, 0x0251}},
        // "a€日本語𝄞é": 8 units become 19 bytes, more than two bytes per unit.
        {65001,
         {0x61, 0xE2, 0x82, 0xAC, 0xE6, 0x97, 0xA5, 0xE6, 0x9C, 0xAC, 0xE8, 0xAA, 0x9E, 0xF0, 0x9D,
          0x84, 0x9E, 0xC3, 0xA9},
         {0x0061, 0x20AC, 0x65E5, 0x672C, 0x8A9E, 0xD834, 0xDD1E, 0x00E9}},
        // "日本語日本語": nothing but three-byte characters.
        {65001,
         {0xE6, 0x97, 0xA5, 0xE6, 0x9C, 0xAC, 0xE8, 0xAA, 0x9E, 0xE6, 0x97, 0xA5, 0xE6, 0x9C, 0xAC,
          0xE8, 0xAA, 0x9E},
         {0x65E5, 0x672C, 0x8A9E, 0x65E5, 0x672C, 0x8A9E}},
    };
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE("code page " + std::to_string(c.mCodePage));
        GPlatformEncoding* encoding = CodePage(c.mCodePage);
        ASSERT_NE(encoding, nullptr);
        GBuffer utf16;
        EXPECT_EQ(encoding->ToUnicode(IcuPlatformEncodingBytes(c.mBytes), nullptr, utf16),
                  kEncodingOk);
        EXPECT_EQ(Units(utf16), c.mUnits);
        GBuffer bytes;
        EXPECT_EQ(encoding->FromUnicode(Utf16(c.mUnits), bytes), kEncodingOk);
        EXPECT_EQ(Bytes(bytes), c.mBytes);
    }
}

// IBM's table behind code page 932 reads 5C as the yen sign in one variant and swaps three
// control codes; Windows (and Python's cp932) keep all of ASCII in place.
TEST_F(GIcuPlatformEncodingTest, ShiftJISKeepsAsciiInPlace) {
    std::vector<uint8_t> ascii;
    std::vector<uint16_t> units;
    for (int byte = 0; byte < 0x80; ++byte) {
        ascii.push_back(uint8_t(byte));
        units.push_back(uint16_t(byte));
    }
    GBuffer utf16;
    EXPECT_EQ(CodePage(932)->ToUnicode(IcuPlatformEncodingBytes(ascii), nullptr, utf16),
              kEncodingOk);
    EXPECT_EQ(Units(utf16), units);
    GBuffer bytes;
    EXPECT_EQ(CodePage(932)->FromUnicode(Utf16(units), bytes), kEncodingOk);
    EXPECT_EQ(Bytes(bytes), ascii);
}

struct IcuPlatformEncodingConversionCase {
    const char* mLabel;
    int32_t mCodePage;
    std::vector<uint8_t> mBytes;
    std::vector<uint16_t> mUnits;
    GEncodingResult mResult;
};

TEST_F(GIcuPlatformEncodingTest, DecodesBytes) {
    const IcuPlatformEncodingConversionCase cases[] = {
        {"euro", 1252, {0x80}, {0x20AC}, kEncodingOk},
        {"undefined in 1252, kept as C1 control like Windows", 1252, {0x81}, {0x0081}, kEncodingOk},
        {"circled one", 932, {0x87, 0x40}, {0x2460}, kEncodingOk},
        {"full-width backslash", 932, {0x81, 0x5F}, {0xFF3C}, kEncodingOk},
        {"hiragana a", 932, {0x82, 0xA0}, {0x3042}, kEncodingOk},
        // Characters found both among NEC's selection of IBM extensions and IBM's own rows.
        {"IBM extension", 932, {0xFA, 0x40, 0xFA, 0x5C}, {0x2170, 0x7E8A}, kEncodingOk},
        {"NEC-selected IBM extension",
         932,
         {0xEE, 0xEF, 0xED, 0x40},
         {0x2170, 0x7E8A},
         kEncodingOk},
        {"single bytes only Windows maps",
         932,
         {0x80, 0xA0, 0xFD, 0xFE, 0xFF},
         {0x0080, 0xF8F0, 0xF8F1, 0xF8F2, 0xF8F3},
         kEncodingOk},
        {"0x80 after a lead byte is a trail byte", 932, {0x81, 0x80}, {0x00F7}, kEncodingOk},
        {"lone lead byte", 932, {0x82}, {0x0040}, kEncodingFailed},
        {"lead byte before a control",
         932,
         {0x41, 0x82, 0x0A},
         {0x0041, 0x0040, 0x000A},
         kEncodingFailed},
        {"unassigned double byte", 932, {0x85, 0x40}, {0x0040}, kEncodingFailed},
        {"euro of code page 936", 936, {0x80}, {0x20AC}, kEncodingOk},
        {"lone lead byte of 936", 936, {0x41, 0xD6}, {0x0041, 0x0040}, kEncodingFailed},
        {"truncated UTF-8 sequence", 65001, {0x41, 0xE6, 0x97}, {0x0041, 0x0040}, kEncodingFailed},
        {"empty", 932, {}, {}, kEncodingOk},
    };
    for (const IcuPlatformEncodingConversionCase& c : cases) {
        SCOPED_TRACE(c.mLabel);
        GBuffer out("left over");
        EXPECT_EQ(
            CodePage(c.mCodePage)->ToUnicode(IcuPlatformEncodingBytes(c.mBytes), nullptr, out),
            c.mResult);
        EXPECT_EQ(Units(out), c.mUnits);
    }
}

TEST_F(GIcuPlatformEncodingTest, EncodesCharacters) {
    const IcuPlatformEncodingConversionCase cases[] = {
        {"missing ideograph", 1252, {0x41, 0x40}, {0x0041, 0x4E00}, kEncodingUnmapped},
        {"lone surrogate", 1252, {0x40, 0x41}, {0xD83D, 0x0041}, kEncodingUnmapped},
        {"surrogate pair", 932, {0x40}, {0xD83D, 0xDE00}, kEncodingUnmapped},
        {"hiragana a", 932, {0x82, 0xA0}, {0x3042}, kEncodingOk},
        // Best-fit mappings, as Windows (and Python's cp932) make them.
        // Of the two codes of these characters Windows writes IBM's (Python's cp932 writes
        // NEC's selection, EE EF and ED 40).
        {"extension characters", 932, {0xFA, 0x40, 0xFA, 0x5C}, {0x2170, 0x7E8A}, kEncodingOk},
        {"minus sign", 932, {0x81, 0x7C}, {0x2212}, kEncodingOk},
        {"wave dash", 932, {0x81, 0x60}, {0x301C}, kEncodingOk},
        {"private-use single bytes",
         932,
         {0x80, 0xA0, 0xFF},
         {0x0080, 0xF8F0, 0xF8F3},
         kEncodingOk},
        {"euro of code page 936", 936, {0x80}, {0x20AC}, kEncodingOk},
        {"hangul in 936", 936, {0x40}, {0xAC00}, kEncodingUnmapped},
        {"lone surrogate in UTF-8", 65001, {0x41, 0x40}, {0x0041, 0xDC00}, kEncodingUnmapped},
        {"empty", 936, {}, {}, kEncodingOk},
    };
    for (const IcuPlatformEncodingConversionCase& c : cases) {
        SCOPED_TRACE(c.mLabel);
        GBuffer out("left over");
        EXPECT_EQ(CodePage(c.mCodePage)->FromUnicode(Utf16(c.mUnits), out), c.mResult);
        EXPECT_EQ(Bytes(out), c.mBytes);
    }
}

struct FoldCase {
    const char* mLabel;
    bool mFoldCompatibilityZone;
    std::vector<uint16_t> mText;
    std::vector<uint16_t> mFolded;
};

TEST_F(GIcuPlatformEncodingTest, FoldText) {
    const FoldCase cases[] = {
        {"composes", false, {0x0065, 0x0301}, {0x00E9}},
        {"composes Hangul jamo", false, {0x1100, 0x1161}, {0xAC00}},
        {"already composed", false, {0x00E9, 0x0041}, {0x00E9, 0x0041}},
        {"composition leaves full-width forms", false, {0xFF21}, {0xFF21}},
        {"full-width letter", true, {0xFF21, 0x0062}, {0x0041, 0x0062}},
        {"ligature", true, {0xFB01}, {0x0066, 0x0069}},
        {"half-width katakana", true, {0xFF76}, {0x30AB}},
        {"compatibility ideograph", true, {0xF900}, {0x8C48}},
        {"outside the zone", true, {0x2460, 0x00A0, 0x2126}, {0x2460, 0x00A0, 0x2126}},
        {"lone surrogate", false, {0x0041, 0xD800}, {0x0041, 0xD800}},
    };
    GPlatformEncoding* ansi = sFactory->GetSystemAnsi();
    for (const FoldCase& c : cases) {
        SCOPED_TRACE(c.mLabel);
        GBuffer text = Utf16(c.mText);
        GBuffer& result = ansi->FoldText(text, c.mFoldCompatibilityZone);
        EXPECT_EQ(&result, &text);
        EXPECT_EQ(Units(text), c.mFolded);
    }

    // Text that is not whole units is left as it is.
    GBuffer odd("\x65\x00\x01", 3);
    ansi->FoldText(odd, false);
    EXPECT_EQ(odd.Length(), 3);
}

TEST_F(GIcuPlatformEncodingTest, NamesFollowTheCodePage) {
    EXPECT_EQ(Name(CodePage(1252)->GetName()), "WinPlatformEncoding_CodePage1252");
    EXPECT_EQ(Name(CodePage(932)->GetName()), "WinPlatformEncoding_CodePage932");
    EXPECT_EQ(Name(CodePage(936)->GetName()), "WinPlatformEncoding_CodePage936");
    EXPECT_EQ(Name(CodePage(65001)->GetName()), "WinPlatformEncoding_CodePage65001");
}

TEST_F(GIcuPlatformEncodingTest, FactoryKeepsOneEncodingPerCodePage) {
    GIcuPlatformEncodingFactory factory;
    GPlatformEncoding* ansi = factory.GetSystemAnsi();
    ASSERT_NE(ansi, nullptr);
    EXPECT_EQ(factory.GetSystemAnsi(), ansi);
    EXPECT_EQ(factory.GetEncoding(1252), ansi);
    EXPECT_EQ(factory.GetShiftJIS(), factory.GetEncoding(932));
    EXPECT_EQ(factory.GetShiftJIS(), factory.GetShiftJIS());
    EXPECT_EQ(factory.GetGBK(), factory.GetEncoding(936));
    EXPECT_NE(factory.GetGBK(), factory.GetShiftJIS());
    // Each is held by the factory's dictionary, and the ANSI and Shift-JIS ones by its caches.
    EXPECT_EQ(factory.GetShiftJIS()->GetRefCount(), 2);
    EXPECT_EQ(factory.GetGBK()->GetRefCount(), 1);
    EXPECT_EQ(factory.GetEncoding(99999), nullptr);
}

// ICU's tables load with the first use, whichever operation that is.
TEST(GIcuPlatformEncodingLoadTest, EachOperationWorksAsTheFirstUse) {
    // Python: b"\x82\xa0A".decode("cp932") is U+3042 U+0041; "\uff21".encode("cp932") is
    // 82 60; unicodedata.normalize("NFKC", "\uff21") is "A".
    const uint16_t decodedUnits[] = {0x3042, 0x0041};
    const uint16_t fullWidthA = 0xFF21;
    {
        GIcuPlatformEncoding encoding(932, "ibm-943_P15A-2003");
        GBuffer out;
        encoding.ToUnicode(IcuPlatformEncodingBytes({0x82, 0xA0, 0x41}), nullptr, out);
        ASSERT_EQ(out.Length(), int32_t(sizeof decodedUnits));
        EXPECT_EQ(std::memcmp(out.Data(), decodedUnits, sizeof decodedUnits), 0);
    }
    {
        GIcuPlatformEncoding encoding(932, "ibm-943_P15A-2003");
        GBuffer out;
        encoding.FromUnicode(GBuffer(&fullWidthA, 2), out);
        EXPECT_EQ(std::string(out.Data(), size_t(out.Length())), "\x82\x60");
    }
    {
        GIcuPlatformEncoding encoding(932, "ibm-943_P15A-2003");
        GBuffer text(&fullWidthA, 2);
        encoding.FoldText(text, true);
        const uint16_t letterA = 0x0041;
        ASSERT_EQ(text.Length(), 2);
        EXPECT_EQ(std::memcmp(text.Data(), &letterA, 2), 0);
    }
}

TEST(GIcuPlatformEncodingLoadTest, UnknownConverterFailsAtFirstConversion) {
    GIcuPlatformEncoding encoding(9999, "no-such-converter");
    GBuffer out;
    EXPECT_THROW(encoding.ToUnicode(IcuPlatformEncodingBytes({0x41}), nullptr, out), GException);
    EXPECT_THROW(encoding.FromUnicode(IcuPlatformEncodingBytes({0x41, 0x00}), out), GException);
}

} // namespace
