#pragma once

#include "core/memory/GSmartPtr.h"
#include "variables/GvOperator.h"

#include <QList>
#include <QObject>

#include <cstdint>
#include <utility>

class GName;
class GvOperatorGraph;
class GvvRuleBasedModelItem;

// The rules of a rule-based variable over its operator graph: IF(C1, V1, ..., Cn, Vn, E), each
// condition a check or a nest of AND and OR groups of checks. The model repairs the graph into
// that shape, shows it as lines (the checks of each rule depth first, then its value, and last
// the otherwise line) and makes every structural edit on the graph in one update, telling the
// changes of its lines by Removed, Added and Replaced (inclusive indices after the change).
class GvvRuleBasedModel : public QObject {
    Q_OBJECT
public:
    GvvRuleBasedModel(const GSmartPtr<GvOperatorGraph>& graph, QObject* parent);
    ~GvvRuleBasedModel() override;

    int32_t GetItemCount() const { return int32_t(mItems.size()); }
    GvvRuleBasedModelItem* GetItem(int32_t index) const;
    int32_t IndexOf(const GvvRuleBasedModelItem* item) const;
    int32_t GetBlockCount() const;
    const GvNode& GetRoot() const { return mRoot; }
    GvOperatorGraph& GetGraph() const { return *mGraph; }

    bool CanRemoveLine(int32_t k) const;
    bool CanMoveDown(int32_t k) const;
    bool CanMoveUp(int32_t k) const;
    bool CanRemoveBlock() const;

    void AddAND(int32_t k);
    void AddOR(int32_t k);
    void AddIF(int32_t k);
    void DuplicateBlock(int32_t k);
    void MoveUp(int32_t k);
    void MoveDown(int32_t k);
    void RemoveBlock(int32_t k);
    void RemoveLine(int32_t k);

signals:
    void Removed(int inFirst, int inLast);
    void Added(int inFirst, int inLast);
    void Replaced(int inFirst, int inLast);

private:
    bool IsCheckLine(int32_t k) const;
    int32_t ValueLineOf(int32_t k) const;
    int32_t FirstLineOf(int32_t k) const;
    void AddLine(int32_t k, const GName& groupId);
    void AddRule(int32_t k, bool copy);
    void AppendConditionItems(GvNode condition);
    int32_t InsertConditionItems(GvNode condition, int32_t index);
    GvNode NormaliseGroup(const GvNode& group);
    int32_t GetRootIndex(const GvNode& node) const;
    std::pair<int32_t, int32_t> GetLineRange(const GvNode& condition) const;
    void RefreshItem(int32_t k);
    void RefreshItems(int32_t first, int32_t last);
    // After a member left the group: a group of one member gives way to it, and a member group
    // that now stands in a group of its own kind is dissolved into it. Answers the operator whose
    // lines need new labels, null when the group stays.
    GvNode DissolveSingleMemberGroup(const GvNode& group);
    void Move(int32_t k, bool down);
    GvvRuleBasedModelItem* NewItemLike(const GvvRuleBasedModelItem* item);

    GSmartPtr<GvOperatorGraph> mGraph;
    GvNode mRoot;
    QList<GvvRuleBasedModelItem*> mItems;
};
