/*
 * Turns a membership dictionary into a tree of And, Or and Not nodes over layers, and writes such
 * a tree or a layer list back. Both stored forms, /VE and /OCGs with /P, end up as the same kind
 * of tree in mExpression, so visibility and description need just one path. mGroups lists the
 * layers met while reading. The setters change the dictionary first and then read it again through
 * ReadExpression, so the members follow what is stored.
 */
#include "model/native/GOOCMemberDict.h"

#include "core/containers/GSet.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/elements/GOOCGroup.h"
#include "model/native/GOOCVisibilityNode.h"
#include "model/resources/GOOCProperties.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAOCMDCloneStrategy.h"

namespace {

// Deeper visibility expressions are not read: no real file nests them this far.
constexpr int32_t kMaxVisibilityDepth = 64;

int32_t VisibilityOperatorOfName(const GAName& name) {
    if (name.EqualsChars("Not"))
        return GOOCVisibilityNode::kNot;
    if (name.EqualsChars("And"))
        return GOOCVisibilityNode::kAnd;
    if (name.EqualsChars("Or"))
        return GOOCVisibilityNode::kOr;
    // kEmpty stands for an unknown operator and makes ReadVisibilityArray drop that array.
    return GOOCVisibilityNode::kEmpty;
}

int32_t MemberPolicyOfName(const GAObject& policy) {
    // A missing /P means AnyOn, and so does a name that is not recognised below.
    if (policy.IsNull())
        return GOOCMemberDict::kAnyOn;
    const GAName name(policy);
    if (name.EqualsChars("AllOn"))
        return GOOCMemberDict::kAllOn;
    if (name.EqualsChars("AnyOff"))
        return GOOCMemberDict::kAnyOff;
    if (name.EqualsChars("AllOff"))
        return GOOCMemberDict::kAllOff;
    return GOOCMemberDict::kAnyOn;
}

const char* MemberPolicyName(int32_t policy) {
    switch (policy) {
    case GOOCMemberDict::kAllOn:
        return "AllOn";
    case GOOCMemberDict::kAnyOff:
        return "AnyOff";
    case GOOCMemberDict::kAllOff:
        return "AllOff";
    default:
        return "AnyOn";
    }
}

} // namespace

GOOCMemberDict::GOOCMemberDict(GOOCProperties* owner, const GADict& dict)
    : GOOCGroupBase(owner, dict) {
    ReadExpression();
}

GOOCMemberDict::~GOOCMemberDict() = default;

bool GOOCMemberDict::IsMemberDict() const {
    return true;
}

void GOOCMemberDict::Describe(GString& out) const {
    if (mExpression)
        mExpression->Describe(true, out);
}

bool GOOCMemberDict::IsVisible(const GDict<GOOCGroup*, bool>& state) const {
    return !mExpression || mExpression->Evaluate(state);
}

// The cast only matches the element type of the table; the layer is not changed.
bool GOOCMemberDict::RefersTo(const GOOCGroup* group) const {
    return mGroups.IndexOf(const_cast<GOOCGroup*>(group)) >= 0;
}

void GOOCMemberDict::CollectGroups(GTable<GOOCGroup*>& groups) const {
    for (int32_t i = 0; i < mGroups.GetCount(); ++i) {
        // Checks the caller's table, so layers collected from other items, and repeats within
        // mGroups, are added once.
        if (groups.IndexOf(mGroups[i]) < 0)
            groups.Append(mGroups[i]);
    }
}

std::unique_ptr<GOOCVisibilityNode> GOOCMemberDict::CopyExpression() const {
    if (!mExpression)
        return nullptr;
    return std::make_unique<GOOCVisibilityNode>(*mExpression);
}

GOOCMemberDict* GOOCMemberDict::Clone() const {
    GAObject copy = mDict;
    GAOCMDCloneStrategy strategy;
    copy.Clone(strategy, mDict.GetDoc());
    return mOwner->GetMemberDict(GADict(copy));
}

// Both setters leave just one of the two stored forms behind. /VE has to go here because
// ReadExpression prefers it and would ignore the new list.
void GOOCMemberDict::SetGroups(const GTable<GOOCGroup*>& groups, int32_t policy) {
    const GADoc doc = mDict.GetDoc();
    mDict.Put("P", GAName(doc, GBuffer(MemberPolicyName(policy)), GAObjectImp::kCreateDirect));
    // One layer is stored as its dictionary itself, several or none as an array; ReadGroupList
    // accepts both forms.
    if (groups.GetCount() == 1) {
        mDict.Put("OCGs", groups[0]->GetDict());
    } else {
        const GAArray list(doc, GAObjectImp::kCreateDirect);
        for (int32_t i = 0; i < groups.GetCount(); ++i)
            list.Append(groups[i]->GetDict());
        mDict.Put("OCGs", list);
    }
    mDict.Remove("VE");
    ReadExpression();
}

// The tree is written out completely before ReadExpression discards the old one, so root may even
// be the expression this object holds now.
void GOOCMemberDict::SetExpression(const GOOCVisibilityNode& root) {
    mDict.Put("VE", WriteVisibilityNode(root));
    mDict.Remove("P");
    mDict.Remove("OCGs");
    ReadExpression();
}

