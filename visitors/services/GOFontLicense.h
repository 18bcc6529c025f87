#pragma once

#include <cstdint>

class GOFontResource;

// The embedding permissions of a font from its program's OS/2 fsType word: whether embedding,
// subsetting, converting to outlines and previewing and printing are allowed. Everything is
// allowed for a font without a program or without a readable fsType. The bits deny bit by bit
// and add up: 0x2 (restricted) everything; 0x4 (preview and print) subsetting and outlining of
// an embedded font; 0x100 (no subsetting) subsetting, and for a subset also outlining and
// previewing; 0x200 (bitmaps only) embedding and subsetting, and for an embedded font also
// outlining and previewing. An editable bit 0x8 clears 0x2 and 0x4; 0x4 clears 0x2.
void EvaluateFontLicense(GOFontResource& font, bool& embed, bool& subset, bool& outline,
                         bool& previewAndPrint);

// The same from a known fsType word and the font's embedding state.
void EvaluateFontLicenseBits(int32_t fsType, bool embedded, bool isSubset, bool& embed,
                             bool& subset, bool& outline, bool& previewAndPrint);
