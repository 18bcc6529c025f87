/*
 * Turns a glyph that FreeType has loaded, or a ready outline, into metrics, box and outline on a
 * 1000-unit em. FreeType walks the outline and calls back the Walk functions, which share an
 * OutlineWalk and write into the path. The constructors gather outline and box first and then
 * scale them with one factor. A face's next load overwrites its glyph slot, so everything needed
 * is copied out at once.
 */
#include "fonts/formats/GFGlyphImp.h"

#include "core/geometry/GMatrix.h"

#include FT_OUTLINE_H
#include FT_BBOX_H

namespace {

// State of one walk. The moveto is held back until a contour draws something, so a lone point, or
// a contour of zero-length lines only, leaves nothing in the path.
struct OutlineWalk {
    enum : int { kStart = 0, kContourStarted = 1, kDrawing = 2 };

    GOPathSegments* mPath;
    GPointBase<double> mCurrent;
    int mState;

    void BeginDrawing() {
        if (mState == kContourStarted) {
            mPath->MoveTo(mCurrent);
            mState = kDrawing;
        }
    }
};

GPointBase<double> ToPoint(const FT_Vector* v) {
    return GPointBase<double>(static_cast<double>(v->x), static_cast<double>(v->y));
}

int WalkMoveTo(const FT_Vector* to, void* user) {
    auto* walk = static_cast<OutlineWalk*>(user);
    // FreeType reports no end of a contour, so the next moveto closes the one before;
    // AppendOutline closes the last.
    if (walk->mState == OutlineWalk::kDrawing)
        walk->mPath->ClosePath();
    walk->mState = OutlineWalk::kContourStarted;
    walk->mCurrent = ToPoint(to);
    return 0;
}

int WalkLineTo(const FT_Vector* to, void* user) {
    auto* walk = static_cast<OutlineWalk*>(user);
    const GPointBase<double> point = ToPoint(to);
    if (point.mX == walk->mCurrent.mX && point.mY == walk->mCurrent.mY)
        return 0;
    walk->BeginDrawing();
    walk->mPath->LineTo(point);
    walk->mCurrent = point;
    return 0;
}

int WalkConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto* walk = static_cast<OutlineWalk*>(user);
    walk->BeginDrawing();
    const GPointBase<double> c = ToPoint(control);
    const GPointBase<double> p0 = walk->mCurrent;
    const GPointBase<double> p1 = ToPoint(to);
    // Raises the quadratic to an equal cubic: each control point lies two thirds of the way from
    // its end point to the conic control. From (0,0) over (30,60) to (60,0) gives (20,40) and
    // (40,40).
    const GPointBase<double> c1((2 * c.mX + p0.mX) / 3, (2 * c.mY + p0.mY) / 3);
    const GPointBase<double> c2((2 * c.mX + p1.mX) / 3, (2 * c.mY + p1.mY) / 3);
    walk->mPath->CurveTo(c1, c2, p1);
    walk->mCurrent = p1;
    return 0;
}

int WalkCubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to,
                void* user) {
    auto* walk = static_cast<OutlineWalk*>(user);
    walk->BeginDrawing();
    const GPointBase<double> end = ToPoint(to);
    walk->mPath->CurveTo(ToPoint(control1), ToPoint(control2), end);
    walk->mCurrent = end;
    return 0;
}

// The fallback when FreeType cannot compute the exact box. Control points count too, so the box
// may be larger than the curves. The first point seeds it, so the origin is not drawn in.
GRectBase<double> BoxOfPoints(const FT_Outline& outline) {
    GRectBase<double> box;
    for (int i = 0; i < outline.n_points; ++i) {
        const double x = static_cast<double>(outline.points[i].x);
        const double y = static_cast<double>(outline.points[i].y);
        if (i == 0)
            box = GRectBase<double>(x, y, x, y);
        else
            box.AddPoint(x, y);
    }
    return box;
}

} // namespace

GFGlyphImp::GFGlyphImp(int32_t loadError)
    : mWidth(0), mVerticalAdvance(kDefaultVerticalAdvance), mVerticalOriginX(0),
      mVerticalOriginY(kDefaultVerticalOriginY), mLoadError(loadError) {}

