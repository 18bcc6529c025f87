// The text stream: UTF-8 decoding of one to three bytes, the push-back stack, line counting,
// the token reads with their end-of-input rule, and the binding check.

#include "ZQTypes/zq_ttextstream.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_tmemorystream.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A text stream reading the given bytes from a memory stream.
struct ZQTTextStreamTestReader {
    // The bytes go into the memory stream directly, so the text stream's line count and push-back
    // stack start untouched. Writing leaves the position at the end, hence the Seek to 0 before
    // anything is read.
    explicit ZQTTextStreamTestReader(const std::string& bytes) : text(&memory) {
        memory.Write(bytes.data(), static_cast<ZQ_TUInt32>(bytes.size()));
        memory.Seek(0);
    }
    // Must stay declared before the text stream: members are built in this order and destroyed in
    // reverse, so the bound stream outlives the one that points to it.
    ZQ_TMemoryStream memory;
    ZQ_TTextStream text;
};

} // namespace

// When a sequence doesn't complete, GetChar returns the lead byte as a character and puts the
// bytes it looked ahead at back, so E2 82 41 comes out as three characters. DF BF and EF BF BF are
// the largest values of the two and three-byte forms: 7FF and FFFF.
TEST(ZQ_TTextStreamTest, GetCharDecodesUpToThreeBytesAndGivesBrokenBytesAsCharacters) {
    const struct {
        std::string bytes;
        std::vector<ZQ_TUniChar> characters;
    } cases[] = {
        {"\xC3\xA9", {0xE9}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xC3"
         "A",
         {0xC3, 'A'}},
        // Four-byte forms are not combined.
        {"\xF0\x9F\x98\x80x", {0xF0, 0x9F, 0x98, 0x80, 'x'}},
        // A three-byte lead whose third byte is no continuation.
        {"\xE2\x82"
         "A",
         {0xE2, 0x82, 'A'}},
        {"\xDF\xBF", {0x7FF}},
        {"\xEF\xBF\xBF", {0xFFFF}},
    };
    for (const auto& c : cases) {
        ZQTTextStreamTestReader reader(c.bytes);
        std::vector<ZQ_TUniChar> got;
        for (size_t i = 0; i < c.characters.size(); ++i) {
            got.push_back(reader.text.GetChar());
        }
        EXPECT_EQ(got, c.characters) << c.bytes;
        // One more read must hit the end, which shows that no byte was delivered twice or left
        // over.
        EXPECT_THROW(reader.text.GetChar(), ZQ_EStreamEndReached) << c.bytes;
    }
}

TEST(ZQ_TTextStreamTest, ALeadByteEndingTheInputIsLost) {
    ZQTTextStreamTestReader reader("a\xC3");
    EXPECT_EQ(reader.text.GetChar(), u'a');
    // The lead byte has been taken when the read for its continuation meets the end. That
    // exception goes on to the caller and C3 is not returned, unlike a lead byte followed by some
    // other character.
    EXPECT_THROW(reader.text.GetChar(), ZQ_EStreamEndReached);
}

TEST(ZQ_TTextStreamTest, PushBackStackReadsTopFirstAndCharactersRoundTrip) {
    ZQTTextStreamTestReader reader("z");
    // A block keeps its own order, so 'a' is read before 'b'. The single byte pushed later lies on
    // top and comes first, and the bound stream is asked only when the stack is empty.
    reader.text.PushBack("ab", 2);
    reader.text.PushBack(ZQ_TUInt8('c'));
    EXPECT_EQ(reader.text.Read(), 'c');
    EXPECT_EQ(reader.text.Read(), 'a');
    EXPECT_EQ(reader.text.Read(), 'b');
    EXPECT_EQ(reader.text.Read(), 'z');

    // The input is used up by now, so each character can only come from the stack. PushBackChar
    // has to store the one, two or three UTF-8 bytes that GetChar decodes again.
    for (ZQ_TUniChar character : {ZQ_TUniChar(0x41), ZQ_TUniChar(0xE9), ZQ_TUniChar(0x20AC)}) {
        reader.text.PushBackChar(character);
        EXPECT_EQ(reader.text.GetChar(), character);
    }
}

