// The cache of the independent tools' answers: an answer is kept and given again without running
// the tool, but a run that ran out of its time is not an answer and is asked again.
#include "tests/ReferenceCache.h"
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

} // namespace referencecachetest
