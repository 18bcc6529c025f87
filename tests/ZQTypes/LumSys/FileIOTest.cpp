/*
 * Tests FileIO on real files in a scratch folder, comparing what the object reports with what a
 * separate read of the file finds. Since writes may wait in a buffer or with a worker, many checks
 * read the file only after Close, and the buffer tests read it before as well. Seeking counts from
 * the start for whence 0, back from the end for 1, and from the current position for 2.
 */
#include "ZQTypes/LumSys/FileIO.h"
#include "ZQTypes/LumSys/FileSpecFunctions.h"

#include "tests/ZQTypes/LumSys/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

using LumSys::FileIO;
using LumSys::FileSpec;
using LumSys::FileSpecFunctions;
using lumsystest::ScratchFolder;

namespace {

// Each test gets its own scratch folder, so reused names such as f.bin do not meet.
class LumSysFileIO : public ::testing::Test {
protected:
    FileSpec Spec(const std::string& inner) const { return FileSpec(scratch.WidePath(inner)); }
    ScratchFolder scratch;
};

} // namespace

TEST_F(LumSysFileIO, OpenNeverCreatesAFile) {
    FileIO missing(Spec("new.bin"));
    // Even the write mode needs an existing file; CreateEmptyFile is the way to make one.
    EXPECT_FALSE(missing.Open(FileIO::kWrite));
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_FALSE(scratch.Exists("new.bin"));

    FileSpecFunctions functions;
    EXPECT_TRUE(functions.CreateEmptyFile(Spec("new.bin")));
    EXPECT_EQ(functions.GetLastError(), 0);
    EXPECT_TRUE(scratch.Exists("new.bin"));
    EXPECT_EQ(scratch.Read("new.bin"), "");
    // The object whose open failed before can be used again once the file exists.
    EXPECT_TRUE(missing.Open(FileIO::kWrite));
    EXPECT_FALSE(missing.Open(FileIO::kWrite)) << "already open";

    EXPECT_FALSE(functions.CreateEmptyFile(Spec("new.bin")));
    EXPECT_EQ(functions.GetLastError(), FileSpecFunctions::kAlreadyExists);
    // The plain numbers 183 and 1616 are checked beside the constants, so changing a constant's
    // value fails the test.
    EXPECT_EQ(functions.GetLastError(), 183);
    EXPECT_FALSE(functions.CreateEmptyFile(FileSpec()));
    EXPECT_EQ(functions.GetLastError(), FileSpecFunctions::kUnspecified);
    EXPECT_EQ(functions.GetLastError(), 1616);

    FileIO unspecified{FileSpec()};
    EXPECT_FALSE(unspecified.Open(FileIO::kRead));
    FileIO refused(Spec("new.bin"));
    // The fourth argument chooses how the work is done, and 1 is not an accepted choice; likewise
    // 4 is not a mode. Both are refused although the file exists.
    EXPECT_FALSE(refused.Open(FileIO::kRead, FileIO::kBuffered, 0, 1)) << "worker option 1";
    EXPECT_FALSE(refused.Open(4)) << "no such mode";
}

