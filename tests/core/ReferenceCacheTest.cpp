// The cache of the independent tools' answers: an answer is kept and given again without running
// the tool, but a run that ran out of its time is not an answer and is asked again.
#include "tests/ReferenceCache.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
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

// A run that ran out of its time is kept only when the tool kept a CPU busy for nearly all of it:
// the bomb that keeps pdfimages busy for 20 seconds does so on every run, while a tool that got
// a fraction of a CPU on a busy machine may finish next time.
TEST(ReferenceCacheTest, ATimeOutIsKeptOnlyWhenTheToolWorkedThroughIt) {
    struct Case {
        const char* command;
        int status;
        double cpuSeconds;
        bool kept;
    };
    const Case cases[] = {
        {"timeout 20 pdfimages -list x", 124, 19.6, true},
        {"timeout 20 pdfimages -list x", 124, 5.0, false},
        {"timeout 20s pdffonts x", 124, 18.5, true},
        {"timeout 30 pdffonts x", 137, 29.0, true},
        {"timeout 30 pdffonts x", 137, 26.0, false},
        // Under a CPU limit below the time limit, the CPU limit is what the tool works through:
        // killed there (137), or out of time with nearly all of it spent.
        {"timeout 30 prlimit --cpu=5 pdffonts x", 137, 5.0, true},
        {"timeout 30 prlimit --cpu=5 pdffonts x", 124, 4.6, true},
        {"timeout 30 prlimit --cpu=5 pdffonts x", 124, 3.0, false},
        {"timeout 30 prlimit --cpu=50 pdffonts x", 124, 20.0, false},
        {"timeout 30 prlimit --cpu=50 pdffonts x", 124, 28.0, true},
        {"timeout 30 prlimit --cpu=5x pdffonts x", 137, 5.0, false},
        // A limit in other units is not read: the time-out is not kept.
        {"timeout 1m pdffonts x", 124, 59.0, false},
        {"timeout -k 5 20 pdffonts x", 124, 20.0, false},
        // Not a time-out: kept whatever it took.
        {"timeout 20 pdffonts x", 0, 0.1, true},
        {"timeout 20 pdffonts x", 3, 0.0, true},
        {"pdffonts x; exit 0", 0, 0.0, true},
        // Status 124 of a command not under timeout: a probe script whose own tool ran out of
        // its limit, for however long it worked; asked again.
        {"pdffonts x; exit 124", 124, 0.0, false},
        {"python3 probe.py x 2>/dev/null", 124, 60.0, false},
        {"python3 probe.py x 2>/dev/null", 1, 0.5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + std::to_string(c.status) + " " +
                     std::to_string(c.cpuSeconds));
        EXPECT_EQ(referencecache::detail::KeepsTimeOut(c.command, c.status, c.cpuSeconds), c.kept);
    }
}

// A tool that loops until its CPU limit is stopped there however long it waited for the CPU, and
// that end is kept: the next run gives it without starting the tool.
TEST(ReferenceCacheTest, AnEndAtTheCPULimitIsKept) {
    scratch::ScratchFolder folder;
    const std::string input = folder.Path("input.txt");
    const std::string runs = folder.Path("runs");
    scratch::WriteFile(input, "x\n");
    ASSERT_EQ(::setenv("QZV_REFERENCE_CACHE", folder.Path("cache").c_str(), 1), 0);
    const std::string command = "timeout 30 prlimit --cpu=1 sh -c 'echo run >> " + runs + "; cat " +
                                input + " >/dev/null; while :; do :; done'";
    std::string output;
    EXPECT_EQ(referencecache::Run(command, {input}, "sh -c true", &output), 137);
    EXPECT_EQ(referencecache::Run(command, {input}, "sh -c true", &output), 137);
    ::unsetenv("QZV_REFERENCE_CACHE");
    EXPECT_EQ(scratch::ReadFile(runs), "run\n");
}

