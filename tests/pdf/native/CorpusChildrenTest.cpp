// The children of the corpus tests: each child's report and end (exit, crash, its own alarm) come
// back to the test process alike whether the children are forked from it or from a runner, and
// whether each makes one report or a batch of them.
#include "tests/pdf/native/CorpusChildren.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace corpuschildrentest {

enum class Ending { kReport, kExitStatus, kKilled, kAlarm };

struct ChildCase {
    const char* name;
    Ending ending;
    // Bytes of the report: more than a pipe holds, to be read while the child still writes.
    size_t reportSize;
    bool crashed;
    bool timedOut;
};

const ChildCase kCases[] = {
    {"short report", Ending::kReport, 12, false, false},
    {"report beyond a pipe's buffer", Ending::kReport, 300000, false, false},
    {"no report", Ending::kReport, 0, false, false},
    {"exit status 3 after a report", Ending::kExitStatus, 40, true, false},
    {"killed after a report", Ending::kKilled, 70000, true, false},
    {"ended by its alarm", Ending::kAlarm, 5, false, true},
    {"line breaks and zero bytes", Ending::kReport, 1000, false, false},
};

// The report of case i: bytes that differ from case to case and hold line breaks and zeros.
std::string ReportOf(size_t i) {
    std::string report(kCases[i].reportSize, '\0');
    for (size_t k = 0; k < report.size(); ++k)
        report[k] = char((k * 7 + i * 13) % 256);
    return report;
}

[[noreturn]] void RunCase(size_t i, int fd) {
    const ChildCase& c = kCases[i];
    const std::string report = ReportOf(i);
    if (!corpuschildren::detail::WriteAll(fd, report))
        _exit(1);
    switch (c.ending) {
    case Ending::kReport:
        _exit(0);
    case Ending::kExitStatus:
        _exit(3);
    case Ending::kKilled:
        ::kill(::getpid(), SIGKILL);
        break;
    case Ending::kAlarm:
        alarm(1);
        for (;;)
            pause();
    }
    _exit(1);
}

std::vector<corpuschildren::ChildEnd> EndsThrough(bool runner, size_t parallel) {
    const bool before = corpuschildren::ChildrenThroughRunner();
    corpuschildren::ChildrenThroughRunner() = runner;
    std::vector<corpuschildren::ChildEnd> ends;
    const bool made = corpuschildren::RunInChildren(std::size(kCases), parallel, RunCase, ends);
    corpuschildren::ChildrenThroughRunner() = before;
    EXPECT_TRUE(made);
    return ends;
}

TEST(CorpusChildrenTest, EveryChildsReportAndEndComeBackFromTheRunnerAsFromTheProcess) {
    for (const size_t parallel : {size_t(1), size_t(3)}) {
        const std::vector<corpuschildren::ChildEnd> direct = EndsThrough(false, parallel);
        const std::vector<corpuschildren::ChildEnd> runner = EndsThrough(true, parallel);
        ASSERT_EQ(direct.size(), std::size(kCases));
        ASSERT_EQ(runner.size(), std::size(kCases));
        for (size_t i = 0; i < std::size(kCases); ++i) {
            SCOPED_TRACE(std::string(kCases[i].name) + ", " + std::to_string(parallel) +
                         " at once");
            for (const corpuschildren::ChildEnd* end : {&direct[i], &runner[i]}) {
                EXPECT_EQ(end->report, ReportOf(i));
                EXPECT_EQ(end->crashed, kCases[i].crashed);
                EXPECT_EQ(end->timedOut, kCases[i].timedOut);
                EXPECT_GT(end->maxRssKiB, 0);
            }
        }
    }
}

// What a run of RunInWorkers returns for case i, or how it ends its process instead; a case that
// does not return leaves an empty report.
std::string WorkerReportOf(size_t i) {
    const ChildCase& c = kCases[i % std::size(kCases)];
    switch (c.ending) {
    case Ending::kReport:
        return ReportOf(i % std::size(kCases)) + std::to_string(i);
    case Ending::kExitStatus:
        _exit(3);
    case Ending::kKilled:
        ::kill(::getpid(), SIGKILL);
        break;
    case Ending::kAlarm:
        alarm(1);
        for (;;)
            pause();
    }
    _exit(1);
}

