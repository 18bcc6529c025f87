/*
 * Keeps a list of line items in step with an IF operator's tree and edits both together. The
 * constructor repairs the graph and builds the items; after that each edit finds its line by
 * index, takes the operator from the item, changes the graph inside a batch and updates the items
 * to match. A check line's labels are computed once, when its item is made, so an edit that shifts
 * a line within its groups has to replace the item through RefreshItems. The order of mItems must
 * follow the depth first order of the graph, because moves and line ranges rely on it.
 */
#include "ui/variableviews/GvvRuleBasedModel.h"

#include "core/text/GName.h"
#include "ui/variableviews/GvvRuleBasedModelItem.h"
#include "ui/variableviews/GvvVariableCheck.h"
#include "variables/GvException.h"
#include "variables/GvOperatorFail.h"
#include "variables/GvOperatorGraph.h"
#include "variables/GvOperatorRegistry.h"
#include "variables/GvOperatorVariable.h"

#include <vector>

namespace {

const char* const kGvvRuleBasedModelIf = "com.ostrivo.operator.if";
const char* const kGvvRuleBasedModelAnd = "com.ostrivo.operator.and";
const char* const kGvvRuleBasedModelOr = "com.ostrivo.operator.or";

bool GvvRuleBasedModelIsGroup(const GvNode& node) {
    if (node.IsNull())
        return false;
    const GName type = node->GetOperatorType();
    return type == GName(kGvvRuleBasedModelAnd) || type == GName(kGvvRuleBasedModelOr);
}

bool GvvRuleBasedModelSameKind(const GvNode& a, const GvNode& b) {
    return !a.IsNull() && !b.IsNull() && a->GetOperatorType() == b->GetOperatorType();
}

GvNode GvvRuleBasedModelNewFail() {
    return GvNode(new GvOperatorFail());
}

// The graph's changes inside a scope reach its observers once, at the end.
class GvvRuleBasedModelBatch {
public:
    explicit GvvRuleBasedModelBatch(GvOperatorGraph& graph) : mGraph(graph) {
        mGraph.BeginUpdate();
    }
    ~GvvRuleBasedModelBatch() { mGraph.EndUpdate(); }
    GvvRuleBasedModelBatch(const GvvRuleBasedModelBatch&) = delete;
    GvvRuleBasedModelBatch& operator=(const GvvRuleBasedModelBatch&) = delete;

private:
    GvOperatorGraph& mGraph;
};

} // namespace

GvvRuleBasedModel::GvvRuleBasedModel(const GSmartPtr<GvOperatorGraph>& graph, QObject* parent)
    : QObject(parent), mGraph(graph) {
    GvOperatorGraph& g = *mGraph;
    GvvRuleBasedModelBatch batch(g);
    GvNode root;
    // If either call throws, the graph is emptied and the null root makes the next step start a
    // new IF.
    try {
        g.MakeTree();
        root = g.GetRoot();
    } catch (const GvException&) {
        g.Clear();
        root = GvNode();
    }
    if (root.IsNull() || root->GetOperatorType() != GName(kGvvRuleBasedModelIf)) {
        root = CreateIfOperator();
        g.Clear();
        g.AddNode(root);
    }
    // Set before the first item is made, because a check line compares its ancestors with
    // GetRoot() while computing its labels.
    mRoot = root;
    // The shape needs an odd count. IF(C, V) gets a fail operator as its otherwise; an IF without
    // children goes from 0 to 1 and on into the next step.
    if (g.GetChildren(root).GetCount() % 2 == 0)
        g.AddChild(root, GvvRuleBasedModelNewFail());
    // The count is odd by now, so fewer than 3 means exactly one child, which is taken as the
    // otherwise operator.
    if (g.GetChildren(root).GetCount() < 3) {
        // The otherwise operator moves to slot 2 first, so that it keeps its own children.
        const GvNode otherwise = g.GetChild(root, 0);
        const GvNode equals = CreateEqualsOperator();
        g.SetChild(root, 2, otherwise);
        g.SetChild(root, 0, equals);
        g.SetChild(root, 1, GvvVariableCheck::NewDefaultConstant());
        const GvNode variable(new GvOperatorVariable());
        g.AddChild(variable, GvvVariableCheck::NewDefaultConstant());
        g.AddChild(equals, variable);
        g.AddChild(equals, GvvVariableCheck::NewDefaultConstant());
    }
    const int32_t count = g.GetChildren(root).GetCount();
    for (int32_t j = 0; j + 1 < count; j += 2) {
        if (g.GetChild(root, j).IsNull())
            g.SetChild(root, j, CreateEqualsOperator());
        if (g.GetChild(root, j + 1).IsNull())
            g.SetChild(root, j + 1, GvvVariableCheck::NewDefaultConstant());
    }
    if (g.GetChild(root, count - 1).IsNull())
        g.SetChild(root, count - 1, GvvRuleBasedModelNewFail());
    // Building items may still exchange operators, but each exchange stays within one slot of the
    // IF. So count holds, and the children are fetched again by index instead of being kept from
    // before.
    for (int32_t j = 0; j + 1 < count; j += 2) {
        AppendConditionItems(g.GetChild(root, j));
        mItems.append(new GvvRuleBasedModelItem(this, &g, g.GetChild(root, j + 1),
                                                GvvRuleBasedModelItem::kValueLine));
    }
    mItems.append(new GvvRuleBasedModelItem(this, &g, g.GetChild(root, count - 1),
                                            GvvRuleBasedModelItem::kOtherwiseLine));
}

