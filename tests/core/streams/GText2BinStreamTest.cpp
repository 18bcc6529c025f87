#include "core/streams/GText2BinStream.h"

#include "core/encodings/GEncoding.h"
#include "core/streams/GMemoryOutStream.h"
#include "core/text/GString.h"

#include "StreamTestHelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using streamtest::Str;

GString Text2BinStreamFromUtf8(const std::string& text) {
    return GString::FromStdString(text, GUtf8EncodingGet());
}

TEST(GText2BinStreamTest, OnlyUtf16TextStartsWithAByteOrderMark) {
    struct Case {
        const char* name;
        GEncoding* encoding;
        std::string expected;
    };
    const Case cases[] = {
        {"UTF-16", GUnicodeEncodingGet(), std::string("\xFF\xFEo\0\xE9\0\r\0\n\0", 10)},
        {"UTF-8", GUtf8EncodingGet(), "o\xC3\xA9\r\n"},
        {"8-bit", GWinAnsiEncodingGet(), "o\xE9\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GBuffer bytes;
        GText2BinStream writer(new GMemoryOutStream(&bytes), c.encoding);
        writer.WriteString(Text2BinStreamFromUtf8("o\xC3\xA9"));
        writer.WriteLineEnd();
        EXPECT_EQ(Str(bytes), c.expected);
    }

    GBuffer bytes;
    GMemoryOutStream target(&bytes);
    GText2BinStream writer(target, GUtf8EncodingGet());
    writer.SetEncoding(GUnicodeEncodingGet(), false);
    writer.WriteChars("ab");
    EXPECT_EQ(Str(bytes), std::string("a\0b\0", 4));
}

TEST(GText2BinStreamTest, QuotedStringsEscapeTabsLineBreaksQuotesAndBackslashes) {
    struct Case {
        const char* name;
        std::string text;
        std::string written;
    };
    const Case cases[] = {
        {"plain", "abc", "\"abc\""},
        {"empty", "", "\"\""},
        {"tab", "a\tb", "\"a\\tb\""},
        {"CR LF", "a\r\nb", "\"a\\nb\""},
        {"LF CR", "a\n\rb", "\"a\\nb\""},
        {"lone CR and LF", "a\rb\nc", "\"a\\nb\\nc\""},
        {"two LF", "a\n\nb", "\"a\\n\\nb\""},
        {"CR LF CR", "\r\n\r", "\"\\n\\n\""},
        {"quote and backslash", "\"\\", "\"\\\"\\\\\""},
        {"apostrophe unchanged", "it's", "\"it's\""},
        {"non-ASCII", "\xC3\xA9", "\"\xC3\xA9\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GBuffer bytes;
        GText2BinStream writer(new GMemoryOutStream(&bytes), GUtf8EncodingGet());
        writer.WriteQuotedString(Text2BinStreamFromUtf8(c.text));
        EXPECT_EQ(Str(bytes), c.written);
    }
}

} // namespace
