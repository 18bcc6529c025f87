#pragma once

#include "core/geometry/GRectBase.h"

#include <cstdint>

class GFGlyphImp;
class GOPathSegments;

// A counted handle to one glyph of a font: metrics, box and outline in thousandths of an em.
// Every accessor raises 700010 on an empty handle.
class GFGlyph {
public:
    GFGlyph() : mImp(nullptr) {}
    explicit GFGlyph(GFGlyphImp* imp);
    GFGlyph(const GFGlyph& other);
    GFGlyph& operator=(const GFGlyph& other);
    ~GFGlyph();

    bool IsEmpty() const { return mImp == nullptr; }
    double GetWidth() const;
    double GetVerticalAdvance() const;
    double GetVerticalOriginX() const;
    double GetVerticalOriginY() const;
    const GRectBase<double>& GetBBox() const;
    const GOPathSegments& GetOutline() const;
    // Loaded without a FreeType error.
    bool IsLoaded() const;

    bool operator==(const GFGlyph& other) const { return mImp == other.mImp; }
    bool operator!=(const GFGlyph& other) const { return mImp != other.mImp; }

private:
    const GFGlyphImp& Imp() const;

    GFGlyphImp* mImp;
};
