/*
 * Tests that run the cross-reference parser over text built in memory and check the resulting
 * table, trailers, revision ends and error ids. The tests come in three groups: one section or a
 * block of decoded stream entries read alone, whole files followed from startxref through Prev and
 * XRefStm, and a comparison of the one-step entry reader with the token reader. The parser fills
 * the GAXRefOriginal it is given, so the tests look there for results, even after a failure. File
 * text is built before reading, because offsets are taken from its length as it grows. The
 * one-step reading switch is static, so it outlives the parser that a test creates.
 */
#include "pdf/native/GANativeXRefParser.h"

#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAPDFFile.h"
#include "pdf/objects/GASimpleException.h"
#include "pdf/objects/GAXRefOriginal.h"
#include "tests/pdf/native/GADefaultDocFactoryScope.h"
#include "tests/pdf/objects/GAMemoryPDFFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Builds the key that the table is searched with. Both parts count: 5 0 and 5 1 are different
// entries, so a test has to ask with the generation that the entry was read with.
GAObjectId ANativeXRefParserRef(uint32_t number, uint16_t generation) {
    GAObjectId id;
    id.mRefWord = number;
    id.mGeneration = generation;
    return id;
}

// The error id a call throws, or 0 when it returns.
template <typename F>
int32_t ANativeXRefParserErrorOf(F&& call) {
    // Only GASimpleException is turned into an id. Another exception type passes through and fails
    // the test instead of being taken for an expected error.
    try {
        call();
    } catch (const GASimpleException& e) {
        return e.GetErrorId();
    }
    return 0;
}

// Nine bytes long, so a section placed right after it starts at offset 9, as does the first object
// of a FileBuilder.
const std::string kHeader = "%PDF-1.4\n";

// Reads the one classic section that follows the header.
struct Section {
    // The table is given the address of mFile, so mFile has to be declared before mXRef: members
    // are built in declaration order and destroyed in reverse.
    explicit Section(const std::string& text) : mFile(kHeader + text), mXRef(&mFile, -1) {}
    // Returns the bytes consumed from the start of the section, not a position in the file. A
    // parser is made for the call, while the entries stay in mXRef for the test to look at.
    int64_t Read() {
        GANativeXRefParser parser(nullptr, mXRef);
        return parser.ReadSectionAt(static_cast<int64_t>(kHeader.size()));
    }
    GAMemoryPDFFile mFile;
    GAXRefOriginal mXRef;
};

} // namespace

TEST(GANativeXRefParserTest, ClassicTableEntries) {
    // The line ends are mixed on purpose: the first subsection uses CR LF, the second a lone LF.
    // Object 7 follows a gap, so its number has to come from the subsection header and not from a
    // running count.
    Section s("xref\r\n0 3\r\n0000000000 65535 f\r\n0000000017 00000 n\r\n"
              "0000000081 00002 n\r\n7 1\n0000000200 00000 f\ntrailer<</Size 8>>");
    // The count is 6 for "xref" and its line end, 5 for "0 3", 60 for three entries of 20 bytes, 4
    // for "7 1", 19 for the entry with the lone LF and 7 for "trailer": 101. The dictionary is not
    // included.
    EXPECT_EQ(101, s.Read()) << "bytes through the trailer keyword";
    EXPECT_TRUE(s.mXRef.HasClassicTable());
    // The white space kept is CR LF, although a lone LF stands right before the trailer keyword in
    // this table.
    EXPECT_EQ("\r\n", GBuffer::ToStdString(s.mXRef.GetWhitespace()));
    EXPECT_TRUE(s.mXRef.IsSingleSpaceSubsections());
    EXPECT_EQ(17, s.mXRef.GetObjectOffset(ANativeXRefParserRef(1, 0)));
    EXPECT_TRUE(s.mXRef.IsEntryInUse(ANativeXRefParserRef(2, 2)));
    EXPECT_FALSE(s.mXRef.IsEntryInUse(ANativeXRefParserRef(7, 0)));
    EXPECT_FALSE(s.mXRef.IsCompressed(ANativeXRefParserRef(1, 0)));
    EXPECT_FALSE(s.mXRef.IsFromXRefStream(ANativeXRefParserRef(1, 0)));
    // The highest number belongs to a free entry, so free entries count towards the maximum too.
    EXPECT_EQ(7, s.mXRef.GetMaxObjectNumber());
}

TEST(GANativeXRefParserTest, LooseTableLayouts) {
    // Spacing inside a subsection header clears the single-space flag, while blank lines, comments
    // and a space after an entry leave it set. A table without any subsection also keeps it set,
    // so the flag starts out true and is only taken back.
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
        // Free entries are stored as well: "0 65535 f" and "10 0 n" make two.
        EXPECT_EQ(c.entries, s.mXRef.GetEntries().Count());
    }
}

