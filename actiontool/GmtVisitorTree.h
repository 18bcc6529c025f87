#pragma once

#include "core/containers/GTable.h"
#include "core/containers/GTreePath.h"
#include "core/memory/GAutoPtr.h"

#include <cstdint>

class GOTaggedRecord;
class GOVRunContext;
class GOVTable;
class GOVisitorBase;

// What went wrong while turning the records of an action list into visitors; the bits of all
// records read are ORed together.
enum : int32_t {
    // The record was written by a newer version of the action; the visitor reads what it knows.
    kTreeStatusNewerVersion = 0x1,
    // The record's version or settings do not read; the visitor keeps its defaults.
    kTreeStatusUnreadable = 0x2,
    // No action of the record's id exists here; the stored kind tells which kind was lost.
    kTreeStatusUnknownChange = 0x4,
    kTreeStatusUnknownSelect = 0x8,
    kTreeStatusUnknownRemove = 0x10,
    kTreeStatusUnknownAdd = 0x20,
    kTreeStatusUnknownCheck = 0x40,
    kTreeStatusUnknownInform = 0x80,
    kTreeStatusUnknownOther = 0x100,
    // An action that no longer exists (ids 1006, 1211, 2093); never together with another bit
    // for the same record.
    kTreeStatusObsolete = 0x200,
    // Variable bindings of keys the action does not have were removed.
    kTreeStatusBindingsRemoved = 0x800,
    // Bits whose record still gives a visitor.
    kTreeStatusKeptMask =
        kTreeStatusNewerVersion | kTreeStatusUnreadable | kTreeStatusBindingsRemoved,
};

// The records of one action list as the tree reads and writes them: the ordinary actions in list
// order and, apart from them, the cosmetic groups. Implemented over the action-list document.
class GmtActionListRecords {
public:
    virtual ~GmtActionListRecords() = default;

    virtual int32_t ItemCount() = 0;
    // Attaches the record to the action at the index.
    virtual void GetItemRecord(int32_t index, GOTaggedRecord& record) = 0;
    virtual int32_t CosmeticCount() = 0;
    virtual void GetCosmeticRecord(int32_t index, GOTaggedRecord& record) = 0;
    // Empties the actions and the objects they keep.
    virtual void ClearItems() = 0;
    virtual void RemoveCosmetics() = 0;
    // Each appends an empty record, reached afterwards as the last index.
    virtual void AppendItem() = 0;
    virtual void AppendCosmetic() = 0;
    // Marks the list changed now.
    virtual void TouchNow() = 0;
};

// One node of an action-list tree. The root has neither parent nor visitor; only the root and
// cosmetic groups have children. A node owns its child nodes but not the visitors: whoever built
// the tree deletes them with DeleteTree.
class GmtVisitorNode {
public:
    GmtVisitorNode() : mParent(nullptr), mVisitor(nullptr) {}
    GmtVisitorNode(const GmtVisitorNode&) = delete;
    GmtVisitorNode& operator=(const GmtVisitorNode&) = delete;
    // Deletes the nodes below, not their visitors.
    ~GmtVisitorNode();

    GmtVisitorNode* GetParent() const { return mParent; }
    GOVisitorBase* GetVisitor() const { return mVisitor; }
    const GTable<GmtVisitorNode*>& GetChildren() const { return mChildren; }
    // A new last child holding the visitor (not owned).
    GmtVisitorNode* AppendChild(GOVisitorBase* visitor);
    // A node without parent holding the visitor, for InsertAt.
    static GmtVisitorNode* MakeDetached(GOVisitorBase* visitor);
    // Takes the child out of this node's children; the caller owns it from then on.
    GmtVisitorNode* TakeChild(int32_t index);
    // The node's location below the root of its tree.
    GTreePath GetLocation() const;

