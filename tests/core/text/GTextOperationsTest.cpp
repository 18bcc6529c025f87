/*
 * Checks the text operations of GString, GBuffer and GTable: finding an encoding for bytes and for
 * text, comparing and matching, and then numbering, escaping, replacing, splitting, joining and
 * trimming. Each test runs a table of cases written as UTF-16 literals or raw bytes, builds the
 * library objects through small helpers and turns results back into UTF-16 units for comparison.
 * Many tests also check the encoding the result reports, since an emptied text has none. Output
 * objects often start with a stale value to show that a call replaces it.
 */
#include "core/text/GTextOperations.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/encodings/GPlatformEncoding.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Returns the base pointer type, so the encoding can stand in one braced list or conditional
// expression with other encodings.
GEncoding* TextOperationsUnicode() {
    return GUnicodeEncodingGet();
}

// The length is in bytes, two for each UTF-16 unit, so u"abc" passes 6. The units are handed over
// in the byte order of the machine.
GString U(const std::u16string& text) {
    return GString(text.data(), static_cast<int>(2 * text.size()), TextOperationsUnicode(), true);
}

// The reverse of U: encodes the text as UTF-16 and copies the units out, so 6 bytes become 3
// units. The result does not depend on the encoding the text was held in.
std::u16string TextOperationsUnitsOf(const GString& text) {
    const GBuffer units = text.Encode(TextOperationsUnicode());
    std::u16string out(static_cast<size_t>(units.Length() / 2), u'\0');
    // An empty text has nothing to copy, and memcpy needs valid pointers even for zero bytes.
    if (!out.empty())
        std::memcpy(&out[0], units.Data(), out.size() * 2);
    return out;
}

// gtest prints char16_t strings poorly; traces show them as UTF-8.
std::string Show(const std::u16string& text) {
    return GString::ToStdString(U(text), GUtf8EncodingGet());
}

// Takes the size from the vector, so zero bytes count as content.
GBuffer TextOperationsBytes(const std::vector<uint8_t>& bytes) {
    return GBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
}

// --- Encoding detection and choice -----------------------------------------------------------

TEST(GTextOperationsTest, DetectAndDecodeWithTheDefaultList) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        GEncoding* encoding;
        std::u16string text;
    };
    // A mark is tried first, but it must be borne out: after a UTF-8 mark the byte 0xFF is
    // invalid, so all four bytes are read as WinAnsi and the mark turns into three visible
    // characters. Plain ASCII bytes report ASCII although WinAnsi would read them too. Without a
    // mark, the place of the zeros tells the byte order: 0, 'A' is big-endian and 'A', 0
    // little-endian. Trailing zeros are not part of the text.
    const Case cases[] = {
        {"UTF-16BE mark", {0xFE, 0xFF, 0, 'A', 0, 'B'}, TextOperationsUnicode(), u"AB"},
        {"UTF-16LE mark, zero unit",
         {0xFF, 0xFE, 'A', 0, 'B', 0, 0, 0},
         TextOperationsUnicode(),
         u"AB"},
        {"language mark",
         {0xFE, 0xFF, 0, 27, 0, 'e', 0, 'n', 0, 27, 0, 'H', 0, 'i'},
         TextOperationsUnicode(),
         u"Hi"},
        {"UTF-8 mark", {0xEF, 0xBB, 0xBF, 'a', 0xC3, 0xA9, 0}, GUtf8EncodingGet(), u"a\u00E9"},
        {"bad UTF-8 after the mark",
         {0xEF, 0xBB, 0xBF, 0xFF},
         GWinAnsiEncodingGet(),
         u"\u00EF\u00BB\u00BF\u00FF"},
        {"ASCII", {'a', 'b', 'c'}, GAsciiEncodingGet(), u"abc"},
        {"ASCII, trailing zeros", {'a', 'b', 'c', 0, 0}, GAsciiEncodingGet(), u"abc"},
        {"WinAnsi", {'c', 'a', 'f', 0xE9}, GWinAnsiEncodingGet(), u"caf\u00E9"},
        {"UTF-16BE unmarked", {0, 'A', 0, 'B'}, TextOperationsUnicode(), u"AB"},
        {"UTF-16LE unmarked", {'A', 0, 'B', 0}, TextOperationsUnicode(), u"AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GString out("stale");
        // The empty table selects the default list of encodings.
        ASSERT_TRUE(
            GBuffer::DetectAndDecode(TextOperationsBytes(c.bytes), out, GTable<GEncoding*>()));
        EXPECT_EQ(out.Encoding(), c.encoding);
        EXPECT_EQ(TextOperationsUnitsOf(out), c.text);
    }
}

