/*
 * Stores operators as a directed graph: a map from operator address to an entry with the node, its
 * child list and a creation number. A child without children of its own may appear just in its
 * parent's list, without an entry, so code that must see every operator looks at both. Edits go
 * through Changed, which notifies observers at once or, between BeginUpdate and EndUpdate, once at
 * the end. Removing a link also drops the former child's entry, and those below it, when nothing
 * refers to them any more. Walks use explicit stacks rather than recursion, so deep graphs do not
 * exhaust the call stack.
 */
#include "variables/GvOperatorGraph.h"

#include "variables/GvException.h"
#include "variables/GvMessages.h"
#include "variables/GvOperatorConstant.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Compared with what GetOperatorType reports, so the text must match the operator's own type name
// exactly.
const char* const kVariableOperatorType = "com.ostrivo.operator.variable";
const char* const kSaveImpossibleOperatorType = "com.ostrivo.operator.saveimpossible";

} // namespace

GvOperatorGraph::GvOperatorGraph() : mNextOrder(0), mUpdateNesting(0), mChangePending(false) {
    mEntries.reserve(5);
}

// Copies the links but not the operators, which both graphs then share; DeepCopy gives separate
// ones. Observers and an open update of the other graph are not taken over.
GvOperatorGraph::GvOperatorGraph(const GvOperatorGraph& other)
    : GSubjectT<>(), mEntries(other.mEntries), mNextOrder(other.mNextOrder), mUpdateNesting(0),
      mChangePending(false) {}

GvOperatorGraph& GvOperatorGraph::operator=(const GvOperatorGraph& other) {
    if (this == &other)
        return *this;
    mEntries = other.mEntries;
    mNextOrder = other.mNextOrder;
    // The target keeps its own observers and update nesting, so an assignment inside an update is
    // reported when that update ends.
    Changed();
    return *this;
}

GvOperatorGraph::~GvOperatorGraph() = default;

void GvOperatorGraph::Changed() {
    if (mUpdateNesting > 0) {
        mChangePending = true;
        return;
    }
    Notify();
}

void GvOperatorGraph::BeginUpdate() {
    ++mUpdateNesting;
}

void GvOperatorGraph::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate is ignored, which keeps the count from going
    // negative.
    if (mUpdateNesting <= 0)
        return;
    // Nested updates report once: with two BeginUpdate calls, the first EndUpdate lowers the count
    // to 1 and stays silent, and the second reaches 0 and notifies if something changed.
    if (--mUpdateNesting == 0 && mChangePending) {
        mChangePending = false;
        Notify();
    }
}

GvOperatorGraph::Entry* GvOperatorGraph::FindEntry(const GvOperator* op) {
    const auto it = mEntries.find(op);
    return it == mEntries.end() ? nullptr : &it->second;
}

const GvOperatorGraph::Entry* GvOperatorGraph::FindEntry(const GvOperator* op) const {
    const auto it = mEntries.find(op);
    return it == mEntries.end() ? nullptr : &it->second;
}

GvOperatorGraph::Entry& GvOperatorGraph::EnsureEntry(const GvNode& node, bool& created) {
    // Looks up and inserts in one step. An existing entry keeps its children and its number; only
    // a new one takes the next number. No notification is sent here, so callers must call Changed
    // themselves.
    const auto result = mEntries.try_emplace(node.Get());
    created = result.second;
    if (created) {
        result.first->second.node = node;
        result.first->second.order = mNextOrder++;
    }
    return result.first->second;
}

void GvOperatorGraph::RemoveEntry(const GvOperator* op) {
    mEntries.erase(op);
}

bool GvOperatorGraph::HasEntry(const GvNode& node) const {
    return !node.IsNull() && FindEntry(node.Get()) != nullptr;
}

std::vector<const GvOperatorGraph::Entry*> GvOperatorGraph::OrderedEntries() const {
    std::vector<const Entry*> entries;
    entries.reserve(mEntries.size());
    for (const auto& pair : mEntries)
        entries.push_back(&pair.second);
    // Sorting by creation number makes the order of roots, parents and copies independent of how
    // the map happens to iterate.
    std::sort(entries.begin(), entries.end(),
              [](const Entry* a, const Entry* b) { return a->order < b->order; });
    return entries;
}