TEST(GANativeXRefParserTest, MalformedTables) {
    // In these cases a bad entry or an impossible count gives 1000109, a subsection header or
    // trailer keyword that cannot be read as such gives 1000114, and text that does not begin with
    // a section gives 1000108. The count 999999999999 does not fit 32 bits, so it has to be
    // refused before it is narrowed.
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
        EXPECT_EQ(c.error, ANativeXRefParserErrorOf([&] { s.Read(); }));
    }
}

TEST(GANativeXRefParserTest, StreamEntries) {
    // Type 1 with offset 0x0102 and generation 3; type 0 next free 5 generation 1; type 2 in
    // object stream 9.
    const std::string threeEntries("\x01\x01\x02\x03"
                                   "\x00\x00\x05\x01"
                                   "\x02\x00\x09\x04",
                                   12);
    // The data strings are built with explicit lengths because they hold zero bytes, at which a
    // plain literal would be cut. In the first case the rows become (0, 3) at 0x102, (1, 1) free
    // with value 5, and (2, 0) in object stream 9: the last field of a type 2 row is not used as a
    // generation. With index 10, 1, 20, 2, 99 the same rows go to 10, 20 and 21, and the unpaired
    // 99 is ignored.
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
        {"object stream number beyond the object numbers",
         std::string("\x02\x00\x01\x00\x00\x00\x00\x00\x00", 9),
         1,
         {1, 6, 2},
         {},
         {},
         0,
         1000114},
        {"large Size, empty data", "", 100000000, {1, 4, 2}, {}, {}, 0, 0},
        {"Size beyond the object numbers", "", 2000000000, {1, 4, 2}, {}, {}, 0, 1000114},
    };
    // Some cases check arithmetic limits. Widths 0, 2, 0 make 14 bytes into seven entries, each of
    // type 1 by default, with value 0x0101 and generation 0. In the oversized object stream
    // number, the six bytes 00 01 00 00 00 00 are 2 to the power 32, which would become 0 if cut
    // to 32 bits. A Size of 100000000 with no data gives no entries and no error, since the count
    // of entries follows the data that is there.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GAXRefOriginal xref(nullptr, 0);
        GANativeXRefParser parser(nullptr, xref);
        const GBuffer data(c.data.data(), static_cast<int32_t>(c.data.size()));
        GTable<int32_t> index;
        for (const int32_t i : c.index)
            index.Append(i);
        EXPECT_EQ(c.error, ANativeXRefParserErrorOf([&] {
                      parser.ReadXRefStreamEntries(data, c.size, c.widths[0], c.widths[1],
                                                   c.widths[2], index);
                  }));
        // The entry count is checked only for successful cases: the zero in a failing row is a
        // filler, not a promise that nothing was stored.
        if (c.error != 0)
            continue;
        EXPECT_EQ(c.count, xref.GetEntries().Count());
        for (const auto& e : c.entries) {
            const GAObjectId id =
                ANativeXRefParserRef(static_cast<uint32_t>(e[0]), static_cast<uint16_t>(e[1]));
            SCOPED_TRACE(e[0]);
            const GAXRefOriginal::Entry* entry = xref.FindEntry(id);
            // Has to be an ASSERT, because the lines after it read through the pointer.
            ASSERT_NE(nullptr, entry);
            EXPECT_EQ(e[2], entry->mValue);
            EXPECT_EQ(e[3] != 0, xref.IsEntryInUse(id));
            EXPECT_EQ(e[4] != 0, xref.IsCompressed(id));
            EXPECT_TRUE(xref.IsFromXRefStream(id));
        }
    }
    // Data whose decoding broke off: refused when entries are missing, else read.
    for (const int32_t size : {3, 4, 100}) {
        SCOPED_TRACE(testing::Message() << "broken off, Size " << size);
        GAXRefOriginal xref(nullptr, 0);
        GANativeXRefParser parser(nullptr, xref);
        const GBuffer data(threeEntries.data(), static_cast<int32_t>(threeEntries.size()));
        // The last argument tells the parser that decoding did not finish. Twelve bytes at four
        // per entry make three entries: Size 3 is fully covered and is read, while Size 4 and 100
        // lack entries and are refused. In the table above, Size 100 over the same bytes is
        // accepted, because there the argument is left at its default.
        EXPECT_EQ(size == 3 ? 0 : 1000114, ANativeXRefParserErrorOf([&] {
                      parser.ReadXRefStreamEntries(data, size, 1, 2, 1, GTable<int32_t>(), false);
                  }));
        if (size == 3) {
            EXPECT_EQ(0x102, xref.GetObjectOffset(ANativeXRefParserRef(0, 3)));
        }
    }
}

