#pragma once

#include "core/text/GBuffer.h"

#include <cstdint>

// The setting keys and name texts of the ten annotation flags, bit 1 ("Invisible") to bit 512
// ("LockedContents"), as the flag checks, selections and fixes and their panes share them.

// The key of the flag bit; an empty key for a value that is no single known flag.
GBuffer GetAnnotFlagKey(int32_t flag);
// The text id of the flag's name; the "UnknownFlag" text for a value that is no known flag.
int32_t GetAnnotFlagTextID(int32_t flag);
