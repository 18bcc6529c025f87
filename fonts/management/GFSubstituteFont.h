#pragma once

#include "core/text/GString.h"

#include <cstdint>
#include <string>

class GFFont;

// What is known of a font that a document names but does not embed: its family (the name
// without subset tag and style suffix), whether it is bold (a weight of at least 600, or "Bold",
// "Black", "Heavy" or "Semibold" in the name), italic (a non-zero italic angle, or "Italic" or
// "Oblique" in the name), and the descriptor's flags (fixed pitch, serif, symbolic).
struct GFSubstituteRequest {
    GString mFamily;
    bool mBold = false;
    bool mItalic = false;
    bool mFixedPitch = false;
    bool mSerif = false;
    bool mSymbolic = false;
    // The language the font must cover (fontconfig's lang, e.g. "ja" for the Japanese
    // character collection); empty for any.
    std::string mLanguage;
    // The font format fontconfig should prefer ("TrueType", "CFF"); empty for any.
    std::string mFormat;
};

// Fills the request from a font name (subset tag and style suffixes removed: "ABCDEF+Foo-BoldIt"
// gives the family "Foo", bold and italic) and the descriptor's /Flags, /FontWeight (0 when
// absent) and /ItalicAngle.
GFSubstituteRequest GFMakeSubstituteRequest(const GString& fontName, int32_t flags,
                                            double fontWeight, double italicAngle);

// The installed font that fontconfig finds best for the request (family, weight, slant, fixed
// pitch, serif or sans-serif, language, font format), opened as a font program; false when the
// machine offers none the font layer can open. Answers are kept per request for the process's
// lifetime.
bool GFFindSubstituteFont(const GFSubstituteRequest& request, GFFont& out);
