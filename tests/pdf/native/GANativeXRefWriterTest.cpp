/*
 * Feeds lists of entries to GANativeXRefWriter and compares the bytes it writes with expected
 * ones, for the classic table, the trailer and the cross-reference stream. The position of an
 * entry in the list is its object number. Stream output is unpacked again with zlib so that its
 * rows can be compared as numbers. Two tests build whole files from these parts and let qpdf read
 * them; the last one takes its entries from a document's save information instead. Offsets have to
 * be noted while a file is put together, since the table and startxref repeat them.
 */
#include "pdf/native/GANativeXRefWriter.h"

#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/streams/GMemoryOutStream.h"
#include "core/text/GBuffer.h"
#include "pdf/native/GADictNativeImp.h"
#include "pdf/native/GADocNativeImp.h"
#include "pdf/native/GANativeObjectFactory.h"
#include "pdf/native/GAParseContext.h"
#include "pdf/native/GASaveInfoTable.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANumber.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/filters/FilterTestSupport.h"
#include "tests/pdf/native/NativeDocFixtures.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace {

using filtertest::RunTool;
using ANativeXRefWriterEntry = GANativeXRefWriter::Entry;
// An entry is written as flags, generation, value. For an object in use the value is its offset in
// the file; for a free one it is the next free number.
constexpr uint16_t kUsed = GANativeXRefWriter::kInUse | GANativeXRefWriter::kPresent;
constexpr uint16_t kFree = GANativeXRefWriter::kPresent;
// For a stored object the value is the number of the object stream and the second field is the
// index in it, not a generation.
constexpr uint16_t kStored = kUsed | GANativeXRefWriter::kCompressed;
// Gets no row at all, unlike a free entry, which is listed.
constexpr ANativeXRefWriterEntry kAbsent = GANativeXRefWriter::kAbsent;

// A parsed object, followed by the byte that always follows one in a file.
GAObject ANativeXRefWriterParse(const std::string& text) {
    const std::string followed = text + "\r";
    const GBuffer bytes(followed.data(), static_cast<int32_t>(followed.size()));
    GMemoryInStream in(bytes);
    return ParsePDFObject(in);
}

// The casts are unchecked, so the object passed in must be a native dictionary.
GADictNativeImp& AsNativeDict(const GAObject& object) {
    return *static_cast<GADictNativeImp*>(GAObjectNativeImp::FromObject(object.GetImp()));
}

struct Written {
    std::string text;
    // The byte count returned by the writer, kept beside the text so that a test can compare the
    // two.
    int64_t reported = 0;
};

// count is set by the writer. Offsets come from the entries alone, so the table can be written
// here without the objects it points to.
Written Table(const std::vector<ANativeXRefWriterEntry>& entries, int32_t& count) {
    GBuffer bytes;
    GMemoryOutStream out(&bytes);
    Written result;
    result.reported = GANativeXRefWriter::WriteXRefTable(out, entries, count);
    result.text = GBuffer::ToStdString(bytes);
    return result;
}

