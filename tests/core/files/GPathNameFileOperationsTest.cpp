#include "core/encodings/GEncoding.h"
#include "core/files/FileTypeEntry.h"
#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "core/platform/posix/PPosixSystemException.h"
#include "core/streams/GException.h"
#include "core/text/GDate.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/core/localization/LocalizationTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using scratch::Exists;
using scratch::ReadFile;
using scratch::WriteFile;

std::string Text(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// The last write as the system reports it, for checking the date conversions independently.
int64_t MTimeOf(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? int64_t(st.st_mtime) : INT64_MIN;
}

// The core messages are registered so that the move and copy contexts have their texts.
class GPathNameFileOperationsTest : public LocalizedTest {
protected:
    GPathName P(const std::string& name) const { return GPathName(mScratch.Path(name).c_str()); }
    std::string S(const std::string& name) const { return mScratch.Path(name); }

    // The id and full message of what the call threw; id 0 when it threw nothing.
    static std::pair<int32_t, std::string> Failure(const std::function<void()>& call) {
        try {
            call();
        } catch (const GException& e) {
            return {e.GetErrorId(), Text(e.GetFullMessageText())};
        }
        return {0, ""};
    }

    scratch::ScratchFolder mScratch;
};

TEST_F(GPathNameFileOperationsTest, RelativePathsAreRefusedBeforeTheDisk) {
    const GPathName relative("dir/file");
    GPathName target;
    GPathName renamed(relative);
    const std::function<void()> calls[] = {
        [&] { relative.IsFile(); },
        [&] { relative.IsFolder(); },
        [&] { relative.CreateNewFile(); },
        [&] { relative.CreateFolder(); },
        [&] { relative.DeleteFile(); },
        [&] {
            GDate date;
            relative.GetFileDate(false, date);
        },
        [&] { P("x").CopyFile(relative, true, true); },
        [&] { relative.MoveFolderIntoFolder(P("f"), target, true); },
        [&] { renamed.RenameFile("y"); },
    };
    for (size_t i = 0; i < sizeof calls / sizeof calls[0]; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(40068, Failure(calls[i]).first);
    }
    EXPECT_FALSE(relative.IsFileNoThrow());
    EXPECT_FALSE(relative.DeleteFileNoThrow());
    EXPECT_TRUE(GPathName().IsFolder());
    EXPECT_FALSE(Exists("dir"));
}

TEST_F(GPathNameFileOperationsTest, CreatesWithMissingParentsAndAnswersFalseWhenPresent) {
    EXPECT_TRUE(P("a/b/file.txt").CreateNewFile());
    EXPECT_TRUE(P("a/b/file.txt").IsFile());
    EXPECT_FALSE(P("a/b/file.txt").IsFolder());
    EXPECT_TRUE(P("a/b").IsFolder());
    EXPECT_FALSE(P("a/b/file.txt").CreateNewFile());
    EXPECT_TRUE(P("c/d/e").CreateFolder());
    EXPECT_FALSE(P("c/d/e").CreateFolder());

    const auto inTheWay = Failure([&] { P("a/b/file.txt").CreateFolder(); });
    EXPECT_EQ(40065, inTheWay.first);
    EXPECT_EQ(S("a/b/file.txt") + ": File exists", inTheWay.second);
    // Network forms name nothing here and must not turn into folders at the root.
    EXPECT_FALSE(GPathName("//server/share").CreateFolder());
    EXPECT_FALSE(Exists("/server"));
}

TEST_F(GPathNameFileOperationsTest, FailuresReadPathColonMessage) {
    GDate date;
    const auto missing = Failure([&] { P("missing").GetModificationDate(date); });
    EXPECT_EQ(40010, missing.first);
    EXPECT_EQ(S("missing") + ": No such file or directory", missing.second);
    EXPECT_FALSE(P("missing").IsFile());
    EXPECT_TRUE(P("missing").IsInUse());
    EXPECT_FALSE(P("missing").DeleteFile());
}

TEST_F(GPathNameFileOperationsTest, CopiesIntoFoldersAndRefusesExistingTargets) {
    WriteFile(S("src.pdf"), "content");
    GPathName target;
    P("src.pdf").CopyFileIntoFolder(P("out/deeper"), target, false);
    EXPECT_EQ(S("out/deeper/src.pdf"), Text(target.GetPathString()));
    EXPECT_EQ("content", ReadFile(S("out/deeper/src.pdf")));

    WriteFile(S("src.pdf"), "changed");
    const auto refused = Failure([&] { P("src.pdf").CopyFile(target, false, true); });
    EXPECT_EQ(40065, refused.first);
    EXPECT_EQ("Copying " + S("src.pdf") + " to " + S("out/deeper/src.pdf") + ": File exists",
              refused.second);
    EXPECT_EQ("content", ReadFile(S("out/deeper/src.pdf")));
    P("src.pdf").CopyFile(target, true, true);
    EXPECT_EQ("changed", ReadFile(S("out/deeper/src.pdf")));
}

TEST_F(GPathNameFileOperationsTest, RenameRefusesAnExistingNameAndFollowsTheFile) {
    WriteFile(S("a.txt"), "a");
    WriteFile(S("b.txt"), "b");
    GPathName path = P("a.txt");
    EXPECT_EQ(40065, Failure([&] { path.RenameFile("b.txt"); }).first);
    EXPECT_EQ(P("a.txt"), path);
    EXPECT_EQ("b", ReadFile(S("b.txt")));
    // A name from outside cannot leave the folder.
    EXPECT_NE(0, Failure([&] { path.RenameFile("../escape.txt"); }).first);
    EXPECT_EQ(P("a.txt"), path);

    path.RenameFile("c.txt");
    EXPECT_EQ(P("c.txt"), path);
    EXPECT_EQ("a", ReadFile(S("c.txt")));
    EXPECT_EQ(40010, Failure([&] { P("gone").RenameFile("x"); }).first);

    GPathName folder = P("dir");
    folder.CreateFolder();
    folder.RenameFolder("dir2");
    EXPECT_TRUE(P("dir2").IsFolder());
    EXPECT_EQ(40010, Failure([&] { P("c.txt").RenameFolder("d"); }).first);
}

TEST_F(GPathNameFileOperationsTest, MovesFilesKeepingTheirRights) {
    WriteFile(S("file"), "bytes", 0600);
    P("file").SetReadOnly(true);
    P("file").MoveFileIntoFolder(P("into/here"), false);
    EXPECT_FALSE(Exists(S("file")));
    EXPECT_EQ("bytes", ReadFile(S("into/here/file")));
    EXPECT_EQ(2, P("into/here/file").GetReadOnlyState());

    WriteFile(S("file"), "second");
    EXPECT_EQ(40065, Failure([&] { P("file").MoveFileIntoFolder(P("into/here"), false); }).first);
    P("file").MoveFileIntoFolder(P("into/here"), true);
    EXPECT_EQ("second", ReadFile(S("into/here/file")));
    EXPECT_EQ(40010, Failure([&] { P("file").MoveFileIntoFolder(P("into"), true); }).first);
}

TEST_F(GPathNameFileOperationsTest, ReplacingAFolderAndItsFailure) {
    P("src/inner").CreateFolder();
    WriteFile(S("src/inner/new"), "new");
    P("dest/src").CreateFolder();
    WriteFile(S("dest/src/old"), "old");
    GPathName target;
    const auto refused = Failure([&] { P("src").MoveFolderIntoFolder(P("dest"), target, false); });
    EXPECT_EQ(40015, refused.first);
    EXPECT_EQ(P("src"), target);

    {
        // A move that fails after the old folder could have been emptied: it must survive.
        ::chmod(S("dest").c_str(), 0555);
        const scratch::WithoutRightsOverride rights;
        if (scratch::WithoutRightsOverride::RightsEnforced(mScratch.Path())) {
            EXPECT_EQ(40064, Failure([&] {
                                 P("src").MoveFolderIntoFolder(P("dest"), target, true);
                             }).first);
            EXPECT_EQ(P("src"), target);
            EXPECT_EQ("old", ReadFile(S("dest/src/old")));
        }
    }
    ::chmod(S("dest").c_str(), 0755);

    P("src").MoveFolderIntoFolder(P("dest"), target, true);
    EXPECT_EQ(P("dest/src"), target);
    EXPECT_EQ("new", ReadFile(S("dest/src/inner/new")));
    EXPECT_FALSE(Exists(S("dest/src/old")));
    EXPECT_FALSE(Exists(S("src")));
}

TEST_F(GPathNameFileOperationsTest, AttributesAndDates) {
    WriteFile(S(".hidden"), "x", 0644);
    WriteFile(S("visible"), "x", 0644);
    EXPECT_TRUE(P(".hidden").IsHidden());
    EXPECT_FALSE(P("visible").IsHidden());
    EXPECT_EQ(1, P("visible").GetReadOnlyState());
    P("visible").SetReadOnly(true);
    EXPECT_EQ(2, P("visible").GetReadOnlyState());
    EXPECT_TRUE(P("visible").DeleteFile());

    P(".hidden").SetModificationDate(GDate(13, 5, 2014, 16, 53, 20, 1, 0, 0));
    GDate written;
    P(".hidden").GetModificationDate(written);
    EXPECT_TRUE(written.IsSameTime(GDate(13, 5, 2014, 16, 53, 20, 1, 0, 0)));
    EXPECT_EQ(1400000000, MTimeOf(S(".hidden")));
    EXPECT_TRUE(P(".hidden").IsSameFile(P(".hidden")));
    EXPECT_FALSE(P(".hidden").IsSameFile(P("visible")));
    EXPECT_FALSE(P(".hidden").IsExecutable());
}

TEST_F(GPathNameFileOperationsTest, DatesAreUniversalTimeToTheSecond) {
    struct Case {
        int32_t day, month, year, hour, minute, second;
        int32_t zoneSign, zoneHours;
        int64_t seconds;
    };
    // Written in the zone given, so the universal fields (and the seconds on disk) differ from
    // the local ones: 13 Feb 2009 23:31:30 UTC is 1234567890.
    const Case cases[] = {
        {1, 1, 1970, 0, 0, 0, 1, 0, 0},
        {14, 2, 2009, 1, 31, 30, 1, 2, 1234567890},
        {29, 2, 2024, 7, 0, 0, -1, 5, 1709208000},
        {31, 12, 1969, 23, 59, 59, 1, 0, -1},
        {13, 12, 1901, 20, 45, 52, 1, 0, -2147483648LL},
        // Beyond the 32-bit seconds of old systems.
        {1, 1, 2200, 0, 0, 0, 1, 0, 7258118400LL},
    };
    WriteFile(S("file"), "x");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        const GDate written(c.day, c.month, c.year, c.hour, c.minute, c.second, c.zoneSign,
                            c.zoneHours, 0);
        P("file").SetFileDate(false, written);
        EXPECT_EQ(c.seconds, MTimeOf(S("file")));

        // The out date's zone is its own: only the time fields are read from the file.
        GDate read(1, 6, 1999, 0, 0, 0, -1, 3, 30);
        P("file").GetFileDate(false, read);
        EXPECT_TRUE(read.IsSameTime(written));
        EXPECT_EQ(-1, read.GetZoneSign());
        EXPECT_EQ(3, read.GetZoneHours());
        EXPECT_EQ(30, read.GetZoneMinutes());
    }
}