GFGlyphImp::GFGlyphImp(FT_Face face, bool hinted) : GFGlyphImp(0) {
    const FT_GlyphSlot slot = face->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        AppendOutline(slot->outline, mOutline);
        FT_BBox box;
        if (FT_Outline_Get_BBox(&slot->outline, &box) == 0)
            mBBox = GRectBase<double>(static_cast<double>(box.xMin), static_cast<double>(box.yMin),
                                      static_cast<double>(box.xMax), static_cast<double>(box.yMax));
        else
            mBBox = BoxOfPoints(slot->outline);
    }

    const double unitsPerEm = face->units_per_EM;
    double factor = 1;
    if (hinted && face->size) {
        // x_scale is 16.16 and maps font units to 1/64 pixels, so its inverse undoes the sizing.
        // With 2048 units per em at 64 pixels the ratio is 2 and the factor ends as 0.5 * 1000 /
        // 2048; a point one em out, loaded as 4096, becomes 1000.
        const double ratio = static_cast<double>(face->size->metrics.x_scale) / 65536.0;
        if (ratio != 1 && ratio != 0)
            factor = 1 / ratio;
    }
    if (unitsPerEm != 1000 && unitsPerEm > 0)
        factor *= 1000 / unitsPerEm;

    // The linear advance is free of hinting's rounding to whole pixels. It is read as 16.16
    // pixels: 32 pixels at 64 per em give 500.
    if (hinted && face->size && face->size->metrics.x_ppem > 0)
        mWidth = static_cast<double>(slot->linearHoriAdvance) / 65536.0 /
                 face->size->metrics.x_ppem * 1000;
    else
        mWidth = static_cast<double>(slot->advance.x) * factor;
    mVerticalOriginX = mWidth / 2;

    // Without vertical metrics the defaults stay, with the origin centred over the width. With
    // them, the advance turns negative because y points up.
    if (FT_HAS_VERTICAL(face)) {
        if (hinted && face->size && face->size->metrics.y_ppem > 0)
            mVerticalAdvance = -(static_cast<double>(slot->linearVertAdvance) / 65536.0 /
                                 face->size->metrics.y_ppem * 1000);
        else
            mVerticalAdvance = -(static_cast<double>(slot->metrics.vertAdvance) * factor);
        const FT_Glyph_Metrics& m = slot->metrics;
        // Both bearings measure to the same box edge from different origins, so combining them
        // locates the vertical origin. At factor 1, 50 - (-450) gives x 500 and 700 + 180 gives y
        // 880.
        mVerticalOriginX = static_cast<double>(m.horiBearingX - m.vertBearingX) * factor;
        mVerticalOriginY = static_cast<double>(m.horiBearingY + m.vertBearingY) * factor;
    }

    if (factor != 1) {
        const GMatrix scale(factor, 0, 0, factor, 0, 0);
        mOutline.Transform(scale);
        if (mBBox.mX0 != 0 || mBBox.mY0 != 0 || mBBox.mX1 != 0 || mBBox.mY1 != 0)
            mBBox.Transform(scale);
    }
    mOutline.Compact();
}

GFGlyphImp::GFGlyphImp(FT_Face face, const GOPathSegments& outline, double advance)
    : GFGlyphImp(0) {
    const double unitsPerEm = face->units_per_EM;
    const double factor = unitsPerEm > 0 ? 1000 / unitsPerEm : 1;
    mOutline = outline;
    mOutline.Transform(GMatrix(factor, 0, 0, factor, 0, 0));
    // Measured after the scaling, so the box needs none of its own. The vertical advance and
    // origin height keep their defaults.
    mBBox = GOPathSegments::GetBounds(mOutline, GMatrix());
    mWidth = advance * factor;
    mVerticalOriginX = mWidth / 2;
    mOutline.Compact();
}

GFGlyphImp::~GFGlyphImp() = default;

bool GFGlyphImp::AppendOutline(const FT_Outline& outline, GOPathSegments& path) {
    static const FT_Outline_Funcs kFuncs = {&WalkMoveTo,  &WalkLineTo, &WalkConicTo,
                                            &WalkCubicTo, 0,           0};
    OutlineWalk walk{&path, GPointBase<double>(), OutlineWalk::kStart};
    if (FT_Outline_Decompose(const_cast<FT_Outline*>(&outline), &kFuncs, &walk) != 0) {
        path.SetLength(0);
        return false;
    }
    if (walk.mState == OutlineWalk::kDrawing)
        path.ClosePath();
    return true;
}
