#pragma once

#include "core/containers/GTable.h"

#include <cstdint>

class GOVisitorRegistration;

// The visitor library's counted start and end: its prerequisites (the visitor kit, the rendering
// core, the edit visitors, the path-geometry support and the barcode format table, each counted
// itself), then on the first start the visitors' texts, the support hooks and the prototype of
// every registered visitor id. Every call starts or ends the prerequisites; only the first start
// and the last end do the library's own work. The texts stay after the last end. Main thread
// only.
//
// A start that answers false, or throws, ends again what it started in that call and does not
// count.
bool GOVLibraryStartup();
// An end without a start does nothing.
void GOVLibraryShutdown();
int32_t GOVGetLibraryStartCount();
// The library's registrations, in creation order; empty while the library is not started.
const GTable<GOVisitorRegistration*>& GOVGetLibraryRegistrations();

// The basic editing visitors, which the library and the editor's own start both need; counted on
// their own. They start and end the visitor kit.
bool GOVEditVisitorsStartup();
void GOVEditVisitorsShutdown();
int32_t GOVGetEditVisitorsStartCount();
const GTable<GOVisitorRegistration*>& GOVGetEditVisitorsRegistrations();

// The prerequisites the library starts, in their order.
enum GOVLibraryStartStep : int32_t {
    kLibraryStepKit = 1,
    kLibraryStepRenderingCore,
    kLibraryStepEditVisitors,
    kLibraryStepPathGeometry,
    kLibraryStepBarcodeTable,
    kLibraryStepCount = kLibraryStepBarcodeTable
};

// For tests of failed starts: called before each step above with its number; answering false
// makes that prerequisite answer false, as one that cannot start does. Null removes the hook.
using GOVLibraryStartHook = bool (*)(int32_t step);
void SetVisitorLibraryStartHook(GOVLibraryStartHook hook);
