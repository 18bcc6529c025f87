/*
 * Turns the stored records of an action list into a tree of visitors and back, and answers
 * questions about the list from its visitors. Reading goes from records to a flat table, inserts
 * the groups at their stored positions and then nests the table by member counts; writing flattens
 * the tree in the same parent-first order. A node owns its child nodes but not its visitor, so a
 * tree's visitors must be freed with DeleteTree. Problems with single records do not stop the
 * reading: they are gathered as status bits for the caller.
 */
#include "actiontool/GmtVisitorTree.h"

#include "core/containers/GSet.h"
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelect.h"
#include "visitors/framework/GOVTable.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVCosmeticGroup.h"
#include "visitors/library/GOVSplitActionList.h"

#include <limits>
#include <utility>
#include <vector>

namespace {

// Actions that no longer exist; their records are dropped as obsolete rather than unknown.
constexpr int32_t kObsoleteIDs[] = {1006, 1211, 2093};
// The fix that removes the Veriform workflow information and the colour-management change.
constexpr int32_t kRemoveVeriformInfoID = 2101;
constexpr int32_t kCMMChangeID = 2095;

bool IsCosmeticGroup(const GOVisitorBase* visitor) {
    return visitor && visitor->GetID() == GOVCosmeticGroup::kVisitorID;
}

int32_t UnknownKindBit(int32_t storedKind) {
    switch (storedKind) {
    case GOVisitorBase::kChange:
        return kTreeStatusUnknownChange;
    case GOVisitorBase::kCheck:
        return kTreeStatusUnknownCheck;
    case GOVisitorBase::kInform:
        return kTreeStatusUnknownInform;
    case GOVisitorBase::kSelect:
        return kTreeStatusUnknownSelect;
    case GOVisitorBase::kRemove:
        return kTreeStatusUnknownRemove;
    case GOVisitorBase::kAdd:
        return kTreeStatusUnknownAdd;
    default:
        return kTreeStatusUnknownOther;
    }
}

// Answers the status bits for the record's versions and header. A selected version below 0 ends
// the reading; 0 is accepted even without a version list, while any other needs one. Only the last
// entry of the list is compared: with a nonzero selection and a visitor at version 3, a list of 2,
// 3, 5 sets the newer-version bit, and the header is still read.
int32_t ReadIdentity(const GOTaggedRecord& record, GOVisitorBase& visitor) {
    const int32_t selected = visitor.ReadVersions(record);
    if (selected < 0)
        return kTreeStatusUnreadable;
    int32_t status = 0;
    GTable<int32_t> versions;
    if (!visitor.ReadVersionList(record, versions)) {
        if (selected != 0)
            return kTreeStatusUnreadable;
    } else if (selected != 0 && versions.GetCount() > 0 &&
               versions[versions.GetCount() - 1] > visitor.GetVersion()) {
        status |= kTreeStatusNewerVersion;
    }
    try {
        visitor.ReadHeader(record);
    } catch (const GMemoryException&) {
        throw;
    } catch (const GException&) {
        // The visitor stays with whatever it read; the list is marked as not read in full.
        status |= kTreeStatusUnreadable;
    }
    return status;
}

// A binding of a key the action does not have could never take effect, and the editor could not
// show or remove it.
int32_t DropForeignBindings(GOVisitorBase& visitor) {
    GOVariableBindings& bindings = visitor.GetVariableBindings();
    GSet<GName> keys;
    bindings.CollectKeys(keys);
    int32_t status = 0;
    for (int32_t i = keys.Next(0); i >= 0; i = keys.Next(i + 1)) {
        const GName& key = keys.KeyAt(i);
        if (!visitor.HasSetting(key.Text())) {
            bindings.Rebind(key, nullptr);
            status |= kTreeStatusBindingsRemoved;
        }
    }
    return status;
}

void GmtVisitorTreeDeleteVisitors(GTable<GOVisitorBase*>& visitors) {
    for (int32_t i = 0; i < visitors.GetCount(); ++i)
        delete visitors[i];
    visitors.RemoveAll();
}

// Creates the visitor of the record and answers its bits; kept tells whether it belongs in the
// result, in which case the caller takes it over.
GOVisitorBase* CreateKeptVisitor(const GOTaggedRecord& record, int32_t& status) {
    // The holder deletes a visitor that is dropped for a bit outside kTreeStatusKeptMask; Release
    // hands a kept one to the caller.
    GAutoPtr<GOVisitorBase> holder;
    status = CreateVisitorFromRecord(record, holder);
    if ((status & ~kTreeStatusKeptMask) != 0 || !holder.Get())
        return nullptr;
    return holder.Release();
}

int32_t StackLevelChangeOf(const GOVisitorBase& visitor) {
    if (const auto* select = dynamic_cast<const GOVSelect*>(&visitor))
        return select->StackLevelChange();
    return 0;
}

} // namespace

