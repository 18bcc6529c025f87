/*
 * Builds short token lists in memory, turns them into clip trees with BuildClipTree and checks
 * both the number it returns and the shape of the tree, written out as text. SimplifyChildren then
 * reworks the same tree in place, so a shape must be read before that call. Other tests compare
 * trees by shape, collect token positions, build member lists and match older-format groups. The
 * last test drives the builder into its bounds through a Limits object, which carries the token
 * budget and the cut flag from one build to the next.
 */
#include "model/native/GOSignatureClipNode.h"

#include "model/resources/GOPageSignature.h"
#include "tests/model/native/SignatureTokens.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gosignatureclipnodetest {

using Node = GOSignatureClipNode;
using Flavour = GOSignatureClipNode::Flavour;
using signaturetokens::SignatureOf;

// The tree as text: kind@index(children...), so that a failing case shows the whole shape.
std::string Describe(const Node& node) {
    // The root carries index -1 because it stands for no token, so an empty tree reads "0@-1". A
    // clip text at token 1 inside a group at token 0 reads "0@-1(0@0(7@1))".
    std::string text = std::to_string(node.kind) + "@" + std::to_string(node.index);
    if (node.children.GetCount() > 0) {
        text += "(";
        for (int32_t i = 0; i < node.children.GetCount(); ++i)
            text += (i > 0 ? " " : "") + Describe(node.children[i]);
        text += ")";
    }
    return text;
}

// Copies the table into a vector, which the assertions can compare with a literal list and print
// on failure.
std::vector<int32_t> IndicesOf(const Node& node) {
    GTable<int32_t> indices;
    Node::CollectTokenIndices(node, indices);
    return std::vector<int32_t>(indices.GetElements(), indices.GetElements() + indices.GetCount());
}

// One build and its two expected shapes. The count is the return value of BuildClipTree: a
// reference counts as 1 however large the definition it names, and 0 means the start token opened
// no clip state.
struct BuildCase {
    const char* name;
    GOPageSignature signature;
    int32_t start;
    Flavour flavour;
    int32_t count;
    const char* built;      // the root as built
    const char* simplified; // the root after its children are simplified
};

