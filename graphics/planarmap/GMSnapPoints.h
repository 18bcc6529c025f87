#pragma once

// Small exact-point helpers of the snap-rounding sweep: rounding a vertex down to its pixel,
// building crossing points and slope records in a record pool, and the exact differences of a
// segment. Pool-made points are released with FreeExactPoint into the same pool.

#include "graphics/geometry/GMExactPoint.h"

#include <cstdint>

namespace GeoMapper {

class TRecordPool;

// The pixel coordinate of a vertex: the grid coordinate itself, or the floor of the exact value,
// saturated to the signed 32-bit range. Grid points answer inline: the snap sweep asks for
// nearly every vertex it schedules.
int32_t FloorXOfExact(const TPointRef& p);
int32_t FloorYOfExact(const TPointRef& p);
inline int32_t FloorX(const TPointRef& p) {
    return p.IsGrid() ? p.Grid().x : FloorXOfExact(p);
}
inline int32_t FloorY(const TPointRef& p) {
    return p.IsGrid() ? p.Grid().y : FloorYOfExact(p);
}

// A pool item for one exact point; the pool must have been made for sizeof(TExactPoint) items.
// A pool that cannot get a block raises std::bad_alloc.
TExactPoint* NewExactPoint(TRecordPool& pool);
// Null is passed by inline: most events free two empty slots.
void FreeExactPointRecord(TRecordPool& pool, TExactPoint* point);
inline void FreeExactPoint(TRecordPool& pool, TExactPoint* point) {
    if (point)
        FreeExactPointRecord(pool, point);
}

// (x, y, w) as given; 32-bit operands promote without loss.
TExactPoint* FromIntegers(TRecordPool& pool, int64_t x, int64_t y, int32_t w);
// (x, y) with a shared denominator when both have the same one, else cross-multiplied.
TExactPoint* FromRationals(TRecordPool& pool, const TRational& x, const TRational& y);
// The three numerators over a shared denominator, or each scaled by the other two denominators.
TExactPoint* FromRationalTriple(TRecordPool& pool, const TRational& a, const TRational& b,
                                const TRational& c);

// end - start, per coordinate, unreduced.
TRational DeltaX(const TExactSegment& s);
TRational DeltaY(const TExactSegment& s);

} // namespace GeoMapper