// Each index's report and end come back alike from the workers, which take one index after
// another and are replaced when a run ends one, and from children of their own; the indices are
// more than the workers, so that every worker runs several and some runs follow a crash.
TEST(CorpusChildrenTest, WorkersGiveTheReportsAndEndsOfChildrenOfTheirOwn) {
    constexpr size_t kRuns = std::size(kCases) + 3;
    const bool workersBefore = corpuschildren::IndicesThroughWorkers();
    const bool runnerBefore = corpuschildren::ChildrenThroughRunner();
    for (const size_t parallel : {size_t(1), size_t(3)}) {
        std::vector<corpuschildren::ChildEnd> ends[2][2];
        for (const bool workers : {false, true}) {
            for (const bool runner : {false, true}) {
                corpuschildren::IndicesThroughWorkers() = workers;
                corpuschildren::ChildrenThroughRunner() = runner;
                EXPECT_TRUE(corpuschildren::RunInWorkers(kRuns, parallel, WorkerReportOf,
                                                         ends[workers][runner]));
            }
        }
        corpuschildren::IndicesThroughWorkers() = workersBefore;
        corpuschildren::ChildrenThroughRunner() = runnerBefore;
        for (size_t i = 0; i < kRuns; ++i) {
            const ChildCase& c = kCases[i % std::size(kCases)];
            SCOPED_TRACE(std::string(c.name) + ", run " + std::to_string(i) + ", " +
                         std::to_string(parallel) + " at once");
            const bool returns = c.ending == Ending::kReport;
            for (const auto& byRunner : ends) {
                for (const std::vector<corpuschildren::ChildEnd>& one : byRunner) {
                    ASSERT_EQ(one.size(), kRuns);
                    EXPECT_EQ(one[i].report, returns ? WorkerReportOf(i) : std::string());
                    EXPECT_EQ(one[i].crashed, !returns && !c.timedOut);
                    EXPECT_EQ(one[i].timedOut, c.timedOut);
                    EXPECT_GT(one[i].maxRssKiB, 0);
                }
            }
        }
    }
}

TEST(CorpusChildrenTest, AnAccountCutShortOrWithTrailingBytesIsRefused) {
    std::vector<corpuschildren::ChildEnd> ends(2);
    ends[0].report = "first\n";
    ends[1].report = std::string("se\0cond", 7);
    ends[1].crashed = true;
    ends[1].maxRssKiB = 1234;
    const std::string text = corpuschildren::detail::EndsText(true, ends);
    bool made = false;
    std::vector<corpuschildren::ChildEnd> read;
    ASSERT_TRUE(corpuschildren::detail::ReadEndsText(text, 2, made, read));
    EXPECT_TRUE(made);
    EXPECT_EQ(read[0].report, ends[0].report);
    EXPECT_EQ(read[1].report, ends[1].report);
    EXPECT_TRUE(read[1].crashed);
    EXPECT_FALSE(read[1].timedOut);
    EXPECT_EQ(read[1].maxRssKiB, 1234);
    for (const std::string& bad : {text.substr(0, text.size() - 1), text + "x", std::string()}) {
        SCOPED_TRACE(bad.size());
        EXPECT_FALSE(corpuschildren::detail::ReadEndsText(bad, 2, made, read));
    }
    EXPECT_FALSE(corpuschildren::detail::ReadEndsText(text, 3, made, read));
}

// The reports of the second workers' test, by index: a report (of a size that may pass a pipe's
// buffer), or an end of the child while making it.
struct BatchCase {
    Ending ending;
    size_t reportSize;
};

const BatchCase kBatchCases[] = {
    {Ending::kReport, 12},     {Ending::kReport, 0},  {Ending::kKilled, 0},
    {Ending::kReport, 300000}, {Ending::kReport, 40}, {Ending::kExitStatus, 0},
    {Ending::kReport, 7},      {Ending::kAlarm, 0},   {Ending::kReport, 1000},
    {Ending::kReport, 70000},  {Ending::kKilled, 0},  {Ending::kKilled, 0},
    {Ending::kReport, 3},
};

