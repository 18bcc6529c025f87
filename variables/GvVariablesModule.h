#pragma once

#include <cstdint>

// The variables module's counted start and end, called by every module that uses variables.
// Only the first start does the work: the foundation, the PDF layer, the file manager and the
// XML preset layer beneath; the environment and operator registries with their built-in
// prototypes; the applied variable set; the variable-set client of the file manager (file type
// 42); the generic checker; the module's texts. Only the end that balances the first start
// undoes it, in reverse. A start whose layers beneath fail answers false, undoes what it did and
// does not count. Main thread only.
bool StartVariablesModule();
void EndVariablesModule();
int32_t GetVariablesModuleCount();

// The XML preset layer's counted start and end: a use of the file manager and the preset texts
// (4500010, 4500011, 4500013).
void StartXmlPresetModule();
void EndXmlPresetModule();
int32_t GetXmlPresetModuleCount();
