#include "core/platform/posix/PPosixFileSystem.h"
#include "core/platform/posix/PPosixSystemException.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/core/platform/posix/ThreadReadCalls.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using scratch::Exists;
using scratch::ModeOf;
using scratch::ReadFile;
using scratch::WriteFile;

// Runs the call and answers the error id it threw, or 0.
template <typename TCall>
int32_t PPosixFileSystemErrorIdOf(TCall call) {
    try {
        call();
    } catch (const PPosixSystemException& e) {
        return e.GetErrorId();
    }
    return 0;
}

int CountEntries(const std::string& folder) {
    int count = 0;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir))
            count += entry->d_name[0] != '.' || (entry->d_name[1] && entry->d_name[1] != '.');
        ::closedir(dir);
    }
    return count;
}

class PPosixFileSystemTest : public ::testing::Test {
protected:
    std::string P(const std::string& name) const { return mScratch.Path(name); }

    scratch::ScratchFolder mScratch;
};

TEST_F(PPosixFileSystemTest, KindsFollowLinksOnlyWhenAsked) {
    WriteFile(P("file"), "x");
    ::mkdir(P("folder").c_str(), 0755);
    ::symlink(P("file").c_str(), P("to-file").c_str());
    ::symlink(P("folder").c_str(), P("to-folder").c_str());
    ::symlink(P("nowhere").c_str(), P("dangling").c_str());
    ::symlink(P("loop").c_str(), P("loop").c_str());
    using K = PPosixFileSystem::Kind;
    const struct {
        const char* name;
        K followed;
        K itself;
    } cases[] = {
        {"file", K::kFile, K::kFile},
        {"folder", K::kFolder, K::kFolder},
        {"to-file", K::kFile, K::kFile},
        {"to-folder", K::kFolder, K::kFile},
        {"dangling", K::kFile, K::kFile}, // an unresolvable shortcut counts as a file
        {"loop", K::kFile, K::kFile},
        {"missing", K::kMissing, K::kMissing},
        {"file/under-a-file", K::kMissing, K::kMissing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.followed, PPosixFileSystem::GetKind(P(c.name).c_str(), true));
        EXPECT_EQ(c.itself, PPosixFileSystem::GetKind(P(c.name).c_str(), false));
    }
}

TEST_F(PPosixFileSystemTest, SystemErrorsCarryTheCoreIds) {
    const struct {
        int code;
        int32_t id;
    } cases[] = {{ENOENT, 40010}, {EEXIST, 40065}, {EXDEV, 40033},     {EACCES, 40064},
                 {EPERM, 40064},  {ENOSPC, 40001}, {ENOTEMPTY, 40014}, {EISDIR, 40032},
                 {EMFILE, 40009}, {EIO, 40003},    {ENOTDIR, 40025},   {EPROTO, 40074}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        try {
            PPosixSystemException::Throw(c.code);
        } catch (const PPosixSystemException& e) {
            EXPECT_EQ(c.id, e.GetErrorId());
            EXPECT_EQ(uint32_t(c.code), e.GetSystemCode());
        }
    }
}

TEST_F(PPosixFileSystemTest, CreatesFilesAndFoldersOnce) {
    EXPECT_TRUE(PPosixFileSystem::CreateNewFile(P("new").c_str()));
    WriteFile(P("new"), "kept");
    EXPECT_FALSE(PPosixFileSystem::CreateNewFile(P("new").c_str()));
    EXPECT_EQ("kept", ReadFile(P("new")));
    EXPECT_EQ(40010, PPosixFileSystemErrorIdOf(
                         [&] { PPosixFileSystem::CreateNewFile(P("no/such").c_str()); }));

    EXPECT_TRUE(PPosixFileSystem::CreateFolder(P("dir").c_str()));
    EXPECT_FALSE(PPosixFileSystem::CreateFolder(P("dir").c_str()));
    EXPECT_EQ(40065,
              PPosixFileSystemErrorIdOf([&] { PPosixFileSystem::CreateFolder(P("new").c_str()); }));
}

TEST_F(PPosixFileSystemTest, NewFilesRespectTheUmask) {
    const scratch::UmaskScope mask(077);
    ASSERT_TRUE(PPosixFileSystem::CreateNewFile(P("private").c_str()));
    EXPECT_EQ(0600u, ModeOf(P("private")));
    ASSERT_TRUE(PPosixFileSystem::CreateFolder(P("dir").c_str()));
    EXPECT_EQ(0700u, ModeOf(P("dir")));
}

