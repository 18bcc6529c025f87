/*
 * Supplies the default behaviour of the contour engines: empty hooks in the root class, and in
 * each family the forwarding of the other coordinate forms to one primary form. Calls go through
 * virtual dispatch, so a concrete engine that implements the primary form receives input of every
 * form. Integers are divided by Scale_ to become doubles, and doubles are multiplied by it and
 * rounded to become integers; input that already has the primary's number type passes unscaled.
 * The scale must be non-zero for integer input to give finite doubles.
 */
#include "graphics/geometry/ADTContourEngine.h"

#include <cmath>
#include <limits>

namespace ADT {

// --- the root --------------------------------------------------------------------------------

TVectorContourEngine::TVectorContourEngine(double scale) : Scale_(scale) {}

TVectorContourEngine::~TVectorContourEngine() = default;

// The root only stores the flag for GetContourFlag; nothing else here acts on it.
void TVectorContourEngine::SetContourFlag(bool flag) {
    ContourFlag_ = flag;
}
// Empty rather than pure, so an engine overrides only the contour events it needs.
void TVectorContourEngine::EndContour() {}
void TVectorContourEngine::CloseContour() {}
void TVectorContourEngine::SetSegmentTag(int32_t, bool) {}
// The tag goes first because it describes the segment that the following LineTo draws. An engine
// that overrides this to take both at once no longer gets the separate SetSegmentTag and LineTo
// calls from here.
void TVectorContourEngine::TaggedLineTo(int32_t tag, bool flag, const TIntPoint& point) {
    SetSegmentTag(tag, flag);
    LineTo(point);
}
// Tangents are optional: a family's primary SetTangent form ends in one of these empty bodies
// unless the engine overrides it. MoveTo and LineTo, by contrast, are pure and must be provided.
void TVectorContourEngine::SetTangent(double, double) {}
void TVectorContourEngine::SetTangent(int32_t, int32_t) {}
void TVectorContourEngine::SetTangent(const TDoublePoint&) {}
void TVectorContourEngine::SetTangent(const TIntPoint&) {}
bool TVectorContourEngine::GetContourFlag() const {
    return ContourFlag_;
}
// Each edge goes through the virtual TaggedLineTo, so an engine that overrides only that one still
// sees the whole row in order. With a count of 0 the row is not read.
void TVectorContourEngine::TaggedLinesTo(const TTaggedIntPoint* row, size_t count) {
    for (size_t i = 0; i < count; ++i)
        TaggedLineTo(row[i].Tag, row[i].Flag, row[i].Point);
}

// --- by-value doubles ----------------------------------------------------------------------

void TDoubleContourEngine::MoveTo(int32_t x, int32_t y) {
    MoveTo(ToDouble(x), ToDouble(y));
}
// Double points are already in the primary's units, so they are unpacked without scaling.
void TDoubleContourEngine::MoveTo(const TDoublePoint& p) {
    MoveTo(p.x, p.y);
}
void TDoubleContourEngine::MoveTo(const TIntPoint& p) {
    MoveTo(ToDouble(p.x), ToDouble(p.y));
}
void TDoubleContourEngine::LineTo(int32_t x, int32_t y) {
    LineTo(ToDouble(x), ToDouble(y));
}
void TDoubleContourEngine::LineTo(const TDoublePoint& p) {
    LineTo(p.x, p.y);
}
void TDoubleContourEngine::LineTo(const TIntPoint& p) {
    LineTo(ToDouble(p.x), ToDouble(p.y));
}
// Tangent vectors are scaled by the same factor as points on both axes, which keeps their
// direction.
void TDoubleContourEngine::SetTangent(int32_t x, int32_t y) {
    SetTangent(ToDouble(x), ToDouble(y));
}
void TDoubleContourEngine::SetTangent(const TDoublePoint& v) {
    SetTangent(v.x, v.y);
}
void TDoubleContourEngine::SetTangent(const TIntPoint& v) {
    SetTangent(ToDouble(v.x), ToDouble(v.y));
}
// The order is the same in all forms: first control point, second control point, end point. The
// start is not passed; it is the engine's current position.
void TDoubleContourEngine::CurveTo(int32_t c1x, int32_t c1y, int32_t c2x, int32_t c2y, int32_t x,
                                   int32_t y) {
    CurveTo(ToDouble(c1x), ToDouble(c1y), ToDouble(c2x), ToDouble(c2y), ToDouble(x), ToDouble(y));
}
void TDoubleContourEngine::CurveTo(const TDoublePoint& c1, const TDoublePoint& c2,
                                   const TDoublePoint& e) {
    CurveTo(c1.x, c1.y, c2.x, c2.y, e.x, e.y);
}
void TDoubleContourEngine::CurveTo(const TIntPoint& c1, const TIntPoint& c2, const TIntPoint& e) {
    CurveTo(ToDouble(c1.x), ToDouble(c1.y), ToDouble(c2.x), ToDouble(c2.y), ToDouble(e.x),
            ToDouble(e.y));
}

// --- TDoublePoint ---------------------------------------------------------------------------

void TDoublePointContourEngine::MoveTo(double x, double y) {
    MoveTo(TDoublePoint{x, y});
}
void TDoublePointContourEngine::MoveTo(int32_t x, int32_t y) {
    MoveTo(TDoublePoint{ToDouble(x), ToDouble(y)});
}
// Through the by-value double form, which an engine may have overridden as well.
void TDoublePointContourEngine::MoveTo(const TIntPoint& p) {
    MoveTo(ToDouble(p.x), ToDouble(p.y));
}
void TDoublePointContourEngine::LineTo(double x, double y) {
    LineTo(TDoublePoint{x, y});
}
void TDoublePointContourEngine::LineTo(int32_t x, int32_t y) {
    LineTo(TDoublePoint{ToDouble(x), ToDouble(y)});
}
// Unlike MoveTo for the same type, this goes straight to the primary form, so an override of the
// by-value double LineTo does not see integer points.
void TDoublePointContourEngine::LineTo(const TIntPoint& p) {
    LineTo(ToDouble(p));
}
void TDoublePointContourEngine::SetTangent(double x, double y) {
    SetTangent(TDoublePoint{x, y});
}
void TDoublePointContourEngine::SetTangent(int32_t x, int32_t y) {
    SetTangent(TDoublePoint{ToDouble(x), ToDouble(y)});
}
// The primary SetTangent is the root's empty one unless the engine overrides it, so tangents may
// simply be dropped here.
void TDoublePointContourEngine::SetTangent(const TIntPoint& v) {
    SetTangent(ToDouble(v));
}
void TDoublePointContourEngine::CurveTo(double c1x, double c1y, double c2x, double c2y, double x,
                                        double y) {
    CurveTo(TDoublePoint{c1x, c1y}, TDoublePoint{c2x, c2y}, TDoublePoint{x, y});
}
void TDoublePointContourEngine::CurveTo(int32_t c1x, int32_t c1y, int32_t c2x, int32_t c2y,
                                        int32_t x, int32_t y) {
    CurveTo(ToDouble(TIntPoint{c1x, c1y}), ToDouble(TIntPoint{c2x, c2y}),
            ToDouble(TIntPoint{x, y}));
}
void TDoublePointContourEngine::CurveTo(const TIntPoint& c1, const TIntPoint& c2,
                                        const TIntPoint& e) {
    CurveTo(ToDouble(c1), ToDouble(c2), ToDouble(e));
}

// --- TIntPoint ------------------------------------------------------------------------------

void TIntPointContourEngine::MoveTo(double x, double y) {
    MoveTo(TIntPoint{ToInt(x), ToInt(y)});
}
// Integers count as already scaled and are passed on unchanged, so producers must deliver them in
// this engine's units.
void TIntPointContourEngine::MoveTo(int32_t x, int32_t y) {
    MoveTo(TIntPoint{x, y});
}
// Through the int32 pair form, which an engine may have overridden as well.
void TIntPointContourEngine::MoveTo(const TDoublePoint& p) {
    MoveTo(ToInt(p.x), ToInt(p.y));
}
void TIntPointContourEngine::LineTo(double x, double y) {
    LineTo(TIntPoint{ToInt(x), ToInt(y)});
}
void TIntPointContourEngine::LineTo(int32_t x, int32_t y) {
    LineTo(TIntPoint{x, y});
}
// Goes directly to the primary form, while MoveTo for a double point takes the int32 pair form; an
// engine that overrides pair forms must allow for the difference.
void TIntPointContourEngine::LineTo(const TDoublePoint& p) {
    LineTo(ToInt(p));
}
// The vector is scaled and rounded like a point: (0.6, 0.8) gives (60, 80) at scale 100. Rounding
// can turn the direction slightly, and a component below half a unit becomes 0.
void TIntPointContourEngine::SetTangent(double x, double y) {
    SetTangent(TIntPoint{ToInt(x), ToInt(y)});
}
void TIntPointContourEngine::SetTangent(int32_t x, int32_t y) {
    SetTangent(TIntPoint{x, y});
}
void TIntPointContourEngine::SetTangent(const TDoublePoint& v) {
    SetTangent(ToInt(v));
}
// Control points are rounded as well as the end, so the curve can differ slightly from the one
// given; at larger scales the difference shrinks.
void TIntPointContourEngine::CurveTo(double c1x, double c1y, double c2x, double c2y, double x,
                                     double y) {
    CurveTo(TIntPoint{ToInt(c1x), ToInt(c1y)}, TIntPoint{ToInt(c2x), ToInt(c2y)},
            TIntPoint{ToInt(x), ToInt(y)});
}
void TIntPointContourEngine::CurveTo(int32_t c1x, int32_t c1y, int32_t c2x, int32_t c2y, int32_t x,
                                     int32_t y) {
    CurveTo(TIntPoint{c1x, c1y}, TIntPoint{c2x, c2y}, TIntPoint{x, y});
}
void TIntPointContourEngine::CurveTo(const TDoublePoint& c1, const TDoublePoint& c2,
                                     const TDoublePoint& e) {
    CurveTo(ToInt(c1), ToInt(c2), ToInt(e));
}

// --- straight-only families -------------------------------------------------------------------

void TDoublePointVectorContourEngine::MoveTo(double x, double y) {
    MoveTo(TDoublePoint{x, y});
}
void TDoublePointVectorContourEngine::MoveTo(int32_t x, int32_t y) {
    MoveTo(TDoublePoint{ToDouble(x), ToDouble(y)});
}
// As in the curve family, integer points take the by-value double form first, so an override of
// that form is honoured for MoveTo but not for LineTo.
void TDoublePointVectorContourEngine::MoveTo(const TIntPoint& p) {
    MoveTo(ToDouble(p.x), ToDouble(p.y));
}
void TDoublePointVectorContourEngine::LineTo(double x, double y) {
    LineTo(TDoublePoint{x, y});
}
void TDoublePointVectorContourEngine::LineTo(int32_t x, int32_t y) {
    LineTo(TDoublePoint{ToDouble(x), ToDouble(y)});
}
void TDoublePointVectorContourEngine::LineTo(const TIntPoint& p) {
    LineTo(ToDouble(p));
}
void TDoublePointVectorContourEngine::SetTangent(double x, double y) {
    SetTangent(TDoublePoint{x, y});
}
void TDoublePointVectorContourEngine::SetTangent(int32_t x, int32_t y) {
    SetTangent(TDoublePoint{ToDouble(x), ToDouble(y)});
}
void TDoublePointVectorContourEngine::SetTangent(const TIntPoint& v) {
    SetTangent(ToDouble(v));
}

// Mirrors TIntPointContourEngine without curves, with the same rounding and clamping. Producers
// have to flatten curves before they reach this family.
void TIntPointVectorContourEngine::MoveTo(double x, double y) {
    MoveTo(TIntPoint{ToInt(x), ToInt(y)});
}
void TIntPointVectorContourEngine::MoveTo(int32_t x, int32_t y) {
    MoveTo(TIntPoint{x, y});
}
// The detour through the int32 pair form matches the curve family, and the rounding happens once,
// before the pair is passed on.
void TIntPointVectorContourEngine::MoveTo(const TDoublePoint& p) {
    MoveTo(ToInt(p.x), ToInt(p.y));
}
void TIntPointVectorContourEngine::LineTo(double x, double y) {
    LineTo(TIntPoint{ToInt(x), ToInt(y)});
}
void TIntPointVectorContourEngine::LineTo(int32_t x, int32_t y) {
    LineTo(TIntPoint{x, y});
}
void TIntPointVectorContourEngine::LineTo(const TDoublePoint& p) {
    LineTo(ToInt(p));
}
void TIntPointVectorContourEngine::SetTangent(double x, double y) {
    SetTangent(TIntPoint{ToInt(x), ToInt(y)});
}
void TIntPointVectorContourEngine::SetTangent(int32_t x, int32_t y) {
    SetTangent(TIntPoint{x, y});
}
void TIntPointVectorContourEngine::SetTangent(const TDoublePoint& v) {
    SetTangent(ToInt(v));
}

} // namespace ADT