// --- Nodes

GmtVisitorNode::~GmtVisitorNode() {
    DeleteChildren(*this);
}

GmtVisitorNode* GmtVisitorNode::AppendChild(GOVisitorBase* visitor) {
    auto* child = new GmtVisitorNode();
    child->mParent = this;
    child->mVisitor = visitor;
    mChildren.Append(child);
    return child;
}

void GmtVisitorNode::DeleteChildren(GmtVisitorNode& root) {
    // Without recursion: a stored list may nest groups as deep as it has records.
    std::vector<GmtVisitorNode*> pending;
    for (int32_t i = 0; i < root.mChildren.GetCount(); ++i)
        pending.push_back(root.mChildren[i]);
    root.mChildren.RemoveAll();
    while (!pending.empty()) {
        GmtVisitorNode* node = pending.back();
        pending.pop_back();
        for (int32_t i = 0; i < node->mChildren.GetCount(); ++i)
            pending.push_back(node->mChildren[i]);
        // Emptied before the delete, so the node's destructor finds no children and neither
        // recurses nor frees them a second time.
        node->mChildren.RemoveAll();
        delete node;
    }
}

// Visitors are collected first because they are reached through the nodes that are deleted next.
// The root node itself stays, without children or visitor, so a second call finds nothing to
// delete.
void GmtVisitorNode::DeleteTree(GmtVisitorNode& root) {
    GTable<GOVisitorBase*> visitors;
    CollectVisitors(root, visitors);
    DeleteChildren(root);
    GmtVisitorTreeDeleteVisitors(visitors);
    delete root.mVisitor;
    root.mVisitor = nullptr;
}

// Walks parent first, children in order, and leaves out the root's own visitor: a root with A
// holding a1 and a2, followed by B, gives A, a1, a2, B. Each path entry is a node with the index
// of its next child.
void GmtVisitorNode::CollectVisitors(const GmtVisitorNode& root, GTable<GOVisitorBase*>& out) {
    std::vector<std::pair<const GmtVisitorNode*, int32_t>> path{{&root, 0}};
    while (!path.empty()) {
        auto& [node, next] = path.back();
        if (next >= node->mChildren.GetCount()) {
            path.pop_back();
            continue;
        }
        // The index is advanced before emplace_back, which may move the vector's elements and
        // leave node and next dangling.
        const GmtVisitorNode* child = node->mChildren[next++];
        if (child->mVisitor)
            out.Append(child->mVisitor);
        path.emplace_back(child, 0);
    }
}

GmtVisitorNode* GmtVisitorNode::MakeDetached(GOVisitorBase* visitor) {
    auto* node = new GmtVisitorNode();
    node->mVisitor = visitor;
    return node;
}

GmtVisitorNode* GmtVisitorNode::TakeChild(int32_t index) {
    GmtVisitorNode* child = mChildren[index];
    mChildren.RemoveAt(index);
    child->mParent = nullptr;
    return child;
}

// The climb finds the indexes from the bottom up, so they are reversed at the end. The second
// child of the root's first child is collected as 1, 0 and answered as 0, 1; a node without a
// parent gives an empty path.
GTreePath GmtVisitorNode::GetLocation() const {
    GTreePath location;
    for (const GmtVisitorNode* node = this; node->mParent; node = node->mParent)
        location.Append(node->mParent->mChildren.IndexOf(const_cast<GmtVisitorNode*>(node)));
    GTreePath ordered;
    ordered.Reserve(location.GetCount());
    for (int32_t i = location.GetCount() - 1; i >= 0; --i)
        ordered.Append(location[i]);
    return ordered;
}

// All but the last index lead from the root to the parent, and the last is the position among its
// children: 2, 0 makes the node the first child of the root's third child. The location must not
// be empty, and the parent it names must exist.
void GmtVisitorNode::InsertAt(GmtVisitorNode& root, const GTreePath& location,
                              GmtVisitorNode* node) {
    GmtVisitorNode* parent = &root;
    for (int32_t i = 0; i + 1 < location.GetCount(); ++i)
        parent = parent->mChildren[location[i]];
    node->mParent = parent;
    parent->mChildren.InsertAt(location[location.GetCount() - 1], node);
}

