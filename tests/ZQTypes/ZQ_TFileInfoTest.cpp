// File information read from the file system (against stat -c and Python's os), folder
// listings, deleting files and trees, the change stamp, packing and the text form.

#include "ZQTypes/zq_tfileinfo.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_tdatastream.h"
#include "ZQTypes/zq_thumanreadablestream.h"
#include "ZQTypes/zq_tlist.h"
#include "ZQTypes/zq_tmemorystream.h"
#include "ZQTypes/zq_tsocket.h"
#include "tests/ZQTypes/LumSys/ScratchFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string ZQFileInfoTestRun(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
            output.append(buffer, n);
        }
        pclose(pipe);
    }
    while (!output.empty() && output.back() == '\n') {
        output.pop_back();
    }
    return output;
}

std::vector<std::string> ZQFileInfoTestSplit(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// "seconds.nanoseconds" as stat prints it, taken to the millisecond as file times are.
ZQ_TTime ZQFileInfoTestTime(const std::string& stamp) {
    const size_t dot = stamp.find('.');
    const auto seconds = std::strtoull(stamp.substr(0, dot).c_str(), nullptr, 10);
    const auto nanoseconds = std::strtoul(stamp.substr(dot + 1).c_str(), nullptr, 10);
    return ZQ_TTime(ZQ_TUInt64(seconds), ZQ_TUInt32(nanoseconds / 1000000 * 1000));
}

// What stat says of an entry: kind, size, the three times, the owner's name.
struct ZQFileInfoTestStat {
    ZQ_TUInt32 kind;
    double size;
    ZQ_TTime access;
    ZQ_TTime modification;
    ZQ_TTime creation;
    std::string owner;
};

ZQFileInfoTestStat ZQFileInfoTestStatOf(const std::string& path, bool followLinks) {
    const std::string line = ZQFileInfoTestRun(std::string("stat ") + (followLinks ? "-L " : "") +
                                               "-c '%F|%s|%.9X|%.9Y|%.9W|%.9Z|%U' '" + path + "'");
    const std::vector<std::string> f = ZQFileInfoTestSplit(line, '|');
    EXPECT_EQ(f.size(), 7u) << line;
    if (f.size() != 7) {
        return ZQFileInfoTestStat{0, 0, ZQ_TTime(), ZQ_TTime(), ZQ_TTime(), ""};
    }
    // Without a birth time (0 or "-") the status change stands in.
    const bool born = f[4] != "-" && f[4].compare(0, 2, "0.") != 0;
    return ZQFileInfoTestStat{f[0] == "directory" ? 0u : 1u,
                              std::strtod(f[1].c_str(), nullptr),
                              ZQFileInfoTestTime(f[2]),
                              ZQFileInfoTestTime(f[3]),
                              ZQFileInfoTestTime(born ? f[4] : f[5]),
                              f[6]};
}

void ZQFileInfoTestWrite(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

ZQ_TURL ZQFileInfoTestURL(const std::string& path) {
    return ZQ_TURL::FromLocalPath(ZQ_TString(path.c_str()));
}

std::string ZQFileInfoTestText(const ZQ_IHumanReadable& value) {
    ZQ_TMemoryStream memory;
    ZQ_THumanReadableStream stream(&memory);
    stream.WriteObject(value);
    return std::string(reinterpret_cast<const char*>(memory.GetBuffer()), memory.GetSize());
}

void ZQFileInfoTestReadText(const std::string& text, ZQ_IHumanReadable& value) {
    ZQ_TMemoryStream memory;
    memory.Write(text.data(), static_cast<ZQ_TUInt32>(text.size()));
    memory.Seek(0);
    ZQ_THumanReadableStream stream(&memory);
    stream.ReadObject(value);
}

// A scratch folder holding a file, a hidden file, a folder with one file and a symbolic link to
// the folder.
class ZQ_TFileInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZQFileInfoTestWrite(scratch.Path("plain.txt"), "thirteen byte");
        ZQFileInfoTestWrite(scratch.Path(".hidden"), "h");
        std::filesystem::create_directory(scratch.Path("sub"));
        ZQFileInfoTestWrite(scratch.Path("sub/inner.dat"), "0123456789");
        std::filesystem::create_directory_symlink(scratch.Path("sub"), scratch.Path("link"));
    }
    lumsystest::ScratchFolder scratch;
};

} // namespace

