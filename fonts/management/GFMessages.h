#pragma once

// Registers the English texts of the font message table, ids 700000 to 700625 (font and CMap
// access, subsetting, CFF structure and charstrings, TrueType tables, Type 1 conversion).
// Called once by the font layer's start; later calls add nothing new.
void RegisterFontMessages();
