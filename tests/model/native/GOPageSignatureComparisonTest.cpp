/*
 * Checks how two page signatures, given as short lists of code and operand, are judged the same or
 * different, and which old token is paired with which new one. Compare is called on the old
 * signature with the new one as argument; it answers true or false and fills a multimap from old
 * index to new index. The two versions choose one of three variants, and the same tokens can
 * compare differently under each. Later tests pin exact pairs by token index, then the prefill
 * argument, and last very large inputs that must end in an answer.
 */
#include "model/native/GOPageSignatureComparison.h"

#include "model/resources/GOPageSignature.h"
#include "tests/model/native/SignatureTokens.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gopagesignaturecomparisontest {

using signaturetokens::SignatureOf;
using Pairs = std::vector<std::pair<int32_t, int32_t>>;
using Variant = GOPageSignatureComparison::Variant;

// A multimap iterates by key and keeps equal keys in the order they were inserted, so comparing
// with a literal list also fixes the order of the pairs that share an old index.
Pairs PairsOf(const std::multimap<int32_t, int32_t>& result) {
    return Pairs(result.begin(), result.end());
}

// Searches the whole range of the old index, since one old token may be paired with several new
// ones.
bool Contains(const std::multimap<int32_t, int32_t>& result, int32_t oldIndex, int32_t newIndex) {
    const auto range = result.equal_range(oldIndex);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second == newIndex)
            return true;
    }
    return false;
}

// Every paired new content token must name an old token with its code and operand.
void ExpectContentPairedAlike(const GOPageSignature& oldSignature,
                              const GOPageSignature& newSignature,
                              const std::multimap<int32_t, int32_t>& result) {
    // The new token's code alone selects what is checked. Tokens outside these ranges may be
    // paired with a different code, as when a new 25 is paired with an old 4.
    for (const auto& pair : result) {
        const GOPageSignatureToken& a = oldSignature.GetToken(pair.first);
        const GOPageSignatureToken& b = newSignature.GetToken(pair.second);
        const bool content = (b.code >= 8 && b.code <= 19) || (b.code >= 21 && b.code <= 24) ||
                             (b.code >= 29 && b.code <= 32) || b.code == 35;
        if (content) {
            EXPECT_EQ(a.code, b.code) << "new " << pair.second;
            EXPECT_EQ(a.operand, b.operand) << "new " << pair.second;
        }
    }
}

TEST(GOPageSignatureComparisonTest, VariantFollowsTheVersions) {
    EXPECT_EQ(GOPageSignatureComparison::VariantOf(0, 0), Variant::kLegacy);
    // A new signature of version 0 is compared as legacy whatever the old version is. Only a new
    // one of version 1 makes the old version matter: 1 gives current, 0 gives mixed.
    EXPECT_EQ(GOPageSignatureComparison::VariantOf(1, 0), Variant::kLegacy);
    EXPECT_EQ(GOPageSignatureComparison::VariantOf(1, 1), Variant::kCurrent);
    EXPECT_EQ(GOPageSignatureComparison::VariantOf(0, 1), Variant::kMixed);
}

struct CompareCase {
    const char* name;
    GOPageSignature oldSignature;
    GOPageSignature newSignature;
    bool same;
};

