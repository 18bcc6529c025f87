/*
 * Decides whether two page signatures match and pairs their token positions. Content tokens are
 * matched first, in order; the clip and level tokens between them are gathered into runs and
 * compared afterwards by rules that depend on the two format versions. Each step records partners
 * in mNewToOld and accounted-for old tokens in mOldCovered. A last pass over the old signature
 * rejects what nothing has covered. One reading budget is shared by all steps of a run, and using
 * it up counts as a difference.
 */
#include "model/native/GOPageSignatureComparison.h"

#include "model/native/GOSignatureClipNode.h"
#include "model/resources/GOPageSignature.h"

namespace {

using Code = GOPageSignatureToken::Code;
using Flavour = GOSignatureClipNode::Flavour;

// Codes above this one count as unknown, so it has to stay the highest code in use.
constexpr int32_t kLastKnownCode = Code::kInlinePS;

// These tokens are gathered into runs instead of being looked up singly. The range tests depend on
// the order of the enumerators.
bool IsStructuralSignatureCode(int32_t code) {
    return (code >= Code::kClippingGroup && code <= Code::kClipText) ||
           code == Code::kClipSubPath || (code >= Code::kLevelOpen && code <= Code::kLevelClose) ||
           code == Code::kNoClip || code == Code::kClipReference;
}

bool IsUnknownSignatureCode(int32_t code) {
    return code < 0 || code > kLastKnownCode;
}

// The structural codes from which a whole clip tree is read. The others, such as level tokens, are
// compared by the handlers themselves.
bool StartsClipComparison(int32_t code) {
    return code == Code::kClippingGroup || code == Code::kTextClippingGroup ||
           code == Code::kClipPath || code == Code::kClipText || code == Code::kClipSubPath ||
           code == Code::kNoClip || code == Code::kClipReference;
}

// The order of children counts: they are compared pairwise by position.
bool SameClipRoots(const GOSignatureClipNode& a, const GOSignatureClipNode& b) {
    if (a.kind != b.kind || a.children.GetCount() != b.children.GetCount())
        return false;
    for (int32_t i = 0; i < a.children.GetCount(); ++i) {
        if (!GOSignatureClipNode::IsEqual(a.children[i], b.children[i]))
            return false;
    }
    return true;
}

} // namespace

// Progress through the old signature, kept between runs so that growing bounds do not start again
// at the first token.
struct GOPageSignatureComparison::RebuildState {
    int32_t bound = 0;    // the position the state was last asked for
    int32_t position = 0; // where the reading goes on
    GOSignatureClipNode root;
};

GOPageSignatureComparison::GOPageSignatureComparison(const GOPageSignature& oldSignature,
                                                     const GOPageSignature& newSignature)
    : mOld(oldSignature), mNew(newSignature),
      mVariant(VariantOf(oldSignature.GetVersion(), newSignature.GetVersion())) {}

GOPageSignatureComparison::~GOPageSignatureComparison() = default;

// Version 0 selects the old format rules. Old 0 with new 1 gives kMixed, both nonzero give
// kCurrent, and a new version of 0 gives kLegacy whatever the old one is.
GOPageSignatureComparison::Variant GOPageSignatureComparison::VariantOf(int32_t oldVersion,
                                                                        int32_t newVersion) {
    if (newVersion == 0)
        return Variant::kLegacy;
    return oldVersion == 0 ? Variant::kMixed : Variant::kCurrent;
}

// Answers -1 outside the signature, which counts as an unknown code. Callers can thus look ahead
// or behind without checking the bounds themselves.
int32_t GOPageSignatureComparison::OldCode(int32_t index) const {
    return index >= 0 && index < mOld.GetCount() ? mOld.GetToken(index).code : -1;
}

int32_t GOPageSignatureComparison::NewCode(int32_t index) const {
    return index >= 0 && index < mNew.GetCount() ? mNew.GetToken(index).code : -1;
}

bool GOPageSignatureComparison::OldCodesAre(int32_t from,
                                            std::initializer_list<int32_t> codes) const {
    int32_t index = from;
    for (int32_t code : codes) {
        if (OldCode(index++) != code)
            return false;
    }
    return true;
}

