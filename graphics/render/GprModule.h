#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"

#include <cstdint>

class GOColorSpaceResource;
class GOForm;
class GOPage;

// The rendering module's counted start and end. The first start starts the document model and
// the path geometry service (each counted itself) and registers the rasteriser's messages; the
// last end ends the path geometry service and then the model. Main thread only; the counter is
// a plain integer. A start that fails ends again what it started and does not count.
bool GprStartup();
void GprShutdown();
int32_t GprGetStartCount();

// The rasteriser's message texts ("enUS"); the first start registers them.
void GprRegisterMessages();

// The colour spaces a rendering's inks come from: what the colour gatherer finds on a page, or
// on a form (exactly one of the two is given), at every level, with the group spaces, without
// annotations and whatever the selection. The gatherer lives in a later layer, which fills this
// slot when it starts (the visitor library's start).
using GprSpaceGatherer = void (*)(GOPage* page, GOForm* form,
                                  GTable<GSharedObject<GOColorSpaceResource>>& spaces);
void GprSetSpaceGatherer(GprSpaceGatherer gatherer);
GprSpaceGatherer GprGetSpaceGatherer();
// Clears the table and fills it through the slot; an empty slot raises GprSimpleException
// 16003 instead of rendering without the page's spot inks.
void GprGatherSpaces(GOPage* page, GOForm* form,
                     GTable<GSharedObject<GOColorSpaceResource>>& spaces);