TEST(GTextOperationsTest, DetectAndDecodeWithGivenCandidates) {
    // Two inputs that lead to different choices: zeros between the letters point to UTF-16, while
    // 0x80 lies outside ASCII.
    const GBuffer wide = TextOperationsBytes({'a', 0, 'b', 0});
    const GBuffer narrow = TextOperationsBytes({'a', 0x80});
    struct Case {
        const char* name;
        // Refers to one of the two buffers above, which therefore have to outlive the table of
        // cases.
        const GBuffer& bytes;
        GTable<GEncoding*> candidates;
        GEncoding* encoding; // null: detection fails
    };
    // With zeros inside, WinAnsi is passed over even when it is listed first; if UTF-16 is not in
    // the list, detection fails. For 8-bit bytes the order of the list decides: PDFDocEncoding and
    // WinAnsi both map 0x80, and the one given first wins.
    const Case cases[] = {
        {"inner zero, no UTF-16", wide, {GWinAnsiEncodingGet()}, nullptr},
        {"inner zero, UTF-16 given",
         wide,
         {GWinAnsiEncodingGet(), TextOperationsUnicode()},
         TextOperationsUnicode()},
        {"8-bit, list in order",
         narrow,
         {GPDFDocEncodingGet(), GWinAnsiEncodingGet()},
         GPDFDocEncodingGet()},
        {"8-bit, none fits", narrow, {GAsciiEncodingGet()}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GString out("stale");
        // A null encoding in the case stands for failure: the call returns false and leaves an
        // empty text without an encoding, not the stale one.
        EXPECT_EQ(GBuffer::DetectAndDecode(c.bytes, out, c.candidates), c.encoding != nullptr);
        EXPECT_EQ(out.Encoding(), c.encoding);
        if (!c.encoding) {
            EXPECT_TRUE(out.IsEmpty());
        }
    }
}

TEST(GTextOperationsTest, IsValidInEncodingChecksLosslessConversion) {
    // The unit 0xD800 in little-endian order, followed by 'a'. A high surrogate needs a low one
    // after it, so this is not valid UTF-16.
    const GBuffer loneSurrogate = TextOperationsBytes({0x00, 0xD8, 'a', 0});
    struct Case {
        GBuffer bytes;
        GEncoding* encoding;
        bool valid;
    };
    // The byte 0xE9 is beyond ASCII but is a WinAnsi letter. 0xC3 begins a two-byte UTF-8
    // sequence, so it is valid with 0xA9 and invalid alone. A null encoding is answered with
    // false.
    const Case cases[] = {
        {GBuffer("abc"), GAsciiEncodingGet(), true},
        {GBuffer("caf\xE9"), GAsciiEncodingGet(), false},
        {GBuffer("caf\xE9"), GWinAnsiEncodingGet(), true},
        {GBuffer("\xC3\xA9"), GUtf8EncodingGet(), true},
        {GBuffer("\xC3"), GUtf8EncodingGet(), false},
        {TextOperationsBytes({'a', 0}), TextOperationsUnicode(), true},
        {loneSurrogate, TextOperationsUnicode(), false},
        {GBuffer("\x81\xFF"), GetSystemAnsiEncoding(), true},
        {GBuffer("abc"), nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(GBuffer::ToStdString(c.bytes));
        EXPECT_EQ(GBuffer::IsValidInEncoding(c.bytes, c.encoding), c.valid);
    }
}

TEST(GTextOperationsTest, EncodeWithFirstFittingTakesTheFirstExactEncoding) {
    GBuffer out;
    // An empty table again means the default list. U+20AC has the single byte 0x80 in WinAnsi, so
    // the second text still comes out with one byte per character.
    ASSERT_TRUE(GString::EncodeWithFirstFitting(U(u"abc"), out, GTable<GEncoding*>()));
    EXPECT_EQ(GBuffer::ToStdString(out), "abc");
    ASSERT_TRUE(GString::EncodeWithFirstFitting(U(u"5 \u20AC"), out, GTable<GEncoding*>()));
    EXPECT_EQ(GBuffer::ToStdString(out), "5 \x80");

    // Which of the system code page, Shift-JIS and UTF-16 holds it first depends on the system.
    const GString cjk = U(u"\u4E00");
    ASSERT_TRUE(GString::EncodeWithFirstFitting(cjk, out, GTable<GEncoding*>()));
    GBuffer expected;
    // Finds the expected bytes by trying the encodings in the same order. The system code page and
    // Shift-JIS may be null, so the pointer is checked before use; UTF-16 stands last because it
    // can hold the character on any system.
    for (GEncoding* encoding :
         {static_cast<GEncoding*>(GetSystemAnsiEncoding()),
          static_cast<GEncoding*>(GetShiftJISEncoding()), TextOperationsUnicode()}) {
        if (encoding && cjk.EncodeInto(expected, encoding) == kEncodingOk)
            break;
    }
    EXPECT_TRUE(out == expected);

    // When no encoding in the list fits, the output is emptied. This differs from the regex
    // replacements, which leave their output alone on failure.
    out = GBuffer("stale");
    EXPECT_FALSE(GString::EncodeWithFirstFitting(U(u"\u00E9"), out, {GAsciiEncodingGet()}));
    EXPECT_EQ(out.Length(), 0);
}

// --- Comparison and matching -----------------------------------------------------------------

TEST(GTextOperationsTest, CompareLocaleOrdersByCollation) {
    struct Case {
        std::u16string a;
        std::u16string b;
        bool caseSensitive;
        int32_t expected;
    };
    // The result is exactly -1, 0 or 1, not just a value with the right sign. By code point U+00E9
    // would come after "f"; collation puts it before. It still differs from "e" when case is
    // ignored, and the empty text sorts first.
    const Case cases[] = {
        {u"a", u"b", true, -1},
        {u"b", u"a", true, 1},
        {u"abc", u"abc", true, 0},
        {u"a", u"A", false, 0},
        {u"a", u"B", false, -1},
        {u"B", u"a", false, 1},
        // Not code-point order: the accented letter sorts with its base letter.
        {u"\u00E9", u"f", true, -1},
        // Ignoring case does not ignore accents.
        {u"\u00E9", u"e", false, 1},
        {u"", u"a", true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.a) + " / " + Show(c.b));
        EXPECT_EQ(GString::CompareLocale(U(c.a), U(c.b), c.caseSensitive), c.expected);
    }
    // Upper and lower case must differ here, but which of them sorts first is left open.
    EXPECT_NE(GString::CompareLocale(U(u"a"), U(u"A"), true), 0);
    // Any encoding: the comparison is on the characters.
    EXPECT_EQ(GString::CompareLocale(GString("caf\xE9", GWinAnsiEncodingGet(), true),
                                     U(u"caf\u00E9"), true),
              0);
}

TEST(GTextOperationsTest, EqualsIgnoreCase) {
    // The two sides may be held in different encodings, and folding covers accented letters as
    // well as ASCII. A text is not equal to a longer one that begins with it.
    EXPECT_TRUE(GString::EqualsIgnoreCase(GString("ABC"), U(u"abc")));
    EXPECT_TRUE(GString::EqualsIgnoreCase(U(u"\u00C4b"), U(u"\u00E4B")));
    EXPECT_FALSE(GString::EqualsIgnoreCase(GString("ab"), GString("abc")));
}

TEST(GTextOperationsTest, LessNaturalComparesDigitRunsByValue) {
    struct Case {
        std::u16string a;
        std::u16string b;
        bool less;
    };
    // Digit runs compare as numbers: "x2" is less than "x10" because 2 < 10, although the
    // character 1 sorts before 2. "a01" and "a1" have the same value, so neither is less than the
    // other. Letters before a number still decide first, as in "ab2" and "b10", and a digit sorts
    // before a letter.
    const Case cases[] = {
        {u"x2", u"x10", true},  {u"x10", u"x2", false},    {u"file9", u"file10", true},
        {u"2x", u"x2", true},   {u"x2", u"2x", false},     {u"a01", u"a1", false},
        {u"a1", u"a01", false}, {u"a1b2", u"a1b10", true}, {u"a1b10", u"a1b2", false},
        {u"a1", u"a1b", true},  {u"", u"a", true},         {u"a", u"a", false},
        {u"x9", u"y10", true},  {u"ab2", u"b10", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.a) + " < " + Show(c.b));
        EXPECT_EQ(GString::LessNatural(U(c.a), U(c.b)), c.less);
    }
}