// Two empty signatures match, and an empty one never matches a filled one. With prefill, the
// content pairs remain in result even when a later step fails; without it a failed run leaves
// result empty.
bool GOPageSignatureComparison::Run(std::multimap<int32_t, int32_t>& result, bool prefill) {
    result.clear();
    if (mOld.GetCount() == 0 || mNew.GetCount() == 0)
        return mOld.GetCount() == 0 && mNew.GetCount() == 0;
    mNewToOld.RemoveAll();
    mNewToOld.Reserve(mNew.GetCount());
    // Until a step finds a partner, -1 marks a new token as unpaired; 0 does the same for coverage
    // of an old one.
    for (int32_t i = 0; i < mNew.GetCount(); ++i)
        mNewToOld.Append(-1);
    mOldCovered.RemoveAll();
    mOldCovered.Reserve(mOld.GetCount());
    for (int32_t i = 0; i < mOld.GetCount(); ++i)
        mOldCovered.Append(0);
    mRuns.RemoveAll();
    mRebuild.reset();
    mLimits = GOSignatureClipNode::Limits();
    // Generous for any page, bounded for a stored signature made to repeat large definitions.
    mLimits.tokensLeft =
        GOSignatureClipNode::kMaxTokensRead + 64 * (int64_t(mOld.GetCount()) + mNew.GetCount());
    if (!MatchContent())
        return false;
    if (prefill)
        FillResult(result);
    for (int32_t i = 0; i < mRuns.GetCount(); ++i) {
        // Once the budget is cut, trees may be incomplete, so a match found on them cannot count.
        if (!CompareRun(mRuns[i].first, mRuns[i].second) || mLimits.cut)
            return false;
    }
    if (!FinalCheck())
        return false;
    result.clear();
    FillResult(result);
    return true;
}

// Pairs each content token with an old one behind the previous partner, so partners rise strictly.
// Old tokens passed over stay uncovered for FinalCheck. With structural tokens at 1 and 2 between
// content at 0 and 3, the run recorded is (1, 3).
bool GOPageSignatureComparison::MatchContent() {
    int32_t lastOld = -1;
    int32_t runStart = -1;
    for (int32_t i = 0; i < mNew.GetCount(); ++i) {
        const GOPageSignatureToken& token = mNew.GetToken(i);
        if (IsUnknownSignatureCode(token.code)) {
            if (mVariant == Variant::kCurrent)
                return false;
            continue;
        }
        if (mVariant == Variant::kCurrent &&
            (token.code == Code::kOldFormatGroup || token.code == Code::kOldFormatLeaveGroup))
            return false;
        if (IsStructuralSignatureCode(token.code)) {
            if (runStart < 0)
                runStart = i;
            continue;
        }
        lastOld = mOld.FindToken(token, lastOld + 1);
        if (lastOld < 0)
            return false;
        mNewToOld[i] = lastOld;
        mOldCovered[lastOld] = 1;
        if (runStart >= 0) {
            // A run is recorded only when a content token closes it, so CompareRun can take the
            // old partner of next for granted.
            mRuns.Append(std::make_pair(runStart, i));
            runStart = -1;
        }
    }
    return true;
}

// Walks new position f and old position d together. A handler leaves both on the last token it
// used, and the loop steps past them: a handler that used 3 new tokens from 5 leaves f at 7, and
// the next round starts at 8. Old tokens left before nextOld are not checked here but in
// FinalCheck.
bool GOPageSignatureComparison::CompareRun(int32_t first, int32_t next) {
    Cursor at;
    const int32_t prevOld = first > 0 ? mNewToOld[first - 1] : -1;
    at.nextOld = mNewToOld[next];
    at.next = next;
    at.d = prevOld + 1;
    for (at.f = first; at.f < next; ++at.f, ++at.d) {
        bool matched = false;
        switch (mVariant) {
        case Variant::kLegacy:
            matched = HandleLegacy(at);
            break;
        case Variant::kCurrent:
            matched = HandleCurrent(at);
            break;
        case Variant::kMixed:
            matched = HandleMixed(at);
            break;
        }
        if (!matched || mLimits.cut)
            return false;
    }
    return true;
}

