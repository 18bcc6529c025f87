#pragma once

#include "core/containers/GSubjectT.h"
#include "core/containers/GTreePath.h"
#include "core/memory/GAutoPtr.h"

class GOVisitorBase;
class GmtActionListEditorTool;

// What an editor asks of an action-list debugger that a host process installs. The debugger
// tells its observers whenever its state changes (a step, a run, a reset, the end of a session).
class GmtActionListDebugger : public GSubjectT<> {
public:
    ~GmtActionListDebugger() override;

    virtual bool IsAvailable() const = 0;
    virtual bool IsActive() const = 0;
    virtual bool CanStep() const = 0;
    virtual void Step() = 0;
    virtual bool CanRun() const = 0;
    virtual void Run() = 0;
    virtual bool CanReset() const = 0;
    virtual void Reset() = 0;
    virtual void SetBreakpoints(const GTable<GTreePath>& breakpoints) = 0;
    // Without duplicates.
    virtual GTable<GTreePath> GetBreakpoints() const = 0;
    // Null ends the session on the current list.
    virtual void SetActionList(GmtActionListEditorTool* tool) = 0;
    virtual void ReplaceAction(const GTreePath& location, GAutoPtr<GOVisitorBase>& action) = 0;
    // The action to execute next; empty when there is none.
    virtual GTreePath GetCurrentLocation() const = 0;
    virtual void SetRunOnAllPages(bool allPages) = 0;
};

// The process-wide debugger, or null; this program installs none, so editors offer no debugging.
GmtActionListDebugger* GetActionListDebugger();
// A host installs its debugger (null removes it); the caller keeps the ownership.
void InstallActionListDebugger(GmtActionListDebugger* debugger);