TEST(GANativeXRefParserTest, StreamObjectKeepsAnEntryAlreadyInUse) {
    GAXRefOriginal xref(nullptr, 0);
    GANativeXRefParser parser(nullptr, xref);
    // Object 30 gets an entry in use before the stream itself is registered. Registering must not
    // replace its offset 1000 with 555, while object 31 has no entry yet and gets 777.
    xref.AddEntry(30, 0, 1000, true, false, false);
    parser.AddXRefStreamObject(30, 0, 555);
    parser.AddXRefStreamObject(31, 0, 777);
    EXPECT_EQ(1000, xref.GetObjectOffset(ANativeXRefParserRef(30, 0)));
    EXPECT_EQ(777, xref.GetObjectOffset(ANativeXRefParserRef(31, 0)));
    EXPECT_TRUE(xref.IsFromXRefStream(ANativeXRefParserRef(31, 0)));
    GTable<GAObjectId> streams;
    xref.GetXRefStreams(streams);
    // Object 30 counts as a cross-reference stream too, although its entry was left alone: the
    // list of streams is kept apart from the offset that wins.
    EXPECT_EQ(2, streams.GetCount());
}

namespace {

// Builds a file object by object and section by section, keeping the offsets.
class FileBuilder {
public:
    FileBuilder() : mText(kHeader) {}

    // Returns the offset of the object's number, which is where table entries, startxref and Prev
    // have to point.
    int64_t Object(int32_t number, const std::string& body, int32_t generation = 0) {
        const int64_t at = Here();
        mText += std::to_string(number) + " " + std::to_string(generation) + " obj\n" + body +
                 "\nendobj\n";
        // Adding the same number and generation again replaces the remembered offset. Table and
        // OffsetOf then give the newer copy, so a table for the older revision has to be written
        // before the object is added again.
        mOffsets[{number, generation}] = at;
        return at;
    }
    // A classic section listing the given objects, one subsection each, with its trailer.
    int64_t Table(const std::vector<std::pair<int32_t, int32_t>>& objects,
                  const std::string& trailerEntries) {
        // Each object gets a subsection of its own, so the list may skip numbers or be in any
        // order. The objects have to be added first: at() throws for one that has no offset yet.
        const int64_t at = Here();
        mText += "xref\n0 1\n0000000000 65535 f\r\n";
        for (const auto& [number, generation] : objects) {
            char row[64];
            std::snprintf(row, sizeof row, "%d 1\n%010lld %05d n\r\n", number,
                          static_cast<long long>(mOffsets.at({number, generation})), generation);
            mText += row;
        }
        // Size is always written as 9, whatever objects are listed, and the tests that read it
        // back expect that number.
        mText += "trailer\n<< /Size 9 " + trailerEntries + " >>\n";
        return at;
    }
    // Closes a revision whose newest section is at offset.
    void End(int64_t offset, const std::string& after = "\r\n") {
        // The text after the end marker can be chosen because it decides where the revision ends:
        // line ends belong to the revision, other bytes do not.
        mText += "startxref\n" + std::to_string(offset) + "\n%%EOF" + after;
    }
    int64_t Here() const { return static_cast<int64_t>(mText.size()); }
    int64_t OffsetOf(int32_t number, int32_t generation = 0) const {
        return mOffsets.at({number, generation});
    }
    std::string& Text() { return mText; }

private:
    std::string mText;
    std::map<std::pair<int32_t, int32_t>, int64_t> mOffsets;
};

// Stream entries of widths 1, 2, 1 for (type, field 2, field 3) rows.
std::string StreamRows(const std::vector<std::vector<int32_t>>& rows) {
    std::string data;
    // Field 2 is written with its high byte first, so {1, 1234, 0} becomes 01 04 D2 00. It holds
    // 16 bits: an offset above 65535 would lose its upper bits here, so files that use these rows
    // have to keep the listed objects near the start.
    for (const auto& row : rows) {
        data += static_cast<char>(row[0]);
        data += static_cast<char>((row[1] >> 8) & 0xFF);
        data += static_cast<char>(row[1] & 0xFF);
        data += static_cast<char>(row[2]);
    }
    return data;
}

// Length is taken from the entries as given, including bytes beyond the last row. The caller adds
// Size, Index and Prev through dictEntries.
std::string StreamBody(const std::string& entries, const std::string& dictEntries) {
    return "<< /Type /XRef /W [1 2 1] /Length " + std::to_string(entries.size()) + " " +
           dictEntries + " >>\nstream\n" + entries + "\nendstream";
}

struct ANativeXRefParserReadFile {
    explicit ANativeXRefParserReadFile(const std::string& text) : mFile(text), mXRef(&mFile, -1) {}
    // Declared first, so the factory scope is set up before the file and the table and is still
    // there while they are destroyed.
    GADefaultDocFactoryScope mFactory;
    // Gives back the error id instead of throwing, so a test can go on to check what was stored
    // before the failure.
    int32_t ReadAll() {
        GANativeXRefParser parser(nullptr, mXRef);
        return ANativeXRefParserErrorOf([&] { parser.ReadAllSections(); });
    }
    std::vector<int64_t> Ends() const {
        // The cast is needed because GetSectionOffsets is not const. The copy into a vector lets a
        // test compare the whole list, order included, in one EXPECT_EQ.
        const GTable<int64_t>& ends = const_cast<GAXRefOriginal&>(mXRef).GetSectionOffsets();
        return std::vector<int64_t>(ends.GetElements(), ends.GetElements() + ends.GetCount());
    }
    GAMemoryPDFFile mFile;
    GAXRefOriginal mXRef;
};

int64_t TrailerNumber(const GADict& trailer, const char* key) {
    return trailer.GetNumber(GName(key)).GetLong();
}

} // namespace

