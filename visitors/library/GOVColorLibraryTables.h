#pragma once

#include <cstdint>

// The colour library tables of the colour visitors: the process-wide list of colour libraries,
// loaded from the colour-library folder by the first start. Counted like the kit that starts
// them; main thread only.
void GOVColorLibraryTablesStartup();
// An end without a start does nothing.
void GOVColorLibraryTablesShutdown();
// Starts not yet ended.
int32_t GOVGetColorLibraryTablesStartCount();
