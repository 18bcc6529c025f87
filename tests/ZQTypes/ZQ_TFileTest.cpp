// The file stream: the access modes by their low three bits and the text bit, what each can
// read and write, its failures with their texts, positions and marks.

#include "ZQTypes/zq_tfile.h"
#include "ZQTypes/zq_exceptions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

struct ZQTFileTestFolder {
    ZQTFileTestFolder() {
        char name[] = "/tmp/zqfileXXXXXX";
        path = mkdtemp(name);
    }
    ~ZQTFileTestFolder() { std::system(("rm -rf '" + path + "'").c_str()); }
    std::string File(const char* name) const { return path + "/" + name; }
    void Put(const char* name, const std::string& bytes) const {
        std::ofstream(File(name), std::ios::binary) << bytes;
    }
    std::string Get(const char* name) const {
        std::ifstream in(File(name), std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    std::string path;
};

template <class E>
std::string ZQTFileTestMessage(const std::function<void()>& call) {
    try {
        call();
    } catch (const E& e) {
        return e.GetMessage().GetUTF8();
    } catch (...) {
        return "other exception";
    }
    return "no exception";
}

} // namespace

TEST(ZQ_TFileTest, ModesChooseAccessByTheirLowBits) {
    ZQTFileTestFolder folder;
    const struct {
        ZQ_TUInt8 mode;
        bool readable;
        bool writable;
        const char* after; // the file's bytes after writing "XY" at the start (or the end)
    } cases[] = {
        {1, true, false, "abc"},     {1 | 8, true, false, "abc"}, {2, false, true, "XY"},
        {3, true, true, "XYc"},      {3 | 8, true, true, "XYc"},  {4, true, true, "abcXY"},
        {9 | 8, true, false, "abc"},
    };
    for (const auto& c : cases) {
        folder.Put("f", "abc");
        ZQ_TFile file;
        file.Open(ZQ_TString(folder.File("f").c_str()), c.mode);
        EXPECT_EQ(file.IsReadable(), c.readable) << int(c.mode);
        EXPECT_EQ(file.IsWritable(), c.writable) << int(c.mode);
        EXPECT_TRUE(file.IsSeekable());
        if (c.writable) {
            file.Write("XY", 2);
        } else {
            EXPECT_EQ(ZQTFileTestMessage<ZQ_EStreamIOError>([&] { file.Write("XY", 2); }),
                      "File is not writable");
        }
        if (!c.readable) {
            EXPECT_EQ(ZQTFileTestMessage<ZQ_EStreamIOError>([&] { file.Read(); }),
                      "File is not readable");
        }
        EXPECT_TRUE(file.Close());
        EXPECT_EQ(folder.Get("f"), c.after) << int(c.mode);
    }
    // Read-write on a missing file makes one; the modes without access open nothing.
    ZQ_TFile created;
    created.Open(ZQ_TString(folder.File("new").c_str()), 3);
    created.Write("n", 1);
    created.Close();
    EXPECT_EQ(folder.Get("new"), "n");
    for (ZQ_TUInt8 mode : {0, 5, 6, 7, 8}) {
        ZQ_TFile file;
        EXPECT_THROW(file.Open(ZQ_TString(folder.File("f").c_str()), mode), ZQ_ECouldNotOpenFile)
            << int(mode);
        EXPECT_FALSE(file.IsOpen());
    }
    ZQ_TFile missing;
    EXPECT_THROW(missing.Open(ZQ_TString(folder.File("none").c_str()), 1), ZQ_ECouldNotOpenFile);
    EXPECT_THROW(missing.Read(), ZQ_EStreamIsNotBound);
    EXPECT_FALSE(missing.IsReadable());
    EXPECT_TRUE(missing.Close());
}

TEST(ZQ_TFileTest, ReadsPositionsAndMarks) {
    ZQTFileTestFolder folder;
    folder.Put("f", "0123456789");
    ZQ_TFile file;
    file.Open(ZQ_TString(folder.File("f").c_str()), 3);
    EXPECT_EQ(file.GetSize(), 10u);
    EXPECT_EQ(file.Available(), 10u);
    char buffer[16];
    EXPECT_EQ(file.Read(buffer, 0, 0), 0u);
    EXPECT_EQ(file.Read(buffer, 1, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    EXPECT_TRUE(file.Skip(2));
    EXPECT_EQ(file.Read(), '6');
    EXPECT_EQ(ZQTFileTestMessage<ZQ_EIllegalStreamMark>([&] { file.ClearMark(1); }),
              "Illegal mark");
    file.SetMark(static_cast<ZQ_TUInt8>(257));
    EXPECT_EQ(file.Read(buffer, 3, 16), 3u);
    EXPECT_EQ(ZQTFileTestMessage<ZQ_EStreamEndReached>([&] { file.Read(); }), "End of file");
    EXPECT_EQ(ZQTFileTestMessage<ZQ_EStreamEndReached>([&] { file.Read(buffer, 2); }),
              "End of file");
    file.GotoMark(1);
    EXPECT_EQ(file.Tell(), 7u);
    EXPECT_EQ(file.Seek(2), 7u);
    EXPECT_TRUE(file.Truncate());
    EXPECT_EQ(file.GetSize(), 2u);
    EXPECT_EQ(file.Available(), 0u);

    // Opened like another file: its path, and its marks.
    ZQ_TFile like;
    like.Open(file, 1);
    EXPECT_EQ(like.GetPath(), file.GetPath());
    like.GotoMark(1);
    EXPECT_EQ(like.Tell(), 7u);
    EXPECT_EQ(file.Close(), true);
    EXPECT_THROW(file.Tell(), ZQ_EStreamIsNotBound);
}

TEST(ZQ_TFileTest, OpensByFileURLAndNamesItsURL) {
    ZQTFileTestFolder folder;
    folder.Put("f", "abc");
    const ZQ_TString path(folder.File("f").c_str());
    // A file URL of an absolute path, as RFC 8089 writes it.
    const std::string uri = "file://" + folder.File("f");

    ZQ_TFile byURL;
    byURL.Open(ZQ_TURL(ZQ_TString(uri.c_str())), ZQ_TFile::kRead);
    EXPECT_EQ(byURL.GetPath(), path);
    EXPECT_EQ(std::string(byURL.GetURL().ToString().GetUTF8()), uri);
    char buffer[4];
    EXPECT_EQ(byURL.Read(buffer, 3, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "abc");

    // Opened by path: the URL is made from the path when asked, and kept.
    ZQ_TFile byPath;
    byPath.Open(path, ZQ_TFile::kRead);
    EXPECT_EQ(std::string(byPath.GetURL().ToString().GetUTF8()), uri);
    EXPECT_EQ(byPath.GetURL(), byURL.GetURL());

    // Reopening by path forgets the URL it was opened by; so does opening like another file.
    folder.Put("g", "d");
    byURL.Open(ZQ_TString(folder.File("g").c_str()));
    EXPECT_EQ(std::string(byURL.GetURL().ToString().GetUTF8()), "file://" + folder.File("g"));
    ZQ_TFile like;
    like.Open(byPath, ZQ_TFile::kRead);
    EXPECT_EQ(like.GetURL(), byPath.GetURL());

    // A URL that names no local file opens nothing.
    ZQ_TFile remote;
    EXPECT_THROW(remote.Open(ZQ_TURL(ZQ_TString("http://example.org/a/f"))), ZQ_ENotALocalURL);
    EXPECT_FALSE(remote.IsOpen());
    EXPECT_THROW(remote.Open(ZQ_TURL(ZQ_TString("file://otherhost.invalid/tmp/f"))),
                 ZQ_ENotALocalURL);
    EXPECT_FALSE(remote.IsOpen());

    // A closed file that was never opened has no URL.
    ZQ_TFile closed;
    EXPECT_EQ(closed.GetURL(), ZQ_TURL());
}
