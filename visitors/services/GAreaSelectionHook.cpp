/*
 * Defines the virtual destructor through which a hook is destroyed as its derived class.
 */
#include "visitors/services/GAreaSelectionHook.h"

GAreaSelectionHook::~GAreaSelectionHook() = default;
