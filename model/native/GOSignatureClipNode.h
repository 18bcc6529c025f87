#pragma once

#include "core/containers/GTable.h"

#include <cstdint>

class GOPageSignature;

// One node of the clip state that a run of structural page-signature tokens describes: the root
// (or a clipping group), a text clipping group, an older-format group, a clip path with its
// sub-paths, or a clip text. Two runs that write the same clip state differently (in full or by
// reference, at other positions, with or without empty groups) give trees of the same shape once
// simplified; token positions are kept for the pairing of tokens but never compared.
//
// Trees come from stored signatures, which are outside data: the builder bounds the nesting, the
// references it follows and the tokens it reads, and reports a tree it had to cut short.
struct GOSignatureClipNode {
    enum Kind : int32_t {
        kGroup = 0,
        kTextGroup = 2,
        kOldFormatGroup = 4,
        kClipPath = 6,
        kClipText = 7,
        kClipSubPath = 20,
    };

    // How the tokens are read: signatures of the older format (with groups 4 and 5), current
    // signatures, and current ones read against an older one, where a marked-content level either
    // counts as an older-format group or is passed over.
    enum class Flavour { kLegacy, kCurrent, kMixedWithGroups, kMixedWithoutGroups };

    // Bounds of a build: deeper nesting, more nested references or more tokens read (by one
    // build, or by all builds that share the limits) cut the tree short and mark it.
    static constexpr int32_t kMaxDepth = 512;
    static constexpr int32_t kMaxReferenceDepth = 64;
    static constexpr int64_t kMaxTokensRead = int64_t(1) << 22;

    struct Limits {
        int64_t tokensLeft = kMaxTokensRead;
        bool cut = false;
    };

    int32_t kind = kGroup;
    GTable<GOSignatureClipNode> children;
    int32_t index = -1;

    GOSignatureClipNode() = default;
    GOSignatureClipNode(int32_t nodeKind, int32_t tokenIndex) : kind(nodeKind), index(tokenIndex) {}

    // Builds the clip state that starts at the token into the root and answers the number of
    // tokens it consumed (0 when the token starts none). A code 34 names an earlier token whose
    // definition is built in its place; one that names its own position, a later one or none
    // builds nothing. The builds that share the limits read their tokens from them; a tree cut
    // short at a bound sets their cut flag.
    static int32_t BuildClipTree(GOSignatureClipNode& root, const GOPageSignature& signature,
                                 int32_t start, Flavour flavour, Limits* limits = nullptr);
    // Replaces the node by what it simplifies to: an empty group vanishes (false), a group of one
    // member becomes that member, an older-format group vanishes when empty (always, for current
    // signatures).
    static bool SimplifyClipTree(GOSignatureClipNode& node, Flavour flavour);
    // Simplifies the children of the node but keeps the node itself.
    static void SimplifyChildren(GOSignatureClipNode& node, Flavour flavour);
    // Same kinds and equal children in order; positions are not compared.
    static bool IsEqual(const GOSignatureClipNode& a, const GOSignatureClipNode& b);
    // Appends the positions of the node and its descendants in pre-order, leaving out -1.
    static void CollectTokenIndices(const GOSignatureClipNode& node, GTable<int32_t>& indices);
    // The simplified clip states that the tokens from..to-1 build one after the other; tokens of
    // marked content and compatibility sections are passed over.
    static GTable<GOSignatureClipNode> BuildMemberList(const GOPageSignature& signature,
                                                       int32_t from, int32_t to, Flavour flavour,
                                                       Limits* limits = nullptr);
    // Whether the tokens at start form older-format groups that hold no clip: answers the tokens
    // consumed and the positions of their group openings in order, or 0 (groups left empty).
    static int32_t MatchLegacyMarkedContent(const GOPageSignature& signature, int32_t start,
                                            Flavour flavour, GTable<int32_t>& groupOpenings,
                                            Limits* limits = nullptr);
};
