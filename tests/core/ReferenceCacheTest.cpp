// The cache of the independent tools' answers: an answer is kept and given again without running
// the tool, but a run that ran out of its time is not an answer and is asked again.
#include "tests/ReferenceCache.h"
#include "tests/core/files/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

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

} // namespace referencecachetest