TEST_F(PPosixFileSystemTest, DeletesFilesButNeverFoldersOrLinkTargets) {
    WriteFile(P("file"), "x");
    WriteFile(P("read-only"), "x", 0444);
    WriteFile(P("target"), "target");
    ::mkdir(P("folder").c_str(), 0755);
    ::symlink(P("target").c_str(), P("link").c_str());
    EXPECT_TRUE(PPosixFileSystem::DeleteFile(P("file").c_str()));
    EXPECT_TRUE(PPosixFileSystem::DeleteFile(P("read-only").c_str()));
    EXPECT_FALSE(PPosixFileSystem::DeleteFile(P("folder").c_str()));
    EXPECT_FALSE(PPosixFileSystem::DeleteFile(P("missing").c_str()));
    EXPECT_TRUE(PPosixFileSystem::DeleteFile(P("link").c_str()));
    EXPECT_FALSE(Exists(P("file")));
    EXPECT_FALSE(Exists(P("read-only")));
    EXPECT_FALSE(Exists(P("link")));
    EXPECT_EQ("target", ReadFile(P("target")));
    EXPECT_TRUE(Exists(P("folder")));
}

TEST_F(PPosixFileSystemTest, DeletesEmptyFoldersOnly) {
    ::mkdir(P("empty").c_str(), 0755);
    ::mkdir(P("full").c_str(), 0755);
    WriteFile(P("full/x"), "x");
    ::mkdir(P("locked").c_str(), 0755);
    WriteFile(P("locked/x"), "x");
    ::chmod(P("locked").c_str(), 0555);
    EXPECT_TRUE(PPosixFileSystem::DeleteEmptyFolder(P("empty").c_str()));
    EXPECT_FALSE(PPosixFileSystem::DeleteEmptyFolder(P("missing").c_str()));
    EXPECT_EQ(40014, PPosixFileSystemErrorIdOf(
                         [&] { PPosixFileSystem::DeleteEmptyFolder(P("full").c_str()); }));
    EXPECT_FALSE(PPosixFileSystem::DeleteEmptyFolder(P("locked").c_str()));
    EXPECT_EQ(0555u, ModeOf(P("locked")));
    EXPECT_FALSE(Exists(P("empty")));
}

TEST_F(PPosixFileSystemTest, DeleteTreeRemovesPlantedLinksWithoutFollowingThem) {
    ::mkdir(P("outside").c_str(), 0755);
    WriteFile(P("outside/precious"), "keep me");
    ::mkdir(P("tree").c_str(), 0755);
    ::mkdir(P("tree/sub").c_str(), 0755);
    WriteFile(P("tree/sub/file"), "x");
    ::symlink(P("outside").c_str(), P("tree/sub/link").c_str());
    ::symlink(P("outside/precious").c_str(), P("tree/file-link").c_str());
    PPosixFileSystem::DeleteTree(P("tree").c_str());
    EXPECT_FALSE(Exists(P("tree")));
    EXPECT_EQ("keep me", ReadFile(P("outside/precious")));
}

TEST_F(PPosixFileSystemTest, CopiesBytesModeAndWriteTime) {
    const std::string bytes = scratch::Pattern(3 * 1024 * 1024 + 17);
    WriteFile(P("source"), bytes, 0640);
    ::chmod(P("source").c_str(), 0640);
    const struct timespec times[2] = {{1000000000, 0}, {1234567890, 0}};
    ::utimensat(AT_FDCWD, P("source").c_str(), times, 0);

    PPosixFileSystem::CopyFile(P("source").c_str(), P("copy").c_str(), false);
    EXPECT_TRUE(ReadFile(P("copy")) == bytes);
    EXPECT_EQ(0640u, ModeOf(P("copy")));
    EXPECT_EQ(1234567890, PPosixFileSystem::GetFileTime(P("copy").c_str(), false));
}