GmtVisitorNode* GmtVisitorNode::CloneSubtree(const GmtVisitorNode& node) {
    GmtVisitorNode* copy = MakeDetached(nullptr);
    try {
        copy->mVisitor = node.mVisitor ? node.mVisitor->Clone() : nullptr;
        // Without recursion, as everywhere in the tree: groups may nest as deep as a list is long.
        std::vector<std::pair<const GmtVisitorNode*, GmtVisitorNode*>> pending{{&node, copy}};
        while (!pending.empty()) {
            const auto [source, target] = pending.back();
            pending.pop_back();
            for (int32_t i = 0; i < source->mChildren.GetCount(); ++i) {
                const GmtVisitorNode* child = source->mChildren[i];
                // Attached before its visitor is cloned, so if Clone throws, DeleteTree on the
                // copy reaches the nodes and visitors made so far.
                GmtVisitorNode* made = target->AppendChild(nullptr);
                if (child->mVisitor)
                    made->mVisitor = child->mVisitor->Clone();
                pending.emplace_back(child, made);
            }
        }
    } catch (...) {
        DeleteTree(*copy);
        delete copy;
        throw;
    }
    return copy;
}

// Lists paths from the tree's root, parents before their children and without the node itself. For
// a node at 1 with two children, the first of which has one child, the result is 1, 0 then 1, 0, 0
// then 1, 1.
GTable<GTreePath> GmtVisitorNode::GetDescendantLocations(const GmtVisitorNode& node) {
    GTable<GTreePath> out;
    GTreePath location = node.GetLocation();
    std::vector<std::pair<const GmtVisitorNode*, int32_t>> path{{&node, 0}};
    while (!path.empty()) {
        auto& [current, next] = path.back();
        if (next >= current->mChildren.GetCount()) {
            path.pop_back();
            // Leaving a child drops its index; the starting node has added none, so its own
            // location stays whole.
            if (!path.empty())
                location.RemoveAt(location.GetCount() - 1);
            continue;
        }
        const GmtVisitorNode* child = current->mChildren[next];
        location.Append(next++);
        out.Append(location);
        path.emplace_back(child, 0);
    }
    return out;
}

void GmtVisitorNode::AttachRunContext(GmtVisitorNode& node, GOVRunContext* context) {
    // SetTreeRunContext passes over the visitor of its root, so the node's own is set here.
    if (node.mVisitor)
        node.mVisitor->SetRunContext(context);
    SetTreeRunContext(node, context);
}

bool GmActionListCapabilities::Modifies() const {
    return mHasChange || mHasRemove || mHasAdd || mHasRemoveVeriformInfo;
}

// --- Reading

int32_t CreateVisitorFromRecord(const GOTaggedRecord& record, GAutoPtr<GOVisitorBase>& holder) {
    int32_t id = 0;
    if (!record.ReadLong(GOTaggedRecord::kTagID, id))
        id = 0;
    GAutoPtr<GOVisitorBase> created(CreateVisitor(id));
    holder = created;
    GOVisitorBase* visitor = holder.Get();
    if (visitor) {
        const int32_t status = ReadIdentity(record, *visitor);
        return status | DropForeignBindings(*visitor);
    }
    for (int32_t obsolete : kObsoleteIDs)
        if (id == obsolete)
            return kTreeStatusObsolete;
    int32_t storedKind = -1;
    if (!record.ReadLong(GOTaggedRecord::kTagKind, storedKind))
        storedKind = -1;
    return UnknownKindBit(storedKind);
}

// Reads the item records only; groups have records of their own. Bits of dropped records are
// gathered too. After an exception the table still holds the visitors appended so far, and the
// caller must delete them.
int32_t CreateVisitors(GmtActionListRecords& list, GTable<GOVisitorBase*>& table) {
    int32_t status = 0;
    GOTaggedRecord record(false, false);
    const int32_t count = list.ItemCount();
    for (int32_t i = 0; i < count; ++i) {
        list.GetItemRecord(i, record);
        int32_t bits = 0;
        if (GOVisitorBase* visitor = CreateKeptVisitor(record, bits))
            table.Append(visitor);
        status |= bits;
    }
    return status;
}

