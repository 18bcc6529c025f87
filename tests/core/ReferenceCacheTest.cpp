// The cache of the independent tools' answers: an answer is kept and given again without running
// the tool, but a run that ran out of its time is not an answer and is asked again.
#include "tests/ReferenceCache.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace referencecachetest {

TEST(ReferenceCacheTest, ATimedOutRunIsAskedAgainAndAnAnswerIsKept) {
    scratch::ScratchFolder folder;
    const std::string input = folder.Path("input.txt");
    const std::string marker = folder.Path("marker");
    scratch::WriteFile(input, "the answer\n");
    ASSERT_EQ(::setenv("QZV_REFERENCE_CACHE", folder.Path("cache").c_str(), 1), 0);
    // The first run makes the marker and outlives its time; every later run answers at once.
    const std::string command = "timeout 1 sh -c 'test -e " + marker + " || { touch " + marker +
                                "; sleep 10; }; cat " + input + "'";
    std::string output;
    EXPECT_EQ(referencecache::Run(command, {input}, "sh -c true", &output), 124);
    EXPECT_EQ(referencecache::Run(command, {input}, "sh -c true", &output), 0);
    EXPECT_EQ(output, "the answer\n");
    // Kept: without the marker a run would time out again, but the kept answer is given.
    ASSERT_EQ(std::remove(marker.c_str()), 0);
    output.clear();
    EXPECT_EQ(referencecache::Run(command, {input}, "sh -c true", &output), 0);
    EXPECT_EQ(output, "the answer\n");
    ::unsetenv("QZV_REFERENCE_CACHE");
}

// The log of a cold run: one line per answer a tool was run for, with the seconds, the status and
// the command without the input's path, the input's name; an answer found in the cache adds none,
// nor does a run without the variable.
TEST(ReferenceCacheTest, TheLogHoldsOneLinePerComputedAnswer) {
    scratch::ScratchFolder folder;
    const std::string input = folder.Path("input.txt");
    const std::string log = folder.Path("runs.log");
    scratch::WriteFile(input, "the answer\n");
    ASSERT_EQ(::setenv("QZV_REFERENCE_CACHE", folder.Path("cache").c_str(), 1), 0);
    ASSERT_EQ(::setenv("QZV_REFERENCE_CACHE_LOG", log.c_str(), 1), 0);
    std::string output;
    EXPECT_EQ(referencecache::Run("cat '" + input + "'", {input}, "sh -c true", &output), 0);
    EXPECT_EQ(referencecache::Run("cat '" + input + "'", {input}, "sh -c true", &output), 0);
    EXPECT_EQ(referencecache::Run("cat '" + input + "'; exit 3", {input}, "sh -c true", &output),
              3);
    ::unsetenv("QZV_REFERENCE_CACHE_LOG");
    EXPECT_EQ(referencecache::Run("cat '" + input + "'; exit 4", {input}, "sh -c true", &output),
              4);
    ::unsetenv("QZV_REFERENCE_CACHE");
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"0", "cat '<input 0>'\tinput.txt"}, {"3", "cat '<input 0>'; exit 3\tinput.txt"}};
    for (size_t i = 0; i < lines.size(); ++i) {
        const size_t first = lines[i].find('\t');
        const size_t second = lines[i].find('\t', first + 1);
        ASSERT_NE(second, std::string::npos) << lines[i];
        EXPECT_GE(std::atof(lines[i].substr(0, first).c_str()), 0.0) << lines[i];
        EXPECT_EQ(lines[i].substr(first + 1, second - first - 1), expected[i].first);
        EXPECT_EQ(lines[i].substr(second + 1), expected[i].second);
    }
}

// RunEach: the answers a batch gives are kept as each request's own (a later Run finds them without
// running the command); a request the batch leaves out, or answers with status -1, is asked on its
// own; an answer already kept is not asked of the batch.
TEST(ReferenceCacheTest, EachAnswerOfABatchIsKeptAsItsRequestsOwn) {
    scratch::ScratchFolder folder;
    const std::string runs = folder.Path("runs");
    std::vector<std::string> files;
    std::vector<referencecache::Request> requests;
    for (int i = 0; i < 4; ++i) {
        files.push_back(folder.Path("in" + std::to_string(i)));
        scratch::WriteFile(files.back(), "file " + std::to_string(i) + "\n");
        requests.push_back({"echo alone >> " + runs + "; cat '" + files.back() + "'", {files[i]}});
    }
    ASSERT_EQ(::setenv("QZV_REFERENCE_CACHE", folder.Path("cache").c_str(), 1), 0);
    std::string kept;
    ASSERT_EQ(referencecache::Run(requests[3].command, requests[3].inputs, "sh -c true", &kept), 0);
    std::vector<std::vector<size_t>> batches;
    const auto batch = [&](const std::vector<size_t>& indices) {
        batches.push_back(indices);
        // Answers the first asked for (status 3), gives the second status -1, leaves out the rest.
        std::string command = "printf '0 3 7\\nbatch ";
        command += std::to_string(indices[0]) + "\\n1 -1 2\\nno'";
        return command;
    };
    std::vector<std::string> outputs;
    const std::vector<int> statuses =
        referencecache::RunEach(requests, "sh -c true", batch, 1, outputs);
    ::unsetenv("QZV_REFERENCE_CACHE");
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0], (std::vector<size_t>{0, 1, 2}));
    EXPECT_EQ(statuses, (std::vector<int>{3, 0, 0, 0}));
    EXPECT_EQ(outputs, (std::vector<std::string>{"batch 0", "file 1\n", "file 2\n", "file 3\n"}));
    // Run for file 3 at first, then for files 1 and 2 on their own.
    std::string ran;
    ASSERT_TRUE(referencecache::detail::ReadAll(runs, ran));
    EXPECT_EQ(ran, "alone\nalone\nalone\n");
    ASSERT_EQ(::setenv("QZV_REFERENCE_CACHE", folder.Path("cache").c_str(), 1), 0);
    std::string again;
    EXPECT_EQ(referencecache::Run(requests[0].command, requests[0].inputs, "sh -c true", &again),
              3);
    EXPECT_EQ(again, "batch 0");
    ::unsetenv("QZV_REFERENCE_CACHE");
    ASSERT_TRUE(referencecache::detail::ReadAll(runs, ran));
    EXPECT_EQ(ran, "alone\nalone\nalone\n");
}

