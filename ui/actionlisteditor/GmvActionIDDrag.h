#pragma once

#include "core/containers/GTable.h"

#include <cstdint>

class QMimeData;

// Library actions carried through drag and drop: their visitor ids as decimal texts in the
// widget library's string table, under "ostrivo/actionidtable".
constexpr const char* kActionIDTableMimeType = "ostrivo/actionidtable";

// New data for a drag (owned by the caller): the ids in order, each once.
QMimeData* MakeActionIDMimeData(const GTable<int32_t>& ids);

// Empties out, then reads the ids of the data's action-id table, in order. An entry that is not
// a number gives 0. False (with out empty) when the data has no such table or its payload is
// over the drop size limit, no UTF-16 text or holds a line beyond the text reader's limit.
bool ReadActionIDs(const QMimeData& data, GTable<int32_t>& out);

// The entry's text read as a decimal number from its start: leading blanks and a sign are
// allowed, reading stops at the first other character, and 0 comes when no digit comes first.
// A number beyond 32 bits is clamped to the nearest 32-bit value.
int32_t ActionIDFromText(const char16_t* text, int32_t length);