TEST_F(ZQ_TFileInfoTest, ReadingDescribesEntriesAsStatDoes) {
    const ZQ_TString host = ZQ_TSocket::GetHostName();
    // The URL form describes the entry itself (a link is a file) and sets the attributes; the
    // path form follows links and keeps the attributes it had.
    struct Case {
        const char* name;
        bool byURL;
        const char* attributes;
    } cases[] = {
        {"plain.txt", true, ""},    {".hidden", true, "hidden"},  {"sub", true, ""},
        {"link", true, ""},         {"plain.txt", false, "kept"}, {"link", false, "kept"},
        {".hidden", false, "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.byURL ? " by URL" : " by path"));
        const std::string path = scratch.Path(c.name);
        const ZQFileInfoTestStat expected = ZQFileInfoTestStatOf(path, !c.byURL);
        ZQ_TFileInfo info;
        info.SetAttributes(ZQ_TString("kept"));
        if (c.byURL) {
            info.Read(ZQFileInfoTestURL(path));
        } else {
            info.Read(ZQ_TString(path.c_str()));
        }
        EXPECT_EQ(info.GetKind(), expected.kind);
        EXPECT_EQ(info.GetSize(), expected.size);
        EXPECT_TRUE(info.GetAccessTime() == expected.access);
        EXPECT_TRUE(info.GetModificationTime() == expected.modification);
        EXPECT_TRUE(info.GetCreationTime() == expected.creation);
        EXPECT_STREQ(info.GetOwner().GetAccountName().GetUTF8(), expected.owner.c_str());
        EXPECT_STREQ(info.GetOwner().GetDomain().GetUTF8(), host.GetUTF8());
        EXPECT_STREQ(info.GetAttributes().GetUTF8(), c.attributes);
        EXPECT_TRUE(info.GetURL() == ZQFileInfoTestURL(path));
        EXPECT_STREQ(info.GetPath().GetUTF8(), path.c_str());
    }
}

TEST_F(ZQ_TFileInfoTest, AFileURLTextIsAURLAndTheOwnerCanBeLeftOut) {
    const std::string path = scratch.Path("plain.txt");
    ZQ_TFileInfo info;
    info.Read(ZQFileInfoTestURL(path).ToString(), true);
    EXPECT_EQ(info.GetKind(), ZQ_TFileInfo::kFile);
    EXPECT_EQ(info.GetSize(), 13.0);
    EXPECT_STREQ(info.GetOwner().GetAccountName().GetUTF8(), "");
    EXPECT_STREQ(info.GetOwner().GetDomain().GetUTF8(), "");
}

TEST_F(ZQ_TFileInfoTest, AnOwnerTheAccountDatabaseDoesNotKnowIsEmpty) {
    // The highest free user id below 60000 that getent knows no account of.
    const std::string id = ZQFileInfoTestRun(
        "for u in $(seq 59999 -1 59000); do getent passwd $u >/dev/null || { echo $u; break; }; "
        "done");
    const std::string path = scratch.Path("plain.txt");
    if (id.empty() || std::system(("chown " + id + " '" + path + "' 2>/dev/null").c_str()) != 0) {
        GTEST_SKIP() << "files cannot be given away here";
    }
    ASSERT_EQ(ZQFileInfoTestRun("stat -c %u '" + path + "'"), id);
    ZQ_TFileInfo info;
    info.SetOwner(ZQ_TUserInfo(ZQ_TString("before"), ZQ_TString("x")));
    info.Read(ZQFileInfoTestURL(path));
    EXPECT_STREQ(info.GetOwner().GetAccountName().GetUTF8(), "");
    EXPECT_STREQ(info.GetOwner().GetDomain().GetUTF8(), "");
    EXPECT_EQ(info.GetSize(), 13.0);
}

TEST_F(ZQ_TFileInfoTest, SizesBeyondThirtyTwoBitsAreKeptWhole) {
    const std::string path = scratch.Path("large.bin");
    ASSERT_EQ(std::system(("truncate -s 5000000000 '" + path + "'").c_str()), 0);
    ASSERT_EQ(ZQFileInfoTestRun("stat -c %s '" + path + "'"), "5000000000");
    ZQ_TFileInfo byURL;
    byURL.Read(ZQFileInfoTestURL(path));
    ZQ_TFileInfo byPath;
    byPath.Read(ZQ_TString(path.c_str()));
    EXPECT_EQ(byURL.GetSize(), 5000000000.0);
    EXPECT_EQ(byPath.GetSize(), 5000000000.0);

    ZQ_TMemoryStream buffer;
    ZQ_TDataStream packer(&buffer);
    byURL.Pack(packer);
    buffer.Seek(0);
    ZQ_TFileInfo read;
    read.Unpack(packer);
    EXPECT_EQ(read.GetSize(), 5000000000.0);
    EXPECT_TRUE(read.IsEqual(byURL));
}

TEST_F(ZQ_TFileInfoTest, AMissingEntryRaisesWithWhatWasAskedFor) {
    const std::string path = scratch.Path("missing");
    ZQ_TFileInfo info;
    try {
        info.Read(ZQ_TString(path.c_str()));
        FAIL() << "a missing path read";
    } catch (const ZQ_ECouldNotGetFileInfo& e) {
        const auto* detail = static_cast<const ZQ_TString*>(e.GetDetail().CastValue("ZQ_TString"));
        ASSERT_NE(detail, nullptr);
        EXPECT_STREQ(detail->GetUTF8(), path.c_str());
    }
    try {
        info.Read(ZQFileInfoTestURL(path));
        FAIL() << "a missing URL read";
    } catch (const ZQ_ECouldNotGetFileInfo& e) {
        const auto* detail = static_cast<const ZQ_TURL*>(e.GetDetail().CastValue("ZQ_TURL"));
        ASSERT_NE(detail, nullptr);
        EXPECT_TRUE(*detail == ZQFileInfoTestURL(path));
    }
    // A URL that names no file of this computer.
    EXPECT_THROW(info.Read(ZQ_TURL(ZQ_TString("file://elsewhere.example/share/x"))),
                 ZQ_ENotALocalURL);
}

TEST_F(ZQ_TFileInfoTest, ListingGivesTheEntriesInNameOrder) {
    const std::string python = ZQFileInfoTestRun(
        "/usr/bin/python3 -c \"import os,sys; sys.stdout.write('|'.join(sorted(os.listdir('" +
        scratch.Path() + "'))))\"");
    const std::vector<std::string> expected = ZQFileInfoTestSplit(python, '|');
    ZQ_TFileInfo folder;
    folder.Read(ZQFileInfoTestURL(scratch.Path()));
    std::unique_ptr<ZQ_TList> names(folder.List());
    std::unique_ptr<ZQ_TList> entries(folder.List(true));
    ASSERT_EQ(names->GetCount(), expected.size());
    ASSERT_EQ(entries->GetCount(), expected.size());
    for (ZQ_TUInt32 i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i]);
        const auto* name = static_cast<const ZQ_TString*>(names->GetAt(i).CastValue("ZQ_TString"));
        ASSERT_NE(name, nullptr);
        EXPECT_STREQ(name->GetUTF8(), expected[i].c_str());
        const auto* entry =
            static_cast<const ZQ_TFileInfo*>(entries->GetAt(i).CastValue("ZQ_TFileInfo"));
        ASSERT_NE(entry, nullptr);
        ZQ_TFileInfo direct;
        direct.Read(ZQFileInfoTestURL(scratch.Path(expected[i])), true);
        EXPECT_TRUE(entry->IsEqual(direct));
        EXPECT_TRUE(entry->GetURL() == folder.GetURL().GetChild(ZQ_TString(expected[i].c_str())));
    }

    std::filesystem::create_directory(scratch.Path("empty"));
    ZQ_TFileInfo empty;
    empty.Read(ZQFileInfoTestURL(scratch.Path("empty")));
    EXPECT_EQ(std::unique_ptr<ZQ_TList>(empty.List())->GetCount(), 0u);

    ZQ_TFileInfo file;
    file.Read(ZQFileInfoTestURL(scratch.Path("plain.txt")));
    try {
        ZQ_TList into;
        file.List(into);
        FAIL() << "a file listed";
    } catch (const ZQ_ENotADirectory& e) {
        const auto* detail = static_cast<const ZQ_TURL*>(e.GetDetail().CastValue("ZQ_TURL"));
        ASSERT_NE(detail, nullptr);
        EXPECT_TRUE(*detail == file.GetURL());
    }
    // The folder went away after it was read.
    std::filesystem::remove(scratch.Path("empty"));
    EXPECT_THROW(std::unique_ptr<ZQ_TList>(empty.List(true)), ZQ_ENotADirectory);
}