// Scans the child lists of the whole graph, so its cost grows with the number of links, and
// DeleteIfOrphan pays it for every node it examines.
bool GvOperatorGraph::IsReferenced(const GvOperator* op) const {
    for (const auto& pair : mEntries) {
        const GTable<GvNode>& children = pair.second.children;
        for (int32_t i = 0; i < children.GetCount(); ++i) {
            if (children[i].Get() == op)
                return true;
        }
    }
    return false;
}

void GvOperatorGraph::DeleteIfOrphan(const GvNode& start) {
    // Iterative: a long chain of orphans must not deepen the stack.
    std::vector<GvNode> pending{start};
    while (!pending.empty()) {
        const GvNode node = pending.back();
        pending.pop_back();
        // A node that still has a parent stays, and so does everything below it. Nodes on a cycle
        // refer to each other and therefore never count as orphans.
        if (node.IsNull() || IsReferenced(node.Get()))
            continue;
        Entry* entry = FindEntry(node.Get());
        if (!entry)
            continue;
        // Copied because removing the entry destroys the list. The entry must go before the
        // children are examined, or they would still count as referenced by it.
        const GTable<GvNode> children = entry->children;
        RemoveEntry(node.Get());
        for (int32_t i = children.GetCount() - 1; i >= 0; --i)
            pending.push_back(children[i]);
    }
}

bool GvOperatorGraph::RemoveOccurrences(const GvOperator* op) {
    bool removed = false;
    for (auto& pair : mEntries) {
        GTable<GvNode>& children = pair.second.children;
        // Runs backwards so that removing a slot does not shift the ones still to be examined.
        for (int32_t i = children.GetCount() - 1; i >= 0; --i) {
            if (children[i].Get() == op) {
                children.RemoveAt(i);
                removed = true;
            }
        }
    }
    return removed;
}

bool GvOperatorGraph::ReplaceOccurrences(const GvOperator* from, const GvNode& to,
                                         const GvOperator* except) {
    bool replaced = false;
    for (auto& pair : mEntries) {
        GTable<GvNode>& children = pair.second.children;
        for (int32_t i = 0; i < children.GetCount(); ++i) {
            if (children[i].Get() == from && children[i].Get() != except) {
                children[i] = to;
                replaced = true;
            }
        }
    }
    return replaced;
}

void GvOperatorGraph::AddNode(const GvNode& node) {
    if (node.IsNull())
        return;
    bool created = false;
    EnsureEntry(node, created);
    if (created)
        Changed();
}

void GvOperatorGraph::AddChild(const GvNode& parent, const GvNode& child) {
    if (parent.IsNull())
        return;
    bool created = false;
    // Only the parent is sure to have an entry; the child gets one when it is added as a node or
    // receives children. A null child is accepted and makes an empty slot.
    EnsureEntry(parent, created).children.Append(child);
    Changed();
}

void GvOperatorGraph::InsertChild(const GvNode& parent, int32_t index, const GvNode& child) {
    if (parent.IsNull())
        return;
    bool created = false;
    GTable<GvNode>& children = EnsureEntry(parent, created).children;
    // Indexes out of range go to the nearest end: with two children, 9 appends at 2 and -1 inserts
    // at 0.
    index = std::clamp(index, int32_t(0), children.GetCount());
    children.InsertAt(index, child);
    Changed();
}

void GvOperatorGraph::SetChild(const GvNode& parent, int32_t index, const GvNode& child) {
    if (parent.IsNull() || index < 0)
        return;
    // Setting null removes the slot, so later children move down by one instead of leaving a gap.
    if (child.IsNull()) {
        RemoveChild(parent, index);
        return;
    }
    // Starts as whether the parent's entry is new, so adding an unknown parent is reported as a
    // change.
    bool changed = false;
    GTable<GvNode>& children = EnsureEntry(parent, changed).children;
    // Fills up with empty slots to the index: setting index 3 on a parent with one child appends
    // three, of which slots 1 and 2 stay empty.
    while (children.GetCount() <= index)
        children.Append(GvNode());
    if (children[index].Get() != child.Get()) {
        const GvNode former = children[index];
        children[index] = child;
        // Must follow the assignment: before it the slot still refers to the former child, which
        // would then never be an orphan.
        DeleteIfOrphan(former);
        changed = true;
    }
    if (changed)
        Changed();
}

void GvOperatorGraph::RemoveChild(const GvNode& parent, int32_t index) {
    if (parent.IsNull())
        return;
    Entry* entry = FindEntry(parent.Get());
    if (!entry || index < 0 || index >= entry->children.GetCount())
        return;
    // Kept in a local because the slot disappears on the next line, and the node is still needed
    // for the orphan check.
    const GvNode removed = entry->children[index];
    entry->children.RemoveAt(index);
    DeleteIfOrphan(removed);
    Changed();
}