TEST(GOSignatureClipNodeTest, BuildsTheClipStatesOfTheTokens) {
    // A clip path token (kind 6) follows its sub-paths (kind 20) in the list but becomes their
    // parent in the tree. In {0, 2} {20} {20} {6, 2} {20} {6, 1} {1} the path at 3 takes sub-paths
    // 1 and 2, and the path at 5 takes only 4. Simplifying drops empty groups and, under the
    // current rules, puts a group's single child in its place; the older-format group of kind 4
    // stays around its one clip.
    const BuildCase cases[] = {
        {"group closed by a clip path takes the path's position", SignatureOf(1, {{0, 1}, {6, 1}}),
         0, Flavour::kCurrent, 2, "0@-1(0@1)", "0@-1"},
        {"group of one clip text becomes the leaf", SignatureOf(1, {{0, 1}, {7, 3}, {1}}), 0,
         Flavour::kCurrent, 3, "0@-1(0@0(7@1))", "0@-1(7@1)"},
        {"empty group vanishes", SignatureOf(1, {{0, 0}, {1}}), 0, Flavour::kCurrent, 2,
         "0@-1(0@0)", "0@-1"},
        {"three sub-paths make one clip path", SignatureOf(1, {{20}, {20}, {20}, {6, 3}}), 0,
         Flavour::kCurrent, 4, "0@-1(6@3(20@0 20@1 20@2))", "0@-1(6@3(20@0 20@1 20@2))"},
        {"a sub-path after a clip path starts the next one",
         SignatureOf(1, {{0, 2}, {20}, {20}, {6, 2}, {20}, {6, 1}, {1}}), 0, Flavour::kCurrent, 7,
         "0@-1(0@0(6@3(20@1 20@2) 6@5(20@4)))", "0@-1(0@0(6@3(20@1 20@2) 6@5(20@4)))"},
        {"a reference builds the definition it names",
         SignatureOf(1, {{0, 1}, {7, 2}, {1}, {17, 1}, {34, 0}}), 4, Flavour::kCurrent, 1,
         "0@-1(0@0(7@1))", "0@-1(7@1)"},
        {"a clip text without characters builds nothing", SignatureOf(1, {{7, 0}}), 0,
         Flavour::kCurrent, 1, "0@-1", "0@-1"},
        {"a content token starts no clip state", SignatureOf(1, {{17, 1}}), 0, Flavour::kCurrent, 0,
         "0@-1", "0@-1"},
        {"a list that ends inside a group ends the tree", SignatureOf(1, {{0, 1}, {20}}), 0,
         Flavour::kCurrent, 2, "0@-1(0@0(6@1(20@1)))", "0@-1(6@1(20@1))"},
        {"empty older-format groups vanish", SignatureOf(0, {{4, 0}, {4, 0}, {5}, {5}}), 0,
         Flavour::kLegacy, 4, "0@-1(4@0(4@1))", "0@-1"},
        {"an older-format group holding a clip stays", SignatureOf(0, {{4, 0}, {7, 1}, {5}}), 0,
         Flavour::kLegacy, 3, "0@-1(4@0(7@1))", "0@-1(4@0(7@1))"},
        {"current signatures know no older-format group", SignatureOf(1, {{4, 0}, {7, 1}, {5}}), 0,
         Flavour::kCurrent, 0, "0@-1", "0@-1"},
        {"marked content counts as a group", SignatureOf(1, {{25}, {27}, {7, 1}, {28}, {26}}), 0,
         Flavour::kMixedWithGroups, 5, "0@-1(4@0(7@2))", "0@-1(4@0(7@2))"},
        {"marked content passed over", SignatureOf(1, {{25}, {27}, {7, 1}}), 0,
         Flavour::kMixedWithoutGroups, 1, "0@-1", "0@-1"},
        {"the mixed rules end a tree at a content token",
         SignatureOf(1, {{0, 1}, {17, 1}, {7, 1}, {1}}), 0, Flavour::kMixedWithGroups, 2,
         "0@-1(0@0)", "0@-1"},
        {"the legacy rules pass a content token over",
         SignatureOf(0, {{0, 1}, {17, 1}, {7, 1}, {1}}), 0, Flavour::kLegacy, 4, "0@-1(0@0(7@2))",
         "0@-1(7@2)"},
    };
    for (const BuildCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node root;
        // Fresh limits for each case, so that no case spends the budget of the next.
        Node::Limits limits;
        EXPECT_EQ(Node::BuildClipTree(root, c.signature, c.start, c.flavour, &limits), c.count);
        EXPECT_FALSE(limits.cut);
        EXPECT_EQ(Describe(root), c.built);
        // Must follow the check of the built shape, since it changes the root itself.
        Node::SimplifyChildren(root, c.flavour);
        EXPECT_EQ(Describe(root), c.simplified);
    }
}

TEST(GOSignatureClipNodeTest, NoClipAtTheStartEmptiesTheRoot) {
    const GOPageSignature signature = SignatureOf(1, {{7, 1}, {33}});
    Node root;
    EXPECT_EQ(Node::BuildClipTree(root, signature, 0, Flavour::kCurrent), 1);
    EXPECT_EQ(root.children.GetCount(), 1);
    // The root still holds the clip text of the first build, so this shows that a build replaces
    // old children rather than adding to them. The return value is 1 although nothing was built: a
    // nonzero count does not prove that there is a clip.
    EXPECT_EQ(Node::BuildClipTree(root, signature, 1, Flavour::kCurrent), 1);
    EXPECT_EQ(root.children.GetCount(), 0);
}

