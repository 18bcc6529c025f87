#pragma once

#include <cstdint>

// The action tool module's counted start and end, called by every module that builds on it. The
// first start brings up the layers beneath (the file manager, the profile model, the visitor
// library, the report library, each counted itself), files the action-list client with the file
// manager for file kind 5 (replacing the one filed before), registers the module's English texts
// and makes the action-list editor tool manager; the last end undoes that in the reverse order
// (the client stays with the file manager). Main thread only.
//
// A start that answers false, or throws, ends again what it started in that call and does not
// count.
bool GmtModuleInit();
// An end without a start does nothing.
void GmtModuleTerm();
// Starts not yet ended.
int32_t GmtGetModuleStartCount();
