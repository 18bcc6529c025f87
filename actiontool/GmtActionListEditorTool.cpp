#include "actiontool/GmtActionListEditorTool.h"

#include "actiontool/GmtActionListEditorToolMgr.h"

GmtActionListEditorTool::GmtActionListEditorTool() {
    if (GmtActionListEditorToolMgr* manager = GmtActionListEditorToolMgr::Instance())
        manager->AddTool(this);
}

GmtActionListEditorTool::~GmtActionListEditorTool() {
    // Leaving while the subject part still lives: observers of the manager may detach from it.
    if (GmtActionListEditorToolMgr* manager = GmtActionListEditorToolMgr::Instance())
        manager->RemoveTool(this);
}