// A row is always 20 bytes: ten digits, a space, five digits, a space, a letter and CR LF. Count
// is the highest listed number plus one, not the number of rows: with object 2 absent, four rows
// give 5. In the third case the free numbers form a chain, 0 to 3 to 5 and back to 0. The fourth
// holds the largest offset that fits ten digits.
TEST(GANativeXRefWriterTest, TableBytes) {
    const struct {
        const char* name;
        std::vector<ANativeXRefWriterEntry> entries;
        const char* expected;
        int32_t count;
    } cases[] = {
        {"objects 1 to 3 after a 43-byte header",
         {{kFree, 65535, 0}, {kUsed, 0, 44}, {kUsed, 0, 120}, {kUsed, 0, 7777}},
         "xref\r0 4\r0000000000 65535 f\r\n0000000044 00000 n\r\n0000000120 00000 n\r\n"
         "0000007777 00000 n\r\n",
         4},
        {"a gap makes two subsections",
         {{kFree, 65535, 0}, {kUsed, 2, 9}, kAbsent, {kUsed, 0, 10}, {kUsed, 1, 11}},
         "xref\r0 2\r0000000000 65535 f\r\n0000000009 00002 n\r\n3 2\r0000000010 00000 n\r\n"
         "0000000011 00001 n\r\n",
         5},
        {"free numbers linked, absent tail not counted",
         {{kFree, 65535, 3},
          {kUsed, 0, 15},
          kAbsent,
          {kFree, 1, 5},
          {kUsed, 0, 16},
          {kFree, 7, 0},
          kAbsent,
          kAbsent},
         "xref\r0 2\r0000000003 65535 f\r\n0000000015 00000 n\r\n3 3\r0000000005 00001 f\r\n"
         "0000000016 00000 n\r\n0000000000 00007 f\r\n",
         6},
        {"an update lists only its objects",
         {kAbsent, kAbsent, kAbsent, kAbsent, kAbsent, {kUsed, 1, 9999999999LL}},
         "xref\r5 1\r9999999999 00001 n\r\n",
         6},
        {"nothing present", {kAbsent, kAbsent}, "xref\r", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at -1 so that the last case, which expects 0, fails if the writer leaves the
        // count alone.
        int32_t count = -1;
        const Written written = Table(c.entries, count);
        EXPECT_EQ(written.text, c.expected);
        EXPECT_EQ(written.reported, static_cast<int64_t>(written.text.size()));
        EXPECT_EQ(count, c.count);
    }
}

// Thousands of entries pass through the writer's held chunk without a byte lost.
TEST(GANativeXRefWriterTest, LongTableKeepsEveryEntry) {
    // Entry 0 and the numbers 1 to 9999 make 10000 rows. With the 13 bytes of the head, that is
    // 200013 bytes.
    std::vector<ANativeXRefWriterEntry> entries{{kFree, 65535, 0}};
    for (int32_t n = 1; n < 10000; ++n)
        entries.push_back({kUsed, 0, n * 100LL});
    int32_t count = 0;
    const Written written = Table(entries, count);
    EXPECT_EQ(count, 10000);
    ASSERT_EQ(written.text.size(), std::string("xref\r0 10000\r").size() + 20u * 10000u);
    EXPECT_EQ(written.reported, static_cast<int64_t>(written.text.size()));
    // The last object is 9999 with offset 9999 * 100 = 999900, filled up with zeros.
    EXPECT_EQ(written.text.substr(written.text.size() - 20), "0000999900 00000 n\r\n");
}

// An offset beyond ten digits would be cut in a 20-byte entry: the table is refused instead.
TEST(GANativeXRefWriterTest, TableRefusesValuesBeyondTenDigits) {
    int32_t count = 0;
    // The first value has eleven digits, one more than the largest accepted in TableBytes. A
    // negative offset has no form in a row at all.
    for (int64_t value : {10000000000LL, -1LL}) {
        SCOPED_TRACE(value);
        EXPECT_THROW(Table({{kFree, 65535, 0}, {kUsed, 0, value}}, count), GException);
    }
}

TEST(GANativeXRefWriterTest, TrailerBlocks) {
    const GAObject trailer =
        ANativeXRefWriterParse("<< /Size 4 /Root 1 0 R /ID [<01ab> <01ab>] >>");
    GBuffer bytes;
    GMemoryOutStream out(&bytes);
    const int64_t reported =
        GANativeXRefWriter::WriteTrailer(out, AsNativeDict(trailer), 1234, nullptr);
    const std::string text = GBuffer::ToStdString(bytes);
    EXPECT_EQ(reported, static_cast<int64_t>(text.size()));
    // Checks the first 11 characters. The keys are then searched for one by one, so their order in
    // the dictionary doesn't matter.
    EXPECT_EQ(text.substr(0, 11), "trailer\r\r<<");
    EXPECT_NE(text.find(" /Size 4"), std::string::npos) << text;
    EXPECT_NE(text.find(" /Root 1 0 R"), std::string::npos) << text;
    // The 1234 given to the writer is the offset that startxref must repeat.
    const std::string tail = "\r>>\rstartxref\r1234\r%%EOF\r\n";
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);

    GBuffer sizeOnly;
    GMemoryOutStream sizeOut(&sizeOnly);
    // The arguments are the startxref value, then the size. The parts add up to 9 + 12 + 3 + 10 +
    // 2 + 7 = 43 bytes.
    EXPECT_EQ(GANativeXRefWriter::WriteSizeOnlyTrailer(sizeOut, 0, 17), 43);
    EXPECT_EQ(GBuffer::ToStdString(sizeOnly),
              "trailer\r\r<< /Size 17\r>>\rstartxref\r0\r%%EOF\r\n");
}

