/*
 * Builds and tears down the tree of rows, in which a node owns its children and the parent pointer
 * is only a link back.
 */
#include "actiontool/GmtActionListDisplayNode.h"

#include <vector>

GmtActionListDisplayNode::~GmtActionListDisplayNode() {
    DeleteChildren();
}

GmtActionListDisplayNode* GmtActionListDisplayNode::AppendChild() {
    auto* child = new GmtActionListDisplayNode();
    child->mParent = this;
    mChildren.Append(child);
    return child;
}

void GmtActionListDisplayNode::DeleteChildren() {
    // Without recursion: groups may nest as deep as the list is long.
    std::vector<GmtActionListDisplayNode*> pending;
    for (int32_t i = 0; i < mChildren.GetCount(); ++i)
        pending.push_back(mChildren[i]);
    mChildren.RemoveAll();
    while (!pending.empty()) {
        GmtActionListDisplayNode* node = pending.back();
        pending.pop_back();
        for (int32_t i = 0; i < node->mChildren.GetCount(); ++i)
            pending.push_back(node->mChildren[i]);
        // Emptied before the delete, so that the node's own destructor finds no children and the
        // call depth stays constant.
        node->mChildren.RemoveAll();
        delete node;
    }
}
