// Storage, UTF-8, comparison, hashing, packing and reading of ZQ_TString.

#include "ZQPackingRecorder.h"

#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_memalloc.h"
#include "ZQTypes/zq_tstring.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace {

// The text is read up to its first zero byte, so a counted text with a zero inside shows only the
// part before it. That is enough for the trace messages and for the UTF-8 copies, which end there
// too.
std::string ZQTStringTestHex(const char* bytes) {
    std::string hex;
    for (const char* p = bytes; *p != 0; ++p) {
        // Room for a space, two hex digits and the ending zero. The cast to unsigned char below
        // keeps a byte such as C3 from being widened as a negative number, which would print as
        // ffffffc3 and be cut.
        char two[4];
        std::snprintf(two, sizeof(two), "%s%02x", hex.empty() ? "" : " ",
                      static_cast<unsigned char>(*p));
        hex += two;
    }
    return hex;
}

// Built from pointer and length, so zero units inside the text are kept and compared instead of
// ending the copy.
std::u16string ZQTStringTestUnits(const ZQ_TString& s) {
    return std::u16string(s.GetUnits(), s.GetLength());
}

} // namespace

// The capacity counts the ending zero: 15 units fit in 16 places, 16 units need 17 and get 32. Up
// to 2048 units the rows fit rounding units + 1 up to a multiple of 16 (2049 gives 2064), above
// that to a multiple of 64 (2050 gives 2112, 2113 gives 2176). The static rule, WithCapacity and
// the constructor from bytes have to agree.
TEST(ZQ_TStringTest, CapacityRule) {
    const struct {
        ZQ_TUInt32 units;
        ZQ_TUInt32 capacity;
    } cases[] = {{0, 16},      {15, 16},     {16, 32},     {17, 32},    {2047, 2048},
                 {2048, 2064}, {2049, 2112}, {2111, 2112}, {2112, 2176}};
    for (const auto& c : cases) {
        EXPECT_EQ(ZQ_TString::Capacity(c.units), c.capacity) << c.units;
        EXPECT_EQ(ZQ_TString::WithCapacity(c.units).GetCapacity(), c.capacity) << c.units;
        EXPECT_EQ(ZQ_TString(std::string(c.units, 'x').c_str()).GetCapacity(), c.capacity)
            << c.units;
    }
    EXPECT_EQ(ZQ_TString().GetCapacity(), 16U);
    ZQ_TString grown(std::string(100, 'y').c_str());
    const ZQ_TUInt32 capacity = grown.GetCapacity();
    // A named const object forces the copying assignment. A temporary would choose the moving one,
    // which says nothing about whether the target keeps its own larger buffer.
    const ZQ_TString shorter("short");
    grown = shorter;
    EXPECT_EQ(grown.GetCapacity(), capacity);
    grown = u'c';
    EXPECT_EQ(grown.GetCapacity(), capacity);
    const ZQ_TString shortest("sh");
    grown = shortest;
    EXPECT_EQ(grown, "sh");
}

// Each row goes from units to bytes and back, and both length functions must agree with the real
// conversion. In the last row 1 + 1 + 1 + 2 = 5 units stand for 1 + 2 + 3 + 4 = 10 bytes.
TEST(ZQ_TStringTest, Utf8RoundTripsAgainstPythonCodecs) {
    // Bytes from Python's utf-8 codec (tests/ZQTypes/zq_foundation_model.py).
    const struct {
        std::u16string units;
        const char* hex;
    } cases[] = {
        {u"\u00e9", "c3 a9"},
        {u"\u20ac", "e2 82 ac"},
        {u"\U0001F600", "f0 9f 98 80"},
        {u"a\u00e9\u20ac\U0001F600", "61 c3 a9 e2 82 ac f0 9f 98 80"},
    };
    for (const auto& c : cases) {
        const ZQ_TString s(c.units.c_str());
        EXPECT_EQ(ZQTStringTestHex(s.GetUTF8()), c.hex);
        EXPECT_EQ(ZQTStringTestHex(s.GetTempUTF8()), c.hex);
        EXPECT_EQ(ZQTStringTestUnits(ZQ_TString(s.GetUTF8())), c.units);
        EXPECT_EQ(ZQ_UTF8Length(s.GetUnits()), std::string(s.GetUTF8()).size());
        // With -1 as the count the bytes are measured up to their ending zero.
        EXPECT_EQ(ZQ_UTF16Length(s.GetUTF8(), -1), c.units.size());
    }
    // U+1F600 lies above FFFF and is stored as the pair D83D DE00, so the length counts units and
    // not characters.
    EXPECT_EQ(ZQ_TString(u"\U0001F600").GetLength(), 2U);
}

