#pragma once

#include <cstdint>

class GBin2TextStream;
class GBuffer;
class GString;
template <typename T>
class GTable;

// The string-table text that drags carry ("ostrivo/filetable", "ostrivo/actionidtable"):
// UTF-16LE after the mark FF FE, lines ended by CR LF,
//   #BEGINTABLE
//   "first entry"
//   "second entry"
//   #ENDTABLE
// Inside the quotes a tab is \t, a CR \r, an LF \n, a double quote \" and a backslash \\. CR and
// LF are escaped apart so that every entry, a path included, reads back exactly as it was
// written; "\n" alone on reading is an LF, which is also how the line break of older writers
// (a CR LF pair written as "\n") reads back in line-end-normalised text.

// The table as UTF-16 bytes in the host's order, the byte-order mark first.
GBuffer WriteStringTableBytes(const GTable<GString>& table);
// The same bytes as a core text in the UTF-16 encoding (the mark is its first character).
void WriteStringTable(const GTable<GString>& table, GString& out);

// Empties the table and reads one string table. A first word other than "#BEGINTABLE" leaves it
// empty; the entries end at the first line that is not a closed quoted string (a blank line, the
// "#ENDTABLE" line, an entry without its closing quote); text after an entry's closing quote is
// skipped. Throws the reader's GException for a line beyond its length limit.
void ReadStringTable(GBin2TextStream& reader, GTable<GString>& table);
