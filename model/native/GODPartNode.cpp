/*
 * Keeps a document part's dictionary and its loaded links (children, siblings, parent) in step. A
 * node registers with its tree on construction and leaves it on destruction, unless the tree has
 * gone first. LoadChildren builds the links from /DParts, and the edits change both the links and
 * the dictionary. A node owns its children through mChildren; the parent and sibling pointers are
 * plain and have to be cleared before their targets can go. Removing content works down the
 * hierarchy, RemoveContent and RemoveChild calling each other.
 */
#include "model/native/GODPartNode.h"

#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/native/GODPartTree.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAName.h"

#include <algorithm>
#include <unordered_set>

namespace {

// The document's permission to change its content.
constexpr uint32_t kDPartChangePermission = 4;

// Accepts a dictionary of whatever /Type; IsValid comes first so that an empty handle is not asked
// for its type.
bool IsDPartDict(const GAObject& object) {
    return object.IsValid() && object.GetType() == GAObjectImp::kDict;
}

} // namespace

GODPartNode::GODPartNode(GODPartTree* tree, const GADict& dict) : mTree(tree), mDict(dict) {
    const GADict parent(mDict.Get("Parent"));
    // A part directly below the root dictionary keeps depth 0. Otherwise a parent at depth 255
    // still gives a valid node at 256, while one at 256 is refused.
    if (parent != tree->GetRootDict()) {
        GOObjectFactory* factory = GOObjectFactory::Instance();
        if (factory == nullptr)
            throw GAExWrongObjectType();
        // The parent is only asked for its depth: it links this node as its child when it
        // lists it, and unlinks it again before it lets it go.
        const GSharedObject<GODPartNode> parentNode = factory->GetPartNode(tree, parent);
        if (parentNode.IsNull() || parentNode->GetDepth() >= kMaxDepth)
            throw GAExWrongObjectType();
        mDepth = parentNode->GetDepth() + 1;
    }
    // Last, because the tree keeps a plain pointer: if the constructor threw after this, no
    // destructor would run to take the pointer out again.
    tree->AddNode(this);
}

GODPartNode::GODPartNode(GODPartTree* tree, GODPartNode* parent) : mTree(tree) {
    const GADoc doc = tree->GetDocument()->GetPDFDoc();
    mDict = GADict(doc, GAObjectImp::kCreateIndirect);
    mDict.Put("Type", GAName(doc, GBuffer("DPart"), GAObjectImp::kCreateDirect));
    // Only the child's side of the link is made here; the parent's /DParts and mChildren do not
    // know the new part yet.
    mDict.Put("Parent", parent ? parent->GetDict() : tree->GetRootDict());
    if (parent != nullptr) {
        if (parent->GetDepth() >= kMaxDepth)
            throw GAExWrongObjectType();
        mDepth = parent->GetDepth() + 1;
    }
    tree->AddNode(this);
}

GODPartNode::~GODPartNode() {
    if (mTree != nullptr)
        mTree->RemoveNode(this);
    // Runs with or without a tree, as children held elsewhere would otherwise point to this node
    // after its end.
    ReleaseChildren();
}

GODPartTree& GODPartNode::RequireTree() const {
    if (mTree == nullptr || mTree->GetDocument() == nullptr)
        throw GAExWrongObjectType();
    return *mTree;
}

void GODPartNode::RequireWritePermission() const {
    RequireTree().GetDocument()->RequirePermission(kDPartChangePermission);
}

void GODPartNode::ReleaseChildren() {
    // Children someone else still holds must not keep pointers to nodes that may go.
    for (const GSharedObject<GODPartNode>& child : mChildren) {
        child->mParent = nullptr;
        child->mNext = nullptr;
        child->mPrev = nullptr;
    }
    // mChildren is already empty when the children are released, so nothing that runs in their
    // destructors finds a half-cleared list.
    std::vector<GSharedObject<GODPartNode>> released;
    released.swap(mChildren);
}

void GODPartNode::LoadChildren() {
    ReleaseChildren();
    const GAObject parts = mDict.Get("DParts");
    if (parts.IsNull())
        return;
    GODPartTree& tree = RequireTree();
    GOObjectFactory* factory = GOObjectFactory::Instance();
    if (factory == nullptr)
        throw GAExWrongObjectType();
    const GAArray outer(parts);
    // Catches a part listed twice, even in different inner arrays, since the set spans them all.
    std::unordered_set<GODPartNode*> listed;
    for (int32_t i = 0; i < outer.GetCount(); ++i) {
        const GAArray inner = outer.GetArray(i);
        for (int32_t j = 0; j < inner.GetCount(); ++j) {
            const GADict childDict = inner.GetDict(j);
            // Only parts that name this one as their parent, each once, are children: anything
            // else would make the hierarchy a loop.
            if (GADict(childDict.Get("Parent")) != mDict)
                throw GAExWrongObjectType();
            const GSharedObject<GODPartNode> child = factory->GetPartNode(&tree, childDict);
            if (child.IsNull() || child.Get() == this || !listed.insert(child.Get()).second)
                throw GAExWrongObjectType();
            child->mParent = this;
            child->mDepth = mDepth + 1;
            child->mNext = nullptr;
            // The previous sibling may come from an earlier inner array: the sibling chain runs
            // across the arrays as if they were one list.
            child->mPrev = mChildren.empty() ? nullptr : mChildren.back().Get();
            if (child->mPrev != nullptr)
                child->mPrev->mNext = child.Get();
            // Entries are added in file order and a bad one throws instead of being skipped, so an
            // index in mChildren is also the entry's position counted through the inner arrays.
            // RemoveChild relies on this.
            mChildren.push_back(child);
        }
    }
}

