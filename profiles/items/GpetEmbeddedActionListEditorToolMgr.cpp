#include "profiles/items/GpetEmbeddedActionListEditorToolMgr.h"

#include "actiontool/GmtActionListEditorTool.h"
#include "actiontool/GmtActionListEditorToolMgr.h"

namespace {

GSubjectT<>* SubjectOf(GmtActionListEditorTool* editor) {
    return editor;
}

} // namespace

GpetEmbeddedActionListEditorToolMgr::GpetEmbeddedActionListEditorToolMgr(int32_t slotCount) {
    for (int32_t i = 0; i < slotCount; ++i)
        mSlots.Append(nullptr);
    if (GmtActionListEditorToolMgr* manager = GmtActionListEditorToolMgr::Instance())
        manager->Attach(this, 0);
}

GpetEmbeddedActionListEditorToolMgr::~GpetEmbeddedActionListEditorToolMgr() {
    for (int32_t i = 0; i < mSlots.GetCount(); ++i)
        SetEditor(i, nullptr);
    if (GmtActionListEditorToolMgr* manager = GmtActionListEditorToolMgr::Instance())
        manager->Detach(this);
}

void GpetEmbeddedActionListEditorToolMgr::Changed(GSubjectT<>* subject) {
    GmtActionListEditorToolMgr* manager = GmtActionListEditorToolMgr::Instance();
    if (manager && subject == manager) {
        const GTable<GmtActionListEditorTool*>& open = manager->GetTools();
        for (int32_t i = 0; i < mSlots.GetCount(); ++i)
            if (mSlots[i] && open.IndexOf(mSlots[i]) < 0)
                SetEditor(i, nullptr);
        return;
    }
    long int slot = -1;
    for (int32_t i = mSlots.GetCount() - 1; i >= 0; --i) {
        if (mSlots[i] && SubjectOf(mSlots[i]) == subject) {
            slot = i;
            break;
        }
    }
    Notify(0, slot);
}

void GpetEmbeddedActionListEditorToolMgr::AddSlot() {
    mSlots.Append(nullptr);
}

void GpetEmbeddedActionListEditorToolMgr::RemoveSlot(int32_t index) {
    if (index < 0 || index >= mSlots.GetCount())
        return;
    SetEditor(index, nullptr);
    mSlots.RemoveAt(index);
}

GmtActionListEditorTool* GpetEmbeddedActionListEditorToolMgr::GetEditor(int32_t index) const {
    if (index < 0 || index >= mSlots.GetCount())
        return nullptr;
    return mSlots[index];
}

void GpetEmbeddedActionListEditorToolMgr::MoveSlotUp(int32_t index) {
    if (index < 1 || index >= mSlots.GetCount())
        return;
    GmtActionListEditorTool* editor = mSlots[index];
    mSlots[index] = mSlots[index - 1];
    mSlots[index - 1] = editor;
}

void GpetEmbeddedActionListEditorToolMgr::MoveSlotDown(int32_t index) {
    if (index < 0 || index + 1 >= mSlots.GetCount())
        return;
    MoveSlotUp(index + 1);
}

void GpetEmbeddedActionListEditorToolMgr::SetEditor(int32_t index,
                                                    GmtActionListEditorTool* editor) {
    if (index < 0 || index >= mSlots.GetCount())
        return;
    GmtActionListEditorTool* previous = mSlots[index];
    mSlots[index] = editor;
    // One editor in two slots is watched once: it stays watched while a slot still holds it.
    if (previous && previous != editor && mSlots.IndexOf(previous) < 0)
        SubjectOf(previous)->Detach(this);
    if (editor)
        SubjectOf(editor)->Attach(this, 0);
}
