#include "pdf/native/GANativeXRefParser.h"

#include "core/text/GBuffer.h"
#include "pdf/objects/GASimpleException.h"
#include "pdf/objects/GAXRefOriginal.h"
#include "tests/pdf/objects/GAMemoryPDFFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

GAObjectId Ref(uint32_t number, uint16_t generation) {
    GAObjectId id;
    id.mRefWord = number;
    id.mGeneration = generation;
    return id;
}

// The error id a call throws, or 0 when it returns.
template <typename F>
int32_t ErrorOf(F&& call) {
    try {
        call();
    } catch (const GASimpleException& e) {
        return e.GetErrorId();
    }
    return 0;
}

const std::string kHeader = "%PDF-1.4\n";

// Reads the one classic section that follows the header.
struct Section {
    explicit Section(const std::string& text) : mFile(kHeader + text), mXRef(&mFile, -1) {}
    int64_t Read() {
        GANativeXRefParser parser(nullptr, mXRef);
        return parser.ReadSectionAt(static_cast<int64_t>(kHeader.size()));
    }
    GAMemoryPDFFile mFile;
    GAXRefOriginal mXRef;
};

} // namespace

TEST(GANativeXRefParserTest, ClassicTableEntries) {
    Section s("xref\r\n0 3\r\n0000000000 65535 f\r\n0000000017 00000 n\r\n"
              "0000000081 00002 n\r\n7 1\n0000000200 00000 f\ntrailer<</Size 8>>");
    EXPECT_EQ(101, s.Read()) << "bytes through the trailer keyword";
    EXPECT_TRUE(s.mXRef.HasClassicTable());
    EXPECT_EQ("\r\n", GBuffer::ToStdString(s.mXRef.GetWhitespace()));
    EXPECT_TRUE(s.mXRef.IsSingleSpaceSubsections());
    EXPECT_EQ(17, s.mXRef.GetObjectOffset(Ref(1, 0)));
    EXPECT_TRUE(s.mXRef.IsEntryInUse(Ref(2, 2)));
    EXPECT_FALSE(s.mXRef.IsEntryInUse(Ref(7, 0)));
    EXPECT_FALSE(s.mXRef.IsCompressed(Ref(1, 0)));
    EXPECT_FALSE(s.mXRef.IsFromXRefStream(Ref(1, 0)));
    EXPECT_EQ(7, s.mXRef.GetMaxObjectNumber());
}

