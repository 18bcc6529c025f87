/*
 * Checks how byte strings of unknown encoding are read as text and then compared, matched against
 * patterns and rewritten. Bytes are first turned into a list of candidate texts, one for each
 * encoding that can read them completely; equality, matching and replacement then succeed as soon
 * as some candidate fits. The tests follow that order: the candidate list itself, equality, whole
 * matches, repeated matches, runaway patterns, and replacement on GString and on GBuffer. The
 * helpers bring results to UTF-8 std::string values so that texts from different encodings can be
 * compared byte by byte.
 */
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/encodings/GPlatformEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

// Byte strings below were made with Python's codecs (cp932, cp1252, mac_roman, utf-16-be/-le);
// the candidate texts are what Python decodes them to in UTF-8, cp932, cp1252, mac_roman and
// cp1252 (the system code page here), with two differences of the PDF tables: WinAnsi reads the
// codes cp1252 leaves unused as a bullet (the system code page as the C1 control of that
// number), and MacRoman has no mathematical signs (no pi, no less-or-equal). Whole-match and
// replacement results were checked with Perl: $s =~ /\A(?:$p)\z/ and then $s =~ s/$p/$r/g.

namespace {

// Encodes again in UTF-8, so two texts with the same characters give equal strings whatever
// encoding they came from.
std::string TextMatchingUtf8(const GString& text) {
    return GBuffer::ToStdString(text.Encode(GUtf8EncodingGet()));
}

// Literals with zero bytes inside.
template <size_t N>
std::string B(const char (&bytes)[N]) {
    // N counts the closing zero of the literal, so N - 1 keeps exactly the written bytes:
    // B("\xFE\xFF\x00\x43") has N = 5 and gives 4 bytes. Building the string from a bare pointer
    // would stop at the first zero inside.
    return std::string(bytes, N - 1);
}

// The length is passed on explicitly, so zero bytes inside or at the end reach the code under
// test.
GBuffer TextMatchingBytes(const std::string& bytes) {
    return GBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
}

// Returns the candidate texts in list order, duplicates included. An empty encoding table asks for
// the default list.
std::vector<std::string> Candidates(const std::string& bytes) {
    GTable<GString> texts;
    // The call has to replace what the table held; if it appended instead, "stale" would show up
    // in the result of each case.
    texts.Append(GString("stale"));
    const bool any = GBuffer::CandidateTexts(TextMatchingBytes(bytes), texts, GTable<GEncoding*>());
    std::vector<std::string> out;
    for (int32_t i = 0; i < texts.GetCount(); ++i)
        out.push_back(TextMatchingUtf8(texts[i]));
    // The returned flag must agree with the list: true exactly when there is at least one text.
    // One empty text still counts as a text.
    EXPECT_EQ(any, !out.empty());
    return out;
}

// The same five characters twice: 10 bytes in Shift-JIS and 15 in UTF-8. The tests below use the
// pair to show that differently encoded names meet.
const std::string kSpotCyanShiftJis = "\x93\xC1\x90\x46\x83\x56\x83\x41\x83\x93";
const std::string kSpotCyanUtf8 = u8"\u7279\u8272\u30b7\u30a2\u30f3";

TEST(GTextMatchingTest, CandidateTextsAreTheEncodingsThatMapEveryCharacterInOrder) {
    // The expected lists have an entry for each of these two encodings. Where the platform lacks
    // one, the lists would be shorter, so the test stops here instead of failing case by case.
    ASSERT_NE(GetShiftJISEncoding(), nullptr);
    ASSERT_NE(GetSystemAnsiEncoding(), nullptr);
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> texts;
    };
    // An encoding drops out when one byte does not fit it. In "Caf\xE9" the last byte opens a
    // longer sequence in both UTF-8 and Shift-JIS, and nothing follows, so three of the five
    // readings remain. A UTF-16 mark settles the encoding and leaves a single text. A language
    // escape runs from one 0x1B unit to the next and is cut out once: escape, j, escape, C,
    // escape, k, escape becomes C, escape, k, escape.
    const Case cases[] = {
        {"ASCII reads the same in all five", "Cyan", {"Cyan", "Cyan", "Cyan", "Cyan", "Cyan"}},
        {"trailing zeros are dropped",
         std::string("Cyan\0\0", 6),
         {"Cyan", "Cyan", "Cyan", "Cyan", "Cyan"}},
        {"Shift-JIS bytes are no UTF-8",
         kSpotCyanShiftJis,
         {kSpotCyanUtf8, u8"\u201c\u00c1\u2022F\u0192V\u0192A\u0192\u201c",
          u8"\u00ec\u00a1\u00eaF\u00c9V\u00c9A\u00c9\u00ec",
          u8"\u201c\u00c1\u0090F\u0192V\u0192A\u0192\u201c"}},
        {"WinAnsi-only bytes give no UTF-8 text",
         "Caf\xE9",
         {u8"Caf\u00e9", u8"Caf\u00c8", u8"Caf\u00e9"}},
        {"UTF-8 also reads as code pages",
         "\xE7\x89\xB9\xE8\x89\xB2",
         {u8"\u7279\u8272", u8"\u8fda\uff79\u6ff6\uff72", u8"\u00e7\u2030\u00b9\u00e8\u2030\u00b2",
          u8"\u00e7\u2030\u00b9\u00e8\u2030\u00b2"}},
        {"a torn Shift-JIS pair",
         "\x83V\x83",
         {u8"\u0192V\u0192", u8"\u00c9V\u00c9", u8"\u0192V\u0192"}},
        {"a code WinAnsi leaves unused", "\x81", {u8"\u2022", u8"\u00c5", u8"\u0081"}},
        {"big-endian mark", B("\xFE\xFF\x00\x43\x00\x79\x00\x61\x00\x6E"), {"Cyan"}},
        {"little-endian mark", B("\xFF\xFE\x43\x00\x79\x00\x61\x00\x6E\x00"), {"Cyan"}},
        {"the language escape is removed",
         std::string("\xFE\xFF\x00\x1B\x00\x6A\x00\x61\x00\x1B\x00\x43\x00\x79\x00\x61\x00\x6E",
                     18),
         {"Cyan"}},
        {"only the first language escape",
         std::string("\xFE\xFF\x00\x1B\x00\x6A\x00\x1B\x00\x43\x00\x1B\x00\x6B\x00\x1B", 16),
         {"C\x1Bk\x1B"}},
        {"an unclosed escape stays",
         std::string("\xFE\xFF\x00\x1B\x00\x43", 6),
         {"\x1B"
          "C"}},
        {"trailing zero units and an odd byte go",
         std::string("\xFE\xFF\x00\x43\x00\x00\x00\x00\x41", 9),
         {"C"}},
        {"a bare mark is one empty text", "\xFF\xFE", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing whole vectors checks order, number and repeated entries together.
        EXPECT_EQ(Candidates(c.bytes), c.texts);
    }
}

// Two byte strings count as equal when some candidate of one equals some candidate of the other;
// the encodings need not be the same.
TEST(GTextMatchingTest, EqualInAnyEncodingFindsAPairOfCandidates) {
    struct Case {
        std::string a;
        std::string b;
        bool ignoreCase;
        bool equal;
    };
    // "Gr\xFCn" meets the UTF-8 name through its WinAnsi reading and "Gr\x9Fn" through its
    // MacRoman one. Marks, language escapes and trailing zeros are gone before the comparison, so
    // they do not make names differ.
    const Case cases[] = {
        {kSpotCyanShiftJis, kSpotCyanUtf8, false, true},
        {kSpotCyanUtf8, kSpotCyanShiftJis, true, true},
        {"Gr\xFCn", u8"Gr\u00fcn", false, true},
        {"Gr\x9Fn", u8"Gr\u00fcn", false, true},
        {B("\xFE\xFF\x00\x1B\x00\x6A\x00\x61\x00\x1B\x00\x43\x00\x79\x00\x61\x00\x6E"), "Cyan",
         false, true},
        {B("\xFF\xFE\x43\x00\x79\x00\x61\x00\x6E\x00"), "cyan", true, true},
        {"Cyan", "cyan", false, false},
        {"Cyan", "cyan", true, true},
        {"Cyan", "Magenta", true, false},
        {std::string("Cyan\0", 5), "Cyan", false, true},
        {"\x81\x82", "\x81\x82", false, true},
        {"", "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        EXPECT_EQ(GBuffer::EqualInAnyEncoding(TextMatchingBytes(c.a), TextMatchingBytes(c.b),
                                              c.ignoreCase),
                  c.equal);
    }
}