TEST_F(ZQ_TFileInfoTest, DeletingATreeNeverFollowsALinkOutOfIt) {
    lumsystest::ScratchFolder outside;
    ZQFileInfoTestWrite(outside.Path("keep.txt"), "keep");
    std::filesystem::create_directories(scratch.Path("tree/a/b"));
    ZQFileInfoTestWrite(scratch.Path("tree/a/b/deep.txt"), "deep");
    ZQFileInfoTestWrite(scratch.Path("tree/top.txt"), "top");
    std::filesystem::create_directory_symlink(outside.Path(), scratch.Path("tree/a/out"));

    ZQ_TFileInfo tree;
    tree.Read(ZQFileInfoTestURL(scratch.Path("tree")));
    ZQ_TFileInfo notRecursive(tree);
    EXPECT_FALSE(notRecursive.Delete(false));
    EXPECT_TRUE(std::filesystem::exists(scratch.Path("tree/top.txt")));

    EXPECT_TRUE(tree.Delete(true));
    EXPECT_FALSE(std::filesystem::exists(scratch.Path("tree")));
    EXPECT_TRUE(std::filesystem::exists(outside.Path("keep.txt")));

    // A folder that became a link since it was read is unlinked, not walked.
    std::filesystem::create_directory(scratch.Path("gone"));
    ZQ_TFileInfo gone;
    gone.Read(ZQFileInfoTestURL(scratch.Path("gone")));
    std::filesystem::remove(scratch.Path("gone"));
    std::filesystem::create_directory_symlink(outside.Path(), scratch.Path("gone"));
    EXPECT_TRUE(gone.Delete(true));
    EXPECT_FALSE(std::filesystem::is_symlink(scratch.Path("gone")));
    EXPECT_TRUE(std::filesystem::exists(outside.Path("keep.txt")));

    ZQ_TFileInfo file;
    file.Read(ZQFileInfoTestURL(scratch.Path("plain.txt")));
    EXPECT_TRUE(file.Delete(false));
    EXPECT_FALSE(std::filesystem::exists(scratch.Path("plain.txt")));
    EXPECT_FALSE(file.Delete(false));
}