void GvOperatorGraph::RemoveNode(const GvNode& node) {
    if (node.IsNull())
        return;
    GTable<GvNode> children;
    bool hadEntry = false;
    // A leaf known only from a parent's list has no entry; its occurrences are still removed
    // below.
    if (Entry* entry = FindEntry(node.Get())) {
        children = entry->children;
        RemoveEntry(node.Get());
        hadEntry = true;
    }
    const bool occurred = RemoveOccurrences(node.Get());
    // Runs after the node's own entry is gone, so children it alone held are dropped and children
    // shared with other parents stay.
    for (int32_t i = 0; i < children.GetCount(); ++i)
        DeleteIfOrphan(children[i]);
    if (hadEntry || occurred)
        Changed();
}

void GvOperatorGraph::RemoveFromParents(const GvNode& node) {
    // The node's own entry and subtree stay, so a node with an entry becomes a root. One without
    // an entry leaves the graph altogether.
    if (!node.IsNull() && RemoveOccurrences(node.Get()))
        Changed();
}

// Gives newNode the place of oldNode: its children, its creation number and its slots in the
// parents. A null newNode removes oldNode instead.
void GvOperatorGraph::ReplaceNode(const GvNode& oldNode, const GvNode& newNode) {
    if (newNode.IsNull()) {
        RemoveNode(oldNode);
        return;
    }
    if (oldNode.IsNull() || newNode.Get() == oldNode.Get())
        return;
    bool changed = false;
    if (Entry* oldEntry = FindEntry(oldNode.Get())) {
        const GTable<GvNode> children = oldEntry->children;
        // Handing on the old number keeps the place among roots and parents, where a new number
        // would move the node to the end.
        const uint64_t order = oldEntry->order;
        RemoveEntry(oldNode.Get());
        bool created = false;
        Entry& entry = EnsureEntry(newNode, created);
        // Overwrites whatever children newNode already had in this graph.
        entry.children = children;
        entry.order = order;
        changed = true;
    }
    if (ReplaceOccurrences(oldNode.Get(), newNode, nullptr))
        changed = true;
    if (changed)
        Changed();
}

// Merges a parent and one of its children into newNode. With parent children A, C, B and C's
// children X, Y, position 1 gives newNode the children A, X, Y, B. If the position names no slot
// of a known parent, it is a plain ReplaceNode.
void GvOperatorGraph::ReplaceAndSplice(const Position& position, const GvNode& newNode) {
    const GvNode& parent = position.parent;
    Entry* parentEntry = parent.IsNull() ? nullptr : FindEntry(parent.Get());
    if (!parentEntry || position.index < 0 || position.index >= parentEntry->children.GetCount()) {
        ReplaceNode(parent, newNode);
        return;
    }
    // A copy, since the replacements below overwrite the slot and the child is still needed to
    // find its entry.
    const GvNode child = parentEntry->children[position.index];
    if (child.IsNull()) {
        // The removed slot and the replaced node are two changes; the update joins them into one
        // notification.
        BeginUpdate();
        parentEntry->children.RemoveAt(position.index);
        Changed();
        ReplaceNode(parent, newNode);
        EndUpdate();
        return;
    }
    // Redirects other parents of either node to newNode. This also rewrites the slot at
    // position.index, which does no harm because the loop below goes by index and takes the
    // child's children from its own entry.
    ReplaceOccurrences(parent.Get(), newNode, newNode.Get());
    ReplaceOccurrences(child.Get(), newNode, newNode.Get());
    GTable<GvNode> spliced;
    const GTable<GvNode>& parentChildren = FindEntry(parent.Get())->children;
    for (int32_t i = 0; i < parentChildren.GetCount(); ++i) {
        if (i != position.index) {
            spliced.Append(parentChildren[i]);
            continue;
        }
        // A child without an entry has no children, so its slot simply vanishes: A, C, B becomes
        // A, B.
        if (const Entry* childEntry = FindEntry(child.Get()))
            spliced.AppendArray(childEntry->children.GetElements(),
                                childEntry->children.GetCount());
    }
    const uint64_t order = FindEntry(parent.Get())->order;
    // Both entries go only after their children and the number have been copied out, since erasing
    // them destroys that data.
    RemoveEntry(parent.Get());
    RemoveEntry(child.Get());
    bool created = false;
    Entry& entry = EnsureEntry(newNode, created);
    entry.children = spliced;
    entry.order = order;
    Changed();
}