TEST(GOPageSignatureComparisonTest, DecidesWhetherThePagesAreTheSame) {
    // The order of the two signatures matters, as the extras that are passed over stand in the old
    // one. An old 33 between {17, 1} and {17, 2} is passed, but an old {20}, {6, 1} in the same
    // place is a difference. The old run 28, 26, 25, 27 before a clip is passed in current
    // signatures, while 25, 27 alone is passed only when the old version is 0 and the new one 1.
    const CompareCase cases[] = {
        {"two empty signatures", SignatureOf(1, {}), SignatureOf(1, {}), true},
        {"empty against non-empty", SignatureOf(1, {}), SignatureOf(1, {{17, 1}}), false},
        {"non-empty against empty", SignatureOf(1, {{17, 1}}), SignatureOf(1, {}), false},
        {"same painted objects", SignatureOf(1, {{13, 0}, {15}, {17, 4}, {22}, {21, 3}, {16}}),
         SignatureOf(1, {{13, 0}, {15}, {17, 4}, {22}, {21, 3}, {16}}), true},
        {"a painted object dropped", SignatureOf(1, {{17, 4}, {22}, {21, 3}}),
         SignatureOf(1, {{17, 4}, {21, 3}}), false},
        {"a painted object added", SignatureOf(1, {{17, 4}, {22}, {21, 3}}),
         SignatureOf(1, {{17, 4}, {22}, {21, 3}, {31}}), false},
        {"objects in another order", SignatureOf(1, {{17, 4}, {22}}),
         SignatureOf(1, {{22}, {17, 4}}), false},
        {"another operand", SignatureOf(1, {{17, 4}}), SignatureOf(1, {{17, 5}}), false},
        {"an extra clip clearing in the old one, current", SignatureOf(1, {{17, 1}, {33}, {17, 2}}),
         SignatureOf(1, {{17, 1}, {17, 2}}), true},
        {"an extra clip clearing in the old one, legacy", SignatureOf(0, {{17, 1}, {33}, {17, 2}}),
         SignatureOf(0, {{17, 1}, {17, 2}}), true},
        {"an extra clip path in the old one", SignatureOf(1, {{17, 1}, {20}, {6, 1}, {17, 2}}),
         SignatureOf(1, {{17, 1}, {17, 2}}), false},
        {"a marked-content break before a clip the new one writes without it",
         SignatureOf(1, {{17, 1}, {28}, {26}, {25}, {27}, {0, 1}, {7, 1}, {1}, {21, 1}}),
         SignatureOf(1, {{17, 1}, {0, 1}, {7, 1}, {1}, {21, 1}}), true},
        {"a marked-content break at the very end",
         SignatureOf(1, {{17, 1}, {28}, {26}, {25}, {27}}), SignatureOf(1, {{17, 1}}), true},
        // The token after a tolerated break is looked at on its own: a painted object there that
        // the new page lacks is a difference.
        {"a painted object right after a tolerated break",
         SignatureOf(1, {{17, 1}, {28}, {26}, {25}, {27}, {22}, {17, 2}}),
         SignatureOf(1, {{17, 1}, {17, 2}}), false},
        {"a group of three members against two of them",
         SignatureOf(1, {{0, 3}, {7, 1}, {20}, {6, 1}, {1}, {17, 5}}),
         SignatureOf(1, {{0, 3}, {7, 1}, {0, 2}, {7, 1}, {7, 1}, {1}, {20}, {6, 1}, {1}, {17, 5}}),
         true},
        {"an old group member that the new group lacks",
         SignatureOf(1, {{0, 3}, {7, 1}, {0, 3}, {7, 1}, {7, 1}, {7, 1}, {1}, {1}, {17, 5}}),
         SignatureOf(1, {{0, 3}, {7, 1}, {0, 2}, {7, 1}, {7, 1}, {1}, {20}, {6, 1}, {1}, {17, 5}}),
         false},
        {"different clip states", SignatureOf(1, {{17, 1}, {0, 1}, {7, 1}, {1}, {21, 1}}),
         SignatureOf(1, {{17, 1}, {20}, {6, 1}, {21, 1}}), false},
        {"a new older-format group in current signatures", SignatureOf(1, {{4, 0}, {5}, {17, 1}}),
         SignatureOf(1, {{4, 0}, {5}, {17, 1}}), false},
        {"a new older-format group end in current signatures", SignatureOf(1, {{5}, {17, 1}}),
         SignatureOf(1, {{5}, {17, 1}}), false},
        {"older-format groups in legacy signatures", SignatureOf(0, {{4, 0}, {5}, {17, 1}}),
         SignatureOf(0, {{4, 0}, {5}, {17, 1}}), true},
        {"an unknown code in current signatures", SignatureOf(1, {{17, 1}}),
         SignatureOf(1, {{17, 1}, {40}}), false},
        {"an unknown code in legacy signatures", SignatureOf(0, {{17, 1}}),
         SignatureOf(0, {{17, 1}, {40}}), true},
        {"a run at the start", SignatureOf(1, {{0, 1}, {7, 1}, {1}, {17, 1}}),
         SignatureOf(1, {{0, 1}, {7, 1}, {1}, {17, 1}}), true},
        {"a run at the start written without the group", SignatureOf(1, {{7, 1}, {17, 1}}),
         SignatureOf(1, {{0, 1}, {7, 1}, {1}, {17, 1}}), true},
        {"a run at the start in legacy signatures", SignatureOf(0, {{20}, {6, 1}, {17, 1}}),
         SignatureOf(0, {{20}, {6, 1}, {17, 1}}), true},
        {"a marked-content level opened with a clip, mixed",
         SignatureOf(0, {{17, 1}, {25}, {27}, {0, 1}, {7, 1}, {1}, {17, 2}}),
         SignatureOf(1, {{17, 1}, {0, 1}, {7, 1}, {1}, {17, 2}}), true},
        // The same pair read as two current signatures: the level before the clip is not passed.
        {"a marked-content level opened with a clip, current",
         SignatureOf(1, {{17, 1}, {25}, {27}, {0, 1}, {7, 1}, {1}, {17, 2}}),
         SignatureOf(1, {{17, 1}, {0, 1}, {7, 1}, {1}, {17, 2}}), false},
    };
    for (const CompareCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with a pair already in the map, so the check for an empty result after a
        // difference shows that Compare clears what the caller passed in.
        std::multimap<int32_t, int32_t> result{{7, 7}};
        const bool same = c.oldSignature.Compare(c.newSignature, result, false);
        EXPECT_EQ(same, c.same);
        if (same)
            ExpectContentPairedAlike(c.oldSignature, c.newSignature, result);
        else
            EXPECT_TRUE(result.empty());
        // The other way round never throws either.
        std::multimap<int32_t, int32_t> reverse;
        // The answer is not looked at, because the comparison is not symmetric; what counts is
        // that the swapped signatures, with prefill on, cause no exception.
        c.newSignature.Compare(c.oldSignature, reverse, true);
    }
}

