/*
 * Builds the live node tree from an acquired list, answers the views' queries on it and writes it
 * back before a check or a save. Every constructor ends in TakeOverList, which sets mList, builds
 * mRoot and enters the tool in the manager. From then on the queries read mRoot, and the list lags
 * behind until WriteTreeToList runs. Saving may replace the list, so mList is fetched again before
 * the observers are told.
 */
#include "actiontool/GmtActionListEditorTool.h"

#include "actiontool/GmtActionListDisplayNode.h"
#include "actiontool/GmtActionListEditorToolMgr.h"
#include "actiontool/GmtActionListTree.h"
#include "actiontool/GmtActionListVerifier.h"
#include "core/streams/GCustomException.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "filemanager/GfmAcquiredFile.h"
#include "profiles/GmAcquiredActionList.h"
#include "profiles/GmActionList.h"
#include "visitors/framework/GOVTable.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/library/GOVCosmeticGroup.h"

#include <vector>

namespace {

// The run context's flags of the lists an editor holds.
constexpr uint8_t kEditorRunContext = 1;

// Indexed by the mark values of the class's enum, so both must keep the same order: kMarkGreen is
// 7, and entry 7 is "Green".
constexpr const char* kMarkPictures[] = {
    "Blank",
    "PurpleRound",
    "PurpleBottom",
    "Purple",
    "PurpleTop",
    "GreenRound",
    "GreenBottom",
    "Green",
    "GreenTop",
    "GreenAllPurpleTop",
    "GreenBottomPurpleAll",
    "GreenBottomPurpleTop",
    "GreenTopPurpleBottom",
};

[[noreturn]] void FailToAcquire() {
    throw GCustomException(GException::kGeneral,
                           GString("Could not acquire an instance of the given file type"));
}

// The holder as the base takes it, handing on ownership only when the holder had it.
GAutoPtr<GfmAcquiredFile> AsAcquiredFile(GAutoPtr<GmAcquiredActionList>& acquired) {
    // The new holder starts out as an owner, so one of the two has to let go: acquired when it
    // owned the object, file when it did not. Otherwise the object would be deleted twice, or
    // deleted while somebody else still owns it.
    GAutoPtr<GfmAcquiredFile> file(acquired.Get());
    if (acquired.IsOwner())
        acquired.Release();
    else
        file.Release();
    return file;
}

// Lets a temporary holder bind to the non-const reference a constructor asks for. The temporary
// lives until the end of the full expression, which covers that constructor call; the reference
// must not be kept longer.
GAutoPtr<GfmAcquiredFile>& Lvalue(GAutoPtr<GfmAcquiredFile>&& holder) {
    return holder;
}

GAutoPtr<GmAcquiredActionList> NewList() {
    return GAutoPtr<GmAcquiredActionList>(new GmAcquiredActionList());
}

GAutoPtr<GmAcquiredActionList>& Lvalue(GAutoPtr<GmAcquiredActionList>&& holder) {
    return holder;
}

bool IsGroup(const GOVisitorBase* visitor) {
    return visitor && visitor->GetID() == GOVCosmeticGroup::kVisitorID;
}

// The id check has to come before the static_cast, which tests nothing itself. Null and actions of
// other kinds give null.
GOVCosmeticGroup* AsGroup(GOVisitorBase* visitor) {
    return IsGroup(visitor) ? static_cast<GOVCosmeticGroup*>(visitor) : nullptr;
}

} // namespace

const char* GmtActionListEditorTool::MarkPictureName(int32_t mark) {
    if (mark < 0 || mark >= int32_t(sizeof kMarkPictures / sizeof kMarkPictures[0]))
        return kMarkPictures[0];
    return kMarkPictures[mark];
}

GmtActionListEditorTool::GmtActionListEditorTool() : GmtActionListEditorTool(Lvalue(NewList())) {}

GmtActionListEditorTool::GmtActionListEditorTool(GfmFileManagerSet* set, const GPathName& path,
                                                 bool isNewFile)
    : GfmtEditorTool(set, path, isNewFile), mList(nullptr), mGroupsMayMismatch(false) {
    // A missing file, a file of another type and an invalid one all end as a null list, which
    // TakeOverList turns into the exception.
    auto* acquired = dynamic_cast<GmAcquiredActionList*>(GetAcquiredFile());
    TakeOverList(acquired && acquired->IsValid() ? acquired->GetActionList() : nullptr);
}

