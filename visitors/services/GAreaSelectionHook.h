#pragma once

#include "core/memory/GAutoPtr.h"

class GAreaSelectionProvider;

// The host's maker of area-selection providers, installed in the area-selection slot
// (GetAreaSelectionHook).
class GAreaSelectionHook {
public:
    GAreaSelectionHook() = default;
    GAreaSelectionHook(const GAreaSelectionHook&) = delete;
    GAreaSelectionHook& operator=(const GAreaSelectionHook&) = delete;
    virtual ~GAreaSelectionHook();

    // A new provider the caller owns, or a shared one it only borrows (the holder's owner flag
    // tells which).
    virtual GAutoPtr<GAreaSelectionProvider> CreateProvider() = 0;
};