TEST(ZQ_TTextStreamTest, LineFeedsCountOncePushedBackOrNot) {
    ZQTTextStreamTestReader reader("x\ny");
    EXPECT_EQ(reader.text.Read(), 'x');
    EXPECT_EQ(reader.text.Read(), '\n');
    EXPECT_EQ(reader.text.GetLineNumber(), 1u);
    // Pushing a line feed back takes it off the count, from 1 to 0, so that reading it again
    // doesn't count the line twice.
    reader.text.PushBack(ZQ_TUInt8('\n'));
    EXPECT_EQ(reader.text.GetLineNumber(), 0u);
    EXPECT_EQ(reader.text.Read(), '\n');
    EXPECT_EQ(reader.text.GetLineNumber(), 1u);

    ZQ_TMemoryStream out;
    ZQ_TTextStream writer(&out);
    // Written line feeds count as well, whether they come in a text or as a single byte.
    writer.WriteText("one\ntwo\n");
    EXPECT_EQ(writer.GetLineNumber(), 2u);
    writer.Write(ZQ_TUInt8('\n'));
    EXPECT_EQ(writer.GetLineNumber(), 3u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.GetBuffer()), out.GetSize()),
              "one\ntwo\n\n");

    // Bounded reads count the line feeds of everything delivered, the stack's too.
    ZQTTextStreamTestReader bounded("a\nb\nc");
    // The count is still 0 here and stays there instead of going below. The six bytes delivered
    // next hold three line feeds, which gives exactly 3.
    bounded.text.PushBack(ZQ_TUInt8('\n'));
    char buffer[8];
    EXPECT_EQ(bounded.text.Read(buffer, 1, 8), 6u);
    EXPECT_EQ(bounded.text.GetLineNumber(), 3u);
}

TEST(ZQ_TTextStreamTest, ReadLineEndsAtLfCrLfAndLoneCr) {
    // CR LF is one line end, not two. After the lone CR the following 'c' has been looked at and
    // must be kept for the next line. The last line feed ends "c" and opens no further empty line,
    // so the fourth read raises.
    ZQTTextStreamTestReader reader("a\r\nb\rc\n");
    EXPECT_EQ(reader.text.ReadLine(), "a");
    EXPECT_EQ(reader.text.ReadLine(), "b");
    EXPECT_EQ(reader.text.ReadLine(), "c");
    EXPECT_THROW(reader.text.ReadLine(), ZQ_EStreamEndReached);

    ZQTTextStreamTestReader empty("\n");
    // An empty line gives an empty text. Only the end of the input with nothing read raises, which
    // lets a caller tell the two apart.
    EXPECT_EQ(empty.text.ReadLine(), "");

    ZQTTextStreamTestReader lastLine("abc");
    EXPECT_EQ(lastLine.text.ReadLine(), "abc");

    ZQTTextStreamTestReader limited("abcdef\n");
    // The limit stops the read inside the line, and the rest is delivered by the next call.
    EXPECT_EQ(limited.text.ReadLine(4), "abcd");
    EXPECT_EQ(limited.text.ReadLine(), "ef");
}

// Spaces before a token are skipped unless the set asks for them, as in the first row. The
// character that ends a token goes back to the stream, but skipped spaces don't: "  x1" read for
// digits gives an empty token and leaves "x1". With é as the end, both of its bytes must be put
// back.
TEST(ZQ_TTextStreamTest, TokenReadsFollowTheirSetsAndLimits) {
    const ZQ_TString space(" \t\n\r");
    const ZQ_TString digits("0123456789");
    using Read = std::function<ZQ_TString(ZQ_TTextStream&)>;
    const struct {
        const char* name;
        std::string input;
        // The lambdas hold references to the two sets above, so they can only be called while this
        // test runs.
        Read read;
        const char* token;
        const char* rest;
    } cases[] = {
        {"while spaces", "   x", [&](ZQ_TTextStream& t) { return t.ReadWhile(space); }, "   ", "x"},
        {"until space", "  word second", [&](ZQ_TTextStream& t) { return t.ReadUntil(space); },
         "word", " second"},
        {"digits at end", "12", [&](ZQ_TTextStream& t) { return t.ReadWhile(digits); }, "12", ""},
        {"maximum", "12345", [&](ZQ_TTextStream& t) { return t.ReadWhile(2, digits); }, "12",
         "345"},
        {"outside the set", "  x1", [&](ZQ_TTextStream& t) { return t.ReadWhile(digits); }, "",
         "x1"},
        {"no case", " TrUe!", [&](ZQ_TTextStream& t) { return t.ReadWhileNoCase("true"); }, "TrUe",
         "!"},
        // A 0 character ends a begun token and is dropped before one.
        {"zero", std::string("\0ab\0cd", 6), [&](ZQ_TTextStream& t) { return t.ReadUntil(space); },
         "ab", "cd"},
        {"until a character of two bytes", "ab\xC3\xA9",
         [&](ZQ_TTextStream& t) { return t.ReadUntil(ZQ_TString(u"\u00e9")); }, "ab", "\xC3\xA9"},
    };
    for (const auto& c : cases) {
        ZQTTextStreamTestReader reader(c.input);
        EXPECT_EQ(c.read(reader.text), c.token) << c.name;
        std::string rest;
        try {
            // Collects what the token read left behind, pushed-back bytes included. The exception
            // at the end of the input is the way out of the loop.
            for (;;) {
                rest += static_cast<char>(reader.text.Read());
            }
        } catch (const ZQ_EStreamEndReached&) {
        }
        EXPECT_EQ(rest, c.rest) << c.name;
    }
    // Nothing read at the end of the input lets the end go on.
    ZQTTextStreamTestReader atEnd("");
    // In the "digits at end" row a begun token is returned at the end of the input. Without a
    // single character the exception passes through, and skipped spaces don't count as one.
    EXPECT_THROW(atEnd.text.ReadWhile(digits), ZQ_EStreamEndReached);
    ZQTTextStreamTestReader spacesOnly("   ");
    EXPECT_THROW(spacesOnly.text.ReadUntil(space), ZQ_EStreamEndReached);
}