// The decoder is lenient about values but strict about structure. C0 80 gives one zero unit, ED A0
// 80 gives the lone surrogate D800, and a plain zero byte ends the text before its count of 5 is
// used up.
TEST(ZQ_TStringTest, Utf8DecodingOfOddForms) {
    const struct {
        std::string bytes;
        std::u16string units;
    } accepted[] = {
        {std::string("\xC0\x80", 2), std::u16string(1, u'\0')},
        {"\xED\xA0\x80", std::u16string(1, char16_t(0xD800))},
        {std::string("ab\0cd", 5), u"ab"},
        {"\xF4\x90\x80\x80", u"\xD800\xDC00"},
    };
    for (const auto& c : accepted) {
        const ZQ_TString s(c.bytes.data(), static_cast<ZQ_TInt64>(c.bytes.size()));
        EXPECT_EQ(ZQTStringTestUnits(s), c.units) << ZQTStringTestHex(c.bytes.c_str());
    }
    // These break the structure: a lead byte whose continuation bytes are absent or of another
    // kind, a continuation byte without a lead, and the bytes F8 and FF, which start no sequence
    // here.
    const std::string rejected[] = {
        "\xC3",     "\x80\x41",     "a\x80", "ab\xBF", "\xF8\x88\x80\x80\x80",
        "\xE2\x82", "\xE2\x41\x41", "\xFF"};
    for (const std::string& bytes : rejected) {
        SCOPED_TRACE(ZQTStringTestHex(bytes.c_str()));
        // Caught by hand because the exception's line and file are compared as well, which
        // EXPECT_THROW can't do. All inputs must report the same place. FAIL leaves the whole
        // test, so the inputs after an accepted one are not tried.
        try {
            ZQ_TString s(bytes.c_str());
            FAIL() << "accepted";
        } catch (const ZQ_EIllegalUTF8Character& e) {
            EXPECT_EQ(e.GetLine(), 390U);
            EXPECT_EQ(e.GetFile(), "ZQTypes/Private/Source/zq_tstring");
        }
    }
    // A counted sequence cut short by its count raises too.
    EXPECT_THROW(ZQ_TString("\xC3\xA9", 1), ZQ_EIllegalUTF8Character);
    // Comparing with a char pointer decodes the right side too, so a plain == can raise. The cast
    // only discards the unused result.
    EXPECT_THROW(static_cast<void>(ZQ_TString() == "\xC3"), ZQ_EStringException);
}

TEST(ZQ_TStringTest, ZeroUnitsCountButEndTheUtf8Copy) {
    const ZQ_TUniChar units[] = {u'a', 0, u'b'};
    ZQ_TString s;
    // Appended unit by unit, since a text given by pointer alone would end at the zero.
    s += units[0];
    s += units[1];
    s += units[2];
    EXPECT_EQ(s.GetLength(), 3U);
    EXPECT_STREQ(s.GetUTF8(), "a");
    EXPECT_FALSE(s == ZQ_TString("a"));
    // "a" is a prefix of the longer text, and the longer one counts as greater.
    EXPECT_EQ(s.Compare(ZQ_TString("a"), false), 1);
    // The zero adds nothing but still takes part as a multiplication: 97, then 97 * 65521, then
    // that times 65521 plus 98, wrapping at 32 bits. Without it the hash would be that of "ab",
    // 6355635.
    EXPECT_EQ(s.Hash(0), (97U * 65521U) * 65521U + 98U);
    EXPECT_EQ(s.GetWide()[2], u'b');
    ZQPackingRecorder packer;
    s.Pack(packer);
    EXPECT_EQ(packer.lines, (std::vector<std::string>{"u32 3", "bytes 0061 0000 0062"}));
}

