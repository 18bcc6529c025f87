// The editing operations of the action-list editor tool.

#include "actiontool/GmtActionListEditorTool.h"

#include "visitors/framework/GOVisitorBase.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVCosmeticGroup.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Steps to the next place under the same parent: (2, 4) becomes (2, 5). The location must not be
// empty.
void Advance(GTreePath& cursor) {
    ++cursor[cursor.GetCount() - 1];
}

// Whether prefix is a beginning of location, the location itself included.
bool StartsWith(const GTreePath& location, const GTreePath& prefix) {
    if (prefix.GetCount() > location.GetCount())
        return false;
    for (int32_t i = 0; i < prefix.GetCount(); ++i)
        if (location[i] != prefix[i])
            return false;
    return true;
}

// Puts the last location in tree order first, and a group's content before the group. Duplicates
// stay in; a caller that cannot take them has to drop them.
std::vector<GTreePath> SortedDescending(const GTable<GTreePath>& locations) {
    std::vector<GTreePath> sorted;
    sorted.reserve(size_t(locations.GetCount()));
    for (int32_t i = 0; i < locations.GetCount(); ++i)
        sorted.push_back(locations[i]);
    std::sort(sorted.begin(), sorted.end(), CompareLocationsDescending);
    return sorted;
}

// Detaches the nodes in the given (descending) order; they come back in the same order.
std::vector<GmtVisitorNode*> DetachAll(GmtVisitorNode& root,
                                       const std::vector<GTreePath>& descending) {
    // The descending order keeps the remaining locations valid. For (0) and (2), node (2) goes
    // first; the other way round, taking (0) would move the second source to (1). Selected content
    // of a selected group comes off before the group and is kept as a node of its own. The nodes
    // returned are out of the tree, so the caller must insert or delete them.
    std::vector<GmtVisitorNode*> kept;
    kept.reserve(descending.size());
    for (const GTreePath& source : descending) {
        GmtVisitorNode* parent = &root;
        for (int32_t i = 0; i + 1 < source.GetCount(); ++i)
            parent = parent->GetChildren()[source[i]];
        kept.push_back(parent->TakeChild(source[source.GetCount() - 1]));
    }
    return kept;
}

// Every source names a node, and the target lies inside none of them (no group goes into
// itself).
bool AreUsableSources(const GmtActionListEditorTool& tool, const GTable<GTreePath>& sources,
                      const GTreePath& target) {
    if (sources.GetCount() == 0)
        return false;
    for (int32_t i = 0; i < sources.GetCount(); ++i) {
        const GTreePath& source = sources[i];
        // The empty location needs its own test, since GetNodeAt does find a node for it: the
        // root.
        if (source.GetCount() == 0 || !tool.GetNodeAt(source))
            return false;
        // Only a target deeper than the source can lie inside it. A target equal to the source
        // means the place in front of it and is allowed.
        if (target.GetCount() > source.GetCount() && StartsWith(target, source))
            return false;
    }
    return true;
}

void DeleteDetached(GmtVisitorNode* node) {
    // DeleteTree leaves the node object itself alone, as its use on the member mRoot shows, so the
    // detached node needs its own delete.
    GmtVisitorNode::DeleteTree(*node);
    delete node;
}

} // namespace

// The location is not checked here; InsertActions tests it with IsInsertionPlace before it calls.
bool GmtActionListEditorTool::InsertNewAction(int32_t visitorID, const GTreePath& location) {
    std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(visitorID));
    if (!visitor)
        return false;
    visitor->SetRunContext(&mRunContext);
    const int32_t kind = visitor->GetKind();
    if (kind == GOVisitorBase::kCheck || kind == GOVisitorBase::kSelect ||
        kind == GOVisitorBase::kCosmeticGroup)
        visitor->SetSeverityFlags(true);
    GmtVisitorNode* node = GmtVisitorNode::MakeDetached(visitor.get());
    GmtVisitorNode::InsertAt(mRoot, location, node);
    // Given up only when the node is in the tree; until then the action is deleted if a step above
    // throws.
    visitor.release();
    return true;
}