TEST(ZQ_TFileInfoValueTest, TheChangeStampWrapsInThirtyTwoBits) {
    // Sizes and modification times beyond 32 bits, the expected stamps worked out by Python.
    struct Case {
        double size;
        ZQ_TUInt64 seconds;
    } cases[] = {{0, 0}, {13, 1700000000}, {5000000000.0, 4000000000ULL}, {999999, 4294967295ULL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        const std::string expected = ZQFileInfoTestRun(
            "/usr/bin/python3 -c \"print(((int(" + std::to_string(c.size) + ") % 1000000 + " +
            std::to_string(c.seconds) + ") & 0xFFFFFFFF) % 999999999)\"");
        ZQ_TFileInfo info;
        info.SetSize(c.size).SetModificationTime(ZQ_TTime(c.seconds, ZQ_TUInt32(0)));
        EXPECT_EQ(std::to_string(info.GetChangeStamp()), expected);
    }
}

TEST(ZQ_TFileInfoValueTest, PackingDuplicatingAndComparing) {
    const ZQ_TFileInfo empty;
    EXPECT_EQ(empty.GetKind(), ZQ_TFileInfo::kDirectory);
    EXPECT_EQ(empty.GetModificationTime().GetSeconds(), 0u);
    ZQ_TFileInfo full;
    full.SetKind(ZQ_TFileInfo::kFile)
        .SetURL(ZQ_TURL(ZQ_TString("file:///srv/a%20b.txt")))
        .SetOwner(ZQ_TUserInfo(ZQ_TString("anna"), ZQ_TString("host")))
        .SetSize(42)
        .SetAccessTime(ZQ_TTime(ZQ_TUInt64(1000), ZQ_TUInt32(0)))
        .SetModificationTime(ZQ_TTime(ZQ_TUInt64(2000), ZQ_TUInt32(5000)))
        .SetCreationTime(ZQ_TTime(ZQ_TUInt64(3000), ZQ_TUInt32(0)))
        .SetAttributes(ZQ_TString("hidden"));
    for (const ZQ_TFileInfo* value : {&empty, static_cast<const ZQ_TFileInfo*>(&full)}) {
        ZQ_TMemoryStream buffer;
        ZQ_TDataStream packer(&buffer);
        value->Pack(packer);
        // The kind leads as an unsigned 8-bit item.
        ASSERT_GE(buffer.GetSize(), 2u);
        EXPECT_EQ(buffer.GetBuffer()[0], 5);
        EXPECT_EQ(buffer.GetBuffer()[1], value->GetKind());
        buffer.Seek(0);
        ZQ_TFileInfo read;
        read.SetAttributes(ZQ_TString("old"));
        read.Unpack(packer);
        EXPECT_TRUE(read.IsEqual(*value));
    }
    EXPECT_FALSE(full.IsEqual(empty));
    ZQ_TFileInfo other(full);
    other.SetAttributes(ZQ_TString("Hidden"));
    EXPECT_TRUE(other.IsDifferent(full));
    EXPECT_FALSE(full.IsEqual(static_cast<const ZQ_IPackable*>(&full.GetURL())));

    std::unique_ptr<ZQ_IPackable> moved(full.Duplicate());
    const auto* copy = static_cast<const ZQ_TFileInfo*>(moved->CastTo("ZQ_TFileInfo"));
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->GetURL().GetPath().GetUTF8(), "srv/a b.txt");
    EXPECT_STREQ(copy->GetAttributes().GetUTF8(), "hidden");
    EXPECT_STREQ(copy->GetOwner().GetAccountName().GetUTF8(), "anna");
    EXPECT_STREQ(full.GetURL().GetPath().GetUTF8(), "");
    EXPECT_STREQ(full.GetAttributes().GetUTF8(), "");
    EXPECT_STREQ(full.GetOwner().GetAccountName().GetUTF8(), "");
    EXPECT_EQ(full.GetSize(), 42.0);
    EXPECT_EQ(full.GetModificationTime().GetSeconds(), 2000u);

    // A kind no file system gives is refused, and the kind read before stays.
    ZQ_TMemoryStream buffer;
    ZQ_TDataStream packer(&buffer);
    copy->Pack(packer);
    buffer.GetBuffer()[1] = 2;
    buffer.Seek(0);
    ZQ_TFileInfo read;
    EXPECT_THROW(read.Unpack(packer), ZQ_EWrongPackedType);
    EXPECT_EQ(read.GetKind(), ZQ_TFileInfo::kDirectory);
}

