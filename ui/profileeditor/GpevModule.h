#pragma once

#include <cstdint>

// The profile editor's counted start and end. The first start brings up the profile model (with
// the action tool beneath it), the file-manager views, the variable views and the action
// panes, files the profile client with the file manager for file kind 2 and registers the
// editor's texts; the last end closes every editor window without writing anything back and
// undoes the rest in the reverse order. A start whose layers cannot come up answers false and
// counts nothing; more ends than starts do nothing. Main thread only.
bool GpevModuleInit();
void GpevModuleExit();
// Starts not yet ended.
int32_t GpevGetModuleStartCount();
