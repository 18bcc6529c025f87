#include "core/text/GString.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GShortString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

GEncoding* StringAscii() {
    return GAsciiEncodingGet();
}
GEncoding* StringUtf8() {
    return GUtf8EncodingGet();
}
GEncoding* StringUnicode() {
    return GUnicodeEncodingGet();
}

GString StringAsciiText(const char* text) {
    return GString(text, static_cast<int>(std::strlen(text)), StringAscii(), true);
}
GString Utf8Text(const char* text) {
    return GString(text, static_cast<int>(std::strlen(text)), StringUtf8(), true);
}
GString UnicodeText(const char16_t* text) {
    return GString(text, StringUnicode(), true);
}

// The stored units of a UTF-16 string.
std::u16string Units(const GString& text) {
    std::u16string units(static_cast<size_t>(text.Bytes().Length() / 2), u'\0');
    if (!units.empty())
        std::memcpy(&units[0], text.Bytes().Data(), units.size() * 2);
    return units;
}

std::string StringBytes(const GBuffer& bytes) {
    return std::string(bytes.Data() ? bytes.Data() : "", static_cast<size_t>(bytes.Length()));
}

// Latin-1 written by the test itself: lets a test own an encoding's lifetime and see the calls
// that reach it.
class CountingLatin1Encoding : public GEncoding {
public:
    explicit CountingLatin1Encoding(bool* destroyed = nullptr) : mDestroyed(destroyed) {}
    ~CountingLatin1Encoding() override {
        if (mDestroyed)
            *mDestroyed = true;
    }

    GEncodingResult ConvertFrom(const GBuffer& bytes, GEncoding* source, GBuffer& out) override {
        GBuffer units;
        GEncodingResult result = source->ToUnicode(bytes, GUnicodeEncodingGet(), units);
        out.Assign(nullptr, 0);
        for (int32_t i = 0; i < units.Length() / 2; ++i) {
            char16_t u;
            std::memcpy(&u, units.Data() + 2 * i, 2);
            if (u > 0xFF) {
                u = 0x40;
                result |= kEncodingUnmapped;
                result &= ~GEncodingResult(kEncodingOk);
            }
            out.AppendByte(static_cast<uint8_t>(u));
        }
        return result;
    }
    GEncodingResult ToUnicode(const GBuffer& bytes, GEncoding*, GBuffer& out) override {
        ++mToUnicodeCalls;
        out.Assign(nullptr, 0);
        for (int32_t i = 0; i < bytes.Length(); ++i)
            out.AppendUInt16(static_cast<uint8_t>(bytes.Data()[i]));
        return kEncodingOk;
    }
    bool CodeToGlyphName(const GShortString&, GBuffer& name) override {
        name.Assign(nullptr, 0);
        return false;
    }
    void GlyphNameToCode(const GBuffer&, GShortString&) override {}
    const GBuffer& GetName() const override { return mName; }
    void Canonicalize(GString&) override { ++mCanonicalizeCalls; }

    int mToUnicodeCalls = 0;
    int mCanonicalizeCalls = 0;

private:
    GBuffer mName{"TestLatin1"};
    bool* mDestroyed;
};

TEST(GStringTest, BorrowedAsciiLiteralIsSharedAndNeverConverted) {
    static const char literal[] = "abc";
    GBuffer borrowed;
    borrowed.AssignLiteral(literal);
    const GString text(borrowed, StringAscii(), true);
    ASSERT_EQ(text.Encoding(), StringAscii());
    EXPECT_EQ(text.Bytes().Data(), literal);

    const GString copy(text);
    GString assigned;
    assigned = text;
    const GString other("abc");
    EXPECT_TRUE(text == other);
    EXPECT_FALSE(text != copy);
    EXPECT_EQ(text.Hash(), UnicodeText(u"abc").Hash());

    const GString* shared[] = {&text, &copy, &assigned};
    for (const GString* s : shared) {
        EXPECT_EQ(s->Encoding(), StringAscii());
        EXPECT_EQ(s->Bytes().Data(), literal);
        EXPECT_FALSE(s->Bytes().IsOwned());
    }
}

