#pragma once

#include "core/streams/GInStreamConnector.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>

// Exactly the bytes of one table of an sfnt font. GFException 700030 for a face that is no sfnt,
// GFFreeTypeException when FreeType cannot give the table.
class GFStripperOTFTable : public GInStreamConnector {
public:
    GFStripperOTFTable(FT_Face face, uint32_t tag);
    ~GFStripperOTFTable() override;
};
