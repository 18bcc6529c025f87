// Import, recording and debugging support of the action-list editor tool.

#include "actiontool/GmtActionListEditorTool.h"

#include "visitors/framework/GOVTable.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/library/GOVCosmeticGroup.h"

#include <memory>
#include <vector>

// Clones the node with its subtree, gives the copy this tool's run context and hands it to the
// tree, so the given node stays untouched.
GTable<GTreePath> GmtActionListEditorTool::ImportAction(const GTreePath& location,
                                                        const GmtVisitorNode& node) {
    GmtVisitorNode* copy = GmtVisitorNode::CloneSubtree(node);
    GmtVisitorNode::AttachRunContext(*copy, &mRunContext);
    GmtVisitorNode::InsertAt(mRoot, location, copy);
    // The locations are asked of the copy's parent, which it has only once it has been inserted.
    return GmtVisitorNode::GetDescendantLocations(*copy->GetParent());
}

// Only listable records move the cursor on, so the clones end up side by side: with a location of
// {2, 0} and three records whose second is skipped, the result is {2, 0} and {2, 1}. The location
// needs at least one index, since its last one is counted up.
GTable<GTreePath> GmtActionListEditorTool::InsertRecordedActions(const GTreePath& location,
                                                                 const GOVTable& recorded) {
    GTable<GTreePath> result;
    GTreePath cursor(location);
    const GTable<GOVisitorBase*>& visitors = recorded.Visitors();
    for (int32_t i = 0; i < visitors.GetCount(); ++i) {
        const int32_t kind = visitors[i]->GetKind();
        // Internal actions (the set-last-added ones among them) only make sense where recorded.
        const bool listable = (kind >= GOVisitorBase::kChange && kind <= GOVisitorBase::kAdd) ||
                              kind == GOVisitorBase::kCosmeticGroup ||
                              kind == GOVisitorBase::kControl;
        if (!listable)
            continue;
        std::unique_ptr<GOVisitorBase> clone(visitors[i]->Clone());
        clone->SetRunContext(&mRunContext);
        GmtVisitorNode::InsertAt(mRoot, cursor, GmtVisitorNode::MakeDetached(clone.get()));
        // Given up only after the insertion has returned; until then an exception still deletes
        // the clone.
        clone.release();
        result.Append(cursor);
        ++cursor[cursor.GetCount() - 1];
    }
    return result;
}

// Walks the tree depth first, parents before children, and passes through cosmetic groups and
// nodes without a visitor. An empty path means that there is no action.
GTreePath GmtActionListEditorTool::GetFirstActionLocation() const {
    std::vector<std::pair<const GmtVisitorNode*, int32_t>> path{{&mRoot, 0}};
    GTreePath location;
    while (!path.empty()) {
        auto& [node, next] = path.back();
        if (next >= node->GetChildren().GetCount()) {
            path.pop_back();
            // The root has no index in the location, so popping it removes none.
            if (!path.empty())
                location.RemoveLast();
            continue;
        }
        const GmtVisitorNode* child = node->GetChildren()[next];
        // The index must be advanced before emplace_back below, which may move the vector's
        // storage and leave the reference dangling.
        location.Append(next++);
        const GOVisitorBase* action = child->GetVisitor();
        if (action && action->GetID() != GOVCosmeticGroup::kVisitorID)
            return location;
        path.emplace_back(child, 0);
    }
    return GTreePath();
}