TEST(GTextOperationsTest, LessNaturalOnLongNumberedTexts) {
    // Builds 200,000 units of alternating digit and letter runs. The two texts differ only in one
    // more digit at the very end, so the comparison has to walk through all of them; one that
    // nested a call for each run would go about 200,000 levels deep.
    std::u16string a;
    for (int i = 0; i < 100000; ++i)
        a += u"1a";
    const std::u16string b = a + u"2";
    EXPECT_TRUE(GString::LessNatural(U(a + u"1"), U(b)));
    EXPECT_FALSE(GString::LessNatural(U(b), U(a + u"1")));
}

TEST(GTextOperationsTest, MatchesPlainAndRegex) {
    // The closing b keeps "(a+)+$" from matching, and the 36 letters before it can be grouped in a
    // vast number of ways. The search has to end with "no match".
    const std::u16string runaway = std::u16string(36, u'a') + u"b";
    struct Case {
        std::u16string pattern;
        std::u16string text;
        bool ignoreCase;
        bool contains;
        bool negate;
        bool regex;
        bool expected;
    };
    // With contains set, the text must hold the pattern, not the other way round. Without it the
    // whole text must match, so "A.C" fails on "xxabcxx". Negate turns the final answer around,
    // and a malformed pattern counts as no match: "(" gives false, and true when negated.
    const Case cases[] = {
        {u"ABC", u"xxabcxx", true, true, false, false, true},
        {u"ABC", u"xxabcxx", true, true, true, false, false},
        {u"xxabcxx", u"abc", true, true, false, false, false},
        {u"abc", u"abc", false, false, false, false, true},
        {u"abc", u"ABC", false, false, false, false, false},
        {u"\u00C9T\u00C9", u"\u00E9t\u00E9", true, false, false, false, true},
        // Case is folded by the engine: \D stays "not a digit".
        {u"\\D+", u"abc", true, false, false, true, true},
        {u"\\D+", u"123", true, false, false, true, false},
        {u"\\W", u"a", true, true, false, true, false},
        {u"A.C", u"xxabcxx", true, true, false, true, true},
        {u"A.C", u"xxabcxx", true, false, false, true, false},
        {u"a.c", u"ABC", false, false, false, true, false},
        {u"\u00C9t\u00E9", u"\u00E9T\u00C9", true, false, false, true, true},
        {u"(", u"x", false, false, false, true, false},
        {u"(", u"x", false, false, true, true, true},
        {u"(a+)+$", runaway, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.pattern) + " ~ " + Show(c.text));
        SCOPED_TRACE(::testing::Message()
                     << "ignoreCase " << c.ignoreCase << " contains " << c.contains << " negate "
                     << c.negate << " regex " << c.regex);
        EXPECT_EQ(U(c.pattern).Matches(U(c.text), c.ignoreCase, c.contains, c.negate, c.regex),
                  c.expected);
    }
}

