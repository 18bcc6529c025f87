#pragma once

// Exact segment predicates and constructions of the overlap map's sweeps: the order of segments on
// the sweep line, where a segment meets it, on-segment tests, points at parameters, ray crossings
// and segment intersections.

#include "graphics/geometry/GMExactPoint.h"

namespace GeoMapper {

// The first sweep's position, updated at every event. The point is read as a TGridPoint when
// OnGrid is set and as a TExactPoint otherwise; it may be null.
struct TSweepPoint {
    const void* Point = nullptr;
    uint8_t OnGrid = 0;
    // Orders segments that meet the sweep line exactly at the event point: positive like those
    // meeting left of it, negative like those meeting right of it, 0 leaves them equal.
    int32_t Side = 0;

    int32_t CompareSegments(const TGridSegment& a, const TGridSegment& b) const;
};

int32_t CompareSegmentsAt(const TGridSegment& a, const TGridSegment& b, const TPointRef& event,
                          int32_t side);
// The x at which the segment's line meets the horizontal line through the event point.
TRational SweepX(const TGridSegment& s, const TPointRef& event);
bool IsParallel(const TGridSegment& a, const TGridSegment& b);
bool IsOnSegment(const TGridSegment& s, const TExactPoint& r);
bool IsOnSegment(const TExactSegment& s, const TExactPoint& r);
TExactPoint PointAtParameter(const TGridSegment& s, const TRational& t);
TExactPoint PointAtParameter(const TExactSegment& s, const TRational& t);
TRational ProjectionParameter(const TGridSegment& s, const TGridPoint& r);
TRational ProjectionParameter(const TGridSegment& s, const TExactPoint& r);
TRational ProjectionParameter(const TExactSegment& s, const TExactPoint& r);
// ProjectionParameter(s, r) for many points r on one segment s, the same rationals term for term:
// the segment's start, differences and squared length are made once.
class TSegmentProjection {
public:
    explicit TSegmentProjection(const TExactSegment& s);
    TRational Of(const TExactPoint& r) const;
    // PointAtParameter(s, t), the same terms, for the segment s the projection was made of.
    TExactPoint PointAt(const TExactSegment& s, const TRational& t) const;
    // Off: a segment between integer points takes the rationals' arithmetic too, rather than
    // 64-bit integers for its start, differences and squared length (the general path the
    // integers are checked against).
    static void SetIntegerSteps(bool on);

private:
    TRational OfIntegerStep(const TExactPoint& r) const;

    TRational X0_, Y0_, Dx_, Dy_, Length2_;
    // Both ends of denominator 1 and coordinates below 2^30 in magnitude: the differences, their
    // products with the differences of a point of the same bounds and the squared length fit in
    // 64 bits, and the rationals come out term for term as the general arithmetic makes them.
    bool Integer_ = false;
    int64_t IntX0_ = 0, IntY0_ = 0, IntDx_ = 0, IntDy_ = 0, IntLength2_ = 0;
};
// 1 with the parameter along a where the ray b crosses it (the ray's start does not count), 0 when
// it does not, -1 when a and b are collinear.
int32_t RayCrossingParameter(const TGridSegment& a, const TGridSegment& b, TRational& t);
int32_t RayCrossingParameter(const TExactSegment& a, const TGridSegment& b, TRational& t);
int32_t RayCrossingParameter(const TExactSegment& a, const TExactSegment& b, TRational& t);
// True when the converging segments a (left) and b (right) cross, ends included.
bool CrossingPoint(const TGridSegment& a, const TGridSegment& b, TExactPoint* point = nullptr);
// The point where a and b cross, for a pair CrossingPoint has found to cross (not tested again,
// nor counted as a test).
void CrossingPointOf(const TGridSegment& a, const TGridSegment& b, TExactPoint& point);
// 1 with the single common point, 0 when they do not meet, -1 when collinear and overlapping.
int32_t IntersectSegments(const TExactSegment& a, const TExactSegment& b, TExactPoint& point);

} // namespace GeoMapper
