#pragma once

class GString;

// The 35 PostScript base fonts and the names of the URW designs that stand for them on a stock
// machine (Debian's fonts-urw-base35: "Times-Roman" is "NimbusRoman-Regular", "Helvetica" is
// "NimbusSans-Regular", ...). The font sources index a font of a URW name under its base name
// too, so a lookup of a base name (a standard PDF font among them) finds it.

// Rows of a base name and its URW name; the table ends with a row of null pointers.
extern const char* const BaseFontURWNameTable[][2];

// The base name (as the table writes it) of the font whose name, normalised, is a URW name of
// the table; false for any other name.
bool FindBaseFontNameOfURWName(const GString& normalizedName, GString& baseName);