// Puts newNode between a parent and its child: P with child C becomes P with newNode, which gains
// C as its last child. Without a child at that index, newNode is just set there.
void GvOperatorGraph::WrapChild(const Position& position, const GvNode& newNode) {
    if (position.parent.IsNull() || newNode.IsNull())
        return;
    BeginUpdate();
    const Entry* parentEntry = FindEntry(position.parent.Get());
    if (parentEntry && position.index >= 0 && position.index < parentEntry->children.GetCount())
        AddChild(newNode, parentEntry->children[position.index]);
    // Comes after AddChild on purpose: newNode already refers to the child, so SetChild's orphan
    // check keeps it and its subtree.
    SetChild(position.parent, position.index, newNode);
    EndUpdate();
}

const GTable<GvNode>& GvOperatorGraph::GetChildren(const GvNode& node) const {
    // A shared empty list lets the method return a reference for null and for nodes without an
    // entry. The reference to a real list ends with its entry, so copy it before edits.
    static const GTable<GvNode> kNoChildren;
    const Entry* entry = node.IsNull() ? nullptr : FindEntry(node.Get());
    return entry ? entry->children : kNoChildren;
}

GvNode GvOperatorGraph::GetChild(const GvNode& node, int32_t index) const {
    const GTable<GvNode>& children = GetChildren(node);
    if (index < 0 || index >= children.GetCount())
        return GvNode();
    return children[index];
}

void GvOperatorGraph::GetParents(const GvNode& node, GTable<GvNode>& parents) const {
    parents.RemoveAll();
    if (node.IsNull())
        return;
    for (const Entry* entry : OrderedEntries()) {
        const GTable<GvNode>& children = entry->children;
        for (int32_t i = 0; i < children.GetCount(); ++i) {
            if (children[i].Get() == node.Get()) {
                parents.Append(entry->node);
                // A parent that holds the node in two slots is listed once.
                break;
            }
        }
    }
}

GvNode GvOperatorGraph::GetParent(const GvNode& node) const {
    GTable<GvNode> parents;
    GetParents(node, parents);
    // Null means either no parent or more than one; GetParents tells the cases apart.
    return parents.GetCount() == 1 ? parents[0] : GvNode();
}

GvOperatorGraph::Position GvOperatorGraph::GetPosition(const GvNode& node) const {
    const GvNode parent = GetParent(node);
    if (parent.IsNull())
        return Position();
    const GTable<GvNode>& children = GetChildren(parent);
    int32_t found = -1;
    for (int32_t i = 0; i < children.GetCount(); ++i) {
        if (children[i].Get() == node.Get()) {
            // A second slot in the same parent makes the position ambiguous, so the answer is an
            // empty position, as for a node with no parent or several.
            if (found >= 0)
                return Position();
            found = i;
        }
    }
    return Position{parent, found};
}

GTable<GvNode> GvOperatorGraph::GetRoots() const {
    // Gathers every child in one pass, so that each entry is then tested by a set lookup rather
    // than a scan of all links.
    NodeSet referenced;
    for (const auto& pair : mEntries) {
        const GTable<GvNode>& children = pair.second.children;
        for (int32_t i = 0; i < children.GetCount(); ++i)
            referenced.insert(children[i].Get());
    }
    GTable<GvNode> roots;
    for (const Entry* entry : OrderedEntries()) {
        if (!entry->node.IsNull() && referenced.count(entry->node.Get()) == 0)
            roots.Append(entry->node);
    }
    return roots;
}

GvNode GvOperatorGraph::GetRoot() const {
    const GTable<GvNode> roots = GetRoots();
    if (roots.GetCount() > 1)
        throw GvException(kGvMoreThanOneRoot);
    // Null also covers a graph whose nodes all refer to each other in cycles, since none of them
    // is unreferenced.
    return roots.GetCount() == 1 ? roots[0] : GvNode();
}

void GvOperatorGraph::Clear() {
    if (mEntries.empty())
        return;
    mEntries.clear();
    Changed();
}