TEST(GOPageSignatureComparisonTest, PairsEveryPairedNewToken) {
    const GOPageSignature oldSignature =
        SignatureOf(1, {{13, 2}, {15}, {0, 1}, {7, 3}, {1}, {17, 4}, {33}, {22}, {16}});
    const GOPageSignature newSignature =
        SignatureOf(1, {{13, 2}, {15}, {0, 1}, {7, 3}, {1}, {17, 4}, {22}, {16}});
    std::multimap<int32_t, int32_t> result;
    // The old signature has one more token, {33} at index 6, which stays unpaired. From there on
    // the indexes differ by one: old 7 pairs with new 6 and old 8 with new 7.
    ASSERT_TRUE(oldSignature.Compare(newSignature, result, false));
    // The group simplifies to its clip text: the text is paired, the group tokens are not.
    EXPECT_EQ(PairsOf(result), (Pairs{{0, 0}, {1, 1}, {3, 3}, {5, 5}, {7, 6}, {8, 7}}));
}

TEST(GOPageSignatureComparisonTest, ReferencePairsTheEarlierDefinition) {
    const GOPageSignature oldSignature =
        SignatureOf(1, {{0, 1}, {7, 1}, {1}, {21, 1}, {0, 1}, {7, 1}, {1}, {21, 1}});
    const GOPageSignature newSignature =
        SignatureOf(1, {{0, 1}, {7, 1}, {1}, {21, 1}, {34, 0}, {21, 1}});
    std::multimap<int32_t, int32_t> result;
    ASSERT_TRUE(oldSignature.Compare(newSignature, result, false));
    // The operand of code 34 is the index of an earlier token in the same signature. Here {34, 0}
    // names the group opened at new index 0, so the old group written out a second time, with its
    // text at index 5, is paired with the text of that first group at new index 1.
    EXPECT_TRUE(Contains(result, 5, 1));
    // The reference takes one token where the old page has three, so the objects painted after it
    // stand at 7 and 5.
    EXPECT_TRUE(Contains(result, 7, 5));
    ExpectContentPairedAlike(oldSignature, newSignature, result);
}

TEST(GOPageSignatureComparisonTest, LegacyMarkedContentPairsTheGroupOpenings) {
    const GOPageSignature oldSignature =
        SignatureOf(0, {{17, 1}, {4, 0}, {4, 0}, {5}, {5}, {17, 2}});
    const GOPageSignature newSignature = SignatureOf(0, {{17, 1}, {25}, {25}, {26}, {26}, {17, 2}});
    std::multimap<int32_t, int32_t> result;
    ASSERT_TRUE(oldSignature.Compare(newSignature, result, false));
    // Both openings are paired, 1 with 1 and 2 with 2, though their codes differ (4 against 25).
    // The closings at 3 and 4 match as well but leave no pairs.
    EXPECT_EQ(PairsOf(result), (Pairs{{0, 0}, {1, 1}, {2, 2}, {5, 5}}));

    // Levels that do not close within the run do not match.
    const GOPageSignature unclosed = SignatureOf(0, {{17, 1}, {25}, {25}, {26}, {17, 2}});
    // Two levels are opened and one is closed before {17, 2}, so the nesting does not balance
    // against the two old groups.
    EXPECT_FALSE(oldSignature.Compare(unclosed, result, false));
}

