#pragma once

#include "fonts/management/GFFont.h"

class GFFontTrueTypeImp;

// A handle to a TrueType font (also a face of a TrueType collection).
class GFFontTrueType : public GFFont {
public:
    GFFontTrueType() = default;
    // 700025 when the other is not empty and of another kind (the base's checks first).
    explicit GFFontTrueType(const GFParsedStream& other);

    using GFParsedStream::operator=;
    void Assign(const GFParsedStream& other) override;
    // 700010 when empty, 700025 when of another kind.
    GFFontTrueTypeImp* GetImp() const;

    // The 'cmap' table's count of encoding subtables; 0 for a short table or another version.
    int32_t GetCMapSubtableCount() const;
    bool HasCharMap(int32_t platformId, int32_t encodingId) const;
    // Mode 1 asks for vertical forms; every other mode has none.
    bool HasVerticalGlyphs(int32_t mode) const;
    int32_t GetVerticalGlyph(int32_t glyph, int32_t mode) const;
};