// Adds a copy of the subtree to this same graph and returns its top node without linking it to a
// parent. If the copy has children it has an entry and counts as a root until the caller links it.
GvNode GvOperatorGraph::CopySubtree(const GvNode& node) {
    if (node.IsNull())
        return GvNode();
    BeginUpdate();
    // First every node of the subtree once, in walk order, each cloned once: a node reached
    // twice keeps its sharing in the copy, and a cycle ends the walk instead of looping.
    std::unordered_map<const GvOperator*, GvNode> copies;
    std::vector<GvNode> order;
    std::vector<GvNode> pending{node};
    while (!pending.empty()) {
        const GvNode current = pending.back();
        pending.pop_back();
        if (current.IsNull() || copies.count(current.Get()) != 0)
            continue;
        // Clone is called on the operator alone; the links between the copies are made by the
        // second loop.
        GAutoPtr<GvOperator> clone = current->Clone();
        copies.emplace(current.Get(), GvNode(clone.Release()));
        order.push_back(current);
        const GTable<GvNode>& children = GetChildren(current);
        // Pushed in reverse so that the first child is popped first and the copies follow the
        // order of the children.
        for (int32_t i = children.GetCount() - 1; i >= 0; --i)
            pending.push_back(children[i]);
    }
    // Links are made once all clones exist, because a child list may name a node the walk reached
    // later. Leaves are skipped and get no entry.
    for (const GvNode& source : order) {
        const Entry* entry = FindEntry(source.Get());
        if (!entry || entry->children.GetCount() == 0)
            continue;
        GTable<GvNode> children;
        for (int32_t i = 0; i < entry->children.GetCount(); ++i) {
            const GvNode& child = entry->children[i];
            children.Append(child.IsNull() ? GvNode() : copies[child.Get()]);
        }
        bool created = false;
        EnsureEntry(copies[source.Get()], created).children = children;
    }
    Changed();
    const GvNode copy = copies[node.Get()];
    EndUpdate();
    return copy;
}

// Gives every parent its own instance of a shared node, walking depth first from the root. With R
// over A and B, which both hold S, the walk meets S under A and puts a clone of S under B. Several
// roots or a cycle throw.
void GvOperatorGraph::MakeTree() {
    const GvNode root = GetRoot();
    if (root.IsNull())
        return;
    struct Frame {
        GvNode node;
        int32_t next;
    };
    // Two sets with different meanings: onPath holds the nodes between the root and the current
    // one, where a repeat is a cycle; met holds every node visited so far, where a repeat is
    // merely shared.
    NodeSet onPath{root.Get()};
    NodeSet met{root.Get()};
    std::vector<Frame> stack{Frame{root, 0}};
    bool changed = false;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        Entry* entry = FindEntry(frame.node.Get());
        if (!entry || frame.next >= entry->children.GetCount()) {
            // Leaving the path here lets a later branch meet the node again as shared rather than
            // as a cycle.
            onPath.erase(frame.node.Get());
            stack.pop_back();
            continue;
        }
        // Advanced before the descent, so the frame goes on with the next child when the walk
        // returns to it.
        const int32_t index = frame.next++;
        GvNode child = entry->children[index];
        if (child.IsNull())
            continue;
        if (onPath.count(child.Get()) != 0) {
            // Clones made before the cycle was found stay in the graph, so observers are told
            // before the exception leaves.
            if (changed)
                Changed();
            throw GvException(kGvGraphHasCycle);
        }
        if (met.count(child.Get()) != 0) {
            GAutoPtr<GvOperator> clone = child->Clone();
            const GvNode copy(clone.Release());
            if (const Entry* childEntry = FindEntry(child.Get())) {
                // The clone starts with the same children as the original. The walk then descends
                // into it, finds those children already met and clones them too, which separates
                // the whole subtree level by level.
                const GTable<GvNode> grandChildren = childEntry->children;
                bool created = false;
                EnsureEntry(copy, created).children = grandChildren;
            }
            FindEntry(frame.node.Get())->children[index] = copy;
            child = copy;
            changed = true;
        }
        met.insert(child.Get());
        onPath.insert(child.Get());
        // Must be the last step of the pass: adding to the vector may move its elements and leave
        // the frame reference dangling.
        stack.push_back(Frame{child, 0});
    }
    if (changed)
        Changed();
}

bool GvOperatorGraph::IsVariableNode(const GvNode& node) {
    return !node.IsNull() && node->GetOperatorType() == GName(kVariableOperatorType);
}

namespace {

// The constant that names the variable a variable node refers to, or null.
const GvOperatorConstant* ReferredName(const GTable<GvNode>& children) {
    if (children.GetCount() == 0 || children[0].IsNull())
        return nullptr;
    // Null when another operator computes the name: such a reference is known only on evaluation,
    // and the searches by name pass over it.
    return dynamic_cast<const GvOperatorConstant*>(children[0].Get());
}

} // namespace