// RunRemembered gives a time-out again to the later asks of the process without running the
// command, keeps nothing, and leaves Run asking again.
TEST(ReferenceCacheTest, ARememberedTimeOutIsWaitedForOncePerProcess) {
    scratch::ScratchFolder folder;
    const std::string input = folder.Path("input.txt");
    const std::string runs = folder.Path("runs");
    scratch::WriteFile(input, "x\n");
    ASSERT_EQ(::setenv("QZV_REFERENCE_CACHE", folder.Path("cache").c_str(), 1), 0);
    const std::string command =
        "timeout 1 sh -c 'echo run >> " + runs + "; cat " + input + "; sleep 10'";
    std::string output;
    EXPECT_EQ(referencecache::RunRemembered(command, {input}, "sh -c true", &output), 124);
    output.clear();
    EXPECT_EQ(referencecache::RunRemembered(command, {input}, "sh -c true", &output), 124);
    EXPECT_EQ(output, "x\n");
    std::string ran;
    ASSERT_TRUE(referencecache::detail::ReadAll(runs, ran));
    EXPECT_EQ(ran, "run\n");
    EXPECT_EQ(referencecache::Run(command, {input}, "sh -c true", &output), 124);
    ::unsetenv("QZV_REFERENCE_CACHE");
    ASSERT_TRUE(referencecache::detail::ReadAll(runs, ran));
    EXPECT_EQ(ran, "run\nrun\n");
}

// forked_answers.py answers each argument list as the script run with it alone: its output byte for
// byte (the script read once before prints nothing into it) and its exit status (after SystemExit,
// an exception it does not catch, output that is no UTF-8); a file whose child dies of a signal
// gets no answer.
TEST(ReferenceCacheTest, ForkedAnswersAreTheScriptsOwnAnswersFileByFile) {
    if (!testtools::ToolAvailable("/usr/bin/python3"))
        GTEST_SKIP() << "needs /usr/bin/python3";
    scratch::ScratchFolder folder;
    const std::string script = folder.Path("answer.py");
    scratch::WriteFile(script,
                       "import os, sys\n"
                       "print('read as', __name__)\n"
                       "if __name__ == '__main__':\n"
                       "    text = open(sys.argv[1]).read().strip()\n"
                       "    print('about', text, sys.argv[2:])\n"
                       "    if text == 'exit': sys.exit(5)\n"
                       "    if text == 'raise': raise ValueError(text)\n"
                       "    if text == 'bytes': sys.stdout.buffer.write(b'\\xff\\x00')\n"
                       "    if text == 'kill': sys.stdout.flush(); os.kill(os.getpid(), 9)\n");
    const std::vector<std::string> texts = {"plain", "exit", "raise", "bytes", "kill", "last"};
    std::string command = "/usr/bin/python3 " QZV_SOURCE_DIR "/tests/forked_answers.py " + script;
    for (size_t i = 0; i < texts.size(); ++i) {
        scratch::WriteFile(folder.Path("f" + std::to_string(i)), texts[i] + "\n");
        command += (i == 0 ? " " : " -- ") + folder.Path("f" + std::to_string(i)) + " arg";
    }
    std::string batch;
    ASSERT_EQ(referencecache::detail::Run(command + " 2>/dev/null", batch), 0);
    std::string expected;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (texts[i] == "kill")
            continue;
        std::string alone;
        const int status = referencecache::detail::Run("/usr/bin/python3 " + script + " " +
                                                           folder.Path("f" + std::to_string(i)) +
                                                           " arg 2>/dev/null",
                                                       alone);
        expected += std::to_string(i) + " " + std::to_string(status) + " " +
                    std::to_string(alone.size()) + "\n" + alone;
    }
    EXPECT_EQ(batch, expected);
    EXPECT_NE(expected.find("1 5 36\nread as __main__\nabout exit ['arg']\n"), std::string::npos)
        << expected;
    EXPECT_NE(expected.find("2 1 37\nread as __main__\nabout raise ['arg']\n"), std::string::npos)
        << expected;
}

} // namespace referencecachetest
