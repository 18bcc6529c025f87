#include "core/streams/GBin2TextStream.h"

#include "core/encodings/GEncoding.h"
#include "core/encodings/GPlatformEncoding.h"
#include "core/streams/GBufferedInStreamDecorator.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GString.h"

#include "StreamTestHelpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using streamtest::Bytes;
using streamtest::ReadAll;

// The UTF-8 form of a text, for readable expectations.
std::string Bin2TextStreamUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// How a test text in ASCII is laid out in bytes.
enum class Layout { Ansi, Utf8Mark, Utf16LEMark, Utf16BEMark };

std::string InLayout(const std::string& ascii, Layout layout) {
    std::string out;
    switch (layout) {
    case Layout::Ansi:
        return ascii;
    case Layout::Utf8Mark:
        return "\xEF\xBB\xBF" + ascii;
    case Layout::Utf16LEMark:
        out = "\xFF\xFE";
        for (char c : ascii) {
            out.push_back(c);
            out.push_back('\0');
        }
        return out;
    case Layout::Utf16BEMark:
        out = "\xFE\xFF";
        for (char c : ascii) {
            out.push_back('\0');
            out.push_back(c);
        }
        return out;
    }
    return out;
}

const char* LayoutName(Layout layout) {
    switch (layout) {
    case Layout::Ansi:
        return "8-bit";
    case Layout::Utf8Mark:
        return "UTF-8";
    case Layout::Utf16LEMark:
        return "UTF-16LE";
    case Layout::Utf16BEMark:
        return "UTF-16BE";
    }
    return "";
}

const Layout kLayouts[] = {Layout::Ansi, Layout::Utf8Mark, Layout::Utf16LEMark,
                           Layout::Utf16BEMark};

