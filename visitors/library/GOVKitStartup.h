#pragma once

#include "core/containers/GTable.h"

#include <cstdint>

class GOVisitorRegistration;

// The visitor kit's counted start and end: the engine layers every visitor stands on (the
// foundation, the font layer, the colour library, the PDF layer and the document model, each
// counted itself), the kit's texts and lookup tables, and the prototypes of the select operators,
// select last added and the split of an action list. Every call starts or ends the layers; only
// the first start and the last end do the kit's own work. Main thread only.
//
// A start that answers false, or throws, ends again what it started in that call and does not
// count.
bool GOVKitStartup();
// An end without a start does nothing.
void GOVKitShutdown();
// Starts not yet ended.
int32_t GOVGetKitStartCount();
// The kit's registrations, in creation order; empty while the kit is not started.
const GTable<GOVisitorRegistration*>& GOVGetKitRegistrations();

// The layers the kit starts, in their order.
enum GOVKitStartStep : int32_t {
    kKitStepFoundation = 1,
    kKitStepFontLayer,
    kKitStepColorLibrary,
    kKitStepPDFLayer,
    kKitStepModel,
    kKitStepCount = kKitStepModel
};

// For tests of failed starts: called before each step above with its number; answering false
// makes that layer answer false, as one that cannot start does. Null removes the hook.
using GOVKitStartHook = bool (*)(int32_t step);
void SetKitStartHook(GOVKitStartHook hook);
