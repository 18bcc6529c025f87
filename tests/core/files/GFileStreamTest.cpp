#include "core/encodings/GEncoding.h"
#include "core/files/GFileInStream.h"
#include "core/files/GFileOutStream.h"
#include "core/files/GPathName.h"
#include "core/streams/GBufferedInStreamDecorator.h"
#include "core/streams/GBufferedOutStreamDecorator.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "tests/core/files/ScratchFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using scratch::ModeOf;
using scratch::ReadFile;
using scratch::WriteFile;

class GFileStreamTest : public ::testing::Test {
protected:
    GPathName P(const std::string& name) const { return GPathName(mScratch.Path(name).c_str()); }
    std::string S(const std::string& name) const { return mScratch.Path(name); }

    scratch::ScratchFolder mScratch;
};

std::string FileStreamReadAll(GInStream& in, int32_t request) {
    std::string bytes;
    GBuffer out;
    for (int32_t got; (got = in.Read(out, request)) > 0;)
        bytes.append(out.Data(), size_t(got));
    return bytes;
}

TEST_F(GFileStreamTest, LargeFilesRoundTripInOddSizedPieces) {
    const std::string bytes = scratch::Pattern(5 * 1024 * 1024 + 3);
    {
        GFileOutStream out(P("new/folder/big.bin"), 1);
        for (size_t done = 0; done < bytes.size();) {
            const size_t piece = std::min<size_t>(bytes.size() - done, 77777);
            EXPECT_EQ(int32_t(piece), out.Write(GBuffer(bytes.data() + done, int32_t(piece))));
            done += piece;
        }
        EXPECT_EQ(int64_t(bytes.size()), out.GetSize());
        out.Close();
    }
    EXPECT_TRUE(ReadFile(S("new/folder/big.bin")) == bytes);

    for (const int32_t request : {1 << 20, 4093, 5 * 1024 * 1024 + 100}) {
        SCOPED_TRACE(request);
        GFileInStream in(P("new/folder/big.bin"));
        EXPECT_EQ(int64_t(bytes.size()), in.GetSize());
        EXPECT_TRUE(FileStreamReadAll(in, request) == bytes);
    }
    // Through the buffered decorators, with small requests.
    {
        GBufferedOutStreamDecorator out(new GFileOutStream(P("copy.bin"), 1), 65536);
        GFileInStream in(P("new/folder/big.bin"));
        GBufferedInStreamDecorator buffered(in, 102400);
        GBuffer piece;
        while (buffered.Read(piece, 1000) > 0)
            out.Write(piece);
        out.Flush();
    }
    EXPECT_TRUE(ReadFile(S("copy.bin")) == bytes);
}

TEST_F(GFileStreamTest, ReaderEdgesAndClones) {
    WriteFile(S("empty"), "");
    WriteFile(S("abc"), "abcdefghij");
    GBuffer out;
    {
        GFileInStream empty(P("empty"));
        EXPECT_EQ(-1, empty.Read(out, 10));
    }
    GFileInStream in(P("abc"));
    EXPECT_EQ(3, in.Read(out, 3));
    std::unique_ptr<GInStream> clone(in.Clone());
    EXPECT_EQ(2, in.Read(out, 2));
    EXPECT_EQ("de", GBuffer::ToStdString(out));
    EXPECT_EQ(2, clone->Read(out, 2));
    EXPECT_EQ("de", GBuffer::ToStdString(out));
    EXPECT_EQ(3, in.Skip(3));
    EXPECT_EQ(2, in.Skip(100));
    EXPECT_EQ(-1, in.Read(out, 1));
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_EQ(0, in.Read(out, 0) + 1); // a request of nothing is -1
    in.Rewind();
    EXPECT_EQ("abcdefghij", FileStreamReadAll(in, 4));
    EXPECT_EQ("fghij", FileStreamReadAll(*clone, 4));
}

TEST_F(GFileStreamTest, OpeningAMissingFileNamesThePath) {
    try {
        GFileInStream in(P("missing"));
        FAIL() << "opened a missing file";
    } catch (const GException& e) {
        EXPECT_EQ(40010, e.GetErrorId());
        EXPECT_EQ(S("missing") + ": No such file or directory",
                  GString::ToStdString(e.GetFullMessageText(), GUtf8EncodingGet()));
    }
}

