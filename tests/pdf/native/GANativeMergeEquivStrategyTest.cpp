/*
 * Checks when two parsed PDF objects count as equivalent under the merge strategy, and what the
 * strategy remembers between comparisons. Objects are parsed from short texts and compared through
 * IsEquivalent, which is handed the strategy that holds the memo. One test uses a new strategy for
 * each pair, while the memo test keeps one throughout because its counts build up.
 */
#include "pdf/native/GANativeMergeEquivStrategy.h"

#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "pdf/native/GAParseContext.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectImp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

GAObject Parse(const std::string& text) {
    // The carriage return ends the last token, so a bare number or name does not run up against
    // the end of the stream.
    const std::string followed = text + "\r";
    const GBuffer bytes(followed.data(), static_cast<int32_t>(followed.size()));
    GMemoryInStream in(bytes);
    return ParsePDFObject(in);
}

TEST(GANativeMergeEquivStrategyTest, PairsOfObjects) {
    // Being indirect matters but the object number does not: objects 3 and 4 with the same content
    // are equal, while the same dictionary given directly is not.
    const struct {
        const char* first;
        const char* second;
        bool equal;
    } cases[] = {
        {"5", "5", true},
        {"1", "1.0", true},
        {"0.5", "0.50", true},
        {"1", "2", false},
        {"5", "3 0 obj 5 endobj", false},
        {"(ab)", "<6162>", true},
        {"(ab)", "(abc)", false},
        {"/Name", "/Name", true},
        {"/Name", "(Name)", false},
        {"true", "true", true},
        {"true", "false", false},
        {"null", "null", true},
        {"[1 /A (s)]", "[1 /A (s)]", true},
        {"[1 2]", "[1 2 3]", false},
        {"[1 2]", "[2 1]", false},
        {"<< /A 1 /B [2] >>", "<< /B [2] /A 1 >>", true},
        {"<< /A 1 >>", "<< /B 1 >>", false},
        {"<< /A 1 >>", "<< /A 1 /B 2 >>", false},
        {"<< /A << /C 3 >> >>", "<< /A << /C 4 >> >>", false},
        {"3 0 obj << /A [1] >> endobj", "4 0 obj << /A [1] >> endobj", true},
        {"3 0 obj << /A [1] >> endobj", "<< /A [1] >>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.second);
        GANativeMergeEquivStrategy strategy;
        const GAObject first = Parse(c.first);
        const GAObject second = Parse(c.second);
        EXPECT_EQ(first->IsEquivalent(second, strategy), c.equal);
        // Equivalence must be symmetric; this call shares the strategy, so it runs with whatever
        // the first direction left in the memo.
        EXPECT_EQ(second->IsEquivalent(first, strategy), c.equal);
    }
}

// Only pairs of indirect objects are remembered; direct parts are compared afresh, and a pair
// answered once is not compared again.
TEST(GANativeMergeEquivStrategyTest, MemoHoldsIndirectPairsOnly) {
    GANativeMergeEquivStrategy strategy;
    const GAObject a = Parse("3 0 obj << /K [1 2 [3]] /D << /E (x) >> >> endobj");
    const GAObject b = Parse("4 0 obj << /K [1 2 [3]] /D << /E (x) >> >> endobj");
    const GAObject c = Parse("5 0 obj << /K [1 2 [3]] /D << /E (y) >> >> endobj");
    EXPECT_TRUE(a->IsEquivalent(b, strategy));
    EXPECT_EQ(strategy.GetMemoCount(), 1);
    EXPECT_FALSE(a->IsEquivalent(c, strategy));
    // An unequal answer is remembered too.
    EXPECT_EQ(strategy.GetMemoCount(), 2);
    EXPECT_TRUE(b->IsEquivalent(a, strategy));
    EXPECT_FALSE(c->IsEquivalent(a, strategy));
    // Swapped operands find the existing entries, so a/b and b/a count once.
    EXPECT_EQ(strategy.GetMemoCount(), 2);
}

TEST(GANativeMergeEquivStrategyTest, DocumentsAreNeverEqual) {
    GANativeMergeEquivStrategy strategy;
    const GAObject none = GAObject::Attach(nullptr);
    // Even the same handle on both sides gives false.
    EXPECT_FALSE(strategy.CompareDocs(none, none));
}

} // namespace