GAObject GOOCMemberDict::WriteVisibilityNode(const GOOCVisibilityNode& node) const {
    // A node that is no operator is written as its layer's dictionary, or as the null object when
    // it has no layer.
    if (!node.IsOperator())
        return node.mGroup != nullptr ? GAObject(node.mGroup->GetDict()) : GAObject();
    const GADoc doc = mDict.GetDoc();
    const char* word = node.mKind == GOOCVisibilityNode::kNot
                           ? "Not"
                           : (node.mKind == GOOCVisibilityNode::kAnd ? "And" : "Or");
    const GAArray array(doc, GAObjectImp::kCreateDirect);
    array.Append(GAName(doc, GBuffer(word), GAObjectImp::kCreateDirect));
    for (const auto& child : node.mChildren) {
        const GAObject written = WriteVisibilityNode(*child);
        // Children that gave nothing are left out, so no null elements end up in the array.
        if (!written.IsNull())
            array.Append(written);
    }
    return array;
}

void GOOCMemberDict::ReadExpression() {
    mGroups.RemoveAll();
    // Both members are emptied first, so a dictionary with neither /VE nor /OCGs leaves no
    // expression, and the item counts as visible.
    mExpression.reset();
    const GAObject expression = mDict.Get("VE");
    if (!expression.IsNull()) {
        GSet<GAObjectImp*> seen;
        mExpression = ReadVisibilityArray(GAArray(expression), 0, seen);
        // Returns even when /VE gave no tree: /OCGs is consulted only if /VE is absent.
        return;
    }
    if (mDict.HasKey("OCGs"))
        ReadGroupList();
}

void GOOCMemberDict::ReadGroupList() {
    const int32_t policy = MemberPolicyOfName(mDict.Get("P"));
    // The two "off" policies are built as the negation of an "on" test: AnyOff is Not(And), AllOff
    // is Not(Or). With layer A on and B off, And is false, so AnyOff shows the content; Or is
    // true, so AllOff hides it.
    const bool all = policy == kAllOn || policy == kAnyOff;
    auto op = std::make_unique<GOOCVisibilityNode>(all ? GOOCVisibilityNode::kAnd
                                                       : GOOCVisibilityNode::kOr);
    const auto addLeaf = [&](const GAObject& object) {
        GOOCGroup* group = mOwner->GetGroup(object);
        // Entries that the owner does not know as layers are passed over and have no say in the
        // result.
        if (group == nullptr)
            return;
        mGroups.Append(group);
        op->AddChild(std::make_unique<GOOCVisibilityNode>(GOOCVisibilityNode::kGroup, group));
    };
    const GAObject groups = mDict.Get("OCGs");
    if (groups.GetType() == GAObjectImp::kArray) {
        const GAArray list(groups);
        const int32_t count = list.GetCount();
        for (int32_t i = 0; i < count; ++i)
            addLeaf(list.Get(i));
    } else if (groups.GetType() == GAObjectImp::kDict) {
        addLeaf(groups);
    }
    if (policy == kAnyOff || policy == kAllOff) {
        mExpression = std::make_unique<GOOCVisibilityNode>(GOOCVisibilityNode::kNot);
        // op is moved from here on, which is why the leaves are added to it first.
        mExpression->AddChild(std::move(op));
    } else {
        mExpression = std::move(op);
    }
}

std::unique_ptr<GOOCVisibilityNode>
GOOCMemberDict::ReadVisibilityArray(const GAArray& array, int32_t depth, GSet<GAObjectImp*>& seen) {
    // Depths 0 to 63 are read. The set is shared by the whole expression, so an array used in two
    // places contributes only where it is met first.
    if (depth >= kMaxVisibilityDepth || seen.Contains(array.GetImp()))
        return nullptr;
    const int32_t count = array.GetCount();
    if (count == 0)
        return nullptr;
    const GAObject first = array.Get(0);
    if (first.GetType() != GAObjectImp::kName)
        return nullptr;
    const int32_t kind = VisibilityOperatorOfName(GAName(first));
    if (kind == GOOCVisibilityNode::kEmpty)
        return nullptr;
    // Recorded before the elements are read, so that an array containing itself is recognised one
    // level down.
    seen.Add(array.GetImp());
    auto node = std::make_unique<GOOCVisibilityNode>(kind);
    // Element 0 is the operator name; the operands start at 1.
    for (int32_t i = 1; i < count; ++i) {
        const GAObject element = array.Get(i);
        if (element.GetType() == GAObjectImp::kArray) {
            auto child = ReadVisibilityArray(GAArray(element), depth + 1, seen);
            // A nested part that gives nothing is dropped, and its siblings still count.
            if (child)
                node->AddChild(std::move(child));
            continue;
        }
        GOOCGroup* group = mOwner->GetGroup(element);
        if (group == nullptr)
            continue;
        // A layer may occur several times in the expression: mGroups lists it once, but each
        // occurrence gets its own leaf.
        if (mGroups.IndexOf(group) < 0)
            mGroups.Append(group);
        node->AddChild(std::make_unique<GOOCVisibilityNode>(GOOCVisibilityNode::kGroup, group));
    }
    return node;
}
