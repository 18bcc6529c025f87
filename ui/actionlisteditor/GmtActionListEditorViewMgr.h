#pragma once

#include "core/memory/GNonCopyable.h"

class GPathName;

// What the profile editor needs of the action-list editors: open an editor on a list file (the
// file of an embedded list included) and close it again without writing anything back. The
// action-list editor's module installs the one process-wide manager.
class GmtActionListEditorViewMgr : public GNonCopyable {
public:
    // Null before the module starts and after it ends.
    static GmtActionListEditorViewMgr* Instance();
    // Deletes the manager installed before.
    static void SetInstance(GmtActionListEditorViewMgr* manager);

    virtual void OpenEditor(const GPathName& path) = 0;
    // Nothing when no editor is open on the path.
    virtual void CloseEditor(const GPathName& path) = 0;
    virtual ~GmtActionListEditorViewMgr();
};
