#pragma once

#include "core/localization/GStringTable.h"

#include <cstdint>

// The pane texts the module registers for "enUS", ordered by id.
const GStringTableBuiltInEntry* GetPaneTexts(int32_t& count);