TEST(GANativeXRefWriterTest, MainTrailerDropsXRefStmAndSetsPrevAndSize) {
    nativedoc::Files files;
    nativedoc::PdfShape shape;
    shape.objects = nativedoc::OnePage();
    // The trailer starts out with keys that must go or change, /XRefStm and /Prev, and others that
    // must be kept, /Root and /Other.
    shape.trailerExtra = "/Root 1 0 R /XRefStm 77 /Prev 5 /Other (kept) ";
    const GADoc doc(new GADocNativeImp(files.Write("t.pdf", nativedoc::MakePdf(shape)), GBuffer(),
                                       false, false));
    doc.GetDocImp()->Open();
    const GADict trailer =
        static_cast<GANativeObjectFactory*>(doc.GetObjectFactory())->GetTrailer();
    ASSERT_FALSE(trailer.IsNull());
    const struct {
        int64_t prev;
        // Both cases work on the same trailer, which is changed in place. The first sets /Prev to
        // 900, and the second must remove it again, because 0 stands for no earlier section.
        int64_t size;
    } cases[] = {{900, 12}, {0, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prev);
        GANativeXRefWriter::PrepareMainTrailer(trailer, c.prev, c.size);
        EXPECT_FALSE(trailer.HasKey("XRefStm"));
        EXPECT_EQ(trailer.HasKey("Prev"), c.prev != 0);
        if (c.prev != 0) {
            EXPECT_EQ(trailer.GetNumber("Prev").GetInt(), c.prev);
        }
        EXPECT_EQ(trailer.GetNumber("Size").GetInt(), c.size);
        EXPECT_TRUE(trailer.HasKey("Root"));
        EXPECT_TRUE(trailer.HasKey("Other"));
    }
    doc.Close();
}

// The rows of a cross-reference stream, decoded by zlib and the PNG Up rule by hand.
struct DecodedStream {
    std::string dictionary;
    std::vector<std::vector<uint8_t>> rows;
};

// Returns the text behind the first match of from, up to the next to. A missing from gives an
// empty string; a missing to gives the rest of the text, since substr cuts the oversized length.
std::string Between(const std::string& text, const std::string& from, const std::string& to) {
    const size_t start = text.find(from);
    if (start == std::string::npos)
        return std::string();
    const size_t end = text.find(to, start + from.size());
    return text.substr(start + from.size(), end - start - from.size());
}

