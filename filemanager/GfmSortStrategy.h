#pragma once

#include "core/memory/GNonCopyable.h"

#include <cstdint>

class GTreeNode;
class GfmSortingInfo;
template <typename T>
class GObservedTree;
template <typename T>
class GSharedObject;
class GfmFileBase;

class GString;

// Whether name a stands before name b: the user's locale, case-sensitive (code points where the
// locale cannot compare).
bool GfmNameBefore(const GString& a, const GString& b);
// Where an entry that is not among the folder node's children yet takes its place by name: the
// index of the first child whose name stands after the entry's, or the count of children (also
// for an entry without a name).
int32_t GfmNamePlace(const GTreeNode& folder, const GfmFileBase& entry);
// Where a new entry arriving in the folder goes: its place by name while the children stand in
// name order; after them in a folder the user arranged otherwise by hand.
int32_t GfmPlaceOfNewChild(const GTreeNode& folder, const GfmFileBase& entry);

// Keeps the children of one folder node in display order, by moves that the tree announces to
// its observers. Made by the database for one operation.
class GfmSortStrategy : public GNonCopyable {
public:
    using Tree = GObservedTree<GSharedObject<GfmFileBase>>;

    // Without a tree the children are moved directly.
    GfmSortStrategy(GTreeNode* node, Tree* tree) : mNode(node), mTree(tree) {}
    virtual ~GfmSortStrategy();

    virtual void ChildInserted(int32_t index) = 0;
    // A child the database itself created was inserted at index.
    virtual void ChildAdded(int32_t index) = 0;
    // The user moves a child.
    virtual void MoveChildTo(int32_t from, int32_t to) = 0;
    virtual void Sort() = 0;

    // With a tree, as a move change; without, to is the place before the removal.
    void MoveChild(int32_t from, int32_t to);

protected:
    GTreeNode* mNode;
    Tree* mTree;
};

// Children by name in the user's locale, case-sensitive.
class GfmAlphabeticSortStrategy : public GfmSortStrategy {
public:
    GfmAlphabeticSortStrategy(GTreeNode* node, Tree* tree) : GfmSortStrategy(node, tree) {}

    void ChildInserted(int32_t) override { Sort(); }
    void ChildAdded(int32_t) override { Sort(); }
    void MoveChildTo(int32_t, int32_t) override { Sort(); }
    void Sort() override;
};

// Children in the order the user arranged, kept as file names in the folder's setting.
class GfmManualSortStrategy : public GfmSortStrategy {
public:
    GfmManualSortStrategy(GfmSortingInfo& setting, GTreeNode* node, Tree* tree)
        : GfmSortStrategy(node, tree), mSetting(setting) {}

    void ChildInserted(int32_t index) override;
    void ChildAdded(int32_t index) override;
    void MoveChildTo(int32_t from, int32_t to) override;
    void Sort() override;

private:
    GfmSortingInfo& mSetting;
};