TEST_F(GPathNameFileOperationsTest, CreationDatesCannotBeSetAndLinksAreFollowed) {
    const GDate before(true);
    WriteFile(S("file"), "x");
    ASSERT_EQ(0, ::symlink(S("file").c_str(), S("link").c_str()));
    P("file").SetModificationDate(GDate(1, 1, 2001, true));

    GDate created;
    P("file").GetFileDate(true, created);
    // Where the file system keeps no creation time the last write stands in for it.
    EXPECT_TRUE(created.Compare(before) >= 0 || created.IsSameTime(GDate(1, 1, 2001, true)));
    P("file").SetFileDate(true, GDate(1, 1, 1990, true));
    GDate createdAgain;
    P("file").GetFileDate(true, createdAgain);
    EXPECT_TRUE(createdAgain.IsSameTime(created));
    EXPECT_EQ(978350400, MTimeOf(S("file")));

    // Through the link, the file's own dates.
    P("link").SetModificationDate(GDate(2, 1, 2001, true));
    EXPECT_EQ(978436800, MTimeOf(S("file")));
    GDate viaLink;
    P("link").GetModificationDate(viaLink);
    EXPECT_TRUE(viaLink.IsSameTime(GDate(2, 1, 2001, true)));

    // Setting a creation date on nothing must not pass for done.
    const auto missing = Failure([&] { P("missing").SetFileDate(true, GDate()); });
    EXPECT_EQ(40010, missing.first);
    EXPECT_EQ(S("missing") + ": No such file or directory", missing.second);
    EXPECT_EQ(40010, Failure([&] { P("missing").SetModificationDate(GDate()); }).first);
}