// The items are QObject children of the model and are deleted by Qt with it; mItems only refers to
// them.
GvvRuleBasedModel::~GvvRuleBasedModel() = default;

GvvRuleBasedModelItem* GvvRuleBasedModel::GetItem(int32_t index) const {
    // Null outside the list, which lets the line tests ask about k - 1 and k + 1 at both ends.
    return index >= 0 && index < mItems.size() ? mItems[index] : nullptr;
}

int32_t GvvRuleBasedModel::IndexOf(const GvvRuleBasedModelItem* item) const {
    for (int32_t i = 0; i < mItems.size(); ++i) {
        if (mItems[i] == item)
            return i;
    }
    return -1;
}

int32_t GvvRuleBasedModel::GetBlockCount() const {
    int32_t count = 0;
    for (const GvvRuleBasedModelItem* item : mItems) {
        if (item->GetKind() == GvvRuleBasedModelItem::kValueLine)
            ++count;
    }
    return count;
}

bool GvvRuleBasedModel::IsCheckLine(int32_t k) const {
    const GvvRuleBasedModelItem* item = GetItem(k);
    return item && item->GetKind() == GvvRuleBasedModelItem::kCheckLine;
}

int32_t GvvRuleBasedModel::ValueLineOf(int32_t k) const {
    // A value or otherwise line answers itself, and so does an index outside the list, so callers
    // still have to test the kind of the line they get.
    while (IsCheckLine(k))
        ++k;
    return k;
}

int32_t GvvRuleBasedModel::FirstLineOf(int32_t k) const {
    // The value line of the rule above is not a check and ends the climb, so the result never
    // leaves the rule.
    while (IsCheckLine(k - 1))
        --k;
    return k;
}

bool GvvRuleBasedModel::CanRemoveLine(int32_t k) const {
    // Neighbouring checks belong to the same rule, because a value line closes each rule. A check
    // next to k therefore means that the rule keeps at least one after the removal.
    return IsCheckLine(k) && (IsCheckLine(k + 1) || (k > 0 && IsCheckLine(k - 1)));
}

bool GvvRuleBasedModel::CanMoveDown(int32_t k) const {
    if (!IsCheckLine(k))
        return false;
    const QStringList& labels = mItems[k]->GetLabels();
    // The last check of a rule can still go down by leaving a nested group. In AND(a, OR(b, c))
    // line c has an empty label and then OR, so it may leave; in AND(a, b) line b has the single
    // label AND and may not.
    return IsCheckLine(k + 1) || labels.size() > 2 || (!labels.isEmpty() && labels[0].isEmpty());
}

bool GvvRuleBasedModel::CanMoveUp(int32_t k) const {
    if (!IsCheckLine(k))
        return false;
    // The first check of a rule can still go up out of a nested group: in AND(OR(b, c), a) line b
    // has two labels. A single label means there is no inner group to leave.
    return (k >= 1 && IsCheckLine(k - 1)) || mItems[k]->GetLabels().size() >= 2;
}

bool GvvRuleBasedModel::CanRemoveBlock() const {
    return GetBlockCount() > 1;
}

