#include "ZQTypes/LumSys/TextFunctions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace LumSys;

// Expected units and bytes from Python's codecs ("surrogatepass" for the unit-by-unit encoder).
TEST(LumSysText, DecodeUtf8TakesOneToThreeByteSequencesOnly) {
    struct Case {
        const char* label;
        std::string text;
        std::size_t outSize;
        long result;
        std::u16string units;
    };
    const Case cases[] = {
        {"ascii", "abc", 8, 3, u"abc"},
        {"two and three bytes", "\xC3\xA9\xE2\x82\xAC", 8, 2, u"\u00E9\u20AC"},
        {"empty", "", 1, 0, u""},
        {"four-byte U+1F600", "\xF0\x9F\x98\x80", 8, -1, u""},
        {"lone continuation", "a\x80", 8, -1, u""},
        {"truncated three-byte", "\xE2\x82", 8, -1, u""},
        {"two-byte lead at the end", "ab\xC3", 8, -1, u""},
        {"no room for the terminator", "abc", 3, -1, u""},
        {"exactly enough room", "abc", 4, 3, u"abc"},
        {"over-long form is assembled", "\xC1\x81", 4, 1, u"A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<char16_t> out(c.outSize, u'x');
        EXPECT_EQ(DecodeUtf8(c.text.c_str(), out.data(), out.size()), c.result);
        EXPECT_EQ(std::u16string(out.data()), c.units);
    }
    // No room at all: nothing is written.
    char16_t untouched = u'x';
    EXPECT_EQ(DecodeUtf8("a", &untouched, 0), -1);
    EXPECT_EQ(untouched, u'x');
}

TEST(LumSysText, EncodeUtf8WritesEveryUnitOnItsOwn) {
    struct Case {
        const char* label;
        std::u16string text;
        std::size_t outSize;
        long result;
        std::string bytes;
    };
    const Case cases[] = {
        {"ascii", u"abc", 8, 3, "abc"},
        {"two and three bytes", u"\u00E9\u20AC", 8, 5, "\xC3\xA9\xE2\x82\xAC"},
        {"surrogate pair as two halves", u"\U0001F600", 8, 6, "\xED\xA0\xBD\xED\xB8\x80"},
        {"cut before a unit that does not fit", u"a\u20AC", 4, -1, "a"},
        {"exactly enough room", u"a\u20AC", 5, 4, "a\xE2\x82\xAC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<char> out(c.outSize, 'x');
        EXPECT_EQ(EncodeUtf8(c.text.c_str(), out.data(), out.size()), c.result);
        EXPECT_EQ(std::string(out.data()), c.bytes);
    }
}

TEST(LumSysText, SystemFormsNameFilesAsTheSystemSeesThem) {
    std::string bytes;
    EXPECT_TRUE(SystemBytesFromWide(u"a\U0001F600", bytes));
    EXPECT_EQ(bytes, "a\xF0\x9F\x98\x80");
    EXPECT_FALSE(SystemBytesFromWide(std::u16string(u"a\xD800"
                                                    u"b"),
                                     bytes))
        << "lone half";
    EXPECT_FALSE(SystemBytesFromWide(std::u16string(u"a\0b", 3), bytes)) << "NUL unit";

    std::u16string wide;
    EXPECT_TRUE(WideFromSystemBytes("a\xF0\x9F\x98\x80", wide));
    EXPECT_EQ(wide, u"a\U0001F600");
    for (const char* bad : {"\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82", "\xFF"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(WideFromSystemBytes(bad, wide));
    }
}

TEST(LumSysText, ComparisonsAndCopies) {
    struct Case {
        std::u16string a;
        std::u16string b;
        unsigned flags;
        int result;
    };
    const Case cases[] = {
        {u"abc", u"abc", 0, 0},     {u"abc", u"abd", 0, 1}, {u"abd", u"abc", 0, 2},
        {u"ab", u"abc", 0, 1},      {u"ABC", u"abc", 0, 1}, {u"ABC", u"abc", 1, 0},
        {u"Linux", u"linux", 1, 0}, {u"a", u"a", 2, -1},    {u"a", u"a", 4, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.flags));
        EXPECT_EQ(CompareWide(c.a.c_str(), c.b.c_str(), c.flags), c.result);
    }
    EXPECT_EQ(CompareWideN(u"abcx", u"abcy", 3), 0);
    EXPECT_EQ(CompareWideN(u"abcx", u"abcy", 4), u'x' - u'y');
    EXPECT_EQ(CompareWideN(u"a", u"b", 0), 0);

    const char16_t text[] = u"abcabc";
    EXPECT_EQ(FindWideChar(text, u'c', 6), text + 2);
    EXPECT_EQ(FindWideChar(text, u'c', 2), nullptr);

    char16_t out[5] = {u'x', u'x', u'x', u'x', u'x'};
    EXPECT_EQ(CopyWideBounded(out, u"abcdefg", 5), 4u);
    EXPECT_EQ(std::u16string(out), u"abcd");
    EXPECT_EQ(CopyWideBounded(out, u"abc", 0), 0u);

    char16_t joined[16] = u"ab";
    EXPECT_EQ(AppendWide(joined, u"cd"), 4u);
    EXPECT_EQ(std::u16string(joined), u"abcd");
    char16_t upper[] = u"CONTENTS\u00C9";
    EXPECT_EQ(LowerWide(upper), 9u);
    EXPECT_EQ(std::u16string(upper), u"contents\u00C9") << "only ASCII letters, as in the C locale";
    EXPECT_EQ(LowerCopy(u"LiNuX"), u"linux");
    EXPECT_EQ(Utf8ToWideString("\xE2\x82\xAC"), u"\u20AC");
    EXPECT_EQ(Utf8ToWideString("\xF0\x9F\x98\x80"), u"");
}
