/*
 * Tests a temporary file that is read and written in pages of fixed size, with changed pages held
 * in memory until a flush or a low-memory signal writes them out. The tests put known bytes on
 * disk, work through the page calls, and then read the path with a plain stream to see what was
 * really written. Counts of held and changed pages show what the cache keeps in between. The file
 * object deletes its path when it is destroyed, so the disk is examined while the object is still
 * alive.
 */
#include "pdf/native/GANativePDFTempFile.h"

#include "core/containers/GEmptyMessage.h"
#include "core/containers/GSignal.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GFileTypeTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

constexpr int32_t kPage = GANativePDFTempFile::kPageSize;

std::string ANativePDFTempFileNativePath(const GPathName& path) {
    return GString::ToStdString(path.GetPathString(), GUtf8EncodingGet());
}

// Goes round the page cache, so changes that are only held in memory do not show here.
std::string ANativePDFTempFileReadWhole(const GPathName& path) {
    std::ifstream in(ANativePDFTempFileNativePath(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content and closes the stream within the statement, so the bytes are in place
// before a test opens the path by pages.
void WriteWhole(const GPathName& path, const std::string& bytes) {
    std::ofstream(ANativePDFTempFileNativePath(path), std::ios::binary) << bytes;
}

GBuffer ANativePDFTempFileBytes(const std::string& text) {
    return GBuffer(text.data(), int32_t(text.size()));
}

// A page's worth of one repeated letter.
std::string ANativePDFTempFilePage(char letter) {
    return std::string(size_t(kPage), letter);
}

class GANativePDFTempFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        mPath = GANativePDFTempFile::CreateUniqueFile(GString("Osv_xRefUpdate_XXXXX"), nullptr);
    }
    // A test that opened mPath by pages has already deleted it by now, so the file may be gone;
    // hence the call that does not throw.
    void TearDown() override { mPath.DeleteFileNoThrow(); }

    GPathName mPath;
};

TEST_F(GANativePDFTempFileTest, UniqueFilesArePrivateAndRandomlyNamed) {
    const GPathName second =
        GANativePDFTempFile::CreateUniqueFile(GString("Osv_NewDoc_XXXXX"), FindFileType(9));
    struct stat info;
    ASSERT_EQ(stat(ANativePDFTempFileNativePath(second).c_str(), &info), 0);
    // Read and write for the owner and nothing for anyone else.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 0);
    const std::string name = ANativePDFTempFileNativePath(second.GetFileName());
    // 11 letters of prefix, 5 random ones and 4 for ".tmp" make 20; the checks below cut the name
    // at 11 and 16.
    ASSERT_EQ(name.size(), std::string("Osv_NewDoc_XXXXX.tmp").size());
    EXPECT_EQ(name.substr(0, 11), "Osv_NewDoc_");
    EXPECT_NE(name.substr(11, 5), "XXXXX");
    EXPECT_EQ(name.substr(16), ".tmp");
    // The folder is the private temporary folder, closed to others.
    ASSERT_EQ(stat(ANativePDFTempFileNativePath(second.GetParent()).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0077, 0u);
    EXPECT_NE(second, mPath);
    // No page file object owns this path and TearDown knows only mPath, so the test deletes it
    // itself.
    second.DeleteFileNoThrow();
}

TEST_F(GANativePDFTempFileTest, PartialWriteKeepsTheRestOfThePage) {
    WriteWhole(mPath, ANativePDFTempFilePage('a') + ANativePDFTempFilePage('b'));
    {
        GANativePDFTempFile file(mPath);
        file.WritePage(1, GBuffer("0123456789"), 100);
        GBuffer out;
        // Read before the flush, so the held change must show. Bytes 95 to 114 are five old ones,
        // the ten digits at 100 to 109, and five old ones again.
        ASSERT_TRUE(file.ReadPage(1, out, 95, 20));
        EXPECT_EQ(GBuffer::ToStdString(out), "bbbbb0123456789bbbbb");
        file.Flush();
        // Flushing also lets go of the pages, not just of their changed state.
        EXPECT_EQ(file.GetHeldPageCount(), 0);
        const std::string bytes = ANativePDFTempFileReadWhole(mPath);
        EXPECT_EQ(bytes, ANativePDFTempFilePage('a') +
                             ANativePDFTempFilePage('b').replace(100, 10, "0123456789"));
    }
    // The destructor deletes the file.
    EXPECT_FALSE(mPath.IsFileNoThrow());
}

TEST_F(GANativePDFTempFileTest, FlushWritesRunsInOrderAndPastTheEnd) {
    GANativePDFTempFile file(mPath);
    // Written out of order on purpose: 3, 4 and 5 form one run and 9 stands alone. Each page is
    // filled with its own digit, so a page written to the wrong place shows.
    for (int32_t page : {9, 4, 3, 5})
        file.WritePage(page, ANativePDFTempFileBytes(ANativePDFTempFilePage(char('0' + page))), 0);
    EXPECT_EQ(file.GetDirtyPageCount(), 4);
    file.Flush();
    const std::string bytes = ANativePDFTempFileReadWhole(mPath);
    // The file began empty and page 9 is the highest written, so it ends after 9 + 1 pages.
    ASSERT_EQ(bytes.size(), size_t(10 * kPage));
    EXPECT_EQ(bytes.substr(3 * kPage, 3 * kPage), ANativePDFTempFilePage('3') +
                                                      ANativePDFTempFilePage('4') +
                                                      ANativePDFTempFilePage('5'));
    EXPECT_EQ(bytes.substr(9 * kPage), ANativePDFTempFilePage('9'));
    // The gap the runs left reads as zeros and is not a page of ours.
    EXPECT_EQ(bytes.substr(6 * kPage, kPage), std::string(size_t(kPage), '\0'));
}

TEST_F(GANativePDFTempFileTest, ReadingBeyondTheEndFails) {
    WriteWhole(mPath, ANativePDFTempFilePage('a') + "short");
    GANativePDFTempFile file(mPath);
    GBuffer out("untouched");
    // Page 1 has only the five bytes of "short" on disk. A page that is not there in full counts
    // as missing, even though the range asked for is present.
    EXPECT_FALSE(file.ReadPage(1, out, 0, 5));
    EXPECT_FALSE(file.ReadPage(7, out, 0, 5));
    EXPECT_EQ(GBuffer::ToStdString(out), "untouched");
    EXPECT_EQ(file.GetHeldPageCount(), 0);
    // Ranges past the page's end are cut, not read from elsewhere.
    ASSERT_TRUE(file.ReadPage(0, out, kPage - 2, 10));
    EXPECT_EQ(GBuffer::ToStdString(out), "aa");
    // An offset past the page's end is no failure, unlike a page past the file's end: the call
    // succeeds and empties the buffer.
    ASSERT_TRUE(file.ReadPage(0, out, kPage + 5, 10));
    EXPECT_TRUE(out.IsEmpty());
}

TEST_F(GANativePDFTempFileTest, DroppedPagesAreNotWritten) {
    WriteWhole(mPath, ANativePDFTempFilePage('a'));
    GANativePDFTempFile file(mPath);
    file.WritePage(0, GBuffer("zz"), 0);
    // Throws away the held change, so the flush that follows has nothing to write for this page.
    file.DropPage(0);
    file.Flush();
    EXPECT_EQ(ANativePDFTempFileReadWhole(mPath), ANativePDFTempFilePage('a'));
}

TEST_F(GANativePDFTempFileTest, WritesOutsideThePageAreRefused) {
    GANativePDFTempFile file(mPath);
    // Two bytes from the last offset would run one byte into the next page. A write is refused
    // here, where a read would be cut short.
    EXPECT_THROW(file.WritePage(0, GBuffer("xy"), kPage - 1), GException);
    EXPECT_THROW(file.WritePage(0, GBuffer("x"), -1), GException);
    EXPECT_THROW(file.WritePage(-1, GBuffer("x"), 0), GException);
    EXPECT_EQ(file.GetHeldPageCount(), 0);
}

TEST_F(GANativePDFTempFileTest, LowMemoryEmptiesTheCache) {
    WriteWhole(mPath, ANativePDFTempFilePage('a') + ANativePDFTempFilePage('b'));
    GANativePDFTempFile file(mPath);
    GBuffer out;
    ASSERT_TRUE(file.ReadPage(0, out, 0, 1));
    // Together with the read above this leaves one unchanged page, one changed page and one new
    // page past the end of the file.
    file.WritePage(1, GBuffer("B"), 0);
    file.WritePage(2, GBuffer("C"), 0);
    ASSERT_EQ(file.GetHeldPageCount(), 3);
    // Nothing is called on the file itself: it has to hear the signal on its own, and its work
    // must be done when Send returns, since the checks follow at once.
    GSignal<GEmptyMessage>::Get(GANativePDFTempFile::kLowMemorySignal)->Send(GEmptyMessage());
    EXPECT_EQ(file.GetHeldPageCount(), 0);
    const std::string bytes = ANativePDFTempFileReadWhole(mPath);
    // One byte was written to page 2, yet the whole page goes to disk, so the file is exactly
    // three pages long.
    ASSERT_EQ(bytes.size(), size_t(3 * kPage));
    EXPECT_EQ(bytes[size_t(kPage)], 'B');
    EXPECT_EQ(bytes[size_t(kPage) + 1], 'b');
    EXPECT_EQ(bytes[size_t(2 * kPage)], 'C');
}

} // namespace
