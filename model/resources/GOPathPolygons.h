#pragma once

#include "core/geometry/GPointBase.h"

#include <cstdint>

class GBuffer;
class GOGraphicsState;
class GOHitPolygon;
class GOHitPolygonList;
template <typename T>
class GRectBase;

// Flattening, measuring, dashing and outlining of hit-test polygons. Tolerances are absolute
// distances in the path's coordinates.

// The number of straight pieces that keeps the cubic within the tolerance: at least 2, at most
// 10,000 (a non-finite curve gives 2).
int32_t CurveSegmentCount(const GPointBase<double>& p0, const GPointBase<double>& p1,
                          const GPointBase<double>& p2, const GPointBase<double>& p3,
                          double tolerance);

// The cubic's length within the tolerance: its control polygon once that is within the
// tolerance of the chord, else the sum of its halves at half the tolerance (24 halvings at most).
double BezierLength(const GPointBase<double>& p0, const GPointBase<double>& p1,
                    const GPointBase<double>& p2, const GPointBase<double>& p3, double tolerance);

// The sub-path's segments as they are: lines near, curves whole, a rectangle as three closed
// pieces; no search area, no flattening.
void AppendSubpathSegments(const GBuffer& segments, GOHitPolygon& polygon);

// The dashes of the centre-line polygons under the state's dash array and phase, as new open
// polygons in out; dashes whose box misses the search box are left out. A dash array that is
// empty, or that the dropping of trailing zero pairs leaves no length to cycle through, leaves
// the polygons undashed (copied to out).
void ApplyDashPattern(const GOHitPolygonList& polygons, GOHitPolygonList& out,
                      const GOGraphicsState& state, const GRectBase<double>& searchBox);

// The closed outline polygons of the stroke of the centre-line polygons: one quadrilateral per
// piece, caps at the ends of open polygons, joins on the outer side of every turn. Far pieces
// (kinds 1 and 2) give no outline: it could not reach the area they miss. With a search area
// (already grown by the stroke's reach), pieces whose box misses it and joins whose point lies
// outside it are left out as well; caps are always built.
void BuildStrokeOutline(const GOHitPolygonList& polygons, const GOGraphicsState& state,
                        GOHitPolygonList& out, double tolerance,
                        const GRectBase<double>* searchArea = nullptr);

// One cap polygon at the end point for the direction pointing into the line (unit length) and
// the side points end + n and end - n; halfWidth is the cap's reach. Butt caps add nothing.
void AddCap(GOHitPolygonList& out, const GPointBase<double>& end,
            const GPointBase<double>& direction, const GPointBase<double>& side1,
            const GPointBase<double>& side2, double halfWidth, const GOGraphicsState& state,
            double tolerance);
