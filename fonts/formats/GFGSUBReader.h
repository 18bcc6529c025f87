#pragma once

#include "core/containers/GDict.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>

// Readers of the OpenType 'GSUB' structures that the vertical forms need. Each parser reads
// big-endian values between its start and the end of the whole table, and throws a GFException
// ("Error while parsing TrueType table") on a read past that end.
class TTTableParser {
public:
    TTTableParser(const uint8_t* start, const uint8_t* end);
    virtual ~TTTableParser();
    TTTableParser(const TTTableParser&) = delete;
    TTTableParser& operator=(const TTTableParser&) = delete;

    uint16_t ReadUInt16();
    uint32_t ReadUInt32();
    // Moves the cursor to an offset from the start of the structure.
    void Seek(uint32_t offset);
    const uint8_t* Start() const { return mStart; }
    const uint8_t* End() const { return mEnd; }
    // The address offset bytes after the start; throws when it lies beyond the end.
    const uint8_t* At(uint32_t offset) const;

private:
    const uint8_t* mStart;
    const uint8_t* mEnd;
    const uint8_t* mCursor;
};

// Records every single substitution of the font's 'vrt2' feature, or else of its 'vert'
// feature, in the map (glyph -> vertical form). A damaged table keeps what was recorded before
// the damage; a font without the table leaves the map alone.
void ReadVerticalSubstitutions(FT_Face face, GDict<int32_t, int32_t>& map);
// The same over table bytes in memory.
void ReadVerticalSubstitutions(const uint8_t* table, uint32_t length, GDict<int32_t, int32_t>& map);
