#pragma once

// The editor's module initialisation: starts the server libraries linked into the program, once.
// A failure leaves it to be tried again by the next call.
extern "C" bool __ZQ_INITIALIZATION_FUNCTION_VarluneProfileEditor__();

using ModuleInitFunction = bool (*)();

// The server libraries' initialisations in the order they run; count receives their number.
const ModuleInitFunction* ServerModuleInitializations(int& count);
// Calls the functions in order and stops at the first false, which it answers.
bool RunModuleInitializations(const ModuleInitFunction* functions, int count);
