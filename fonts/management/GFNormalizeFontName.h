#pragma once

class GBuffer;
class GString;

// The one form in which font names are compared and indexed: lower case, without blanks,
// hyphens, underscores and commas ("Times New Roman,Bold" and "TimesNewRoman-Bold" meet).
void NormalizeFontName(GString& name);
// The bytes read as ASCII text.
void NormalizeFontName(GBuffer& name);