GvNode GvvRuleBasedModel::NormaliseGroup(const GvNode& start) {
    GvOperatorGraph& g = *mGraph;
    GvNode group = start;
    // Runs from the last slot back, so that splicing at i does not shift the slots still to be
    // visited.
    int32_t i = g.GetChildren(group).GetCount() - 1;
    while (i >= 0) {
        const GvNode member = g.GetChild(group, i);
        if (member.IsNull()) {
            g.SetChild(group, i, CreateEqualsOperator());
            --i;
        } else if (GvvRuleBasedModelIsGroup(member) && GvvRuleBasedModelSameKind(member, group)) {
            // Its members take its slot; they are looked at again, last first.
            const int32_t members = g.GetChildren(member).GetCount();
            g.ReplaceAndSplice(GvOperatorGraph::Position{group, i}, group);
            // AND(a, AND(b, c), d) at i = 1 becomes AND(a, b, c, d), and i turns to 2, where c now
            // stands. An empty member gives i - 1, which is just the next slot.
            i += members - 1;
        } else if (GvvRuleBasedModelIsGroup(member) && g.GetChildren(member).GetCount() <= 1) {
            // A group of the other kind with one member gives way to it; an empty one has no
            // line to edit and becomes a check.
            if (g.GetChildren(member).GetCount() == 1)
                g.ReplaceAndSplice(GvOperatorGraph::Position{member, 0}, g.GetChild(member, 0));
            else
                g.SetChild(group, i, CreateEqualsOperator());
        } else {
            // Only a finished slot moves i on. After a group of the other kind gave way, the same
            // slot is read again: AND(a, OR(AND(b, c))) first becomes AND(a, AND(b, c)) and then
            // AND(a, b, c).
            --i;
        }
    }
    const int32_t count = g.GetChildren(group).GetCount();
    if (count == 0)
        g.AddChild(group, CreateEqualsOperator());
    // The sole member takes the group's place and may be a group itself. The caller therefore
    // repeats the call until it gets a check or the same operator back.
    if (count == 1) {
        const GvNode only = g.GetChild(group, 0);
        g.ReplaceAndSplice(GvOperatorGraph::Position{group, 0}, only);
        group = only;
    }
    return group;
}

void GvvRuleBasedModel::AppendConditionItems(GvNode condition) {
    InsertConditionItems(condition, int32_t(mItems.size()));
}

int32_t GvvRuleBasedModel::InsertConditionItems(GvNode condition, int32_t index) {
    // Depth first without recursion: a deep nest of groups read from a file must not exhaust
    // the stack.
    GvOperatorGraph& g = *mGraph;
    QList<GvvRuleBasedModelItem*> made;
    std::vector<GvNode> pending{condition};
    while (!pending.empty()) {
        GvNode node = pending.back();
        pending.pop_back();
        while (GvvRuleBasedModelIsGroup(node)) {
            // A group is normalised before its members are pushed, since a line's labels are read
            // from the groups above it at the moment its item is made.
            const GvNode normalised = NormaliseGroup(node);
            if (normalised.Get() == node.Get())
                break;
            node = normalised;
        }
        if (!GvvRuleBasedModelIsGroup(node)) {
            made.append(
                new GvvRuleBasedModelItem(this, &g, node, GvvRuleBasedModelItem::kCheckLine));
            continue;
        }
        const GTable<GvNode> members = g.GetChildren(node);
        for (int32_t i = members.GetCount() - 1; i >= 0; --i)
            pending.push_back(members[i]);
    }
    for (int32_t i = 0; i < made.size(); ++i)
        mItems.insert(index + i, made[i]);
    return int32_t(made.size());
}

// Answers the slot of the IF child that is the node or holds it: odd for a rule's value, even for
// a condition or the otherwise operator, -1 when the climb does not reach the IF.
int32_t GvvRuleBasedModel::GetRootIndex(const GvNode& node) const {
    const GvOperatorGraph& g = *mGraph;
    GvNode current = node;
    // The step count ends the climb even if the parents form a cycle.
    for (int32_t steps = g.GetEntryCount() + 1; steps >= 0; --steps) {
        const GvNode parent = g.GetParent(current);
        if (parent.IsNull())
            return -1;
        if (parent.Get() == mRoot.Get()) {
            const GTable<GvNode>& children = g.GetChildren(mRoot);
            for (int32_t i = 0; i < children.GetCount(); ++i) {
                if (children[i].Get() == current.Get())
                    return i;
            }
            return -1;
        }
        current = parent;
    }
    return -1;
}

