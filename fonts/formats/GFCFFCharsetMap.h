#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"

#include <cstdint>

class GBuffer;
class GFCFFFontSet;
class GFReport;

// The charset of one font of a CFF font set: the SID (or, in a CID-keyed font, the CID) of each
// glyph, and the glyph of a SID. Problems with the charset data are reported and what could be
// read is kept.
class GFCFFCharsetMap {
public:
    GFCFFCharsetMap(const GFCFFFontSet& fontSet, int32_t font, GFReport* report);
    ~GFCFFCharsetMap();

    int32_t GetCount() const { return mSids.GetCount(); }
    // -1 for a glyph outside the table.
    int32_t GetSid(int32_t glyph) const;
    // The lowest glyph that carries the SID, or -1.
    int32_t FindGlyph(int32_t sid);

private:
    void LoadPredefined(int32_t charset, int32_t glyphs, GFReport* report);

    GTable<int32_t> mSids;
    bool mReverseBuilt;
    GDict<int32_t, int32_t> mReverse;
};

// The charset bytes for one SID or CID per glyph, glyph 0 first: the shortest of the three
// formats, or for one glyph or none the single operand byte of the predefined charset 0.
GBuffer WriteCFFCharset(const GTable<int32_t>& sids);
