#pragma once

#include "core/containers/GObserverT.h"
#include "core/containers/GSubjectT.h"
#include "core/memory/GAutoPtr.h"
#include "core/text/GString.h"
#include "filemanager/GfmtEditorTool.h"

#include <cstdint>

class GvVariableSet;
class GvVariableSetChecker;

// What stands behind the variable-set editor window: the working copy of one variable-set file
// (through the file-manager editor tool), the checker of its set, and whether the user may edit.
// A locked set is read-only until the user gave its password and the window calls SetEditable.
// Every variable whose definition changes is given the source version the checkers of its type
// understand, so that it is saved in a form this program reads back. Its own notifications
// (GSubjectT<>) carry a code: 0 just before the set is written, 1 when the editable flag
// changed.
class GvVariableSetEditorTool : public GfmtEditorTool,
                                public GSubjectT<>,
                                public GObserverT<GString, bool> {
public:
    enum Notification : int32_t { kAboutToSave = 0, kEditableChanged = 1 };

    // Acquires the file of the set's database (errors of GfmtEditorTool pass on).
    GvVariableSetEditorTool(GfmFileManagerSet* set, const GPathName& path, bool isNewFile);
    // Takes over a variable-set working copy that belongs to no set.
    explicit GvVariableSetEditorTool(GAutoPtr<GfmAcquiredFile>& acquired);
    ~GvVariableSetEditorTool() override;

    GvVariableSet& GetVariableSet() const;
    GvVariableSetChecker& GetChecker() const { return *mChecker; }
    bool IsEditable() const { return mEditable; }
    // Notifies 1 only when the flag changes.
    void SetEditable(bool editable);
    // Notifies 0 and lets the save go on.
    bool PrepareSave() override;

    // A variable's definition changed: its source version follows what its type supports.
    void Update(GSubjectT<GString, bool>* subject, int32_t code, const GString& name,
                const bool& replaced) override;

private:
    void Start();

    GvVariableSet* mSet;
    GAutoPtr<GvVariableSetChecker> mChecker;
    bool mEditable;
};

// Whether a set without a password may be exported without a warning, kept in the preferences
// (group "ControlPanelDialogStates", key "AllowedToExportVariableSetWithoutPassword"): 2 allow
// ("true"), 0 refuse ("false"), 1 ask (anything else, or nothing stored).
int32_t GetExportWithoutPasswordPolicy();
// Stores "true" for 2, "false" for 0, "ask" otherwise at the user level and announces it with
// the plain notification 105.
void SetExportWithoutPasswordPolicy(int32_t answer);
