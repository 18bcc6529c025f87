#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class GOOCGroup;
class GString;
template <class K, class V>
class GDict;

// One node of a membership dictionary's visibility expression: a layer leaf or an operator over
// its children. A copy copies the children deeply.
class GOOCVisibilityNode {
public:
    enum Kind : int32_t {
        kEmpty = 0,
        kGroup = 1,
        kNot = 2,
        kAnd = 3,
        kOr = 4,
    };

    explicit GOOCVisibilityNode(int32_t kind = kEmpty, GOOCGroup* group = nullptr);
    GOOCVisibilityNode(const GOOCVisibilityNode& other);
    GOOCVisibilityNode& operator=(const GOOCVisibilityNode&) = delete;
    ~GOOCVisibilityNode();

    bool IsOperator() const { return mKind == kNot || mKind == kAnd || mKind == kOr; }
    // Takes the child over and becomes its parent.
    GOOCVisibilityNode* AddChild(std::unique_ptr<GOOCVisibilityNode> child);

    // A layer missing from the state is on; an operator without children is true; Not looks at
    // its first child only; And and Or stop once the answer is known.
    bool Evaluate(const GDict<GOOCGroup*, bool>& state) const;
    // Appends the expression's text to out.
    void Describe(bool topLevel, GString& out) const;
    // Empties the leaves of the layer and drops them; an operator left without children
    // becomes empty. True when anything was removed.
    bool RemoveGroup(const GOOCGroup* group);

    GOOCVisibilityNode* mParent = nullptr;
    int32_t mKind;
    GOOCGroup* mGroup;
    std::vector<std::unique_ptr<GOOCVisibilityNode>> mChildren;
};
