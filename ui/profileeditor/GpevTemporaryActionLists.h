#pragma once

#include <cstdint>

class GPathName;

// The files an action list embedded in a profile is edited in while its editor is open. They
// are made new and exclusive (mode 0600, no link followed) in the user's private temporary
// folder, named after "ActionList_XXXXXXX.tmp". Only files this process made are deleted again;
// files of that name a crashed session left behind are swept at start-up. Main thread only.

// Throws (GException) when no file can be made.
void GpevCreateTemporaryActionList(GPathName& created);
// False, deleting nothing, for a path this process did not make (or already deleted).
bool GpevDeleteTemporaryActionList(const GPathName& path);
bool GpevIsTemporaryActionList(const GPathName& path);
// Deletes the plain files of the pattern in the private temporary folder that no open editor
// of this process uses; links and folders stay. Answers how many went.
int32_t GpevSweepTemporaryActionLists();
