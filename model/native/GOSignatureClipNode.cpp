/*
 * Reads tokens of a page signature into trees of clip nodes and reduces the trees to a form that
 * can be compared. A build goes token by token with a stack of open nodes and follows references
 * to earlier definitions by a nested build. Each token read is charged to limits that several
 * builds can share; once these are marked cut, running builds stop and later ones add nothing.
 * Simplifying removes groups without effect, and the comparison then looks at kinds and children.
 * The flavour decides which codes open, close or end a group.
 */
#include "model/native/GOSignatureClipNode.h"

#include "model/resources/GOPageSignature.h"

#include <vector>

namespace {

using GOSignatureClipNodeFlavour = GOSignatureClipNode::Flavour;
using GOSignatureClipNodeCode = GOPageSignatureToken::Code;

// Kind of the node a group-opening code makes under the flavour, or -1 for none.
int32_t ClipGroupKindOf(int32_t code, GOSignatureClipNodeFlavour flavour) {
    // The token code itself serves as the node kind, so SimplifyClipTree recognises these groups
    // only while kGroup and kTextGroup have the same values.
    if (code == GOSignatureClipNodeCode::kClippingGroup || code == GOSignatureClipNodeCode::kTextClippingGroup)
        return code;
    if (code == GOSignatureClipNodeCode::kOldFormatGroup &&
        (flavour == GOSignatureClipNodeFlavour::kLegacy || flavour == GOSignatureClipNodeFlavour::kMixedWithGroups))
        return GOSignatureClipNode::kOldFormatGroup;
    // Gives the same kind as an old-format group, so the two compare as equal under this flavour.
    if (code == GOSignatureClipNodeCode::kLevelOpen && flavour == GOSignatureClipNodeFlavour::kMixedWithGroups)
        return GOSignatureClipNode::kOldFormatGroup;
    return -1;
}

bool ClosesClipGroup(int32_t code, GOSignatureClipNodeFlavour flavour) {
    if (code == GOSignatureClipNodeCode::kLeaveClippingGroup || code == GOSignatureClipNodeCode::kLeaveTextClippingGroup)
        return true;
    if (code == GOSignatureClipNodeCode::kOldFormatLeaveGroup &&
        (flavour == GOSignatureClipNodeFlavour::kLegacy || flavour == GOSignatureClipNodeFlavour::kMixedWithGroups))
        return true;
    return code == GOSignatureClipNodeCode::kLevelClosed && flavour == GOSignatureClipNodeFlavour::kMixedWithGroups;
}

// Codes that the mixed flavour passes over inside a tree; any other one ends the tree.
bool MixedClipSkips(int32_t code, GOSignatureClipNodeFlavour flavour) {
    if (code == GOSignatureClipNodeCode::kLevelOpened || code == GOSignatureClipNodeCode::kLevelClose ||
        code == GOSignatureClipNodeCode::kCompatibilityOpen || code == GOSignatureClipNodeCode::kCompatibilityClose)
        return true;
    // Without groups the opening and closing codes are passed over, and what lies between them
    // joins the node already open.
    return flavour == GOSignatureClipNodeFlavour::kMixedWithoutGroups &&
           (code == GOSignatureClipNodeCode::kOldFormatGroup || code == GOSignatureClipNodeCode::kOldFormatLeaveGroup ||
            code == GOSignatureClipNodeCode::kLevelOpen || code == GOSignatureClipNodeCode::kLevelClosed);
}

bool IsMixedFlavour(GOSignatureClipNodeFlavour flavour) {
    return flavour == GOSignatureClipNodeFlavour::kMixedWithGroups || flavour == GOSignatureClipNodeFlavour::kMixedWithoutGroups;
}

// One build with its bounds. References are followed by recursion, but never deeper than
// kMaxReferenceDepth and never into a definition that is being built already, so a stored chain
// or cycle of references cannot exhaust the call stack.
class SignatureClipBuilder {
public:
    SignatureClipBuilder(const GOPageSignature& signature, GOSignatureClipNodeFlavour flavour,
                         GOSignatureClipNode::Limits& limits)
        : mSignature(signature), mFlavour(flavour), mLimits(limits) {}