std::pair<int32_t, int32_t> GvvRuleBasedModel::GetLineRange(const GvNode& condition) const {
    const GvOperatorGraph& g = *mGraph;
    GvNode first = condition;
    // Follows the first members down to the topmost line and, below, the last members to the
    // bottom one. As mItems is in depth first order, the lines between these two are those of the
    // condition.
    while (GvvRuleBasedModelIsGroup(first) && g.GetChildren(first).GetCount() > 0)
        first = g.GetChild(first, 0);
    GvNode last = condition;
    while (GvvRuleBasedModelIsGroup(last) && g.GetChildren(last).GetCount() > 0)
        last = g.GetChild(last, g.GetChildren(last).GetCount() - 1);
    const int32_t count = int32_t(mItems.size());
    int32_t from = -1;
    for (int32_t i = 0; i < count && from < 0; ++i) {
        if (mItems[i]->GetLineOperator().Get() == first.Get())
            from = i;
    }
    // When an end is not found the range widens instead of failing: more items are rebuilt than
    // needed, but no label stays out of date.
    if (from < 0)
        return {0, count - 1};
    for (int32_t i = from; i < count; ++i) {
        if (mItems[i]->GetLineOperator().Get() == last.Get())
            return {from, i};
    }
    return {from, count - 1};
}

GvvRuleBasedModelItem* GvvRuleBasedModel::NewItemLike(const GvvRuleBasedModelItem* item) {
    // The new item is built from the operator and kind alone, which is what makes it compute its
    // labels again.
    return new GvvRuleBasedModelItem(this, mGraph.Get(), item->GetLineOperator(), item->GetKind());
}

void GvvRuleBasedModel::RefreshItem(int32_t k) {
    RefreshItems(k, k);
}

void GvvRuleBasedModel::RefreshItems(int32_t first, int32_t last) {
    if (first < 0)
        first = 0;
    if (last >= mItems.size())
        last = int32_t(mItems.size()) - 1;
    if (first > last)
        return;
    QList<GvvRuleBasedModelItem*> old;
    for (int32_t i = first; i <= last; ++i) {
        old.append(mItems[i]);
        mItems[i] = NewItemLike(old.back());
    }
    // The old items are deleted only after the signal, so that a directly connected slot can still
    // let go of them.
    emit Replaced(first, last);
    qDeleteAll(old);
}

void GvvRuleBasedModel::AddAND(int32_t k) {
    AddLine(k, GName(kGvvRuleBasedModelAnd));
}

void GvvRuleBasedModel::AddOR(int32_t k) {
    AddLine(k, GName(kGvvRuleBasedModelOr));
}

void GvvRuleBasedModel::AddLine(int32_t k, const GName& groupId) {
    const bool couldRemove = CanRemoveLine(k);
    int32_t l = k;
    // For a value line the new check goes below the last check of its rule: with checks at 0 and 1
    // and the value at 2, k = 2 gives l = 1.
    while (l >= 0 && !IsCheckLine(l))
        --l;
    // Only a value line follows the checks of its rule; the otherwise line has none above it.
    if (l < 0 ||
        (l != k && (!GetItem(k) || GetItem(k)->GetKind() != GvvRuleBasedModelItem::kValueLine)))
        return;
    GvOperatorGraph& g = *mGraph;
    GvOperatorGraph::Position position = g.GetPosition(mItems[l]->GetLineOperator());
    if (position.parent.IsNull())
        return;
    GvvRuleBasedModelBatch batch(g);
    // A parent of another type, the IF included, needs a new group around this line alone: OR
    // added at b in AND(a, b) gives AND(a, OR(b, new)). The line is then member 0 of that group
    // and its labels change.
    if (position.parent->GetOperatorType() != groupId) {
        const GvNode group = CreateOperatorNode(groupId);
        g.WrapChild(position, group);
        position = GvOperatorGraph::Position{group, 0};
        RefreshItem(l);
    }
    const GvNode equals = CreateEqualsOperator();
    // The operator goes into the graph before its item is made, because the item reads its labels
    // from the operator's position.
    g.InsertChild(position.parent, position.index + 1, equals);
    mItems.insert(l + 1,
                  new GvvRuleBasedModelItem(this, &g, equals, GvvRuleBasedModelItem::kCheckLine));
    emit Added(l + 1, l + 1);
    // A rule's only check becomes removable once it has a neighbour; replacing its item makes the
    // view ask again. Index k is still the same line, as the new one went in below l.
    if (CanRemoveLine(k) != couldRemove)
        RefreshItem(k);
}

