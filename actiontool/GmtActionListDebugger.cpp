/*
 * Holds the one process-wide pointer to the installed debugger; a debugger that is destroyed while
 * installed clears it.
 */
#include "actiontool/GmtActionListDebugger.h"

namespace {

GmtActionListDebugger* gDebugger = nullptr;

} // namespace

GmtActionListDebugger::~GmtActionListDebugger() {
    if (gDebugger == this)
        gDebugger = nullptr;
}

GmtActionListDebugger* GetActionListDebugger() {
    return gDebugger;
}

void InstallActionListDebugger(GmtActionListDebugger* debugger) {
    gDebugger = debugger;
}