    int32_t Build(GOSignatureClipNode& root, int32_t start, int32_t baseDepth);

private:
    void FollowReference(GOSignatureClipNode& into, int32_t target, int32_t position,
                         int32_t depth);
    // Tokens reached again through a reference are charged again, so definitions that refer to
    // each other repeatedly cannot multiply the work without bound. With tokensLeft at 1 one more
    // read passes; the next brings it to -1 and sets cut.
    bool CountTokenRead() {
        if (--mLimits.tokensLeft < 0) {
            mLimits.cut = true;
            return false;
        }
        return true;
    }

    const GOPageSignature& mSignature;
    GOSignatureClipNodeFlavour mFlavour;
    GOSignatureClipNode::Limits& mLimits;
    // Start positions of the definitions being built now, outermost first; the size is the current
    // reference depth.
    std::vector<int32_t> mActiveReferences;
};

void SignatureClipBuilder::FollowReference(GOSignatureClipNode& into, int32_t target,
                                           int32_t position, int32_t depth) {
    // The generator refers only back to a definition written before: anything else builds
    // nothing.
    if (target < 0 || target >= position)
        return;
    // Pointing backwards does not rule out a cycle: a definition that starts at 5 and holds at 9 a
    // reference to 5 passes the test above and would be built without end.
    for (int32_t active : mActiveReferences) {
        if (active == target) {
            // Unlike a target that is out of range, which just adds nothing, this marks the result
            // as incomplete for everyone sharing the limits.
            mLimits.cut = true;
            return;
        }
    }
    if (int32_t(mActiveReferences.size()) >= GOSignatureClipNode::kMaxReferenceDepth) {
        mLimits.cut = true;
        return;
    }
    mActiveReferences.push_back(target);
    // The definition's nodes become children of the referring node. The count returned is dropped,
    // as the caller goes on behind the single reference token.
    Build(into, target, depth);
    // Taken off again so that a later sibling may refer to the same definition.
    mActiveReferences.pop_back();
}

// Returns how many tokens were read from start on, or 0 when the token there begins no clip state
// or the limits are spent. A group or sub-path opens a node, and the loop reads until it is
// closed; the other clip codes are complete in one token.
int32_t SignatureClipBuilder::Build(GOSignatureClipNode& root, int32_t start, int32_t baseDepth) {
    const int32_t count = mSignature.GetCount();
    if (start < 0 || start >= count || mLimits.cut || !CountTokenRead())
        return 0;
    const GOPageSignatureToken& first = mSignature.GetToken(start);
    // Pointers along the open path only: a node's children grow only while it is on top, so the
    // nodes below it never move.
    std::vector<GOSignatureClipNode*> open{&root};
    // True while further sub-paths belong to the path begun last; a kClipPath token ends the
    // chain.
    bool chain = false;
    const int32_t firstKind = ClipGroupKindOf(first.code, mFlavour);
    if (firstKind >= 0) {
        open.push_back(&root.children.Append(GOSignatureClipNode(firstKind, start)));
    } else if (first.code == GOSignatureClipNodeCode::kClipSubPath) {
        // The path borrows the position of its first sub-path until a kClipPath token with a
        // positive operand gives it its own.
        GOSignatureClipNode& path =
            root.children.Append(GOSignatureClipNode(GOSignatureClipNode::kClipPath, start));
        path.children.Append(GOSignatureClipNode(GOSignatureClipNode::kClipSubPath, start));
        open.push_back(&path);
        chain = true;
    } else if (first.code == GOSignatureClipNodeCode::kClipText) {
        // Text with an operand of 0 or less adds no node but is still consumed.
        if (first.operand > 0)
            root.children.Append(GOSignatureClipNode(GOSignatureClipNode::kClipText, start));
        return 1;
    } else if (first.code == GOSignatureClipNodeCode::kClipPath) {
        return 1;
    } else if (first.code == GOSignatureClipNodeCode::kNoClip) {
        // Also drops what earlier builds put into the same root, so the state starts over from
        // here.
        root.children.RemoveAll();
        return 1;
    } else if (first.code == GOSignatureClipNodeCode::kClipReference) {
        FollowReference(root, first.operand, start, baseDepth);
        return 1;
    } else if (mFlavour == GOSignatureClipNodeFlavour::kMixedWithoutGroups &&
               (first.code == GOSignatureClipNodeCode::kOldFormatGroup || first.code == GOSignatureClipNodeCode::kLevelOpen)) {
        // Only the opening token is taken, so the caller goes on with the group's members as if
        // they stood alone.
        return 1;
    } else {
        return 0;
    }

    int32_t consumed = 1;
    // A stack of size 1 holds just the root: the node opened by the first token is closed. If the
    // signature ends before that, the open nodes stay in the tree as they are.
    for (int32_t position = start + 1; open.size() > 1 && position < count; ++position) {
        if (!CountTokenRead())
            break;
        ++consumed;
        const GOPageSignatureToken& token = mSignature.GetToken(position);
        GOSignatureClipNode& top = *open.back();
        const int32_t kind = ClipGroupKindOf(token.code, mFlavour);
        if (kind >= 0) {
            // The stack size includes the root, so the sum is the depth the new node would have.
            // The bound also keeps the recursion short when the tree is simplified, compared or
            // collected.
            if (baseDepth + int32_t(open.size()) >= GOSignatureClipNode::kMaxDepth) {
                mLimits.cut = true;
                break;
            }
            open.push_back(&top.children.Append(GOSignatureClipNode(kind, position)));
        } else if (ClosesClipGroup(token.code, mFlavour)) {
            // Closes whatever node is on top; the closing code is not compared with the kind that
            // was opened.
            open.pop_back();
        } else if (token.code == GOSignatureClipNodeCode::kClipPath) {
            // With an operand of 0 or less the node stays open, but the next sub-path still begins
            // a path node of its own.
            if (token.operand > 0) {
                top.index = position;
                open.pop_back();
            }
            chain = false;
        } else if (token.code == GOSignatureClipNodeCode::kClipText) {
            if (token.operand > 0)
                top.children.Append(GOSignatureClipNode(GOSignatureClipNode::kClipText, position));
        } else if (token.code == GOSignatureClipNodeCode::kClipSubPath) {
            GOSignatureClipNode* into = &top;
            if (!chain) {
                if (baseDepth + int32_t(open.size()) >= GOSignatureClipNode::kMaxDepth) {
                    mLimits.cut = true;
                    break;
                }
                into = &top.children.Append(
                    GOSignatureClipNode(GOSignatureClipNode::kClipPath, position));
                open.push_back(into);
            }
            into->children.Append(GOSignatureClipNode(GOSignatureClipNode::kClipSubPath, position));
            chain = true;
        } else if (token.code == GOSignatureClipNodeCode::kClipReference) {
            // Less one, the stack size gives the depth of top: a root and two open nodes make 3,
            // and top is at 2. The nested build counts on from there, so references cannot get
            // round the depth bound.
            FollowReference(top, token.operand, position, baseDepth + int32_t(open.size()) - 1);
        } else if (IsMixedFlavour(mFlavour) && !MixedClipSkips(token.code, mFlavour)) {
            // The mixed flavours end at the first foreign code, which is already counted as
            // consumed. The other two read past such codes until their group closes.
            break;
        }
        // The reference followed above may have met a bound, and reading on would only extend an
        // incomplete tree.
        if (mLimits.cut)
            break;
    }
    return consumed;
}

} // namespace

