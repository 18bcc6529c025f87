#include "core/platform/posix/PPosixProcessInfo.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

std::string PPosixProcessInfoUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

bool Contains(const GTable<uint32_t>& ids, uint32_t id) {
    return ids.IndexOf(id) >= 0;
}

// A child of this process that waits until it is released, then ends.
class ChildProcess {
public:
    ChildProcess() {
        if (pipe(mPipe) != 0)
            std::abort();
        mId = fork();
        if (mId == 0) {
            close(mPipe[1]);
            char byte;
            while (read(mPipe[0], &byte, 1) < 0) {
            }
            _exit(0);
        }
        close(mPipe[0]);
    }
    ~ChildProcess() { Release(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    uint32_t Id() const { return uint32_t(mId); }

    // Lets the child end and waits for it, so that it is gone from the process list.
    void Release() {
        if (mId <= 0)
            return;
        close(mPipe[1]);
        int status = 0;
        waitpid(mId, &status, 0);
        mId = -1;
    }

private:
    int mPipe[2] = {-1, -1};
    pid_t mId = -1;
};

class PPosixProcessInfoTest : public ::testing::Test {
protected:
    GString ProgramName() {
        GPathName path;
        mInfo.GetExecutablePath(path);
        return path.GetFileName();
    }

    PPosixProcessInfo mInfo;
};

TEST_F(PPosixProcessInfoTest, KnowsThisProcessAndItsProgram) {
    EXPECT_EQ(mInfo.GetCurrentProcessId(), uint32_t(getpid()));
    EXPECT_TRUE(mInfo.IsProcessRunning(uint32_t(getpid())));

    GPathName path("stale");
    EXPECT_EQ(&mInfo.GetExecutablePath(path), &path);
    char target[4096];
    const ssize_t length = readlink("/proc/self/exe", target, sizeof(target));
    ASSERT_GT(length, 0);
    EXPECT_EQ(PPosixProcessInfoUtf8(path.GetString()), std::string(target, size_t(length)));
}

TEST_F(PPosixProcessInfoTest, FindsProcessesByTheirProgramName) {
    const GString name = ProgramName();
    ASSERT_FALSE(name.IsEmpty());
    ChildProcess child;

    for (bool currentUserOnly : {false, true}) {
        SCOPED_TRACE(currentUserOnly ? "current user" : "all users");
        GTable<uint32_t> ids{12345678u};
        mInfo.FindProcessesByName(name, ids, currentUserOnly);
        EXPECT_TRUE(Contains(ids, uint32_t(getpid())));
        EXPECT_TRUE(Contains(ids, child.Id()));
        EXPECT_FALSE(Contains(ids, 12345678u));

        mInfo.FindProcessesByName(GString("qzv-no-such-program"), ids, currentUserOnly);
        EXPECT_EQ(ids.GetCount(), 0);

        GTable<GString> names{GString("stale")};
        mInfo.ListProcessNames(names, currentUserOnly);
        EXPECT_GE(names.IndexOf(name), 0);
        EXPECT_LT(names.IndexOf(GString("stale")), 0);
    }
}

TEST_F(PPosixProcessInfoTest, ChildrenComeAndGo) {
    ChildProcess child;
    const uint32_t childId = child.Id();
    GTable<uint32_t> children;
    mInfo.GetChildProcesses(children, uint32_t(getpid()));
    EXPECT_TRUE(Contains(children, childId));
    EXPECT_TRUE(mInfo.IsProcessRunning(childId));

    child.Release();
    EXPECT_FALSE(mInfo.IsProcessRunning(childId));
    GTable<uint32_t> after;
    mInfo.GetChildProcesses(after, uint32_t(getpid()));
    EXPECT_FALSE(Contains(after, childId));
}

// A thread has an id of the same kind as a process, but is not one.
TEST_F(PPosixProcessInfoTest, ThreadsAreNotProcesses) {
    uint32_t threadId = 0;
    bool running = false;
    std::thread thread([&] {
        threadId = uint32_t(syscall(SYS_gettid));
        running = mInfo.IsProcessRunning(threadId);
    });
    thread.join();
    EXPECT_NE(threadId, uint32_t(getpid()));
    EXPECT_FALSE(running);
    EXPECT_FALSE(mInfo.IsProcessRunning(0));
}

} // namespace
