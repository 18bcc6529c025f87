#include "core/text/GRegex.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

GBuffer RegexText(const std::string& bytes) {
    return GBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
}

std::vector<std::string> Utf8Pieces(const GTable<GString>& table) {
    std::vector<std::string> pieces;
    for (int32_t i = 0; i < table.GetCount(); ++i)
        pieces.push_back(GString::ToStdString(table[i], GUtf8EncodingGet()));
    return pieces;
}

GString Utf8String(const std::string& text) {
    return GString::FromStdString(text, GUtf8EncodingGet());
}

TEST(GRegexTest, MatchTakesTheWholeTextSearchAnyPart) {
    struct Case {
        std::string text;
        std::string pattern;
        bool match;
        bool search;
    };
    const Case cases[] = {
        {"abc", "b", false, true},
        {"abc", "a.c", true, true},
        {"abc", "^b", false, false},
        {"", "a*", true, true},
        {"ABC", "abc", false, false},
        // Byte strings end at their first zero byte, patterns too.
        {std::string("ab\0zz", 5), "ab", true, true},
        {"ab", std::string("ab\0(", 4), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.text + "' ~ '" + c.pattern + "'");
        EXPECT_EQ(RegexMatch(RegexText(c.text), RegexText(c.pattern)), c.match);
        EXPECT_EQ(RegexSearch(RegexText(c.text), RegexText(c.pattern)), c.search);
    }
}

TEST(GRegexTest, IgnoreCaseFoldsInTheEngineAndKeepsEscapes) {
    EXPECT_TRUE(RegexMatch(RegexText("ABC"), RegexText("abc"), true));
    EXPECT_TRUE(RegexMatch(RegexText("abc"), RegexText("\\D+"), true));
    EXPECT_FALSE(RegexMatch(RegexText("123"), RegexText("\\D+"), true));
    EXPECT_TRUE(RegexSearch(RegexText("x123"), RegexText("\\D"), true));
}

