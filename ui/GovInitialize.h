#pragma once

#include <cstdint>

// The counted start and end of the shared-widgets module (font picker, ICC-profile popup,
// colour-management panes). The first start brings up the visitor kit and the widget library and
// registers the module's English texts; the last end ends the widget library, then the kit. A
// start that cannot bring up what it stands on answers false, ends what it started and counts
// nothing.
bool GovInitialize();
// An end without a matching start does nothing.
void GovTerminate();
// Starts not yet ended.
int32_t GovGetStartCount();
