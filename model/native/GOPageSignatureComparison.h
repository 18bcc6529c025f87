#pragma once

#include "core/containers/GTable.h"
#include "model/native/GOSignatureClipNode.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

class GOPageSignature;

// Decides whether a page signature made now describes the same objects, in the same order and
// under equivalent clip states and marked content, as one made before (stored with a report,
// perhaps in the older format), and pairs each token of the new signature with its counterpart
// in the old one. Lives for one comparison; the signatures are borrowed and never changed.
class GOPageSignatureComparison {
public:
    // By the versions: a new older-format signature is read as such, two current ones as
    // current, an older-format one against a current one by the mixed rules.
    enum class Variant { kLegacy, kCurrent, kMixed };

    GOPageSignatureComparison(const GOPageSignature& oldSignature,
                              const GOPageSignature& newSignature);
    ~GOPageSignatureComparison();

    static Variant VariantOf(int32_t oldVersion, int32_t newVersion);

    // Answers whether the records made for the old page still apply to the new one. The map gets
    // a pair (old index, new index) for every paired new token when the answer is true; when it
    // is false it holds the pairs of the content tokens if prefill is set, else nothing. Never
    // throws for any pair of signatures.
    bool Run(std::multimap<int32_t, int32_t>& result, bool prefill);

private:
    struct Cursor {
        int32_t f;    // position in the new signature
        int32_t d;    // position in the old signature
        int32_t next; // the content token that ends the run
        int32_t nextOld;
    };

    bool MatchContent();
    bool CompareRun(int32_t first, int32_t next);
    bool HandleLegacy(Cursor& at);
    bool HandleCurrent(Cursor& at);
    bool HandleMixed(Cursor& at);
    bool HandleMixedLevelOpen(Cursor& at);
    bool MatchSingleToken(const Cursor& at);
    bool MatchLegacyMarkedContent(Cursor& at);
    bool CompareClipLegacy(Cursor& at);
    bool CompareClipCurrent(Cursor& at);
    bool CompareClipMixed(Cursor& at);
    bool MembersAreSubsequence(const Cursor& at, int32_t oldStart, int32_t newCount,
                               int32_t oldCount);
    void RebuildClipStateBefore(GOSignatureClipNode& root, int32_t nextOld);
    void PairTrees(const GOSignatureClipNode& newTree, const GOSignatureClipNode& oldTree);
    void CoverOld(int32_t from, int32_t count);
    bool FinalCheck() const;
    void FillResult(std::multimap<int32_t, int32_t>& result) const;

    int32_t OldCode(int32_t index) const;
    int32_t NewCode(int32_t index) const;
    bool OldCodesAre(int32_t from, std::initializer_list<int32_t> codes) const;

    const GOPageSignature& mOld;
    const GOPageSignature& mNew;
    Variant mVariant;
    GTable<int32_t> mNewToOld;
    GTable<uint8_t> mOldCovered;
    GTable<std::pair<int32_t, int32_t>> mRuns;
    // What all clip-state builds of one comparison may read; a clip state cut short at a bound
    // makes the answer false.
    GOSignatureClipNode::Limits mLimits;

    // The clip state in force before an old content token, read once per comparison: the reading
    // moves on from where the last one stopped while the asked positions grow.
    struct RebuildState;
    std::unique_ptr<RebuildState> mRebuild;
};
