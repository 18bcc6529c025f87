#pragma once

#include <cstdint>

// The colour library's counted start and end. Every layer that converts colours calls the pair
// from its own start and end, on the main thread; only the first start and the last end do the
// work. The first start makes the process-wide ICC profile cache, starts the colour engine with
// the platform's colour manipulation, registers the library's texts and, when the ICC resource
// folder holds GCColorManipulation::kXYZProfileFileName with an XYZ profile in it, makes that the
// XYZ profile of the colour manipulation.
//
// A start that fails undoes what it did and does not count.
bool GCColorLibraryStartup();
// More ends than starts leave the count at 0.
void GCColorLibraryShutdown();
// Starts not yet ended.
int32_t GCGetColorLibraryStartCount();

// The library's texts: the registered output conditions, then the engine's failure texts.
void GCColorLibraryMessageTables();