GmtActionListEditorTool::GmtActionListEditorTool(GAutoPtr<GmAcquiredActionList>& acquired)
    : GfmtEditorTool(Lvalue(AsAcquiredFile(acquired))), mList(nullptr), mGroupsMayMismatch(false) {
    auto* list = static_cast<GmAcquiredActionList*>(GetAcquiredFile());
    TakeOverList(list->IsValid() ? list->GetActionList() : nullptr);
}

void GmtActionListEditorTool::TakeOverList(GmActionList* list) {
    if (!list)
        FailToAcquire();
    mList = list;
    mRunContext.SetFlags(kEditorRunContext);
    try {
        BuildFromList();
    } catch (...) {
        // When a constructor throws, the destructor that otherwise deletes the tree does not run,
        // so the nodes built so far are deleted here.
        GmtVisitorNode::DeleteTree(mRoot);
        throw;
    }
}

void GmtActionListEditorTool::BuildFromList() {
    bool hasGroups = false;
    BuildTree(*mList, mRoot, &hasGroups);
    // A list without groups is never reported, whatever program saved it last.
    mGroupsMayMismatch = hasGroups && mList->LastChanged3Differs();
    SetTreeRunContext(mRoot, &mRunContext);
    // Entered last, so that an exception from the steps above leaves no half-built tool in the
    // manager.
    if (GmtActionListEditorToolMgr* manager = GmtActionListEditorToolMgr::Instance())
        manager->AddTool(this);
}

GmtActionListEditorTool::~GmtActionListEditorTool() {
    // Leaving while the subject part still lives: observers of the manager may detach from it.
    if (GmtActionListEditorToolMgr* manager = GmtActionListEditorToolMgr::Instance())
        manager->RemoveTool(this);
    GmtVisitorNode::DeleteTree(mRoot);
}

// Goes down one child index per level: (2, 0) takes the root's child 2 and then that node's child
// 0. The empty location gives the root itself, and an index equal to the child count gives null,
// so an end location names no node.
GmtVisitorNode* GmtActionListEditorTool::GetNodeAt(const GTreePath& location) const {
    const GmtVisitorNode* node = &mRoot;
    for (int32_t i = 0; i < location.GetCount(); ++i) {
        const int32_t index = location[i];
        if (index < 0 || index >= node->GetChildren().GetCount())
            return nullptr;
        node = node->GetChildren()[index];
    }
    return const_cast<GmtVisitorNode*>(node);
}

GOVisitorBase* GmtActionListEditorTool::GetActionAt(const GTreePath& location) const {
    const GmtVisitorNode* node = GetNodeAt(location);
    return node ? node->GetVisitor() : nullptr;
}

GTreePath GmtActionListEditorTool::GetEndLocation() const {
    GTreePath end;
    end.Append(mRoot.GetChildren().GetCount());
    return end;
}

// Tests the enclosing groups from the innermost outwards: for (4, 1, 0) these are (4, 1) and then
// (4). The node at the location itself is not tested, and a top-level location has no enclosing
// group, so it counts as expanded.
bool GmtActionListEditorTool::IsLocationExpanded(const GTreePath& location) const {
    GTreePath prefix(location);
    while (prefix.GetCount() > 1) {
        prefix.RemoveLast();
        const GOVCosmeticGroup* group = AsGroup(GetActionAt(prefix));
        if (!group || !group->IsExpanded())
            return false;
    }
    return true;
}

void GmtActionListEditorTool::SetGroupExpanded(const GTreePath& location, bool expanded) {
    if (GOVCosmeticGroup* group = AsGroup(GetActionAt(location))) {
        group->SetExpanded(expanded);
        // An empty location stands for "nothing analysed", so operand marks worked out while the
        // group was in its former state no longer count as current.
        mAnalysedLocation.RemoveAll();
    }
}