TEST(GBin2TextStreamTest, DetectsTheByteOrderMark) {
    struct Case {
        const char* name;
        std::string input;
        GEncoding* expected;
        std::string firstLine;
    };
    GEncoding* ansi = GetSystemAnsiEncoding();
    const Case cases[] = {
        {"UTF-16LE", std::string("\xFF\xFEh\0i\0", 6), GUnicodeEncodingGet(), "hi"},
        {"UTF-16BE", std::string("\xFE\xFF\0h\0i", 6), GUnicodeEncodingGet(), "hi"},
        {"UTF-8", "\xEF\xBB\xBFh\xC3\xA9", GUtf8EncodingGet(), "h\xC3\xA9"},
        {"no mark", "h\xE9", ansi, "h\xC3\xA9"},
        {"empty", "", ansi, ""},
        {"one byte", "h", ansi, "h"},
        {"half a UTF-16 mark", "\xFF", ansi, "\xC3\xBF"},
        {"two thirds of a UTF-8 mark", "\xEF\xBBx", ansi, "\xC3\xAF\xC2\xBBx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GBuffer data = Bytes(c.input);
        GMemoryInStream source(data);
        GBin2TextStream reader(source, nullptr);
        EXPECT_EQ(reader.GetEncoding(), c.expected);
        GString line;
        reader.ReadTextLine(line);
        EXPECT_EQ(Bin2TextStreamUtf8(line), c.firstLine);
    }
}

TEST(GBin2TextStreamTest, AGivenEncodingTakesOnlyItsOwnMark) {
    struct Case {
        const char* name;
        std::string input;
        GEncoding* encoding;
        std::string firstLine;
    };
    const Case cases[] = {
        {"UTF-16 with big-endian mark", std::string("\xFE\xFF\0h\0i", 6), GUnicodeEncodingGet(),
         "hi"},
        {"UTF-16 without mark, host order", std::string("h\0i\0", 4), GUnicodeEncodingGet(), "hi"},
        {"UTF-8 with mark", "\xEF\xBB\xBFhi", GUtf8EncodingGet(), "hi"},
        {"UTF-8 without mark", "hi", GUtf8EncodingGet(), "hi"},
        {"8-bit keeps a UTF-8 mark as text", "\xEF\xBB\xBFhi", GWinAnsiEncodingGet(),
         "\xC3\xAF\xC2\xBB\xC2\xBFhi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GBuffer data = Bytes(c.input);
        GMemoryInStream source(data);
        GBin2TextStream reader(source, c.encoding);
        GString line;
        reader.ReadTextLine(line);
        EXPECT_EQ(Bin2TextStreamUtf8(line), c.firstLine);
    }
}

TEST(GBin2TextStreamTest, QuotedStringsAndTheirEscapes) {
    struct Case {
        const char* name;
        std::string input;
        bool closed;
        std::string text;
        std::string after;
    };
    const Case cases[] = {
        {"plain", "\"abc\" rest", true, "abc", " rest"},
        {"empty", "\"\"x", true, "", "x"},
        {"line end", "\"a\\nb\"", true, "a\r\nb", ""},
        {"tab", "\"a\\tb\"", true, "a\tb", ""},
        {"quote, apostrophe, backslash", "\"\\\"\\'\\\\\"", true, "\"'\\", ""},
        {"unknown escape keeps both", "\"a\\qb\"", true, "a\\qb", ""},
        {"raw line break kept", "\"a\r\nb\"", true, "a\r\nb", ""},
        {"apostrophe unescaped", "\"it's\"", true, "it's", ""},
        {"unterminated", "\"abc", false, "abc", ""},
        {"backslash last", "\"ab\\", false, "ab\\", ""},
        {"no quote consumes nothing", "abc\"", false, "", "abc\""},
        {"nothing at all", "", false, "", ""},
    };
    for (Layout layout : kLayouts) {
        SCOPED_TRACE(LayoutName(layout));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const GBuffer data = Bytes(InLayout(c.input, layout));
            GMemoryInStream source(data);
            GBin2TextStream reader(source, nullptr);
            GString text("stale");
            EXPECT_EQ(reader.ReadQuotedString(text), c.closed);
            EXPECT_EQ(Bin2TextStreamUtf8(text), c.text);
            GString after;
            reader.ReadUntilAnyOf("", after);
            EXPECT_EQ(Bin2TextStreamUtf8(after), c.after);
        }
    }
}

TEST(GBin2TextStreamTest, QuotedStringsSpanningReadChunks) {
    // The escape's backslash is the last character of the first 256-character chunk.
    const std::string head(254, 'x');
    const GBuffer data = Bytes(InLayout("\"" + head + "\\t" + head + "\\", Layout::Utf16BEMark));
    GMemoryInStream source(data);
    GBin2TextStream reader(source, nullptr);
    GString text;
    EXPECT_FALSE(reader.ReadQuotedString(text));
    EXPECT_EQ(Bin2TextStreamUtf8(text), head + "\t" + head + "\\");
}

TEST(GBin2TextStreamTest, LinesWordsAndWhiteSpace) {
    for (Layout layout : kLayouts) {
        SCOPED_TRACE(LayoutName(layout));
        const GBuffer data = Bytes(InLayout("one\rtwo\nthree\r\n\r\nfour", layout));
        GMemoryInStream source(data);
        GBin2TextStream reader(source, nullptr);
        GString line;
        for (const char* expected : {"one", "two", "three", "", "four"}) {
            EXPECT_TRUE(reader.ReadTextLine(line));
            EXPECT_EQ(Bin2TextStreamUtf8(line), expected);
        }
        EXPECT_FALSE(reader.ReadTextLine(line));
        EXPECT_TRUE(line.IsEmpty());

        const GBuffer words = Bytes(InLayout(" \t\r\n alpha\tbeta\r\n  gamma  ", layout));
        GMemoryInStream wordSource(words);
        GBin2TextStream wordReader(wordSource, nullptr);
        EXPECT_EQ(wordReader.SkipWhitespace(false), 2);
        EXPECT_EQ(wordReader.SkipWhitespace(true), 3);
        GString word;
        for (const char* expected : {"alpha", "beta", "gamma"}) {
            EXPECT_TRUE(wordReader.ReadWord(word));
            EXPECT_EQ(Bin2TextStreamUtf8(word), expected);
        }
        EXPECT_FALSE(wordReader.ReadWord(word));
        EXPECT_TRUE(word.IsEmpty());
    }
}

// Lines and quoted strings longer than the source's chunks: what the reader takes beyond the text
// it hands out goes back into a buffered source whose chunks are far smaller than its reads.
TEST(GBin2TextStreamTest, ReadsOverSmallChunksOfABufferedSource) {
    const std::string longLine(300, 'a');
    const std::string quoted(200, 'q');
    const std::string text = longLine + "\r\nshort\r\n\"" + quoted + "\" tail";
    for (Layout layout : kLayouts) {
        for (int32_t chunkSize : {1, 7, 64, 4096}) {
            SCOPED_TRACE(std::string(LayoutName(layout)) + ", chunks of " +
                         std::to_string(chunkSize));
            const GBuffer data = Bytes(InLayout(text, layout));
            GMemoryInStream memory(data);
            GBufferedInStreamDecorator source(memory, chunkSize);
            GBin2TextStream reader(source, nullptr);
            GString line;
            ASSERT_TRUE(reader.ReadTextLine(line));
            EXPECT_EQ(Bin2TextStreamUtf8(line), longLine);
            ASSERT_TRUE(reader.ReadTextLine(line));
            EXPECT_EQ(Bin2TextStreamUtf8(line), "short");
            ASSERT_TRUE(reader.ReadQuotedString(line));
            EXPECT_EQ(Bin2TextStreamUtf8(line), quoted);
            ASSERT_TRUE(reader.ReadWord(line));
            EXPECT_EQ(Bin2TextStreamUtf8(line), "tail");
            EXPECT_FALSE(reader.ReadWord(line));
        }
    }
}

TEST(GBin2TextStreamTest, ReadUntilAnyOfLeavesTheDelimiterAndRejectsInvalidText) {
    const GBuffer data = Bytes("key=value;bad\xFF\xFE;");
    GMemoryInStream source(data);
    GBin2TextStream reader(source, GUtf8EncodingGet());
    GString text;
    EXPECT_TRUE(reader.ReadUntilAnyOf("=;", text));
    EXPECT_EQ(Bin2TextStreamUtf8(text), "key");
    GBuffer raw;
    EXPECT_EQ(reader.Read(raw, 1), 1);
    EXPECT_EQ(streamtest::Str(raw), "=");
    EXPECT_TRUE(reader.ReadUntilAnyOf("=;", text));
    EXPECT_EQ(Bin2TextStreamUtf8(text), "value");
    reader.Read(raw, 1);
    // Invalid UTF-8 gives an empty text, but the bytes are consumed.
    EXPECT_TRUE(reader.ReadUntilAnyOf(";", text));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(ReadAll(reader), ";");
    EXPECT_FALSE(reader.ReadUntilAnyOf(";", text));
}

TEST(GBin2TextStreamTest, NeverReadsAheadOfTheTextHandedOut) {
    std::string text = "first line\r\n";
    text += std::string(3000, 'z');
    const GBuffer data = Bytes(text);
    GMemoryInStream source(data);
    GBin2TextStream reader(source, nullptr);
    GString line;
    ASSERT_TRUE(reader.ReadTextLine(line));
    EXPECT_EQ(ReadAll(source), std::string(3000, 'z'));

    // A last odd byte of 16-bit text stays in the source too.
    const GBuffer odd = Bytes(std::string("\xFF\xFEw\0x", 5));
    GMemoryInStream oddSource(odd);
    GBin2TextStream oddReader(oddSource, nullptr);
    EXPECT_TRUE(oddReader.ReadWord(line));
    EXPECT_EQ(Bin2TextStreamUtf8(line), "w");
    EXPECT_EQ(ReadAll(oddSource), "x");
}

TEST(GBin2TextStreamTest, OverlongTextThrowsInsteadOfGrowingWithoutBound) {
    const std::string huge(GBin2TextStream::kMaxTextBytes + 1, 'a');
    struct Case {
        const char* name;
        std::string input;
        int operation;
    };
    const Case cases[] = {
        {"line", huge, 0},
        {"word", huge, 1},
        {"unterminated quoted string", "\"" + huge, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GBuffer data = Bytes(c.input);
        GMemoryInStream source(data);
        GBin2TextStream reader(source, GWinAnsiEncodingGet());
        GString out;
        try {
            if (c.operation == 0)
                reader.ReadTextLine(out);
            else if (c.operation == 1)
                reader.ReadWord(out);
            else
                reader.ReadQuotedString(out);
            ADD_FAILURE() << "no exception";
        } catch (const GException& e) {
            EXPECT_EQ(e.GetErrorId(), GException::kBufferTooLong);
        }
    }

    // Text just within the limit is read.
    const GBuffer data = Bytes(std::string(GBin2TextStream::kMaxTextBytes, 'b') + "\n");
    GMemoryInStream source(data);
    GBin2TextStream reader(source, GWinAnsiEncodingGet());
    GString line;
    EXPECT_TRUE(reader.ReadTextLine(line));
    EXPECT_EQ(line.Bytes().Length(), 2 * GBin2TextStream::kMaxTextBytes);
}

TEST(GBin2TextStreamTest, SetEncodingSwitchesAtTheCurrentPosition) {
    const GBuffer data = Bytes(std::string("head\n\xFE\xFF\0t\0a\0i\0l", 15));
    GMemoryInStream source(data);
    GBin2TextStream reader(source, nullptr);
    GString line;
    ASSERT_TRUE(reader.ReadTextLine(line));
    EXPECT_EQ(Bin2TextStreamUtf8(line), "head");
    reader.SetEncoding(GUnicodeEncodingGet());
    ASSERT_TRUE(reader.ReadTextLine(line));
    EXPECT_EQ(Bin2TextStreamUtf8(line), "tail");
}

} // namespace
