#include "core/localization/GStringFileReader.h"

#include "LocalizationTestSupport.h"
#include "core/localization/GStringFileReaderBase.h"
#include "core/streams/GBin2TextStream.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using StringFileReaderEntries = std::vector<std::pair<int32_t, std::string>>;

// Records what a file holds: the entries, each table marked by a ("table", language) entry
// with id -1.
class RecordingReader : public GStringFileReaderBase {
public:
    RecordingReader() : GStringFileReaderBase(GPathName()) {}

    void ReadBytes(const std::string& bytes) {
        const GBuffer data(bytes.data(), static_cast<int32_t>(bytes.size()));
        GMemoryInStream source(data);
        ReadFrom(source);
    }

    StringFileReaderEntries mEntries;

protected:
    void BeginTable() override { mEntries.emplace_back(-1, "table " + Utf8(mLanguage)); }
    void AddString(int32_t id, const GString& text) override {
        mEntries.emplace_back(id, Utf8(text));
    }
};

StringFileReaderEntries Read(const std::string& bytes) {
    RecordingReader reader;
    reader.ReadBytes(bytes);
    return reader.mEntries;
}

std::string Utf16Le(const std::string& ascii) {
    std::string bytes = "\xFF\xFE";
    for (char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

TEST(GStringFileReaderTest, NumbersEntriesAndJoinsContinuationLines) {
    const StringFileReaderEntries entries =
        Read("Words before the table are skipped\r\n"
             "StringTable English WinAnsiEncoding and the rest of the line\r\n"
             "String Next, \"one\"\r\n"
             "String 20, \"twenty\" trailing words\r\n"
             "String Next,\r\n"
             "String Next, \"joined \" ignored\r\n"
             "   \t\"over \"\r\n"
             "\"lines\"\r\n"
             "  String 5 \"five\"\n"
             "String Next, \"tab\\there\" \"second piece on the line\"\n"
             "End\n");
    const StringFileReaderEntries expected = {
        {-1, "table enUS"},        {1, "one"},  {20, "twenty"},  {21, ""},
        {22, "joined over lines"}, {5, "five"}, {6, "tab\there"}};
    EXPECT_EQ(entries, expected);
}

TEST(GStringFileReaderTest, KeepsOnlyTheBranchesOfThisPlatform) {
    ASSERT_STREQ(GStringFileReaderBase::PlatformSymbol(), "PM_OS_LINUX");
    const StringFileReaderEntries entries =
        Read("StringTable enUS WinAnsiEncoding\n"
             "#ifdef PM_OS_LINUX\n"
             "String 1 \"linux\"\n"
             "#endif\n"
             "#ifdef WIN\n"
             "String 2 \"windows\"\n"
             "  #ifndef WIN\n"
             "  String 3 \"nested\"\n"
             "  #endif\n"
             "String 4 \"still windows\"\n"
             "#endif\n"
             "#ifndef WIN\n"
             "String 5 \"not windows\"\n"
             "#endif trailing words\n"
             "#ifndef PM_OS_LINUX\n"
             "String 6 \"other platforms\"\n"
             "#endif\n"
             "// String 7 \"commented out\"\n"
             "/* String 8\n"
             "   \"block comment\" */String 9 \"after the comment\"\n"
             "#pragma ends the table\n"
             "String 10 \"outside\"\n");
    const StringFileReaderEntries expected = {
        {-1, "table enUS"}, {1, "linux"}, {5, "not windows"}, {9, "after the comment"}};
    EXPECT_EQ(entries, expected);
}

TEST(GStringFileReaderTest, ATableNeedsAClosingWordOfItsOwn) {
    const StringFileReaderEntries entries = Read("StringTable \"Neutral\" UTF8Encoding\n"
                                                 "String 1 \"caf\xC3\xA9\"\n"
                                                 "StringTable German WinAnsiEncoding\n"
                                                 "String 2 \"skipped\"\n"
                                                 "StringTable German WinAnsiEncoding\n"
                                                 "String 3 \"M\xE4rz\"\n"
                                                 "EndTable\n"
                                                 "StringTable Klingon NoSuchEncoding\n"
                                                 "String 4 \"kept\"\n");
    const StringFileReaderEntries expected = {{-1, "table Neutral"}, {1, "caf\xC3\xA9"},
                                              {-1, "table deDE"},    {3, "M\xC3\xA4rz"},
                                              {-1, "table Klingon"}, {4, "kept"}};
    EXPECT_EQ(entries, expected);
}

TEST(GStringFileReaderTest, ReadsUtf16WithItsByteOrderMark) {
    const StringFileReaderEntries entries =
        Read(Utf16Le("StringTable frFR UnicodeEncoding\r\nString 7 \"sept\"\r\n"));
    const StringFileReaderEntries expected = {{-1, "table frFR"}, {7, "sept"}};
    EXPECT_EQ(entries, expected);
}

// Language files come from outside: damage ends the read where it stands, or throws a clear
// error; it never hangs or grows without bound.
TEST(GStringFileReaderTest, DamagedFilesEndTheRead) {
    struct Case {
        const char* name;
        std::string bytes;
        StringFileReaderEntries expected;
        int32_t errorId; // 0: no error
    };
    const std::string header = "StringTable enUS WinAnsiEncoding\n";
    const Case cases[] = {
        {"unclosed #ifdef",
         header + "String 1 \"a\"\n#ifdef WIN\n#ifdef X\nString 2 \"b\"\n#endif",
         {{-1, "table enUS"}, {1, "a"}},
         0},
        {"unclosed comment",
         header + "String 1 \"a\"\n/* String 2 \"b\"",
         {{-1, "table enUS"}, {1, "a"}},
         0},
        {"unclosed quote", header + "String 1 \"a\nb", {{-1, "table enUS"}, {1, "a\nb"}}, 0},
        {"cut after the id", header + "String 1", {{-1, "table enUS"}, {1, ""}}, 0},
        {"cut in the header", "StringTable enUS", {{-1, "table enUS"}}, 0},
        {"odd UTF-16 byte",
         Utf16Le("StringTable enUS UnicodeEncoding\nString 1 \"a\"\n") + "S",
         {{-1, "table enUS"}, {1, "a"}},
         0},
        {"id beyond 32 bits", header + "String 2147483648 \"a\"\n", {{-1, "table enUS"}}, 2452},
        {"running id beyond 32 bits",
         header + "String 2147483647 \"a\"\nString Next, \"b\"\n",
         {{-1, "table enUS"}, {2147483647, "a"}},
         2452},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingReader reader;
        int32_t errorId = 0;
        try {
            reader.ReadBytes(c.bytes);
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, c.errorId);
        EXPECT_EQ(reader.mEntries, c.expected);
    }
}

TEST(GStringFileReaderTest, EndlessContinuationIsRefused) {
    // Each piece is short; together they pass the limit of one text.
    const std::string piece = "\"" + std::string(1000, 'x') + "\"\n";
    std::string bytes = "StringTable enUS WinAnsiEncoding\nString 1 ";
    const int32_t pieces = GBin2TextStream::kMaxTextBytes / 2 / 1000 + 2;
    bytes.reserve(bytes.size() + piece.size() * pieces);
    for (int32_t i = 0; i < pieces; ++i)
        bytes += piece;
    RecordingReader reader;
    try {
        reader.ReadBytes(bytes);
        FAIL() << "no error";
    } catch (const GException& e) {
        EXPECT_EQ(e.GetErrorId(), GException::kBufferTooLong);
    }
}

TEST(GStringFileReaderTest, DeepNestingIsCountedNotFollowed) {
    std::string bytes = "StringTable enUS WinAnsiEncoding\n#ifdef WIN\n";
    for (int i = 0; i < 100000; ++i)
        bytes += "#ifdef X\n";
    for (int i = 0; i < 100000; ++i)
        bytes += "#endif\n";
    bytes += "#endif\nString 1 \"after\"\n";
    const StringFileReaderEntries expected = {{-1, "table enUS"}, {1, "after"}};
    EXPECT_EQ(Read(bytes), expected);
}

class GStringFileReaderTableTest : public LocalizedTest {};

TEST_F(GStringFileReaderTableTest, FileTextsReplaceBuiltInOnes) {
    const GStringTableBuiltInEntry builtIn[] = {{900001, "built in"}, {900002, "kept"}};
    RegisterStringTable("enUS", "WinAnsiEncoding", builtIn, 2, false);

    class MemoryReader : public GStringFileReader {
    public:
        MemoryReader() : GStringFileReader(GPathName()) {}
    } reader;
    const std::string text = "StringTable enUS WinAnsiEncoding\nString 900001 \"from file\"\n"
                             "String 900003 \"new\"\n";
    const GBuffer data(text.data(), static_cast<int32_t>(text.size()));
    GMemoryInStream source(data);
    reader.ReadFrom(source);

    EXPECT_EQ(Utf8(GetLocalizedString(900001)), "from file");
    EXPECT_EQ(Utf8(GetLocalizedString(900002)), "kept");
    EXPECT_EQ(Utf8(GetLocalizedString(900003)), "new");
}

} // namespace
