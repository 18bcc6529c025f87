#pragma once

// Set operations on whole compounds over the planar overlap map: normalising a compound's fill,
// combining, subtracting, intersecting and uniting compounds, splitting them into the regions of
// their overlay, offsetting a filled area and outlining a stroke. Operands go through curve input
// engines into the map and the selected regions come back through curve output engines, so
// curves come out as exact pieces of the operands' curves. Coordinates are compound units.

#include "graphics/geometry/YAGLCompound.h"

#include <cstdint>
#include <vector>

class GMatrix;

namespace YAGL {

using CompoundList = std::vector<CompoundPtr>;

// The filled area as non-overlapping boundary contours, fill rule 0.
CompoundPtr NormalizeCompound(const CompoundPtr& compound);
// The subpaths of every operand (normalised first unless of fill rule 0), fill rule 0.
CompoundPtr CombineCompounds(const CompoundList& compounds);
// The minuend less the union of the subtrahends; the minuend itself without subtrahends.
CompoundPtr SubtractCompounds(const CompoundPtr& minuend, const CompoundList& subtrahends);
// The first compound of the list less the others (lastIsMinuend clear), or the last less all
// before it; an empty compound for an empty list.
CompoundPtr SubtractCompounds(const CompoundList& compounds, bool lastIsMinuend);
// The area every operand covers; an empty pointer for an empty list. Where the boxes of two
// operands' points keep the map's snapping apart, the empty compound the map would give comes
// back without a map run.
CompoundPtr IntersectCompounds(const CompoundList& compounds);
// Off: every intersection goes through the map, also that of operands apart (the general path the
// shortcut is checked against, bit for bit).
void SetApartIntersectionShortcut(bool on);
// The area some operand covers; the one operand itself for a list of one, an empty compound for
// an empty list.
CompoundPtr UniteCompounds(const CompoundList& compounds);
// One compound per region of the overlay that at least one operand covers, in region order.
CompoundList SplitIntoRegions(const CompoundList& compounds);
// The filled area grown (distance >= 0) or shrunk by the distance; the join code is mapped 1 -> 2,
// 2 -> 1, 3 -> 3, anything else -> 0 for the offset engine (0 round, 1 miter, 2 bevel, 3 clipped
// miter). A non-finite distance or miter limit gives an empty compound; a distance beyond the
// coordinate range (kFeedLimit) throws std::length_error. A boundary contour whose offset outline
// is one convex contour that keeps clear of the map's snapping (the outer contour of a round
// glyph grown, say) is written as the map would write it, without its own map run, to the same
// compound; clear direct to send every contour through the map. directContours, when given,
// receives how many contours were written so.
CompoundPtr OffsetCompound(const CompoundPtr& compound, double distance, int32_t join,
                           double miterLimit, bool direct = true,
                           int32_t* directContours = nullptr);
// Off: an offset with direct set normalises every compound through the map, also one the map
// would hand back as it is and which is then read without that run: one closed ring, or one
// inside another with the space between filled, each with a convex control polygon that keeps
// clear of the map's snapping, the inner ring's control points clear inside the outer one's
// polygon of piece ends (a round glyph such as an "o"). The general path the rings read directly
// are checked against, bit for bit.
void SetDirectNormalisation(bool on);
// What an offset writes for a boundary contour whose offset outline is outline's first subpath
// (closed, of lines and cubics; a hole's outline when isOuter is false): with direct, written
// directly where OffsetCompound would, else (and without direct) through an overlap map of its
// own. Both give the same compound.
CompoundPtr WriteBoundaryOutline(const CompoundPtr& outline, bool isOuter, bool direct);
// OffsetCompound of a compound the caller knows to be one closed straight-edged ring that keeps
// clear of itself: no edge comes within 64 units of another, of a corner it does not end at, or
// folds back onto the edge before it. The overlap map would return such a ring as it is, so the
// ring is offset directly, without the normalising run, to the same compound; and when the
// offset engine's outline of it cannot overlap itself either (a grown convex ring), the outline
// is written as the map would write it, without any map run. Any other compound (more than one
// subpath, a curve, fewer than three distinct corners, a coordinate beyond kFeedLimit) goes
// through OffsetCompound.
CompoundPtr OffsetClearRing(const CompoundPtr& compound, double distance, int32_t join,
                            double miterLimit);
// Whether OffsetClearRing makes this offset without any run of the overlap map: the compound is
// such a ring and the offset engine's outline of it is one convex contour that keeps clear of the
// map's snapping (a grown convex ring, say), which the map would give back as it is.
bool IsDirectOffset(const CompoundPtr& compound, double distance, int32_t join, double miterLimit);

struct StrokeParameters {
    double width = 0;
    // 1 projecting square, 2 butt, anything else round (the offset engine's codes).
    int32_t cap = 0;
    // Mapped 1 -> 2, 2 -> 1, 3 -> 3, anything else -> 0 for the offset engine.
    int32_t join = 0;
    double miterLimit = 10;
    std::vector<double> dashes;
    double dashPhase = 0;
    double tolerance = 1;
    // Above 1 the outline is cleaned through the overlap map; 1 asks the offset engine's own loop
    // clean-up.
    int32_t cleanup = 0;
    // With clean-up through the map, strokes of few straight pieces with miter or bevel joins,
    // butt or square caps and no dashes whose outline cannot overlap itself, and undashed
    // strokes of a single straight segment with any caps and joins or of a closed curved
    // subpath outlined as a convex ring, are outlined directly, to the same outline; clear to
    // send every stroke through the map.
    bool direct = true;
};

// The filled outline (fill rule 1) of stroking the compound under matrix; residual receives the
// matrix that still maps the outline onto the stroke under matrix. A width at or below half the
// tolerance, a non-finite width, miter limit or tolerance, or a singular matrix give an empty
// outline and the identity. An outline to clean through the map (clean-up level above 1) of more
// than 2^15 pieces, or a half width beyond the coordinate range (kFeedLimit), is refused with
// std::length_error, as the offset engine refuses its own.
CompoundPtr StrokeCompound(const CompoundPtr& compound, const StrokeParameters& parameters,
                           const GMatrix& matrix, GMatrix& residual);
// Whether StrokeCompound outlines this stroke directly in straight pieces (see
// StrokeParameters::direct).
bool IsDirectStroke(const CompoundPtr& compound, const StrokeParameters& parameters,
                    const GMatrix& matrix);
// Whether StrokeCompound outlines this stroke directly as convex contours with the offset
// engine's curves: a single segment with round caps or joins, or a closed curved subpath whose
// outline is a ring of two convex contours.
bool IsConvexStroke(const CompoundPtr& compound, const StrokeParameters& parameters,
                    const GMatrix& matrix);
// Whether StrokeCompound outlines this stroke subpath by subpath, each the way a stroke of that
// subpath alone goes, and gives the outlines in subpath order: a stroke of several subpaths
// whose outlines' boxes, along x and y or in the frame turned along the first piece of the first
// subpath, keep the direct outlines' clearance apart from one another, cleaned through the map
// and allowed direct outlines, as the map's union would not join them. A stroke that draws one
// subpath only, the others lone moves, goes through the map as a whole unless the direct
// outlines take that subpath.
bool IsSeparateStroke(const CompoundPtr& compound, const StrokeParameters& parameters,
                      const GMatrix& matrix);

} // namespace YAGL
