/*
 * Checks text operations built on the byte buffer: cutting and joining, line ends, trailing zeros,
 * byte swapping, language marks and conversion to 16-bit units. Inputs are written as std::string
 * or vectors, turned into buffers, run through the operation and turned back for comparison. The
 * line end style is state shared by the whole process, so the tests that set it use a fixture that
 * restores it. Outputs are often filled with stale text first, to show that an operation replaces
 * rather than adds.
 */
#include "core/text/GBufferUtilities.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "tests/core/TestText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Takes the length from the string, not from a terminator, so texts with a zero byte inside such
// as "x\0y" arrive whole.
GBuffer BufferUtilitiesText(const std::string& bytes) {
    return GBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
}

std::vector<std::string> Pieces(const GTable<GBuffer>& table) {
    std::vector<std::string> pieces;
    for (int32_t i = 0; i < table.GetCount(); ++i)
        pieces.push_back(GBuffer::ToStdString(table[i]));
    return pieces;
}

// Widens each char to one unit. Only ASCII is suitable, since a signed char above 0x7F would be
// sign-extended into a different unit.
std::vector<uint16_t> UnitsOf(const std::string& ascii) {
    return std::vector<uint16_t>(ascii.begin(), ascii.end());
}

TEST(GBufferUtilitiesTest, SplitCutsAtEverySeparatorByte) {
    struct Case {
        std::string text;
        std::string separators;
        bool keepEmpty;
        std::vector<std::string> expected;
    };
    // Each byte of the separator text cuts on its own, so ";," splits at either one. With empty
    // pieces kept, n separators give n + 1 pieces: ",a," gives three and an empty text gives one
    // empty piece. With no separators the text stays whole.
    const Case cases[] = {
        {"a,,b", ",", false, {"a", "b"}},
        {"a,,b", ",", true, {"a", "", "b"}},
        {",a,", ",", true, {"", "a", ""}},
        {",a,", ",", false, {"a"}},
        {"a;b,c", ";,", false, {"a", "b", "c"}},
        {"", ",", true, {""}},
        {"", ",", false, {}},
        {",,", ",", false, {}},
        {"abc", "", false, {"abc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.text + "' at '" + c.separators + "'");
        GTable<GBuffer> out{GBuffer("stale")};
        // Both temporary buffers are gone after this statement, so the pieces read on the next
        // line must not point into them.
        BufferUtilitiesText(c.text).Split(BufferUtilitiesText(c.separators), out, c.keepEmpty);
        EXPECT_EQ(Pieces(out), c.expected);
    }
}

TEST(GBufferUtilitiesTest, JoinPutsTheSeparatorBetweenElements) {
    struct Case {
        std::vector<std::string> elements;
        std::string expected;
    };
    // An empty element still gets its separators, which is why "a", "" and "c" join to "a, , c".
    const Case cases[] = {{{}, ""}, {{"a"}, "a"}, {{"a", "", "c"}, "a, , c"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        GTable<GBuffer> table;
        for (const std::string& e : c.elements)
            table.Append(BufferUtilitiesText(e));
        GBuffer out("stale");
        table.Join(GBuffer(", "), out);
        EXPECT_EQ(GBuffer::ToStdString(out), c.expected);
    }
}

// Sets the process's line end for one test and puts the one the platform start-up set back, for
// the tests that run after it in the same process.
class LineEndsTest : public ::testing::Test {
protected:
    void SetUp() override { GetLineEndStyle(mSavedCR, mSavedLF); }
    // Runs after a failed check too, so a failure in one test doesn't change the line ends seen by
    // the next.
    void TearDown() override { SetLineEndStyle(mSavedCR, mSavedLF); }

private:
    bool mSavedCR = false;
    bool mSavedLF = false;
};

struct LineEndCase {
    bool emitCR;
    bool emitLF;
    std::string text;
    std::string expected;
};

// Shared by the byte and the unit test, which holds both functions to the same results. CR LF
// counts as one line end but LF CR as two, so "d\n\re" becomes "d\r\n\r\ne". With both flags off,
// line ends are removed altogether. A zero byte is ordinary text and doesn't end the input.
const LineEndCase kLineEndCases[] = {
    {true, true, "a\nb\rc\r\nd\n\re", "a\r\nb\r\nc\r\nd\r\n\r\ne"},
    {false, true, "a\r\nb\rc\n", "a\nb\nc\n"},
    {true, false, "a\r\nb\nc", "a\rb\rc"},
    {false, false, "a\r\nb\n\rc", "abc"},
    {true, true, std::string("x\0y", 3), std::string("x\0y", 3)},
    {true, true, "", ""},
};

TEST_F(LineEndsTest, BytesGetThePlatformLineEnd) {
    for (const LineEndCase& c : kLineEndCases) {
        SCOPED_TRACE(::testing::Message() << c.emitCR << c.emitLF << " '" << c.text << "'");
        SetLineEndStyle(c.emitCR, c.emitLF);
        GBuffer text = BufferUtilitiesText(c.text);
        NormalizeLineEnds(text);
        EXPECT_EQ(GBuffer::ToStdString(text), c.expected);
    }
}

TEST_F(LineEndsTest, UnitsGetThePlatformLineEnd) {
    for (const LineEndCase& c : kLineEndCases) {
        SCOPED_TRACE(::testing::Message() << c.emitCR << c.emitLF << " '" << c.text << "'");
        SetLineEndStyle(c.emitCR, c.emitLF);
        GBuffer text = Utf16(UnitsOf(c.text));
        NormalizeLineEnds16(text);
        EXPECT_EQ(Units(text), UnitsOf(c.expected));
    }
}

TEST_F(LineEndsTest, UnitsDropAnOddLastByte) {
    SetLineEndStyle(true, true);
    GBuffer text = Utf16({'a', 10});
    // Two units and one byte make 5 bytes. The stray 'z' is not half of any unit and is dropped,
    // while the LF grows to CR LF, leaving three units or 6 bytes.
    text.AppendByte('z');
    NormalizeLineEnds16(text);
    EXPECT_EQ(Bytes(text), (std::vector<uint8_t>{'a', 0, 13, 0, 10, 0}));
}

TEST(GBufferUtilitiesTest, StripTrailingNulDropsZeroBytesOrUnits) {
    struct Case {
        std::vector<uint8_t> bytes;
        bool units;
        std::vector<uint8_t> expected;
    };
    // In unit mode only a zero pair is removed, so the zero that is the second byte of {0x41, 0}
    // stays, while byte mode strips it. An odd byte at the end goes as well: {0, 0, 0} becomes
    // empty.
    const Case cases[] = {
        {{0x41, 0, 0, 0}, true, {0x41, 0}},
        {{0x41, 0, 0, 0}, false, {0x41}},
        {{0x41, 0, 0}, true, {0x41, 0}},
        {{0, 0x41, 0, 0}, true, {0, 0x41}},
        {{0, 0, 0}, true, {}},
        {{0, 0}, false, {}},
        {{0x41, 0x42}, false, {0x41, 0x42}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bytes.size() << " bytes, units " << c.units);
        GBuffer bytes(c.bytes.data(), static_cast<int32_t>(c.bytes.size()));
        bytes.StripTrailingNul(c.units);
        EXPECT_EQ(Bytes(bytes), c.expected);
    }
}

TEST(GBufferUtilitiesTest, SwapBytes16LeavesTheLenderAlone) {
    char lent[] = "abcde";
    GBuffer bytes;
    bytes.AssignBorrowed(lent, 5);
    // Bytes trade places in pairs, so "abcd" becomes "badc" and the unpaired 'e' keeps its
    // position. The buffer has to take its own copy before it writes.
    bytes.SwapBytes16();
    EXPECT_EQ(GBuffer::ToStdString(bytes), "badce");
    EXPECT_STREQ(lent, "abcde");
}

TEST(GBufferUtilitiesTest, SwapBytes16InPlaceWritesTheCurrentStorage) {
    // Must be a writable array, because the in-place swap changes borrowed memory directly instead
    // of copying it first. Lending it a string literal would be undefined behavior.
    char lent[] = "abcde";
    GBuffer bytes;
    bytes.AssignBorrowed(lent, 5);
    bytes.SwapBytes16InPlace();
    EXPECT_STREQ(lent, "badce");
    EXPECT_EQ(bytes.Data(), lent);
}

TEST(GBufferUtilitiesTest, RemoveLanguageEscapeRemovesTheFirstMark) {
    struct Case {
        std::vector<uint16_t> units;
        std::vector<uint16_t> expected;
    };
    // A mark runs from one 27 to the next, both included, and can be empty, as in {'H', 27, 27}.
    // Only the first pair goes: the second row keeps its later mark. A lone 27 has no partner and
    // is left as text.
    const Case cases[] = {
        {{27, 'e', 'n', 27, 'H', 'i'}, {'H', 'i'}},
        {{'a', 27, 'x', 27, 'b', 27, 'y', 27}, {'a', 'b', 27, 'y', 27}},
        {{27, 'H', 'i'}, {27, 'H', 'i'}},
        {{'H', 27, 27}, {'H'}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.units.size() << " units");
        GBuffer text = Utf16(c.units);
        RemoveLanguageEscape(text);
        EXPECT_EQ(Units(text), c.expected);
    }
}

TEST(GBufferUtilitiesTest, AssignInUnicodeReadsTheTextInItsEncoding) {
    GBuffer out("stale");
    out.AssignInUnicode("caf\xE9", GWinAnsiEncodingGet());
    EXPECT_EQ(Units(out), (std::vector<uint16_t>{'c', 'a', 'f', 0xE9}));
    // Null text empties the buffer, so the units from the call above must not survive.
    out.AssignInUnicode(nullptr, GWinAnsiEncodingGet());
    EXPECT_TRUE(out.IsEmpty());
}

TEST(GBufferUtilitiesTest, EscapeBytesAreTheBackslashPositions) {
    // Counts in int because a uint8_t would wrap from 255 to 0 and the loop would never end.
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        EXPECT_EQ(IsEscapeByte(static_cast<uint8_t>(byte)),
                  byte == 92 || byte == 128 || byte == 165);
    }
}

} // namespace