// Positions count the groups inserted so far, so the records must be taken in stored order: with
// a, b, c in the table and groups G at 0 and H at 2, the table becomes G, a, b, c and then G, a,
// H, b, c.
int32_t InsertCosmeticGroups(GmtActionListRecords& list, GTable<GOVisitorBase*>& table,
                             bool& inserted) {
    int32_t status = 0;
    GOTaggedRecord record(false, false);
    const int32_t count = list.CosmeticCount();
    for (int32_t i = 0; i < count; ++i) {
        list.GetCosmeticRecord(i, record);
        int32_t bits = 0;
        GOVisitorBase* visitor = CreateKeptVisitor(record, bits);
        status |= bits;
        if (!IsCosmeticGroup(visitor)) {
            delete visitor;
            continue;
        }
        // A stored position below 0 cannot come from a written list; the front is the nearest.
        int32_t position = static_cast<GOVCosmeticGroup*>(visitor)->GetPosition();
        if (position < 0)
            position = 0;
        // A position past the end, such as 9 in a table of 3, appends.
        if (position > table.GetCount())
            position = table.GetCount();
        table.InsertAt(position, visitor);
        inserted = true;
    }
    return status;
}

// Each group takes the next visitors as children until it has its member count or the table runs
// out; a nested group counts as one member of its parent. With G of 2 members, a, b, c in the
// table, G gets a and b, and c goes to the parent. Visitors not taken stay in the table.
void BuildVisitorTree(int32_t memberCount, GTable<GOVisitorBase*>& table, GmtVisitorNode& parent) {
    // Groups nest as deep as the list has records, so the levels are kept on a stack of their
    // own; the visitors are taken by a cursor and leave the table in one step at the end.
    struct Level {
        GmtVisitorNode* mNode;
        int32_t mLimit;
    };
    std::vector<Level> levels{{&parent, memberCount}};
    int32_t next = 0;
    const int32_t available = table.GetCount();
    while (!levels.empty()) {
        Level& level = levels.back();
        // Children the node had before the call count toward the limit as well.
        if (next >= available || level.mNode->GetChildren().GetCount() >= level.mLimit) {
            levels.pop_back();
            continue;
        }
        GOVisitorBase* visitor = table[next++];
        GmtVisitorNode* node = level.mNode->AppendChild(visitor);
        if (IsCosmeticGroup(visitor))
            levels.push_back({node, static_cast<GOVCosmeticGroup*>(visitor)->GetMemberCount()});
    }
    GTable<GOVisitorBase*> rest;
    for (int32_t i = next; i < available; ++i)
        rest.Append(table[i]);
    table = rest;
}

// Root is not touched until both reading steps are done, so an exception there leaves only the
// table's visitors to delete.
int32_t BuildTree(GmtActionListRecords& list, GmtVisitorNode& root, bool* hasCosmeticGroup) {
    GTable<GOVisitorBase*> table;
    bool inserted = false;
    int32_t status = 0;
    try {
        status = CreateVisitors(list, table);
        status |= InsertCosmeticGroups(list, table, inserted);
    } catch (...) {
        GmtVisitorTreeDeleteVisitors(table);
        throw;
    }
    // A group record that gives no group was dropped on its own above: the remaining actions and
    // groups still make the tree, and the caller learns of the loss from the bits.
    BuildVisitorTree(std::numeric_limits<int32_t>::max(), table, root);
    if (hasCosmeticGroup)
        *hasCosmeticGroup = inserted;
    return status;
}

// --- Writing

void UpdateCosmeticGroupCounts(GmtVisitorNode& root) {
    // Counts direct children only, since a nested group stands for its whole content when the tree
    // is read.
    std::vector<GmtVisitorNode*> pending{&root};
    while (!pending.empty()) {
        GmtVisitorNode* node = pending.back();
        pending.pop_back();
        GOVisitorBase* visitor = node->GetVisitor();
        if (visitor && visitor->GetKind() == GOVisitorBase::kCosmeticGroup &&
            IsCosmeticGroup(visitor))
            static_cast<GOVCosmeticGroup*>(visitor)->SetMemberCount(node->GetChildren().GetCount());
        for (int32_t i = 0; i < node->GetChildren().GetCount(); ++i)
            pending.push_back(node->GetChildren()[i]);
    }
}