// Needs equal code and operand, and records nothing on failure.
bool GOPageSignatureComparison::MatchSingleToken(const Cursor& at) {
    if (at.d < 0 || at.d >= mOld.GetCount())
        return false;
    const GOPageSignatureToken& a = mNew.GetToken(at.f);
    const GOPageSignatureToken& b = mOld.GetToken(at.d);
    if (a.code != b.code || a.operand != b.operand)
        return false;
    mNewToOld[at.f] = at.d;
    mOldCovered[at.d] = 1;
    return true;
}

// A level opening with the same operand is paired directly; otherwise the levels are compared with
// old marked content as a nested block.
bool GOPageSignatureComparison::HandleLegacy(Cursor& at) {
    const GOPageSignatureToken& token = mNew.GetToken(at.f);
    if (StartsClipComparison(token.code) || token.code == Code::kOldFormatGroup)
        return CompareClipLegacy(at);
    switch (token.code) {
    case Code::kLevelOpen:
        if (OldCode(at.d) == Code::kLevelOpen && mOld.GetToken(at.d).operand == token.operand)
            return MatchSingleToken(at);
        return MatchLegacyMarkedContent(at);
    case Code::kLevelClosed:
    case Code::kLevelOpened:
    case Code::kLevelClose:
        return MatchSingleToken(at);
    // Other codes pass without a partner, and the loop still moves both positions on.
    default:
        return true;
    }
}

bool GOPageSignatureComparison::HandleCurrent(Cursor& at) {
    const int32_t code = mNew.GetToken(at.f).code;
    if (StartsClipComparison(code))
        return CompareClipCurrent(at);
    if (code >= Code::kLevelOpen && code <= Code::kLevelClose)
        return MatchSingleToken(at);
    // Whatever the clip comparison did not consume and is no level token makes the signatures
    // differ.
    return false;
}

bool GOPageSignatureComparison::HandleMixed(Cursor& at) {
    const int32_t code = mNew.GetToken(at.f).code;
    if (StartsClipComparison(code))
        return CompareClipMixed(at);
    switch (code) {
    case Code::kLeaveClippingGroup:
        // The two formats write the leaving of a group with different codes, so these are paired
        // without comparing operands.
        if (OldCode(at.d) == Code::kOldFormatLeaveGroup) {
            mNewToOld[at.f] = at.d;
            mOldCovered[at.d] = 1;
            return true;
        }
        return MatchSingleToken(at);
    case Code::kLevelOpen:
        return HandleMixedLevelOpen(at);
    case Code::kLevelClosed:
    case Code::kLevelOpened:
        return MatchSingleToken(at);
    case Code::kLevelClose:
        // One old leave token stands for two new tokens. With f at 10 and d at 7, both 10 and 11
        // get partner 7, and f moves to 11.
        if (OldCode(at.d) == Code::kOldFormatLeaveGroup) {
            mNewToOld[at.f] = at.d;
            if (at.f + 1 < mNew.GetCount()) {
                mNewToOld[at.f + 1] = at.d;
                ++at.f;
            }
            mOldCovered[at.d] = 1;
            return true;
        }
        return MatchSingleToken(at);
    default:
        return true;
    }
}

