// The children of the corpus tests: each child's report and end (exit, crash, its own alarm) come
// back to the test process alike whether the children are forked from it or from a runner.
#include "tests/pdf/native/CorpusChildren.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <unistd.h>
#include <vector>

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

} // namespace corpuschildrentest
