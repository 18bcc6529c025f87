#pragma once

#include "core/geometry/GMatrix.h"
#include "core/geometry/GPointBase.h"
#include "core/geometry/GRectBase.h"

#include <cstdint>
#include <vector>

class GOPathBase;
class GOPathSegments;
class GOSubPath;

// One segment of a sub-path as the mark searches read it: a line or a cubic curve with its two
// control points (a line's are its ends).
struct GOMarkSegment {
    enum : int32_t { kLine = 0, kCurve = 2 };
    GPointBase<double> start;
    GPointBase<double> end;
    GPointBase<double> control1;
    GPointBase<double> control2;
    int32_t kind = kLine;
};

// The segments of one sub-path: a rectangle gives its three first sides as lines and closes the
// sub-path; a closepath closes it without a segment of its own.
struct GOMarkSegmentList {
    std::vector<GOMarkSegment> segments;
    bool closed = false;
};

// The list of the packed segments, bytes that are no segment left out.
void ListMarkSegments(const GOPathSegments& packed, GOMarkSegmentList& out);
// A line, or a curve whose control points lie on its ends.
bool IsStraightMarkSegment(const GOMarkSegment& segment);
// The point mapped by the path's own matrix, then by the matrix of its content.
GPointBase<double> MapMarkPoint(const GPointBase<double>& point, const GMatrix& matrix);
// The box of the outline's points under the path's own matrix, without the stroke's width that
// the element's painted box adds: what a mark's rectangle is compared with. All zero for an
// outline without points.
GRectBase<double> MarkOutlineBox(const GOSubPath& subPath);
GRectBase<double> MarkOutlineBox(const GOPathBase& path);