TEST(GTextOperationsTest, FindFirstNonDigit) {
    // The result is a zero-based index, or -1 when there are only digits or no characters. U+0661,
    // an Arabic-Indic digit, does not count as a digit here, so it is reported at index 1.
    const std::pair<std::u16string, int32_t> cases[] = {
        {u"123a", 3}, {u"123", -1}, {u"", -1}, {u"a1", 0}, {u"1\u0661", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Show(c.first));
        GString text = U(c.first);
        EXPECT_EQ(text.FindFirstNonDigit(), c.second);
    }
}

// --- Building and editing --------------------------------------------------------------------

TEST(GTextOperationsTest, NextNumberedCountsCopies) {
    struct Case {
        std::u16string text;
        // The greatest length of the result in UTF-16 units; 0 means no limit.
        int32_t maxUnits;
        std::u16string expected;
    };
    // A trailing number in parentheses is raised by one. "(02)" and "(+2)" are not taken as such
    // numbers, nor is "(5)" with nothing before it, so these gain " (2)". Under a limit the front
    // part is cut, not the suffix: "Reporting" with 8 units has 4 left beside " (2)" and becomes
    // "Repo (2)". "Report (9)" with 10 units needs 4 for "(10)", and the 6 left hold "Report"
    // without its space.
    const Case cases[] = {
        {u"Report", 0, u"Report (2)"},
        {u"Report (2)", 0, u"Report (3)"},
        {u"Report(9)", 0, u"Report(10)"},
        {u"Report (x)", 0, u"Report (x) (2)"},
        {u"Report (02)", 0, u"Report (02) (2)"},
        {u"Report (+2)", 0, u"Report (+2) (2)"},
        {u"Reporting", 8, u"Repo (2)"},
        {u"Report (9)", 10, u"Report(10)"},
        {u"Report (99)", 10, u"Repor(100)"},
        {u"(5)", 0, u"(5) (2)"},
        {u"", 0, u" (2)"},
        // The successor of the largest 32-bit number is not allowed to wrap around.
        {u"Report (2147483647)", 0, u"Report (2147483648)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.text));
        GString text = U(c.text);
        text.NextNumbered(c.maxUnits);
        EXPECT_EQ(TextOperationsUnitsOf(text), c.expected);
        EXPECT_EQ(text.Encoding(), TextOperationsUnicode());
    }
}

TEST(GTextOperationsTest, NextNumberedWithNoRoomForTheSuffixThrows) {
    GString text("Report");
    try {
        // The suffix " (2)" alone takes 4 units, so a limit of 3 cannot be met even with the front
        // part cut away completely. The call reports this by an exception and not by a shortened
        // suffix.
        text.NextNumbered(3);
        FAIL() << "no exception";
    } catch (const GSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), GException::kBufferTooLong);
    }
}