void GmtActionListEditorTool::FillDisplayTree(GmtActionListDisplayNode& root) const {
    // Deletes the rows of the last fill, so row pointers taken from them must not be used after
    // this call.
    root.DeleteChildren();
    std::vector<std::pair<const GmtVisitorNode*, GmtActionListDisplayNode*>> pending{
        {&mRoot, &root}};
    while (!pending.empty()) {
        const auto [node, display] = pending.back();
        pending.pop_back();
        const GTable<GmtVisitorNode*>& children = node->GetChildren();
        std::vector<std::pair<const GmtVisitorNode*, GmtActionListDisplayNode*>> groups;
        for (int32_t i = 0; i < children.GetCount(); ++i) {
            const GmtVisitorNode* child = children[i];
            const GOVisitorBase* action = child->GetVisitor();
            // Appended before the test for an action, so that row i always stands for child i and
            // a location names the same place in both trees.
            GmtActionListDisplayNode* row = display->AppendChild();
            if (!action)
                continue;
            // A bound action's description would show values the run will not use.
            if (!action->GetVariableBindings().IsEmpty())
                action->GetName(row->mText);
            else
                action->GetDescription(row->mText);
            if (const GOVCosmeticGroup* group = AsGroup(const_cast<GOVisitorBase*>(action))) {
                row->mGroup = 1;
                row->mExpanded = group->IsExpanded() ? 1 : 0;
                groups.emplace_back(child, row);
            }
        }
        // The last group found is filled first. This does not change the order of the rows,
        // because each group already has its row in place.
        pending.insert(pending.end(), groups.begin(), groups.end());
    }
}

bool GmtActionListEditorTool::ValidateActions(GString& message, int32_t& position) const {
    GTable<GOVisitorBase*> visitors;
    GmtVisitorNode::CollectVisitors(mRoot, visitors);
    int32_t line = -1;
    if (GOVTable::ValidateVisitors(visitors, message, line, true) == GOVTable::kValid) {
        // Success is reported with position -1, so a caller never mistakes it for a line.
        position = -1;
        return true;
    }
    position = line;
    return false;
}

void GmtActionListEditorTool::SetVerifier(GAutoPtr<GmtActionListVerifier>& verifier) {
    mVerifier = verifier;
}

bool GmtActionListEditorTool::VerifyBeforeAccept(GString& message) {
    message = GString();
    if (!mVerifier.Get())
        return false;
    // The verifier reads the list and not the tree, so the tree is written first; the list keeps
    // that content even when it is refused. Without a verifier the list stays untouched, and false
    // with an empty message means no objection.
    WriteTreeToList();
    return mVerifier->Verify(*mList, message);
}

bool GmtActionListEditorTool::WriteTreeToList() {
    WriteVisitorTree(mRoot, *mList);
    return true;
}

bool GmtActionListEditorTool::PrepareSave() {
    return WriteTreeToList();
}

bool GmtActionListEditorTool::Save() {
    const bool saved = GfmtEditorTool::Save();
    // Writing the file reads it back into a new list (or reopens the old contents after a
    // failure) and deletes the one edited so far; the editor, and the observers told below, go
    // on with the new one, so that a later save or check never reaches the list that was let go.
    if (auto* acquired = dynamic_cast<GmAcquiredActionList*>(GetAcquiredFile())) {
        if (GmActionList* current = acquired->GetActionList())
            mList = current;
    }
    // Tested only after mList is up to date, because a failed save may have replaced the list too.
    // Only the notice to the observers depends on success.
    if (!saved)
        return false;
    Notify();
    return true;
}

// The first differing index decides; when one location is the beginning of the other, the shorter
// comes first: (1), (1, 5), (2). Equal locations give false both ways, as std::sort requires. The
// indices are compared as unsigned, so a negative one would sort behind the others.
bool CompareLocations(const GTreePath& a, const GTreePath& b) {
    const int32_t shorter = a.GetCount() < b.GetCount() ? a.GetCount() : b.GetCount();
    for (int32_t i = 0; i < shorter; ++i)
        if (a[i] != b[i])
            return uint32_t(a[i]) < uint32_t(b[i]);
    return a.GetCount() < b.GetCount();
}

bool CompareLocationsDescending(const GTreePath& a, const GTreePath& b) {
    // Swaps the arguments instead of negating the result: a negation would answer true for equal
    // locations, which std::sort does not allow.
    return CompareLocations(b, a);
}
