#pragma once

#include <cstdint>

// What the cmap rebuilding asks of a TrueType subset: whether a glyph stays.
class GFTTSubsetInfo {
public:
    virtual ~GFTTSubsetInfo() = default;
    // Every glyph stays unless a subsetter says otherwise.
    virtual bool IsGlyphIncluded(int32_t glyph) const {
        (void)glyph;
        return true;
    }
};