bool GmtActionListEditorTool::IsInsertionPlace(const GTreePath& location) const {
    if (location.GetCount() == 0)
        return false;
    GTreePath parentLocation(location);
    parentLocation.RemoveLast();
    const GmtVisitorNode* parent = GetNodeAt(parentLocation);
    const int32_t index = location[location.GetCount() - 1];
    // An index equal to the child count is valid and means appending: with three children, 0 to 3
    // are accepted.
    if (!parent || index < 0 || index > parent->GetChildren().GetCount())
        return false;
    // The root has no action to ask for an id, so the test for it has to come first.
    return parentLocation.GetCount() == 0 ||
           parent->GetVisitor()->GetID() == GOVCosmeticGroup::kVisitorID;
}

GTable<GTreePath> GmtActionListEditorTool::InsertActions(const GTable<int32_t>& ids,
                                                         const GTreePath& location) {
    GTable<GTreePath> result;
    if (!IsInsertionPlace(location))
        return result;
    GTreePath cursor(location);
    // The ids are taken from the last to the first while the cursor moves forward, so the actions
    // end up in reverse order: ids 10, 20, 30 inserted at (4) put 30 at (4), 20 at (5) and 10 at
    // (6).
    for (int32_t i = ids.GetCount() - 1; i >= 0; --i) {
        // An id the registry does not know leaves no action to select and no gap.
        if (!InsertNewAction(ids[i], cursor))
            continue;
        result.Append(cursor);
        Advance(cursor);
    }
    return result;
}

GTable<GTreePath> GmtActionListEditorTool::CopyActions(const GTable<GTreePath>& sources,
                                                       const GTreePath& target) {
    if (!IsInsertionPlace(target) || !AreUsableSources(*this, sources, target))
        return GTable<GTreePath>();
    // All copies are made before the first insertion, because inserting can shift the nodes that
    // later sources name. It also means that a failed copy leaves the tree unchanged.
    std::vector<GmtVisitorNode*> copies;
    GTable<GTreePath> takenGroups;
    try {
        for (int32_t i = 0; i < sources.GetCount(); ++i) {
            const GTreePath& source = sources[i];
            bool inside = false;
            // A source inside a group that was already copied came along with that copy. With (1)
            // a filled group, the sources (1), (1, 0), (2) give two copies, of (1) and (2). This
            // works when the group stands before its content in sources.
            for (int32_t j = 0; j < takenGroups.GetCount() && !inside; ++j)
                inside = StartsWith(source, takenGroups[j]);
            if (inside)
                continue;
            const GmtVisitorNode* node = GetNodeAt(source);
            copies.push_back(GmtVisitorNode::CloneSubtree(*node));
            if (node->GetChildren().GetCount() > 0)
                takenGroups.Append(source);
        }
    } catch (...) {
        for (GmtVisitorNode* copy : copies)
            DeleteDetached(copy);
        throw;
    }
    GTable<GTreePath> result;
    GTreePath cursor(target);
    for (GmtVisitorNode* copy : copies) {
        GmtVisitorNode::AttachRunContext(*copy, &mRunContext);
        GmtVisitorNode::InsertAt(mRoot, cursor, copy);
        result.Append(cursor);
        // Asked after the insertion, when the locations run from the tree's root through the
        // copy's new place.
        const GTable<GTreePath> inside = GmtVisitorNode::GetDescendantLocations(*copy);
        for (int32_t i = 0; i < inside.GetCount(); ++i)
            result.Append(inside[i]);
        // One step per copy, however large its subtree is, because the copies become siblings.
        Advance(cursor);
    }
    return result;
}