// Replaces the list's items and groups by the tree's visitors. Each group stores its index in the
// flat walk, where items count too, so that InsertCosmeticGroups puts it back at the same place:
// a, then G holding b, stores G with position 1 and member count 1 beside the items a and b.
void WriteVisitorTree(GmtVisitorNode& root, GmtActionListRecords& list) {
    // Must run before the headers are written, or a group would be stored with the count of an
    // earlier tree shape.
    UpdateCosmeticGroupCounts(root);
    GTable<GOVisitorBase*> visitors;
    GmtVisitorNode::CollectVisitors(root, visitors);
    list.ClearItems();
    list.RemoveCosmetics();
    GOTaggedRecord record(false, false);
    for (int32_t position = 0; position < visitors.GetCount(); ++position) {
        GOVisitorBase* visitor = visitors[position];
        if (visitor->GetKind() == GOVisitorBase::kCosmeticGroup) {
            if (IsCosmeticGroup(visitor))
                static_cast<GOVCosmeticGroup*>(visitor)->SetPosition(position);
            list.AppendCosmetic();
            list.GetCosmeticRecord(list.CosmeticCount() - 1, record);
        } else {
            list.AppendItem();
            list.GetItemRecord(list.ItemCount() - 1, record);
        }
        visitor->WriteHeader(record);
    }
    list.TouchNow();
}

// --- Running

int32_t ExpandVisitorTree(const GmtVisitorNode& root, GOVTable& table) {
    // The table gets clones, so the tree keeps its own visitors.
    GTable<GOVisitorBase*> visitors;
    GmtVisitorNode::CollectVisitors(root, visitors);
    for (int32_t i = 0; i < visitors.GetCount(); ++i)
        table.AppendVisitor(visitors[i]->Clone());
    return visitors.GetCount();
}

void SetTreeRunContext(const GmtVisitorNode& root, GOVRunContext* context) {
    GTable<GOVisitorBase*> visitors;
    GmtVisitorNode::CollectVisitors(root, visitors);
    for (int32_t i = 0; i < visitors.GetCount(); ++i)
        visitors[i]->SetRunContext(context);
}

// --- Capabilities and status

void ComputeVisitorCapabilities(const GTable<GOVisitorBase*>& visitors,
                                GmActionListCapabilities& out) {
    out = GmActionListCapabilities();
    for (int32_t i = 0; i < visitors.GetCount(); ++i) {
        const GOVisitorBase& visitor = *visitors[i];
        switch (visitor.GetKind()) {
        case GOVisitorBase::kChange:
            out.mHasChange = true;
            break;
        case GOVisitorBase::kCheck:
            out.mHasCheck = true;
            break;
        case GOVisitorBase::kInform:
            out.mHasInform = true;
            break;
        case GOVisitorBase::kSelect: {
            out.mHasSelect = true;
            const int32_t change = StackLevelChangeOf(visitor);
            // A change of -1 restarts the level count; any other adds 1 minus the change. Three
            // selects with changes 0, 0 and 2 bring the count to 1, 2 and then 1.
            if (change == -1)
                out.mSelectionLevelDelta = 0;
            else
                out.mSelectionLevelDelta += 1 - change;
            break;
        }
        case GOVisitorBase::kRemove:
            out.mHasRemove = true;
            break;
        case GOVisitorBase::kAdd:
            out.mHasAdd = true;
            break;
        case GOVisitorBase::kControl:
            out.mHasSettings = true;
            // A split also restarts the level count, so the final figure covers only the selects
            // after the last restart.
            if (visitor.GetID() == GOVSplitActionList::kVisitorID)
                out.mSelectionLevelDelta = 0;
            break;
        default:
            break;
        }
        // Checked apart from the kind, so these actions set their own flag besides that of their
        // kind.
        if (visitor.GetID() == kRemoveVeriformInfoID)
            out.mHasRemoveVeriformInfo = true;
        else if (visitor.GetID() == kCMMChangeID)
            out.mHasCMMChange = true;
    }
}

// Works from temporary visitors of the item records; group records are not read for this.
void ComputeCapabilities(GmtActionListRecords& list, GmActionListCapabilities& out) {
    GTable<GOVisitorBase*> visitors;
    try {
        CreateVisitors(list, visitors);
        ComputeVisitorCapabilities(visitors, out);
    } catch (...) {
        GmtVisitorTreeDeleteVisitors(visitors);
        throw;
    }
    GmtVisitorTreeDeleteVisitors(visitors);
}

int32_t ReadStatus(GmtActionListRecords& list) {
    GmtVisitorNode root;
    int32_t status = 0;
    try {
        status = BuildTree(list, root, nullptr);
    } catch (...) {
        GmtVisitorNode::DeleteTree(root);
        throw;
    }
    GmtVisitorNode::DeleteTree(root);
    return status;
}

bool IsReadable(GmtActionListRecords& list) {
    // Any status bit makes the answer false, that of an obsolete action included.
    return ReadStatus(list) == 0;
}
