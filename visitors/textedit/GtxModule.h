#pragma once

#include <cstdint>

// The text-editing module's counted start and stop. The first start starts the edit visitors,
// registers the module's English texts and the creators of its visitors, each in a registration
// of its own; later starts only count. The last stop removes the registrations from the last to
// the first, frees the layout factory and stops the edit visitors. A stop without a start does
// nothing. Main thread only.
bool GtxModuleStart();
void GtxModuleStop();
int32_t GtxGetModuleStartCount();