TEST(GStringTest, FindConvertsToUnicodeForGood) {
    static const char literal[] = "abc";
    GBuffer borrowed;
    borrowed.AssignLiteral(literal);
    GString text(borrowed, StringAscii(), true);
    const GString needle("c");

    EXPECT_EQ(text.Find(needle, 0), 2);
    EXPECT_EQ(text.Encoding(), StringUnicode());
    EXPECT_EQ(text.Bytes().Length(), 6);
    EXPECT_EQ(Units(text), u"abc");
    // The argument is only read.
    EXPECT_EQ(needle.Encoding(), StringAscii());
}

TEST(GStringTest, ConstructionKeepsOrConvertsTheEncoding) {
    static const char16_t terminated[] = u"AB";
    struct Case {
        const char* name;
        GString text;
        GEncoding* encoding;
        std::string bytes;
    };
    const Case cases[] = {
        {"const char* copies as ASCII", GString("hi"), StringAscii(), "hi"},
        {"keep true stays ASCII", GString("hi", 2, StringAscii(), true), StringAscii(), "hi"},
        {"keep false converts", GString("hi", 2, StringAscii(), false), StringUnicode(),
         std::string("h\0i\0", 4)},
        {"keep false of UTF-8", GString("\xC3\xA9", 2, StringUtf8(), false), StringUnicode(),
         std::string("\xE9\0", 2)},
        {"keep false of UTF-16 leaves it", GString(terminated, StringUnicode(), false),
         StringUnicode(), std::string("A\0B\0", 4)},
        {"terminated UTF-16 counts units", GString(terminated, StringUnicode(), true),
         StringUnicode(), std::string("A\0B\0", 4)},
        {"terminated bytes", GString(static_cast<const void*>("xyz"), StringUtf8(), true),
         StringUtf8(), "xyz"},
        {"null text is empty", GString(static_cast<const void*>(nullptr), StringUtf8(), true),
         StringUtf8(), ""},
        {"buffer and keep false", GString(GBuffer("ok"), StringAscii(), false), StringUnicode(),
         std::string("o\0k\0", 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text.Encoding(), c.encoding);
        EXPECT_EQ(StringBytes(c.text.Bytes()), c.bytes);
    }
}

TEST(GStringTest, ConstCharConstructorCopies) {
    char source[] = "abc";
    const GString text(source);
    source[0] = 'x';
    EXPECT_TRUE(text.Bytes().IsOwned());
    EXPECT_EQ(StringBytes(text.Bytes()), "abc");
}

TEST(GStringTest, NormalizeWithKeepAsksTheEncodingToCanonicalize) {
    const GSharedObject<CountingLatin1Encoding> latin1(new CountingLatin1Encoding);
    GString text("\xE9", 1, latin1.Get(), true);
    EXPECT_EQ(latin1->mCanonicalizeCalls, 1);
    EXPECT_EQ(latin1->mToUnicodeCalls, 0);
    text.Assign(GBuffer("x"), latin1.Get(), true);
    EXPECT_EQ(latin1->mCanonicalizeCalls, 2);
    text.Assign("\xE9", 1, latin1.Get(), false);
    EXPECT_EQ(latin1->mCanonicalizeCalls, 2);
    EXPECT_EQ(text.Encoding(), StringUnicode());
    EXPECT_EQ(Units(text), u"\u00E9");
}

TEST(GStringTest, EncodingLivesAsLongAsTheLastStringUsingIt) {
    bool destroyed = false;
    CountingLatin1Encoding* latin1 = new CountingLatin1Encoding(&destroyed);
    {
        GString first("a", 1, latin1, true);
        EXPECT_EQ(latin1->GetRefCount(), 1);
        {
            const GString copy(first);
            GString assigned;
            assigned = first;
            GString moved(std::move(assigned));
            EXPECT_EQ(assigned.Encoding(), nullptr);
            EXPECT_EQ(latin1->GetRefCount(), 3);
        }
        EXPECT_EQ(latin1->GetRefCount(), 1);
        GString other("b");
        first = std::move(other);
        EXPECT_TRUE(destroyed);
        EXPECT_EQ(first.Encoding(), StringAscii());
    }
}

TEST(GStringTest, ClearDropsTheEncodingAndKeepsStorage) {
    GString text("abcdef");
    const char* storage = text.Bytes().Data();
    text.Clear();
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(text.Encoding(), nullptr);
    EXPECT_EQ(text.Bytes().Data(), storage);
}

TEST(GStringTest, MakeUnicode) {
    GString none;
    none.MakeUnicode();
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(none.Encoding(), StringUnicode());

    GString utf8 = Utf8Text("a\xC3\xA9\xF0\x9F\x98\x80");
    utf8.MakeUnicode();
    EXPECT_EQ(utf8.Encoding(), StringUnicode());
    EXPECT_EQ(Units(utf8), u"a\u00E9\U0001F600");
}

TEST(GStringTest, EncodeInto) {
    static const char literal[] = "abc";
    GBuffer borrowed;
    borrowed.AssignLiteral(literal);
    const GString ascii(borrowed, StringAscii(), true);
    GBuffer out("stale");

    EXPECT_EQ(GString().EncodeInto(out, StringAscii()), 1u);
    EXPECT_TRUE(out.IsEmpty());

    EXPECT_EQ(ascii.EncodeInto(out, StringAscii()), 1u);
    EXPECT_EQ(out.Data(), literal);

    EXPECT_EQ(ascii.EncodeInto(out, StringUnicode()), 1u);
    EXPECT_EQ(StringBytes(out), std::string("a\0b\0c\0", 6));

    const GString accented = UnicodeText(u"x\u00E9");
    EXPECT_EQ(accented.EncodeInto(out, StringAscii()), 2u);
    EXPECT_EQ(StringBytes(out), "x@");
    EXPECT_EQ(StringBytes(accented.Encode(StringUtf8())), "x\xC3\xA9");
    EXPECT_EQ(accented.Encoding(), StringUnicode());
}

TEST(GStringTest, EqualityAndHashAcrossEncodings) {
    struct Case {
        const char* name;
        GString a;
        GString b;
        bool equal;
    };
    const Case cases[] = {
        {"ASCII and UTF-16", StringAsciiText("abc"), UnicodeText(u"abc"), true},
        {"UTF-8 and UTF-16", Utf8Text("\xC3\xA9t\xC3\xA9"), UnicodeText(u"\u00E9t\u00E9"), true},
        {"ASCII and UTF-8", StringAsciiText("abc"), Utf8Text("abc"), true},
        {"different text", StringAsciiText("abc"), UnicodeText(u"abd"), false},
        {"prefix", StringAsciiText("ab"), UnicodeText(u"abc"), false},
        {"empty and none", StringAsciiText(""), GString(), true},
        {"empty UTF-8 and empty UTF-16", Utf8Text(""), UnicodeText(u""), true},
        {"same encoding compares bytes", StringAsciiText("\x80"), StringAsciiText("@"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.b == c.a, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
        if (c.equal) {
            EXPECT_EQ(c.a.Hash(), c.b.Hash());
            EXPECT_FALSE(c.a < c.b);
            EXPECT_FALSE(c.b < c.a);
            EXPECT_FALSE(c.a > c.b);
        }
    }
}

TEST(GStringTest, ComparisonLeavesOperandsInTheirEncodings) {
    const GString ascii = StringAsciiText("abc");
    const GString utf8 = Utf8Text("abc");
    EXPECT_TRUE(ascii == utf8);
    EXPECT_FALSE(ascii < utf8);
    (void)ascii.Hash();
    EXPECT_EQ(ascii.Encoding(), StringAscii());
    EXPECT_EQ(utf8.Encoding(), StringUtf8());
}

TEST(GStringTest, OrderingIsByteWiseOnTheUnicodeForm) {
    struct Case {
        const char* name;
        GString lower;
        GString higher;
    };
    const Case cases[] = {
        {"ASCII letters by code", StringAsciiText("abc"), StringAsciiText("abd")},
        {"mixed encodings", StringAsciiText("abc"), UnicodeText(u"abd")},
        {"prefix first", UnicodeText(u"ab"), StringAsciiText("abc")},
        // Little-endian bytes: 00 01 sorts before FF 00.
        {"U+0100 before U+00FF", UnicodeText(u"\u0100"), UnicodeText(u"\u00FF")},
        {"U+0100 before UTF-8 U+00FF", UnicodeText(u"\u0100"), Utf8Text("\xC3\xBF")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.lower < c.higher);
        EXPECT_FALSE(c.higher < c.lower);
        EXPECT_TRUE(c.higher > c.lower);
        EXPECT_FALSE(c.lower > c.higher);
    }
}

TEST(GStringTest, ConcatenationKeepsASharedEncodingAndOtherwiseGoesUnicode) {
    struct Case {
        const char* name;
        GString left;
        GString right;
        GEncoding* encoding;
        std::u16string text;
    };
    const Case cases[] = {
        {"ASCII + ASCII", StringAsciiText("ab"), StringAsciiText("cd"), StringAscii(), u"abcd"},
        {"UTF-8 + ASCII", Utf8Text("\xC3\xA9"), StringAsciiText("x"), StringUnicode(), u"\u00E9x"},
        {"UTF-16 + ASCII", UnicodeText(u"a"), StringAsciiText("b"), StringUnicode(), u"ab"},
        {"ASCII + UTF-16", StringAsciiText("a"), UnicodeText(u"\u00E9"), StringUnicode(),
         u"a\u00E9"},
        {"none + UTF-8", GString(), Utf8Text("\xC3\xA9"), StringUtf8(), u"\u00E9"},
        {"empty ASCII + UTF-8", StringAsciiText(""), Utf8Text("z"), StringUtf8(), u"z"},
        {"UTF-8 + none", Utf8Text("z"), GString(), StringUtf8(), u"z"},
        {"UTF-8 + empty ASCII", Utf8Text("z"), StringAsciiText(""), StringUtf8(), u"z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GString joined = c.left + c.right;
        EXPECT_EQ(joined.Encoding(), c.encoding);
        GString unicode(joined);
        unicode.MakeUnicode();
        EXPECT_EQ(Units(unicode), c.text);

        GString appended(c.left);
        appended += c.right;
        EXPECT_EQ(appended.Encoding(), c.encoding);
        EXPECT_TRUE(appended == joined);
    }
}

TEST(GStringTest, AppendingToItself) {
    GString text = StringAsciiText("ab");
    text += text;
    EXPECT_EQ(StringBytes(text.Bytes()), "abab");
    EXPECT_EQ(text.Encoding(), StringAscii());
}

TEST(GStringTest, UnitSearches) {
    GString text = StringAsciiText("abcabc");
    const char16_t vowels[] = {u'a', u'e'};
    const char16_t ab[] = {u'a', u'b'};
    EXPECT_EQ(text.Find(StringAsciiText("ca"), 0), 2);
    EXPECT_EQ(text.Find(UnicodeText(u"bc"), 2), 4);
    EXPECT_EQ(text.Find(StringAsciiText("x"), 0), -1);
    EXPECT_EQ(text.Find(Utf8Text("\xC3\xA9"), 0), -1);
    EXPECT_EQ(text.FindChar(u'c', 3), 5);
    EXPECT_EQ(text.FindChar(u'c', 6), -1);
    EXPECT_EQ(text.FindLastCharUpTo(u'a', 2), 0);
    EXPECT_EQ(text.FindLastCharUpTo(u'a', 100), 3);
    EXPECT_EQ(text.FindAnyOf(vowels, 2, 1), 3);
    EXPECT_EQ(text.FindAnyOf(vowels, 0, 0), -1);
    EXPECT_EQ(text.FindNotAnyOf(ab, 2, 0), 2);
    EXPECT_EQ(text.FindNotAnyOf(ab, 0, 4), 4);
    EXPECT_EQ(text.FindNotAnyOf(ab, 2, 6), -1);

    // A unit that only matches at an odd byte offset is not a match.
    GString shifted = UnicodeText(u"\u6100\u0062");
    EXPECT_EQ(shifted.Find(UnicodeText(u"\u0061"), 0), -1);
}

TEST(GStringTest, Mid) {
    struct Case {
        int32_t pos;
        int32_t n;
        std::u16string text;
    };
    const Case cases[] = {
        {1, 0, u""},  {1, -1, u"bc"}, {0, 2, u"ab"}, {1, 100, u"bc"},
        {3, -1, u""}, {5, 1, u""},    {2, 1, u"c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Mid(" << c.pos << ", " << c.n << ")");
        GString text = StringAsciiText("abc");
        const GString part = text.Mid(c.pos, c.n);
        EXPECT_EQ(part.Encoding(), StringUnicode());
        EXPECT_EQ(Units(part), c.text);
        EXPECT_EQ(text.Encoding(), StringUnicode());
    }
}

TEST(GStringTest, MidIntoTakesTheUnicodeEncoding) {
    GString text = Utf8Text("h\xC3\xA9llo");
    GString out("stale");
    text.MidInto(out, 1, 2);
    EXPECT_EQ(out.Encoding(), StringUnicode());
    EXPECT_EQ(Units(out), u"\u00E9l");

    text.MidInto(text, 2, -1);
    EXPECT_EQ(Units(text), u"llo");
}

TEST(GStringTest, InsertAndRemove) {
    GString text = Utf8Text("\xC3\xA9z");
    text.Insert(1, StringAsciiText("xy"));
    EXPECT_EQ(Units(text), u"\u00E9xyz");
    text.Insert(0, text);
    EXPECT_EQ(Units(text), u"\u00E9xyz\u00E9xyz");
    text.Remove(1, 3);
    EXPECT_EQ(Units(text), u"\u00E9\u00E9xyz");
    text.Remove(4, 100);
    EXPECT_EQ(Units(text), u"\u00E9\u00E9xy");
}

TEST(GStringTest, InsertChar) {
    struct Case {
        int32_t pos;
        std::u16string text;
    };
    const Case cases[] = {{0, u"!abc"}, {2, u"ab!c"}, {3, u"abc!"}, {4, u"abc"}, {-1, u"abc"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos);
        GString text = StringAsciiText("abc");
        text.InsertChar(c.pos, u'!');
        EXPECT_EQ(text.Encoding(), StringUnicode());
        EXPECT_EQ(Units(text), c.text);
    }
}

TEST(GStringTest, ReplaceAll) {
    struct Case {
        const char* name;
        const char* text;
        int32_t start;
        const char* from;
        const char* to;
        bool replaced;
        std::u16string result;
    };
    const Case cases[] = {
        {"longer", "abcabc", 0, "b", "xyz", true, u"axyzcaxyzc"},
        {"shorter", "abcabc", 0, "bc", "-", true, u"a-a-"},
        {"same length", "abcabc", 0, "bc", "BC", true, u"aBCaBC"},
        {"to empty", "abcabc", 0, "abc", "", true, u""},
        {"from start", "abcabc", 1, "a", "A", true, u"abcAbc"},
        {"inserted text is not searched", "aa", 0, "a", "aa", true, u"aaaa"},
        {"not found", "abc", 0, "x", "y", false, u"abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GString text = StringAsciiText(c.text);
        GString from = StringAsciiText(c.from);
        GString to = Utf8Text(c.to);
        EXPECT_EQ(text.ReplaceAll(c.start, from, to), c.replaced);
        EXPECT_EQ(text.Encoding(), StringUnicode());
        EXPECT_EQ(Units(text), c.result);
        // The arguments are converted in place with their text unchanged.
        EXPECT_EQ(from.Encoding(), StringUnicode());
        EXPECT_EQ(to.Encoding(), StringUnicode());
        EXPECT_TRUE(from == StringAsciiText(c.from));
        EXPECT_TRUE(to == StringAsciiText(c.to));
    }
}

TEST(GStringTest, ReplaceAllWithEmptyFromChangesNothing) {
    GString text = StringAsciiText("abc");
    GString from = StringAsciiText("");
    GString to = StringAsciiText("x");
    EXPECT_FALSE(text.ReplaceAll(0, from, to));
    EXPECT_EQ(text.Encoding(), StringAscii());
    EXPECT_EQ(from.Encoding(), StringAscii());
    EXPECT_EQ(to.Encoding(), StringAscii());
}

TEST(GStringTest, ReplaceAllWithItselfAsArgument) {
    GString text = StringAsciiText("ab");
    GString to = StringAsciiText("<x>");
    EXPECT_TRUE(text.ReplaceAll(0, text, to));
    EXPECT_EQ(Units(text), u"<x>");

    text = StringAsciiText("ab");
    GString from = StringAsciiText("b");
    EXPECT_TRUE(text.ReplaceAll(0, from, text));
    EXPECT_EQ(Units(text), u"aab");
}

TEST(GStringTest, ReplaceChar) {
    static const char16_t literal[] = u"a.b.c";
    GBuffer borrowed;
    borrowed.AssignBorrowed(literal, 10);
    GString text(borrowed, StringUnicode(), true);

    EXPECT_TRUE(text.ReplaceChar(2, u'.', u'/'));
    EXPECT_EQ(Units(text), u"a.b/c");
    EXPECT_TRUE(text.ReplaceChar(0, u'b', u'b'));
    EXPECT_EQ(Units(text), u"a.b/c");
    EXPECT_FALSE(text.ReplaceChar(4, u'.', u'/'));
    EXPECT_EQ(literal[1], u'.');
}

TEST(GStringTest, ReplaceArgs) {
    const GString a = StringAsciiText("A");
    const GString b = Utf8Text("B");
    const GString c = UnicodeText(u"\u00C7");
    struct Case {
        const char* name;
        const char* text;
        int args;
        std::u16string result;
    };
    const Case cases[] = {
        {"numbered, sequence and literal percent", "x %2 %1 %3 %s %%", 2, u"x B A %3 A %%"},
        {"sequence runs independently and out", "%s%1%s%s", 2, u"AAB%s"},
        {"three arguments", "%3%2%1", 3, u"\u00C7BA"},
        {"percent last", "50%", 1, u"50%"},
        {"zero is no placeholder", "%0", 1, u"%0"},
        {"one unit", "%", 1, u"%"},
        {"empty", "", 1, u""},
        {"argument text is not scanned", "%1%1", 1, u"AA"},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        GString text = StringAsciiText(t.text);
        if (t.args == 1)
            text.ReplaceArgs(a);
        else if (t.args == 2)
            text.ReplaceArgs(a, b);
        else
            text.ReplaceArgs(a, b, c);
        EXPECT_EQ(text.Encoding(), StringUnicode());
        EXPECT_EQ(Units(text), t.result);
    }
}

TEST(GStringTest, ReplaceArgsWithPlaceholdersInArguments) {
    const GString percent = StringAsciiText("%2");
    GString text = StringAsciiText("[%1|%2]");
    text.ReplaceArgs(percent, StringAsciiText("z"));
    EXPECT_EQ(Units(text), u"[%2|z]");
}

TEST(GStringTest, ReplaceArgsTableAndList) {
    const GString a = StringAsciiText("one");
    const GString none;
    const GString c = StringAsciiText("three");

    GString fromTable = StringAsciiText("%1,%2,%3,%4");
    fromTable.ReplaceArgs(GTable<const GString*>{&a, &none, &c});
    EXPECT_EQ(Units(fromTable), u"one,,three,%4");

    GString fromList = StringAsciiText("%1,%2,%3,%4");
    fromList.ReplaceArgsList(&a, &none, &c, static_cast<const GString*>(nullptr));
    EXPECT_EQ(Units(fromList), u"one,,three,%4");

    GString noArgs = StringAsciiText("%1 %s");
    noArgs.ReplaceArgsList(nullptr);
    EXPECT_EQ(Units(noArgs), u"%1 %s");

    GString self = StringAsciiText("<%1>");
    self.ReplaceArgs(self);
    EXPECT_EQ(Units(self), u"<<%1>>");
}

TEST(GStringTest, CaseMapping) {
    struct Case {
        const char* name;
        GString text;
        bool upper;
        std::u16string result;
    };
    const Case cases[] = {
        {"ASCII lower", StringAsciiText("ABC"), false, u"abc"},
        {"ASCII upper", StringAsciiText("aBc1"), true, u"ABC1"},
        {"Latin-1 lower", Utf8Text("\xC3\x84\xC3\x96"), false, u"\u00E4\u00F6"},
        {"Greek upper", UnicodeText(u"\u03B1\u03C9"), true, u"\u0391\u03A9"},
        {"Cyrillic lower", UnicodeText(u"\u0416"), false, u"\u0436"},
        // Per unit only: no mapping may change the length.
        {"sharp s stays", UnicodeText(u"stra\u00DFe"), true, u"STRA\u00DFE"},
        {"surrogates stay", UnicodeText(u"\U00010400"), false, u"\U00010400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GString text(c.text);
        if (c.upper)
            text.ToUpper();
        else
            text.ToLower();
        EXPECT_EQ(text.Encoding(), StringUnicode());
        EXPECT_EQ(Units(text), c.result);
    }
}

TEST(GStringTest, CaseMappingLeavesEmptyStringsAlone) {
    GString empty = StringAsciiText("");
    empty.ToLower();
    EXPECT_EQ(empty.Encoding(), StringAscii());
    GString none;
    none.ToUpper();
    EXPECT_EQ(none.Encoding(), nullptr);
}

TEST(GStringTest, CaseMappingDoesNotWriteBorrowedUnits) {
    static const char16_t literal[] = u"AB";
    GBuffer borrowed;
    borrowed.AssignBorrowed(literal, 4);
    GString text(borrowed, StringUnicode(), true);
    text.ToLower();
    EXPECT_EQ(Units(text), u"ab");
    EXPECT_EQ(literal[0], u'A');
}

TEST(GStringTest, StdStringRoundTrip) {
    const std::string bytes("\xC3\xA9", 2);
    const GString text = GString::FromStdString(bytes, StringUtf8());
    EXPECT_EQ(text.Encoding(), StringUtf8());
    EXPECT_EQ(StringBytes(text.Bytes()), bytes);
    EXPECT_EQ(GString::ToStdString(text, StringAscii()), std::string(1, '\x40'));
    EXPECT_EQ(GString::ToStdString(text, StringUtf8()), bytes);
    EXPECT_EQ(GString::ToStdString(text, StringUnicode()), std::string("\xE9\0", 2));
    EXPECT_EQ(GString::ToStdString(GString(), StringUtf8()), "");
}

} // namespace