TEST(GANativeXRefParserTest, OneClassicSection) {
    FileBuilder b;
    b.Object(1, "<< /Type /Catalog >>");
    b.Object(2, "(two)");
    const int64_t xref = b.Table({{1, 0}, {2, 0}}, "/Root 1 0 R");
    b.End(xref);
    ANativeXRefParserReadFile f(b.Text());
    ASSERT_EQ(0, f.ReadAll());
    EXPECT_EQ(b.OffsetOf(2), f.mXRef.GetObjectOffset(ANativeXRefParserRef(2, 0)));
    ASSERT_TRUE(f.mXRef.GetTrailer().IsValid());
    EXPECT_EQ(9, TrailerNumber(f.mXRef.GetTrailer(), "Size"));
    // A second trailer exists only when a second section was read, and this file has one.
    EXPECT_FALSE(f.mXRef.GetSecondTrailer().IsValid());
    // The revision ends after "%%EOF" and its CR LF, which is the file's end.
    EXPECT_EQ((std::vector<int64_t>{static_cast<int64_t>(b.Text().size())}), f.Ends());
}

TEST(GANativeXRefParserTest, IncrementalUpdateNewestWins) {
    FileBuilder b;
    b.Object(1, "<< /Type /Catalog >>");
    b.Object(2, "(old)");
    const int64_t first = b.Table({{1, 0}, {2, 0}}, "/Root 1 0 R /Old true");
    b.End(first, "\n");
    const int64_t firstEnd = static_cast<int64_t>(b.Text().size());
    // From here on OffsetOf(2) means the new copy. The first table is already written and still
    // points to the old one.
    b.Object(2, "(new)");
    b.Object(3, "(three)");
    const int64_t second = b.Table({{2, 0}, {3, 0}}, "/Root 1 0 R /Prev " + std::to_string(first));
    // The revision takes in both CR LF pairs but stops at the space before "junk", which leaves
    // five bytes that belong to no revision.
    b.End(second, "\r\n\r\n junk");
    ANativeXRefParserReadFile f(b.Text());
    ASSERT_EQ(0, f.ReadAll());
    // Sections are read from the newest to the oldest, so an entry already in the table must not
    // be overwritten by the one that Prev leads to. Object 1 is missing from the newer section and
    // has to come from the older one.
    EXPECT_EQ(b.OffsetOf(2), f.mXRef.GetObjectOffset(ANativeXRefParserRef(2, 0)));
    EXPECT_EQ(b.OffsetOf(1), f.mXRef.GetObjectOffset(ANativeXRefParserRef(1, 0)));
    EXPECT_EQ(first, TrailerNumber(f.mXRef.GetTrailer(), "Prev"));
    ASSERT_TRUE(f.mXRef.GetSecondTrailer().IsValid());
    EXPECT_TRUE(f.mXRef.GetSecondTrailer().HasKey(GName("Old")));
    const int64_t secondEnd = static_cast<int64_t>(b.Text().size()) - 5;
    // The ends are in file order, oldest first, although the sections are read the other way
    // round. The file's length comes last because of the trailing bytes; when the last revision
    // already ends there, as in the one-section test, it is not listed twice.
    EXPECT_EQ((std::vector<int64_t>{firstEnd, secondEnd, static_cast<int64_t>(b.Text().size())}),
              f.Ends());
}