// The CPU seconds of a run count the work of the processes the command started and waited for,
// the one `timeout` ended included; sleeping counts for nothing.
TEST(ReferenceCacheTest, ARunCountsTheCPUSecondsOfWhatItStarted) {
    std::string output;
    double cpu = -1;
    EXPECT_EQ(referencecache::detail::Run("sleep 1; echo slept", output, &cpu), 0);
    EXPECT_EQ(output, "slept\n");
    EXPECT_LT(cpu, 0.5);
    EXPECT_EQ(referencecache::detail::Run("timeout 2 sh -c 'while :; do :; done'", output, &cpu),
              124);
    EXPECT_GT(cpu, 0.5);
    EXPECT_LE(cpu, 2.5);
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
        command += std::to_string(indices[0]) + "1 -1 2\\nno'";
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

// A batch output whose places cannot be trusted (a place given twice, one out of the batch, a line
// that is no head) keeps none of its answers: every request is asked on its own and given its own
// answer. An output cut short keeps the answers before the cut.
TEST(ReferenceCacheTest, ABatchWhosePlacesCannotBeTrustedKeepsNone) {
    struct Case {
        const char* name;
        const char* printed;
        std::vector<int> statuses;
    };
    const std::vector<Case> cases = {
        {"place twice", "0 0 1\\nx0 0 1\\ny", {0, 0, 0}},
        {"place out of the batch", "0 0 1\\nx3 0 1\\ny", {0, 0, 0}},
        {"no head", "0 0 1\\nxoops\\n", {0, 0, 0}},
        {"head with more words", "0 0 1 2\\nx", {0, 0, 0}},
        {"cut answer", "1 7 1\\nx2 7 9\\nyy", {0, 7, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scratch::ScratchFolder folder;
        std::vector<referencecache::Request> requests;
        for (int i = 0; i < 3; ++i) {
            const std::string file = folder.Path("in" + std::to_string(i));
            scratch::WriteFile(file, "file " + std::to_string(i) + "\n");
            requests.push_back({"cat '" + file + "'", {file}});
        }
        ASSERT_EQ(::setenv("QZV_REFERENCE_CACHE", folder.Path("cache").c_str(), 1), 0);
        std::vector<std::string> outputs;
        const std::vector<int> statuses = referencecache::RunEach(
            requests, "sh -c true",
            [&](const std::vector<size_t>&) { return std::string("printf '") + c.printed + "'"; },
            1, outputs);
        ::unsetenv("QZV_REFERENCE_CACHE");
        EXPECT_EQ(statuses, c.statuses);
        for (size_t i = 0; i < requests.size(); ++i)
            EXPECT_EQ(outputs[i], c.statuses[i] == 7 ? "x" : "file " + std::to_string(i) + "\n");
    }
}

// Paths with quotes, blanks, $, ` and \, a tab, a " -- " inside, a name "--": the batch of
// forked_answers.py gives each file the answer of the script run on it alone, which is the answer
// kept for it.
TEST(ReferenceCacheTest, ABatchOverOddPathsGivesEachFileItsOwnAnswer) {
    if (!testtools::ToolAvailable("/usr/bin/python3"))
        GTEST_SKIP() << "needs /usr/bin/python3";
    scratch::ScratchFolder folder;
    const std::string script = folder.Path("it's answer.py");
    scratch::WriteFile(script, "import sys\n"
                               "if __name__ == '__main__':\n"
                               "    print(sys.argv[1:], open(sys.argv[1]).read().strip())\n");
    const std::vector<std::string> names = {"it's.pdf",   "plain.pdf",   "o'k'.pdf",
                                            "a -- b.pdf", "$HOME x.pdf", "--",
                                            "-n 'x'.pdf", "`id`\\.pdf",  "tab\there.pdf"};
    std::vector<std::string> files;
    std::vector<referencecache::Request> requests;
    for (size_t i = 0; i < names.size(); ++i) {
        files.push_back(folder.Path(names[i]));
        scratch::WriteFile(files.back(), "file " + std::to_string(i) + "\n");
        requests.push_back({"/usr/bin/python3 " + referencecache::ShellQuoted(script) + " " +
                                referencecache::ShellQuoted(files.back()) + " page 2>/dev/null",
                            {script, files.back()}});
    }
    ASSERT_EQ(::setenv("QZV_REFERENCE_CACHE", folder.Path("cache").c_str(), 1), 0);
    std::vector<std::string> outputs;
    size_t batches = 0;
    const std::vector<int> statuses = referencecache::RunEach(
        requests, "sh -c true",
        [&](const std::vector<size_t>& indices) {
            ++batches;
            std::vector<std::vector<std::string>> lists;
            for (const size_t i : indices)
                lists.push_back({files[i], "page"});
            return referencecache::ForkedAnswersCommand("/usr/bin/python3",
                                                        QZV_SOURCE_DIR "/tests/forked_answers.py",
                                                        script, lists) +
                   " 2>/dev/null";
        },
        2, outputs);
    EXPECT_EQ(batches, 2u);
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(names[i]);
        std::string alone;
        EXPECT_EQ(referencecache::detail::Run(requests[i].command, alone), 0);
        EXPECT_NE(alone.find("file " + std::to_string(i) + "\n"), std::string::npos) << alone;
        EXPECT_EQ(statuses[i], 0);
        EXPECT_EQ(outputs[i], alone);
        std::string kept;
        int status = -1;
        EXPECT_TRUE(referencecache::detail::Kept(
            referencecache::detail::EntryOf(requests[i].command, requests[i].inputs, "sh -c true")
                .path,
            status, kept));
        EXPECT_EQ(kept, alone);
    }
    ::unsetenv("QZV_REFERENCE_CACHE");
}

// The runner's checks: a command line whose words part into another number of argument lists than
// it was told answers nothing (exit status 2); a list whose child runs past its seconds gets no
// answer, and KeepEach then keeps none for it and does not ask it alone, while the others are kept.
TEST(ReferenceCacheTest, TheRunnerRefusesMergedListsAndBoundsEachListsTime) {
    if (!testtools::ToolAvailable("/usr/bin/python3"))
        GTEST_SKIP() << "needs /usr/bin/python3";
    scratch::ScratchFolder folder;
    const std::string script = folder.Path("answer.py");
    const std::string runs = folder.Path("runs");
    scratch::WriteFile(script, "import sys, time\n"
                               "if __name__ == '__main__':\n"
                               "    text = open(sys.argv[1]).read().strip()\n"
                               "    if text == 'slow': time.sleep(30)\n"
                               "    print(text)\n");
    const std::string runner = "/usr/bin/python3 " QZV_SOURCE_DIR "/tests/forked_answers.py";
    const std::vector<std::string> texts = {"one", "slow", "three"};
    std::vector<std::string> files;
    for (size_t i = 0; i < texts.size(); ++i) {
        files.push_back(folder.Path("f" + std::to_string(i)));
        scratch::WriteFile(files.back(), texts[i] + "\n");
    }
    std::string output;
    EXPECT_EQ(referencecache::detail::Run(runner + " --lists 3 " + script + " " + files[0] + " " +
                                              files[2] + " -- " + files[1] + " 2>/dev/null",
                                          output),
              2);
    EXPECT_EQ(output, "");

    std::vector<referencecache::Request> requests;
    for (const std::string& file : files)
        requests.push_back(
            {"echo alone >> " + runs + "; /usr/bin/python3 " + script + " " + file, {file}});
    ASSERT_EQ(::setenv("QZV_REFERENCE_CACHE", folder.Path("cache").c_str(), 1), 0);
    const auto start = std::chrono::steady_clock::now();
    referencecache::KeepEach(
        requests, "sh -c true",
        [&](const std::vector<size_t>& indices) {
            std::vector<std::vector<std::string>> lists;
            for (const size_t i : indices)
                lists.push_back({files[i]});
            return referencecache::ForkedAnswersCommand("/usr/bin/python3",
                                                        QZV_SOURCE_DIR "/tests/forked_answers.py",
                                                        script, lists, 1) +
                   " 2>/dev/null";
        },
        1);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took.count(), 20.0);
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(texts[i]);
        int status = -1;
        std::string kept;
        const bool found = referencecache::detail::Kept(
            referencecache::detail::EntryOf(requests[i].command, requests[i].inputs, "sh -c true")
                .path,
            status, kept);
        EXPECT_EQ(found, texts[i] != "slow");
        if (found) {
            EXPECT_EQ(status, 0);
            EXPECT_EQ(kept, texts[i] + "\n");
        }
    }
    ::unsetenv("QZV_REFERENCE_CACHE");
    std::string ran;
    EXPECT_FALSE(referencecache::detail::ReadAll(runs, ran)) << ran;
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

// exiftool_answers.py answers each file as exiftool run on it alone with the same options: its
// output byte for byte and its exit status, for a file with metadata, one without, a copy under a
// name with quotes, blanks and $, a file that is no PDF and one that is missing.
TEST(ReferenceCacheTest, ExiftoolAnswersAreEachFilesOwnAnswer) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("/usr/bin/python3", "exiftool");
    scratch::ScratchFolder folder;
    const std::string withMetadata = testtools::CorpusPath("pdfjs/rotation.pdf");
    const std::string odd = folder.Path("it's a \"copy\" $HOME.pdf");
    std::string copied;
    ASSERT_EQ(referencecache::detail::Run("cp " + referencecache::ShellQuoted(withMetadata) + " " +
                                              referencecache::ShellQuoted(odd),
                                          copied),
              0);
    scratch::WriteFile(folder.Path("text.pdf"), "no PDF\n");
    const std::vector<std::string> files = {withMetadata,
                                            testtools::CorpusPath("pdfjs/issue16263.pdf"), odd,
                                            folder.Path("text.pdf"), folder.Path("missing.pdf")};
    const std::vector<std::string> options = {
        "-q", "-q", "-T", "-sep", "|", "-XMP-dc:Title", "-XMP-pdf:Producer", "-FileType"};
    std::string alone = "exiftool";
    std::string command = "/usr/bin/python3 " QZV_SOURCE_DIR "/tests/exiftool_answers.py";
    for (const std::string& option : options) {
        alone += " " + referencecache::ShellQuoted(option);
        command += " " + referencecache::ShellQuoted(option);
    }
    command += " --";
    for (const std::string& file : files)
        command += " " + referencecache::ShellQuoted(file);
    std::string batch;
    ASSERT_EQ(referencecache::detail::Run(command + " 2>/dev/null", batch), 0);
    std::string expected;
    for (size_t i = 0; i < files.size(); ++i) {
        std::string answer;
        const int status = referencecache::detail::Run(
            alone + " " + referencecache::ShellQuoted(files[i]) + " 2>/dev/null", answer);
        expected += std::to_string(i) + " " + std::to_string(status) + " " +
                    std::to_string(answer.size()) + "\n" + answer;
    }
    EXPECT_EQ(batch, expected);
    // The copy reads as its original; the missing file fails with nothing printed.
    EXPECT_NE(expected.find("2 0 65\nMicrosoft Word - Document1\tAcrobat Distiller 8.1.0 "
                            "(Windows)\tPDF\n"),
              std::string::npos)
        << expected;
    EXPECT_NE(expected.find("\n4 1 0\n"), std::string::npos) << expected;
}