// Tries the direct pair first, then the old forms of a group opening, and last the nested
// comparison. The order matters, as the later cases accept looser matches.
bool GOPageSignatureComparison::HandleMixedLevelOpen(Cursor& at) {
    const GOPageSignatureToken& token = mNew.GetToken(at.f);
    const int32_t oldCode = OldCode(at.d);
    if (oldCode == Code::kLevelOpen && mOld.GetToken(at.d).operand == token.operand)
        return MatchSingleToken(at);
    // The single old group token stands for the opening, the opened token and, if present, the
    // clipping group after them. With f at 4 and d at 9, positions 4, 5 and 6 all map to 9.
    if (oldCode == Code::kOldFormatGroup) {
        if (NewCode(at.f + 1) != Code::kLevelOpened)
            return false;
        mNewToOld[at.f] = at.d;
        mNewToOld[at.f + 1] = at.d;
        mOldCovered[at.d] = 1;
        const int32_t after = NewCode(at.f + 2);
        if (after == Code::kClippingGroup || after == Code::kTextClippingGroup) {
            mNewToOld[at.f + 2] = at.d;
            at.f += 2;
        } else {
            at.f += 1;
        }
        return true;
    }
    // The old format wrote the clipping group before its group token, so the pairs cross. With f
    // at 4 and d at 9, 4 and 5 map to 10 while 6 maps to 9.
    if (NewCode(at.f + 2) == Code::kClippingGroup &&
        OldCodesAre(at.d, {Code::kClippingGroup, Code::kOldFormatGroup})) {
        mNewToOld[at.f] = at.d + 1;
        mNewToOld[at.f + 1] = at.d + 1;
        mNewToOld[at.f + 2] = at.d;
        mOldCovered[at.d] = 1;
        mOldCovered[at.d + 1] = 1;
        at.f += 2;
        at.d += 1;
        return true;
    }
    // The operands differ here, or the first test would have returned. That is accepted only when
    // the two tokens end the run.
    if (at.f + 2 == at.next && NewCode(at.f + 1) == Code::kLevelOpened &&
        OldCodesAre(at.d, {Code::kLevelOpen, Code::kLevelOpened})) {
        mNewToOld[at.f] = at.d;
        mNewToOld[at.f + 1] = at.d + 1;
        mOldCovered[at.d] = 1;
        mOldCovered[at.d + 1] = 1;
        at.f += 1;
        return true;
    }
    return MatchLegacyMarkedContent(at);
}

// Compares a nested block of new levels with old marked content by the number of openings. Only
// the opening tokens get partners; the other old tokens are merely covered.
bool GOPageSignatureComparison::MatchLegacyMarkedContent(Cursor& at) {
    const Flavour flavour =
        mVariant == Variant::kLegacy ? Flavour::kLegacy : Flavour::kMixedWithGroups;
    GTable<int32_t> openings;
    const int32_t consumedOld =
        GOSignatureClipNode::MatchLegacyMarkedContent(mOld, at.d, flavour, openings, &mLimits);
    if (consumedOld == 0)
        return false;
    GTable<int32_t> levels;
    levels.Append(at.f);
    // Depth starts at 1 for the level at f. For open, opened, close, closed it falls to 0 at the
    // fourth token, so consumedNew is 4 and f ends 3 further on.
    int32_t depth = 1;
    int32_t consumedNew = 1;
    for (int32_t position = at.f + 1; position < at.next && depth >= 1; ++position) {
        const int32_t code = mNew.GetToken(position).code;
        if (code == Code::kLevelOpen) {
            levels.Append(position);
            ++depth;
        } else if (code == Code::kLevelClosed) {
            --depth;
        } else if (code != Code::kLevelOpened && code != Code::kLevelClose) {
            return false;
        }
        ++consumedNew;
    }
    // A level still open at the end of the run fails, as does a different number of openings.
    if (depth != 0 || levels.GetCount() != openings.GetCount())
        return false;
    for (int32_t v = 0; v < levels.GetCount(); ++v)
        mNewToOld[levels[v]] = openings[v];
    CoverOld(at.d, consumedOld);
    at.f += consumedNew - 1;
    at.d += consumedOld - 1;
    return true;
}

// Clips the range to the signature: 5 tokens from 8 in a signature of 10 cover 8 and 9. A count of
// 0 covers nothing.
void GOPageSignatureComparison::CoverOld(int32_t from, int32_t count) {
    for (int32_t i = from < 0 ? 0 : from; i < from + count && i < mOld.GetCount(); ++i)
        mOldCovered[i] = 1;
}

// Pairs the k-th token of one tree with the k-th of the other. If the new tree has 5 and the old
// one 3, the last two new tokens are reset to -1.
void GOPageSignatureComparison::PairTrees(const GOSignatureClipNode& newTree,
                                          const GOSignatureClipNode& oldTree) {
    GTable<int32_t> newIndices;
    GTable<int32_t> oldIndices;
    GOSignatureClipNode::CollectTokenIndices(newTree, newIndices);
    GOSignatureClipNode::CollectTokenIndices(oldTree, oldIndices);
    for (int32_t k = 0; k < newIndices.GetCount(); ++k)
        mNewToOld[newIndices[k]] = k < oldIndices.GetCount() ? oldIndices[k] : -1;
}