void GvvRuleBasedModel::AddIF(int32_t k) {
    AddRule(k, false);
}

void GvvRuleBasedModel::DuplicateBlock(int32_t k) {
    AddRule(k, true);
}

void GvvRuleBasedModel::AddRule(int32_t k, bool copy) {
    if (k < 0 || k >= mItems.size())
        return;
    const int32_t a = ValueLineOf(k);
    const GvvRuleBasedModelItem* valueLine = GetItem(a);
    if (!valueLine || valueLine->GetKind() != GvvRuleBasedModelItem::kValueLine)
        return;
    GvOperatorGraph& g = *mGraph;
    const int32_t r = GetRootIndex(valueLine->GetLineOperator());
    // A rule's value has its condition in the slot just before it, so a slot below 1 cannot be
    // one.
    if (r < 1)
        return;
    GvvRuleBasedModelBatch batch(g);
    const GvNode condition =
        copy ? g.CopySubtree(g.GetChild(mRoot, r - 1)) : CreateEqualsOperator();
    const GvNode value =
        copy ? g.CopySubtree(g.GetChild(mRoot, r)) : GvvVariableCheck::NewDefaultConstant();
    // With r = 1 the new condition goes to slot 2 and the new value to slot 3, which moves the
    // otherwise operator from 2 to 4.
    g.InsertChild(mRoot, r + 1, condition);
    g.InsertChild(mRoot, r + 2, value);
    // The value line goes in first and the checks then push it down, which leaves it below them.
    // With a = 1 and two checks the new lines are 2 to 4, the range told by Added.
    mItems.insert(a + 1,
                  new GvvRuleBasedModelItem(this, &g, value, GvvRuleBasedModelItem::kValueLine));
    const int32_t checks = InsertConditionItems(g.GetChild(mRoot, r + 1), a + 1);
    emit Added(a + 1, a + 1 + checks);
    // With a second rule the first one can be removed too, so its value line is replaced to show
    // that.
    if (GetBlockCount() == 2)
        RefreshItem(a);
}

void GvvRuleBasedModel::RemoveBlock(int32_t k) {
    if (GetBlockCount() < 2 || k < 0 || k >= mItems.size())
        return;
    // Both ends are found before anything is removed; k may be any line of the rule.
    const int32_t f = FirstLineOf(k);
    const int32_t a = ValueLineOf(k);
    const GvvRuleBasedModelItem* valueLine = GetItem(a);
    if (!valueLine || valueLine->GetKind() != GvvRuleBasedModelItem::kValueLine)
        return;
    GvOperatorGraph& g = *mGraph;
    const int32_t r = GetRootIndex(valueLine->GetLineOperator());
    if (r < 1)
        return;
    GvvRuleBasedModelBatch batch(g);
    g.RemoveChild(mRoot, r - 1);
    // The value has moved into the slot its condition left, hence the same index twice: r = 3
    // takes slots 2 and 3 out of IF(C1, V1, C2, V2, E).
    g.RemoveChild(mRoot, r - 1);
    QList<GvvRuleBasedModelItem*> removed = mItems.mid(f, a - f + 1);
    mItems.erase(mItems.begin() + f, mItems.begin() + a + 1);
    emit Removed(f, a);
    // The one rule left can no longer be removed. Its value line is second to last, just above the
    // otherwise line.
    if (GetBlockCount() == 1)
        RefreshItem(int32_t(mItems.size()) - 2);
    qDeleteAll(removed);
}

GvNode GvvRuleBasedModel::DissolveSingleMemberGroup(const GvNode& group) {
    GvOperatorGraph& g = *mGraph;
    if (group.IsNull() || group.Get() == mRoot.Get() || g.GetChildren(group).GetCount() != 1)
        return GvNode();
    const GvNode member = g.GetChild(group, 0);
    g.ReplaceAndSplice(GvOperatorGraph::Position{group, 0}, member);
    // Read after the member has moved up, so that this is its place in the outer group.
    const GvOperatorGraph::Position position = g.GetPosition(member);
    // Taking b out of AND(a, OR(b, AND(c, d))) leaves AND(a, AND(c, d)), which becomes AND(a, c,
    // d). The outer group is then the answer, because the inner one is no longer in its tree.
    if (GvvRuleBasedModelIsGroup(member) && GvvRuleBasedModelSameKind(member, position.parent)) {
        g.ReplaceAndSplice(position, position.parent);
        return position.parent;
    }
    return member;
}

