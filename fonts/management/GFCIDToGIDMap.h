#pragma once

#include "core/text/GBuffer.h"

#include <cstdint>

class GInStream;

// The CIDToGIDMap of a CID-keyed font: Identity (the glyph index is the CID) or a table of
// big-endian 16-bit glyph indexes, entry n at bytes 2n and 2n+1 for CID n. A table built by the
// composite encoding holds all 65536 entries; one read from a file may hold fewer.
class GFCIDToGIDMap {
public:
    // Every CID a PDF font can address has an entry in this many bytes.
    static constexpr int32_t kFullTableBytes = 131072;

    GFCIDToGIDMap() : mIdentity(1) {}

    // Reads the decoded stream into the table; a longer stream is cut at the full table's size,
    // since no CID can address what lies beyond it.
    void CreateFromStream(GInStream& stream);
    void CreateIdentity();
    // Takes the bytes of a table over.
    void CreateFromTable(GBuffer& table);
    bool IsIdentity() const { return mIdentity != 0; }
    const GBuffer& GetData() const { return mData; }
    // A new stream (owned by the caller) reading the table in place, so the map must outlive
    // it; null for Identity.
    GInStream* OpenDataStream() const;
    // The glyph of a CID; false for a negative CID and one whose entry lies outside the table.
    bool CIDToGlyph(int32_t cid, int32_t& glyph) const;
    // The lowest CID whose entry is the glyph.
    bool GlyphToCID(int32_t glyph, int32_t& cid) const;

private:
    int32_t mIdentity;
    GBuffer mData;
};