TEST(GOSignatureClipNodeTest, EqualityComparesShapeNotPositions) {
    const GOPageSignature signature =
        SignatureOf(1, {{17, 1}, {0, 1}, {7, 2}, {1}, {0, 1}, {7, 5}, {1}, {20}, {6, 1}});
    Node first;
    Node second;
    Node path;
    Node::BuildClipTree(first, signature, 1, Flavour::kCurrent);
    Node::BuildClipTree(second, signature, 4, Flavour::kCurrent);
    Node::BuildClipTree(path, signature, 7, Flavour::kCurrent);
    // The two groups sit at tokens 1 and 4 and their texts carry the values 2 and 5, yet they
    // compare equal: neither positions nor these values take part.
    EXPECT_TRUE(Node::IsEqual(first, second));
    EXPECT_FALSE(Node::IsEqual(first, path));
    EXPECT_TRUE(Node::IsEqual(first, first));
    EXPECT_EQ(IndicesOf(first), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(IndicesOf(second), (std::vector<int32_t>{4, 5}));
}

TEST(GOSignatureClipNodeTest, ReferenceAndFullDefinitionCompareEqual) {
    const GOPageSignature signature =
        SignatureOf(1, {{0, 2}, {7, 1}, {20}, {6, 1}, {1}, {17, 1}, {34, 0}, {17, 2}});
    Node full;
    Node byReference;
    EXPECT_EQ(Node::BuildClipTree(full, signature, 0, Flavour::kCurrent), 5);
    // Starts at the reference, token 6, and consumes just that one token, while the full build
    // consumes the five from 0 to 4.
    EXPECT_EQ(Node::BuildClipTree(byReference, signature, 6, Flavour::kCurrent), 1);
    Node::SimplifyChildren(full, Flavour::kCurrent);
    Node::SimplifyChildren(byReference, Flavour::kCurrent);
    EXPECT_TRUE(Node::IsEqual(full, byReference));
    // The positions are those of the definition, not of the reference at 6. A parent comes before
    // its children, hence path 3 before its sub-path 2.
    EXPECT_EQ(IndicesOf(byReference), (std::vector<int32_t>{0, 1, 3, 2}));
}

TEST(GOSignatureClipNodeTest, MemberListsSkipMarkedContent) {
    const GOPageSignature signature =
        SignatureOf(1, {{25}, {0, 1}, {7, 1}, {1}, {27}, {20}, {6, 1}, {0, 0}, {1}, {29}});
    // The range covers all ten tokens. The group at 1 is replaced by its only text, the empty
    // group at 7 disappears, and kinds 25, 27 and 29 leave no member, so two remain.
    const GTable<Node> members = Node::BuildMemberList(signature, 0, 10, Flavour::kCurrent);
    ASSERT_EQ(members.GetCount(), 2);
    EXPECT_EQ(Describe(members[0]), "7@2");
    EXPECT_EQ(Describe(members[1]), "6@6(20@5)");
}

TEST(GOSignatureClipNodeTest, LegacyMarkedContentMatchesEmptyGroupsOnly) {
    GTable<int32_t> openings;
    const GOPageSignature empty = SignatureOf(0, {{4, 0}, {4, 0}, {5}, {5}, {17, 1}});
    // The match covers the four tokens of the nested pair and stops before the content token; the
    // openings receive the positions of both kind 4 tokens.
    EXPECT_EQ(Node::MatchLegacyMarkedContent(empty, 0, Flavour::kLegacy, openings), 4);
    EXPECT_EQ(
        std::vector<int32_t>(openings.GetElements(), openings.GetElements() + openings.GetCount()),
        (std::vector<int32_t>{0, 1}));
    // Emptied here so that the final count shows that neither failed match leaves an opening
    // behind.
    openings.RemoveAll();
    const GOPageSignature holding = SignatureOf(0, {{4, 0}, {7, 1}, {5}});
    EXPECT_EQ(Node::MatchLegacyMarkedContent(holding, 0, Flavour::kLegacy, openings), 0);
    const GOPageSignature noGroup = SignatureOf(0, {{0, 0}, {1}});
    EXPECT_EQ(Node::MatchLegacyMarkedContent(noGroup, 0, Flavour::kLegacy, openings), 0);
    EXPECT_EQ(openings.GetCount(), 0);
}

// Stored signatures are outside data: references the generator never writes build nothing, and
// chains, cycles and nesting beyond the bounds end the build with the tree marked as cut.
TEST(GOSignatureClipNodeTest, HostileReferencesAndNestingStayBounded) {
    struct RefusedCase {
        const char* name;
        GOPageSignature signature;
        int32_t start;
    };
    const RefusedCase refused[] = {
        {"own position", SignatureOf(1, {{34, 0}}), 0},
        {"later token", SignatureOf(1, {{34, 1}, {7, 1}}), 0},
        {"outside the list", SignatureOf(1, {{7, 1}, {34, 99}}), 1},
        {"negative", SignatureOf(1, {{7, 1}, {34, -5}}), 1},
    };
    for (const RefusedCase& c : refused) {
        SCOPED_TRACE(c.name);
        Node root;
        Node::Limits limits;
        // A refused reference is still consumed, hence 1, and is not reported as cut: that flag is
        // kept for builds stopped by a bound.
        EXPECT_EQ(Node::BuildClipTree(root, c.signature, c.start, Flavour::kCurrent, &limits), 1);
        EXPECT_EQ(root.children.GetCount(), 0);
        EXPECT_FALSE(limits.cut);
    }

    GOPageSignature chain = SignatureOf(1, {{7, 1}});
    // Each reference names the token just before it, which is allowed, so only the bounds can stop
    // the walk back towards token 0.
    for (int32_t i = 1; i < 200000; ++i)
        chain.AppendToken(34, i - 1, nullptr);
    Node chained;
    Node::Limits chainCut;
    EXPECT_EQ(
        Node::BuildClipTree(chained, chain, chain.GetCount() - 1, Flavour::kCurrent, &chainCut), 1);
    EXPECT_TRUE(chainCut.cut);

    // The reference at 1 names the earlier token 0 and so passes the position rule, but building
    // group 0 meets the same reference again without end.
    const GOPageSignature cycle = SignatureOf(1, {{0, 1}, {34, 0}, {1}});
    Node cyclic;
    Node::Limits cycleCut;
    Node::BuildClipTree(cyclic, cycle, 0, Flavour::kCurrent, &cycleCut);
    EXPECT_TRUE(cycleCut.cut);

    // Builds that share limits share one budget of tokens.
    const GOPageSignature group = SignatureOf(1, {{0, 2}, {7, 1}, {7, 1}, {1}});
    Node::Limits budget;
    // Six tokens are enough for the first build of four but not for a second one of four. The flag
    // is checked between the two to show that the second build is the one that runs out.
    budget.tokensLeft = 6;
    Node first;
    Node second;
    EXPECT_EQ(Node::BuildClipTree(first, group, 0, Flavour::kCurrent, &budget), 4);
    EXPECT_FALSE(budget.cut);
    Node::BuildClipTree(second, group, 0, Flavour::kCurrent, &budget);
    EXPECT_TRUE(budget.cut);

    GOPageSignature nested;
    for (int32_t i = 0; i < 200000; ++i)
        nested.AppendToken(0, 1, nullptr);
    Node deep;
    Node::Limits deepCut;
    Node::BuildClipTree(deep, nested, 0, Flavour::kCurrent, &deepCut);
    EXPECT_TRUE(deepCut.cut);
    // A cut tree must still be valid input here. It holds nothing but unclosed groups without a
    // clip, so simplifying leaves the root empty.
    Node::SimplifyChildren(deep, Flavour::kCurrent);
    EXPECT_EQ(deep.children.GetCount(), 0);
}

} // namespace gosignatureclipnodetest