// The order is that of the 16-bit units, not of any language: "B" (42) comes before "a" (61). In
// the last row FF21 is compared with the surrogate D83D and is greater, although U+FF21 is the
// smaller code point. Ignoring case also covers é and É, so it isn't limited to ASCII.
TEST(ZQ_TStringTest, CompareByCodeUnits) {
    const struct {
        const char* a;
        const char* b;
        bool ignoreCase;
        int result;
    } cases[] = {{"abc", "abd", false, -1},
                 {"ab", "abc", false, -1},
                 {"abc", "ab", false, 1},
                 {"ABC", "abc", true, 0},
                 {"B", "a", false, -1},
                 {"abc", "abc", false, 0},
                 {"\xC3\xA9", "\xC3\x89", true, 0},
                 {"\xEF\xBC\xA1", "\xF0\x9F\x98\x80", false, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(ZQ_TString(c.a).Compare(ZQ_TString(c.b), c.ignoreCase), c.result)
            << c.a << " " << c.b;
    }
    EXPECT_TRUE(ZQ_TString("B") < ZQ_TString("a"));
    EXPECT_TRUE(ZQ_TString("a") <= ZQ_TString("a"));
    EXPECT_TRUE(ZQ_TString("ABC").EqualsIgnoreCase(ZQ_TString("abc")));
    // The variable gives the null a type, which selects the const char* operators. A null pointer
    // compares like an empty text: equal to an empty string, less than "x".
    const char* none = nullptr;
    EXPECT_TRUE(ZQ_TString() == none);
    EXPECT_TRUE(ZQ_TString("x") != none);
    EXPECT_FALSE(ZQ_TString("x") < none);
    EXPECT_TRUE(ZQ_TString("x") > none);
    EXPECT_TRUE(ZQ_TString() <= none);
    EXPECT_FALSE(ZQ_TString("x") <= none);
}

// Each unit does hash = hash * factor + unit in 32 bits, and the seed changes the factor: 65521
// shifted left by the seed's low five bits. For "ab" seed 0 gives 97 * 65521 + 98 = 6355635 and
// seed 1 gives 97 * 131042 + 98 = 12711172. Seeds 5 and 37 share their low five bits and so give
// one hash. A surrogate pair takes two steps.
TEST(ZQ_TStringTest, HashAgainstThePythonModel) {
    const struct {
        std::u16string text;
        ZQ_TUInt32 seed;
        ZQ_TUInt32 hash;
    } cases[] = {{u"", 0, 0},
                 {u"a", 0, 97},
                 {u"ab", 0, 6355635},
                 {u"ab", 1, 12711172},
                 {u"abc", 5, 2509524131U},
                 {u"abc", 37, 2509524131U},
                 {u"\u20ac\u00e9", 3, 89174089},
                 {u"\U0001F600x", 0, 2274036757U},
                 {u"hello world", 0, 2307271708U}};
    for (const auto& c : cases) {
        EXPECT_EQ(ZQ_TString(c.text.c_str()).Hash(c.seed), c.hash) << c.seed;
    }
}

TEST(ZQ_TStringTest, MovedFromStringBehavesAsEmpty) {
    ZQ_TString source("moved text");
    // Fetched before the move, so that the UTF-8 copy exists by then. Finding the same address in
    // the target shows that the buffers are handed over and not copied.
    const char* before = source.GetUTF8();
    ZQ_TString target(std::move(source));
    EXPECT_EQ(target.GetUTF8(), before);
    EXPECT_EQ(source.GetLength(), 0U);
    // A moved-from string owns no unit buffer, unlike a new empty one, which reports 16. Its
    // getters must still give readable, zero-ended empty texts, and the first append below has to
    // allocate again.
    EXPECT_EQ(source.GetCapacity(), 0U);
    EXPECT_STREQ(source.GetUTF8(), "");
    EXPECT_EQ(source.GetWide()[0], 0);
    EXPECT_TRUE(source == ZQ_TString());
    source += "again";
    EXPECT_EQ(source, "again");
    EXPECT_EQ(source.GetCapacity(), 16U);
    ZQ_TString other("x");
    other = std::move(target);
    EXPECT_EQ(other, "moved text");
    EXPECT_STREQ(target.GetUTF8(), "");
}

// GetUTF8 is called between the changes on purpose: it leaves a converted copy behind, and each
// following change must make that copy invalid. A changing method that forgets this would show the
// previous text here.
TEST(ZQ_TStringTest, CachesFollowChanges) {
    ZQ_TString s("ab");
    EXPECT_STREQ(s.GetUTF8(), "ab");
    s += "\xC3\xA9";
    EXPECT_STREQ(s.GetUTF8(), "ab\xC3\xA9");
    s.MakeUpper();
    EXPECT_STREQ(s.GetUTF8(), "AB\xC3\x89");
    s.Truncate(1);
    EXPECT_STREQ(s.GetUTF8(), "A");
    // Truncating to more than the length changes nothing, it never extends the text.
    s.Truncate(5);
    EXPECT_EQ(s.GetLength(), 1U);
    *s.AtRef(0) = u'Z';
    EXPECT_STREQ(s.GetUTF8(), "Z");
    // A position outside the text still yields a pointer that can be read, and it reads 0.
    EXPECT_EQ(*s.AtRef(7), 0);
    // Source and target are the same object, so the append must cope with its own buffer changing
    // while it reads from it.
    s += s;
    EXPECT_EQ(s, "ZZ");
    // Negative positions count from the end: in "ZZ" -1 is the last unit and -2 the first.
    // Position 2 and position -3 are outside and give 0.
    EXPECT_EQ(s.At(-1), u'Z');
    EXPECT_EQ(s.At(2), 0);
    EXPECT_EQ(s.At(-3), 0);
}

TEST(ZQ_TStringTest, CharacterArgumentsAboveAsciiWidenAsSigned) {
    ZQ_TString s;
    // A single char is not decoded as UTF-8, or E9 would raise as a lead byte without its
    // continuation. It is widened as a signed value instead: E9 is -23, which is FFE9 in 16 bits.
    s += static_cast<char>(0xE9);
    EXPECT_EQ(s.At(0), 0xFFE9);
    s = 'A';
    EXPECT_EQ(s, "A");
}

// The packed form is the number of units followed by one block of the units, two bytes each. AtEnd
// checks that reading takes exactly what writing produced.
TEST(ZQ_TStringTest, PackAndUnpack) {
    ZQPackingRecorder packer;
    ZQ_TString("ab").Pack(packer);
    EXPECT_EQ(packer.lines, (std::vector<std::string>{"u32 2", "bytes 0061 0062"}));
    ZQPackingReplayer unpacker(packer.lines);
    ZQ_TString read("old");
    read.Unpack(unpacker);
    EXPECT_EQ(read, "ab");
    EXPECT_TRUE(unpacker.AtEnd());
    // A long text takes the heap buffer both ways.
    ZQ_TString longText(std::u16string(700, u'\u20ac').c_str());
    ZQPackingRecorder longPacker;
    longText.Pack(longPacker);
    ZQPackingReplayer longUnpacker(longPacker.lines);
    ZQ_TString back;
    back.Unpack(longUnpacker);
    EXPECT_EQ(back, longText);
    // A block of another size than twice the count.
    ZQPackingReplayer wrong({"u32 2", "bytes 0061"});
    // The count 2 calls for 4 bytes and the block holds 2.
    EXPECT_THROW(back.Unpack(wrong), ZQ_EWrongPacketSize);
    // Twice this count doesn't fit in 32 bits, so the size has to be refused rather than wrapped
    // to a small one.
    ZQPackingReplayer huge({"u32 4294967295", "bytes 0061"});
    EXPECT_THROW(back.Unpack(huge), ZQ_EPackingException);
    // A failed read keeps the old text when the buffer was big enough, else leaves it empty.
    ZQ_TString keeps("old text");
    // "old text" has 16 places, so 3 units fit in its buffer. The 40 units of the later case don't
    // fit in the 16 places of "old", and the old buffer is given up before the block is read.
    ZQPackingReplayer shortBlock({"u32 3", "bytes 0061"});
    EXPECT_THROW(keeps.Unpack(shortBlock), ZQ_EWrongPacketSize);
    EXPECT_EQ(keeps, "old text");
    ZQ_TString empties("old");
    ZQPackingReplayer longBlock({"u32 40", "bytes 0061"});
    EXPECT_THROW(empties.Unpack(longBlock), ZQ_EWrongPacketSize);
    EXPECT_TRUE(empties.IsEmpty());
}

// Clone copies and leaves the source alone, while Duplicate takes the value away and leaves the
// source empty. Both return a new object that the caller has to delete. The comparison after
// Duplicate therefore uses the clone, since the source has nothing left to compare.
TEST(ZQ_TStringTest, CloneDuplicateAndIsEqual) {
    ZQ_TString s("value");
    ZQ_IPackable* clone = s.Clone();
    EXPECT_TRUE(s.IsEqual(clone));
    EXPECT_EQ(s, "value");
    ZQ_IPackable* duplicate = s.Duplicate();
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_TRUE(duplicate->IsEqual(clone));
    // Another packable type and a null pointer are both unequal and must not raise.
    ZQ_EException exception;
    EXPECT_FALSE(clone->IsEqual(&exception));
    EXPECT_FALSE(clone->IsEqual(nullptr));
    delete clone;
    delete duplicate;
}

TEST(ZQ_TStringTest, PrintScanAndReadLine) {
    std::ostringstream out;
    ZQ_TString("caf\xC3\xA9").Print(out);
    EXPECT_EQ(out.str(), "caf\xC3\xA9");
    std::istringstream in("first \xC3\xA9\nsecond;third");
    ZQ_TString line;
    // Scan takes the whole line, spaces included, and consumes the line feed without storing it.
    line.Scan(in);
    EXPECT_EQ(line, "first \xC3\xA9");
    // The answer is the index of the delimiter that ended the text, here 1 for the semicolon in
    // ",;", and -1 when the stream ended first. The delimiter is consumed and not stored.
    EXPECT_EQ(line.ReadLine(in, ZQ_TString(",;")), 1);
    EXPECT_EQ(line, "second");
    EXPECT_EQ(line.ReadLine(in, ZQ_TString(",;")), -1);
    EXPECT_EQ(line, "third");
    std::istringstream bad("ok\x80\n");
    EXPECT_THROW(line.Scan(bad), ZQ_EIllegalUTF8Character);
}

// The result is true when a delimiter or a zero byte ended the text and false at the end of the
// file. The delimiter stays in the text, the zero byte doesn't. The row with empty input shows
// that the old text is cleared even if nothing is read.
TEST(ZQ_TStringTest, ReadFromDecodesUtf8AndKeepsTheDelimiter) {
    const struct {
        std::string input;
        bool result;
        std::u16string text;
    } cases[] = {
        {"ab\xC3\xA9;rest", true, u"ab\u00e9;"},
        {"\xE2\x82\xAC\xF0\x9F\x98\x80", false, u"\u20ac\U0001F600"},
        {std::string("x\0y", 3), true, u"x"},
        {"", false, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        std::FILE* file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        std::fwrite(c.input.data(), 1, c.input.size(), file);
        // C requires a repositioning between writing to a stream and reading from it, and the
        // reading has to start at the first byte.
        std::rewind(file);
        ZQ_TString s("old");
        EXPECT_EQ(s.ReadFrom(file, ZQ_TString(";")), c.result);
        EXPECT_EQ(ZQTStringTestUnits(s), c.text);
        std::fclose(file);
    }
    // The last input has the delimiter where the third byte of a sequence belongs. It is judged as
    // part of that sequence and raises instead of ending the text.
    const std::string rejected[] = {"a\x80", "a\xC3", "\xE2\x82;"};
    for (const std::string& input : rejected) {
        std::FILE* file = std::tmpfile();
        std::fwrite(input.data(), 1, input.size(), file);
        std::rewind(file);
        ZQ_TString s;
        EXPECT_THROW(s.ReadFrom(file, ZQ_TString(";")), ZQ_EIllegalUTF8Character);
        std::fclose(file);
    }
}

TEST(ZQ_TStringTest, TemporaryUnitConversion) {
    EXPECT_EQ(ZQTStringTestHex(ZQ_TString::UnitToTempUTF8(0x20AC)), "e2 82 ac");
    EXPECT_STREQ(ZQ_TString::UnitToTempUTF8(u'A'), "A");
    // The string is gone at the end of this statement and the units are read in the next one, so
    // they must lie in storage that doesn't belong to the string.
    const ZQ_TUniChar* units = ZQ_TString("xy").GetTempUTF16();
    EXPECT_EQ(std::u16string(units), u"xy");
    // The caller owns this copy and gives it back with ZQ_Free, not with delete[] or free.
    char* copy = ZQ_TString("kept").NewUTF8();
    EXPECT_STREQ(copy, "kept");
    ZQ_Free(copy);
    // Lone surrogates: bytes and count agree.
    const ZQ_TUniChar lone[] = {0xD800, u'a', 0xDC00, 0};
    ZQ_TString s(lone);
    // A buffer sized by ZQ_UTF8Length is only large enough if both treat an unpaired surrogate
    // alike.
    EXPECT_EQ(std::string(s.GetUTF8()).size(), ZQ_UTF8Length(lone));
}

// The unsigned-byte and 16-bit-unit forms take the same texts as the char and char16_t forms:
// "é€" is C3 A9 E2 82 AC in UTF-8 and 00E9 20AC in UTF-16 (Python's codecs).
TEST(ZQ_TStringTest, UnsignedByteAndUInt16FormsMatchTheOthers) {
    // One, two and three-byte sequences in a row. The ending zero is needed because most calls
    // below pass the pointer without a count.
    static const unsigned char kBytes[] = {0x61, 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0};
    static const ZQ_TUInt16 kUnits[] = {0x61, 0xE9, 0x20AC, 0};
    const std::u16string expected = u"a\u00e9\u20ac";
    struct Case {
        const char* name;
        ZQ_TString value;
    };
    ZQ_TString assignedBytes;
    assignedBytes = kBytes;
    ZQ_TString assignedUnits;
    assignedUnits = kUnits;
    // Starting from "x" makes the append work on a text that isn't empty. Mid(1, -1) then drops
    // the "x" and takes all the rest.
    ZQ_TString appendedBytes("x");
    appendedBytes += kBytes;
    ZQ_TString appendedUnits("x");
    appendedUnits += kUnits;
    const Case cases[] = {
        {"bytes", ZQ_TString(kBytes)},
        {"units", ZQ_TString(kUnits)},
        {"assigned bytes", assignedBytes},
        {"assigned units", assignedUnits},
        {"appended bytes", appendedBytes.Mid(1, -1)},
        {"appended units", appendedUnits.Mid(1, -1)},
        {"sum bytes", (ZQ_TString("x") + kBytes).Mid(1, -1)},
        {"sum units", (ZQ_TString("x") + kUnits).Mid(1, -1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZQTStringTestUnits(c.value), expected);
        EXPECT_TRUE(c.value == kBytes);
        EXPECT_TRUE(c.value == kUnits);
        EXPECT_FALSE(c.value != kBytes);
        EXPECT_FALSE(c.value != kUnits);
    }
    EXPECT_EQ(ZQ_TString(kBytes, 3).GetLength(), 2U); // a, é: the byte count bounds the text
    EXPECT_EQ(ZQ_TString(kUnits, 1).GetLength(), 1U);
    EXPECT_TRUE(ZQ_TString("b") != kBytes);
    EXPECT_TRUE(ZQ_TString("b") != kUnits);
    // The casts select the constructor to be tested, and a null pointer of either type gives an
    // empty text.
    EXPECT_TRUE(ZQ_TString(static_cast<const unsigned char*>(nullptr)).IsEmpty());
    EXPECT_TRUE(ZQ_TString(static_cast<const ZQ_TUInt16*>(nullptr)).IsEmpty());
}