TEST(GANativeXRefParserTest, HybridFileKeepsTheTableEntries) {
    FileBuilder b;
    b.Object(1, "<< /Type /Catalog >>");
    b.Object(5, "(five)");
    // The hidden stream lists 5/0 in use, 5/1 in use and 7 in object stream 9; the table lists
    // 5/0 as free, and the table wins.
    const std::string rows = StreamRows({{0, 0, 255}, {1, 1234, 0}, {1, 77, 1}, {2, 9, 0}});
    // Index has four pairs of one entry each, so the rows go to 0, 5, 5 and 7. Number 5 occurs
    // twice with generations 0 and 1, which makes two separate entries.
    const int64_t stream = b.Object(8, StreamBody(rows, "/Size 9 /Index [0 1 5 1 5 1 7 1]"));
    const int64_t xref = b.Here();
    // Written by hand because Table can only list entries in use. Offsets are padded to ten
    // digits: object 1 at offset 9 becomes 0000000009.
    b.Text() += "xref\n0 1\n0000000000 65535 f\r\n1 1\n" +
                std::string(10 - std::to_string(b.OffsetOf(1)).size(), '0') +
                std::to_string(b.OffsetOf(1)) + " 00000 n\r\n5 1\n0000000000 00000 f\r\n" +
                "trailer<< /Size 9 /XRefStm " + std::to_string(stream) + " >>\n";
    b.End(xref);
    ANativeXRefParserReadFile f(b.Text());
    ASSERT_EQ(0, f.ReadAll());
    // The free entry from the table hides the 1234 that the stream gives for 5 0, so a free entry
    // also blocks a later one with the same key.
    EXPECT_FALSE(f.mXRef.IsEntryInUse(ANativeXRefParserRef(5, 0)));
    EXPECT_EQ(0, f.mXRef.GetObjectOffset(ANativeXRefParserRef(5, 0)));
    EXPECT_TRUE(f.mXRef.IsEntryInUse(ANativeXRefParserRef(5, 1)))
        << "another generation: its own entry";
    EXPECT_EQ(77, f.mXRef.GetObjectOffset(ANativeXRefParserRef(5, 1)));
    EXPECT_TRUE(f.mXRef.IsCompressed(ANativeXRefParserRef(7, 0)));
    // Neither the table nor the stream's own rows list object 8. Its entry comes from the stream
    // being read at this offset.
    EXPECT_EQ(stream, f.mXRef.GetObjectOffset(ANativeXRefParserRef(8, 0)));
    EXPECT_TRUE(f.mXRef.IsFromXRefStream(ANativeXRefParserRef(8, 0)));
    EXPECT_TRUE(f.mXRef.GetTrailer().HasKey(GName("XRefStm")));
    // The stream's dictionary takes the place of the second trailer, and Type is a key that only
    // the stream's dictionary has here.
    EXPECT_TRUE(f.mXRef.GetSecondTrailer().HasKey(GName("Type")));
    EXPECT_TRUE(f.mXRef.HasClassicTable());
}

TEST(GANativeXRefParserTest, CrossReferenceStreamChain) {
    FileBuilder b;
    b.Object(1, "<< /Type /Catalog >>");
    // The row needs the offset of object 1 as a number, so that object has to be in the text
    // before the stream body is built.
    const int64_t older = b.Object(
        4, StreamBody(StreamRows({{0, 0, 255}, {1, static_cast<int32_t>(b.OffsetOf(1)), 0}}),
                      "/Size 2"));
    b.End(older, "\n");
    const int64_t olderEnd = b.Here();
    b.Object(2, "(two)");
    // Index [2 1] gives the single row to object 2; without it the row would go to object 0.
    // Object 1 can then be found only by following Prev to the older stream.
    const int64_t newer =
        b.Object(5, StreamBody(StreamRows({{1, static_cast<int32_t>(b.OffsetOf(2)), 0}}),
                               "/Size 3 /Index [2 1] /Prev " + std::to_string(older)));
    b.End(newer);
    ANativeXRefParserReadFile f(b.Text());
    ASSERT_EQ(0, f.ReadAll());
    EXPECT_EQ(b.OffsetOf(1), f.mXRef.GetObjectOffset(ANativeXRefParserRef(1, 0)));
    EXPECT_EQ(b.OffsetOf(2), f.mXRef.GetObjectOffset(ANativeXRefParserRef(2, 0)));
    EXPECT_FALSE(f.mXRef.HasClassicTable());
    GTable<GAObjectId> streams;
    f.mXRef.GetXRefStreams(streams);
    EXPECT_EQ(2, streams.GetCount());
    // The newer revision ends where the file does.
    EXPECT_EQ((std::vector<int64_t>{olderEnd, static_cast<int64_t>(b.Text().size())}), f.Ends());
}

TEST(GANativeXRefParserTest, StreamDataBeyondTheTokenizerLimitKeepsTheTable) {
    FileBuilder b;
    b.Object(1, "<< /Type /Catalog >>");
    // Data past the entries, without any delimiter byte, longer than the longest word.
    const std::string data =
        StreamRows({{0, 0, 255}, {1, static_cast<int32_t>(b.OffsetOf(1)), 0}}) +
        std::string(1100000, 'x');
    // Size 2 limits the reading to the first eight bytes of data. The long run of x has to be
    // passed over as stream data by its Length; read as a word it would be over the limit and cost
    // the whole table.
    const int64_t stream = b.Object(2, StreamBody(data, "/Size 2"));
    b.End(stream);
    ANativeXRefParserReadFile f(b.Text());
    ASSERT_EQ(0, f.ReadAll());
    EXPECT_EQ(b.OffsetOf(1), f.mXRef.GetObjectOffset(ANativeXRefParserRef(1, 0)));
}

