#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GRefCount.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "pdf/objects/GADict.h"

#include <unordered_set>

class GODocument;
class GODPartNode;

// A document's hierarchy of document parts (/DPartRoot of the catalog): the root part with its
// descendants, read whole when the tree is made, and the names of the levels
// (/NodeNameList). The nodes are made and cached by the object factory, one per part
// dictionary; a node belongs to the tree that made it and is cut loose when the tree goes.
class GODPartTree : public GRefCount {
public:
    // Walks the parts in pre-order from a start node, the start included; with a filter only
    // the parts whose level name equals it.
    class Iterator {
    public:
        Iterator() = default;
        GODPartNode* operator*() const { return mCurrent.Get(); }
        GODPartNode* operator->() const { return mCurrent.Get(); }
        bool operator==(const Iterator& other) const { return mCurrent == other.mCurrent; }
        bool operator!=(const Iterator& other) const { return !(*this == other); }

    private:
        friend class GODPartTree;
        GSharedObject<GODPartNode> mStart;
        GString mFilter;
        GSharedObject<GODPartNode> mCurrent;
    };

    // Reads the tree of the document's catalog; without /DPartRoot the tree is empty, unless
    // `create` is set: then a new root dictionary and root part are made (the catalog entry
    // itself is left to the caller). A /DPartRoot or /DPartRootNode that is no dictionary, and
    // any malformed part below it, raise GAExWrongObjectType.
    GODPartTree(GODocument* document, bool create);
    GODPartTree(const GODPartTree&) = delete;
    GODPartTree& operator=(const GODPartTree&) = delete;
    ~GODPartTree() override;

    GODocument* GetDocument() const { return mDocument; }
    GODPartNode* GetRoot() const { return mRoot.Get(); }
    const GADict& GetRootDict() const { return mRootDict; }
    const GTable<GString>& GetLevelNames() const { return mLevelNames; }

    Iterator Begin(GODPartNode* start, const GString& filter) const;
    Iterator End() const { return Iterator(); }
    void Next(Iterator& iterator) const;

    // Nodes tell their tree when they are made and when they go.
    void AddNode(GODPartNode* node) { mNodes.insert(node); }
    void RemoveNode(GODPartNode* node) { mNodes.erase(node); }

private:
    void Read(bool create);
    static void Step(Iterator& iterator);

    GODocument* mDocument;
    GSharedObject<GODPartNode> mRoot;
    GADict mRootDict;
    GTable<GString> mLevelNames;
    std::unordered_set<GODPartNode*> mNodes;
};
