#pragma once

#include <cstdint>

// The variable editor views' counted start and end. Only the first start brings up the variables
// engine and the file-manager views, files the variable-set client, registers the views' texts,
// the checkers and the constant plug-in; only the last end undoes it. Main thread only.
bool GvvModuleInit();
void GvvModuleExit();
// Registers the views' texts alone, as the start does: for the binding widgets where the module
// is not started. A text registered before keeps its first wording.
void GvvRegisterTexts();
// The number of texts the start registers.
int32_t GvvTextCount();