TEST_F(LumSysFileIO, ModesDecideContentAndStart) {
    struct Case {
        const char* label;
        int mode;
        std::uint64_t sizeAfterOpen;
        std::uint64_t position;
        std::string written;
        std::string content;
    };
    const Case cases[] = {
        {"write empties the file", FileIO::kWrite, 0, 0, "ab", "ab"},
        {"read keeps it and writes nothing", FileIO::kRead, 10, 0, "ab", "0123456789"},
        {"update starts at 0", FileIO::kUpdate, 10, 0, "ab", "ab23456789"},
        {"append starts at the end", FileIO::kAppend, 10, 10, "ab", "0123456789ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from the same ten bytes, whatever the case before left behind.
        scratch.MakeFile("f.bin", "0123456789");
        FileIO io(Spec("f.bin"));
        ASSERT_TRUE(io.Open(c.mode));
        EXPECT_EQ(io.GetSize(), c.sizeAfterOpen);
        EXPECT_EQ(io.GetPosition(), c.position);
        const std::size_t accepted = io.Write(c.written.data(), c.written.size());
        // Writing in read mode is no error as such: it accepts 0 bytes and leaves the file alone.
        EXPECT_EQ(accepted, c.mode == FileIO::kRead ? 0u : c.written.size());
        EXPECT_TRUE(io.Close());
        // A second Close has nothing to close and says so.
        EXPECT_FALSE(io.Close());
        EXPECT_EQ(scratch.Read("f.bin"), c.content);
    }
}

TEST_F(LumSysFileIO, ReadsAndSeeks) {
    scratch.MakeFile("f.bin", "0123456789");
    FileIO io(Spec("f.bin"));
    ASSERT_TRUE(io.Open(FileIO::kRead));
    char buffer[16] = {};
    // Whence 1 counts back from the end: 10 - 4 = 6.
    ASSERT_TRUE(io.Seek(4, 1));
    EXPECT_EQ(io.GetPosition(), 6u);
    EXPECT_FALSE(io.IsAtEnd());
    // Ten bytes are asked for and four remain, so the read is short and stops at the end.
    EXPECT_EQ(io.Read(buffer, 10), 4u);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    EXPECT_EQ(io.GetPosition(), 10u);
    EXPECT_TRUE(io.IsAtEnd());
    // -1 lies outside the byte values, so the end cannot be mistaken for data.
    EXPECT_EQ(io.ReadByte(), -1);

    struct Seek {
        const char* label;
        std::int64_t offset;
        int whence;
        bool answer;
        std::uint64_t position;
    };
    // The rows run in order on one open file, so a relative seek starts where the row before
    // ended: 3, then 3 + 2 = 5. Going back 11 from the end stops at 0, but a relative -11 from 10
    // would give -1 and is refused, leaving the position at 10.
    const Seek seeks[] = {
        {"from the start", 3, 0, true, 3},
        {"relative", 2, 2, true, 5},
        {"back from the end", 1, 1, true, 9},
        {"back past the start goes to 0", 11, 1, true, 0},
        {"beyond the end stops there when reading", 110, 0, true, 10},
        {"relative beyond the end too", 50, 2, true, 10},
        {"before the start is refused", -11, 2, false, 10},
        {"negative absolute is refused", -1, 0, false, 10},
        {"no such whence", 0, 3, false, 10},
    };
    for (const Seek& s : seeks) {
        SCOPED_TRACE(s.label);
        EXPECT_EQ(io.Seek(s.offset, s.whence), s.answer);
        EXPECT_EQ(io.GetPosition(), s.position);
    }
    ASSERT_TRUE(io.Seek(7, 0));
    EXPECT_EQ(io.ReadByte(), '7');
    io.Close();
    // After Close, seeks and reads fail quietly, and position and size are 0, so a loop that runs
    // until IsAtEnd still ends.
    EXPECT_FALSE(io.Seek(0, 0));
    EXPECT_EQ(io.Read(buffer, 1), 0u);
    EXPECT_EQ(io.GetPosition(), 0u);
    EXPECT_EQ(io.GetSize(), 0u);
    EXPECT_TRUE(io.IsAtEnd());
}

TEST_F(LumSysFileIO, UpdateSeeksPastTheEnd) {
    scratch.MakeFile("f.bin", "0123456789");
    FileIO io(Spec("f.bin"));
    ASSERT_TRUE(io.Open(FileIO::kUpdate));
    // Unlike reading, updating may move past the end. The byte at offset 110 makes the file 111
    // bytes long, with the old ten untouched.
    ASSERT_TRUE(io.Seek(110, 0));
    EXPECT_EQ(io.GetPosition(), 110u);
    EXPECT_TRUE(io.WriteByte('z'));
    io.Close();
    const std::string content = scratch.Read("f.bin");
    ASSERT_EQ(content.size(), 111u);
    EXPECT_EQ(content.substr(0, 10), "0123456789");
    EXPECT_EQ(content.back(), 'z');
}

TEST_F(LumSysFileIO, SequentialOptionOnlyStaysWhereItIs) {
    scratch.MakeFile("f.bin", "0123456789");
    FileIO io(Spec("f.bin"));
    // The arguments are mode, option, buffer size and way of working; size 0 takes the option's
    // own default.
    ASSERT_TRUE(io.Open(FileIO::kRead, FileIO::kSequential, 0, FileIO::kSynchronous));
    char buffer[3];
    ASSERT_EQ(io.Read(buffer, 3), 3u);
    // After three bytes the position is 3, and going back or skipping ahead is refused. A seek
    // that lands on 3 again succeeds: absolute 3 or relative 0.
    EXPECT_FALSE(io.Seek(0, 0));
    EXPECT_FALSE(io.Seek(1, 2));
    EXPECT_EQ(io.GetPosition(), 3u);
    EXPECT_TRUE(io.Seek(3, 0));
    EXPECT_TRUE(io.Seek(0, 2));
    EXPECT_EQ(io.ReadByte(), '3');
}

// The buffer of each option is seen from outside: bytes reach the file only once it is full.
TEST_F(LumSysFileIO, BufferSizesOfTheOptions) {
    // onDisk is what the file holds before Close: the written bytes rounded down to whole buffers.
    // With 1000-byte buffers, 2500 bytes leave 2000 on disk and 500 waiting. The direct options
    // hold nothing back.
    struct Case {
        const char* label;
        int flags;
        std::uint64_t bufferSize;
        std::size_t written;
        std::size_t onDisk;
    };
    const Case cases[] = {
        {"any other option: 4 KiB", 0, 0, 5000, 4096},
        {"buffered: 64 KiB", FileIO::kBuffered, 0, 70000, 65536},
        {"sequential: 256 KiB", FileIO::kSequential, 0, 270000, 262144},
        {"given size", FileIO::kBuffered, 1000, 2500, 2000},
        {"direct", FileIO::kDirect, 0, 3000, 3000},
        {"direct, flushed", FileIO::kDirectFlushed, 0, 3000, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        scratch.MakeFile("f.bin", "");
        const std::string data(c.written, 'q');
        FileIO io(Spec("f.bin"));
        ASSERT_TRUE(io.Open(FileIO::kWrite, c.flags, c.bufferSize, FileIO::kSynchronous));
        EXPECT_EQ(io.Write(data.data(), data.size()), data.size());
        // The file is read while it is still open, so buffered bytes are missing here, though the
        // position already counts them.
        EXPECT_EQ(scratch.Read("f.bin").size(), c.onDisk);
        EXPECT_EQ(io.GetPosition(), c.written);
        io.Close();
        // Close writes the rest of the buffer out.
        EXPECT_EQ(scratch.Read("f.bin"), data);
    }
}

TEST_F(LumSysFileIO, BufferedBytesReachTheFileBeforeTheBufferMoves) {
    scratch.MakeFile("f.bin", "0123456789");
    FileIO io(Spec("f.bin"));
    // The 16-byte buffer covers the whole ten-byte file, so the two bytes written at 2 can stay in
    // memory.
    ASSERT_TRUE(io.Open(FileIO::kUpdate, 0, 16, FileIO::kSynchronous));
    ASSERT_TRUE(io.Seek(2, 0));
    EXPECT_EQ(io.Write("AB", 2), 2u);
    EXPECT_EQ(scratch.Read("f.bin"), "0123456789");
    // Offset 200 lies outside the buffered range, so the changed bytes must be written before the
    // buffer moves; otherwise "AB" would be lost.
    ASSERT_TRUE(io.Seek(200, 0));
    EXPECT_EQ(scratch.Read("f.bin"), "01AB456789");
    ASSERT_TRUE(io.Seek(0, 0));
    char buffer[10];
    EXPECT_EQ(io.Read(buffer, 10), 10u);
    EXPECT_EQ(std::string(buffer, 10), "01AB456789");
    io.Close();
}

TEST_F(LumSysFileIO, TruncateAtPosition) {
    scratch.MakeFile("f.bin", "0123456789");
    FileIO io(Spec("f.bin"));
    ASSERT_TRUE(io.Open(FileIO::kUpdate));
    ASSERT_TRUE(io.Seek(4, 0));
    // Cuts at the current position, here 4, and the file is already shorter before Close.
    EXPECT_TRUE(io.TruncateAtPosition());
    EXPECT_EQ(io.GetSize(), 4u);
    EXPECT_EQ(scratch.Read("f.bin"), "0123");
    io.Close();
    EXPECT_FALSE(io.TruncateAtPosition());
}

TEST_F(LumSysFileIO, WorkerWritesInTheOrderPosted) {
    scratch.MakeFile("f.bin", "");
    FileIO io(Spec("f.bin"));
    ASSERT_TRUE(io.Open(FileIO::kUpdate, 0, 0, FileIO::kWorker));
    const std::string first(100000, 'A');
    const std::string second = "BB";
    // With false as the last argument the write is only posted, and the full length is returned
    // without waiting for it.
    EXPECT_EQ(io.WriteDirect(first.data(), first.size(), false), first.size());
    io.SetPosition(2);
    // This overlaps the first write at offsets 2 and 3, so the final content shows the order: run
    // the other way round, the long write would cover "BB" with "A".
    EXPECT_EQ(io.WriteDirect(second.data(), second.size(), false), second.size());
    // A posted read answers at once with what the file can give.
    char head[4] = {};
    io.SetPosition(0);
    EXPECT_EQ(io.ReadDirect(head, 4, false), 0u) << "the size is the one read at open";
    // Close has to finish the posted writes first, as the file is compared right after it.
    EXPECT_TRUE(io.Close());
    std::string expected = first;
    expected.replace(2, 2, "BB");
    EXPECT_EQ(scratch.Read("f.bin"), expected);
}

// A buffer kept from an earlier open is not reused for a larger buffer size.
TEST_F(LumSysFileIO, ReopenWithLargerBuffer) {
    scratch.MakeFile("f.bin", "");
    FileIO io(Spec("f.bin"));
    ASSERT_TRUE(io.Open(FileIO::kWrite, 0, 0, FileIO::kSynchronous));
    io.Close();
    // The first open used the 4 KiB default and this one uses 256 KiB. The 200000 bytes fit the
    // new size but would run far past the end of the old buffer.
    ASSERT_TRUE(io.Open(FileIO::kWrite, FileIO::kSequential, 0, FileIO::kSynchronous));
    const std::string data(200000, 'w');
    EXPECT_EQ(io.Write(data.data(), data.size()), data.size());
    io.Close();
    EXPECT_EQ(scratch.Read("f.bin"), data);
}

// Only regular files open: a pipe in place of a file must not stall the open.
TEST_F(LumSysFileIO, OnlyRegularFilesOpen) {
    // Opening a pipe for reading normally blocks until a writer appears, and there is none here,
    // so a plain open would hang the test.
    ASSERT_EQ(mkfifo(scratch.Path("pipe").c_str(), 0600), 0);
    scratch.MakeFolder("folder");
    for (const char* inner : {"pipe", "folder"}) {
        SCOPED_TRACE(inner);
        FileIO io(Spec(inner));
        EXPECT_FALSE(io.Open(FileIO::kRead));
        EXPECT_FALSE(io.IsOpen());
    }
    scratch.MakeFile("f.bin", "x");
    FileIO huge(Spec("f.bin"));
    // A buffer of 2 to the power of 62 bytes cannot be had; the open must answer false instead of
    // letting an exception out.
    EXPECT_FALSE(huge.Open(FileIO::kRead, 0, std::uint64_t{1} << 62, FileIO::kSynchronous));
}
