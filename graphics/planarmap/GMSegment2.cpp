#include "graphics/planarmap/GMSegment2.h"

#include "graphics/planarmap/GMEdge.h"
#include "graphics/planarmap/GMSegment2Grid.h"
#include "graphics/planarmap/GMSnapPoints.h"

namespace GeoMapper {

namespace {

// The exact start (index 0) or end (last index) of the edge when the segment reaches it.
const TExactPoint* ExactStartOf(const TEdge& e, int32_t g) {
    return g == 0 ? e.ExactStart.get() : nullptr;
}

const TExactPoint* ExactEndOf(const TEdge& e, int32_t g) {
    return g + 1 == e.RunLength() + 1 ? e.ExactEnd.get() : nullptr;
}

// (x - x0) * dy - (yp - y0) * dx over dx: the height of the segment's line at x above yp.
TRational HeightAbove(const TExactSegment& s, int32_t xs, int32_t yp, const TRational& dx,
                      const TRational& dy) {
    TRational x0(s.start.X, s.start.W);
    TRational y0(s.start.Y, s.start.W);
    TRational a = TRational::Product(TRational::IntMinus(xs, x0), dy);
    TRational b = TRational::Product(TRational::IntMinus(yp, y0), dx);
    return TRational::Quotient(TRational::Difference(a, b), dx);
}

} // namespace

TSegment2 TSegment2::Segment(TEdge* edge, int32_t index) {
    TSegment2 s;
    s.Edge = edge;
    s.Index = index;
    return s;
}

TSegment2 TSegment2::Side(bool left, int32_t x, int32_t y) {
    TSegment2 s;
    s.SideKind = 1;
    s.IsLeftSide = left;
    s.X = x;
    s.Y = y;
    return s;
}

bool TSegment2::GridForm(TGridPoint& start, TGridPoint& end) const {
    return GMSegment2GridForm(*this, start, end);
}

bool TSegment2::ExactForm(TExactSegment& out) const {
    if (IsSide() || !Edge)
        return false;
    return TEdgeRef(Edge, Index, true).ExactSegment(out);
}

namespace {

// The rest of TestPixelCrossing's steps for a segment between the grid points p0 and p1 whose
// integer steps found a crossing (dx and diff as GMSegment2GridSteps gives them): the piece's
// exact ends and the crossing's point, kind and key.
[[gnu::always_inline]] inline int32_t
GMSegment2GridCrossingEnds(const TSegment2& self, const TSegment2& right, const TGridPoint& p0,
                           const TGridPoint& p1, int64_t dx, int64_t diff, int32_t& kind,
                           int32_t& key, int64_t* g) {
    const bool movingLeft = self.IsSide();
    const TSegment2& side = movingLeft ? self : right;
    const TSegment2& seg = movingLeft ? right : self;
    const int32_t xs = side.X;
    const int32_t yp = side.Y;
    const TEdge& e = *seg.Edge;
    const int32_t gi = seg.Index;
    // The piece may end at a crossing short of its supporting points.
    if (const TExactPoint* s = ExactStartOf(e, gi)) {
        const int32_t c = CompareX(*s, xs);
        if (movingLeft ? c < 0 : c >= 0)
            return 0;
    }
    if (const TExactPoint* t = ExactEndOf(e, gi)) {
        const int32_t c = CompareX(*t, xs);
        if (movingLeft ? c >= 0 : c < 0)
            return 0;
    }
    g[0] = int64_t(xs) * dx;
    g[1] = int64_t(yp) * dx + diff;
    g[2] = dx;
    g[3] = int64_t(p0.y) - p1.y;
    key = 2 * yp + (diff != 0 ? 1 : 0);
    if (movingLeft)
        kind = side.IsLeftSide ? TSegment2::kExitLeft : TSegment2::kEnterRight;
    else
        kind = side.IsLeftSide ? TSegment2::kEnterLeft : TSegment2::kExitRight;
    return 1;
}

// TestPixelCrossing's steps for a segment between grid points: 1 where it crosses, with the
// point's X and Y in g[0] and g[1], the segment's dx (positive) in g[2] and y0 - y1 in g[3], and
// kind and key set; 0 where it does not; -1 where the segment is not between grid points.
[[gnu::always_inline]] inline int32_t GMSegment2GridCrossing(const TSegment2& self,
                                                             const TSegment2& right, int32_t& kind,
                                                             int32_t& key, int64_t* g) {
    // Case A: the segment lies right of the side and moves left across it; case B mirrors it.
    const bool movingLeft = self.IsSide();
    const TSegment2& side = movingLeft ? self : right;
    const TSegment2& seg = movingLeft ? right : self;
    const int32_t xs = side.X;
    const int32_t yp = side.Y;
    if (!seg.Edge)
        return 0;

    TGridPoint p0;
    TGridPoint p1;
    if (!GMSegment2GridForm(seg, p0, p1))
        return -1;
    int64_t dx;
    int64_t diff;
    if (!GMSegment2GridSteps(movingLeft, xs, yp, p0, p1, dx, diff))
        return 0;
    return GMSegment2GridCrossingEnds(self, right, p0, p1, dx, diff, kind, key, g);
}

} // namespace

int32_t TSegment2::FinishGridPixelCrossing(const TSegment2& right, const TGridPoint& p0,
                                           const TGridPoint& p1, int64_t dx, int64_t diff,
                                           int32_t& kind, int32_t& key, int64_t* crossing) const {
    return GMSegment2GridCrossingEnds(*this, right, p0, p1, dx, diff, kind, key, crossing);
}

int32_t TSegment2::TestGridPixelCrossing(const TSegment2& right, int32_t& kind, int32_t& key,
                                         int64_t* crossing) const {
    if (IsSide() == right.IsSide())
        return 0;
    return GMSegment2GridCrossing(*this, right, kind, key, crossing);
}

void TSegment2::MakePixelCrossingPoints(TRecordPool& pool, bool movingLeft, const int64_t* crossing,
                                        TExactPoint*& point, TExactPoint*& direction) {
    const int64_t dx = crossing[2];
    point = FromIntegers(pool, crossing[0], crossing[1], int32_t(dx));
    try {
        if (movingLeft)
            direction = FromIntegers(pool, dx, crossing[3], int32_t(-dx));
        else
            direction = FromIntegers(pool, -dx, crossing[3], int32_t(dx));
    } catch (...) {
        FreeExactPoint(pool, point);
        point = nullptr;
        throw;
    }
}

bool TSegment2::TestPixelCrossing(const TSegment2& right, TRecordPool& pool, TExactPoint*& point,
                                  TExactPoint*& direction, int32_t& kind, int32_t& key,
                                  int64_t* grid) const {
    if (IsSide() == right.IsSide())
        return false;
    const bool movingLeft = IsSide();
    int64_t g[4];
    const int32_t onGrid = GMSegment2GridCrossing(*this, right, kind, key, g);
    if (onGrid == 0)
        return false;
    if (onGrid > 0) {
        MakePixelCrossingPoints(pool, movingLeft, g, point, direction);
        if (grid) {
            grid[0] = g[0];
            grid[1] = g[1];
            grid[2] = int32_t(g[2]);
        }
        return true;
    }
    const TSegment2& side = movingLeft ? *this : right;
    const TSegment2& seg = movingLeft ? right : *this;
    const int32_t xs = side.X;
    const int32_t yp = side.Y;

    TExactSegment s;
    if (!seg.ExactForm(s))
        return false;
    const int32_t cs = CompareX(s.start, xs);
    const int32_t ce = CompareX(s.end, xs);
    if (movingLeft ? (cs < 0 || ce >= 0) : (cs >= 0 || ce < 0))
        return false;
    const TRational dx = DeltaX(s);
    const TRational dy = DeltaY(s);
    const TRational f = HeightAbove(s, xs, yp, dx, dy);
    const int32_t sf = TRational::Sign(f);
    if (sf < 0 || TRational::CompareInt(f, 1) >= 0)
        return false;
    if (!movingLeft && sf == 0 && !TRational::IsZero(dy))
        return false;
    point = FromRationals(pool, TRational(xs, 1), TRational::AddInt(f, yp));
    try {
        direction = FromRationalTriple(pool, TRational(-dx.numerator, dx.denominator),
                                       TRational(-dy.numerator, dy.denominator), dx);
    } catch (...) {
        FreeExactPoint(pool, point);
        point = nullptr;
        throw;
    }
    key = 2 * yp + (sf != 0 ? 1 : 0);
    if (movingLeft)
        kind = side.IsLeftSide ? kExitLeft : kEnterRight;
    else
        kind = side.IsLeftSide ? kEnterLeft : kExitRight;
    return true;
}

bool TSegment2::IsLeftward() const {
    TGridPoint a;
    TGridPoint b;
    if (GridForm(a, b))
        return b.x < a.x;
    TExactSegment s;
    if (!ExactForm(s))
        return false;
    return TRational::Sign(DeltaX(s)) < 0;
}

} // namespace GeoMapper