TEST(GANativeXRefParserTest, BrokenChains) {
    const struct {
        const char* name;
        std::string prev; // the Prev of the one section; "self" for its own offset
        int32_t error;
    } cases[] = {
        {"Prev at itself", "self", 1000108},
        {"Prev at an object that is no stream", "obj", 1000108},
        {"Prev into an object", "inside", 1000110},
        {"Prev beyond the end", "999999", 1000108},
        // A Prev that is no offset would end the chain quietly, the older sections unread.
        {"Prev a name", "/Name", 1000114},
        {"negative Prev", "-5", 1000114},
        {"Prev a real", "12.5", 1000114},
        {"Prev zero", "0", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FileBuilder b;
        const int64_t object = b.Object(1, "<< /Type /Catalog >>");
        const int64_t xref = b.Here();
        // The named cases become offsets of this file. "inside" points two bytes into "1 0 obj",
        // at "0 obj", so the text there starts with a number but is not an object header. Other
        // values are written as they are, including the ones that are no integer.
        const std::string prev = c.prev == "self"     ? std::to_string(xref)
                                 : c.prev == "obj"    ? std::to_string(object)
                                 : c.prev == "inside" ? std::to_string(object + 2)
                                                      : c.prev;
        b.Table({{1, 0}}, "/Prev " + prev);
        b.End(xref);
        ANativeXRefParserReadFile f(b.Text());
        EXPECT_EQ(c.error, f.ReadAll());
        // The newest section is stored before its Prev is looked at, so object 1 can be found even
        // when the chain fails.
        EXPECT_EQ(object, f.mXRef.GetObjectOffset(ANativeXRefParserRef(1, 0)))
            << "entries read stay";
    }
}

TEST(GANativeXRefParserTest, SectionErrors) {
    FileBuilder b;
    b.Object(1, "<< /Type /Catalog >>");
    b.Object(2, "(not a stream)");
    // startxref leads to a complete object that is not a stream, which is no section of either
    // kind.
    ANativeXRefParserReadFile notStream(b.Text() + "startxref\n" + std::to_string(b.OffsetOf(2)) +
                                        "\n%%EOF\n");
    EXPECT_EQ(1000108, notStream.ReadAll());
    ANativeXRefParserReadFile noStartXRef(b.Text());
    EXPECT_EQ(1000113, noStartXRef.ReadAll());
    const int64_t xref = b.Table({{1, 0}}, "");
    b.Text() += "startxref\n" + std::to_string(xref) + "\n%%EOF\n";
    std::string broken = b.Text();
    // One byte is added after the xref keyword's position, so the startxref offset still fits and
    // only the trailer dictionary is broken.
    broken.replace(broken.find("trailer\n<<"), 10, "trailer\n<<]");
    ANativeXRefParserReadFile badTrailer(broken);
    EXPECT_EQ(1000110, badTrailer.ReadAll());
}

namespace {

// A source that hands over at most limit bytes a read and leaves a space in the buffer past
// them: a buffer that is reused may hold anything past its length.
class ANativeXRefParserShortReads : public GInStream {
public:
    ANativeXRefParserShortReads(std::string bytes, int32_t limit)
        : mBytes(std::move(bytes)), mLimit(limit) {}
    GInStream* Clone() override { return nullptr; }
    // Returns the bytes handed over, or -1 with an empty buffer at the end. A limit of 0 would
    // look like the end at once, so it has to be at least 1.
    int32_t Read(GBuffer& out, int32_t n) override {
        const int64_t left = static_cast<int64_t>(mBytes.size()) - mPosition;
        const int32_t count = static_cast<int32_t>(std::min<int64_t>({left, n, mLimit}));
        if (count <= 0) {
            out.SetLength(0);
            return -1;
        }
        // The space is written and then left outside the length. If a chunk ends between the n and
        // the x of "nx", a reader that looks one byte too far sees a space and takes the keyword
        // as complete; the test then shows a difference.
        const std::string padded = mBytes.substr(size_t(mPosition), size_t(count)) + ' ';
        out.Assign(padded.data(), count + 1);
        out.SetLength(count);
        mPosition += count;
        return count;
    }
    void Rewind() override { mPosition = 0; }

private:
    std::string mBytes;
    int32_t mLimit;
    int64_t mPosition = 0;
};

// A file in memory whose streams read it through short reads of at most limit bytes.
class ANativeXRefParserShortReadsFile : public GAMemoryPDFFile {
public:
    ANativeXRefParserShortReadsFile(const std::string& bytes, int32_t limit)
        : GAMemoryPDFFile(bytes), mBytes(bytes), mLimit(limit) {}
    // Each stream gets its own copy of the bytes from the offset on, so its position 0 is that
    // offset and streams do not disturb each other. An offset beyond the end makes substr throw.
    GInStream* NewStreamAt(int64_t offset) override {
        return new ANativeXRefParserShortReads(mBytes.substr(size_t(offset)), mLimit);
    }

private:
    std::string mBytes;
    int32_t mLimit;
};

// All that reading the one section tells: the error or the bytes through "trailer", the white
// space before it, the subsection layout and every entry as stored. With a read limit, the
// file is read through short reads of at most that many bytes.
std::string ANativeXRefParserSectionRead(const std::string& text, int32_t readLimit = 0) {
    GAMemoryPDFFile whole(kHeader + text);
    ANativeXRefParserShortReadsFile trickled(kHeader + text, readLimit);
    // Both files are built on every call, but only one is read: a limit of 0 chooses the whole
    // one, since the short-read file could deliver nothing with it.
    GAPDFFile& file = readLimit > 0 ? static_cast<GAPDFFile&>(trickled) : whole;
    GAXRefOriginal xref(&file, -1);
    std::string told;
    try {
        GANativeXRefParser parser(nullptr, xref);
        told = "consumed " + std::to_string(parser.ReadSectionAt(int64_t(kHeader.size())));
    } catch (const GASimpleException& e) {
        told = "error " + std::to_string(e.GetErrorId());
    }
    // Added after a failure as well, so two readers that stop with the same error but stored
    // different entries before it are still told apart.
    told += " white[" + GBuffer::ToStdString(xref.GetWhitespace()) + "]";
    told += xref.IsSingleSpaceSubsections() ? " single" : " loose";
    const auto& entries = xref.GetEntries();
    // Next gives the first used slot from the given one on, or a negative number when there is
    // none. An entry is told as number.generation:flags/generation/value, so the key and the
    // stored generation are both compared.
    for (int32_t i = entries.Next(0); i >= 0; i = entries.Next(i + 1)) {
        const GAObjectId& id = entries.KeyAt(i);
        const GAXRefOriginal::Entry& entry = entries.ValueAt(i);
        told += " " + std::to_string(id.GetNumber()) + "." + std::to_string(id.mGeneration) + ":" +
                std::to_string(entry.mFlags) + "/" + std::to_string(entry.mGeneration) + "/" +
                std::to_string(entry.mValue);
    }
    return told;
}

// A table of count entries laid out as the format writes them, each line ended by lineEnd.
std::string ANativeXRefParserLaidOutTable(int32_t count, const std::string& lineEnd) {
    std::string table = "xref\n0 " + std::to_string(count) + lineEnd;
    // The values differ from row to row, so a skipped or repeated entry changes the result. Row 5
    // is "0000000502 00002 n": 17 + 97 * 5 is 502, 5 % 3 is 2, and only every fourth row, starting
    // with row 0, is free.
    for (int32_t i = 0; i < count; ++i) {
        char entry[32];
        std::snprintf(entry, sizeof entry, "%010d %05d %c", 17 + 97 * i, i % 3,
                      i % 4 == 0 ? 'f' : 'n');
        table += entry + lineEnd;
    }
    return table + "trailer\n<</Size " + std::to_string(count) + ">>";
}

} // namespace

// Entries laid out as the format writes them are read in one step each; every layout, sane or
// not, must give the table the tokens give, down to the bytes consumed, the white space before
// the trailer keyword and each failure.
TEST(GANativeXRefParserTest, LaidOutEntriesReadAsTheirTokens) {
    // Many cases miss the fixed layout of ten digits, space, five digits, space, keyword by a
    // single byte, each at another place. The leading spaces in the last two move all entries
    // against the places where the tokenizer's chunks end.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"CR LF", "xref\r\n0 3\r\n0000000000 65535 f\r\n0000000017 00000 n\r\n"
                  "0000000081 00002 n\r\n7 1\n0000000200 00000 f\ntrailer<</Size 8>>"},
        {"space LF", "xref\n0 2\n0000000000 65535 f \n0000000017 00000 n \ntrailer"},
        {"space CR", "xref\n0 2\n0000000000 65535 f \r0000000017 00000 n \rtrailer"},
        {"lone LF", "xref\n0 2\n0000000000 65535 f\n0000000017 00000 n\ntrailer"},
        {"blank lines", "xref\n0 2\n\n\n0000000000 65535 f\r\n\r\n0000000017 00000 n\r\n\n"
                        "trailer"},
        {"trailer on the entry's line", "xref\n0 1\n0000000017 00000 n trailer"},
        {"white space after the last entry", "xref\n0 1\n0000000017 00000 n \r\n \r\n\ttrailer"},
        {"less-than after the keyword", "xref\n0 2\n0000000017 00000 n<0000000081 00000 n\n"
                                        "trailer"},
        {"tab before an entry", "xref\n0 2\n0000000017 00000 n\n\t0000000081 00000 n\ntrailer"},
        {"comment after an entry", "xref\n0 2\n0000000017 00000 n % one\n0000000081 00000 n\n"
                                   "trailer"},
        {"keyword run on", "xref\n0 2\n0000000017 00000 nx\n0000000081 00000 n\ntrailer"},
        {"other keyword", "xref\n0 1\n0000000017 00000 q\ntrailer"},
        {"nine digits", "xref\n0 2\n000000017 00000 n\n0000000081 00000 n\ntrailer"},
        {"eleven digits", "xref\n0 2\n00000000017 00000 n\n0000000081 00000 n\ntrailer"},
        {"four-digit generation", "xref\n0 1\n0000000017 0000 n\ntrailer"},
        {"six-digit generation", "xref\n0 1\n0000000017 000001 n\ntrailer"},
        {"generation beyond 16 bits", "xref\n0 2\n0000000017 99999 n\n0000000081 65536 f\n"
                                      "trailer"},
        {"two spaces", "xref\n0 1\n0000000017  00000 n\ntrailer"},
        {"tab for a space", "xref\n0 1\n0000000017\t00000 n\ntrailer"},
        {"letter among digits", "xref\n0 1\n00000000a7 00000 n\ntrailer"},
        {"form feed before an entry", "xref\n0 2\n0000000017 00000 n\n\f0000000081 00000 n\n"
                                      "trailer"},
        {"form feed after the keyword", "xref\n0 2\n0000000017 00000 n\f\n0000000081 00000 n\n"
                                        "trailer"},
        {"letter among generation digits", "xref\n0 1\n0000000017 000a0 n\ntrailer"},
        {"letter for the space after the offset", "xref\n0 1\n0000000017x00000 n\ntrailer"},
        {"letter for the space before the keyword", "xref\n0 1\n0000000017 00000xn\ntrailer"},
        {"signed offset", "xref\n0 1\n+000000017 00000 n\ntrailer"},
        {"negative generation", "xref\n0 1\n0000000017 -0001 n\ntrailer"},
        {"file ends after the keyword", "xref\n0 1\n0000000017 00000 n"},
        {"file ends inside an entry", "xref\n0 2\n0000000017 00000 n\n00000000"},
        {"fewer entries than counted", "xref\n0 3\n0000000017 00000 n\n0000000081 00000 n\n"
                                       "trailer"},
        {"more entries than counted", "xref\n0 1\n0000000017 00000 n\n0000000081 00000 n\n"
                                      "trailer"},
        {"many entries, CR LF", ANativeXRefParserLaidOutTable(300, "\r\n")},
        {"many entries, space LF", ANativeXRefParserLaidOutTable(300, " \n")},
        {"many entries, lone LF", ANativeXRefParserLaidOutTable(300, "\n")},
        {"many entries moved by a byte", " " + ANativeXRefParserLaidOutTable(300, "\r\n")},
        {"many entries moved by seven bytes",
         "       " + ANativeXRefParserLaidOutTable(300, "\r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The token reader gives the expected text, so no case states whether it should succeed.
        // The switch is static and is set before each read; each round ends with it on, which is
        // also how later tests find it.
        GANativeXRefParser::SetLaidOutEntriesRead(false);
        const std::string byTokens = ANativeXRefParserSectionRead(c.text);
        GANativeXRefParser::SetLaidOutEntriesRead(true);
        const std::string laidOut = ANativeXRefParserSectionRead(c.text);
        EXPECT_EQ(byTokens, laidOut);
    }
}

// The tokenizer's chunk ends wherever a read of the source ends: an entry is read in one step
// only when the chunk holds its bytes and the byte after them, whatever the buffer holds past
// the chunk. Every read size up to a few entries' worth splits the table at every byte.
TEST(GANativeXRefParserTest, LaidOutEntriesReadAsTheirTokensOverShortReads) {
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"CR LF", ANativeXRefParserLaidOutTable(5, "\r\n")},
        {"space LF", ANativeXRefParserLaidOutTable(5, " \n")},
        {"keyword run on", "xref\n0 2\n0000000017 00000 nx\n0000000081 00000 n\ntrailer"},
        {"less-than after the keyword", "xref\n0 2\n0000000017 00000 n<0000000081 00000 n\n"
                                        "trailer"},
        {"file ends after the keyword", "xref\n0 1\n0000000017 00000 n"},
    };
    for (const auto& c : cases) {
        // An entry with a two-byte line end takes 20 bytes, so the limits run from one byte a read
        // to a little over three entries.
        for (int32_t limit = 1; limit <= 64; ++limit) {
            SCOPED_TRACE(std::string(c.name) + ", reads of " + std::to_string(limit));
            GANativeXRefParser::SetLaidOutEntriesRead(false);
            const std::string byTokens = ANativeXRefParserSectionRead(c.text, limit);
            GANativeXRefParser::SetLaidOutEntriesRead(true);
            const std::string laidOut = ANativeXRefParserSectionRead(c.text, limit);
            EXPECT_EQ(byTokens, laidOut);
            // Compares with a read without a limit, again with the switch on: the result must not
            // depend on how the bytes arrive, even if both readers were to change in the same way.
            EXPECT_EQ(ANativeXRefParserSectionRead(c.text), laidOut);
        }
    }
}
