#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"

class GOColorSpaceResource;
class GOForm;
class GOPage;

// The rendering module's space gatherer: the colour spaces the colour gatherer finds on a page
// (inside a progress section of weight 0) or a form, at every level, with the group spaces,
// without annotations and whatever the selection. The visitor library's start puts it into the
// rendering module's slot.
void GOVGatherRenderSpaces(GOPage* page, GOForm* form,
                           GTable<GSharedObject<GOColorSpaceResource>>& spaces);