TEST(GTextOperationsTest, EscapeForDictionaryText) {
    struct Case {
        std::u16string text;
        std::u16string escaped;
    };
    // A carriage return and a line feed next to each other, in either order, are one line break
    // and give a single \n; two equal ones are two breaks. Pairs are taken from the left, so
    // "\r\n\r\n" gives two breaks. Quotes and backslashes get a backslash in front, and accented
    // letters stay as they are.
    const Case cases[] = {
        {u"a\tb", u"a\\tb"},
        {u"a\nb", u"a\\nb"},
        {u"a\rb", u"a\\nb"},
        {u"a\r\nb", u"a\\nb"},
        {u"a\n\rb", u"a\\nb"},
        {u"a\n\nb", u"a\\n\\nb"},
        {u"\r\n\r\n", u"\\n\\n"},
        {u"say \"hi\"", u"say \\\"hi\\\""},
        {u"C:\\x", u"C:\\\\x"},
        {u"\u00E9", u"\u00E9"},
        {u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.text));
        GString text = U(c.text);
        text.Escape();
        EXPECT_EQ(TextOperationsUnitsOf(text), c.escaped);
        EXPECT_EQ(text.Encoding(), TextOperationsUnicode());
        // Starts again from the unescaped text: escaping the result above once more would double
        // its backslashes. The quotes put around the text are not escaped themselves.
        GString quoted = U(c.text);
        quoted.EscapeAndQuote();
        EXPECT_EQ(TextOperationsUnitsOf(quoted), u"\"" + c.escaped + u"\"");
    }
}