std::string BatchReport(size_t i) {
    alarm(1);
    switch (kBatchCases[i].ending) {
    case Ending::kReport:
        break;
    case Ending::kExitStatus:
        _exit(3);
    case Ending::kKilled:
        ::kill(::getpid(), SIGKILL);
        break;
    case Ending::kAlarm:
        for (;;)
            pause();
    }
    std::string report(kBatchCases[i].reportSize, '\0');
    for (size_t k = 0; k < report.size(); ++k)
        report[k] = char((k * 11 + i * 5) % 256);
    return report;
}

// Each index in a child of its own, as the corpus tests' children make their reports.
[[noreturn]] void RunBatchCaseAlone(size_t i, int fd) {
    const std::string report = BatchReport(i);
    _exit(corpuschildren::detail::WriteAll(fd, report) ? 0 : 1);
}

TEST(CorpusChildrenTest, WorkersEndRunsOfEveryKindAsChildrenOfTheirOwnDo) {
    std::vector<corpuschildren::ChildEnd> alone;
    ASSERT_TRUE(corpuschildren::RunInChildren(std::size(kBatchCases), 3, RunBatchCaseAlone, alone));
    for (const size_t workers : {size_t(1), size_t(3), size_t(20)}) {
        std::vector<corpuschildren::ChildEnd> batched;
        ASSERT_TRUE(
            corpuschildren::RunInWorkers(std::size(kBatchCases), workers, BatchReport, batched));
        ASSERT_EQ(batched.size(), std::size(kBatchCases));
        for (size_t i = 0; i < std::size(kBatchCases); ++i) {
            SCOPED_TRACE("index " + std::to_string(i) + ", workers " + std::to_string(workers));
            const bool made = kBatchCases[i].ending == Ending::kReport;
            EXPECT_EQ(alone[i].crashed, !made && kBatchCases[i].ending != Ending::kAlarm);
            EXPECT_EQ(alone[i].timedOut, kBatchCases[i].ending == Ending::kAlarm);
            EXPECT_EQ(batched[i].report, alone[i].report);
            EXPECT_EQ(batched[i].crashed, alone[i].crashed);
            EXPECT_EQ(batched[i].timedOut, alone[i].timedOut);
            EXPECT_GT(batched[i].maxRssKiB, 0);
        }
    }
}

void IgnoreChildEnd(int) {}

// A process that catches SIGCHLD without SA_RESTART sees its reads and waits interrupted whenever
// another child ends: each child's whole report and its own end still come back.
TEST(CorpusChildrenTest, ReportsAndEndsSurviveInterruptedReadsAndWaits) {
    struct sigaction caught {};
    caught.sa_handler = IgnoreChildEnd;
    sigemptyset(&caught.sa_mask);
    caught.sa_flags = 0;
    struct sigaction before {};
    ASSERT_EQ(sigaction(SIGCHLD, &caught, &before), 0);
    const std::string first(100, 'a');
    const std::string second(100, 'b');
    // 0 writes its report in two parts while 2 and 3 end; 1 closes its report and is killed
    // after them.
    const auto run = [&](size_t i, int fd) {
        switch (i) {
        case 0:
            corpuschildren::detail::WriteAll(fd, first);
            usleep(400 * 1000);
            corpuschildren::detail::WriteAll(fd, second);
            _exit(0);
        case 1:
            close(fd);
            usleep(600 * 1000);
            ::kill(::getpid(), SIGKILL);
            break;
        default:
            usleep(useconds_t(i - 1) * 100 * 1000);
            _exit(0);
        }
        _exit(1);
    };
    for (const bool runner : {false, true}) {
        SCOPED_TRACE(runner ? "through the runner" : "directly");
        const bool through = corpuschildren::ChildrenThroughRunner();
        corpuschildren::ChildrenThroughRunner() = runner;
        std::vector<corpuschildren::ChildEnd> ends;
        EXPECT_TRUE(corpuschildren::RunInChildren(4, 4, run, ends));
        corpuschildren::ChildrenThroughRunner() = through;
        ASSERT_EQ(ends.size(), size_t(4));
        EXPECT_EQ(ends[0].report, first + second);
        EXPECT_FALSE(ends[0].crashed);
        EXPECT_TRUE(ends[1].crashed);
        for (const corpuschildren::ChildEnd& end : ends) {
            EXPECT_FALSE(end.timedOut);
            EXPECT_GT(end.maxRssKiB, 0);
        }
    }
    ASSERT_EQ(sigaction(SIGCHLD, &before, nullptr), 0);
}

