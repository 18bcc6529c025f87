#pragma once

#include <cstdint>

namespace GraphicsTools {
namespace Private {

// The small numeric routines on cubic Bezier curves, segments and circles that path clipping,
// the edge tables, the stroker and the shading coverage share. All work on doubles.

struct RasterPoint {
    double x;
    double y;
};

struct RasterCubic {
    RasterPoint p[4];
};

struct RasterSegment {
    double x0;
    double y0;
    double x1;
    double y1;
};

struct RasterCircle {
    double x;
    double y;
    double r;
};

struct RasterBox {
    double xMin;
    double yMin;
    double xMax;
    double yMax;
};

struct RasterAnglePair {
    double first;
    double second;
};

// Answered where a routine has no result: the largest finite double.
constexpr double kNoResult = 1.7976931348623157e308;

// Cubics.
void CubicWeights(double t, double weights[4]);
RasterPoint CubicPoint(const RasterCubic& cubic, double t);
// The segment from B(t) to B(t) + B'(t) / 3.
RasterSegment CubicPointAndTangent(const RasterCubic& cubic, double t);
RasterPoint CubicMidpoint(const RasterCubic& cubic);
// The polar form: one de Casteljau level at u, the next at v, the last at w.
RasterPoint CubicBlossom(const RasterCubic& cubic, double u, double v, double w);
// The control points of the piece between parameters a and b.
RasterCubic SubCubic(const RasterCubic& cubic, double a, double b);
void SplitCubicHalf(const RasterCubic& cubic, RasterCubic& first, RasterCubic& second);
RasterBox CubicControlBox(const RasterCubic& cubic);
bool CubicBoxMeetsSegmentBox(const RasterCubic& cubic, const RasterSegment& segment);
// Up to four parameters where the cubic meets the segment's line, written to out; the count.
int32_t CubicLineCrossings(const RasterCubic& cubic, const RasterSegment& segment, double out[4]);
RasterCubic MakeCubic(RasterPoint p0, RasterPoint p1, RasterPoint p2, RasterPoint p3);
RasterCubic CopyCubic(const RasterCubic& cubic);

// Segments.
// 0 no intersection, 1 a proper one with its parameter along s in t, 2 parallel.
int32_t SegmentIntersection(const RasterSegment& s, const RasterSegment& o, double& t);
bool SegmentsCross(const RasterSegment& s, const RasterSegment& o);
// The parameter along s where the two lines meet, kNoResult when they are parallel.
double LineIntersectionParam(const RasterSegment& s, const RasterSegment& o);
RasterPoint SegmentPointAt(const RasterSegment& s, double t);
double ProjectionParam(const RasterSegment& s, RasterPoint q);
RasterSegment NormalLineThrough(RasterPoint a, RasterPoint b, RasterPoint q);
// The hypotenuse by three Newton steps from the larger leg.
double FastHypot(double dx, double dy);
// v clamped to the 32-bit range, then floored (NaN gives 0).
int32_t FloorToInt(double v);

// Circles.
double DirectionAngle(const RasterCircle& c1, const RasterCircle& c2);
RasterPoint PointOnCircle(const RasterCircle& c, double angle);
bool CirclesOverlap(const RasterCircle& c1, const RasterCircle& c2);
bool CirclesCross(const RasterCircle& c1, const RasterCircle& c2);
RasterAnglePair OuterTangentAngles(const RasterCircle& c1, const RasterCircle& c2);
RasterAnglePair IntersectionAngles(const RasterCircle& c1, const RasterCircle& c2);
RasterCubic ArcAsCubic(const RasterCircle& c, double a1, double a2);

} // namespace Private
} // namespace GraphicsTools