void GOPageSignatureComparison::RebuildClipStateBefore(GOSignatureClipNode& root, int32_t nextOld) {
    // The state before a position is what the reading from the first token leaves; the reading
    // never looks at the bound except to stop, so a later bound goes on from an earlier one.
    const Flavour flavour = mVariant == Variant::kLegacy    ? Flavour::kLegacy
                            : mVariant == Variant::kCurrent ? Flavour::kCurrent
                                                            : Flavour::kMixedWithGroups;
    // Reading only goes forward, so a smaller bound than last time needs a fresh start.
    if (!mRebuild || nextOld < mRebuild->bound)
        mRebuild = std::make_unique<RebuildState>();
    RebuildState& state = *mRebuild;
    state.bound = nextOld;
    while (state.position < nextOld && state.position < mOld.GetCount() && !mLimits.cut) {
        const GOPageSignatureToken& token = mOld.GetToken(state.position);
        const bool rebuilds =
            token.code == Code::kClippingGroup || token.code == Code::kTextClippingGroup ||
            token.code == Code::kClipPath || token.code == Code::kClipText ||
            token.code == Code::kClipSubPath ||
            (token.code == Code::kOldFormatGroup && mVariant != Variant::kCurrent);
        if (rebuilds) {
            // A new definition replaces the clip in force, so the former children go first.
            state.root.children.RemoveAll();
            const int32_t consumed = GOSignatureClipNode::BuildClipTree(
                state.root, mOld, state.position, flavour, &mLimits);
            // Steps at least one token, or a definition that consumed nothing would hold the loop
            // forever.
            state.position += consumed > 0 ? consumed : 1;
            continue;
        }
        if (token.code == Code::kNoClip) {
            state.root.children.RemoveAll();
        } else if (token.code == Code::kClipReference) {
            state.root.children.RemoveAll();
            // A reference builds what it names, read as the definition it is.
            GOSignatureClipNode::BuildClipTree(state.root, mOld, state.position, flavour, &mLimits);
        }
        ++state.position;
    }
    // Handed out as a copy: callers simplify their tree, while the kept state must stay as it was
    // read.
    root = state.root;
}

bool GOPageSignatureComparison::CompareClipLegacy(Cursor& at) {
    GOSignatureClipNode newTree;
    GOSignatureClipNode oldTree;
    const int32_t g =
        GOSignatureClipNode::BuildClipTree(newTree, mNew, at.f, Flavour::kLegacy, &mLimits);
    const int32_t h =
        GOSignatureClipNode::BuildClipTree(oldTree, mOld, at.d, Flavour::kLegacy, &mLimits);
    // Nothing was read on the old side, so the clip already in force before the next content token
    // is compared instead. Before position 0 there is none.
    if (h == 0 && at.nextOld > 0)
        RebuildClipStateBefore(oldTree, at.nextOld);
    GOSignatureClipNode::SimplifyChildren(newTree, Flavour::kLegacy);
    GOSignatureClipNode::SimplifyChildren(oldTree, Flavour::kLegacy);
    if (mLimits.cut || !SameClipRoots(newTree, oldTree))
        return false;
    PairTrees(newTree, oldTree);
    CoverOld(at.d, h);
    at.f += g - 1;
    // If h is 0, d steps back by one and the loop restores it, so the same old token is looked at
    // again.
    at.d += h - 1;
    return true;
}

