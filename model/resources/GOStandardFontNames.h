#pragma once

#include "core/containers/GTable.h"

class GString;

// The 14 standard PDF fonts and the names under which their designs are found among installed
// and embedded fonts. Names are compared after NormalizeFontName.

// Rows of a standard name followed by its aliases, each row ended by a null pointer, the table
// by a row whose first pointer is null.
extern const char* const StandardFontAliasTable[][12];

// Empties the list, then fills it with the aliases of the standard font the name denotes, in
// table order; nothing for another name or one that cannot be written in ASCII.
void GetStandardFontAliases(const GString& name, GTable<GString>& aliases);
// Whether the name is one of the 14 (an alias is not).
bool IsStandardFontName(const GString& name);
