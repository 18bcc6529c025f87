/*
 * Opens or makes the part hierarchy of a document and walks it in document order, optionally
 * stopping only at parts with a given level name. Nodes register themselves in mNodes as plain
 * pointers, so both ways a tree can end, a failed read and the destructor, must detach them. A
 * walk starts with Begin and goes on with Next until the iterator's current node is null.
 */
#include "model/native/GODPartTree.h"

#include "core/encodings/GEncoding.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/native/GODPartNode.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAName.h"

GODPartTree::GODPartTree(GODocument* document, bool create) : mDocument(document) {
    try {
        Read(create);
    } catch (...) {
        // No destructor runs for a tree that failed to read: its nodes are cut loose here.
        for (GODPartNode* node : mNodes)
            node->DetachFromTree();
        mNodes.clear();
        throw;
    }
}

void GODPartTree::Read(bool create) {
    GODocument* document = mDocument;
    const GADict catalog = document->GetPDFDoc().GetRoot();
    const GAObject root = catalog.Get("DPartRoot");
    GOObjectFactory* factory = GOObjectFactory::Instance();
    if (factory == nullptr)
        throw GAExWrongObjectType();
    if (root.IsNull()) {
        if (!create)
            return;
        const GADoc doc = document->GetPDFDoc();
        // The root dictionary must exist before the node is made, because the node takes it as its
        // /Parent.
        mRootDict = GADict(doc, GAObjectImp::kCreateIndirect);
        mRoot = factory->CreatePartNode(this, nullptr);
        mRootDict.Put("DPartRootNode", mRoot->GetDict());
        return;
    }
    // Set before the root node is fetched: the node's constructor compares its /Parent with this
    // dictionary to tell that it is at the top.
    mRootDict = GADict(root);
    const GAObject names = mRootDict.Get("NodeNameList");
    if (names.GetType() == GAObjectImp::kArray) {
        const GAArray list(names);
        for (int32_t i = 0; i < list.GetCount(); ++i)
            mLevelNames.Append(GString(list.GetName(i).GetValue(), GUtf8EncodingGet(), false));
    }
    mRoot = factory->GetPartNode(this, mRootDict.GetDict("DPartRootNode"));
}

GODPartTree::~GODPartTree() {
    // Nodes may outlive the tree, and a detached node no longer calls RemoveNode when it is
    // destroyed.
    for (GODPartNode* node : mNodes)
        node->DetachFromTree();
    mNodes.clear();
}

GODPartTree::Iterator GODPartTree::Begin(GODPartNode* start, const GString& filter) const {
    Iterator iterator;
    iterator.mStart = start;
    iterator.mFilter = filter;
    iterator.mCurrent = start;
    if (start == nullptr || filter.IsEmpty())
        return iterator;
    // Names belong to depths, so the search goes straight down the first children until the level
    // fits.
    while (!(iterator.mCurrent->GetName() == filter) && iterator.mCurrent->GetChildCount() > 0)
        iterator.mCurrent = iterator.mCurrent->GetChild(0);
    if (!(iterator.mCurrent->GetName() == filter))
        iterator.mCurrent = nullptr;
    return iterator;
}

// One step in preorder, a part before its children: from R with the children A (a1, a2) and B the
// order is R, A, a1, a2, B.
void GODPartTree::Step(Iterator& iterator) {
    GODPartNode* current = iterator.mCurrent.Get();
    if (current == nullptr)
        return;
    if (current->GetChildCount() > 0) {
        iterator.mCurrent = current->GetChild(0);
        return;
    }
    // Climbs until an ancestor has a next sibling. Stopping at the start node keeps the walk
    // inside its subtree, even when the start has siblings of its own.
    while (current != nullptr && current != iterator.mStart.Get()) {
        if (GODPartNode* next = current->GetNextSibling()) {
            iterator.mCurrent = next;
            return;
        }
        current = current->GetParent();
    }
    iterator.mCurrent = nullptr;
}

void GODPartTree::Next(Iterator& iterator) const {
    Step(iterator);
    if (iterator.mFilter.IsEmpty())
        return;
    // The filter skips nodes but not their subtrees: parts below a node that does not match are
    // still visited.
    while (!iterator.mCurrent.IsNull() && !(iterator.mCurrent->GetName() == iterator.mFilter))
        Step(iterator);
}
