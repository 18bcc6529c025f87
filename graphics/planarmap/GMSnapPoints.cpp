/*
 * Rounds points held as X/W and Y/W down to pixels, and builds such points in a caller's record
 * pool. The builders take raw storage through NewExactPoint and fill it, so each result must go
 * back to the pool it came from. Segment differences are returned by value and need no pool.
 */
#include "graphics/planarmap/GMSnapPoints.h"

#include "graphics/planarmap/GMRecordPool.h"

#include <new>

namespace GeoMapper {

// With X = -7 and W = 2 the result is -4, where truncation would give -3.
int32_t FloorXOfExact(const TPointRef& p) {
    if (p.IsGrid())
        return p.Grid().x;
    if (p.IsEmpty())
        return 0;
    // TRational::Floor's 0 for a zero denominator, else its quotient.
    return p.Exact().W.is_zero() ? 0 : FloorQuotientToInt32(p.Exact().X, p.Exact().W);
}

int32_t FloorYOfExact(const TPointRef& p) {
    if (p.IsGrid())
        return p.Grid().y;
    if (p.IsEmpty())
        return 0;
    return p.Exact().W.is_zero() ? 0 : FloorQuotientToInt32(p.Exact().Y, p.Exact().W);
}

TExactPoint* NewExactPoint(TRecordPool& pool) {
    void* item = pool.New();
    if (!item)
        throw std::bad_alloc();
    return new (item) TExactPoint();
}

void FreeExactPointRecord(TRecordPool& pool, TExactPoint* point) {
    if (!point)
        return;
    // The record was made by placement new, so its destructor must be called by hand before the
    // pool takes the storage back.
    point->~TExactPoint();
    pool.Delete(point);
}

TExactPoint* FromIntegers(TRecordPool& pool, int64_t x, int64_t y, int32_t w) {
    TExactPoint* p = NewExactPoint(pool);
    p->X = x;
    p->Y = y;
    p->W = w;
    return p;
}

TExactPoint* FromRationals(TRecordPool& pool, const TRational& x, const TRational& y) {
    TExactPoint* p = NewExactPoint(pool);
    p->SetFromRationals(x, y);
    return p;
}

TExactPoint* FromRationalTriple(TRecordPool& pool, const TRational& a, const TRational& b,
                                const TRational& c) {
    TExactPoint* p = NewExactPoint(pool);
    if (a.denominator == b.denominator && a.denominator == c.denominator) {
        p->Set(a.numerator, b.numerator, c.numerator);
        return p;
    }
    // For 1/2, 1/3 and 1/5 this sets 15, 10 and 6: each value times the same 30, so their ratios
    // are kept.
    p->Set(a.numerator * b.denominator * c.denominator, b.numerator * a.denominator * c.denominator,
           c.numerator * a.denominator * b.denominator);
    return p;
}

TRational DeltaX(const TExactSegment& s) {
    return TRational::Difference(TRational(s.end.X, s.end.W), TRational(s.start.X, s.start.W));
}

TRational DeltaY(const TExactSegment& s) {
    return TRational::Difference(TRational(s.end.Y, s.end.W), TRational(s.start.Y, s.start.W));
}

} // namespace GeoMapper
