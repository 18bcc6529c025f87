#pragma once

#include "core/text/GBuffer.h"
#include "fonts/formats/GFCIDFontReader.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>

// What FreeType does not tell about a Type 1 or CID-keyed Type 1 program, read from the program
// itself: the RunInt entries of its Private dictionaries, for a plain font the font dictionary's
// StrokeWidth and whole FontMatrix, and for a CIDFont the Private values of its font dictionaries.
struct GFType1ProgramFacts {
    // A Private dictionary names another RunInt procedure than "CCRun".
    bool mForeignRunInt = false;
    // Plain fonts only: the font dictionary's own entries (the clear text's last definition at
    // the dictionary's level), as the program writes them; FreeType keeps no StrokeWidth and
    // drops the fractions of the matrix's translation.
    bool mHasStrokeWidth = false;
    double mStrokeWidth = 0;
    bool mHasFontMatrix = false;
    double mFontMatrix[6] = {0.001, 0, 0, 0.001, 0, 0};
    // CIDFonts only: the count of font dictionaries and the first one's Private values.
    int32_t mFontDictCount = 0;
    GFType1PrivateValues mFirstPrivate;
};

// Dictionary text (a decrypted Private dictionary): true when a /RunInt entry's value is a
// non-empty name other than CCRun.
bool GFHasForeignRunInt(const uint8_t* text, int64_t n);
// Whether the scans look for a key's first byte with memchr (on) or byte by byte (off), as a
// reference for tests; the same findings either way.
void GFSetType1KeysByFirstByte(bool on);
// A RunInt value as a CIDFont's font dictionary states it.
bool GFIsForeignRunInt(const std::string& name);

// Reads the program of an open Type 1 ("type1") or CIDFont ("t1cid") face: PFB segment headers
// are undone, the eexec section of a plain font is decrypted, a CIDFont's FDArray is read. What
// cannot be read counts as absent.
GFType1ProgramFacts GFReadType1ProgramFacts(FT_Face face, bool cidKeyed);
// The same over a program's bytes (binary or hexadecimal eexec section, no PFB headers).
GFType1ProgramFacts GFReadType1ProgramFacts(const GBuffer& program, bool cidKeyed);
// GFReadType1ProgramFacts(...).mForeignRunInt, read alone: a plain font's dictionary facts are
// not read.
bool GFReadType1ForeignRunInt(FT_Face face, bool cidKeyed);
// Whether GFReadType1ForeignRunInt reads the RunInt entries alone (on, the default) or all the
// facts (off), as a reference for tests; the same answer either way.
void GFSetType1RunIntReadAlone(bool on);
