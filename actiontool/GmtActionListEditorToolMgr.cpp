/*
 * Keeps the process's single manager behind a function-local pointer and tells its observers
 * whenever a tool is added or removed. CreateInstance leaves an existing manager in place, and
 * DeleteInstance clears the pointer, so a manager can be created again afterwards.
 */
#include "actiontool/GmtActionListEditorToolMgr.h"

namespace {

GmtActionListEditorToolMgr*& TheManager() {
    static GmtActionListEditorToolMgr* manager = nullptr;
    return manager;
}

} // namespace

void GmtActionListEditorToolMgr::CreateInstance() {
    if (TheManager() == nullptr)
        TheManager() = new GmtActionListEditorToolMgr();
}

void GmtActionListEditorToolMgr::DeleteInstance() {
    delete TheManager();
    TheManager() = nullptr;
}

GmtActionListEditorToolMgr* GmtActionListEditorToolMgr::Instance() {
    return TheManager();
}

void GmtActionListEditorToolMgr::AddTool(GmtActionListEditorTool* tool) {
    mTools.Append(tool);
    Notify();
}

void GmtActionListEditorToolMgr::RemoveTool(GmtActionListEditorTool* tool) {
    const int32_t index = mTools.IndexOf(tool);
    if (index >= 0)
        mTools.RemoveAt(index);
    Notify();
}
