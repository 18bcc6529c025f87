// The count of samples two renders disagree on beyond a tolerance, wherever in the picture the
// differences lie, and the agreement it decides.
#include "tests/model/content/RenderAgreement.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace renderagreementtest {

TEST(RenderAgreementTest, StraySamplesCountsEveryDifferenceBeyondTheTolerance) {
    struct Case {
        const char* name;
        size_t size;
        // Offsets changed, and by how many levels (up when positive).
        std::vector<std::pair<size_t, int>> changes;
        int tolerance;
        long stray;
    };
    const Case cases[] = {
        {"equal", 1000, {}, 0, 0},
        {"empty", 0, {}, 2, 0},
        {"first sample", 1000, {{0, 3}}, 2, 1},
        {"last sample", 1000, {{999, -3}}, 2, 1},
        {"within the tolerance", 1000, {{10, 2}, {20, -2}}, 2, 0},
        {"just beyond it", 1000, {{10, 3}, {20, -3}}, 2, 2},
        {"either side of a block edge", 1024, {{255, 9}, {256, 9}, {511, -9}, {512, -9}}, 0, 4},
        {"short last block", 700, {{650, 40}, {699, 1}}, 0, 2},
        {"shorter than a block", 5, {{4, 100}}, 99, 1},
        {"within and beyond in one block", 300, {{3, 1}, {4, 5}, {5, -1}}, 1, 1},
        {"many", 3000, {{1, 7}, {400, 7}, {401, 7}, {2047, -7}, {2999, 7}}, 6, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before(c.size, char(128));
        std::string after = before;
        for (const auto& change : c.changes)
            after[change.first] = char(128 + change.second);
        EXPECT_EQ(renderagreement::StraySamples(before, after, c.tolerance), c.stray);
        EXPECT_EQ(renderagreement::StraySamples(after, before, c.tolerance), c.stray);
    }
    EXPECT_EQ(renderagreement::StraySamples(std::string(10, 'a'), std::string(11, 'a'), 0), -1);
}

TEST(RenderAgreementTest, RendersAgreeWithAtMostOneStraySampleInTheGivenNumber) {
    const std::string before(1000, char(200));
    std::string after = before;
    after[100] = after[600] = char(0);
    std::string why;
    EXPECT_TRUE(renderagreement::RendersAgree(before, after, 2, 500, why));
    EXPECT_EQ(why, "2 of 1000 samples differ");
    after[900] = char(0);
    EXPECT_FALSE(renderagreement::RendersAgree(before, after, 2, 500, why));
    EXPECT_EQ(why, "3 of 1000 samples differ");
    EXPECT_FALSE(renderagreement::RendersAgree(before, before + "x", 2, 500, why));
    EXPECT_EQ(why, "sizes 1000 and 1001");
}

} // namespace renderagreementtest
