#include "pdf/native/GANativePDFFile.h"

#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"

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
    explicit ANativePDFFileScratchFile(const std::string& bytes) {
        const char* folder = std::getenv("TMPDIR");
        mPath = std::string(folder != nullptr ? folder : "/tmp") + "/pdffile-" +
                std::to_string(::getpid()) + "-" + std::to_string(sCounter++) + ".pdf";
        std::ofstream(mPath, std::ios::binary) << bytes;
    }
    ~ANativePDFFileScratchFile() { std::remove(mPath.c_str()); }
    const std::string& Path() const { return mPath; }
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

} // namespace

TEST(GANativePDFFileTest, ReadsAtItsPositionAndStreamsKeepTheirOwn) {
    ANativePDFFileScratchFile scratch("%PDF-1.4\nstartxref\n42\n%%EOF\n");
    GANativePDFFile file(scratch.Path().c_str());
    EXPECT_EQ(28, file.GetSize());
    EXPECT_EQ(0, file.GetHeaderOffset());
    EXPECT_EQ(42, file.FindStartXRef(file.GetSize()));

    GBuffer bytes;
    EXPECT_EQ(-1, file.Read(bytes, 0));
    EXPECT_TRUE(bytes.IsEmpty());

    std::unique_ptr<GInStream> stream(file.NewStreamAt(9));
    EXPECT_TRUE(file.SetPosition(1));
    EXPECT_EQ(3, file.Read(bytes, 3));
    EXPECT_EQ("PDF", GBuffer::ToStdString(bytes));
    EXPECT_EQ(9, stream->Read(bytes, 9));
    EXPECT_EQ("startxref", GBuffer::ToStdString(bytes));
    EXPECT_EQ(2, file.Read(bytes, 2)) << "the stream did not move the file";
    EXPECT_EQ("-1", GBuffer::ToStdString(bytes));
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
        EXPECT_EQ(2, file.Write(GBuffer("ab")));
        file.SetPosition(3);
        GBuffer bytes;
        file.Read(bytes, 3);
        EXPECT_EQ("ab5", GBuffer::ToStdString(bytes));
    }
    EXPECT_EQ("012ab56789", scratch.Contents());
}

TEST(GANativePDFFileTest, MissingFileThrows) {
    EXPECT_THROW(GANativePDFFile("/nonexistent-folder/missing.pdf"), GException);
}
