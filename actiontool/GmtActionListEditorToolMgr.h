#pragma once

#include "core/containers/GSubjectT.h"
#include "core/containers/GTable.h"

class GmtActionListEditorTool;

// The action-list editors open at the moment: every editor tool enters itself when it is made and
// leaves when it is deleted, and the observers hear of every change. One manager per process,
// made when the action tool module starts; it never owns the tools.
class GmtActionListEditorToolMgr : public GSubjectT<> {
public:
    static void CreateInstance();
    static void DeleteInstance();
    // Null before the module starts and after it ends.
    static GmtActionListEditorToolMgr* Instance();

    const GTable<GmtActionListEditorTool*>& GetTools() const { return mTools; }
    // A tool added twice is listed twice.
    void AddTool(GmtActionListEditorTool* tool);
    // Removes the first entry of the tool; the observers are told also when it was not listed.
    void RemoveTool(GmtActionListEditorTool* tool);

private:
    GmtActionListEditorToolMgr() = default;

    GTable<GmtActionListEditorTool*> mTools;
};