int32_t GOSignatureClipNode::BuildClipTree(GOSignatureClipNode& root,
                                           const GOPageSignature& signature, int32_t start,
                                           GOSignatureClipNodeFlavour flavour, Limits* limits) {
    // Used when the caller passes no limits; such a caller gets no sign that the tree was cut
    // short.
    Limits own;
    SignatureClipBuilder builder(signature, flavour, limits != nullptr ? *limits : own);
    return builder.Build(root, start, 0);
}

// Returns false when the caller should remove the node. Children go first, so the effect moves
// upwards: a group holding a group holding one path becomes that path, and a group holding only an
// empty group goes too.
bool GOSignatureClipNode::SimplifyClipTree(GOSignatureClipNode& node, GOSignatureClipNodeFlavour flavour) {
    SimplifyChildren(node, flavour);
    if (node.kind == kGroup || node.kind == kTextGroup) {
        if (node.children.GetCount() == 0)
            return false;
        if (node.children.GetCount() == 1) {
            // Copied out first: the assignment releases the storage the member lives in.
            const GOSignatureClipNode member = node.children[0];
            node = member;
        }
        return true;
    }
    // An old-format group with a single member is kept as a group, not replaced by the member.
    // Under kCurrent it goes together with all its members.
    if (node.kind == kOldFormatGroup)
        return flavour != GOSignatureClipNodeFlavour::kCurrent && node.children.GetCount() > 0;
    return true;
}

