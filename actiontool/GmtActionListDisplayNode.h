#pragma once

#include "core/containers/GTable.h"
#include "core/text/GString.h"

#include <cstdint>

// One row of the tree an action-list editor shows: an action's text, or a group with its rows.
// A node owns its children.
class GmtActionListDisplayNode {
public:
    GmtActionListDisplayNode() = default;
    GmtActionListDisplayNode(const GmtActionListDisplayNode&) = delete;
    GmtActionListDisplayNode& operator=(const GmtActionListDisplayNode&) = delete;
    ~GmtActionListDisplayNode();

    GmtActionListDisplayNode* GetParent() const { return mParent; }
    const GTable<GmtActionListDisplayNode*>& GetChildren() const { return mChildren; }
    GmtActionListDisplayNode* AppendChild();
    void DeleteChildren();

    uint8_t mExpanded = 0;
    uint8_t mGroup = 0;
    GString mText;

private:
    GmtActionListDisplayNode* mParent = nullptr;
    GTable<GmtActionListDisplayNode*> mChildren;
};
