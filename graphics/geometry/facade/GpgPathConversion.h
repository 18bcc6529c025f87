#pragma once

// One model subpath (a segment buffer in user units) to an engine subpath (thousandths of a
// unit) and back. Curves stay curves, and an axis-aligned rectangle comes back a rectangle.

#include "core/geometry/GPointBase.h"
#include "graphics/geometry/YAGLCompound.h"

class GOPathBase;
class GOPathSegments;
class GOSubPath;
template <typename T>
class GTable;

// Every coordinate times 1000. A buffer that begins no subpath (no moveto or rectangle) gives
// an empty pointer; segments before its first moveto, after a closepath or a rectangle, and
// unknown opcodes are ignored.
YAGL::SubpathPtr ConvertSegmentsToSubpath(const GOPathSegments& segments);
// Empties the buffer, then writes the subpath divided by 1000.
void ConvertSubpathToSegments(const YAGL::Subpath& subpath, GOPathSegments& segments);
// What ConvertSubpathToSegments writes into its buffer, call by call (points divided by 1000),
// for a reader that takes the subpath without a buffer between: a rectangle alone, or a moveto,
// lines and curves (those whose first or second control point lies on an end as CurveToV and
// CurveToY) and a closepath when the subpath is closed.
class GpgSubpathSink {
public:
    virtual ~GpgSubpathSink() = default;
    virtual void SetMoveTo(const GPointBase<double>& point) = 0;
    virtual void LineTo(const GPointBase<double>& point) = 0;
    virtual void CurveTo(const GPointBase<double>& c1, const GPointBase<double>& c2,
                         const GPointBase<double>& end) = 0;
    virtual void CurveToV(const GPointBase<double>& c2, const GPointBase<double>& end) = 0;
    virtual void CurveToY(const GPointBase<double>& c1, const GPointBase<double>& end) = 0;
    virtual void SetRect(const GPointBase<double>& corner, const GPointBase<double>& size) = 0;
    virtual void ClosePath() = 0;
};
void WriteSubpathToSink(const YAGL::Subpath& subpath, GpgSubpathSink& sink);
// A new model subpath owned by the caller.
GOSubPath* ConvertSubpathToSubPath(const YAGL::Subpath& subpath);
// Replaces every subpath of the geometry part by the compound's, in order.
void WriteSubpathsToPathGeometry(const YAGL::Compound& compound, GOPathBase& geometry);
// Empties the table, then appends one buffer per compound subpath.
void WriteSubpathsToSegmentTable(const YAGL::Compound& compound, GTable<GOPathSegments>& table);
