// A stream is read whole from where it stands, whether its end can be sought (a file) or not.
#include "tests/FileBytes.h"
#include "tests/core/files/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace filebytestest {

// A stream buffer over bytes that cannot seek, as a pipe's.
class Unseekable : public std::streambuf {
public:
    explicit Unseekable(std::string bytes) : mBytes(std::move(bytes)) {
        setg(&mBytes[0], &mBytes[0], &mBytes[0] + mBytes.size());
    }

private:
    std::string mBytes;
};

std::string Pattern(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + i / 7) & 0xff);
    return bytes;
}

TEST(FileBytesTest, ReadsTheRestOfFilesAndOfStreamsThatCannotSeek) {
    scratch::ScratchFolder folder;
    struct Case {
        const char* what;
        size_t size;
        size_t skipped; // read before the rest is asked for
    };
    const std::vector<Case> cases = {
        {"empty", 0, 0},
        {"one byte", 1, 0},
        {"small", 1000, 0},
        {"several megabytes", 3 * 1024 * 1024 + 17, 0},
        {"from the middle", 100000, 4321},
        {"from the end", 5000, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = Pattern(c.size);
        const std::string path = folder.Path(std::string(c.what) + ".bin");
        {
            std::ofstream out(path, std::ios::binary);
            out.write(bytes.data(), std::streamsize(bytes.size()));
        }
        std::ifstream file(path, std::ios::binary);
        std::string skipped(c.skipped, '\0');
        file.read(&skipped[0], std::streamsize(c.skipped));
        EXPECT_EQ(filebytes::ReadStream(file), bytes.substr(c.skipped));
        EXPECT_EQ(filebytes::ReadFile(path), bytes);

        Unseekable buffer(bytes);
        std::istream pipe(&buffer);
        pipe.read(&skipped[0], std::streamsize(c.skipped));
        EXPECT_EQ(filebytes::ReadStream(pipe), bytes.substr(c.skipped));
    }
    // A file that cannot be opened, and a stream that has failed, give nothing.
    EXPECT_EQ(filebytes::ReadFile(folder.Path("missing.bin")), "");
    std::istringstream failed("bytes");
    failed.setstate(std::ios::failbit);
    EXPECT_EQ(filebytes::ReadStream(failed), "");
}

} // namespace filebytestest
