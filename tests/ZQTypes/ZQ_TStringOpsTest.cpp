// Searching, substrings, replacing, splitting, trimming, matching and formatting of ZQ_TString.

#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_tstring.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

// A negative start counts from the end: -3 in these 6 units is index 3, and -99 is clamped to 0. A
// reverse search takes the last match that begins at or before the start, so "bc" from 3 backwards
// is found at 1. An empty text is found at the start itself, unless that lies beyond the end.
TEST(ZQ_TStringOpsTest, Find) {
    const ZQ_TString s("abcabc");
    const struct {
        const char* sought;
        ZQ_TInt32 start;
        bool reverse;
        ZQ_TInt32 found;
    } cases[] = {{"bc", 0, false, 1},  {"bc", 2, false, 4}, {"bc", -1, true, 4},
                 {"bc", 3, true, 1},   {"x", 0, false, -1}, {"", 2, false, 2},
                 {"abc", -3, false, 3}, {"abc", -99, false, 0}, {"bc", 5, false, -1},
                 {"abcabcx", 0, false, -1}, {"", 9, false, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(s.Find(ZQ_TString(c.sought), c.start, c.reverse), c.found)
            << c.sought << " " << c.start << " " << c.reverse;
    }
    // Unit 0 searched forwards is found at the length, 6, where the terminator stands. A start
    // before the beginning differs by direction: -7 forwards begins at 0, backwards it finds
    // nothing.
    const struct {
        ZQ_TUniChar unit;
        ZQ_TInt32 start;
        bool reverse;
        ZQ_TInt32 found;
    } units[] = {{u'c', 0, false, 2}, {u'c', 3, false, 5},  {u'c', -2, false, 5},
                 {u'c', 4, true, 2},  {u'c', 99, true, 5},  {u'a', -7, false, 0},
                 {u'a', -7, true, -1}, {0, 0, false, 6},     {0, 3, true, -1}};
    for (const auto& c : units) {
        EXPECT_EQ(s.Find(c.unit, c.start, c.reverse), c.found)
            << int(c.unit) << " " << c.start << " " << c.reverse;
    }
    EXPECT_EQ(s.Find('b', 0, false), 1);
    EXPECT_EQ(s.Find("ca", 0, false), 2);
    EXPECT_EQ(s.FindAnyOf(ZQ_TString("xc"), 0, false), 2);
    EXPECT_EQ(s.FindAnyOf(ZQ_TString("xa"), -1, true), 3);
    // An empty set gives the same answers as unit 0 above: the length forwards, -1 backwards. A
    // set that has units but no match gives -1 in both directions.
    EXPECT_EQ(s.FindAnyOf(ZQ_TString(), 0, false), 6);
    EXPECT_EQ(s.FindAnyOf(ZQ_TString(), 0, true), -1);
    EXPECT_EQ(s.FindAnyOf(ZQ_TString("xyz"), 0, false), -1);
}

TEST(ZQ_TStringOpsTest, StartsEndsAndRegions) {
    const ZQ_TString s("report.pdf");
    EXPECT_TRUE(s.EndsWith(ZQ_TString(".pdf")));
    EXPECT_FALSE(s.EndsWith(ZQ_TString("a longer report.pdf")));
    // An empty text matches even at the position just behind the last unit.
    EXPECT_TRUE(s.StartsWithAt(ZQ_TString(), static_cast<ZQ_TInt32>(s.GetLength())));
    EXPECT_TRUE(s.StartsWithAt(ZQ_TString("port"), 2));
    EXPECT_FALSE(s.StartsWithAt(ZQ_TString("pdfx"), 7));
    EXPECT_TRUE(s.RegionMatches(7, ZQ_TString("xPDF"), 1, 3, true));
    EXPECT_FALSE(s.RegionMatches(7, ZQ_TString("xPDF"), 1, 3, false));
    // Only "df" is left from index 8, fewer than the 3 units asked for, so the region cannot
    // match.
    EXPECT_FALSE(s.RegionMatches(8, ZQ_TString("pdf"), 0, 3, false));
}

TEST(ZQ_TStringOpsTest, MidReplaceSpliceTranslate) {
    const ZQ_TString abcdef("abcdef");
    // A negative count means up to the end, and a count that is too large is cut: start -2 is
    // index 4, where only 2 of the 5 units remain.
    const struct {
        ZQ_TInt32 start;
        ZQ_TInt32 count;
        const char* result;
    } mids[] = {{-2, 5, "ef"}, {6, 1, ""}, {1, -1, "bcdef"}, {-99, 2, "ab"}, {2, 2, "cd"}};
    for (const auto& c : mids) {
        EXPECT_EQ(abcdef.Mid(c.start, c.count), c.result) << c.start << " " << c.count;
    }
    EXPECT_EQ(abcdef.Left(3), "abc");
    // A maximum of 0 sets no limit. Inserted text is not searched again, so replacing x by xy
    // ends, and matches do not overlap: "aaaa" holds "aa" twice. An empty search text changes
    // nothing, and start -1 is the last unit.
    const struct {
        const char* subject;
        const char* find;
        const char* replacement;
        ZQ_TUInt32 maximum;
        ZQ_TInt32 start;
        const char* result;
    } replaces[] = {{"xzx", "x", "xy", 0, 0, "xyzxy"}, {"xzx", "x", "xy", 1, 0, "xyzx"},
                    {"xzx", "x", "xy", 0, 1, "xzxy"},  {"aaaa", "aa", "b", 0, 0, "bb"},
                    {"abc", "", "z", 0, 0, "abc"},     {"", "a", "z", 0, 0, ""},
                    {"abc", "c", "", 0, -1, "ab"},     {"abc", "a", "z", 0, 3, "abc"}};
    for (const auto& c : replaces) {
        EXPECT_EQ(ZQ_TString(c.subject).Replace(c.find, c.replacement, c.maximum, c.start),
                  c.result)
            << c.subject << " " << c.find << " " << c.maximum << " " << c.start;
    }
    // A replacement of 0 removes the unit instead of writing a null into the string.
    EXPECT_EQ(ZQ_TString("a-b-c").ReplaceUnit(u'-', 0, 0, 0), "abc");
    EXPECT_EQ(ZQ_TString("a-b-c").ReplaceUnit(u'-', u'+', 1, 0), "a+b-c");
    EXPECT_EQ(ZQ_TString("a-b-c").ReplaceUnit(u'-', u'+', 0, 2), "a-b+c");
    EXPECT_EQ(ZQ_TString("abcd").Splice(1, 2, ZQ_TString("XY")), "aXYd");
    // A position behind the end is clamped to it, so the text is appended.
    EXPECT_EQ(ZQ_TString("ab").Splice(9, 0, ZQ_TString("Z")), "abZ");
    EXPECT_EQ(ZQ_TString().Splice(0, 3, ZQ_TString("T")), "T");
    // Position -1 is the last unit and count -1 reaches to the end, so only the d is removed.
    EXPECT_EQ(ZQ_TString("abcd").Splice(-1, -1, ZQ_TString()), "abc");
    // Units are mapped by their position in the two sets. The b has no partner in the shorter
    // second set and is deleted. The last two numbers are the maximum of changes and the start, as
    // in Replace.
    EXPECT_EQ(ZQ_TString("abc").TranslateUnits(ZQ_TString("ab"), ZQ_TString("x"), 0, 0), "xc");
    EXPECT_EQ(ZQ_TString("abab").TranslateUnits(ZQ_TString("ab"), ZQ_TString("xy"), 3, 0), "xyxb");
    EXPECT_EQ(ZQ_TString("abab").TranslateUnits(ZQ_TString("a"), ZQ_TString("z"), 0, 1), "abzb");
}

// Empty parts are kept, also behind a trailing separator, so n separators give n + 1 parts and an
// empty subject gives one empty part. An empty separator splits into single units, which leaves no
// part at all for an empty subject.
TEST(ZQ_TStringOpsTest, SplitAndTrim) {
    const struct {
        const char* subject;
        const char* separator;
        std::vector<std::string> parts;
    } cases[] = {{"a,b,", ",", {"a", "b", ""}},
                 {"a,,b", ",", {"a", "", "b"}},
                 {"a,", ",", {"a", ""}},
                 {"", ",", {""}},
                 {"a::b", "::", {"a", "b"}},
                 {"abc", "", {"a", "b", "c"}},
                 {"", "", {}}};
    for (const auto& c : cases) {
        const std::vector<ZQ_TString> parts = ZQ_TString(c.subject).Split(ZQ_TString(c.separator));
        std::vector<std::string> texts;
        for (const ZQ_TString& part : parts) {
            texts.emplace_back(part.GetUTF8());
        }
        EXPECT_EQ(texts, c.parts) << c.subject << " / " << c.separator;
    }
    EXPECT_EQ(ZQ_TString(" \ta b\r\n").Trim(), "a b");
    EXPECT_EQ(ZQ_TString("   ").Trim(), "");
    EXPECT_EQ(ZQ_TString("x").Trim(), "x");
    // These two bytes are the no-break space U+00A0, which Trim does not count as white space.
    EXPECT_EQ(ZQ_TString("\xC2\xA0x").Trim(), "\xC2\xA0x");
}

TEST(ZQ_TStringOpsTest, CaseMappingCopiesAndInPlace) {
    // The mapping is one unit to one unit, so the sharp s stays and does not become SS, while
    // U+00FF maps to U+0178, outside Latin-1. The literals are split because the e would otherwise
    // be read as part of the hex escape.
    EXPECT_EQ(ZQ_TString("Stra\xC3\x9F" "e \xC3\xBF").ToUpper(), "STRA\xC3\x9F" "E \xC5\xB8");
    EXPECT_EQ(ZQ_TString("\xCE\x91\xD0\x96").ToLower(), "\xCE\xB1\xD0\xB6");
    ZQ_TString s("MiXeD");
    EXPECT_EQ(&s.MakeLower(), &s);
    EXPECT_EQ(s, "mixed");
}

// The patterns keep to the syntax both matchers share. A star may match nothing, but "a*a*a" still
// needs three a, and a closing bracket directly after the opening one is a member of the set.
TEST(ZQ_TStringOpsTest, MatchesAgreesWithFnmatchOnPlainPatterns) {
    // Answers of Python's fnmatch.fnmatchcase (tests/ZQTypes/zq_foundation_model.py).
    const struct {
        const char* subject;
        const char* pattern;
        bool match;
    } cases[] = {{"report.pdf", "*.pdf", true},   {"report.pdf", "*.PDF", false},
                 {"abc", "a?c", true},            {"ac", "a?c", false},
                 {"abc", "a[bx]c", true},         {"axc", "a[bx]c", true},
                 {"ayc", "a[bx]c", false},        {"", "*", true},
                 {"", "?", false},                {"aaa", "a*a*a", true},
                 {"aa", "a*a*a", false},          {"x]y", "x[]]y", true},
                 {"abcabc", "*bc*bc", true},      {"abcabd", "*bc*bc", false},
                 {"mississippi", "m*iss*ppi", true}, {"mississippi", "m*iss*pp", false},
                 {"a*b", "a*b", true}};
    for (const auto& c : cases) {
        EXPECT_EQ(ZQ_TString(c.subject).Matches(ZQ_TString(c.pattern), false), c.match)
            << c.subject << " " << c.pattern;
    }
}

// These forms go beyond fnmatch or differ from it. A caret does not negate a set: "5" matches
// [^0-9] through the range and "-" does not. A star after a group is still a wildcard, so in "ca"
// the group takes c and the star the a. A backslash at the very end stands for itself. An open
// group fails at the end of the pattern, but "(ab*" matches because its final star takes the rest.
TEST(ZQ_TStringOpsTest, MatchesGroupsSetsAndEscapes) {
    const struct {
        const char* subject;
        const char* pattern;
        bool ignoreCase;
        bool match;
    } cases[] = {{"REPORT.PDF", "*.pdf", true, true},
                 {"abd", "a(b|c)d", false, true},
                 {"acd", "a(b|c)d", false, true},
                 {"ad", "a(b|c)d", false, false},
                 {"ad", "a(b|)d", false, true},
                 {"axyd", "a(b|x(y|z))d", false, true},
                 {"5", "[^0-9]", false, true},
                 {"-", "[^0-9]", false, false},
                 {"a*", "a\\*", false, true},
                 {"ab", "a\\*", false, false},
                 {"a\\", "a\\", false, true},
                 {"ab", "(ab", false, false},
                 {"abz", "(ab*", false, true},
                 {"a", "[a", false, false},
                 {"ab", "(a[b)", false, false},
                 {"a|b", "a\\|b", false, true},
                 {"a)", "a)", false, false},
                 {"ca", "(a|b|c)*", false, true},
                 {"x.pdf", "*.(pdf|ps)", false, true},
                 {"x.ps", "*.(pdf|ps)", false, true},
                 {"x.eps", "*.(pdf|ps)", false, false},
                 {"\xC3\xA9t\xC3\xA9", "\xC3\x89T?", true, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(ZQ_TString(c.subject).Matches(ZQ_TString(c.pattern), c.ignoreCase), c.match)
            << c.subject << " " << c.pattern;
    }
}

// No time is measured here; a matcher that tries every way of dividing the subject among the stars
// would simply not finish. The pairs of matching and failing patterns make sure that speed is not
// gained by giving up early.
TEST(ZQ_TStringOpsTest, MatchesStaysFastOnBacktrackingPatterns) {
    const ZQ_TString subject(std::string(1000, 'a').c_str());
    EXPECT_FALSE(subject.Matches(ZQ_TString("*a*a*a*a*a*a*a*b"), false));
    EXPECT_TRUE(subject.Matches(ZQ_TString("*a*a*a*a*a*a*a*a"), false));
    // Stars inside open groups before a long run of literals (a case fuzzing found slow).
    const ZQ_TString longSubject((std::string(4000, 'J') + "x").c_str());
    EXPECT_FALSE(longSubject.Matches(ZQ_TString("*((*(JJJJJJJJJJJ"), false));
    EXPECT_FALSE(longSubject.Matches(ZQ_TString("*(J*|x*)J*J*y"), true));
    EXPECT_TRUE(longSubject.Matches(ZQ_TString("*(J*|x*)J*J*x"), true));
    // Absurd nesting ends as a mismatch, not in a stack overflow.
    const ZQ_TString nested((std::string(20000, '(') + "a").c_str());
    EXPECT_FALSE(ZQ_TString("a").Matches(nested, false));
    // A run of stars has to act like a single one, whatever its length.
    const ZQ_TString stars(std::string(20000, '*').c_str());
    EXPECT_FALSE(ZQ_TString("a").Matches(stars + ZQ_TString("b"), false));
    EXPECT_TRUE(ZQ_TString("ab").Matches(stars + ZQ_TString("b"), false));
    EXPECT_TRUE(ZQ_TString("a").Matches(stars, false));
}

TEST(ZQ_TStringOpsTest, FormatAgainstSnprintf) {
    EXPECT_EQ(ZQ_TString::Format("%d-%s", 7, "x"), "7-x");
    char expected[128];
    std::snprintf(expected, sizeof(expected), "%08.3f|%-5s|%x|%c|%lld", 3.14159, "ab", 255, 'q',
                  -9000000000LL);
    EXPECT_EQ(ZQ_TString::Format("%08.3f|%-5s|%x|%c|%lld", 3.14159, "ab", 255, 'q',
                                 -9000000000LL),
              expected);
    // The formatted bytes are decoded as UTF-8, so the three bytes of the euro sign become one
    // unit.
    EXPECT_EQ(ZQ_TString::Format("%s", "\xE2\x82\xAC").GetLength(), 1U);
    // The longest result accepted has 8191 bytes. One more raises an exception; the text is not
    // cut short.
    const std::string fits(8191, 'f');
    EXPECT_EQ(ZQ_TString::Format("%s", fits.c_str()).GetLength(), 8191U);
    const std::string tooLong(8192, 'f');
    try {
        ZQ_TString::Format("%s", tooLong.c_str());
        FAIL() << "no exception";
    } catch (const ZQ_EStringFormatException& e) {
        EXPECT_EQ(e.GetLine(), 1776U);
        EXPECT_EQ(e.GetFile(), "ZQTypes/Private/Source/zq_tstring");
    }
    // The byte C3 opens a two-byte sequence that never continues, so formatting succeeds but
    // decoding the result raises.
    EXPECT_THROW(ZQ_TString::Format("%s", "\xC3"), ZQ_EIllegalUTF8Character);
}