TEST(GRegexTest, GroupsComeBackAsText) {
    struct Case {
        std::string text;
        const char* pattern;
        bool search;
        bool found;
        std::vector<std::string> groups;
    };
    const Case cases[] = {
        {"12.5", "([0-9]+)\\.([0-9]+)", false, true, {"12.5", "12", "5"}},
        {"v 3.14 beta", "([0-9]+)\\.([0-9]+)", false, false, {}},
        {"v 3.14 beta", "([0-9]+)\\.([0-9]+)", true, true, {"3.14", "3", "14"}},
        {"b", "(a)|(b)", false, true, {"b", "", "b"}},
        {"caf\xC3\xA9 42", "(\\S+) ([0-9]+)", false, true, {"caf\xC3\xA9 42", "caf\xC3\xA9", "42"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.text + "' ~ '" + c.pattern + "'");
        GTable<GString> out{GString("stale")};
        const GString text = Utf8String(c.text);
        const bool found = c.search ? RegexSearchGroups(text, c.pattern, out)
                                    : RegexMatchGroups(text, c.pattern, out);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(Utf8Pieces(out), c.groups);
    }
}

// One compiled pattern serves a run of texts; nothing of one match may leak into the next.
// Expected answers from grep -P (and -i for the folded pattern).
TEST(GRegexTest, CompiledPatternServesManyTexts) {
    const GRegex number(RegexText("([0-9]+)\\.([0-9]+)"));
    const GRegex folded(RegexText("abc"), true);
    struct Case {
        std::string text;
        bool numberSearch;
        std::vector<std::string> groups;
        bool foldedMatch;
    };
    const Case cases[] = {
        {"x 3.14 y", true, {"3.14", "3", "14"}, false},
        {"abc", false, {}, true},
        {"2.5", true, {"2.5", "2", "5"}, false},
        {"aBc", false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GTable<GString> out{GString("stale")};
        EXPECT_EQ(number.SearchGroups(Utf8String(c.text), out), c.numberSearch);
        EXPECT_EQ(Utf8Pieces(out), c.groups);
        EXPECT_EQ(number.Search(RegexText(c.text)), c.numberSearch);
        EXPECT_EQ(folded.Match(RegexText(c.text)), c.foldedMatch);
    }
}

TEST(GRegexTest, GroupsOfUtf16Text) {
    GTable<GString> out;
    ASSERT_TRUE(RegexSearchGroups(GString(u"x\u00E9\u4E005", GUnicodeEncodingGet(), true),
                                  "\u00E9(.+)", out));
    ASSERT_EQ(out.GetCount(), 2);
    EXPECT_TRUE(out[1] == GString(u"\u4E005", GUnicodeEncodingGet(), true));
}

TEST(GRegexTest, ReplaceRewritesEveryNonEmptyMatch) {
    struct Case {
        std::string text;
        std::string pattern;
        std::string replacement;
        std::string expected;
    };
    const Case cases[] = {
        {"a-b-c", "-", "+", "a+b+c"},
        {"a-b-c", "x*", "y", "a-b-c"},
        {"john smith", "(\\w+) (\\w+)", "$2 $1", "smith john"},
        {"aaa", "a", "[$&]", "[a][a][a]"},
        {"", "a", "b", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.text + "' ~ '" + c.pattern + "'");
        GBuffer out("stale");
        RegexReplace(out, RegexText(c.text), RegexText(c.pattern), RegexText(c.replacement));
        EXPECT_EQ(GBuffer::ToStdString(out), c.expected);
    }
}

TEST(GRegexTest, ReplaceMayWriteOverItsText) {
    GBuffer text("a-b");
    RegexReplace(text, text, GBuffer("-"), GBuffer("--"));
    EXPECT_EQ(GBuffer::ToStdString(text), "a--b");
}

// Every entry point, so that each is checked for the engine's failures.
const std::vector<
    std::pair<const char*, std::function<void(const std::string&, const std::string&)>>>
    kOperations = {
        {"RegexMatch", [](const std::string& t,
                          const std::string& p) { RegexMatch(RegexText(t), RegexText(p)); }},
        {"RegexMatch icase",
         [](const std::string& t, const std::string& p) {
             RegexMatch(RegexText(t), RegexText(p), true);
         }},
        {"RegexSearch", [](const std::string& t,
                           const std::string& p) { RegexSearch(RegexText(t), RegexText(p)); }},
        {"RegexMatchGroups",
         [](const std::string& t, const std::string& p) {
             GTable<GString> out;
             RegexMatchGroups(Utf8String(t), p.c_str(), out);
         }},
        {"RegexSearchGroups",
         [](const std::string& t, const std::string& p) {
             GTable<GString> out;
             RegexSearchGroups(Utf8String(t), p.c_str(), out);
         }},
        {"RegexReplace",
         [](const std::string& t, const std::string& p) {
             GBuffer out;
             RegexReplace(out, RegexText(t), RegexText(p), RegexText("x"));
         }},
        {"GRegex::Match", [](const std::string& t,
                             const std::string& p) { GRegex(RegexText(p)).Match(RegexText(t)); }},
        {"GRegex::SearchGroups",
         [](const std::string& t, const std::string& p) {
             GTable<GString> out;
             GRegex(RegexText(p)).SearchGroups(Utf8String(t), out);
         }},
};

int32_t FailureId(const std::function<void()>& run) {
    try {
        run();
    } catch (const GSimpleException& e) {
        return e.GetErrorId();
    }
    return 0;
}

TEST(GRegexTest, MalformedPatternsThrowTheCoreException) {
    const std::string nested = std::string(5000, '(') + "a" + std::string(5000, ')');
    for (const std::string& pattern :
         {std::string("("), std::string("[a"), std::string("a{2,1}"), std::string("*"), nested}) {
        for (const auto& operation : kOperations) {
            SCOPED_TRACE(std::string(operation.first) + " '" + pattern.substr(0, 10) + "'");
            EXPECT_EQ(FailureId([&] { operation.second("abc", pattern); }), kRegexFailure);
        }
    }
}

// Only the pattern's own bytes count, whatever lies after them in memory: each pattern below is
// the start of a longer valid one and is malformed on its own (the first one made the engine
// read past the pattern).
TEST(GRegexTest, PatternEndsAtItsLength) {
    const struct {
        const char* memory;
        int32_t length;
    } cases[] = {{"[\\]x", 2}, {"[a\\]]", 3}, {"\\d", 1}, {"[[:alpha:]]", 3}, {"(a)", 2}};
    const std::vector<std::pair<const char*, std::function<void(const GBuffer&)>>> operations = {
        {"RegexMatch", [](const GBuffer& p) { RegexMatch(RegexText("abc"), p); }},
        {"RegexSearch", [](const GBuffer& p) { RegexSearch(RegexText("abc"), p, true); }},
        {"RegexReplace",
         [](const GBuffer& p) {
             GBuffer out;
             RegexReplace(out, RegexText("abc"), p, RegexText("x"));
         }},
    };
    for (const auto& c : cases) {
        GBuffer pattern;
        pattern.AssignBorrowed(c.memory, c.length);
        for (const auto& operation : operations) {
            SCOPED_TRACE(std::string(operation.first) + " '" + GBuffer::ToStdString(pattern) + "'");
            EXPECT_EQ(FailureId([&] { operation.second(pattern); }), kRegexFailure);
        }
    }
}

// Nested quantifiers backtrack exponentially; the engine's bound ends the match with the core
// exception long before it would finish.
TEST(GRegexTest, CatastrophicBacktrackingEndsWithinBounds) {
    const std::string text = std::string(36, 'a') + "b";
    for (const char* pattern : {"(a+)+$", "(a|aa)+$", "(.*a){20}$"}) {
        for (const auto& operation : kOperations) {
            SCOPED_TRACE(std::string(operation.first) + " '" + pattern + "'");
            const auto start = std::chrono::steady_clock::now();
            int32_t id = 0;
            try {
                operation.second(text, pattern);
            } catch (const GSimpleException& e) {
                id = e.GetErrorId();
            }
            const auto elapsed = std::chrono::steady_clock::now() - start;
            EXPECT_TRUE(id == 0 || id == kRegexFailure) << id;
            EXPECT_LT(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count(), 20);
        }
    }
}

TEST(GRegexTest, RunawayMatchOnLongTextThrows) {
    const std::string text = std::string(100000, 'a') + "b";
    EXPECT_EQ(FailureId([&] { RegexMatch(RegexText(text), RegexText("(a+)+$")); }), kRegexFailure);
}

} // namespace
