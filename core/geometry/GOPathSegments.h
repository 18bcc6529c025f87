#pragma once

#include "core/geometry/GPointBase.h"
#include "core/text/GBuffer.h"

#include <cstdint>

class GMatrix;
class GOPathRectangleCorners;
template <typename T>
class GRectBase;
template <typename T>
class GTable;

// The geometry of a path as one byte string of packed records: an opcode byte followed by its
// coordinates as little-endian doubles (moveto and lineto x y; rectangle x y width height;
// curveto three points; the two short curve forms two points; closepath nothing). Copying a
// path copies bytes; GOPathSegmentReader walks it.
class GOPathSegments : public GBuffer {
public:
    GOPathSegments() = default;

    void MoveTo(const GPointBase<double>& point);
    void LineTo(const GPointBase<double>& point);
    void CurveTo(const GPointBase<double>& c1, const GPointBase<double>& c2,
                 const GPointBase<double>& end);
    // The first control point is the current point.
    void CurveToV(const GPointBase<double>& c2, const GPointBase<double>& end);
    // The second control point is the end point.
    void CurveToY(const GPointBase<double>& c1, const GPointBase<double>& end);
    void ClosePath();
    // An unbounded rectangle is stored with width and height both infinite.
    void AddRect(const GRectBase<double>& rect);
    void AddRect(const GPointBase<double>& corner, const GPointBase<double>& size);
    void Append(const GOPathSegments& other);

    void SetMoveTo(const GPointBase<double>& point);
    void SetRect(const GPointBase<double>& corner, const GPointBase<double>& size);
    void SetRect(const GRectBase<double>& rect);

    // The first two coordinates of the first record; (0, 0) when it has none.
    void GetFirstPoint(GPointBase<double>& point) const;
    // Segments, a rectangle counting four and closepaths none.
    int32_t CountSegments() const;
    // The end point of the index-th segment, counted as CountSegments counts, and its opcode
    // (a rectangle's corners as one moveto and three linetos); 0 beyond the path.
    int32_t GetPoint(int32_t index, GPointBase<double>& point) const;
    // False when no record sets a point.
    bool GetCurrentPoint(GPointBase<double>& point) const;
    // True when the path ends at the start of a sub-path.
    bool GetFinalPoint(GPointBase<double>& point) const;
    bool IsClosed() const;
    bool IsRectangle(GOPathRectangleCorners& corners) const;
    // The tight box of the outline mapped through the matrix: curves by their extremes, not by
    // their control points; a rectangle by its four corners; a closepath returns to the start of
    // its sub-path. Empty (all zero) for a buffer without points. Stray bytes are skipped.
    static GRectBase<double> GetBounds(const GBuffer& segments, const GMatrix& matrix);

    void Transform(const GMatrix& matrix);
    // The same path traversed backwards; every closed sub-path stays closed.
    void Reverse();
    // Drops the closing records at the end, opening a closing rectangle into four lines.
    void RemoveClosing();
    // One buffer per sub-path, appended to subpaths.
    void SplitSubpaths(GTable<GBuffer>& subpaths) const;
    // Gives back the room beyond the length.
    void Compact();

private:
    // Makes room for n more bytes: 126 at first, then doubling.
    void Grow(int32_t n);
    void AppendPoints(uint8_t opcode, const GPointBase<double>* points, int32_t count);
    void AppendRecord(const unsigned char* record, int32_t length);
};

// Whether P0 P1 P2 P3 is a rectangle: opposite sides nearly equal and a right angle at P1 (the
// cosine within 0.001 of 0). shorterSide receives the shorter of the two side lengths.
bool CheckRectangleCorners(const GPointBase<double>& p0, const GPointBase<double>& p1,
                           const GPointBase<double>& p2, const GPointBase<double>& p3,
                           double& shorterSide);
