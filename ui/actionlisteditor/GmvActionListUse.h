#pragma once

#include "core/containers/GDict.h"

#include <cstdint>

class GString;

// The English explanation of a refused embedded action list, for the use errors 2 to 9 of
// GetActionListUseError; other codes leave the text empty.
void GetActionListUseErrorText(int32_t code, GString& out);

// The position of each legacy check-item id in the fixed order the legacy profile model reads
// its items' settings in; made on first use and kept for the life of the process.
const GDict<int32_t, int32_t>& GetLegacyItemIndexTable();
