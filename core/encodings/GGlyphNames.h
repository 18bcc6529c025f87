#pragma once

#include <cstdint>

class GBuffer;
class GShortString;
template <typename T>
class GTable;

// The glyph-name knowledge of the encodings: the glyph names of each UTF-16 unit (preferred
// first), the unit of each name, and units that may stand in for others. Enabled at start-up,
// built by the first lookup (once, also when threads race), read-only afterwards, released at
// the end.
void BuildGlyphNameTables();
void ReleaseGlyphNameTables();

// "a" followed by a decimal number that reads back unchanged: the ZapfDingbats glyph names.
bool IsNumberedDingbatName(const GBuffer& name);

// The code of a ligature name such as f_f_i: the unit of the name without its underscores, or
// else the units of its pieces in order; empty when that fails or the name has no underscore.
void LigatureNameToCode(const GBuffer& name, GShortString& code);

// Lookups behind the UTF-16 encoding's glyph-name operations; all answer nothing before the
// tables are built.
bool GlyphNameToUnit(const GBuffer& name, char16_t& unit);
void UnitToGlyphNames(char16_t unit, GTable<GBuffer>& names);
bool UnitToFirstGlyphName(char16_t unit, GBuffer& name);
bool CompatibilityUnit(char16_t unit, char16_t& substitute);
