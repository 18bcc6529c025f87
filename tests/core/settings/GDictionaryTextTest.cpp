#include "core/settings/GDictionaryText.h"

#include "core/containers/GDict.h"
#include "core/encodings/GEncoding.h"
#include "core/streams/GBin2TextStream.h"
#include "core/streams/GBufferedInStreamDecorator.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/streams/GMemoryOutStream.h"
#include "core/streams/GText2BinStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using DictionaryTextEntries = std::map<std::string, std::string>;

std::string DictionaryTextUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

GString DictionaryTextFromUtf8(const std::string& text) {
    return GString::FromStdString(text, GUtf8EncodingGet());
}

GBuffer DictionaryTextBytes(const std::string& text) {
    return GBuffer(text.data(), static_cast<int32_t>(text.size()));
}

std::string DictionaryTextStr(const GBuffer& bytes) {
    return GBuffer::ToStdString(bytes);
}

DictionaryTextEntries EntriesOf(const GDict<GString, GString>& dict) {
    DictionaryTextEntries entries;
    for (int32_t i = dict.Next(0); i >= 0; i = dict.Next(i + 1))
        entries[DictionaryTextUtf8(dict.KeyAt(i))] = DictionaryTextUtf8(dict.ValueAt(i));
    return entries;
}

// ASCII text as UTF-16 little-endian bytes.
std::string Utf16LE(const std::string& ascii) {
    std::string out;
    for (char c : ascii) {
        out.push_back(c);
        out.push_back('\0');
    }
    return out;
}

std::string Write(const GDict<GString, GString>& dict, GEncoding* encoding) {
    GBuffer bytes;
    GText2BinStream writer(new GMemoryOutStream(&bytes), encoding);
    WriteDictionaryText(dict, writer);
    return DictionaryTextStr(bytes);
}

TEST(GDictionaryTextTest, AnEmptyDictionaryIsTheTwoMarkerLines) {
    const GDict<GString, GString> dict;
    EXPECT_EQ(Write(dict, GWinAnsiEncodingGet()), "#BEGINDICT\r\n#ENDDICT\r\n");
    EXPECT_EQ(Write(dict, GUtf8EncodingGet()), "#BEGINDICT\r\n#ENDDICT\r\n");
    EXPECT_EQ(Write(dict, GUnicodeEncodingGet()),
              "\xFF\xFE" + Utf16LE("#BEGINDICT\r\n#ENDDICT\r\n"));
}

// A two-entry dictionary, byte for byte, in each encoding a caller may choose; then read back.
TEST(GDictionaryTextTest, TwoEntriesRoundTripInEachEncoding) {
    GDict<GString, GString> dict;
    dict.Set(DictionaryTextFromUtf8("name"), DictionaryTextFromUtf8("Gr\xC3\xBC\xC3\x9F"
                                                                    "e"));
    dict.Set(DictionaryTextFromUtf8("path"), DictionaryTextFromUtf8("C:\\a \"b\""));
    // Entries come in slot order; the expected bytes follow it.
    std::string lines;
    for (int32_t i = dict.Next(0); i >= 0; i = dict.Next(i + 1))
        lines += DictionaryTextUtf8(dict.KeyAt(i)) == "name" ? "\"name\" \"Gr\xC3\xBC\xC3\x9F"
                                                               "e\"\r\n"
                                                             : "\"path\" \"C:\\\\a \\\"b\\\"\"\r\n";
    const std::string utf8 = "#BEGINDICT\r\n" + lines + "#ENDDICT\r\n";

    std::string utf16 = "\xFF\xFE";
    std::string ansi;
    for (size_t i = 0; i < utf8.size(); ++i) {
        // The only non-ASCII characters are u-umlaut and sharp s.
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c == 0xC3) {
            c = static_cast<unsigned char>(utf8[++i]) + 0x40;
        }
        ansi.push_back(static_cast<char>(c));
        utf16.push_back(static_cast<char>(c));
        utf16.push_back('\0');
    }

    struct Case {
        const char* name;
        GEncoding* writeEncoding;
        std::string expected;
        // Null: detected from the byte-order mark, or the system's code page without one.
        GEncoding* readEncoding;
    };
    const Case cases[] = {
        {"UTF-16LE with mark", GUnicodeEncodingGet(), utf16, nullptr},
        {"UTF-8", GUtf8EncodingGet(), utf8, GUtf8EncodingGet()},
        {"8-bit", GWinAnsiEncodingGet(), ansi, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string written = Write(dict, c.writeEncoding);
        EXPECT_EQ(written, c.expected);

        const GBuffer data = DictionaryTextBytes(written);
        GMemoryInStream source(data);
        GBin2TextStream reader(source, c.readEncoding);
        GDict<GString, GString> back;
        EXPECT_TRUE(ReadDictionaryText(back, reader));
        EXPECT_EQ(EntriesOf(back), EntriesOf(dict));
    }
}

