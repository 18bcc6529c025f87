#pragma once

#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GAllocator.h"
#include "core/memory/GRefCount.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>

// One glyph of a font as the font layer hands it out: metrics, box and outline in thousandths
// of an em, y up, from the glyph origin.
class GFGlyphImp : public GRefCount, public GFastAllocatable {
public:
    static constexpr double kDefaultVerticalAdvance = -1000;
    static constexpr double kDefaultVerticalOriginY = 880;

    // An empty glyph; a non-zero error marks one FreeType could not load.
    explicit GFGlyphImp(int32_t loadError = 0);
    // From the glyph FreeType just loaded into the face's slot; hinted when loaded at the face's
    // pixel size rather than in font units.
    GFGlyphImp(FT_Face face, bool hinted);
    // From an outline and an advance width in the face's font units.
    GFGlyphImp(FT_Face face, const GOPathSegments& outline, double advance);
    ~GFGlyphImp() override;

    double GetWidth() const { return mWidth; }
    double GetVerticalAdvance() const { return mVerticalAdvance; }
    double GetVerticalOriginX() const { return mVerticalOriginX; }
    double GetVerticalOriginY() const { return mVerticalOriginY; }
    const GOPathSegments& GetOutline() const { return mOutline; }
    const GRectBase<double>& GetBBox() const { return mBBox; }
    int32_t GetLoadError() const { return mLoadError; }

    // Appends FreeType's outline as moveto, lineto, curveto and closepath; conic segments
    // become cubics. False (and the path cleared) when the walk fails.
    static bool AppendOutline(const FT_Outline& outline, GOPathSegments& path);

private:
    double mWidth;
    double mVerticalAdvance;
    double mVerticalOriginX;
    double mVerticalOriginY;
    GOPathSegments mOutline;
    GRectBase<double> mBBox;
    int32_t mLoadError;
};