DecodedStream ANativeXRefWriterDecode(const std::string& object, int32_t columns) {
    DecodedStream decoded;
    decoded.dictionary = object.substr(0, object.find("\rstream\n"));
    // Skips the 8 characters of "\rstream\n".
    const size_t dataStart = object.find("\rstream\n") + 8;
    // Searched from the end, because compressed bytes could happen to contain the same sequence.
    const size_t dataEnd = object.rfind("\nendstream\rendobj");
    const std::string data = object.substr(dataStart, dataEnd - dataStart);
    // Room for 1 MiB of rows. uncompress reports an error if the data needs more, and the check on
    // Z_OK then fails.
    std::vector<uint8_t> plain(1 << 20);
    uLongf plainLength = static_cast<uLongf>(plain.size());
    EXPECT_EQ(uncompress(plain.data(), &plainLength, reinterpret_cast<const Bytef*>(data.data()),
                         static_cast<uLong>(data.size())),
              Z_OK);
    // The Up rule takes the row above the first one as zeros.
    std::vector<uint8_t> above(static_cast<size_t>(columns), 0);
    // A stored row is one tag byte followed by its columns. The condition leaves out an incomplete
    // row at the end.
    for (size_t at = 0; at + 1 + columns <= plainLength; at += 1 + columns) {
        EXPECT_EQ(plain[at], 2) << "every row is tagged Up";
        std::vector<uint8_t> row(static_cast<size_t>(columns));
        // The sum wraps at 256, as the rule demands. Below {2, 1, 44, 7}, the row {1, 0, 10, 0} is
        // stored as 255, 255, 222, 249: 2 + 255 = 257 becomes 1, and 44 + 222 = 266 becomes 10.
        for (int32_t i = 0; i < columns; ++i)
            row[i] = static_cast<uint8_t>(plain[at + 1 + i] + above[i]);
        decoded.rows.push_back(row);
        above = row;
    }
    return decoded;
}

