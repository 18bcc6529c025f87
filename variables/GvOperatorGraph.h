#pragma once

#include "variables/GvOperator.h"

#include "core/containers/GSubjectT.h"
#include "core/containers/GTable.h"
#include "core/text/GString.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The operators that compute a variable's value: nodes with ordered child lists. A node has an
// entry when it was added, received children or took over another node's entry; the root is
// the one node with an entry that is nobody's child. Several parents may share a node. Every
// change notifies the observers, once per outermost update bracket.
class GvOperatorGraph : public GSubjectT<> {
public:
    struct Position {
        GvNode parent;
        int32_t index = -1;
    };
    using NodeSet = std::unordered_set<const GvOperator*>;

    GvOperatorGraph();
    // Shares the nodes of the other graph: no operator is cloned.
    GvOperatorGraph(const GvOperatorGraph& other);
    GvOperatorGraph& operator=(const GvOperatorGraph& other);
    ~GvOperatorGraph() override;

    void BeginUpdate();
    void EndUpdate();

    void AddNode(const GvNode& node);
    void AddChild(const GvNode& parent, const GvNode& child);
    void InsertChild(const GvNode& parent, int32_t index, const GvNode& child);
    // A null child removes the slot; a slot beyond the list is reached through empty slots.
    void SetChild(const GvNode& parent, int32_t index, const GvNode& child);
    void RemoveChild(const GvNode& parent, int32_t index);
    // Removes the node with every descendant no other node refers to.
    void RemoveNode(const GvNode& node);
    void RemoveFromParents(const GvNode& node);
    void ReplaceNode(const GvNode& oldNode, const GvNode& newNode);
    // The new node takes the place of the position's parent, whose child at the position is
    // dissolved into its own children.
    void ReplaceAndSplice(const Position& position, const GvNode& newNode);
    // The new node takes the slot, and the former child becomes its last child.
    void WrapChild(const Position& position, const GvNode& newNode);

    const GTable<GvNode>& GetChildren(const GvNode& node) const;
    GvNode GetChild(const GvNode& node, int32_t index) const;
    GvNode GetChild(const Position& position) const {
        return GetChild(position.parent, position.index);
    }
    void GetParents(const GvNode& node, GTable<GvNode>& parents) const;
    GvNode GetParent(const GvNode& node) const;
    Position GetPosition(const GvNode& node) const;
    bool HasEntry(const GvNode& node) const;
    // Throws GvException 4380109 when there are several roots; null when there is none.
    GvNode GetRoot() const;
    GTable<GvNode> GetRoots() const;
    int32_t GetEntryCount() const { return int32_t(mEntries.size()); }
    void Clear();

    // A deep copy of the subtree inside this graph, keeping its sharing; nobody refers to the
    // copy yet.
    GvNode CopySubtree(const GvNode& node);
    // A graph of the same shape whose operators are duplicates (settings and data included),
    // not shared with this one.
    GvOperatorGraph DeepCopy() const;
    // Afterwards every node below the root has one parent and occurs once in its list. Throws
    // GvException 4380110 on a cycle.
    void MakeTree();

    // The structural queries over references to variables and kept data. Each walk visits a
    // node once, so shared nodes and cycles read from a file cost no more than the graph's size.
    bool ReferencesVariable(const GvNode& node, const GString& name) const;
    void CollectVariableNames(const GvNode& node, GTable<GString>& names, NodeSet& seen) const;
    bool ContainsSaveImpossible(const GvNode& node) const;
    // Whether every operator reachable from a root understood the data it was read with.
    bool AllDataUnderstood() const;

private:
    struct Entry {
        GvNode node;
        GTable<GvNode> children;
        uint64_t order = 0;
    };

    Entry* FindEntry(const GvOperator* op);
    const Entry* FindEntry(const GvOperator* op) const;
    Entry& EnsureEntry(const GvNode& node, bool& created);
    void RemoveEntry(const GvOperator* op);
    // The entries in the order they were made.
    std::vector<const Entry*> OrderedEntries() const;
    bool IsReferenced(const GvOperator* op) const;
    void DeleteIfOrphan(const GvNode& node);
    bool RemoveOccurrences(const GvOperator* op);
    bool ReplaceOccurrences(const GvOperator* from, const GvNode& to, const GvOperator* except);
    void Changed();
    static bool IsVariableNode(const GvNode& node);

    std::unordered_map<const GvOperator*, Entry> mEntries;
    uint64_t mNextOrder;
    int32_t mUpdateNesting;
    bool mChangePending;
};