TEST(ZQ_TTextStreamTest, ForwardsToTheBoundStreamAndChecksTheBinding) {
    ZQTTextStreamTestReader reader("abcdef");
    reader.text.PushBack("xyz", 3);
    EXPECT_EQ(reader.text.Available(), 6u + 3u);
    EXPECT_TRUE(reader.text.IsReadable());
    EXPECT_TRUE(reader.text.IsSeekable());
    char buffer[5];
    // The three bytes on the stack come first and the other two from the bound stream, whose
    // position is then 2. The mark set next remembers that position, which is why 'c' follows
    // after going back to it.
    reader.text.Read(buffer, 5);
    EXPECT_EQ(std::string(buffer, 5), "xyzab");
    // Seeking and going to a mark empty the stack and restart the line count.
    reader.text.SetMark(1);
    reader.text.PushBack(ZQ_TUInt8('\n'));
    reader.text.Read();
    reader.text.GotoMark(1);
    EXPECT_EQ(reader.text.GetLineNumber(), 0u);
    EXPECT_EQ(reader.text.Read(), 'c');
    reader.text.PushBack(ZQ_TUInt8('q'));
    // Seek answers the position before the move, 3 after reading 'c'. The pushed-back 'q' is
    // dropped, otherwise it would be read instead of 'a'.
    EXPECT_EQ(reader.text.Seek(0), 3u);
    EXPECT_EQ(reader.text.Read(), 'a');
    // A write empties the stack.
    reader.text.PushBack(ZQ_TUInt8('q'));
    reader.text.Write(ZQ_TUInt8('B'));
    // The two numbers can only be equal if the pushed-back byte no longer counts.
    EXPECT_EQ(reader.text.Available(), reader.memory.Available());

    ZQ_TTextStream unbound;
    EXPECT_FALSE(unbound.IsReadable());
    EXPECT_FALSE(unbound.IsMarkable());
    // Pushing back works without a bound stream. The Read in the list below still raises although
    // the stack holds a byte, so the binding is checked before the stack is looked at.
    unbound.PushBack(ZQ_TUInt8('a'));
    EXPECT_EQ(unbound.GetLineNumber(), 0u);
    const std::function<void()> calls[] = {
        [&] { unbound.Read(); },     [&] { unbound.GetChar(); },   [&] { unbound.Close(); },
        [&] { unbound.Flush(); },    [&] { unbound.Available(); }, [&] { unbound.WriteText("x"); },
        [&] { unbound.ReadLine(); }, [&] { unbound.Tell(); },      [&] { unbound.Seek(0); },
        [&] { unbound.Skip(1); },
    };
    for (const auto& call : calls) {
        // Caught by hand to compare the reported file too. ADD_FAILURE doesn't leave the test, so
        // the remaining calls are still tried.
        try {
            call();
            ADD_FAILURE() << "no exception";
        } catch (const ZQ_EStreamIsNotBound& e) {
            EXPECT_EQ(e.GetFile(), "ZQTypes/Private/Source/zq_ttextstream");
        }
    }
    // Attaching restarts line count and stack.
    ZQ_TMemoryStream memory;
    unbound.Attach(&memory);
    unbound.WriteText("k");
    // The memory stream is rewound directly. Reading 'k' and not the 'a' pushed back earlier shows
    // that nothing of the unbound time is left on the stack.
    memory.Seek(0);
    EXPECT_EQ(unbound.Read(), 'k');
}