    // The node, owned from then on by its new parent, goes in at the location: the parent is
    // reached along all but the last index, which is the node's index there.
    static void InsertAt(GmtVisitorNode& root, const GTreePath& location, GmtVisitorNode* node);
    // A detached copy with clones of the node's visitor and of everything below it; the caller
    // deletes it with DeleteTree.
    static GmtVisitorNode* CloneSubtree(const GmtVisitorNode& node);
    // The locations of everything below the node in walk order.
    static GTable<GTreePath> GetDescendantLocations(const GmtVisitorNode& node);
    // Gives the context to the node's visitor and to every visitor below it.
    static void AttachRunContext(GmtVisitorNode& node, GOVRunContext* context);

    // Deletes the nodes below the root; their visitors are left to whoever holds them.
    static void DeleteChildren(GmtVisitorNode& root);
    // Deletes the nodes below the root and every visitor of the tree, the root's included.
    static void DeleteTree(GmtVisitorNode& root);

    // The visitors of the nodes below the root in walk order (a group before its members).
    static void CollectVisitors(const GmtVisitorNode& root, GTable<GOVisitorBase*>& out);

private:
    GmtVisitorNode* mParent;
    GOVisitorBase* mVisitor;
    GTable<GmtVisitorNode*> mChildren;
};

// What the actions of a list can do, as the file database and the profile editor ask for it.
struct GmActionListCapabilities {
    bool mHasChange = false;
    bool mHasCheck = false;
    bool mHasInform = false;
    bool mHasSelect = false;
    bool mHasRemove = false;
    bool mHasAdd = false;
    bool mHasSettings = false;
    bool mHasRemoveVeriformInfo = false;
    bool mHasCMMChange = false;
    // How many selections the list leaves on the stack.
    int32_t mSelectionLevelDelta = 0;

    // Whether running the list may change a document.
    bool Modifies() const;
};

// Creates the visitor of one record into the holder (or leaves it empty) and answers the
// record's status bits. Only a visitor whose bits are within kTreeStatusKeptMask belongs in a
// tree; the caller deletes any other.
int32_t CreateVisitorFromRecord(const GOTaggedRecord& record, GAutoPtr<GOVisitorBase>& holder);
// Appends the kept visitors of the list's actions (the table owns them) and answers their bits.
int32_t CreateVisitors(GmtActionListRecords& list, GTable<GOVisitorBase*>& table);
// Inserts the list's kept cosmetic groups at their stored positions (at the end when beyond it)
// and answers the bits of the group records; inserted tells whether any group went in. A group
// record that does not give a group is dropped on its own.
int32_t InsertCosmeticGroups(GmtActionListRecords& list, GTable<GOVisitorBase*>& table,
                             bool& inserted);
// Hangs visitors from the front of the table under the parent, as last children, until it has
// memberCount children or the table is empty; a cosmetic group takes its own members the same
// way. The taken visitors leave the table.
void BuildVisitorTree(int32_t memberCount, GTable<GOVisitorBase*>& table, GmtVisitorNode& parent);
// Builds the list's tree under the root and answers the status bits of all records. Records that
// give no visitor are left out, each on its own: the rest of the list, its groups included,
// still forms the tree.
int32_t BuildTree(GmtActionListRecords& list, GmtVisitorNode& root, bool* hasCosmeticGroup);
// Every cosmetic group takes the number of its node's children as its member count.
void UpdateCosmeticGroupCounts(GmtVisitorNode& root);
// Replaces the list's actions and groups with the tree's visitors and marks the list changed.
void WriteVisitorTree(GmtVisitorNode& root, GmtActionListRecords& list);
// Appends a clone of every visitor below the root, groups included, to the table (which owns
// them) and answers how many.
int32_t ExpandVisitorTree(const GmtVisitorNode& root, GOVTable& table);
void SetTreeRunContext(const GmtVisitorNode& root, GOVRunContext* context);

void ComputeVisitorCapabilities(const GTable<GOVisitorBase*>& visitors,
                                GmActionListCapabilities& out);
// Over the list's actions, groups not included.
void ComputeCapabilities(GmtActionListRecords& list, GmActionListCapabilities& out);
// The status bits of building the list's tree.
int32_t ReadStatus(GmtActionListRecords& list);
bool IsReadable(GmtActionListRecords& list);
