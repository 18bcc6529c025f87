#pragma once

#include <cstdint>

class GBuffer;
template <typename T>
class GTable;

// The blend-kernel code of a blend-mode list: the code of the first name known ("Compatible"
// and "Normal" 0, "Multiply" 1 ... "Luminosity" 15), or 0 when no name of the list is known.
int32_t GprBlendModeCode(const GTable<GBuffer>& names);