// Accepts a clipping group whose old form lists fewer members than the new one, provided those it
// has appear in the same order.
bool GOPageSignatureComparison::MembersAreSubsequence(const Cursor& at, int32_t oldStart,
                                                      int32_t newCount, int32_t oldCount) {
    const int32_t newCode = mNew.GetToken(at.f).code;
    // The code test comes first: it fails for a start outside the old signature, before its
    // operand is read.
    if (newCode != OldCode(oldStart) ||
        (newCode != Code::kClippingGroup && newCode != Code::kTextClippingGroup) ||
        mNew.GetToken(at.f).operand != mOld.GetToken(oldStart).operand)
        return false;
    const int32_t members = mNew.GetToken(at.f).operand;
    const Flavour flavour =
        mVariant == Variant::kCurrent ? Flavour::kCurrent : Flavour::kMixedWithGroups;
    const GTable<GOSignatureClipNode> newMembers = GOSignatureClipNode::BuildMemberList(
        mNew, at.f + 1, at.f + newCount - 1, flavour, &mLimits);
    const GTable<GOSignatureClipNode> oldMembers = GOSignatureClipNode::BuildMemberList(
        mOld, oldStart + 1, oldStart + oldCount - 1, flavour, &mLimits);
    // The new list must be as long as the operand says, and the old one shorter; equal lengths
    // were already settled by the tree comparison.
    if (newMembers.GetCount() != members || oldMembers.GetCount() >= members)
        return false;
    // Merging the missing new members into the old list leaves the new list exactly when the old
    // members are, in order, a subsequence of the new ones: matched greedily, without copies.
    int32_t matched = 0;
    // With new members A B C D, old A C matches both and passes. Old C A matches only C, since A
    // lies behind the search by then, and fails.
    for (int32_t i = 0; i < newMembers.GetCount(); ++i) {
        if (matched < oldMembers.GetCount() &&
            GOSignatureClipNode::IsEqual(newMembers[i], oldMembers[matched]))
            ++matched;
    }
    if (matched != oldMembers.GetCount())
        return false;
    return true;
}

bool GOPageSignatureComparison::CompareClipCurrent(Cursor& at) {
    int32_t start = at.d;
    // Skips a marked-content break in front of the old clip, so with d at 6 reading starts at 10.
    // The four tokens stay uncovered; FinalCheck lets such a break pass.
    if (at.d + 4 < mOld.GetCount() && OldCodesAre(at.d, {Code::kLevelClose, Code::kLevelClosed,
                                                         Code::kLevelOpen, Code::kLevelOpened}))
        start = at.d + 4;
    GOSignatureClipNode newTree;
    GOSignatureClipNode oldTree;
    const int32_t g =
        GOSignatureClipNode::BuildClipTree(newTree, mNew, at.f, Flavour::kCurrent, &mLimits);
    const int32_t h =
        GOSignatureClipNode::BuildClipTree(oldTree, mOld, start, Flavour::kCurrent, &mLimits);
    // Stricter than the legacy rule: the clip in force is used only when no old tokens remain
    // before the next content.
    if (h == 0 && at.nextOld == at.d && at.nextOld > 0)
        RebuildClipStateBefore(oldTree, at.nextOld);
    GOSignatureClipNode::SimplifyChildren(newTree, Flavour::kCurrent);
    GOSignatureClipNode::SimplifyChildren(oldTree, Flavour::kCurrent);
    if (mLimits.cut)
        return false;
    // The member test is the fallback for trees that differ and needs the token counts of both
    // readings.
    if (!SameClipRoots(newTree, oldTree) && !MembersAreSubsequence(at, start, g, h))
        return false;
    PairTrees(newTree, oldTree);
    CoverOld(start, h);
    at.f += g - 1;
    at.d = start + h - 1;
    return true;
}