TEST(GDictionaryTextTest, ReadsTheGrammarAndKeepsEntriesBeforeAFault) {
    struct Case {
        const char* name;
        std::string text;
        bool ok;
        DictionaryTextEntries entries;
    };
    const Case cases[] = {
        {"entry on the marker line", "#BEGINDICT \"a\" \"b\"\r\n#ENDDICT\r\n", true, {{"a", "b"}}},
        {"no blank between key and value",
         "#BEGINDICT\r\n\"k\"\"v\"\r\n#ENDDICT",
         true,
         {{"k", "v"}}},
        {"words after the value are ignored",
         "#BEGINDICT\r\n\"k\" \"v\" more words\r\n#ENDDICT",
         true,
         {{"k", "v"}}},
        {"a second entry on the line is lost",
         "#BEGINDICT\r\n\"a\" \"1\" \"b\" \"2\"\r\n#ENDDICT",
         true,
         {{"a", "1"}}},
        {"raw line break in a value",
         "#BEGINDICT\r\n\"k\" \"x\r\ny\"\r\n#ENDDICT",
         true,
         {{"k", "x\r\ny"}}},
        {"escapes",
         "#BEGINDICT\r\n\"k\" \"\\x\\n\\t\\'\\\"\\\\\"\r\n#ENDDICT",
         true,
         {{"k", "\\x\r\n\t'\"\\"}}},
        {"lines ended by LF or CR alone",
         "#BEGINDICT\n\"a\" \"1\"\r\"b\" \"2\"\n#ENDDICT",
         true,
         {{"a", "1"}, {"b", "2"}}},
        {"blank lines before the marker and the first entry",
         "\r\n \r\n#BEGINDICT\r\n\r\n\"a\" \"1\"\r\n#ENDDICT",
         true,
         {{"a", "1"}}},
        {"blank line before the end marker",
         "#BEGINDICT\r\n\"a\" \"1\"\r\n\r\n#ENDDICT",
         true,
         {{"a", "1"}}},
        {"any word starting with # ends the block",
         "#BEGINDICT\r\n\"a\" \"1\"\r\n#ENDPREFS\r\n\"b\" \"2\"\r\n",
         true,
         {{"a", "1"}}},
        {"the same key twice keeps the second value",
         "#BEGINDICT\r\n\"a\" \"1\"\r\n\"a\" \"2\"\r\n#ENDDICT",
         true,
         {{"a", "2"}}},
        {"empty input", "", false, {}},
        {"different start word", "#BEGINPREFS\r\n\"a\" \"1\"\r\n#ENDDICT", false, {}},
        {"start marker with more characters", "#BEGINDICTX\r\n#ENDDICT", false, {}},
        {"no end marker",
         "#BEGINDICT\r\n\"a\" \"1\"\r\n\"b\" \"2\"\r\n",
         false,
         {{"a", "1"}, {"b", "2"}}},
        {"blank line between entries",
         "#BEGINDICT\r\n\"a\" \"1\"\r\n\r\n\"b\" \"2\"\r\n#ENDDICT",
         false,
         {{"a", "1"}}},
        {"key without value",
         "#BEGINDICT\r\n\"a\" \"1\"\r\n\"b\"\r\n\"c\" \"3\"\r\n#ENDDICT",
         false,
         {{"a", "1"}}},
        {"value on the next line", "#BEGINDICT\r\n\"b\"\r\n\"2\"\r\n#ENDDICT", false, {}},
        {"unterminated value",
         "#BEGINDICT\r\n\"a\" \"1\"\r\n\"b\" \"2\r\n#ENDDICT\r\n",
         false,
         {{"a", "1"}}},
        {"unterminated key", "#BEGINDICT\r\n\"a\" \"1\"\r\n\"b", false, {{"a", "1"}}},
        {"stray word", "#BEGINDICT\r\n\"a\" \"1\"\r\nb \"2\"\r\n#ENDDICT", false, {{"a", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GBuffer data = DictionaryTextBytes(c.text);
        GMemoryInStream source(data);
        GBin2TextStream reader(source, nullptr);
        GDict<GString, GString> dict;
        dict.Set(DictionaryTextFromUtf8("stale"), DictionaryTextFromUtf8("entry"));
        EXPECT_EQ(ReadDictionaryText(dict, reader), c.ok);
        EXPECT_EQ(EntriesOf(dict), c.entries);
    }
}

TEST(GDictionaryTextTest, TheReaderStandsAfterTheBlockForTheSurroundingText) {
    const GBuffer data =
        DictionaryTextBytes("#BEGINDICT\r\n\"a\" \"1\"\r\n#ENDDICT trailing\r\n\"group\"\r\n"
                            "#BEGINDICT\r\n\"b\" \"2\"\r\n#ENDDICT\r\nlast");
    GMemoryInStream source(data);
    GBin2TextStream reader(source, nullptr);
    GDict<GString, GString> dict;
    ASSERT_TRUE(ReadDictionaryText(dict, reader));
    EXPECT_EQ(EntriesOf(dict), (DictionaryTextEntries{{"a", "1"}}));
    GString group;
    ASSERT_TRUE(reader.ReadQuotedString(group));
    EXPECT_EQ(DictionaryTextUtf8(group), "group");
    ASSERT_TRUE(ReadDictionaryText(dict, reader));
    EXPECT_EQ(EntriesOf(dict), (DictionaryTextEntries{{"b", "2"}}));
    GString line;
    ASSERT_TRUE(reader.ReadTextLine(line));
    EXPECT_EQ(DictionaryTextUtf8(line), "last");
}

TEST(GDictionaryTextTest, ValuesRoundTripApartFromLineEnds) {
    struct Case {
        const char* name;
        std::string value;
        std::string readBack;
    };
    const Case cases[] = {
        {"CR LF", "x\r\ny", "x\r\ny"},
        {"lone LF", "x\ny", "x\r\ny"},
        {"lone CR", "x\ry", "x\r\ny"},
        {"LF CR", "x\n\ry", "x\r\ny"},
        {"tab, quotes, backslashes", "\t\"'\\n\\", "\t\"'\\n\\"},
        {"empty", "", ""},
        {"hash and marker text", "#ENDDICT", "#ENDDICT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GDict<GString, GString> dict;
        dict.Set(DictionaryTextFromUtf8("k"), DictionaryTextFromUtf8(c.value));
        const GBuffer data = DictionaryTextBytes(Write(dict, GUnicodeEncodingGet()));
        GMemoryInStream source(data);
        GBin2TextStream reader(source, nullptr);
        GDict<GString, GString> back;
        EXPECT_TRUE(ReadDictionaryText(back, reader));
        EXPECT_EQ(EntriesOf(back), (DictionaryTextEntries{{"k", c.readBack}}));
    }
}

// As the callers read files: through a buffered decorator of 1,024-byte chunks, so that the
// reader's push-back crosses chunk boundaries all the time.
TEST(GDictionaryTextTest, ManyEntriesRoundTripThroughABufferedSource) {
    GDict<GString, GString> dict;
    for (int i = 0; i < 300; ++i) {
        const std::string n = std::to_string(i);
        dict.Set(DictionaryTextFromUtf8("key" + n),
                 DictionaryTextFromUtf8(std::string(i % 37, 'v') + "\t\"" + n));
    }
    for (GEncoding* encoding : {GUnicodeEncodingGet(), GUtf8EncodingGet()}) {
        const GBuffer data = DictionaryTextBytes(Write(dict, encoding));
        GMemoryInStream memory(data);
        GBufferedInStreamDecorator source(memory, 1024);
        GBin2TextStream reader(source, encoding);
        GDict<GString, GString> back;
        EXPECT_TRUE(ReadDictionaryText(back, reader));
        EXPECT_EQ(EntriesOf(back), EntriesOf(dict));
    }
}

TEST(GDictionaryTextTest, ByteStringAndNameKeysAreAsciiText) {
    GDict<GBuffer, GString> bytesDict;
    bytesDict.Set(GBuffer("Key"), DictionaryTextFromUtf8("v\xC3\xA9"));
    GBuffer written;
    {
        GText2BinStream writer(new GMemoryOutStream(&written), GUnicodeEncodingGet());
        WriteDictionaryText(bytesDict, writer);
    }
    EXPECT_EQ(DictionaryTextStr(written), "\xFF\xFE" + Utf16LE("#BEGINDICT\r\n\"Key\" \"v") +
                                              std::string("\xE9\0", 2) +
                                              Utf16LE("\"\r\n#ENDDICT\r\n"));

    GMemoryInStream source(written);
    GBin2TextStream reader(source, nullptr);
    GDict<GName, GString> names;
    ASSERT_TRUE(ReadDictionaryText(names, reader));
    ASSERT_EQ(names.Count(), 1);
    const GString* value = names.Find(GName("Key"));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(DictionaryTextUtf8(*value), "v\xC3\xA9");

    GBuffer again;
    {
        GText2BinStream writer(new GMemoryOutStream(&again), GUnicodeEncodingGet());
        WriteDictionaryText(names, writer);
    }
    EXPECT_EQ(DictionaryTextStr(again), DictionaryTextStr(written));

    // A key outside ASCII becomes the replacement byte where ASCII lacks a character.
    const GBuffer accented = DictionaryTextBytes("#BEGINDICT\r\n\"K\xE9y\" \"1\"\r\n#ENDDICT\r\n");
    GMemoryInStream accentedSource(accented);
    GBin2TextStream accentedReader(accentedSource, GWinAnsiEncodingGet());
    ASSERT_TRUE(ReadDictionaryText(bytesDict, accentedReader));
    EXPECT_NE(bytesDict.Find(GBuffer("K@y")), nullptr);
}

TEST(GDictionaryTextTest, AValueBeyondTheReaderLimitThrows) {
    const GBuffer data =
        DictionaryTextBytes("#BEGINDICT\r\n\"a\" \"1\"\r\n\"k\" \"" +
                            std::string(GBin2TextStream::kMaxTextBytes + 1, 'v') + "\"\r\n");
    GMemoryInStream source(data);
    GBin2TextStream reader(source, nullptr);
    GDict<GString, GString> dict;
    try {
        ReadDictionaryText(dict, reader);
        ADD_FAILURE() << "no exception";
    } catch (const GException& e) {
        EXPECT_EQ(e.GetErrorId(), GException::kBufferTooLong);
    }
    EXPECT_EQ(EntriesOf(dict), (DictionaryTextEntries{{"a", "1"}}));
}

} // namespace
