/*
 * Evaluates, prints and prunes a tree whose leaves are layers and whose inner nodes are not, and,
 * or. Each node owns its children but only borrows its layer, so RemoveGroup has to take a layer
 * out before that layer is destroyed.
 */
#include "model/native/GOOCVisibilityNode.h"

#include "core/containers/GDict.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/elements/GOOCGroup.h"

namespace {

constexpr int32_t kVisibilityNotText = 1130540;
constexpr int32_t kVisibilityOrText = 1130541;
constexpr int32_t kVisibilityAndText = 1130542;

GString VisibilityOperatorWord(int32_t kind) {
    switch (kind) {
    case GOOCVisibilityNode::kNot:
        return GetLocalizedString(kVisibilityNotText);
    case GOOCVisibilityNode::kOr:
        return GetLocalizedString(kVisibilityOrText);
    default:
        return GetLocalizedString(kVisibilityAndText);
    }
}

} // namespace

GOOCVisibilityNode::GOOCVisibilityNode(int32_t kind, GOOCGroup* group)
    : mKind(kind), mGroup(group) {}

// The copy has no parent, even when the source had one; AddChild links the copied children to
// their new parents.
GOOCVisibilityNode::GOOCVisibilityNode(const GOOCVisibilityNode& other)
    : mKind(other.mKind), mGroup(other.mGroup) {
    for (const auto& child : other.mChildren)
        AddChild(std::make_unique<GOOCVisibilityNode>(*child));
}

GOOCVisibilityNode::~GOOCVisibilityNode() = default;

GOOCVisibilityNode* GOOCVisibilityNode::AddChild(std::unique_ptr<GOOCVisibilityNode> child) {
    child->mParent = this;
    mChildren.push_back(std::move(child));
    return mChildren.back().get();
}

bool GOOCVisibilityNode::Evaluate(const GDict<GOOCGroup*, bool>& state) const {
    if (mKind == kGroup)
        return mGroup == nullptr || mGroup->IsVisible(state);
    // Must come before the switch: Not reads the first child unchecked, and an Or without children
    // would otherwise end as false.
    if (mChildren.empty())
        return true;
    switch (mKind) {
    case kNot:
        return !mChildren.front()->Evaluate(state);
    case kAnd:
        for (const auto& child : mChildren) {
            if (!child->Evaluate(state))
                return false;
        }
        return true;
    case kOr:
        for (const auto& child : mChildren) {
            if (child->Evaluate(state))
                return true;
        }
        return false;
    default:
        return true;
    }
}

// For Or over A and And(B, C), the top level prints A, the or word, then the And part in brackets,
// because that child is not top level and has two children.
void GOOCVisibilityNode::Describe(bool topLevel, GString& out) const {
    if (mKind == kGroup) {
        if (mGroup != nullptr)
            mGroup->Describe(out);
        return;
    }
    if (!IsOperator() || mChildren.empty())
        return;
    const GString space(" ");
    if (mKind == kNot) {
        if (!topLevel)
            out += GString("( ");
        out += VisibilityOperatorWord(kNot);
        out += space;
        GString child;
        mChildren.front()->Describe(false, child);
        out += child;
        if (!topLevel)
            out += GString(" )");
        return;
    }
    const size_t n = mChildren.size();
    // An operator with one child prints just that child, so the child inherits the top level and
    // gets no needless brackets.
    const bool childTopLevel = topLevel && n == 1;
    const bool bracket = !topLevel && n >= 2;
    if (bracket)
        out += GString("( ");
    const GString word = VisibilityOperatorWord(mKind);
    for (size_t i = 0; i < n; ++i) {
        GString child;
        mChildren[i]->Describe(childTopLevel, child);
        if (i > 0) {
            out += space;
            out += word;
            out += space;
        }
        out += child;
    }
    if (bracket)
        out += GString(" )");
}

bool GOOCVisibilityNode::RemoveGroup(const GOOCGroup* group) {
    if (!IsOperator()) {
        if (mGroup != group || mKind != kGroup)
            return false;
        mKind = kEmpty;
        mGroup = nullptr;
        return true;
    }
    bool removed = false;
    // Runs backwards so that erasing a child does not shift those still to be visited.
    for (size_t i = mChildren.size(); i-- > 0;) {
        if (mChildren[i]->RemoveGroup(group)) {
            removed = true;
            if (mChildren[i]->mKind == kEmpty)
                mChildren.erase(mChildren.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // Lets removal climb: removing B from Or(A, Not(B)) empties Not, which Or then erases, leaving
    // Or(A).
    if (mChildren.empty())
        mKind = kEmpty;
    return removed;
}
