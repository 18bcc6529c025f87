#pragma once

#include <cstdint>

// The counted start and end of the Veriform module: the first start brings up the profile
// editor's model, registers the module's English texts, makes the process-wide preflight-data
// manager, files the profile-compare configurations' factory client for file kind 31 (replacing
// the one filed before) and registers the Veriform document check (2105); only the last end
// removes the check's registration and the manager and ends the profile editor's model (the
// factory client stays with the file manager). A start that cannot bring up the model answers
// false and counts nothing; an end without a start does nothing. Main thread only.
bool GvfModuleInit();
void GvfModuleTerm();
int32_t GvfGetStartCount();

// The same start and end under the names the engine's callers use.
inline bool GvfLibraryStartup() {
    return GvfModuleInit();
}
inline void GvfLibraryShutdown() {
    GvfModuleTerm();
}

// Registers the module's English texts (the first start does).
void RegisterVeriformTexts();