TEST_F(PPosixFileSystemTest, CopyOntoAnExistingFile) {
    WriteFile(P("source"), "new content");
    WriteFile(P("target"), "old, longer content", 0600);
    ::chmod(P("target").c_str(), 0600);
    EXPECT_EQ(40065, PPosixFileSystemErrorIdOf([&] {
                  PPosixFileSystem::CopyFile(P("source").c_str(), P("target").c_str(), false);
              }));
    EXPECT_EQ("old, longer content", ReadFile(P("target")));

    // Overwriting replaces the bytes but keeps the target's own rights.
    PPosixFileSystem::CopyFile(P("source").c_str(), P("target").c_str(), true);
    EXPECT_EQ("new content", ReadFile(P("target")));
    EXPECT_EQ(0600u, ModeOf(P("target")));

    // A file copied onto itself (here through a second name) must not be emptied.
    ::link(P("source").c_str(), P("alias").c_str());
    EXPECT_NE(0, PPosixFileSystemErrorIdOf([&] {
                  PPosixFileSystem::CopyFile(P("source").c_str(), P("alias").c_str(), true);
              }));
    EXPECT_EQ("new content", ReadFile(P("source")));

    EXPECT_EQ(40010, PPosixFileSystemErrorIdOf([&] {
                  PPosixFileSystem::CopyFile(P("missing").c_str(), P("x").c_str(), true);
              }));
    EXPECT_FALSE(Exists(P("x")));
}

TEST_F(PPosixFileSystemTest, RenameRefusesAnExistingTargetUnlessReplacing) {
    WriteFile(P("a"), "a");
    WriteFile(P("b"), "b");
    EXPECT_EQ(40065, PPosixFileSystemErrorIdOf(
                         [&] { PPosixFileSystem::Rename(P("a").c_str(), P("b").c_str(), false); }));
    EXPECT_EQ("a", ReadFile(P("a")));
    EXPECT_EQ("b", ReadFile(P("b")));

    PPosixFileSystem::Rename(P("a").c_str(), P("c").c_str(), false);
    EXPECT_EQ("a", ReadFile(P("c")));
    EXPECT_FALSE(Exists(P("a")));

    PPosixFileSystem::MoveFile(P("c").c_str(), P("b").c_str(), true);
    EXPECT_EQ("a", ReadFile(P("b")));
    EXPECT_FALSE(Exists(P("c")));
}

TEST_F(PPosixFileSystemTest, ReplacingAFolderSwapsItAndLeavesNothingAside) {
    ::mkdir(P("new").c_str(), 0755);
    WriteFile(P("new/file"), "new");
    ::mkdir(P("parent").c_str(), 0755);
    ::mkdir(P("parent/old").c_str(), 0755);
    WriteFile(P("parent/old/file"), "old");
    WriteFile(P("parent/old/only-old"), "old");
    EXPECT_EQ(40065, PPosixFileSystemErrorIdOf([&] {
                  PPosixFileSystem::MoveFolder(P("new").c_str(), P("parent/old").c_str(), false);
              }));
    PPosixFileSystem::MoveFolder(P("new").c_str(), P("parent/old").c_str(), true);
    EXPECT_EQ("new", ReadFile(P("parent/old/file")));
    EXPECT_FALSE(Exists(P("parent/old/only-old")));
    EXPECT_FALSE(Exists(P("new")));
    EXPECT_EQ(1, CountEntries(P("parent")));
}

TEST_F(PPosixFileSystemTest, AFailedFolderReplacementKeepsTheOldFolder) {
    ::mkdir(P("new").c_str(), 0755);
    WriteFile(P("new/file"), "new");
    ::mkdir(P("parent").c_str(), 0755);
    ::mkdir(P("parent/old").c_str(), 0755);
    WriteFile(P("parent/old/file"), "old");
    // The old folder itself is writable, its parent is not: deleting the old content would
    // succeed, the move cannot.
    ::chmod(P("parent").c_str(), 0555);
    const scratch::WithoutRightsOverride rights;
    if (!scratch::WithoutRightsOverride::RightsEnforced(mScratch.Path()))
        GTEST_SKIP() << "file rights are not enforced for this user";
    EXPECT_EQ(40064, PPosixFileSystemErrorIdOf([&] {
                  PPosixFileSystem::MoveFolder(P("new").c_str(), P("parent/old").c_str(), true);
              }));
    EXPECT_EQ("old", ReadFile(P("parent/old/file")));
    EXPECT_EQ("new", ReadFile(P("new/file")));
    EXPECT_EQ(1, CountEntries(P("parent")));
}

