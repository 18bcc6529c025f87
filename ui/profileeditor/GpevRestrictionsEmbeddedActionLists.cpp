/*
 * Lets existing restrictions be edited through temporary files. EditRestriction writes the list to
 * a file and opens an editor on it, and each save reported by the editor manager reads that file
 * back into the profile. Slot i of mEditors belongs to the restriction mIds[i], so both must grow
 * and shrink together as restrictions are added and removed. The temporary files stay until the
 * object is destroyed, because later saves read them again.
 */
#include "ui/profileeditor/GpevRestrictionsEmbeddedActionLists.h"

#include "actiontool/GmtActionListEditorTool.h"
#include "core/memory/GAutoPtr.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "profiles/GmActionList.h"
#include "profiles/items/GpetEmbeddedActionListsTool.h"
#include "profiles/items/GpetProfileEditorTool.h"
#include "ui/actionlisteditor/GmtActionListEditorViewMgr.h"
#include "ui/profileeditor/GpevEmbeddedActionListFiles.h"
#include "ui/profileeditor/GpevRestrictionEmbeddedActionListVerifier.h"
#include "ui/profileeditor/GpevTemporaryActionLists.h"

namespace {

constexpr int32_t kRestrictingLists = 2;

int32_t SlotCount(GpetRestrictionsTool& restrictions) {
    GTable<int32_t> ids;
    restrictions.GetAllIds(ids);
    return ids.GetCount();
}

} // namespace

// mEditors is sized from mRestrictions, so the reference has to be declared before it. Attaching
// comes last, when the slots and mIds already match.
GpevRestrictionsEmbeddedActionLists::GpevRestrictionsEmbeddedActionLists(
    GpetProfileEditorTool& tool)
    : mRestrictions(*tool.GetRestrictionsTool()),
      mLists(*tool.GetEmbeddedActionListsTool(kRestrictingLists)),
      mEditors(SlotCount(mRestrictions)) {
    mRestrictions.GetAllIds(mIds);
    mRestrictions.Attach(this, 0);
    mEditors.Attach(this, 0);
}

GpevRestrictionsEmbeddedActionLists::~GpevRestrictionsEmbeddedActionLists() {
    // Both subjects are detached before the editors are closed, so closing them cannot call back
    // into this object. The files go last, after the editors that use them.
    mEditors.Detach(this);
    mRestrictions.Detach(this);
    CloseEmbeddedActionListEditors(mEditors);
    for (int32_t i = 0; i < mTemporaryFiles.GetCount(); ++i)
        GpevDeleteTemporaryActionList(mTemporaryFiles[i]);
}

void GpevRestrictionsEmbeddedActionLists::EditRestriction(int32_t restriction) {
    const int32_t slot = mIds.IndexOf(restriction);
    GmtActionListEditorViewMgr* views = GmtActionListEditorViewMgr::Instance();
    if (slot < 0 || !views)
        return;
    // A second request for the same restriction brings its open editor forward. A new file here
    // would leave two editors competing for one slot.
    if (GmtActionListEditorTool* open = mEditors.GetEditor(slot)) {
        views->OpenEditor(open->GetPathName());
        return;
    }
    int32_t index = -1;
    try {
        index = mRestrictions.GetActionListIndex(restriction);
    } catch (const GException&) {
        return;
    }
    GPathName path;
    // A restriction without a list gets a new one to fill in, rather than an empty file the
    // editor could only refuse.
    const bool made = index < 0 ? CreateUntitledActionListFile(path)
                                : ExportEmbeddedActionListToTemporaryFile(mLists, index, path);
    if (!made)
        return;
    views->OpenEditor(path);
    GmtActionListEditorTool* editor = FindActionListEditorTool(path);
    if (!editor) {
        // The path is not yet in mTemporaryFiles, so the destructor would not delete this file.
        GpevDeleteTemporaryActionList(path);
        return;
    }
    // The verifier is given the restriction's id so that saving under the unchanged name is not
    // refused as a duplicate.
    GAutoPtr<GmtActionListVerifier> verifier(
        new GpevRestrictionEmbeddedActionListVerifier(mRestrictions, restriction));
    editor->SetVerifier(verifier);
    mEditors.SetEditor(slot, editor);
    mTemporaryFiles.Append(path);
}

void GpevRestrictionsEmbeddedActionLists::EditorSaved(long int slot) {
    // The range is checked on the long value, before it is narrowed to 32 bits for the lookups.
    if (slot < 0 || slot >= mIds.GetCount())
        return;
    const int32_t restriction = mIds[int32_t(slot)];
    GmtActionListEditorTool* editor = mEditors.GetEditor(int32_t(slot));
    if (!editor)
        return;
    try {
        // The index is asked for at each save, not kept from the opening, since the lists may have
        // changed in between. A negative index means the restriction has no list yet.
        const int32_t index = mRestrictions.GetActionListIndex(restriction);
        GString name;
        editor->GetList().GetName(name);
        if (index < 0) {
            // The list made for a restriction that had none becomes its list.
            mRestrictions.SetActionList(restriction, editor->GetPathName(), false);
        } else if (!ReplaceEmbeddedActionListFromFile(mLists, index, editor->GetPathName())) {
            // When the list could not be replaced the name stays too, so a restriction does not
            // take the name of a list it did not get.
            return;
        }
        if (!(mRestrictions.GetName(restriction) == name))
            mRestrictions.Rename(restriction, name);
    } catch (const GException&) {
        // The restriction went meanwhile; the list has nowhere to go.
    }
}

void GpevRestrictionsEmbeddedActionLists::Update(GSubjectT<long int>*, int32_t,
                                                 const long int& slot) {
    EditorSaved(slot);
}

void GpevRestrictionsEmbeddedActionLists::Update(GSubjectT<GpetRestrictionsToolNotification>*,
                                                 int32_t,
                                                 const GpetRestrictionsToolNotification& note) {
    switch (note.mKind) {
    case GpetRestrictionsTool::kAdded:
        // The new slot and the new id both go to the end, which keeps their positions equal.
        mEditors.AddSlot();
        mIds.Append(note.mFirstID);
        break;
    case GpetRestrictionsTool::kRemoved: {
        const int32_t slot = mIds.IndexOf(note.mFirstID);
        if (slot < 0)
            break;
        // The editor is closed while its slot can still be found. Afterwards slot and id go
        // together: removing 7 from {4, 7, 9} leaves {4, 9}, and slot 1 then belongs to 9.
        if (GmtActionListEditorTool* editor = mEditors.GetEditor(slot)) {
            if (GmtActionListEditorViewMgr* views = GmtActionListEditorViewMgr::Instance())
                views->CloseEditor(editor->GetPathName());
        }
        mEditors.RemoveSlot(slot);
        mIds.RemoveAt(slot);
        break;
    }
    default:
        break;
    }
}