// The pattern has to cover the whole text: "Cy" fails on "Cyan" while "Cy.*" passes, and "Pantone
// \\d+ C" fails on "Pantone 185 CV" because the V is left over. Malformed patterns such as "[Cy"
// give false and no exception.
TEST(GTextMatchingTest, MatchInAnyEncodingNeedsAWholeMatchAndNeverThrows) {
    struct Case {
        std::string pattern;
        std::string text;
        bool regex;
        bool ignoreCase;
        bool matches;
    };
    const Case cases[] = {
        // Ignoring case compares texts: the pattern is not a regular expression then.
        {"cyan", "Cyan", true, true, true},
        {".*", "Cyan", true, true, false},
        {".*", "Cyan", true, false, true},
        {"cyan", "Cyan", true, false, false},
        {"cyan", "Cyan", false, false, false},
        {"Cyan", "Cyan", false, false, true},
        {"Cy", "Cyan", true, false, false},
        {"Cy.*", "Cyan", true, false, true},
        {"[Cy", "Cyan", true, false, false},
        {"(C", "Cyan", true, false, false},
        {u8"\u7279\u8272.*", kSpotCyanShiftJis, true, false, true},
        {u8"\u30b7\u30a2\u30f3", kSpotCyanShiftJis, true, false, false},
        {"Caf.+", "Caf\xE9", true, false, true},
        {"Pantone \\d+ C", "Pantone 185 C", true, false, true},
        {"Pantone \\d+ C", "Pantone 185 CV", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern + " / " + c.text);
        EXPECT_EQ(GBuffer::MatchInAnyEncoding(TextMatchingBytes(c.pattern),
                                              TextMatchingBytes(c.text), c.regex, c.ignoreCase),
                  c.matches);
    }
}

