#pragma once

#include "core/containers/GTable.h"
#include "core/text/GShortString.h"

#include <cstdint>

class GBuffer;
class GFEncoding;

// Walks the codes of one string with their glyph indexes: what the subsetters and the embedding
// job use to collect the glyphs that a text needs.
class GFGlyphIdIterator {
public:
    // Cuts the string into the list; a string that cannot be cut completely marks the iterator
    // failed, and the codes found before the failure stay in the list.
    GFGlyphIdIterator(GTable<GShortString>& codes, const GBuffer& bytes, GFEncoding& encoding);
    GFGlyphIdIterator(const GFGlyphIdIterator&) = delete;
    GFGlyphIdIterator& operator=(const GFGlyphIdIterator&) = delete;
    ~GFGlyphIdIterator();

    bool Next();
    const GShortString& GetCode() const;
    // 0 when the code has no glyph.
    int32_t GetGlyphIndex() const;
    bool HasFailed() const { return mFailed; }

private:
    GTable<GShortString>& mCodes;
    int32_t mCursor;
    // Borrowed: the caller keeps the encoding alive for the walk.
    GFEncoding& mEncoding;
    bool mFailed;
};