GSharedObject<GODPartNode> GODPartNode::GetChild(int32_t index) const {
    if (index < 0 || index >= GetChildCount())
        return GSharedObject<GODPartNode>();
    return mChildren[static_cast<size_t>(index)];
}

// The name depends on the depth alone: with two level names, parts at depth 0 and 1 have one and a
// part at depth 2 gets an empty string.
GString GODPartNode::GetName() const {
    if (mTree == nullptr)
        return GString();
    const GTable<GString>& names = mTree->GetLevelNames();
    return mDepth < names.GetCount() ? names[mDepth] : GString();
}

int32_t GODPartNode::PageIndexOf(const GAObject& page) const {
    const uint32_t index = GODocument::CountPagesBefore(GADict(page));
    if (index > static_cast<uint32_t>(INT32_MAX))
        throw GAExWrongObjectType();
    return static_cast<int32_t>(index);
}

GADict GODPartNode::PageDictAt(int32_t fileIndex) const {
    const GSharedObject<GOPage> page = RequireTree().GetDocument()->FindPage(fileIndex);
    if (page.IsNull())
        throw GAExWrongObjectType();
    return page->GetPageDict();
}

void GODPartNode::GetPageRange(int32_t& first, int32_t& last) const {
    first = -1;
    last = -1;
    const GAObject start = mDict.Get("Start");
    if (start.IsNull())
        return;
    first = PageIndexOf(start);
    last = first;
    const GAObject end = mDict.Get("End");
    // A missing /End, or one equal to /Start, means a single page, and the second page count is
    // saved.
    if (!end.IsNull() && end != start)
        last = PageIndexOf(end);
}

int32_t GODPartNode::GetStartIndex(int32_t offset) const {
    // Added in 64 bits so that a large offset is caught by the check below instead of overflowing.
    // A negative result within the range is returned as it is.
    const int64_t index = static_cast<int64_t>(PageIndexOf(mDict.GetDict("Start"))) + offset;
    if (index < INT32_MIN || index > INT32_MAX)
        throw GAExWrongObjectType();
    return static_cast<int32_t>(index);
}

// For the pages 10 to 12, offset 0 moves /Start to page 11, offset 2 moves /End to page 11, and
// offset 1 changes nothing. The indices are looked up in the document as it is now, so the page
// must still be there.
void GODPartNode::PageDeleted(int32_t offset) {
    RequireWritePermission();
    int32_t first = 0;
    int32_t last = 0;
    GetPageRange(first, last);
    const int64_t count = static_cast<int64_t>(last) - first + 1;
    if (offset == 0) {
        if (first < 0 || count <= 1) {
            mDict.Remove("Start");
            mDict.Remove("End");
        } else {
            // With two pages, /Start now names the same page as /End, which GetPageRange reads as
            // a single page.
            mDict.Put("Start", PageDictAt(first + 1));
        }
        return;
    }
    // Only the last page moves the end; the pages after one inside the range stay in it.
    if (count >= 2 && offset == count - 1) {
        if (count == 2)
            mDict.Remove("End");
        else
            mDict.Put("End", PageDictAt(first + offset - 1));
    }
}

void GODPartNode::RemoveContent(bool deletePages) {
    RequireWritePermission();
    GODocument& document = *RequireTree().GetDocument();
    if (mDict.HasKey("Start")) {
        int32_t first = 0;
        int32_t last = 0;
        // Read once before the loops, so changes to /Start and /End while pages are being deleted
        // do not move the bounds.
        GetPageRange(first, last);
        if (deletePages) {
            // From the last page down, because a deletion shifts the indices of the pages behind
            // it.
            for (int32_t i = last; i >= first && i >= 0; --i)
                document.DeletePage(document.UnmapPageIndex(i));
        } else {
            // The range comes from the file and may reach past the last page; the bounds keep
            // PageDictAt from throwing for such an index.
            const int32_t pages = document.GetPageCount();
            for (int32_t i = std::max(first, 0); i <= last && i < pages; ++i)
                PageDictAt(i).Remove("DPart");
        }
        mDict.Remove("Start");
        mDict.Remove("End");
    }
    // From the last child down, so the remaining indices hold and no entry has to move between the
    // inner arrays.
    for (int32_t i = GetChildCount() - 1; i >= 0; --i)
        RemoveChild(i, deletePages);
}

