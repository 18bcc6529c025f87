// The marks of the selects that make up the operands of the analysed action.

#include "actiontool/GmtActionListEditorTool.h"

#include "visitors/framework/GOVSelect.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/library/GOVCosmeticGroup.h"
#include "visitors/library/GOVSelectOperatorRoll.h"
#include "visitors/library/GOVSplitActionList.h"

#include <set>
#include <vector>

namespace {

bool SameLocation(const GTreePath& a, const GTreePath& b) {
    if (a.GetCount() != b.GetCount())
        return false;
    for (int32_t i = 0; i < a.GetCount(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// A location is not inside itself: {1, 2, 0} is inside {1, 2}, but {1, 2} is not.
bool IsInside(const GTreePath& location, const GTreePath& group) {
    if (location.GetCount() <= group.GetCount())
        return false;
    for (int32_t i = 0; i < group.GetCount(); ++i)
        if (location[i] != group[i])
            return false;
    return true;
}

// Folds the marks found in a collapsed group into one. The tests run in a fixed order and the
// first that matches decides, so reordering them changes results: {4, 6} gives 11, {2, 4, 8} gives
// 12, {2, 4} gives 1, but {1, 4} gives 4. An empty set gives 0.
int32_t Summary(const std::set<int32_t>& s) {
    const auto has = [&s](int32_t mark) { return s.count(mark) != 0; };
    const bool purpleEnd = has(2) || has(1);
    if (has(8))
        return purpleEnd ? 12 : has(4) ? 9 : has(6) ? 5 : 8;
    if (has(6))
        return purpleEnd ? 10 : has(4) ? 11 : 6;
    if (has(5))
        return purpleEnd ? 12 : has(4) ? 9 : 5;
    if (has(7))
        return 7;
    if (has(4))
        return has(2) ? 1 : 4;
    if (has(2))
        return 2;
    if (has(3))
        return 3;
    if (has(1))
        return 1;
    return 0;
}

} // namespace

int32_t GmtActionListEditorTool::FindMark(const GTreePath& location) const {
    for (int32_t i = 0; i < mOperandMarks.GetCount(); ++i)
        if (SameLocation(mOperandMarks[i].first, location))
            return mOperandMarks[i].second;
    return kMarkBlank;
}

// Replaces the mark of a known location, so the table holds one entry for each location and
// FindMark may stop at the first match.
void GmtActionListEditorTool::SetMark(const GTreePath& location, int32_t mark) {
    for (int32_t i = 0; i < mOperandMarks.GetCount(); ++i)
        if (SameLocation(mOperandMarks[i].first, location)) {
            mOperandMarks[i].second = mark;
            return;
        }
    mOperandMarks.Append(std::make_pair(location, mark));
}

// The analysis is kept for the selected location, so asking for the marks of many locations under
// one selection analyses the operands once.
int32_t GmtActionListEditorTool::GetOperandMark(const GTreePath& selected,
                                                const GTreePath& location) {
    AnalyseOperands(selected);
    return FindMark(location);
}

// The kept analysis is recognised by its location alone and does not notice a changed tree.
// Forgetting the location together with the marks makes the next query for an action analyse
// again.
void GmtActionListEditorTool::ResetOperandMarks() {
    mOperandMarks.RemoveAll();
    mAnalysedLocation.RemoveAll();
}

void GmtActionListEditorTool::AnalyseOperands(const GTreePath& location) {
    if (SameLocation(location, mAnalysedLocation))
        return;
    mOperandMarks.RemoveAll();
    // Remembered before the early returns below, so a location without an action or without
    // operands is not analysed again at each query either.
    mAnalysedLocation = location;
    const GOVisitorBase* action = GetActionAt(location);
    if (!action || action->GetID() == GOVCosmeticGroup::kVisitorID)
        return;
    std::vector<int32_t> needs;
    // A roll works on two groups of operands: a stack depth of 5 and a distance of 2 give the
    // needs 2 and 3. Any other action needs one result for each operand, so three operands give 1,
    // 1, 1.
    if (const auto* roll = dynamic_cast<const GOVSelectOperatorRoll*>(action)) {
        needs.push_back(roll->GetRollDistance());
        needs.push_back(roll->GetStackDepth() - roll->GetRollDistance());
    } else {
        for (int32_t i = action->OperandCount(); i > 0; --i)
            needs.push_back(1);
    }
    if (needs.empty())
        return;
    const GTable<LocatedAction> before = CollectActionsBefore();
    int32_t position = before.GetCount() - 1;
    // The position is passed by reference, so each operand's search goes on where the one before
    // it stopped. The first operand is marked purple, all further ones green.
    for (size_t i = 0; i < needs.size() && position >= 0; ++i)
        MarkOperandSources(before, position, i == 0 ? kMarkPurpleRound : kMarkGreenRound,
                           needs[i]);
    // Must come last, because it reads the marks set above.
    SummariseCollapsedGroups(before);
}

GTable<GmtActionListEditorTool::LocatedAction>
GmtActionListEditorTool::CollectActionsBefore() const {
    // Lists the nodes in tree order, parents before children, with groups and nodes without a
    // visitor included. SummariseCollapsedGroups relies on this order to find a group's content
    // directly behind it.
    GTable<LocatedAction> out;
    std::vector<std::pair<const GmtVisitorNode*, int32_t>> path{{&mRoot, 0}};
    GTreePath location;
    while (!path.empty()) {
        auto& [node, next] = path.back();
        if (next >= node->GetChildren().GetCount()) {
            path.pop_back();
            if (!path.empty())
                location.RemoveLast();
            continue;
        }
        const GmtVisitorNode* child = node->GetChildren()[next];
        location.Append(next++);
        // The first location that CompareLocations turns down ends the whole walk, not just the
        // current branch.
        if (!CompareLocations(location, mAnalysedLocation))
            break;
        out.Append(std::make_pair(location, child->GetVisitor()));
        path.emplace_back(child, 0);
    }
    return out;
}

// Walks backwards from the position and marks selects until their sum reaches the need. One select
// keeps the round mark; with three of change 0 and a need of 3, the nearest to the action becomes
// bottom, the next plain and the farthest top.
void GmtActionListEditorTool::MarkOperandSources(const GTable<LocatedAction>& actions,
                                                 int32_t& position, int32_t startMark,
                                                 int32_t need) {
    if (need <= 0)
        return;
    int32_t mark = startMark;
    int32_t sum = 0;
    int32_t previous = -1;
    while (position >= 0 && position < actions.GetCount()) {
        const LocatedAction& entry = actions[position];
        const GOVisitorBase* action = entry.second;
        if (action && action->GetKind() == GOVisitorBase::kSelect) {
            const auto* select = dynamic_cast<const GOVSelect*>(action);
            const int32_t consumption = select ? select->StackLevelChange() : 0;
            // Stops without moving the position, so the search for the next operand meets the same
            // select and ends there too. The split action list below works the same way.
            if (consumption == -1)
                break;
            // A change of 0 adds 1 to the sum; a change of 1 adds nothing, so that select is
            // marked but the walk must go on.
            sum += 1 - consumption;
            if (previous >= 0) {
                const GTreePath& before = actions[previous].first;
                const int32_t previousMark = FindMark(before);
                // A second select shows that the operand has more than one source, so the round
                // mark set before turns into a bottom mark.
                if (previousMark == kMarkPurpleRound && mark == kMarkPurpleRound) {
                    SetMark(before, kMarkPurpleBottom);
                    mark = kMarkPurple;
                } else if (previousMark == kMarkGreenRound && mark == kMarkGreenRound) {
                    SetMark(before, kMarkGreenBottom);
                    mark = kMarkGreen;
                }
            }
            SetMark(entry.first, mark);
            previous = position;
        } else if (action && action->GetID() == GOVSplitActionList::kVisitorID) {
            break;
        }
        // Moved before the sum is tested, so the next operand starts beyond the select that
        // completed this one.
        --position;
        if (sum >= need)
            break;
    }
    // Only a run of two or more selects ends on a plain mark; a single select keeps its round one.
    if (previous >= 0) {
        const GTreePath& first = actions[previous].first;
        const int32_t firstMark = FindMark(first);
        if (firstMark == kMarkPurple)
            SetMark(first, kMarkPurpleTop);
        else if (firstMark == kMarkGreen)
            SetMark(first, kMarkGreenTop);
    }
}

void GmtActionListEditorTool::SummariseCollapsedGroups(const GTable<LocatedAction>& actions) {
    const int32_t count = actions.GetCount();
    int32_t i = 0;
    // The last entry is left out, since a group there has nothing behind it to sum up.
    while (i < count - 1) {
        const GOVisitorBase* action = actions[i].second;
        const auto* group = action && action->GetID() == GOVCosmeticGroup::kVisitorID
                                ? static_cast<const GOVCosmeticGroup*>(action)
                                : nullptr;
        // An expanded group gets no summary, but the entries inside it are visited, so a collapsed
        // group nested in it still gets one.
        if (!group || group->IsExpanded()) {
            ++i;
            continue;
        }
        std::set<int32_t> marks;
        int32_t next = i + 1;
        while (next < count && IsInside(actions[next].first, actions[i].first))
            marks.insert(FindMark(actions[next++].first));
        SetMark(actions[i].first, Summary(marks));
        // Skips the whole content of the collapsed group, nested groups included.
        i = next;
    }
}
