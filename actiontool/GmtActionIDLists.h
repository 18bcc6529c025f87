#pragma once

#include "core/containers/GTable.h"

#include <cstdint>

class GInStream;
class GOutStream;
class GString;

// The two stored forms of a list of action ids.
//
// Preference text: the ids as decimal numbers joined by "," ("1054,3309"; an empty list is the
// empty text).
//
// ID table text: ASCII lines ended by CR LF,
//   #BEGINTABLE
//   "1054"
//   "3309"
//   #ENDTABLE
//
// Both readers append as they go, so that after a throw the caller keeps the ids read so far,
// and both refuse more than kGmtMaxStoredActionIDs ids: no list the editor builds comes near it,
// and a damaged or hostile store must not take unbounded memory.
constexpr int32_t kGmtMaxStoredActionIDs = 100000;

// Empties out and appends the ids of the text; empty pieces (",1054,,3309,") are dropped.
void ParseActionIDList(const GString& text, GTable<int32_t>& out);
void FormatActionIDList(const GTable<int32_t>& ids, GString& out);

// Empties out and reads ID table text from the stream. A first line other than "#BEGINTABLE"
// leaves out empty. Reading stops at the first thing that is no quoted value; a final
// "#ENDTABLE" line is consumed. Throws GException for too many ids, a value beyond the text
// reader's limit and stream failures.
void ReadActionIDTable(GInStream& input, GTable<int32_t>& out);
void WriteActionIDTable(const GTable<int32_t>& ids, GOutStream& output);
