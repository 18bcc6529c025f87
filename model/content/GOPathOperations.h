#pragma once

#include "core/geometry/GPointBase.h"

#include <cstdint>

class GMatrix;
class GOGraphicsState;
class GOHitPolygon;
class GOHitPolygonList;
class GOPath;
class GQuad;

// The quadrilateral hit test of painted paths and the polygon operations under it.

// True when the path, as painted, touches the quadrilateral (given in the space the path's
// matrix maps into). The flatness is in that space too: curves flatten to it after the path's
// matrix. A path neither filled nor stroked touches nothing.
bool PathTouchesQuad(const GQuad& quad, const GOPath& path, double flatness);

// Mode 0 nonzero, 1 even-odd, 2 stroke outlines (inside any single polygon). Closing edges are
// added for the test and removed again.
bool QuadTouchesPolygons(const GQuad& quad, const GMatrix& matrix, int32_t mode,
                         GOHitPolygonList& polygons);

// The stroke of the centre-line polygons under the state (width, caps, joins, dashes).
bool StrokeTouchesQuad(const GQuad& quad, const GOGraphicsState& state, GOHitPolygonList& polygons,
                       double flatness);

// Drops every piece other than a kept-whole curve whose ends coincide within the coordinate
// tolerance.
void RemoveDegenerateEdges(GOHitPolygonList& polygons);

// Whether the segment from a to b crosses a near edge of the polygon; parallel edges whose boxes
// meet count as crossing.
bool SegmentCrossesPolygon(const GOHitPolygon& polygon, const GPointBase<double>& a,
                           const GPointBase<double>& b);

// De Casteljau at one half: in[4] into first[4] and second[4].
void SplitCubicAtMidpoint(const GPointBase<double> in[4], GPointBase<double> first[4],
                          GPointBase<double> second[4]);

// The counter-clockwise arc around the centre from start to end (the radius of start), flattened
// into the polygon (source -1), with the radius from the centre first when addRadius is set.
// A sweep outside [0, pi/2] appends nothing and answers false.
bool FlattenArc(const GPointBase<double>& centre, const GPointBase<double>& start,
                const GPointBase<double>& end, double flatness, GOHitPolygon& polygon,
                bool addRadius);
