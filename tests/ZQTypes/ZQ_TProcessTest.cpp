// Child processes by command line, never through a shell, and the running process.

#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_tlist.h"
#include "ZQTypes/zq_tprocess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

// Polls at most 5 s for the child to end.
bool ZQProcessTestEnds(ZQ_TProcess& process) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (process.IsRunning() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return !process.IsRunning();
}

} // namespace

TEST(ZQ_TProcessTest, AnUnboundObjectRefusesEverythingButCreate) {
    ZQ_TProcess process;
    EXPECT_THROW(process.Wait(), ZQ_EProcessNotBound);
    EXPECT_THROW(process.Kill(), ZQ_EProcessNotBound);
    EXPECT_THROW(process.IsRunning(), ZQ_EProcessNotBound);
    EXPECT_THROW(process.GetExitCode(), ZQ_EProcessNotBound);
    EXPECT_THROW(process.GetProcessId(), ZQ_EProcessNotBound);
    EXPECT_THROW(process.GetImageName(), ZQ_EProcessNotBound);
}

TEST(ZQ_TProcessTest, ChildrenEndWithTheirExitCodes) {
    const struct {
        const char* commandLine;
        ZQ_TUInt32 exitCode;
        const char* image;
    } cases[] = {
        {"/bin/sh -c 'exit 3'", 3, "dash"},
        {"sh -c \"exit 0\"", 0, "dash"},
        {"/bin/sh -c exit\\ 255", 255, "dash"},
        {"  /bin/false  ", 1, "false"},
        {"/bin/sh -c 'kill -TERM $$'", 128 + 15, "dash"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commandLine);
        ZQ_TProcess process;
        process.Create(c.commandLine);
        EXPECT_NE(process.GetProcessId().ToUInt32(), 0U);
        EXPECT_STREQ(process.GetImageName().GetUTF8(), c.image);
        process.Wait();
        EXPECT_FALSE(process.IsRunning());
        EXPECT_EQ(process.GetExitCode(), c.exitCode);
        // Still readable after the end; a second creation is refused.
        EXPECT_STREQ(process.GetImageName().GetUTF8(), c.image);
        EXPECT_THROW(process.Create("/bin/true"), ZQ_EProcessAlreadyBound);
    }
}

TEST(ZQ_TProcessTest, KillEndsARunningChildWithExitCode1) {
    ZQ_TProcess process;
    process.Create("/bin/sleep 30");
    EXPECT_TRUE(process.IsRunning());
    EXPECT_EQ(process.GetExitCode(), 0U);
    process.Kill();
    ASSERT_TRUE(ZQProcessTestEnds(process));
    EXPECT_EQ(process.GetExitCode(), 1U);
}

TEST(ZQ_TProcessTest, AMissingProgramOrABadLineRaisesWithTheLineAsDetail) {
    for (const char* line : {"/no/such/program --flag", "no-such-program-zq", "", "   ",
                             "/bin/sh -c 'exit 3"}) {
        SCOPED_TRACE(line);
        ZQ_TProcess process;
        try {
            process.Create(line);
            ADD_FAILURE() << "created";
        } catch (const ZQ_ECouldNotCreateProcess& failure) {
            EXPECT_STREQ(failure.GetDetail().ToUTF8(), line);
            EXPECT_STREQ(failure.GetFile().GetUTF8(), "ZQTypes/Private/Source/zq_tprocess");
        }
        // Still unbound: usable for another creation.
        EXPECT_THROW(process.IsRunning(), ZQ_EProcessNotBound);
        process.Create("/bin/true").Wait();
        EXPECT_EQ(process.GetExitCode(), 0U);
    }
}

TEST(ZQ_TProcessTest, TheChildWritesToTheParentsStandardOutput) {
    char path[] = "/tmp/zq-process-test-XXXXXX";
    const int file = mkstemp(path);
    ASSERT_GE(file, 0);
    std::fflush(stdout);
    const int saved = dup(1);
    dup2(file, 1);
    ZQ_TProcess process;
    // A shell would expand the last word; the child sees it as it is.
    process.Create("/bin/echo 'two  spaces' \"and \\\"quotes\\\"\" *;$HOME|x");
    process.Wait();
    dup2(saved, 1);
    close(saved);
    char text[64] = {};
    ASSERT_GT(pread(file, text, sizeof(text) - 1, 0), 0);
    close(file);
    unlink(path);
    EXPECT_STREQ(text, "two  spaces and \"quotes\" *;$HOME|x\n");
}

TEST(ZQ_TProcessTest, CurrentIsTheRunningProcess) {
    ZQ_TProcess* current = ZQ_TProcess::Current();
    EXPECT_EQ(ZQ_TProcess::Current(), current);
    EXPECT_EQ(current->GetProcessId().ToUInt32(), static_cast<ZQ_TUInt32>(getpid()));
    EXPECT_STREQ(current->GetImageName().GetUTF8(), "ZQTypes_tests");
    EXPECT_TRUE(current->IsRunning());
    EXPECT_EQ(current->GetExitCode(), 0U);
}