// A child ended by its alarm while a tool it started still runs (as a child that asks a tool for
// a reference answer): its end comes back at once, though the tool, which inherited the child's
// descriptors, goes on (it leaves a mark when it ends).
TEST(CorpusChildrenTest, AToolOutlivingItsChildDoesNotHoldItsEndBack) {
    for (const bool runner : {false, true}) {
        SCOPED_TRACE(runner ? "through the runner" : "directly");
        const std::string mark =
            "/tmp/qzv-children-tool-" + std::to_string(getpid()) + "-" + std::to_string(runner);
        std::remove(mark.c_str());
        const bool through = corpuschildren::ChildrenThroughRunner();
        corpuschildren::ChildrenThroughRunner() = runner;
        std::vector<corpuschildren::ChildEnd> ends;
        const bool made = corpuschildren::RunInChildren(
            1, 1,
            [&](size_t, int fd) {
                // In a group of its own, which the test ends; its output goes nowhere.
                posix_spawnattr_t attributes;
                posix_spawnattr_init(&attributes);
                posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
                posix_spawnattr_setpgroup(&attributes, 0);
                posix_spawn_file_actions_t actions;
                posix_spawn_file_actions_init(&actions);
                posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
                posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
                const char* const argv[] = {"sh", "-c", "sleep 30; : > \"$0\"", mark.c_str(),
                                            nullptr};
                pid_t tool = -1;
                if (posix_spawn(&tool, "/bin/sh", &actions, &attributes,
                                const_cast<char* const*>(argv), environ) != 0)
                    _exit(1);
                corpuschildren::detail::WriteAll(fd, std::to_string(tool));
                alarm(1);
                for (;;)
                    pause();
            },
            ends);
        corpuschildren::ChildrenThroughRunner() = through;
        EXPECT_TRUE(made);
        ASSERT_EQ(ends.size(), size_t(1));
        EXPECT_TRUE(ends[0].timedOut);
        EXPECT_NE(::access(mark.c_str(), F_OK), 0) << "the end waited for the tool";
        const pid_t tool = pid_t(std::atol(ends[0].report.c_str()));
        if (tool > 0)
            ::kill(-tool, SIGKILL);
        std::remove(mark.c_str());
    }
}

// A test process killed while its children run (as CTest ends one past its time) starts no
// further children: the children still running end on their own, and nothing then holds the
// descriptors the test process was given (CTest reads its output until every writer closed it).
TEST(CorpusChildrenTest, NoChildStartsOnceTheTestProcessIsKilled) {
    constexpr size_t kChildren = 10;
    for (const bool runner : {false, true}) {
        SCOPED_TRACE(runner ? "through the runner" : "directly");
        // Every child writes a byte here as it starts; it stays open while one runs.
        int starts[2];
        ASSERT_EQ(pipe(starts), 0);
        std::fflush(nullptr);
        const pid_t test = fork();
        ASSERT_GE(test, 0);
        if (test == 0) {
            close(starts[0]);
            corpuschildren::ChildrenThroughRunner() = runner;
            std::vector<corpuschildren::ChildEnd> ends;
            corpuschildren::RunInChildren(
                kChildren, 1,
                [&](size_t, int) {
                    const char byte = 1;
                    if (write(starts[1], &byte, 1) != 1)
                        _exit(1);
                    usleep(300 * 1000);
                    _exit(0);
                },
                ends);
            _exit(0);
        }
        close(starts[1]);
        char byte = 0;
        ASSERT_EQ(read(starts[0], &byte, 1), 1);
        ASSERT_EQ(::kill(test, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(test, &status, 0), test);
        // The bytes of the children that started after the first, until no child holds the pipe.
        size_t started = 1;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        bool closed = false;
        while (!closed && std::chrono::steady_clock::now() < deadline) {
            pollfd fd{starts[0], POLLIN, 0};
            if (::poll(&fd, 1, 100) <= 0)
                continue;
            const ssize_t got = read(starts[0], &byte, 1);
            if (got > 0)
                ++started;
            closed = got == 0;
        }
        close(starts[0]);
        EXPECT_TRUE(closed);
        // The child running when the test process died, and one more at most when it was just
        // being started.
        EXPECT_LE(started, size_t(3));
    }
}

} // namespace corpuschildrentest