TEST_F(ZQ_TFileInfoTest, TheTextFormReadsBack) {
    ZQ_TFileInfo info;
    info.Read(ZQFileInfoTestURL(scratch.Path(".hidden")));
    const std::string text = ZQFileInfoTestText(info);
    SCOPED_TRACE(text);
    EXPECT_EQ(text.compare(0, 24, "ZQ_TFileInfo {\n  FILE ZQ"), 0);
    EXPECT_NE(text.find("\n  OWNER ZQ_TUserInfo { \""), std::string::npos);
    EXPECT_NE(text.find(" }( 1.000000\n    ZQ_TTime"), std::string::npos);
    EXPECT_NE(text.find("\n    \"hidden\"\n  )\n}"), std::string::npos);
    ZQ_TFileInfo read;
    ZQFileInfoTestReadText(text, read);
    EXPECT_TRUE(read.IsEqual(info));

    // The owner and the parenthesised group may be left out; what is left out stays.
    ZQ_TFileInfo partial(info);
    ZQFileInfoTestReadText("ZQ_TFileInfo { DIR ZQ_TURL { \"file:///x/y\" } }", partial);
    EXPECT_EQ(partial.GetKind(), ZQ_TFileInfo::kDirectory);
    EXPECT_STREQ(partial.GetURL().GetPath().GetUTF8(), "x/y");
    EXPECT_EQ(partial.GetSize(), 1.0);
    EXPECT_STREQ(partial.GetAttributes().GetUTF8(), "hidden");
    EXPECT_TRUE(partial.GetOwner().IsEqual(info.GetOwner()));

    const char* const broken[] = {
        "ZQ_TFileInfo { LINK ZQ_TURL { \"file:///x\" } }",
        "ZQ_TFileInfo { FILE ZQ_TURL { \"file:///x\" } OWNERS ZQ_TUserInfo { \"a\" } }",
        "ZQ_TFileInfo { FILE ZQ_TURL { \"file:///x\" } [ 1 ] }",
        ("ZQ_TFileInfo { FILE ZQ_TURL { \"file:///x\" } ( 1.0 ZQ_TTime { 0 } ZQ_TTime { 0 } "
         "ZQ_TTime { 0 } \"\" ] }"),
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        ZQ_TFileInfo value;
        EXPECT_THROW(ZQFileInfoTestReadText(text, value), ZQ_EHRSyntaxError);
    }
}