TEST(GTextOperationsTest, ReplaceEachAppliesThePairsInOrder) {
    struct Case {
        std::u16string text;
        std::vector<std::pair<std::u16string, std::u16string>> pairs;
        std::u16string expected;
    };
    // Each pair works on the result of the one before: "ab" becomes "bb" and then "cc". Within one
    // pair the inserted text is not searched again, so "aaa" with "a" to "aa" ends at six letters.
    // A pair with an empty search text is passed over, and an empty replacement deletes what was
    // found.
    const Case cases[] = {
        {u"ab", {{u"a", u"b"}, {u"b", u"c"}}, u"cc"},
        {u"aaa", {{u"a", u"aa"}}, u"aaaaaa"},
        {u"abc", {{u"", u"x"}, {u"bc", u""}}, u"a"},
        {u"%1 of %2", {{u"%1", u"3"}, {u"%2", u"\u00E9"}}, u"3 of \u00E9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.text));
        // The table keeps the order of the case, which matters because the pairs are applied one
        // after another.
        GTable<std::pair<GString, GString>> pairs;
        for (const auto& pair : c.pairs)
            pairs.Append({U(pair.first), U(pair.second)});
        GString text = U(c.text);
        text.ReplaceEach(pairs);
        EXPECT_EQ(TextOperationsUnitsOf(text), c.expected);
    }
}

TEST(GTextOperationsTest, SplitAtASeparator) {
    struct Case {
        std::u16string text;
        std::u16string separator;
        bool keepEmpty;
        std::vector<std::u16string> pieces;
    };
    // With empty pieces kept, the number of pieces is one more than the number of separators:
    // ",a," has two and gives three pieces. An empty text then gives one empty piece, and
    // otherwise none. An empty separator leaves the text whole. A longer separator must occur in
    // full, so "::" does not split at the single colon in "b:c".
    const Case cases[] = {
        {u"a,,b", u",", false, {u"a", u"b"}},
        {u"a,,b", u",", true, {u"a", u"", u"b"}},
        {u",a,", u",", false, {u"a"}},
        {u",a,", u",", true, {u"", u"a", u""}},
        {u"", u",", true, {u""}},
        {u"", u",", false, {}},
        {u"a::b:c", u"::", false, {u"a", u"b:c"}},
        {u"abc", u"", false, {u"abc"}},
        {u"\u4E00,\u00E9", u",", false, {u"\u4E00", u"\u00E9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.text) + " at " + Show(c.separator));
        // Split must clear the table first, or the stale entry would come before the pieces.
        GTable<GString> out{GString("stale")};
        U(c.text).Split(U(c.separator), out, c.keepEmpty);
        std::vector<std::u16string> pieces;
        for (int32_t i = 0; i < out.GetCount(); ++i)
            pieces.push_back(TextOperationsUnitsOf(out[i]));
        EXPECT_EQ(pieces, c.pieces);
    }
}

TEST(GTextOperationsTest, JoinTexts) {
    GString out("stale");
    // Joining nothing empties the output and leaves it without an encoding; the separator does not
    // appear.
    GTable<GString>().Join(GString(", "), out);
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_EQ(out.Encoding(), nullptr);

    // The separator goes between the items and not after the last one. When all parts are ASCII,
    // the result stays ASCII.
    GTable<GString>{GString("a"), GString("b")}.Join(GString(", "), out);
    EXPECT_EQ(TextOperationsUnitsOf(out), u"a, b");
    EXPECT_EQ(out.Encoding(), GAsciiEncodingGet());

    // ASCII cannot hold the second item, so the result must move to an encoding that can; this
    // checks the characters and leaves open which encoding it is.
    GTable<GString>{GString("a"), U(u"\u00E9")}.Join(GString("-"), out);
    EXPECT_EQ(TextOperationsUnitsOf(out), u"a-\u00E9");
}

TEST(GTextOperationsTest, TrimLeftAndRight) {
    struct Case {
        std::u16string text;
        std::u16string left;
        std::u16string right;
    };
    // Spaces, tabs, line breaks, backspaces and vertical tabs are trimmed, but a form feed is not
    // and also shields what lies behind it. Each call works on its own end and leaves spaces
    // between letters alone.
    const Case cases[] = {
        {u"\t a", u"a", u"\t a"},
        {u"a \r\n", u"a \r\n", u"a"},
        {u"\b\v a b \t", u"a b \t", u"\b\v a b"},
        {u"\fa\f", u"\fa\f", u"\fa\f"},
        {u"   ", u"", u""},
        {u"", u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.text));
        GString left = U(c.text);
        left.TrimLeft();
        EXPECT_EQ(TextOperationsUnitsOf(left), c.left);
        // A text trimmed to nothing, or empty from the start, reports no encoding; otherwise the
        // encoding is kept.
        EXPECT_EQ(left.Encoding(), c.left.empty() ? nullptr : TextOperationsUnicode());
        GString right = U(c.text);
        right.TrimRight();
        EXPECT_EQ(TextOperationsUnitsOf(right), c.right);
        EXPECT_EQ(right.Encoding(), c.right.empty() ? nullptr : TextOperationsUnicode());
    }
}

} // namespace