TEST_F(PPosixFileSystemTest, ReadOnlyIsTheOwnersWriteBitAndHiddenALeadingDot) {
    WriteFile(P("file"), "x", 0664);
    ::chmod(P("file").c_str(), 0664);
    EXPECT_FALSE(PPosixFileSystem::IsReadOnly(P("file").c_str(), true));
    PPosixFileSystem::SetReadOnly(P("file").c_str(), true);
    EXPECT_TRUE(PPosixFileSystem::IsReadOnly(P("file").c_str(), true));
    EXPECT_EQ(0444u, ModeOf(P("file")));
    // Writable again for the owner only: clearing the mark never opens the file to others.
    PPosixFileSystem::SetReadOnly(P("file").c_str(), false);
    EXPECT_EQ(0644u, ModeOf(P("file")));
    EXPECT_EQ(40010, PPosixFileSystemErrorIdOf(
                         [&] { PPosixFileSystem::IsReadOnly(P("missing").c_str(), true); }));

    const struct {
        const char* path;
        bool hidden;
    } cases[] = {{"/a/.profile", true}, {"/a/profile", false}, {"/.a/b", false}, {".x", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(c.hidden, PPosixFileSystem::IsHidden(c.path));
    }
}

TEST_F(PPosixFileSystemTest, ReadOnlyFileRefusesWritingForOrdinaryUsers) {
    WriteFile(P("file"), "x");
    PPosixFileSystem::SetReadOnly(P("file").c_str(), true);
    const scratch::WithoutRightsOverride rights;
    if (!scratch::WithoutRightsOverride::RightsEnforced(mScratch.Path()))
        GTEST_SKIP() << "file rights are not enforced for this user";
    EXPECT_FALSE(PPosixFileSystem::IsWritable(P("file").c_str()));
    EXPECT_EQ(40064, PPosixFileSystemErrorIdOf([&] {
                  PPosixFileSystem::CopyFile(P("file").c_str(), P("file").c_str(), true);
              }));
}

TEST_F(PPosixFileSystemTest, DatesAndIdentity) {
    WriteFile(P("file"), "x");
    WriteFile(P("other"), "x");
    ::link(P("file").c_str(), P("second-name").c_str());
    PPosixFileSystem::SetFileTime(P("file").c_str(), false, 1500000000);
    EXPECT_EQ(1500000000, PPosixFileSystem::GetFileTime(P("file").c_str(), false));
    const int64_t created = PPosixFileSystem::GetFileTime(P("file").c_str(), true);
    EXPECT_LE(created, int64_t(std::time(nullptr)) + 1);
    EXPECT_EQ(40010, PPosixFileSystemErrorIdOf(
                         [&] { PPosixFileSystem::GetFileTime(P("missing").c_str(), false); }));

    EXPECT_TRUE(PPosixFileSystem::IsSameFile(P("file").c_str(), P("second-name").c_str()));
    EXPECT_FALSE(PPosixFileSystem::IsSameFile(P("file").c_str(), P("other").c_str()));
    EXPECT_FALSE(PPosixFileSystem::IsSameFile(P("file").c_str(), P("missing").c_str()));
    EXPECT_TRUE(PPosixFileSystem::IsInUse(P("missing").c_str()));
    EXPECT_FALSE(PPosixFileSystem::IsInUse(P("file").c_str()));
}

// A short transfer that ends at the size the file was seen to have is the end; one that ends
// anywhere else (a file that grew or shrank since) is asked on, and so is a read at that end.
TEST_F(PPosixFileSystemTest, ReadsStopAtAKnownEndWithoutAskingAgain) {
    WriteFile(P("ten"), "0123456789");
    const int fd = ::open(P("ten").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const struct {
        const char* name;
        int64_t offset;
        int64_t n;
        int64_t knownEnd;
        const char* bytes;
        int64_t calls;
    } cases[] = {
        {"short at the known end", 0, 20, 10, "0123456789", 1},
        {"no end known", 0, 20, -1, "0123456789", 2},
        {"grown since its size was seen", 0, 20, 5, "0123456789", 2},
        {"shrunk since its size was seen", 0, 20, 12, "0123456789", 2},
        {"from inside to the known end", 4, 20, 10, "456789", 1},
        {"all asked for, before the end", 4, 3, 10, "456", 1},
        {"at the known end", 10, 5, 10, "", 1},
        {"past the end", 12, 5, 10, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        char bytes[32] = {};
        int64_t got = -1;
        const int64_t calls = threadio::ReadCallsOf(
            [&] { got = PPosixFileSystem::ReadAt(fd, bytes, c.n, c.offset, c.knownEnd); });
        EXPECT_EQ(std::string(bytes, size_t(got)), c.bytes);
        if (calls < 0)
            continue;
        EXPECT_EQ(calls, c.calls);
    }
    ::close(fd);
}

} // namespace
