#pragma once

#include "core/containers/GDict.h"
#include "core/text/GString.h"

// One dictionary-text block held in a string, as the colour libraries of the visitors keep their
// colours inside a setting.

// Empties dict and reads one block from the start of the text; false for a malformed block (the
// entries read before the fault stay). A token longer than the text reader's limit throws.
bool ReadDictionaryFromString(const GString& text, GDict<GString, GString>& dict);
// "#BEGINDICT", one line of the escaped, quoted key and value per entry in slot order,
// "#ENDDICT", every line ended by CR LF.
void WriteDictionaryToString(const GDict<GString, GString>& dict, GString& out);
