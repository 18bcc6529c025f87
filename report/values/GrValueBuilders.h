#pragma once

#include "core/containers/GTable.h"

#include <cstdint>

class GLocalizedMessage;
class GrValueTable;

// Report values of lists that visitors quote in a finding. Each answers a new table, not yet
// held by anyone: the caller hands it to the report database (or holds it) at once.

// One number per integer, in order.
GrValueTable* MakeNumberTableValue(const GTable<int32_t>& numbers);
// One table of numbers per inner table, in order.
GrValueTable* MakeNumberTablesValue(const GTable<GTable<int32_t>>& tables);
// Per message its id, shown in the reader's language, when the message is exactly the text of
// that id in the current language; otherwise the message's text as it reads now.
GrValueTable* MakeMessageTableValue(const GTable<GLocalizedMessage>& messages);
