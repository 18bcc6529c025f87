/*
 * Maps CIDs to glyph indexes and back, either as identity or through a table of big-endian 16-bit
 * entries. The Create methods each replace the whole state, flag and bytes together, and the
 * lookups test the flag first.
 */
#include "fonts/management/GFCIDToGIDMap.h"

#include "core/streams/GInStream.h"
#include "core/streams/GMemoryInStream.h"

void GFCIDToGIDMap::CreateFromStream(GInStream& stream) {
    mIdentity = 0;
    mData = GBuffer();
    GBuffer chunk;
    // One read may return fewer bytes than asked for, so reading goes on until the table is full
    // or the stream gives no more.
    while (mData.Length() < kFullTableBytes) {
        const int32_t read = stream.Read(chunk, kFullTableBytes - mData.Length());
        if (read <= 0)
            break;
        mData += chunk;
    }
}

void GFCIDToGIDMap::CreateIdentity() {
    mIdentity = 1;
    mData = GBuffer();
}

void GFCIDToGIDMap::CreateFromTable(GBuffer& table) {
    mIdentity = 0;
    mData = GBuffer();
    // mData was just emptied, so the swap leaves the caller's buffer empty.
    mData.Swap(table);
}

GInStream* GFCIDToGIDMap::OpenDataStream() const {
    if (IsIdentity())
        return nullptr;
    return new GMemoryInStream(mData);
}

bool GFCIDToGIDMap::CIDToGlyph(int32_t cid, int32_t& glyph) const {
    if (IsIdentity()) {
        glyph = cid;
        return true;
    }
    // An odd last byte forms no entry: 5 bytes hold entries for CIDs 0 and 1 only.
    if (cid < 0 || cid >= mData.Length() / 2)
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(mData.Data());
    glyph = (bytes[2 * cid] << 8) | bytes[2 * cid + 1];
    return true;
}

bool GFCIDToGIDMap::GlyphToCID(int32_t glyph, int32_t& cid) const {
    if (IsIdentity()) {
        cid = glyph;
        return true;
    }
    if (glyph < 0 || glyph > 0xFFFF)
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(mData.Data());
    const int32_t entries = mData.Length() / 2;
    for (int32_t n = 0; n < entries; ++n) {
        if (((bytes[2 * n] << 8) | bytes[2 * n + 1]) == glyph) {
            cid = n;
            return true;
        }
    }
    return false;
}
