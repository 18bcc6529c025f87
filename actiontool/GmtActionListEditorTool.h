#pragma once

#include "actiontool/GmtVisitorTree.h"
#include "core/containers/GSubjectT.h"
#include "core/containers/GTable.h"
#include "core/containers/GTreePath.h"
#include "core/memory/GAutoPtr.h"
#include "filemanager/GfmtEditorTool.h"
#include "visitors/framework/GOVRunContext.h"

#include <cstdint>
#include <utility>

class GOVTable;
class GOVisitorBase;
class GString;
class GfmFileManagerSet;
class GmAcquiredActionList;
class GmActionList;
class GmtActionListDisplayNode;
class GmtActionListVerifier;

// The model behind one open action-list editor: the working copy of one action list, the tree of
// live actions and groups the editor works on, the checks before the list is accepted, and the
// write-back when it is saved. It enters the process-wide manager when it is made and leaves it
// when it is deleted; its own observers hear of every successful save.
//
// Locations name nodes from the root down: (i) is the top-level node i, (i, j) the j-th node
// inside the group at (i), the empty location the root.
class GmtActionListEditorTool : public GfmtEditorTool, public GSubjectT<> {
public:
    // Operand marks: which part of which operand of the analysed action a select makes up.
    enum : int32_t {
        kMarkBlank = 0,
        kMarkPurpleRound = 1,
        kMarkPurpleBottom = 2,
        kMarkPurple = 3,
        kMarkPurpleTop = 4,
        kMarkGreenRound = 5,
        kMarkGreenBottom = 6,
        kMarkGreen = 7,
        kMarkGreenTop = 8,
        kMarkGreenAllPurpleTop = 9,
        kMarkGreenBottomPurpleAll = 10,
        kMarkGreenBottomPurpleTop = 11,
        kMarkGreenTopPurpleBottom = 12,
    };
    // The picture the tree view shows for a mark; "Blank" for values out of range.
    static const char* MarkPictureName(int32_t mark);

    using LocatedAction = std::pair<GTreePath, GOVisitorBase*>;

    // A tool on a new, empty action list.
    GmtActionListEditorTool();
    // The file at the path of the set's database. Throws GCustomException 2450 when it cannot be
    // acquired.
    GmtActionListEditorTool(GfmFileManagerSet* set, const GPathName& path, bool isNewFile);
    // Takes over the acquired list (owned when the holder owned it). Throws GCustomException 2450
    // when there is none or it is unusable.
    explicit GmtActionListEditorTool(GAutoPtr<GmAcquiredActionList>& acquired);
    ~GmtActionListEditorTool() override;

    GmActionList& GetList() const { return *mList; }
    const GmtVisitorNode& GetRoot() const { return mRoot; }
    GOVRunContext& GetRunContext() { return mRunContext; }

    // --- Queries of the window and the tree view
    // Null when an index is out of range, and for the root.
    GOVisitorBase* GetActionAt(const GTreePath& location) const;
    GmtVisitorNode* GetNodeAt(const GTreePath& location) const;
    // Where an action is appended.
    GTreePath GetEndLocation() const;
    // Whether every group enclosing the existing action is open.
    bool IsLocationExpanded(const GTreePath& location) const;
    void SetGroupExpanded(const GTreePath& location, bool expanded);
    void FillDisplayTree(GmtActionListDisplayNode& root) const;
    // False with the message and the 1-based position, in tree order, of the first action at
    // fault.
    bool ValidateActions(GString& message, int32_t& position) const;
    // The list has groups but was last saved by a program that did not know them.
    bool GroupsMayMismatch() const { return mGroupsMayMismatch; }
    void SetVerifier(GAutoPtr<GmtActionListVerifier>& verifier);
    // True when the installed verifier refuses the list, with its message.
    bool VerifyBeforeAccept(GString& message);

    // --- Save
    // Saves and, on success, tells the observers.
    bool Save() override;
    bool NotifyAfterSave() { return Save(); }
    // Replaces the list's actions and groups by the tree.
    bool WriteTreeToList();

    // --- Editing. Results are the locations of what was inserted, in tree order. Requests come
    // from views that may be a step behind the tree: InsertActions, CopyActions and MoveActions
    // change nothing and answer an empty table when the target is no insertion place, a source
    // names no action, or the target lies inside a source. The other operations take locations
    // of existing nodes, or for an insertion an existing parent and an index up to its child
    // count.
    // The root or a group holds the parent, and the index is at most its child count.
    bool IsInsertionPlace(const GTreePath& location) const;
    // False when the registry knows no action of the id.
    bool InsertNewAction(int32_t visitorID, const GTreePath& location);
    GTable<GTreePath> InsertActions(const GTable<int32_t>& ids, const GTreePath& location);
    GTable<GTreePath> CopyActions(const GTable<GTreePath>& sources, const GTreePath& target);
    GTable<GTreePath> MoveActions(const GTable<GTreePath>& sources, const GTreePath& target);
    GTable<GTreePath> MakeGroup(const GTable<GTreePath>& selection);
    GTable<GTreePath> UngroupSelection(const GTreePath& group);
    void RemoveAction(const GTreePath& location);

    // --- Import, recording and debugging
    // Inserts a copy of another list's node; answers every location below the receiving parent.
    GTable<GTreePath> ImportAction(const GTreePath& location, const GmtVisitorNode& node);
    // Inserts copies of the recorded actions a list can hold (the table stays the caller's).
    GTable<GTreePath> InsertRecordedActions(const GTreePath& location, const GOVTable& recorded);
    // The first action that is not a group; empty when there is none.
    GTreePath GetFirstActionLocation() const;

    // --- Selection-operand marks (a cache of one analysed location)
    int32_t GetOperandMark(const GTreePath& selected, const GTreePath& location);
    void AnalyseOperands(const GTreePath& location);
    void ResetOperandMarks();
    GTable<LocatedAction> CollectActionsBefore() const;
    void MarkOperandSources(const GTable<LocatedAction>& actions, int32_t& position,
                            int32_t startMark, int32_t need);
    void SummariseCollapsedGroups(const GTable<LocatedAction>& actions);

protected:
    // Brings the list up to date before the working copy is written.
    bool PrepareSave() override;

private:
    void BuildFromList();
    void TakeOverList(GmActionList* list);
    int32_t FindMark(const GTreePath& location) const;
    void SetMark(const GTreePath& location, int32_t mark);

    GmActionList* mList;
    bool mGroupsMayMismatch;
    GmtVisitorNode mRoot;
    GAutoPtr<GmtActionListVerifier> mVerifier;
    GOVRunContext mRunContext;
    GTable<std::pair<GTreePath, int32_t>> mOperandMarks;
    // Empty when none is analysed (the root has no marks either).
    GTreePath mAnalysedLocation;
};

// Orders locations as the tree walk meets them: a before b when a comes first, a group before
// its content.
bool CompareLocations(const GTreePath& a, const GTreePath& b);
// True when a comes after b in tree order; sorting with it gives descending tree order.
bool CompareLocationsDescending(const GTreePath& a, const GTreePath& b);
