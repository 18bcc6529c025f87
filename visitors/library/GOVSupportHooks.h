#pragma once

// The nine support hooks as the visitor library's counted start and end handle them. The first
// start installs the built-in object of every hook before any visitor can run, so that callers
// never meet an empty slot: barcode, computer vision, add bleed around contour, check bleed
// around contour, check bleed, contour, find areas of interest, find image, trace image. The last
// end empties the slots in the reverse order, deleting what is installed, a host's own objects
// included.
void GOVInstallSupportHooks();
void GOVRemoveSupportHooks();