// Searches this graph only; the graphs of the variables it refers to are not followed.
bool GvOperatorGraph::ReferencesVariable(const GvNode& node, const GString& name) const {
    NodeSet seen;
    std::vector<GvNode> pending{node};
    while (!pending.empty()) {
        const GvNode current = pending.back();
        pending.pop_back();
        if (current.IsNull() || !seen.insert(current.Get()).second)
            continue;
        const GTable<GvNode>& children = GetChildren(current);
        if (IsVariableNode(current)) {
            const GvOperatorConstant* constant = ReferredName(children);
            if (constant && constant->GetValue().ToString() == name)
                return true;
        }
        // The operands of a variable node are searched too, whether or not its own name matched.
        for (int32_t i = children.GetCount() - 1; i >= 0; --i)
            pending.push_back(children[i]);
    }
    return false;
}

// Appends names in child order, and a name may appear more than once. The caller owns the seen
// set, so passing the same set to several calls skips subtrees already walked.
void GvOperatorGraph::CollectVariableNames(const GvNode& node, GTable<GString>& names,
                                           NodeSet& seen) const {
    std::vector<GvNode> pending{node};
    while (!pending.empty()) {
        const GvNode current = pending.back();
        pending.pop_back();
        if (current.IsNull())
            continue;
        const GTable<GvNode>& children = GetChildren(current);
        if (IsVariableNode(current)) {
            if (const GvOperatorConstant* constant = ReferredName(children))
                names.Append(constant->GetValue().ToString());
            // The walk does not go below a variable node. Leaving before the seen check means that
            // a variable node shared by two parents adds its name twice.
            continue;
        }
        if (!seen.insert(current.Get()).second)
            continue;
        for (int32_t i = children.GetCount() - 1; i >= 0; --i)
            pending.push_back(children[i]);
    }
}

bool GvOperatorGraph::ContainsSaveImpossible(const GvNode& node) const {
    const GName saveImpossible(kSaveImpossibleOperatorType);
    NodeSet seen;
    std::vector<GvNode> pending{node};
    while (!pending.empty()) {
        const GvNode current = pending.back();
        pending.pop_back();
        if (current.IsNull() || !seen.insert(current.Get()).second)
            continue;
        if (current->GetOperatorType() == saveImpossible)
            return true;
        const GTable<GvNode>& children = GetChildren(current);
        // The order of the visit does not matter for a yes or no answer, so the children are not
        // reversed here.
        for (int32_t i = 0; i < children.GetCount(); ++i)
            pending.push_back(children[i]);
    }
    return false;
}

bool GvOperatorGraph::AllDataUnderstood() const {
    for (const auto& pair : mEntries) {
        if (!pair.second.node.IsNull() && !pair.second.node->IsDataUnderstood())
            return false;
        // Children are checked as well as entries because a leaf may have no entry. Entries that
        // the root does not reach count too.
        const GTable<GvNode>& children = pair.second.children;
        for (int32_t i = 0; i < children.GetCount(); ++i) {
            if (!children[i].IsNull() && !children[i]->IsDataUnderstood())
                return false;
        }
    }
    return true;
}

// Gives a graph with its own operators and no observers. An operator that occurs several times is
// duplicated once, so sharing and cycles survive the copy.
GvOperatorGraph GvOperatorGraph::DeepCopy() const {
    std::unordered_map<const GvOperator*, GvNode> copies;
    const auto copyOf = [&copies](const GvNode& node) {
        if (node.IsNull())
            return GvNode();
        const auto found = copies.find(node.Get());
        if (found != copies.end())
            return found->second;
        GAutoPtr<GvOperator> duplicate = node->Duplicate();
        const GvNode copy(duplicate.Release());
        copies.emplace(node.Get(), copy);
        return copy;
    };
    GvOperatorGraph graph;
    // Taking the entries in creation order keeps their relative order, though the numbers start
    // again: 2, 5 and 9 become 0, 1 and 2.
    for (const Entry* entry : OrderedEntries()) {
        const GvNode copy = copyOf(entry->node);
        GTable<GvNode> children;
        for (int32_t i = 0; i < entry->children.GetCount(); ++i)
            children.Append(copyOf(entry->children[i]));
        bool created = false;
        graph.EnsureEntry(copy, created).children = children;
    }
    return graph;
}
