#pragma once

// The file manager's counted start and end, called by every module that uses it. Only the first
// start registers the module's texts, and only the last end deletes the tools' preference
// object; nested pairs are harmless. Main thread only.
void GfmModuleInit();
void GfmModuleExit();
