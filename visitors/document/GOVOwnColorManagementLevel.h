#pragma once

#include "core/containers/GTable.h"

class GOVisitorBase;

// The run entries that give the actions placed between them a colour-management level of their
// own in which colour management is off for objects and images alike, so that what they render
// is converted plainly, whatever the settings of the run: a push of both settings stacks and a
// settings change with both modes set to off, and afterwards the pop of that level. The colour
// family's actions are made through the registry; in a program without that family no action
// can have changed the colour settings, and nothing is appended.
void GOVAppendOwnColorManagementLevel(GTable<GOVisitorBase*>& runList);
void GOVAppendEndOfOwnColorManagementLevel(GTable<GOVisitorBase*>& runList);