TEST(GOPageSignatureComparisonTest, MixedLevelOpeningPairsWithTheOlderGroup) {
    const GOPageSignature oldSignature = SignatureOf(0, {{17, 1}, {4, 1}, {7, 1}, {5}, {17, 2}});
    const GOPageSignature newSignature =
        SignatureOf(1, {{17, 1}, {25}, {27}, {0, 1}, {7, 1}, {1}, {17, 2}});
    std::multimap<int32_t, int32_t> result;
    ASSERT_TRUE(oldSignature.Compare(newSignature, result, false));
    // One old opening stands for three new tokens: old 1 is paired with new 1, 2 and 3, the two
    // that open the level and the one that opens the group. The text and the end of the group
    // follow one to one, old 2 with new 4 and old 3 with new 5.
    EXPECT_EQ(PairsOf(result), (Pairs{{0, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 4}, {3, 5}, {4, 6}}));
}

TEST(GOPageSignatureComparisonTest, PrefillKeepsTheContentPairsOfAFailure) {
    const GOPageSignature oldSignature = SignatureOf(1, {{17, 1}, {0, 1}, {7, 1}, {1}, {21, 1}});
    const GOPageSignature newSignature = SignatureOf(1, {{17, 1}, {20}, {6, 1}, {21, 1}});
    std::multimap<int32_t, int32_t> result;
    EXPECT_FALSE(oldSignature.Compare(newSignature, result, true));
    // The clips differ, so the answer is false, yet with prefill the content pairs survive: {17,
    // 1} at 0 and 0, {21, 1} at 4 and 3. No clip token appears among them.
    EXPECT_EQ(PairsOf(result), (Pairs{{0, 0}, {4, 3}}));
    EXPECT_FALSE(oldSignature.Compare(newSignature, result, false));
    // The same map still held the two pairs of the call before, so this also shows that a failure
    // without prefill empties it.
    EXPECT_TRUE(result.empty());
}

TEST(GOPageSignatureComparisonTest, HostileSignaturesAnswerFalseWithoutThrowing) {
    GOPageSignature nested = SignatureOf(1, {});
    // Opens 100000 groups and closes none. Code that recursed once for each level could exhaust
    // the stack here.
    for (int32_t i = 0; i < 100000; ++i)
        nested.AppendToken(0, 1, nullptr);
    nested.AppendToken(17, 1, nullptr);
    GOPageSignature chain = SignatureOf(1, {{7, 1}, {17, 1}});
    // Each reference names the token just before it. The first stands at index 2 and names the
    // text at 0; the one for i = 1 stands at index 3 and names 2. Resolving the last one means
    // following 100000 links.
    for (int32_t i = 0; i < 100000; ++i)
        chain.AppendToken(34, i == 0 ? 0 : i + 1, nullptr);
    chain.AppendToken(17, 2, nullptr);
    // A large definition named again and again: the builds of one comparison share a budget.
    GOPageSignature repeated = SignatureOf(1, {{0, 1}});
    for (int32_t i = 0; i < 20000; ++i)
        repeated.AppendToken(7, 1, nullptr);
    repeated.AppendToken(1, -1, nullptr);
    repeated.AppendToken(17, 1, nullptr);
    // Each of these names the group at index 0 with its 20000 members, so building them all in
    // full would take 400 million members for one side.
    for (int32_t i = 0; i < 20000; ++i)
        repeated.AppendToken(34, 0, nullptr);
    repeated.AppendToken(17, 2, nullptr);
    const GOPageSignature plain = SignatureOf(1, {{7, 1}, {17, 1}, {17, 2}});
    std::multimap<int32_t, int32_t> repeatedResult;
    // The signature is compared with itself and still gives false. Once the budget is spent the
    // answer is "different", so false does not prove that two pages differ.
    EXPECT_FALSE(repeated.Compare(repeated, repeatedResult, false));
    for (const GOPageSignature* hostile : {&nested, &chain}) {
        for (int32_t version : {0, 1}) {
            // Works on a copy because the version is changed for each round. Against itself this
            // covers legacy and current; at version 0 against the plain signature of version 1 it
            // covers mixed when it is the old one.
            GOPageSignature other = *hostile;
            other.SetVersion(version);
            std::multimap<int32_t, int32_t> result;
            EXPECT_FALSE(other.Compare(other, result, false));
            EXPECT_FALSE(plain.Compare(other, result, false));
            // Old references that the new page does not write are tolerated: no expectation
            // beyond a clean answer.
            const bool reverse = other.Compare(plain, result, false);
            // Requires false for the nested signature only; for the chain either answer is
            // accepted.
            EXPECT_TRUE(hostile == &chain || !reverse);
        }
    }
}

} // namespace gopagesignaturecomparisontest
