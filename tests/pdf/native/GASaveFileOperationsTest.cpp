#include "pdf/native/GASaveFileOperations.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/streams/GOutStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "tests/core/files/NativePaths.h"
#include "tests/core/files/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using scratch::Native;
using scratch::PathOf;

std::string ASaveFileOperationsBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// The lock kinds another process may hold; each is taken here on a descriptor of its own, which
// conflicts with a test on another descriptor just as another process's lock would.
enum class Lock { kNone, kFlockExclusive, kFlockShared, kOfdWrite, kOfdRead };

int TakeLock(const std::string& path, Lock lock) {
    const int fd = ::open(path.c_str(), O_RDWR);
    if (fd < 0)
        return fd;
    struct flock range {};
    range.l_whence = SEEK_SET;
    switch (lock) {
    case Lock::kNone:
        break;
    case Lock::kFlockExclusive:
        EXPECT_EQ(::flock(fd, LOCK_EX), 0);
        break;
    case Lock::kFlockShared:
        EXPECT_EQ(::flock(fd, LOCK_SH), 0);
        break;
    case Lock::kOfdWrite:
        range.l_type = F_WRLCK;
        EXPECT_EQ(::fcntl(fd, F_OFD_SETLK, &range), 0);
        break;
    case Lock::kOfdRead:
        range.l_type = F_RDLCK;
        EXPECT_EQ(::fcntl(fd, F_OFD_SETLK, &range), 0);
        break;
    }
    return fd;
}

} // namespace

TEST(GASaveFileOperationsTest, AFileIsInUseWhileAnotherHolderLocksIt) {
    const struct {
        const char* name;
        Lock lock;
        bool inUse;
    } cases[] = {
        {"no lock", Lock::kNone, false},
        {"flock exclusive", Lock::kFlockExclusive, true},
        {"flock shared", Lock::kFlockShared, true},
        {"open-file-description write lock", Lock::kOfdWrite, true},
        {"open-file-description read lock", Lock::kOfdRead, true},
    };
    scratch::ScratchFolder folder;
    const std::string file = folder.Path("held.pdf");
    scratch::WriteFile(file, "%PDF-1.4\n");
    GASaveFileOperations& operations = GASaveFileOperations::Get();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int fd = TakeLock(file, c.lock);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(operations.IsInUse(PathOf(file)), c.inUse);
        ::close(fd);
        EXPECT_FALSE(operations.IsInUse(PathOf(file))) << "the lock went with its descriptor";
    }
    EXPECT_TRUE(operations.IsInUse(PathOf(folder.Path("missing.pdf"))));
}

TEST(GASaveFileOperationsTest, TemporaryFilesArePrivateAndTakeTheTargetsMode) {
    scratch::ScratchFolder folder;
    GASaveFileOperations& operations = GASaveFileOperations::Get();
    const std::string target = folder.Path("target.pdf");
    scratch::WriteFile(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);

    GPathName first;
    GPathName second;
    operations.CreateTempFile(PathOf(folder.Path("target_SavingDoc_XXXXX")), first);
    operations.CreateTempFile(PathOf(folder.Path("target_SavingDoc_XXXXX")), second);
    EXPECT_NE(first, second);
    for (const GPathName* made : {&first, &second}) {
        const std::string name = Native(*made);
        EXPECT_EQ(name.rfind(folder.Path("target_SavingDoc_"), 0), 0u) << name;
        // The random run may itself hold an X: it only has to have replaced the template's.
        const std::string run = name.substr(folder.Path("target_SavingDoc_").size());
        EXPECT_EQ(run.size(), 5u) << name;
        EXPECT_NE(run, "XXXXX") << name;
        EXPECT_EQ(ModeOf(name), 0600u) << "nobody else reads a save while it is written";
        EXPECT_EQ(ASaveFileOperationsBytes(name), "");
    }

    {
        const std::unique_ptr<GOutStream> out = operations.OpenForAppend(first);
        out->Write(GBuffer("new"));
        out->Flush();
    }
    {
        const std::unique_ptr<GOutStream> out = operations.OpenForAppend(first);
        out->Write(GBuffer(" bytes"));
        out->Flush();
    }
    EXPECT_EQ(ASaveFileOperationsBytes(Native(first)), "new bytes");
    operations.SyncFile(first);
    operations.TakeMode(first, PathOf(target));
    EXPECT_EQ(ModeOf(Native(first)), 0640u);

    // A target that does not exist yet: the mode a new file gets under the creation mask.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    operations.TakeMode(second, PathOf(folder.Path("new.pdf")));
    EXPECT_EQ(ModeOf(Native(second)), 0666u & ~mask);

    operations.ReplaceFile(first, PathOf(target));
    operations.SyncFolder(PathOf(folder.Path()));
    EXPECT_EQ(ASaveFileOperationsBytes(target), "new bytes");
    EXPECT_FALSE(first.IsFileNoThrow());

    operations.CopyContents(PathOf(target), second);
    EXPECT_EQ(ASaveFileOperationsBytes(Native(second)), "new bytes");
    operations.DeleteQuietly(second);
    operations.DeleteQuietly(second);
    EXPECT_FALSE(second.IsFileNoThrow());
    EXPECT_THROW(operations.SyncFile(second), GException);
}
