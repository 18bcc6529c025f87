#pragma once

#include <QString>

#include <cstdint>

class GTreeNode;

// What a view shows of one node of a database tree, read from the node's entry when first asked
// and again after Invalidate. The node is borrowed: the model drops the item before the tree
// deletes the node.
class GfmvFileTreeItem {
public:
    GfmvFileTreeItem(GTreeNode* node, bool topLevel);
    virtual ~GfmvFileTreeItem();

    GTreeNode* GetNode() const { return mNode; }
    bool IsTopLevel() const { return mTopLevel; }
    const QString& GetName();
    int32_t GetEntryKind();
    bool IsReadOnly();
    bool IsBroken();
    void Invalidate() { mDirty = true; }

private:
    void RefreshIfDirty();

    GTreeNode* mNode;
    bool mTopLevel;
    bool mDirty;
    QString mName;
    int32_t mEntryKind;
    bool mReadOnly;
    bool mBroken;
};
