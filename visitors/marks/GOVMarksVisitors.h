#pragma once

// Hands the creators of the printer's-marks visitors to the visitor library, which creates them
// at their places in its registration lists on its first start. Called once when the program
// starts, before the library's start; the removal undoes it.
void GOVInstallMarksVisitors();
void GOVRemoveMarksVisitors();
