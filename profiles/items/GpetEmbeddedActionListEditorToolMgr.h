#pragma once

#include "core/containers/GObserverT.h"
#include "core/containers/GSubjectT.h"
#include "core/containers/GTable.h"

#include <cstdint>

class GmtActionListEditorTool;

// The action-list editors open on the entries of one embedded list, one slot per entry, for the
// pane that shows the list: when an editor changes, the pane's observers hear the slot's index
// (-1 when no slot holds that editor) so the edited file can go back into the profile. Editors
// that close leave their slots. The editors are borrowed.
class GpetEmbeddedActionListEditorToolMgr : public GSubjectT<long int>, public GObserverT<> {
public:
    // Empty slots; watches the process-wide list of open editors.
    explicit GpetEmbeddedActionListEditorToolMgr(int32_t slotCount);
    ~GpetEmbeddedActionListEditorToolMgr() override;

    void Changed(GSubjectT<>* subject) override;

    void AddSlot();
    // Lets go of the slot's editor first. An index outside the slots does nothing.
    void RemoveSlot(int32_t index);
    // Null for an empty slot or an index outside the slots.
    GmtActionListEditorTool* GetEditor(int32_t index) const;
    int32_t GetSlotCount() const { return mSlots.GetCount(); }
    void MoveSlotUp(int32_t index);
    void MoveSlotDown(int32_t index);
    // Stops watching the slot's previous editor (unless another slot holds it) and watches the
    // new one. An index outside the slots does nothing.
    void SetEditor(int32_t index, GmtActionListEditorTool* editor);

private:
    GTable<GmtActionListEditorTool*> mSlots;
};