// In a process of its own: the time zone is set before any time is converted.
TEST(ZQ_TFileInfoZoneTest, TimesInTheHourThatRepeatsKeepTheirInstant) {
    if (!std::filesystem::exists("/usr/share/zoneinfo/Europe/Berlin")) {
        GTEST_SKIP() << "no time-zone data";
    }
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    lumsystest::ScratchFolder scratch;
    // 02:30 on 29 October 2023 in Berlin, once in summer time and once in winter time.
    const char* const stamps[] = {"@1698539400.250", "@1698543000.750"};
    for (const bool utc : {false, true}) {
        if (utc) {
            setenv("ZQ_USE_UTC_TIMESTAMPS", "", 1);
            ZQ_TFileInfo::StaticClassInfo()->Initialize();
            ASSERT_TRUE(ZQ_TFileInfo::UsesUTCTimes());
        }
        for (const char* stamp : stamps) {
            SCOPED_TRACE(std::string(stamp) + (utc ? " UTC" : " local"));
            const std::string path = scratch.Path("fold.txt");
            ZQFileInfoTestWrite(path, "x");
            ASSERT_EQ(std::system(("touch -d " + std::string(stamp) + " '" + path + "'").c_str()),
                      0);
            const ZQFileInfoTestStat expected = ZQFileInfoTestStatOf(path, false);
            ZQ_TFileInfo info;
            info.Read(ZQFileInfoTestURL(path));
            EXPECT_EQ(info.GetModificationTime().GetSeconds(), expected.modification.GetSeconds());
            EXPECT_EQ(info.GetModificationTime().GetMicrosecond(),
                      expected.modification.GetMicrosecond());
        }
    }
    unsetenv("ZQ_USE_UTC_TIMESTAMPS");
}
