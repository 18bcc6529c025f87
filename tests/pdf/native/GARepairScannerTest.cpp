#include "pdf/native/GARepairScanner.h"

#include "pdf/objects/GAException.h"

#include "tests/pdf/native/MemoryPDFFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

struct Found {
    int32_t mCode;
    int64_t mOffset;
    int64_t mNumber;
    int32_t mGeneration;

    bool operator==(const Found& other) const {
        return mCode == other.mCode && mOffset == other.mOffset && mNumber == other.mNumber &&
               mGeneration == other.mGeneration;
    }
};

std::ostream& operator<<(std::ostream& out, const Found& found) {
    return out << "{" << found.mCode << " @" << found.mOffset << " " << found.mNumber << " "
               << found.mGeneration << "}";
}

// Every match up to the end of the file; the end itself is not listed.
std::vector<Found> ScanAll(GAPDFFile& file) {
    GARepairScanner scanner(&file);
    std::vector<Found> found;
    for (int guard = 0; guard < 100000; ++guard) {
        GARepairScanner::Match match;
        const int32_t code = scanner.NextToken(match);
        if (code == GARepairScanner::kEndOfFile)
            return found;
        found.push_back({code, match.mOffset, match.mNumber, match.mGeneration});
    }
    ADD_FAILURE() << "the scan does not end";
    return found;
}

constexpr int32_t kObj = GARepairScanner::kObjectHeader;
constexpr int32_t kXRef = GARepairScanner::kXRef;
constexpr int32_t kTrailer = GARepairScanner::kTrailer;
constexpr int32_t kStartXRef = GARepairScanner::kStartXRef;

} // namespace

TEST(GARepairScannerTest, ReportsLandmarksInFileOrder) {
    const struct {
        const char* name;
        std::string bytes;
        std::vector<Found> expected;
    } cases[] = {
        {"whole small file",
         "%PDF-1.4\n1 0 obj\n<<>>\nendobj\nxref\n0 2\ntrailer\n<<>>\nstartxref\n27\n%%EOF",
         {{kObj, 9, 1, 0}, {kXRef, 29, 0, 0}, {kTrailer, 38, 0, 0}, {kStartXRef, 51, 27, 0}}},
        {"junk on the header's line", "%PDF-1.4\ngarbage12 3 obj", {{kObj, 16, 12, 3}}},
        {"header split by several blanks", "%PDF-1.4\n7\r\n\t0 \x00obj<<"s, {{kObj, 9, 7, 0}}},
        {"the whole number, not its tail", "%PDF-1.4\n123 0 obj ", {{kObj, 9, 123, 0}}},
        {"false start before a header", "%PDF-1.4\n3 12 0 obj", {{kObj, 11, 12, 0}}},
        {"fraction of a real", "%PDF-1.4\n1.5 0 obj", {}},
        {"keyword inside a name", "%PDF-1.4\n/xref 0 1 /Ref12 0 obj /trailer", {}},
        {"obj glued to a word", "%PDF-1.4\n12 0 objx", {}},
        {"endobj is no header", "%PDF-1.4\n(x) endobj", {}},
        {"xref without a subsection", "%PDF-1.4\nxref\ntrailer", {{kTrailer, 14, 0, 0}}},
        {"startxref without a number", "%PDF-1.4\nstartxref\n%%EOF", {}},
        {"keyword glued to a word", "%PDF-1.4\nmytrailer notxref 0 1", {}},
        {"too many digits", "%PDF-1.4\n1234567890123456789012 0 obj", {}},
        {"truncated header", "%PDF-1.4\n12 0 ob", {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        repairtest::MemoryPDFFile file(test.bytes);
        EXPECT_EQ(ScanAll(file), test.expected);
    }
}

TEST(GARepairScannerTest, FindsMatchesAcrossWindowBoundaries) {
    // Headers that start just before the end of the first window, and one far behind it.
    const int64_t window = GAFileWindow::kWindowSize;
    for (const int64_t start : {window - 1, window - 5, window + 3}) {
        SCOPED_TRACE(start);
        std::string bytes = "%PDF-1.7\n";
        bytes.resize(static_cast<size_t>(start), ' ');
        bytes += "42 7 obj\nstartxref\n99";
        repairtest::MemoryPDFFile file(bytes);
        const std::vector<Found> expected = {{kObj, start, 42, 7}, {kStartXRef, start + 9, 99, 0}};
        EXPECT_EQ(ScanAll(file), expected);
    }
}

TEST(GARepairScannerTest, SeekMovesTheScanForwardAndBack) {
    repairtest::MemoryPDFFile file("%PDF-1.4\n1 0 obj (2 0 obj) endobj\n3 0 obj");
    GARepairScanner scanner(&file);
    GARepairScanner::Match match;
    ASSERT_EQ(scanner.NextToken(match), kObj);
    EXPECT_EQ(scanner.GetPosition(), 16);
    // Skipping the object's value passes over the header inside the string.
    scanner.Seek(33);
    ASSERT_EQ(scanner.NextToken(match), kObj);
    EXPECT_EQ(match.mNumber, 3);
    scanner.Seek(17);
    ASSERT_EQ(scanner.NextToken(match), kObj);
    EXPECT_EQ(match.mNumber, 2);
}

TEST(GARepairScannerTest, BlankFilesEndAtOnce) {
    for (const char* bytes : {"%PDF-", "%PDF-1.4\n\n\n"}) {
        SCOPED_TRACE(bytes);
        repairtest::MemoryPDFFile file(bytes);
        EXPECT_TRUE(ScanAll(file).empty());
    }
}

TEST(GARepairScannerTest, FileWithoutHeaderIsRefused) {
    repairtest::MemoryPDFFile file("1 0 obj null endobj");
    try {
        GARepairScanner scanner(&file);
        FAIL() << "a file without header was scanned";
    } catch (const GAException& e) {
        EXPECT_EQ(e.GetErrorId(), 1000120);
    }
}

TEST(GARepairScannerTest, OffsetsAreAbsoluteAfterLeadingJunk) {
    repairtest::MemoryPDFFile file("junk\n%PDF-1.4\n4 0 obj");
    const std::vector<Found> expected = {{kObj, 14, 4, 0}};
    EXPECT_EQ(ScanAll(file), expected);
}