TEST(GANativeXRefParserTest, LooseTableLayouts) {
    const struct {
        const char* name;
        std::string text;
        bool singleSpace;
        int32_t entries;
    } cases[] = {
        {"two spaces in a header", "xref\n0  2\n0 65535 f\n10 0 n\ntrailer", false, 2},
        {"tab in a header", "xref\n0\t2\n0 65535 f\n10 0 n\ntrailer", false, 2},
        {"single-space entries, blank lines", "xref\n0 2\n0 65535 f \n\n10 0 n \n\ntrailer", true,
         2},
        {"comments between entries", "xref\n0 2 % two\n0 65535 f\n% gap\n10 0 n\ntrailer", true, 2},
        {"empty subsection", "xref\n0 0\n5 1\n10 0 n\ntrailer", true, 1},
        {"no subsection", "xref\ntrailer", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Section s(c.text);
        EXPECT_GT(s.Read(), 0);
        EXPECT_EQ(c.singleSpace, s.mXRef.IsSingleSpaceSubsections());
        EXPECT_EQ(c.entries, s.mXRef.GetEntries().Count());
    }
}

TEST(GANativeXRefParserTest, MalformedTables) {
    const struct {
        const char* name;
        std::string text;
        int32_t error;
    } cases[] = {
        {"missing keyword", "xref\n0 2\n0 65535\n10 0 n\ntrailer", 1000109},
        {"negative offset", "xref\n0 1\n-10 0 n\ntrailer", 1000109},
        {"word for a generation", "xref\n0 1\n10 x n\ntrailer", 1000109},
        {"other keyword", "xref\n0 1\n10 0 q\ntrailer", 1000109},
        {"ends inside the entries", "xref\n0 5\n10 0 n\n", 1000109},
        {"negative count", "xref\n0 -1\ntrailer", 1000109},
        {"count beyond the object numbers", "xref\n0 999999999999\ntrailer", 1000109},
        {"real first number", "xref\n0.5 1\n10 0 n\ntrailer", 1000114},
        {"word for a count", "xref\n0 x\ntrailer", 1000114},
        {"no trailer", "xref\n", 1000114},
        {"not a section", "trailer\n<<>>", 1000108},
        {"a word", "hello", 1000108},
        {"nothing", "", 1000108},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Section s(c.text);
        EXPECT_EQ(c.error, ErrorOf([&] { s.Read(); }));
    }
}

TEST(GANativeXRefParserTest, StreamEntries) {
    // Type 1 with offset 0x0102 and generation 3; type 0 next free 5 generation 1; type 2 in
    // object stream 9.
    const std::string threeEntries("\x01\x01\x02\x03"
                                   "\x00\x00\x05\x01"
                                   "\x02\x00\x09\x04",
                                   12);
    const struct {
        const char* name;
        std::string data;
        int32_t size;
        std::vector<int32_t> widths;
        std::vector<int32_t> index;
        // Some of the expected (number, generation, value, in use, compressed) entries.
        std::vector<std::vector<int64_t>> entries;
        int32_t count;
        int32_t error;
    } cases[] = {
        {"no index",
         threeEntries,
         3,
         {1, 2, 1},
         {},
         {{0, 3, 0x102, 1, 0}, {1, 1, 5, 0, 0}, {2, 0, 9, 1, 1}},
         3,
         0},
        {"index pairs",
         threeEntries,
         3,
         {1, 2, 1},
         {10, 1, 20, 2, 99},
         {{10, 3, 0x102, 1, 0}, {20, 1, 5, 0, 0}, {21, 0, 9, 1, 1}},
         3,
         0},
        {"data shorter than Size", threeEntries, 100, {1, 2, 1}, {}, {}, 3, 0},
        {"index of 0, 5, 10, 2",
         std::string(14, '\x01'),
         12,
         {0, 2, 0},
         {0, 5, 10, 2},
         {{0, 0, 0x101, 1, 0}, {4, 0, 0x101, 1, 0}, {10, 0, 0x101, 1, 0}, {11, 0, 0x101, 1, 0}},
         7,
         0},
        {"type 3", std::string("\x03\x00\x00", 3), 1, {1, 1, 1}, {}, {}, 0, 1000114},
        {"width above 8", std::string(20, '\0'), 1, {1, 9, 0}, {}, {}, 0, 1000114},
        {"negative width", std::string(20, '\0'), 1, {1, -1, 2}, {}, {}, 0, 1000114},
        {"all widths 0", std::string(20, '\0'), 1, {0, 0, 0}, {}, {}, 0, 1000114},
        {"negative Size", threeEntries, -3, {1, 2, 1}, {}, {}, 0, 1000114},
        {"negative index count", threeEntries, 3, {1, 2, 1}, {0, -2}, {}, 0, 1000114},
        {"index beyond the object numbers",
         threeEntries,
         3,
         {1, 2, 1},
         {0x1FFFFFFF, 2},
         {},
         0,
         1000114},
        {"large Size, empty data", "", 100000000, {1, 4, 2}, {}, {}, 0, 0},
        {"Size beyond the object numbers", "", 2000000000, {1, 4, 2}, {}, {}, 0, 1000114},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GAXRefOriginal xref(nullptr, 0);
        GANativeXRefParser parser(nullptr, xref);
        const GBuffer data(c.data.data(), static_cast<int32_t>(c.data.size()));
        GTable<int32_t> index;
        for (const int32_t i : c.index)
            index.Append(i);
        EXPECT_EQ(c.error, ErrorOf([&] {
                      parser.ReadXRefStreamEntries(data, c.size, c.widths[0], c.widths[1],
                                                   c.widths[2], index);
                  }));
        if (c.error != 0)
            continue;
        EXPECT_EQ(c.count, xref.GetEntries().Count());
        for (const auto& e : c.entries) {
            const GAObjectId id = Ref(static_cast<uint32_t>(e[0]), static_cast<uint16_t>(e[1]));
            SCOPED_TRACE(e[0]);
            const GAXRefOriginal::Entry* entry = xref.FindEntry(id);
            ASSERT_NE(nullptr, entry);
            EXPECT_EQ(e[2], entry->mValue);
            EXPECT_EQ(e[3] != 0, xref.IsEntryInUse(id));
            EXPECT_EQ(e[4] != 0, xref.IsCompressed(id));
            EXPECT_TRUE(xref.IsFromXRefStream(id));
        }
    }
}

TEST(GANativeXRefParserTest, StreamObjectKeepsAnEntryAlreadyInUse) {
    GAXRefOriginal xref(nullptr, 0);
    GANativeXRefParser parser(nullptr, xref);
    xref.AddEntry(30, 0, 1000, true, false, false);
    parser.AddXRefStreamObject(30, 0, 555);
    parser.AddXRefStreamObject(31, 0, 777);
    EXPECT_EQ(1000, xref.GetObjectOffset(Ref(30, 0)));
    EXPECT_EQ(777, xref.GetObjectOffset(Ref(31, 0)));
    EXPECT_TRUE(xref.IsFromXRefStream(Ref(31, 0)));
    GTable<GAObjectId> streams;
    xref.GetXRefStreams(streams);
    EXPECT_EQ(2, streams.GetCount());
}
