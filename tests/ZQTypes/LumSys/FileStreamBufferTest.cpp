#include "ZQTypes/LumSys/FileStreamBuffer.h"
#include "ZQTypes/LumSys/FileIO.h"
#include "ZQTypes/LumSys/FileInStream.h"

#include "tests/ZQTypes/LumSys/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

using LumSys::FileInStream;
using LumSys::FileIO;
using LumSys::FileSpec;
using LumSys::FileStreamBuffer;
using lumsystest::ScratchFolder;

namespace {

constexpr int kEof = std::char_traits<char>::eof();

std::size_t OpenDescriptors() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

class LumSysFileStream : public ::testing::Test {
protected:
    FileSpec Spec(const std::string& inner) const { return FileSpec(scratch.WidePath(inner)); }
    ScratchFolder scratch;
};

} // namespace

TEST_F(LumSysFileStream, MissingFileIsCreatedAndReadsAsEmpty) {
    FileInStream in(Spec("new.txt"), FileIO::kRead);
    EXPECT_TRUE(scratch.Exists("new.txt"));
    EXPECT_EQ(in.get(), kEof);
    EXPECT_TRUE(in.eof());

    // Nothing can be opened in a folder that is not there; the stream just reads nothing.
    FileInStream nowhere(Spec("none/new.txt"), FileIO::kRead);
    EXPECT_EQ(nowhere.get(), kEof);
    EXPECT_FALSE(scratch.Exists("none"));
}

TEST_F(LumSysFileStream, PeekDoesNotConsume) {
    scratch.MakeFile("f.txt", "ab");
    FileInStream in(Spec("f.txt"), FileIO::kRead);
    EXPECT_EQ(in.peek(), 'a');
    EXPECT_EQ(in.get(), 'a');
    EXPECT_EQ(in.peek(), 'b');
    EXPECT_EQ(in.get(), 'b');
    EXPECT_EQ(in.peek(), kEof);
    in.clear();
    EXPECT_EQ(in.peek(), kEof);
    in.clear();
    EXPECT_EQ(in.tellg(), 2);
}

TEST_F(LumSysFileStream, SeeksOnATenByteFile) {
    scratch.MakeFile("f.txt", "0123456789");
    struct Case {
        const char* label;
        std::streamoff offset;
        std::ios_base::seekdir direction;
        std::streamoff position;
    };
    const Case cases[] = {
        {"3 back from the end", -3, std::ios_base::end, 7},
        {"the end", 0, std::ios_base::end, 10},
        {"absolute 4", 4, std::ios_base::beg, 4},
        {"before the start from the end", -20, std::ios_base::end, 0},
        {"relative", 2, std::ios_base::cur, 2},
    };
    FileInStream in(Spec("f.txt"), FileIO::kRead);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        in.clear();
        in.seekg(c.offset, c.direction);
        EXPECT_EQ(static_cast<std::streamoff>(in.tellg()), c.position);
    }
    in.seekg(4);
    EXPECT_EQ(in.tellg(), 4);
    EXPECT_EQ(in.get(), '4');
    EXPECT_EQ(in.rdbuf()->in_avail(), 5);
    in.seekg(0, std::ios_base::end);
    EXPECT_EQ(in.rdbuf()->in_avail(), -1);
    in.seekg(-1, std::ios_base::beg);
    EXPECT_TRUE(in.fail()) << "a position before the start is refused";
}

TEST_F(LumSysFileStream, FirstLineOfAtMost127Characters) {
    struct Case {
        const char* label;
        std::string content;
        std::string line;
    };
    const Case cases[] = {
        {"unix line end", "22.1.0 - Build 158\nsecond\n", "22.1.0 - Build 158"},
        {"no line end", "only", "only"},
        {"empty", "", ""},
        {"cut at 127", std::string(300, 'v') + "\n", std::string(127, 'v')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        scratch.MakeFile("Version.txt", c.content);
        FileInStream in(Spec("Version.txt"), FileIO::kRead);
        char line[128] = {};
        in.getline(line, sizeof line);
        EXPECT_EQ(std::string(line), c.line);
    }
    scratch.MakeFile("Version.txt", "a\r\nb");
    FileInStream in(Spec("Version.txt"), FileIO::kRead);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "a\r");
}

TEST_F(LumSysFileStream, WrittenBytesWaitForTheBufferToGo) {
    scratch.MakeFile("out.txt", "old content");
    {
        auto* buffer = new FileStreamBuffer(new FileIO(Spec("out.txt")), true);
        std::ostream out(buffer);
        ASSERT_TRUE(buffer->OpenFile(FileIO::kWrite));
        out << "hello" << 42;
        out.put('!');
        out.flush();
        EXPECT_EQ(scratch.Read("out.txt"), "") << "a flush request writes nothing out";
        delete buffer;
    }
    EXPECT_EQ(scratch.Read("out.txt"), "hello42!");

    // Destroying the stream closes the file.
    scratch.MakeFile("in.txt", "x");
    const std::size_t before = OpenDescriptors();
    auto* in = new FileInStream(Spec("in.txt"), FileIO::kRead);
    EXPECT_EQ(in->get(), 'x');
    EXPECT_EQ(OpenDescriptors(), before + 1);
    delete in;
    EXPECT_EQ(OpenDescriptors(), before);
}
