#pragma once

#include "core/memory/GRefCount.h"
#include "core/memory/GSharedObject.h"
#include "pdf/objects/GADict.h"

#include <cstdint>
#include <vector>

class GODPartTree;
class GString;

// One document part: a /DPart dictionary with its children (/DParts, inner arrays of at most
// kInnerArraySize parts), its page range (/Start, /End) and its metadata (/DPM). Made and
// cached by the object factory (GetPartNode, CreatePartNode) for its tree.
//
// Parts come from files: a node whose /Parent chain comes back to itself, that goes deeper
// than kMaxDepth, or whose /DParts lists a part of another parent or a part twice, raises
// GAExWrongObjectType instead of building a loop. The edits need the document's permission 4.
class GODPartNode : public GRefCount {
public:
    static constexpr int32_t kInnerArraySize = 8192;
    static constexpr int32_t kMaxDepth = 256;

    // A part of the file; reached only through the object factory, which then loads the
    // children.
    GODPartNode(GODPartTree* tree, const GADict& dict);
    // A new part below the parent (or the root dictionary without one): /Type /DPart and
    // /Parent. Reached only through the object factory.
    GODPartNode(GODPartTree* tree, GODPartNode* parent);
    GODPartNode(const GODPartNode&) = delete;
    GODPartNode& operator=(const GODPartNode&) = delete;
    ~GODPartNode() override;

    // Null once the tree has gone.
    GODPartTree* GetTree() const { return mTree; }
    const GADict& GetDict() const { return mDict; }
    int32_t GetDepth() const { return mDepth; }
    // The part that lists this one among its children; null for the root, for a part no
    // loaded part lists, and for a part just made.
    GODPartNode* GetParent() const { return mParent; }
    GODPartNode* GetNextSibling() const { return mNext; }
    GODPartNode* GetPrevSibling() const { return mPrev; }
    bool GetFlag() const { return mFlag; }
    void SetFlag(bool flag) { mFlag = flag; }

    // Reads the children again from /DParts.
    void LoadChildren();
    int32_t GetChildCount() const { return static_cast<int32_t>(mChildren.size()); }
    // Null outside the children.
    GSharedObject<GODPartNode> GetChild(int32_t index) const;
    // The level name of the node's depth; empty when /NodeNameList is shorter.
    GString GetName() const;

    // File indices of the first and last page; both -1 without /Start.
    void GetPageRange(int32_t& first, int32_t& last) const;
    int32_t GetStartIndex(int32_t offset) const;
    // Before the document deletes the page `offset` pages into the range: the first page moves
    // /Start on, the last page moves /End back; a page inside the range changes nothing.
    void PageDeleted(int32_t offset);
    // Deletes the range's pages through the document (from the last), or takes /DPart out of
    // them; then /Start, /End and every child go.
    void RemoveContent(bool deletePages);
    // Unlinks the child, removes its content and takes it out of /DParts, whose inner arrays
    // but the last stay full.
    void RemoveChild(int32_t index, bool deletePages);

    bool HasManagedMetadata() const;
    // /DPM /GTS_Managed, or an empty handle.
    GADict GetManagedMetadata() const;
    // /DPM /GTS_Suspect, both made (indirect) when missing.
    GADict GetSuspectMetadata();
    // Moves every entry of /GTS_Managed into /GTS_Suspect and removes /GTS_Managed; nothing
    // happens (and no /DPM is made) without managed metadata.
    void MarkManagedMetadataSuspect();

    // The tree lets its nodes go.
    void DetachFromTree() { mTree = nullptr; }

private:
    GODPartTree& RequireTree() const;
    void RequireWritePermission() const;
    int32_t PageIndexOf(const GAObject& page) const;
    GADict PageDictAt(int32_t fileIndex) const;
    void ReleaseChildren();

    GODPartTree* mTree;
    GADict mDict;
    int32_t mDepth = 0;
    GODPartNode* mParent = nullptr;
    std::vector<GSharedObject<GODPartNode>> mChildren;
    GODPartNode* mNext = nullptr;
    GODPartNode* mPrev = nullptr;
    bool mFlag = false;
};
