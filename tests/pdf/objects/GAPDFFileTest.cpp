#include "pdf/objects/GAPDFFile.h"

#include "pdf/objects/GASimpleException.h"
#include "tests/pdf/objects/GAMemoryPDFFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The error id a call throws, or 0 when it returns.
template <typename F>
int32_t APDFFileErrorOf(F&& call) {
    try {
        call();
    } catch (const GASimpleException& e) {
        return e.GetErrorId();
    }
    return 0;
}

// Counts the reads at the file's position.
class APDFFileCountingFile : public GAMemoryPDFFile {
public:
    using GAMemoryPDFFile::GAMemoryPDFFile;
    int32_t Read(GBuffer& out, int32_t n) override {
        ++mReads;
        return GAMemoryPDFFile::Read(out, n);
    }
    int32_t mReads = 0;
};

} // namespace

TEST(GAPDFFileTest, HeaderOffset) {
    const struct {
        const char* name;
        std::string bytes;
        int32_t offset; // -1: error 1000120
    } cases[] = {
        {"at the start", "%PDF-1.4\n1 0 obj", 0},
        {"after junk", "0123456789%PDF-1.4\n", 10},
        {"last place that fits", std::string(1043, 'x') + "%PDF-1.7\n", 1043},
        {"one byte too far", std::string(1044, 'x') + "%PDF-1.7\n", -1},
        {"none", "GIF89a and nothing else", -1},
        {"PostScript header naming the version", "%!PS-Adobe-3.0 PDF-1.3\n1 0 obj", 0},
        {"PostScript header after junk", "junk\n%!PS-Adobe-3.0 PDF-1.3\n", 5},
        {"PostScript version after another comment", "%!PS-Adobe-3.0\n%%Title x\n PDF-1.3\n", -1},
        {"PostScript header without version", "%!PS-Adobe-3.0\nshowpage\n", -1},
        {"empty file", "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GAMemoryPDFFile file(c.bytes);
        if (c.offset < 0) {
            EXPECT_EQ(1000120, APDFFileErrorOf([&] { file.GetHeaderOffset(); }));
        } else {
            EXPECT_EQ(c.offset, file.GetHeaderOffset());
            // Remembered: a second call answers the same without reading again.
            EXPECT_EQ(c.offset, file.GetHeaderOffset());
        }
    }
}

TEST(GAPDFFileTest, StartXRef) {
    const std::string body = "%PDF-1.4\n" + std::string(2000, ' ');
    const struct {
        const char* name;
        std::string bytes;
        int64_t value; // -1: error 1000113
    } cases[] = {
        {"plain", body + "startxref\n1234\n%%EOF\n", 1234},
        {"CR LF and spaces", body + "startxref\r\n  987\r\n%%EOF\r\n", 987},
        {"the last of two wins", body + "startxref\n11\n%%EOF\nstartxref\n22\n%%EOF\n", 22},
        {"junk after the end marker", body + "startxref\n55\n%%EOF\n" + std::string(900, 'j'), 55},
        {"zero", body + "startxref\n0\n%%EOF\n", -1},
        {"negative", body + "startxref\n-5\n%%EOF\n", -1},
        {"no number", body + "startxref\n%%EOF\n", -1},
        {"nothing after the keyword", body + "startxref", -1},
        {"too far from the end", body + "startxref\n55\n%%EOF\n" + std::string(1020, 'j'), -1},
        {"no keyword", body + "%%EOF\n", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GAMemoryPDFFile file(c.bytes);
        if (c.value < 0)
            EXPECT_EQ(1000113, APDFFileErrorOf([&] { file.FindStartXRef(file.GetSize()); }));
        else
            EXPECT_EQ(c.value, file.FindStartXRef(file.GetSize()));
    }
}

TEST(GAPDFFileTest, StartXRefOfAnEarlierRevisionLooksBeforeItsEnd) {
    const std::string first = "%PDF-1.4\nstartxref\n100\n%%EOF\n";
    GAMemoryPDFFile file(first + "more objects\nstartxref\n200\n%%EOF\n");
    EXPECT_EQ(200, file.FindStartXRef(file.GetSize()));
    EXPECT_EQ(100, file.FindStartXRef(static_cast<int64_t>(first.size())));
}

TEST(GAPDFFileTest, FindTrailer) {
    const std::string head = "junk%PDF-1.4\n";
    // The cross-reference offset counts from the header; the trailer keyword lies past the
    // first 128-byte block and across a block border.
    const std::string section = "xref\n0 1\n0000000000 65535 f \n" + std::string(120, ' ');
    const std::string bytes = head + section + "trailer\n<< /Size 1 >>\nstartxref\n" +
                              std::to_string(head.size() - 4) + "\n%%EOF\n";
    GAMemoryPDFFile file(bytes);
    const int64_t expected =
        static_cast<int64_t>(head.size() + section.size() + std::string("trailer").size());
    EXPECT_EQ(expected, file.FindTrailer(file.GetSize()));

    GAMemoryPDFFile noTrailer("%PDF-1.4\nxref\n0 0\nstartxref\n9\n%%EOF\n");
    EXPECT_EQ(0, noTrailer.FindTrailer(noTrailer.GetSize()));
}

// The number after the keyword taken from the searched bytes or read again: the same value or
// error, the file left at the same position, one read fewer where the bytes held it.
TEST(GAPDFFileTest, StartXRefNumberFromTheSearchedBytesMatchesReadingIt) {
    const std::string body = "%PDF-1.4\n" + std::string(2000, ' ');
    const std::string first = "%PDF-1.4\nstartxref\n100\n%%EOF\n";
    const struct {
        const char* name;
        std::string bytes;
        int64_t end; // -1: the size
        int32_t reads;
    } cases[] = {
        {"a small file", "%PDF-1.4\nstartxref\n42\n%%EOF\n", -1, 1},
        {"at the end of a large file", body + "startxref\n1234\n%%EOF\n", -1, 1},
        {"junk after the end marker", body + "startxref\n55\n%%EOF\n" + std::string(900, 'j'), -1,
         1},
        {"digits up to the end", body + "startxref\n98765", -1, 1},
        {"a long run of digits", body + "startxref\n" + std::string(40, '7'), -1, 1},
        {"nothing after the keyword", body + "startxref", -1, 2},
        {"only the end of line", body + "startxref\n", -1, 1},
        {"an earlier revision", first + "more objects\nstartxref\n200\n%%EOF\n",
         int64_t(first.size()), 2},
        {"an earlier revision ending in the number", first + "5 more", int64_t(first.size()) - 7,
         2},
        {"an end past the file", body + "startxref\n77\n%%EOF\n", 2100, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string answers[2];
        int32_t reads[2] = {};
        for (const bool fromTail : {false, true}) {
            GAPDFFile::SetStartXRefNumberFromTail(fromTail);
            APDFFileCountingFile file(c.bytes);
            const int64_t end = c.end < 0 ? file.GetSize() : c.end;
            int64_t value = 0;
            const int32_t error = APDFFileErrorOf([&] { value = file.FindStartXRef(end); });
            answers[fromTail] = std::to_string(error) + " " + std::to_string(value) + " at " +
                                std::to_string(file.GetPosition());
            reads[fromTail] = file.mReads;
        }
        GAPDFFile::SetStartXRefNumberFromTail(true);
        EXPECT_EQ(answers[1], answers[0]);
        EXPECT_EQ(reads[1], c.reads);
    }
}
