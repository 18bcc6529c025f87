#pragma once

#include "core/containers/GDict.h"

#include <cstdint>

// The numbering conventions of legacy (version 1 and 2) profiles, whose content is numbered
// settings with text values. Every legacy check has a check number; its switch is the setting of
// that number. By a fixed list of 156 check numbers each check also has an index (its position
// in the list), a severity setting (0 warning, 1 error) and a sign-off setting (1: its findings
// may be signed off). The order of the list is part of the format.

constexpr int32_t kLegacyCheckCount = 156;

// The check number at index 0 to 155; 0 for any other index.
int32_t GetLegacyCheckNumber(int32_t index);
// The index of each legacy check number; made on first use and kept for the life of the
// process. A number outside the list has no entry.
const GDict<int32_t, int32_t>& GetLegacyItemIndexTable();
// 100000 + the check's index; 99999 for a number outside the list.
int32_t GetLegacySignOffSettingID(int32_t check);
// The check's severity setting; 0 for a number outside the list. The checks 31000 to 31003
// share theirs with 30000 to 30003 (30100 to 30103); their sign-off settings stay apart.
int32_t GetLegacySeveritySettingID(int32_t check);
