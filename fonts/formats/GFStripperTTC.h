#pragma once

#include "core/streams/GInStreamConnector.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>

class GRefCount;

// The font file of one sfnt face: the whole file for an ordinary font, a rebuilt standalone
// file for a member of a collection (its own table directory, the tables padded to four bytes,
// table checksums and the 'head' checksum adjustment computed for the new file). The owner
// (the implementation holding the face) is kept alive while the stream reads.
class GFStripperTTC : public GInStreamConnector {
public:
    // GFException 700025 for a face FreeType's "truetype" driver did not open, unless
    // OpenType-CFF faces are allowed too.
    GFStripperTTC(FT_Face face, GRefCount* owner, bool allowOpenTypeCFF = false);
    ~GFStripperTTC() override;
};

// The sfnt checksum of a stream's bytes: the sum of its big-endian 32-bit words, a last short
// word filled with zero bytes.
uint32_t TableChecksum(GInStream& stream);