// The key of an answer is the same whether the inputs' digests are given again or every file is
// read: for a file that has not changed, as the first input or after another (whose digest the
// state before it decides), inside a folder, and for a file rewritten in place, whose key follows
// its new bytes. A file's digest is given again only once it has gone unchanged for a while.
TEST(ReferenceCacheTest, InputsDigestedAgainGiveTheKeysOfInputsRead) {
    scratch::ScratchFolder folder;
    ASSERT_EQ(::setenv("QZV_REFERENCE_CACHE", folder.Path("cache").c_str(), 1), 0);
    // This file has not changed since it was compiled; the scratch files are new.
    const std::string settled = QZV_SOURCE_DIR "/tests/core/ReferenceCacheTest.cpp";
    const std::string fresh = folder.Path("fresh.txt");
    const std::string inside = folder.Path("inside");
    scratch::WriteFile(fresh, "fresh bytes\n");
    ASSERT_EQ(::mkdir(inside.c_str(), 0755), 0);
    scratch::WriteFile(inside + "/a.txt", "in a folder\n");
    const std::vector<std::vector<std::string>> inputLists = {
        {settled}, {fresh, settled}, {settled, fresh}, {inside, settled}, {settled, settled}};
    const auto keys = [&](bool remember) {
        referencecache::detail::RememberFileDigests() = remember;
        std::vector<std::string> paths;
        for (int round = 0; round < 2; ++round)
            for (const std::vector<std::string>& inputs : inputLists)
                paths.push_back(referencecache::detail::EntryOf("cat", inputs, "sh -c true").path);
        referencecache::detail::RememberFileDigests() = true;
        return paths;
    };
    referencecache::detail::RememberedDigests().states.clear();
    const std::vector<std::string> read = keys(false);
    EXPECT_TRUE(referencecache::detail::RememberedDigests().states.empty());
    const std::vector<std::string> remembered = keys(true);
    ASSERT_EQ(read.size(), remembered.size());
    for (size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE("inputs " + std::to_string(i % inputLists.size()));
        EXPECT_FALSE(read[i].empty());
        EXPECT_EQ(remembered[i], read[i]);
    }
    // Kept: the settled file after each state it followed; never the new one.
    for (const auto& state : referencecache::detail::RememberedDigests().states) {
        EXPECT_EQ(state.first.substr(state.first.size() - settled.size()), settled);
    }
    EXPECT_GE(referencecache::detail::RememberedDigests().states.size(), 3u);

    // Taken as settled at once, a file rewritten in place is read again: its key follows.
    referencecache::detail::SettledSeconds() = 0;
    const std::string before = referencecache::detail::EntryOf("cat", {fresh}, "sh -c true").path;
    EXPECT_EQ(referencecache::detail::EntryOf("cat", {fresh}, "sh -c true").path, before);
    scratch::WriteFile(fresh, "other bytes, more of them\n");
    const std::string after = referencecache::detail::EntryOf("cat", {fresh}, "sh -c true").path;
    referencecache::detail::SettledSeconds() = 2;
    EXPECT_NE(after, before);
    EXPECT_EQ(keys(false)[1], keys(true)[1]);
    ::unsetenv("QZV_REFERENCE_CACHE");
}

} // namespace referencecachetest
