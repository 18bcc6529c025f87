#pragma once

#include <cstdint>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

class GBuffer;
class GFTTSubsetInfo;

// One code of a reduced character map and its glyph. A code below 0x100 counts as one byte,
// below 0x10000 as two, otherwise as four; ascending codes are thus ordered by length first.
struct GFTTCmapMapping {
    uint32_t code;
    uint32_t glyph;
};
// Ascending codes, each once.
using GFTTCmapMappings = std::vector<GFTTCmapMapping>;

// The 'cmap' table of a subset: every charmap of the face reduced to the codes whose glyphs
// stay, each in the smallest format that holds it; empty when no map keeps a code. The face's
// selected charmap is restored afterwards.
void BuildSubsetCmap(FT_Face face, const GFTTSubsetInfo& info, GBuffer& out);
// One reduced subtable; empty when the map keeps no code.
void BuildCmapSubtable(FT_CharMap charmap, const GFTTSubsetInfo& info, GBuffer& out);
// 0, 2, 4 or 12.
int32_t ChooseCmapFormat(uint32_t language, const GFTTCmapMappings& mappings);
void WriteCmapFormat0(uint32_t language, const GFTTCmapMappings& mappings, GBuffer& out);
// Formats 2 and 4 whose length would not fit 16 bits are written in format 12 instead.
void WriteCmapFormat2(uint32_t language, const GFTTCmapMappings& mappings, GBuffer& out);
void WriteCmapFormat4(uint32_t language, const GFTTCmapMappings& mappings, GBuffer& out);
void WriteCmapFormat12(uint32_t language, const GFTTCmapMappings& mappings, GBuffer& out);