// The stream lists itself as well, so the last row of each case is built from number and position
// and not from entries. A column is as wide as its largest value needs: offset 0x1234567 takes
// four bytes, stream number 300 takes two (1 * 256 + 44), and generation 65535 takes two. In the
// last case numbers 2 and 3 are absent, so /Index has two ranges: two numbers from 0 and one from
// 4.
TEST(GANativeXRefWriterTest, StreamWidthsAndRows) {
    const struct {
        const char* name;
        std::vector<ANativeXRefWriterEntry> entries;
        uint32_t number;
        int64_t position;
        const char* widths;
        const char* index;
        std::vector<std::vector<uint8_t>> rows;
    } cases[] = {
        {"small offsets and generations",
         {kAbsent, {kUsed, 0, 15}, {kUsed, 0, 99}},
         3,
         200,
         "1 1 1",
         "1 3",
         {{1, 15, 0}, {1, 99, 0}, {1, 200, 0}}},
        {"an offset beyond 16 MiB",
         {kAbsent, {kUsed, 0, 0x1234567}},
         2,
         0x1234600,
         "1 4 1",
         "1 2",
         {{1, 0x01, 0x23, 0x45, 0x67, 0}, {1, 0x01, 0x23, 0x46, 0x00, 0}}},
        {"stored in object stream 300",
         {kAbsent, {kStored, 7, 300}, {kUsed, 0, 10}},
         3,
         90,
         "1 2 1",
         "1 3",
         {{2, 1, 44, 7}, {1, 0, 10, 0}, {1, 0, 90, 0}}},
        {"free entry 0 and a generation above 255",
         {{kFree, 65535, 0}, {kUsed, 300, 20}},
         4,
         40,
         "1 1 2",
         "0 2 4 1",
         {{0, 0, 255, 255}, {1, 20, 1, 44}, {1, 40, 0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ANativeXRefWriterEntry> entries = c.entries;
        GANativeXRefWriter::StreamSection section;
        // The writer turns this into the stream's own row, so it has to be the offset at which the
        // stream will lie in the file.
        section.mPosition = c.position;
        section.mNumber = c.number;
        section.mStartXRef = c.position;
        GBuffer bytes;
        GMemoryOutStream out(&bytes);
        const int64_t reported =
            GANativeXRefWriter::WriteXRefStream(out, section, entries, nullptr, nullptr);
        const std::string text = GBuffer::ToStdString(bytes);
        EXPECT_EQ(reported, static_cast<int64_t>(text.size()));
        // The 6 added to the digits of the number is the length of " 0 obj".
        EXPECT_EQ(text.substr(0, std::to_string(c.number).size() + 6),
                  std::to_string(c.number) + " 0 obj");
        EXPECT_EQ(Between(text, "/W\r[ ", "\r]"), c.widths);
        EXPECT_EQ(Between(text, "/Index\r[ ", "\r]"), c.index);
        EXPECT_NE(text.find("/Type /XRef"), std::string::npos);
        // No previous section was set, so the key must be missing and not written as 0.
        EXPECT_EQ(text.find("/Prev"), std::string::npos);
        const std::string tail =
            "\nendstream\rendobj\rstartxref\r" + std::to_string(c.position) + "\r%%EOF\r\n";
        ASSERT_GE(text.size(), tail.size());
        EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
        // The predictor works on whole rows, so /Columns has to equal the sum of the three widths,
        // for example 1 + 4 + 1 = 6.
        const int32_t columns = static_cast<int32_t>(c.rows.front().size());
        EXPECT_EQ(Between(text, "/Columns ", "\r>>"), std::to_string(columns));
        const DecodedStream decoded = ANativeXRefWriterDecode(text, columns);
        EXPECT_EQ(decoded.rows, c.rows);
        const std::string length = Between(text, "/Length ", "\r>>");
        // /Length counts the bytes between the stream keyword's line end and the line end before
        // endstream; neither of those belongs to the data.
        const size_t dataStart = text.find("\rstream\n") + 8;
        EXPECT_EQ(std::to_string(text.rfind("\nendstream") - dataStart), length);
    }
}

TEST(GANativeXRefWriterTest, StreamSizeAndTrailerKeys) {
    const GAObject trailer = ANativeXRefWriterParse(
        "<< /Size 9 /Root 1 0 R /Info 2 0 R /ID [<aa> <bb>] /Encrypt 5 0 R /Other 1 >>");
    // A size of -1 leaves it to the writer: entries 0 to 2 and the stream's own 3 give 4, raised
    // to the minimum where that is larger, here 20. A given size is taken as it is, so 7 stands
    // despite the minimum of 20. A first page section gets neither the trailer's keys nor /Prev,
    // even though 333 is given.
    const struct {
        const char* name;
        int64_t size;
        int64_t minimum;
        int64_t prev;
        bool firstPage;
        const char* expectedSize;
        bool keys;
    } cases[] = {
        {"entry count", -1, 0, 0, false, "4", true},
        {"an update keeps the original size", -1, 20, 333, false, "20", true},
        {"given size", 7, 20, 333, false, "7", true},
        {"first page", 5, 0, 333, true, "5", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ANativeXRefWriterEntry> entries{
            {kFree, 65535, 0}, {kUsed, 0, 10}, {kUsed, 0, 30}};
        GANativeXRefWriter::StreamSection section;
        section.mPosition = 50;
        section.mNumber = 3;
        section.mSize = c.size;
        section.mMinimumSize = c.minimum;
        section.mPrev = c.prev;
        section.mFirstPage = c.firstPage;
        GBuffer bytes;
        GMemoryOutStream out(&bytes);
        GANativeXRefWriter::WriteXRefStream(out, section, entries, &AsNativeDict(trailer), nullptr);
        const std::string text = GBuffer::ToStdString(bytes);
        // The space ends the value, so "4" can't pass for the start of a longer number.
        EXPECT_EQ(Between(text, "/Size ", " "), c.expectedSize);
        EXPECT_EQ(text.find("/Root 1 0 R") != std::string::npos, c.keys) << text;
        EXPECT_EQ(text.find("/Info 2 0 R") != std::string::npos, c.keys);
        EXPECT_EQ(text.find("/Encrypt 5 0 R") != std::string::npos, c.keys);
        EXPECT_EQ(text.find("/ID") != std::string::npos, c.keys);
        EXPECT_EQ(text.find("/Prev 333") != std::string::npos, c.keys && c.prev != 0);
        // The trailer's other keys are not copied wholesale; one the writer doesn't pick must not
        // appear in any case.
        EXPECT_EQ(text.find("/Other"), std::string::npos);
    }
}

// Files assembled from the writers read back cleanly in an independent reader.
TEST(GANativeXRefWriterTest, QpdfAcceptsAssembledFiles) {
    QZV_NEED_TOOLS("qpdf");
    const std::vector<std::string> bodies = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [ 3 0 R ] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [ 0 0 612 792 ] >>",
    };
    scratch::ScratchFolder folder;
    for (bool stream : {false, true}) {
        SCOPED_TRACE(stream ? "stream" : "table");
        // Four bytes above 127 in a comment tell other programs that the file is binary. With the
        // line break that follows, the first object starts at offset 15.
        std::string file = "%PDF-1.5\r%\xE2\xE3\xCF\xD3";
        std::vector<ANativeXRefWriterEntry> entries{{kFree, 65535, 0}};
        for (size_t i = 0; i < bodies.size(); ++i) {
            file += "\r";
            // Taken after the line break and before the object's text, so the offset points at the
            // first digit of the object number.
            entries.push_back({kUsed, 0, static_cast<int64_t>(file.size())});
            file += std::to_string(i + 1) + " 0 obj\r" + bodies[i] + "\rendobj";
        }
        file += "\r";
        // Where the section itself begins. It goes into startxref, and in the stream case also
        // into the stream's own row.
        const int64_t start = static_cast<int64_t>(file.size());
        GBuffer bytes;
        GMemoryOutStream out(&bytes);
        if (stream) {
            const GAObject trailer = ANativeXRefWriterParse("<< /Root 1 0 R >>");
            GANativeXRefWriter::StreamSection section;
            section.mPosition = start;
            // The next number after the three bodies.
            section.mNumber = 4;
            section.mStartXRef = start;
            GANativeXRefWriter::WriteXRefStream(out, section, entries, &AsNativeDict(trailer),
                                                nullptr);
        } else {
            int32_t count = 0;
            // Must come before the trailer: count is set here, to 4, and becomes the trailer's
            // /Size.
            GANativeXRefWriter::WriteXRefTable(out, entries, count);
            const GAObject trailer =
                ANativeXRefWriterParse("<< /Size " + std::to_string(count) + " /Root 1 0 R >>");
            GANativeXRefWriter::WriteTrailer(out, AsNativeDict(trailer), start, nullptr);
        }
        file += GBuffer::ToStdString(bytes);
        const std::string path = folder.Path(stream ? "s.pdf" : "t.pdf");
        scratch::WriteFile(path, file);
        std::string report;
        EXPECT_TRUE(RunTool("qpdf --check '" + path + "' 2>&1", report)) << report;
        EXPECT_NE(report.find("No syntax or stream encoding errors found"), std::string::npos)
            << report;
        // qpdf can repair a damaged table and go on with a warning, so a warning counts as a
        // failure too.
        EXPECT_EQ(report.find("WARNING"), std::string::npos) << report;
        std::string xref;
        ASSERT_TRUE(RunTool("qpdf --show-xref '" + path + "' 2>&1", xref)) << xref;
        // Starts at 1 because entry 0 is free and has no offset. Object 1, for example, must be
        // listed as "1/0: uncompressed; offset = 15".
        for (size_t i = 1; i < entries.size(); ++i) {
            const std::string line = std::to_string(i) + "/0: uncompressed; offset = " +
                                     std::to_string(entries[i].mValue);
            EXPECT_NE(xref.find(line), std::string::npos) << xref;
        }
    }
}

// Objects stored in an object stream are listed as type 2 with the stream's number and index.
TEST(GANativeXRefWriterTest, QpdfReadsStoredEntries) {
    QZV_NEED_TOOLS("qpdf");
    const std::string page = "<< /Type /Page /Parent 2 0 R /MediaBox [ 0 0 612 792 ] >>";
    // An object stream starts with pairs of object number and offset: object 3 at offset 0,
    // counted from the first object. This head is 4 bytes long, which is the /First given below.
    const std::string packed = "3 0 " + page;
    const std::vector<std::string> bodies = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [ 3 0 R ] /Count 1 >>",
        "",
        "<< /Type /ObjStm /N 1 /First 4 /Length " + std::to_string(packed.size()) +
            " >>\rstream\n" + packed + "\nendstream",
    };
    std::string file = "%PDF-1.5\r%\xE2\xE3\xCF\xD3";
    std::vector<ANativeXRefWriterEntry> entries{{kFree, 65535, 0}};
    for (size_t i = 0; i < bodies.size(); ++i) {
        // The empty body keeps the place of object 3, so that the position in the list still gives
        // the object number. Nothing is written to the file for it at this level.
        if (bodies[i].empty()) {
            // Index 0 in object stream 4, the last of the bodies.
            entries.push_back({kStored, 0, 4});
            continue;
        }
        file += "\r";
        entries.push_back({kUsed, 0, static_cast<int64_t>(file.size())});
        file += std::to_string(i + 1) + " 0 obj\r" + bodies[i] + "\rendobj";
    }
    file += "\r";
    const int64_t start = static_cast<int64_t>(file.size());
    const GAObject trailer = ANativeXRefWriterParse("<< /Root 1 0 R >>");
    GANativeXRefWriter::StreamSection section;
    section.mPosition = start;
    // Follows the four bodies; the stream's own row makes this number known to a reader.
    section.mNumber = 5;
    section.mStartXRef = start;
    GBuffer bytes;
    GMemoryOutStream out(&bytes);
    GANativeXRefWriter::WriteXRefStream(out, section, entries, &AsNativeDict(trailer), nullptr);
    file += GBuffer::ToStdString(bytes);
    scratch::ScratchFolder folder;
    const std::string path = folder.Path("o.pdf");
    scratch::WriteFile(path, file);
    std::string report;
    EXPECT_TRUE(RunTool("qpdf --check '" + path + "' 2>&1", report)) << report;
    EXPECT_EQ(report.find("WARNING"), std::string::npos) << report;
    std::string xref;
    ASSERT_TRUE(RunTool("qpdf --show-xref '" + path + "' 2>&1", xref)) << xref;
    EXPECT_NE(xref.find("3/0: compressed; stream = 4, index = 0"), std::string::npos) << xref;
    // The stream's row for itself: number 5 at the position where it was written.
    EXPECT_NE(xref.find("5/0: uncompressed; offset = " + std::to_string(start)), std::string::npos)
        << xref;
}

// A full save of objects 1 to 3 with no free numbers: entry 0 free, then the three offsets.
TEST(GANativeXRefWriterTest, TableOfAGatheredSave) {
    nativedoc::Files files;
    nativedoc::PdfShape shape;
    shape.objects = nativedoc::OnePage();
    const GADoc doc(new GADocNativeImp(files.Write("g.pdf", nativedoc::MakePdf(shape)), GBuffer(),
                                       false, false));
    doc.GetDocImp()->Open();
    GANativeObjectFactory* factory = static_cast<GANativeObjectFactory*>(doc.GetObjectFactory());
    GASaveInfoTable table;
    // Collects the objects to be saved. The new ids used below are settled by RenumberObjects, so
    // the three steps have to stay in this order.
    factory->GatherSaveInfo(table, false, false, false, 0);
    factory->RenumberObjects(table);
    for (GASaveInfoTable::Iteration it(table); it.Next();) {
        GASaveInfo& info = it.GetInfo();
        // No file is written here, so the offsets are made up from the new numbers: 144, 244 and
        // 344 for objects 1 to 3. The mask removes the flag bits, which would otherwise blow up
        // the product.
        info.mOffset = 44 + 100 * (info.mNewId.mRefWord & GAObjectId::kNumberMask);
    }
    GBuffer bytes;
    GMemoryOutStream out(&bytes);
    int32_t count = 0;
    factory->WriteXRefTable(out, table, false, false, count);
    // Three objects and the free entry 0, which the factory adds by itself.
    EXPECT_EQ(count, 4);
    EXPECT_EQ(GBuffer::ToStdString(bytes),
              "xref\r0 4\r0000000000 65535 f\r\n0000000144 00000 n\r\n0000000244 00000 n\r\n"
              "0000000344 00000 n\r\n");
    doc.Close();
}

} // namespace