class GPathNameFileTypeTest : public GPathNameFileOperationsTest {
protected:
    void SetUp() override {
        GPathNameFileOperationsTest::SetUp();
        StartFileTypes();
    }
    void TearDown() override {
        ClearFileTypes();
        GPathNameFileOperationsTest::TearDown();
    }
};

TEST_F(GPathNameFileTypeTest, TheKindOfAFileIsItsExtensionsOrItsLinkTargets) {
    WriteFile(S("doc.PDF"), "x");
    WriteFile(S("profile.icc"), "x");
    WriteFile(S("plain"), "x");
    ASSERT_EQ(0, ::symlink("doc.PDF", S("relative-link.txt").c_str()));
    ASSERT_EQ(0, ::symlink(S("profile.icc").c_str(), S("absolute-link").c_str()));
    ASSERT_EQ(0, ::symlink("relative-link.txt", S("chain.csv").c_str()));
    ASSERT_EQ(0, ::symlink("gone.xml", S("dangling.txt").c_str()));
    struct Case {
        const char* name;
        int32_t id;
        const char* extension;
    };
    const Case cases[] = {
        {"doc.PDF", 1, "pdf"},       {"profile.icc", 6, "icc"}, {"relative-link.txt", 1, "pdf"},
        {"absolute-link", 6, "icc"}, {"chain.csv", 1, "pdf"},   {"dangling.txt", 26, "xml"},
        {"missing.txt", 14, "txt"},  {"plain", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileTypeEntry* entry = P(c.name).GetFileType();
        ASSERT_NE(nullptr, entry);
        EXPECT_EQ(c.id, entry->GetId());
        EXPECT_EQ(c.extension, Text(entry->GetExtension()));
    }
    EXPECT_EQ(40068, Failure([&] { GPathName("doc.pdf").GetFileType(); }).first);

    ASSERT_EQ(0, ::symlink("loop-b.pdf", S("loop-a.pdf").c_str()));
    ASSERT_EQ(0, ::symlink("loop-a.pdf", S("loop-b.pdf").c_str()));
    EXPECT_NE(0, Failure([&] { P("loop-a.pdf").GetFileType(); }).first);
}

TEST_F(GPathNameFileTypeTest, CreatesAndRenamesUnderATypesExtension) {
    const FileTypeEntry* pdf = FindFileType(1);
    struct Case {
        const char* name;
        const FileTypeEntry* type;
        bool apply;
        const char* made;
    };
    const Case cases[] = {
        {"new", pdf, true, "new.pdf"},
        {"report.txt", pdf, true, "report.pdf"},
        {"kept.txt", pdf, false, "kept.txt"},
        {"untyped.txt", nullptr, true, "untyped.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GPathName path = P(c.name);
        EXPECT_TRUE(path.CreateFile(c.type, c.apply));
        EXPECT_EQ(P(c.made), path);
        EXPECT_TRUE(Exists(S(c.made)));
    }
    // The file is there already: no second one, but the path names it.
    GPathName again = P("new.txt");
    EXPECT_FALSE(again.CreateFile(pdf, true));
    EXPECT_EQ(P("new.pdf"), again);
    GPathName relative("loose.txt");
    EXPECT_EQ(40068, Failure([&] { relative.CreateFile(pdf, true); }).first);
    EXPECT_EQ(GPathName("loose.txt"), relative);

    GPathName renamed = P("kept.txt");
    renamed.RenameFile("moved", pdf, true);
    EXPECT_EQ(P("moved.pdf"), renamed);
    EXPECT_TRUE(Exists(S("moved.pdf")));
    renamed.RenameFile("plain.name", pdf, false);
    EXPECT_EQ(P("plain.name"), renamed);
    EXPECT_TRUE(Exists(S("plain.name")));
    EXPECT_EQ(40065, Failure([&] { renamed.RenameFile("report", pdf, true); }).first);
    EXPECT_EQ(P("plain.name"), renamed);
}

TEST_F(GPathNameFileTypeTest, SettingATypeRenamesOnlyWhenAskedAndWhenItDiffers) {
    const FileTypeEntry* pdf = FindFileType(1);
    struct Case {
        const char* name;
        bool rename;
        const char* after;
    };
    const Case cases[] = {
        {"a.txt", true, "a.pdf"},
        {"b.txt", false, "b.txt"},
        {"c.pdf", true, "c.pdf"},
        // The comparison is exact: the system tells "C.PDF" from "c.pdf".
        {"d.PDF", true, "d.pdf"},
        {"noext", true, "noext.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(S(c.name), c.name);
        GPathName path = P(c.name);
        path.SetFileType(pdf, c.rename);
        EXPECT_EQ(P(c.after), path);
        EXPECT_EQ(c.name, ReadFile(S(c.after)));
        if (std::string(c.name) != c.after) {
            EXPECT_FALSE(Exists(S(c.name)));
        }
    }

    // A link stands for its target: the target is renamed and the path names it.
    WriteFile(S("target.txt"), "t");
    ASSERT_EQ(0, ::symlink("target.txt", S("link.txt").c_str()));
    GPathName link = P("link.txt");
    link.SetFileType(pdf, false);
    EXPECT_EQ(P("target.txt"), link);
    link = P("link.txt");
    link.SetFileType(pdf, true);
    EXPECT_EQ(P("target.pdf"), link);
    EXPECT_EQ("t", ReadFile(S("target.pdf")));
    EXPECT_TRUE(Exists(S("link.txt")));

    GPathName missing = P("missing.txt");
    EXPECT_EQ(40010, Failure([&] { missing.SetFileType(pdf, true); }).first);
    EXPECT_EQ(P("missing.txt"), missing);
}

} // namespace

namespace {

// Last write in nanoseconds and size as python3's os.stat reports them (following links).
std::string PythonStamp(const std::string& path) {
    const std::string command = "python3 -c 'import os,sys; s=os.stat(sys.argv[1]); "
                                "print(s.st_mtime_ns, s.st_size)' '" +
                                path + "'";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[128];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        ::pclose(pipe);
    }
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

} // namespace

TEST_F(GPathNameFileOperationsTest, StampsTellRewritesWithinOneSecondApart) {
    struct Case {
        const char* bytes;
        time_t seconds;
        long nanoseconds;
    };
    const Case cases[] = {
        {"abc", 1700000000, 100000000},
        {"abd", 1700000000, 100000001},  // one nanosecond later, same size
        {"abcd", 1700000000, 100000001}, // same time, one byte more
        {"", 0, 0},
        {"x", 7258118400LL, 999999999},
    };
    ASSERT_EQ(0, ::symlink(S("file").c_str(), S("link").c_str()));
    GFileStamp previous;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        WriteFile(S("file"), c.bytes);
        struct timespec times[2] = {{c.seconds, c.nanoseconds}, {c.seconds, c.nanoseconds}};
        ASSERT_EQ(0, ::utimensat(AT_FDCWD, S("file").c_str(), times, 0));
        GFileStamp stamp;
        ASSERT_TRUE(P("file").GetFileStamp(stamp));
        EXPECT_EQ(std::to_string(stamp.mModified) + " " + std::to_string(stamp.mSize),
                  PythonStamp(S("file")));
        EXPECT_NE(stamp, previous);
        GFileStamp viaLink;
        ASSERT_TRUE(P("link").GetFileStamp(viaLink));
        EXPECT_EQ(viaLink, stamp);
        previous = stamp;
    }

    // No file, a dangling link or a relative path: false, and the stamp is left alone.
    ASSERT_EQ(0, ::unlink(S("file").c_str()));
    for (const GPathName& path : {P("missing"), P("link"), GPathName("dir/file"), GPathName()}) {
        SCOPED_TRACE(Text(path.GetPathString()));
        GFileStamp kept = previous;
        EXPECT_FALSE(path.GetFileStamp(kept));
        EXPECT_EQ(kept, previous);
    }
}