GTable<GTreePath> GmtActionListEditorTool::MoveActions(const GTable<GTreePath>& sources,
                                                       const GTreePath& target) {
    if (!IsInsertionPlace(target) || !AreUsableSources(*this, sources, target))
        return GTable<GTreePath>();
    std::vector<GTreePath> descending = SortedDescending(sources);
    // A node named twice is detached once.
    descending.erase(std::unique(descending.begin(), descending.end(),
                                 [](const GTreePath& a, const GTreePath& b) {
                                     // Two locations are equal when neither comes before the
                                     // other.
                                     return !CompareLocationsDescending(a, b) &&
                                            !CompareLocationsDescending(b, a);
                                 }),
                     descending.end());
    // The target is given for the tree as it is before anything is detached. Each source that
    // stands earlier under the same parent as a step of the target's path lowers that index by
    // one. Moving (0) and (2) to (4) gives 3 and then 2; moving (0) to (3, 1) gives (2, 1).
    // Sources deeper than the target cannot shift it and are skipped.
    GTreePath cursor(target);
    for (const GTreePath& source : descending) {
        const int32_t k = source.GetCount();
        if (cursor.GetCount() < k)
            continue;
        bool sameParent = true;
        for (int32_t i = 0; i + 1 < k && sameParent; ++i)
            sameParent = source[i] == cursor[i];
        if (sameParent && source[k - 1] != cursor[k - 1] &&
            uint32_t(source[k - 1]) < uint32_t(cursor[k - 1]))
            --cursor[k - 1];
    }
    std::vector<GmtVisitorNode*> kept = DetachAll(mRoot, descending);
    GTable<GTreePath> result;
    // The nodes were kept in descending order, so walking backwards inserts them in tree order,
    // whatever the order of the sources.
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        GmtVisitorNode::InsertAt(mRoot, cursor, *it);
        Advance(cursor);
        result.Append((*it)->GetLocation());
    }
    return result;
}

GTable<GTreePath> GmtActionListEditorTool::MakeGroup(const GTable<GTreePath>& selection) {
    GTable<GTreePath> result;
    if (selection.GetCount() == 0)
        return result;
    // Each selected location must name an existing node and occur only once, as nothing is
    // filtered here.
    const std::vector<GTreePath> descending = SortedDescending(selection);
    std::vector<GmtVisitorNode*> kept = DetachAll(mRoot, descending);
    // The first selected location in tree order. It still fits after the detaching, because the
    // other nodes taken out all came after it.
    const GTreePath groupLocation = descending.back();
    if (!InsertNewAction(GOVCosmeticGroup::kVisitorID, groupLocation)) {
        // Without the group action nothing can hold the selection: it goes back where it was.
        for (size_t i = kept.size(); i-- > 0;)
            GmtVisitorNode::InsertAt(mRoot, descending[i], kept[i]);
        return result;
    }
    GmtVisitorNode* group = GetNodeAt(groupLocation);
    if (GOVCosmeticGroup* action = static_cast<GOVCosmeticGroup*>(group->GetVisitor()))
        action->SetExpanded(true);
    result.Append(groupLocation);
    GTreePath cursor(groupLocation);
    // The first place inside the new group: a group at (1) takes its nodes at (1, 0), (1, 1) and
    // so on, in tree order.
    cursor.Append(0);
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        GmtVisitorNode::InsertAt(mRoot, cursor, *it);
        Advance(cursor);
    }
    // Covers everything below the group, so the content of a moved inner group is in the result
    // too.
    const GTable<GTreePath> inside = GmtVisitorNode::GetDescendantLocations(*group);
    for (int32_t i = 0; i < inside.GetCount(); ++i)
        result.Append(inside[i]);
    return result;
}

GTable<GTreePath> GmtActionListEditorTool::UngroupSelection(const GTreePath& group) {
    const GmtVisitorNode* node = GetNodeAt(group);
    GTable<GTreePath> children;
    for (int32_t i = 0; i < node->GetChildren().GetCount(); ++i) {
        GTreePath child(group);
        child.Append(i);
        children.Append(child);
    }
    // The children move to the group's own place and push it back by their number: with three
    // children, a group at (2) ends up at (5), where it is removed. For an empty group MoveActions
    // refuses the empty table, the group stays where it is, and the result is empty.
    const GTable<GTreePath> result = MoveActions(children, group);
    GTreePath moved(group);
    moved[moved.GetCount() - 1] += children.GetCount();
    RemoveAction(moved);
    return result;
}

// Deletes the node with everything below it, which is why UngroupSelection moves the children out
// first. The location must name an existing node other than the root.
void GmtActionListEditorTool::RemoveAction(const GTreePath& location) {
    GmtVisitorNode* parent = &mRoot;
    for (int32_t i = 0; i + 1 < location.GetCount(); ++i)
        parent = parent->GetChildren()[location[i]];
    DeleteDetached(parent->TakeChild(location[location.GetCount() - 1]));
}