// Every name, asked again and again under one pattern and between others, matches exactly when
// one of its candidate texts matches the pattern as a whole: bytes that some encoding reads
// differently (controls, the top half, a torn Shift-JIS pair) included.
TEST(GTextMatchingTest, RepeatedNamesMatchAsTheirCandidateTexts) {
    // Nine names with special shapes: empty, zeros at the end or inside, both forms of the
    // Japanese name, a torn pair and marked UTF-16. The loop below adds the single-byte variants.
    std::vector<std::string> names = {"",
                                      "Cyan",
                                      std::string("Cyan\0", 5),
                                      std::string("Cy\0an", 5),
                                      kSpotCyanShiftJis,
                                      kSpotCyanUtf8,
                                      "Caf\xE9",
                                      "\x83V\x83",
                                      B("\xFE\xFF\x00\x43\x00\x79\x00\x61\x00\x6E")};
    // Puts each byte value from 1 to 255 between C and n; a zero inside a name is already covered
    // by "Cy\0an". With the nine above this makes 264 names.
    for (int byte = 1; byte < 0x100; ++byte)
        names.push_back("C" + std::string(1, static_cast<char>(byte)) + "n");
    // The patterns separate readings that differ in one character: "C.n" wants exactly one between
    // C and n, "C\\W?n" at most one and no word character, and the bullet appears where WinAnsi
    // reads an unused code. "Cyan|" also accepts the empty text, and "[C" is malformed.
    const char* const patterns[] = {"C.n", "C\\W?n", u8"C\u2022n", u8".*\u30a2.*", "Cyan|", "[C"};
    // Rounds 0 and 1 ask all names under one pattern in a row, so answers remembered from earlier
    // calls would be reused; round 2 switches the pattern after each name. That is 3 * 6 * 264 =
    // 4752 comparisons.
    for (int round = 0; round < 3; ++round) {
        for (const char* pattern : patterns) {
            for (const std::string& name : names) {
                SCOPED_TRACE(std::string(pattern) + " / " + name);
                // The expected answer is worked out apart from the call under test: it turns true
                // once one candidate text matches as a whole, and stays false for a name with no
                // candidates.
                bool expected = false;
                for (const std::string& text : Candidates(name))
                    expected = expected ||
                               GString::MatchText(GString(pattern, GUtf8EncodingGet(), true),
                                                  GString(text.data(), int(text.size()),
                                                          GUtf8EncodingGet(), true),
                                                  true);
                // ASSERT ends the test at the first difference, which keeps one fault from being
                // reported thousands of times.
                ASSERT_EQ(GBuffer::MatchInAnyEncoding(TextMatchingBytes(pattern),
                                                      TextMatchingBytes(name), true, false),
                          expected);
                // A different pattern in between must not leave its answers behind.
                if (round == 2)
                    GBuffer::MatchInAnyEncoding(TextMatchingBytes("x"), TextMatchingBytes(name),
                                                true, false);
            }
        }
    }
}

