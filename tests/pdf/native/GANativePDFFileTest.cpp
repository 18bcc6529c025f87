/*
 * Tests a document file class that reads at its own position, hands out streams with positions of
 * their own and can write to itself, using small scratch files on disk. Two static switches choose
 * how the reading is done, and a scope object sets them for one stretch of a test. A transcript
 * function runs a fixed sequence of reads, outside changes and a write and joins the answers into
 * one string, so two ways of reading are compared by comparing strings. The tests make the scope
 * before they open the file, so that the opening too falls under the chosen way.
 */
#include "pdf/native/GANativePDFFile.h"

#include "core/platform/posix/PPosixFileImp.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"

#include "tests/core/platform/posix/OpenDescriptors.h"
#include "tests/core/platform/posix/ThreadReadCalls.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// A scratch file in the test's temporary folder, removed at the end.
class ANativePDFFileScratchFile {
public:
    // The process id keeps test programs running side by side apart and the counter keeps the
    // files of one process apart: in process 812 the first two names end in 812-0.pdf and
    // 812-1.pdf.
    explicit ANativePDFFileScratchFile(const std::string& bytes) {
        const char* folder = std::getenv("TMPDIR");
        mPath = std::string(folder != nullptr ? folder : "/tmp") + "/pdffile-" +
                std::to_string(::getpid()) + "-" + std::to_string(sCounter++) + ".pdf";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // it, so the bytes are on disk before a test opens the path.
        std::ofstream(mPath, std::ios::binary) << bytes;
    }
    ~ANativePDFFileScratchFile() { std::remove(mPath.c_str()); }
    const std::string& Path() const { return mPath; }
    // Reads the path through a stream of its own, not through the class under test, so it shows
    // what reached the disk.
    std::string Contents() const {
        std::ifstream in(mPath, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

private:
    static int sCounter;
    std::string mPath;
};
int ANativePDFFileScratchFile::sCounter = 0;

// The ways a document file may be read: one descriptor or two, short reads asked on or not.
struct ANativePDFFileWay {
    const char* name;
    bool oneDescriptor;
    bool stopAtStoredSize;
};
// The order matters: tests below take entry 3 as the reference and entry 0 as its opposite by
// index.
constexpr ANativePDFFileWay kANativePDFFileWays[] = {
    {"one descriptor, stopping at the size", true, true},
    {"one descriptor, asking on", true, false},
    {"two descriptors, stopping at the size", false, true},
    {"two descriptors, asking on (the way before)", false, false},
};

// Sets both switches for the life of the object. The destructor puts both back to true rather than
// to what they were before, so scopes must not be nested: the inner one would end the outer one's
// choice early.
class ANativePDFFileWayScope {
public:
    explicit ANativePDFFileWayScope(const ANativePDFFileWay& way) {
        GANativePDFFile::SetOneDescriptor(way.oneDescriptor);
        PPosixFileImp::SetStopAtStoredSize(way.stopAtStoredSize);
    }
    ~ANativePDFFileWayScope() {
        GANativePDFFile::SetOneDescriptor(true);
        PPosixFileImp::SetStopAtStoredSize(true);
    }
};

// The buffer comes in by reference, so a call that reads into it in the first argument has filled
// it before this body looks at it. The count stands beside the bytes because an end of file and an
// empty answer could otherwise look alike.
std::string ANativePDFFileText(int32_t got, const GBuffer& bytes) {
    return std::to_string(got) + ":" + GBuffer::ToStdString(bytes) + "|";
}

// What a document's load does with its file, and what a file that changes under it gives:
// every answer written down in order.
std::string ANativePDFFileTranscript(const ANativePDFFileWay& way) {
    // Declared before the file and its streams, so it is destroyed after them and they run under
    // one setting throughout.
    const ANativePDFFileWayScope scope(way);
    ANativePDFFileScratchFile scratch("junk\n%PDF-1.4\n1 0 obj 7 endobj\nstartxref\n5\n%%EOF\n");
    std::string out;
    GBuffer bytes;
    GANativePDFFile file(scratch.Path().c_str());
    out += std::to_string(file.IsFolder()) + std::to_string(file.GetSize()) + "|";
    out += std::to_string(file.GetHeaderOffset()) + "|";
    out += std::to_string(file.FindStartXRef(file.GetSize())) + "|";
    out += std::to_string(file.FindTrailer(file.GetSize())) + "|";
    std::unique_ptr<GInStream> stream(file.NewStreamAt(5));
    out += ANativePDFFileText(stream->Read(bytes, 8), bytes);
    file.SetPosition(14);
    out += ANativePDFFileText(file.Read(bytes, 5), bytes);
    out += ANativePDFFileText(stream->Read(bytes, 100), bytes);
    out += ANativePDFFileText(stream->Read(bytes, 100), bytes);
    out += ANativePDFFileText(file.Read(bytes, 3), bytes) + std::to_string(file.GetPosition());
    // Far past the 49 bytes of the scratch file, so the next read starts beyond the end.
    file.SetPosition(1000);
    out += ANativePDFFileText(file.Read(bytes, 3), bytes);
    // Grown after the size was seen: the file keeps its size, a stream reads on.
    std::ofstream(scratch.Path(), std::ios::binary | std::ios::app) << "more";
    file.SetPosition(file.GetSize() - 2);
    out += ANativePDFFileText(file.Read(bytes, 10), bytes);
    // Made after the append and started at the same offset as the file's own read above, so the
    // transcript holds both views of the grown file.
    std::unique_ptr<GInStream> tail(file.NewStreamAt(file.GetSize() - 2));
    out += ANativePDFFileText(tail->Read(bytes, 10), bytes);
    // Shrunk: what is left, and nothing past it.
    ::truncate(scratch.Path().c_str(), 8);
    file.SetPosition(6);
    out += ANativePDFFileText(file.Read(bytes, 10), bytes);
    out += ANativePDFFileText(file.Read(bytes, 10), bytes);
    std::unique_ptr<GInStream> cut(file.NewStreamAt(4));
    out += ANativePDFFileText(cut->Read(bytes, 10), bytes);
    // Written: the file reopens for writing and reads what it wrote.
    file.SetPosition(2);
    out += std::to_string(file.Write(GBuffer("ab"))) + "|";
    file.SetPosition(0);
    out += ANativePDFFileText(file.Read(bytes, 6), bytes);
    std::unique_ptr<GInStream> after(file.NewStreamAt(0));
    out += ANativePDFFileText(after->Read(bytes, 100), bytes);
    return out;
}

} // namespace

TEST(GANativePDFFileTest, ReadsAtItsPositionAndStreamsKeepTheirOwn) {
    ANativePDFFileScratchFile scratch("%PDF-1.4\nstartxref\n42\n%%EOF\n");
    GANativePDFFile file(scratch.Path().c_str());
    // 9 bytes of header line, 10 of startxref, 3 of the number and 6 of the end marker make 28.
    EXPECT_EQ(28, file.GetSize());
    EXPECT_EQ(0, file.GetHeaderOffset());
    EXPECT_EQ(42, file.FindStartXRef(file.GetSize()));

    GBuffer bytes;
    // Asking for zero bytes answers -1, the same as a read at the end, so a caller cannot tell the
    // two apart by the result.
    EXPECT_EQ(-1, file.Read(bytes, 0));
    EXPECT_TRUE(bytes.IsEmpty());

    // Offset 9 is the first byte after the header line, where the word startxref begins.
    std::unique_ptr<GInStream> stream(file.NewStreamAt(9));
    EXPECT_TRUE(file.SetPosition(1));
    EXPECT_EQ(3, file.Read(bytes, 3));
    EXPECT_EQ("PDF", GBuffer::ToStdString(bytes));
    EXPECT_EQ(9, stream->Read(bytes, 9));
    EXPECT_EQ("startxref", GBuffer::ToStdString(bytes));
    // The file read bytes 1 to 3 before the stream moved from 9 to 18, so it must go on at byte 4
    // and give "-1".
    EXPECT_EQ(2, file.Read(bytes, 2)) << "the stream did not move the file";
    EXPECT_EQ("-1", GBuffer::ToStdString(bytes));
    // Two bytes are left from 26 to 28; the request for 1000 is cut to them and the next read
    // finds the end.
    file.SetPosition(26);
    EXPECT_EQ(2, file.Read(bytes, 1000)) << "a read ends at the end of the file";
    EXPECT_EQ(-1, file.Read(bytes, 10));
}

TEST(GANativePDFFileTest, PositionChangesWaitForTheNextTransfer) {
    ANativePDFFileScratchFile scratch("0123456789");
    GANativePDFFile file(scratch.Path().c_str());
    EXPECT_TRUE(file.SetPosition(0));
    EXPECT_FALSE(file.IsSeekPending()) << "already there";
    EXPECT_TRUE(file.SetPosition(4));
    EXPECT_TRUE(file.IsSeekPending());
    GBuffer bytes;
    // The read carries out the waiting move to 4 and then takes two bytes, which leaves the
    // position at 6.
    file.Read(bytes, 2);
    EXPECT_FALSE(file.IsSeekPending());
    EXPECT_EQ(6, file.GetPosition());
}

TEST(GANativePDFFileTest, FirstWriteReopensForWriting) {
    ANativePDFFileScratchFile scratch("0123456789");
    {
        GANativePDFFile file(scratch.Path().c_str());
        EXPECT_EQ(-1, file.Write(GBuffer()));
        file.SetPosition(3);
        // Replaces the digits 3 and 4 in place; nothing is inserted, so the length stays 10 and
        // reading three bytes from 3 gives "ab5".
        EXPECT_EQ(2, file.Write(GBuffer("ab")));
        file.SetPosition(3);
        GBuffer bytes;
        file.Read(bytes, 3);
        EXPECT_EQ("ab5", GBuffer::ToStdString(bytes));
    }
    // Checked after the inner block has destroyed the file object, so the contents are those left
    // once it is closed.
    EXPECT_EQ("012ab56789", scratch.Contents());
}

TEST(GANativePDFFileTest, MissingFileThrows) {
    EXPECT_THROW(GANativePDFFile("/nonexistent-folder/missing.pdf"), GException);
}

TEST(GANativePDFFileTest, EveryWayOfReadingAnswersAlike) {
    // The transcript writes to its file, so each run makes a fresh one. The loop also runs this
    // reference way a second time, which shows that the transcript is repeatable.
    const std::string before = ANativePDFFileTranscript(kANativePDFFileWays[3]);
    // Folder flag 0 followed by size 49. This guards against two transcripts that agree only
    // because both went wrong at the start.
    EXPECT_EQ(before.substr(0, 3), "049");
    for (const ANativePDFFileWay& way : kANativePDFFileWays) {
        SCOPED_TRACE(way.name);
        EXPECT_EQ(ANativePDFFileTranscript(way), before);
    }
}

// Reading a small file through to its end: one descriptor for the file and its streams, and no
// call that only finds the end the file's size already told.
TEST(GANativePDFFileTest, AReadFileOpensOnceAndKnowsItsEnd) {
    ANativePDFFileScratchFile scratch("%PDF-1.4\nstartxref\n42\n%%EOF\n");
    const struct {
        const ANativePDFFileWay& way;
        int descriptors;
        int64_t reads;
    } cases[] = {
        {kANativePDFFileWays[0], 1, 3},
        {kANativePDFFileWays[3], 2, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way.name);
        const ANativePDFFileWayScope scope(c.way);
        // Taken just before the file opens, so descriptors the test program already holds drop out
        // of the difference.
        const int idle = procfd::OpenDescriptorCount();
        GANativePDFFile file(scratch.Path().c_str());
        EXPECT_EQ(procfd::OpenDescriptorCount() - idle, c.descriptors);
        // Only the calls made inside this function count; opening the file happened before it. The
        // stream covers bytes 9 to 28, hence 19, and the read after that must report the end.
        const int64_t reads = threadio::ReadCallsOf([&] {
            EXPECT_EQ(42, file.FindStartXRef(file.GetSize()));
            GBuffer bytes;
            std::unique_ptr<GInStream> stream(file.NewStreamAt(9));
            EXPECT_EQ(19, stream->Read(bytes, 100));
            EXPECT_EQ(-1, stream->Read(bytes, 100));
        });
        // A negative count is no measurement, so the comparison is left out then.
        if (reads >= 0)
            EXPECT_EQ(reads, c.reads);
    }
}

// Bytes the file appends to itself are read back by the file and by a stream made afterwards
// past the old end, whichever way it reads.
TEST(GANativePDFFileTest, WhatTheFileAppendsIsReadBack) {
    for (const ANativePDFFileWay& way : kANativePDFFileWays) {
        SCOPED_TRACE(way.name);
        const ANativePDFFileWayScope scope(way);
        ANativePDFFileScratchFile scratch("0123456789");
        GANativePDFFile file(scratch.Path().c_str());
        GBuffer bytes;
        // Made while the file has 10 bytes. Its read at the end of the test must still reach the
        // appended ones: 13 - 8 = 5 bytes.
        std::unique_ptr<GInStream> before(file.NewStreamAt(8));
        EXPECT_EQ(10, file.GetSize());
        // Position 10 equals the size, so the write overwrites nothing and the size grows by its
        // three bytes to 13.
        file.SetPosition(10);
        EXPECT_EQ(3, file.Write(GBuffer("abc")));
        EXPECT_EQ(13, file.GetSize());
        file.SetPosition(9);
        EXPECT_EQ(4, file.Read(bytes, 100));
        EXPECT_EQ("9abc", GBuffer::ToStdString(bytes));
        std::unique_ptr<GInStream> after(file.NewStreamAt(11));
        EXPECT_EQ(2, after->Read(bytes, 100));
        EXPECT_EQ("bc", GBuffer::ToStdString(bytes));
        EXPECT_EQ(5, before->Read(bytes, 100));
        EXPECT_EQ("89abc", GBuffer::ToStdString(bytes));
    }
}