void GODPartNode::RemoveChild(int32_t index, bool deletePages) {
    RequireWritePermission();
    if (index < 0 || index >= GetChildCount())
        throw GAExWrongObjectType();
    // This reference keeps the child alive after it leaves mChildren, as it is still used below.
    const GSharedObject<GODPartNode> child = mChildren[static_cast<size_t>(index)];
    if (child->mNext != nullptr)
        child->mNext->mPrev = child->mPrev;
    if (child->mPrev != nullptr)
        child->mPrev->mNext = child->mNext;
    child->mNext = nullptr;
    child->mPrev = nullptr;
    // Goes down through the child's own children before the child itself is taken out.
    child->RemoveContent(deletePages);
    mChildren.erase(mChildren.begin() + index);
    child->mParent = nullptr;

    // The entry's place in the inner arrays; then every later array hands its first entry to
    // the one before it, so that all arrays but the last stay full.
    const GAArray outer = mDict.GetArray("DParts");
    // Turns the child index into an array and a position in it: with 8192 entries in the first
    // array, index 8200 is position 8 of the second.
    int32_t remaining = index;
    int32_t innerIndex = 0;
    for (; innerIndex < outer.GetCount(); ++innerIndex) {
        const int32_t count = outer.GetArray(innerIndex).GetCount();
        if (remaining < count)
            break;
        remaining -= count;
    }
    if (innerIndex >= outer.GetCount())
        throw GAExWrongObjectType();
    outer.GetArray(innerIndex).RemoveAt(remaining);
    // Arrays of 8192, 8192 and 5 entries that lose one from the first end up with 8192, 8192 and
    // 4. An array that becomes empty stays in /DParts, and LoadChildren finds no child in it.
    for (int32_t j = innerIndex + 1; j < outer.GetCount(); ++j) {
        const GAArray later = outer.GetArray(j);
        if (later.GetCount() == 0)
            continue;
        // A direct entry belongs to one array at a time: it leaves before it joins.
        const GAObject moved = later.Get(0);
        later.RemoveAt(0);
        outer.GetArray(j - 1).Append(moved);
    }
}

// Tests for the key only, whereas GetManagedMetadata also wants its value to be a dictionary.
bool GODPartNode::HasManagedMetadata() const {
    const GAObject dpm = mDict.Get("DPM");
    return IsDPartDict(dpm) && GADict(dpm).HasKey("GTS_Managed");
}

GADict GODPartNode::GetManagedMetadata() const {
    const GAObject dpm = mDict.Get("DPM");
    if (!IsDPartDict(dpm))
        return GADict();
    const GAObject managed = GADict(dpm).Get("GTS_Managed");
    return IsDPartDict(managed) ? GADict(managed) : GADict();
}

GADict GODPartNode::GetSuspectMetadata() {
    const GADoc doc = mDict.GetDoc();
    GAObject dpm = mDict.Get("DPM");
    // Permission is asked for only when something has to be made, so existing metadata can be
    // fetched without it. A /DPM that is not a dictionary is replaced.
    if (!IsDPartDict(dpm)) {
        RequireWritePermission();
        dpm = GADict(doc, GAObjectImp::kCreateIndirect);
        mDict.Put("DPM", dpm);
    }
    const GADict metadata(dpm);
    GAObject suspect = metadata.Get("GTS_Suspect");
    if (!IsDPartDict(suspect)) {
        RequireWritePermission();
        suspect = GADict(doc, GAObjectImp::kCreateIndirect);
        metadata.Put("GTS_Suspect", suspect);
    }
    return GADict(suspect);
}

void GODPartNode::MarkManagedMetadataSuspect() {
    const GADict managed = GetManagedMetadata();
    if (!managed.IsValid())
        return;
    RequireWritePermission();
    const GADict suspect = GetSuspectMetadata();
    // Collected first, because the loop below removes entries from the dictionary the iterator
    // walks.
    std::vector<std::pair<GName, GAObject>> entries;
    {
        GADictIterator iterator(managed);
        GName key;
        GAObject value;
        while (iterator.Next(key, value))
            entries.emplace_back(key, value);
    }
    for (const auto& entry : entries) {
        // Removed before it is put, since a direct value belongs to one container at a time.
        managed.Remove(entry.first);
        suspect.Put(entry.first, entry.second);
    }
    // Also done when the managed dictionary was empty; /GTS_Suspect exists by then in either case.
    GADict(mDict.Get("DPM")).Remove("GTS_Managed");
}