// Both patterns can split the run of letters in a huge number of ways before giving up: "(a|aa)*"
// alone can divide 40 letters into ones and twos in 165,580,141 ways. The answer must be false and
// must come within the time limit.
TEST(GTextMatchingTest, RunawayPatternsGiveFalseInTime) {
    const std::string text(40, 'a');
    // The steady clock does not jump when the system time is set, so the difference is real
    // elapsed time.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(GBuffer::MatchInAnyEncoding(TextMatchingBytes("(a*)*b"), TextMatchingBytes(text),
                                             true, false));
    EXPECT_FALSE(GString::MatchText(GString("(a|aa)*c"), GString(text.c_str()), true));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

// Replacement has two stages: the pattern must first match the whole text, and then each match
// found from left to right is replaced.
TEST(GTextMatchingTest, RegexReplaceOnlyAfterAWholeMatch) {
    struct Case {
        const char* text;
        const char* pattern;
        const char* replacement;
        bool replaced;
        const char* out;
    };
    // The stages can match differently. "x|xx" covers "xx" as a whole through its second branch,
    // but the replacement takes the first branch twice and gives "yy". "C" occurs in "Cyan"
    // without covering it, so nothing is replaced.
    const Case cases[] = {
        {"Spot Cyan", "Spot (\\w+)", "$1", true, "Cyan"},
        {"Cyan", "(C)(y)an", "$2$1", true, "yC"},
        {"xx", "x|xx", "y", true, "yy"},
        {"a1b22", "(?:[a-z]\\d+)+", "<$&>", true, "<a1b22>"},
        {"Cyan", ".*", "", true, ""},
        {"a1b22", "[a-z]\\d+", "<$&>", false, "unchanged"},
        {"Cyan", "C", "K", false, "unchanged"},
        {"Cyan", "[C", "K", false, "unchanged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        // A call that returns false must leave the output as it was; the preset text makes that
        // visible.
        GString out("unchanged");
        EXPECT_EQ(
            GString::RegexReplace(GString(c.text), GString(c.pattern), GString(c.replacement), out),
            c.replaced);
        EXPECT_EQ(TextMatchingUtf8(out), c.out);
        // MatchText as a regular expression has to give the same answer as the first stage of the
        // replacement.
        EXPECT_EQ(GString::MatchText(GString(c.pattern), GString(c.text), true), c.replaced);
    }
    // With false as the last argument the pattern is plain text: "Cy.*" equals itself and does not
    // stand for "Cyan".
    EXPECT_TRUE(GString::MatchText(GString("Cy.*"), GString("Cy.*"), false));
    EXPECT_FALSE(GString::MatchText(GString("Cy.*"), GString("Cyan"), false));
}

TEST(GTextMatchingTest, RegexReplaceInAnyEncodingWritesUtf8) {
    struct Case {
        std::string source;
        std::string pattern;
        std::string replacement;
        bool replaced;
        std::string out;
    };
    // Source, pattern and replacement may each be in a different encoding. The replacement "$1
    // \xE9" is not valid UTF-8, yet its last byte comes out as the two UTF-8 bytes of the accented
    // letter. A marked UTF-16 source also ends up as UTF-8 without a mark.
    const Case cases[] = {
        {kSpotCyanShiftJis, u8"\u7279\u8272(.*)", "$1", true, u8"\u30b7\u30a2\u30f3"},
        {"Caf\xE9 Noir", "Caf.+ (\\w+)", "$1 \xE9", true, u8"Noir \u00e9"},
        {B("\xFE\xFF\x00\x43\x00\x79\x00\x61\x00\x6E"), "C(.*)", "K$1", true, "Kyan"},
        {"Cyan", "Magenta", "x", false, "before"},
        {"Cyan", "[", "x", false, "before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        // Stays "before" when the pattern does not match or is malformed, the same rule as for
        // GString::RegexReplace.
        GBuffer out("before");
        EXPECT_EQ(GBuffer::RegexReplaceInAnyEncoding(TextMatchingBytes(c.source),
                                                     TextMatchingBytes(c.pattern),
                                                     TextMatchingBytes(c.replacement), out),
                  c.replaced);
        EXPECT_EQ(GBuffer::ToStdString(out), c.out);
    }
}

} // namespace