bool GOPageSignatureComparison::CompareClipMixed(Cursor& at) {
    const int32_t oldCount = mOld.GetCount();
    GOSignatureClipNode newTree;
    int32_t g = GOSignatureClipNode::BuildClipTree(newTree, mNew, at.f, Flavour::kMixedWithGroups,
                                                   &mLimits);
    int32_t s = at.d;
    if (at.d + 4 < oldCount && OldCodesAre(at.d, {Code::kLevelClose, Code::kLevelClosed,
                                                  Code::kLevelOpen, Code::kLevelOpened}))
        s = at.d + 4;
    // Steps over the closing token of an old compatibility section that holds nothing, when the
    // new clip follows a compatibility opening.
    if (NewCode(at.f - 1) == Code::kCompatibilityOpen && s + 1 < oldCount &&
        OldCode(s - 1) == Code::kCompatibilityOpen && OldCode(s) == Code::kCompatibilityClose)
        s = s + 1;
    // The clip may also lie inside the old compatibility section, so reading starts behind its
    // opening token.
    int32_t t = OldCode(s) == Code::kCompatibilityOpen ? s + 1 : s;
    GOSignatureClipNode oldTree;
    int32_t h =
        GOSignatureClipNode::BuildClipTree(oldTree, mOld, t, Flavour::kMixedWithGroups, &mLimits);
    // Unlike the rule for two current signatures, old tokens may still remain before the next
    // content.
    if (h == 0 && at.nextOld > 0)
        RebuildClipStateBefore(oldTree, at.nextOld);
    GOSignatureClipNode::SimplifyChildren(newTree, Flavour::kMixedWithGroups);
    GOSignatureClipNode::SimplifyChildren(oldTree, Flavour::kMixedWithGroups);
    if (mLimits.cut)
        return false;
    if (!SameClipRoots(newTree, oldTree)) {
        // Marked content read as groups did not line up: read both sides without them.
        GOSignatureClipNode newPlain;
        GOSignatureClipNode oldPlain;
        g = GOSignatureClipNode::BuildClipTree(newPlain, mNew, at.f, Flavour::kMixedWithoutGroups,
                                               &mLimits);
        // Level openings ahead of the clip have no meaning in the reading without groups and would
        // hide its start.
        while (OldCode(t) == Code::kLevelOpen || OldCode(t) == Code::kLevelOpened)
            ++t;
        h = GOSignatureClipNode::BuildClipTree(oldPlain, mOld, t, Flavour::kMixedWithoutGroups,
                                               &mLimits);
        GOSignatureClipNode::SimplifyChildren(newPlain, Flavour::kMixedWithoutGroups);
        GOSignatureClipNode::SimplifyChildren(oldPlain, Flavour::kMixedWithoutGroups);
        if (mLimits.cut)
            return false;
        if (SameClipRoots(newPlain, oldPlain)) {
            // Pairing below must use the trees that matched, not those of the first reading.
            newTree = newPlain;
            oldTree = oldPlain;
        } else if (!MembersAreSubsequence(at, t, g, h)) {
            return false;
        }
    }
    PairTrees(newTree, oldTree);
    CoverOld(t, h);
    at.f += g - 1;
    at.d = t + h - 1;
    return true;
}

// Looks for old tokens that no step accounted for, content passed over by MatchContent included.
// Only the clip and level forms listed here may be left over.
bool GOPageSignatureComparison::FinalCheck() const {
    const int32_t count = mOld.GetCount();
    for (int32_t k = 0; k < count;) {
        if (mOldCovered[k] != 0) {
            ++k;
            continue;
        }
        const int32_t code = mOld.GetToken(k).code;
        if (code == Code::kNoClip || code == Code::kClipReference) {
            ++k;
            continue;
        }
        // A marked-content break the new signature no longer writes; the token after it is
        // examined on its own, and a break at the very end is accepted too.
        if (mVariant != Variant::kLegacy &&
            OldCodesAre(
                k, {Code::kLevelClose, Code::kLevelClosed, Code::kLevelOpen, Code::kLevelOpened})) {
            k += 4;
            continue;
        }
        // Steps over the two level tokens only: from k at 5 the clipping group at 7 is judged
        // next, by its own coverage.
        if (mVariant == Variant::kMixed &&
            OldCodesAre(k, {Code::kLevelOpen, Code::kLevelOpened, Code::kClippingGroup})) {
            k += 2;
            continue;
        }
        return false;
    }
    return true;
}

// Keyed by old position. Several new tokens can share one old token, hence the multimap; new
// tokens without a partner are left out.
void GOPageSignatureComparison::FillResult(std::multimap<int32_t, int32_t>& result) const {
    for (int32_t i = 0; i < mNewToOld.GetCount(); ++i) {
        if (mNewToOld[i] >= 0)
            result.emplace(mNewToOld[i], i);
    }
}
