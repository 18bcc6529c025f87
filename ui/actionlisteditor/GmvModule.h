#pragma once

#include <cstdint>

// The action-list editor's counted start and end, called by the application shell. The first
// start brings up the widget library, the action panes and the profile editor, registers the
// editors' English texts, files the action-list client with the file manager for file kind 5,
// installs the variables overview as the variable engine's way of asking for missing values and
// makes the view manager. The last end closes every editor window without writing anything back
// and ends the modules in the reverse order; the texts and the variable callbacks stay. A start
// whose layers cannot come up answers false and counts nothing; more ends than starts do
// nothing. Main thread only.
bool GmvModuleInit();
void GmvModuleExit();
int32_t GmvGetModuleStartCount();