void GvvRuleBasedModel::RemoveLine(int32_t k) {
    if (!CanRemoveLine(k))
        return;
    GvOperatorGraph& g = *mGraph;
    GvvRuleBasedModelBatch batch(g);
    GvvRuleBasedModelItem* item = mItems[k];
    const GvNode line = item->GetLineOperator();
    // Taken before the removal, since the group and the index are still needed when the line is
    // gone.
    const GvOperatorGraph::Position position = g.GetPosition(line);
    g.RemoveNode(line);
    mItems.removeAt(k);
    emit Removed(k, k);
    const GvNode kept = DissolveSingleMemberGroup(position.parent);
    if (!kept.IsNull()) {
        const std::pair<int32_t, int32_t> range = GetLineRange(kept);
        RefreshItems(range.first, range.second);
    } else if (position.index == 0 && IsCheckLine(k)) {
        // The line that now opens the group shows where the group begins.
        RefreshItem(k);
    }
    delete item;
}

void GvvRuleBasedModel::MoveDown(int32_t k) {
    Move(k, true);
}

void GvvRuleBasedModel::MoveUp(int32_t k) {
    Move(k, false);
}

void GvvRuleBasedModel::Move(int32_t k, bool down) {
    if (down ? !CanMoveDown(k) : !CanMoveUp(k))
        return;
    GvOperatorGraph& g = *mGraph;
    const GvNode line = mItems[k]->GetLineOperator();
    const GvOperatorGraph::Position position = g.GetPosition(line);
    if (position.parent.IsNull() || position.parent.Get() == mRoot.Get())
        return;
    const int32_t members = g.GetChildren(position.parent).GetCount();
    GvOperatorGraph::Position target;
    int32_t first = k;
    int32_t last = k;
    if (down) {
        last = k + 1;
        // The last member steps out behind its group and the rows keep their order. Moving c in
        // AND(OR(b, c), a) gives AND(OR(b), c, a), and dissolving the OR makes it AND(b, c, a).
        if (position.index == members - 1) {
            target = g.GetPosition(position.parent);
            target.index += 1;
            last = k;
        } else {
            // Above a group the line becomes its first member, again without changing rows: AND(a,
            // OR(b, c)) ends as OR(a, b, c) once the AND dissolves. The row below no longer opens
            // the group, so last includes it.
            const GvNode next = g.GetChild(position.parent, position.index + 1);
            if (GvvRuleBasedModelIsGroup(next)) {
                target = GvOperatorGraph::Position{next, 0};
            } else {
                // Rows change places only when two checks of one group do. The target is then the
                // group already known not to be the IF, so the return further down cannot leave
                // the rows swapped and the graph unchanged.
                mItems.swapItemsAt(k, k + 1);
                // The index counts after the line was taken out: moving a in AND(a, b, c) leaves
                // AND(b, c), and inserting at 1 gives AND(b, a, c).
                target = GvOperatorGraph::Position{position.parent, position.index + 1};
            }
        }
    } else if (position.index > 0) {
        const GvNode previous = g.GetChild(position.parent, position.index - 1);
        if (GvvRuleBasedModelIsGroup(previous)) {
            target = GvOperatorGraph::Position{previous, g.GetChildren(previous).GetCount()};
        } else {
            mItems.swapItemsAt(k - 1, k);
            target = GvOperatorGraph::Position{position.parent, position.index - 1};
            first = k - 1;
        }
    } else {
        // The first member steps out in front of its group, taking the group's index and pushing
        // the group on. Row k + 1 now opens the group and needs new labels.
        target = g.GetPosition(position.parent);
        last = k + 1;
    }
    // A check never leaves its rule's condition for the IF itself.
    if (target.parent.IsNull() || target.parent.Get() == mRoot.Get())
        return;
    {
        GvvRuleBasedModelBatch batch(g);
        g.RemoveFromParents(line);
        // Inserted before the old group is dissolved, because dissolving can shift the slots the
        // target index refers to.
        g.InsertChild(target.parent, target.index, line);
        const GvNode kept = DissolveSingleMemberGroup(position.parent);
        if (!kept.IsNull()) {
            const std::pair<int32_t, int32_t> range = GetLineRange(kept);
            // Dissolving can change the labels of lines beyond the moved one, so the range grows
            // to cover both.
            first = std::min(first, range.first);
            last = std::max(last, range.second);
        }
    }
    RefreshItems(first, last);
}