void GOSignatureClipNode::SimplifyChildren(GOSignatureClipNode& node, GOSignatureClipNodeFlavour flavour) {
    // Runs backwards, since a removal shifts only the children already visited.
    for (int32_t i = node.children.GetCount() - 1; i >= 0; --i) {
        if (!SimplifyClipTree(node.children[i], flavour))
            node.children.RemoveAt(i);
    }
}

// Compares kinds and the order of children but not the token positions, which differ between two
// signatures even for the same clip state.
bool GOSignatureClipNode::IsEqual(const GOSignatureClipNode& a, const GOSignatureClipNode& b) {
    if (a.kind != b.kind)
        return false;
    if (&a.children == &b.children)
        return true;
    if (a.children.GetCount() != b.children.GetCount())
        return false;
    for (int32_t i = 0; i < a.children.GetCount(); ++i) {
        if (!IsEqual(a.children[i], b.children[i]))
            return false;
    }
    return true;
}

// A node's position comes before those of its children. Positions can repeat, as a path may share
// that of its first sub-path, and through references they can lie before the start of the build.
void GOSignatureClipNode::CollectTokenIndices(const GOSignatureClipNode& node,
                                              GTable<int32_t>& indices) {
    if (node.index >= 0)
        indices.Append(node.index);
    for (int32_t i = 0; i < node.children.GetCount(); ++i)
        CollectTokenIndices(node.children[i], indices);
}

GTable<GOSignatureClipNode> GOSignatureClipNode::BuildMemberList(const GOPageSignature& signature,
                                                                 int32_t from, int32_t to,
                                                                 GOSignatureClipNodeFlavour flavour, Limits* limits) {
    // Every flavour but the current one reads with groups, so old-format groups make nodes here.
    const GOSignatureClipNodeFlavour builder =
        flavour == GOSignatureClipNodeFlavour::kCurrent ? GOSignatureClipNodeFlavour::kCurrent : GOSignatureClipNodeFlavour::kMixedWithGroups;
    GTable<GOSignatureClipNode> members;
    // The end bounds only where a member may begin: a group opened before it is read on to its
    // close.
    const int32_t end = to < signature.GetCount() ? to : signature.GetCount();
    for (int32_t position = from < 0 ? 0 : from; position < end;) {
        const int32_t code = signature.GetToken(position).code;
        // Relies on the codes from kLevelOpen to kCompatibilityClose being numbered together, with
        // no clip code among them. A kLevelOpen between members is therefore skipped and makes a
        // group only inside one.
        if (code >= GOSignatureClipNodeCode::kLevelOpen && code <= GOSignatureClipNodeCode::kCompatibilityClose) {
            ++position;
            continue;
        }
        GOSignatureClipNode root;
        const int32_t consumed = BuildClipTree(root, signature, position, builder, limits);
        if (SimplifyClipTree(root, builder))
            members.Append(root);
        // Moves on by at least one token, or a code that begins nothing and spent limits would
        // hold the loop in place.
        position += consumed > 0 ? consumed : 1;
    }
    return members;
}

// Recognises groups that have no effect on the clip. A match returns the tokens consumed and
// replaces groupOpenings with the positions of the old-format openings; otherwise the answer is 0
// and groupOpenings is untouched.
int32_t GOSignatureClipNode::MatchLegacyMarkedContent(const GOPageSignature& signature,
                                                      int32_t start, GOSignatureClipNodeFlavour flavour,
                                                      GTable<int32_t>& groupOpenings,
                                                      Limits* limits) {
    GOSignatureClipNode root;
    const int32_t consumed = BuildClipTree(root, signature, start, flavour, limits);
    GTable<int32_t> indices;
    // Has to come before the simplifying, which removes the very nodes whose positions are wanted.
    CollectTokenIndices(root, indices);
    SimplifyChildren(root, flavour);
    // A child that survives is a real clip state, so the tokens are not mere marked content.
    if (root.children.GetCount() > 0)
        return 0;
    GTable<int32_t> openings;
    for (int32_t i = 0; i < indices.GetCount(); ++i) {
        // Asks the token and not the node kind, because under kMixedWithGroups a kLevelOpen makes
        // a node of the same kind.
        if (signature.GetToken(indices[i]).code == GOSignatureClipNodeCode::kOldFormatGroup)
            openings.Append(indices[i]);
    }
    if (openings.GetCount() == 0)
        return 0;
    groupOpenings = openings;
    return consumed;
}