TEST_F(GFileStreamTest, WriterFlagsAndPositions) {
    WriteFile(S("ten"), "0123456789");
    {
        GFileOutStream out(P("ten"), 0);
        EXPECT_EQ(4, out.Write(GBuffer("abcd")));
        EXPECT_EQ(0, out.Write(GBuffer()));
    }
    EXPECT_EQ("abcd456789", ReadFile(S("ten")));
    {
        GFileOutStream out(P("ten"), 0);
        out.Skip(8);
        out.Write(GBuffer("XY"));
        out.Rewind();
        out.Write(GBuffer("Z"));
        EXPECT_EQ(10, out.GetSize());
    }
    EXPECT_EQ("Zbcd4567XY", ReadFile(S("ten")));
    {
        GFileOutStream out(P("ten"), 1);
        out.Write(GBuffer("new"));
    }
    EXPECT_EQ("new", ReadFile(S("ten")));

    // A writer on the caller's file starts at its beginning and leaves the file open.
    GPlatformFile file(P("ten"));
    file.Open(GCommonFileImp::kRead | GCommonFileImp::kWrite);
    file.SetOpen(true);
    file.SetStoredPosition(2);
    {
        GFileOutStream out(&file);
        out.Write(GBuffer("N"));
    }
    EXPECT_TRUE(file.HasDescriptor());
    file.Close();
    EXPECT_EQ("New", ReadFile(S("ten")));
}

TEST_F(GFileStreamTest, SavingNeverWidensRights) {
    const scratch::UmaskScope mask(027);
    {
        GFileOutStream out(P("fresh"), 1);
        out.Write(GBuffer("x"));
    }
    EXPECT_EQ(0640u, ModeOf(S("fresh")));
    WriteFile(S("private"), "secret", 0600);
    ::chmod(S("private").c_str(), 0600);
    {
        GFileOutStream out(P("private"), 1);
        out.Write(GBuffer("replaced"));
    }
    EXPECT_EQ(0600u, ModeOf(S("private")));
    EXPECT_EQ("replaced", ReadFile(S("private")));
}

TEST_F(GFileStreamTest, ReadOnlyFileRefusesWriting) {
    WriteFile(S("locked"), "keep");
    P("locked").SetReadOnly(true);
    const scratch::WithoutRightsOverride rights;
    if (!scratch::WithoutRightsOverride::RightsEnforced(mScratch.Path()))
        GTEST_SKIP() << "file rights are not enforced for this user";
    try {
        GFileOutStream out(P("locked"), 1);
        FAIL() << "opened a read-only file for writing";
    } catch (const GException& e) {
        EXPECT_EQ(40064, e.GetErrorId());
        EXPECT_EQ(S("locked") + ": Permission denied",
                  GString::ToStdString(e.GetFullMessageText(), GUtf8EncodingGet()));
    }
    EXPECT_EQ("keep", ReadFile(S("locked")));
}

TEST_F(GFileStreamTest, WritesAfterCloseFailAndDeleteOnCloseRemovesTheFile) {
    GFileOutStream out(P("closed"), 1);
    out.Close();
    try {
        out.Write(GBuffer("late"));
        FAIL() << "wrote to a closed file";
    } catch (const GException& e) {
        EXPECT_EQ(40005, e.GetErrorId());
    }
    {
        GPlatformFile temporary(P("temporary"));
        temporary.Open(GCommonFileImp::kWrite | GCommonFileImp::kOpenAlways);
        temporary.SetDeleteOnClose(true);
    }
    EXPECT_FALSE(scratch::Exists(S("temporary")));
}

TEST_F(GFileStreamTest, AReaderDeletingOnCloseKeepsTheFileWhileAnyCloneReads) {
    WriteFile(S("shared"), "profile bytes");
    std::unique_ptr<GInStream> clone;
    {
        GFileInStream first(P("shared"));
        EXPECT_EQ(P("shared"), first.GetPathName());
        first.SetDeleteOnClose(true);
        clone.reset(first.Clone());
    }
    // The first reader is gone, the clone still holds the open file.
    ASSERT_TRUE(scratch::Exists(S("shared")));
    EXPECT_EQ("profile bytes", FileStreamReadAll(*clone, 5));
    clone.reset();
    EXPECT_FALSE(scratch::Exists(S("shared")));
}

} // namespace
