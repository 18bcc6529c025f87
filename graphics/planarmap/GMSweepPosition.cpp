/*
 * Orders two keys of the sweep, each a vertical pixel side or a segment, by the x at which they
 * meet the sweep at its current position. CompareKeys is the entry: it picks the side or segment
 * comparison, in grid arithmetic where the keys have a grid form and in exact rationals otherwise.
 * Keys with the same x go to PassingRule (two segments) or SideTie (a side and a segment), which
 * decide by what the current event has already passed. The answer is -1 when the first key comes
 * before, 1 when after. The methods only read the position, so its kind, coordinates and crossing
 * must be set before keys are compared.
 */
#include "graphics/planarmap/GMSweepPosition.h"

#include "graphics/planarmap/GMSegment2.h"
#include "graphics/planarmap/GMSegment2Grid.h"
#include "graphics/planarmap/GMSnapPoints.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace GeoMapper {

namespace {

// An inverse slope is dx/dy, so a horizontal segment shows as a zero denominator: (0,5) to (3,5)
// gives 3/0. The numerator test leaves out 0/0, a segment without length.
bool IsHorizontal(const TRational& inverseSlope) {
    return inverseSlope.denominator.is_zero() && !inverseSlope.numerator.is_zero();
}

// Divides by cross-multiplying, with no check of dy: a zero dy yields a zero denominator, which
// IsHorizontal relies on.
TRational QuotientOf(const TRational& p, const TRational& dy) {
    return TRational(p.numerator * dy.denominator, p.denominator * dy.numerator);
}

bool sWordSideComparisons = true;

} // namespace

void TSweepPosition::SetWordSideComparisons(bool on) {
    sWordSideComparisons = on;
}

// Gives the sign of the segment's x at the sweep minus c without big integers. False means only
// that the case does not fit and `sign` is untouched; the caller must then take the rational path,
// which has to agree. With (0,0) to (4,2), Y/W = 3/2 and c = 2, value is 2 * (2 * -2) + 4 * 3 = 4,
// so sign is 1: the segment is at x = 3.
bool TSweepPosition::SideOfSweepInWords(const TGridPoint& p0, const TGridPoint& p1, int64_t c,
                                        int32_t& sign) const {
    const int64_t x0 = p0.x, y0 = p0.y, x1 = p1.x, y1 = p1.y;
    if (!sWordSideComparisons || OnGrid || !Point || Kind == kPixelClose || x0 == x1 || y0 == y1)
        return false;
    const auto& wy = Point->Y.backend();
    const auto& ww = Point->W.backend();
    // A number of more than one limb does not fit the 128-bit sum below, and a zero W has no
    // quotient.
    if (wy.size() != 1 || ww.size() != 1 || Point->W.is_zero())
        return false;
    // SegmentXAtSweep's quotient (x0 dy W + dx (Y - y0 W)) / (dy W) against c: the sign of
    // W (dy (x0 - c) - dx y0) + dx Y, turned for negative dy and W. Grid coordinates and c kept
    // within 2^30 hold the bracket below 1.5 * 2^62, and with |W|, |Y| < 2^64 the sum below
    // 2^127.
    using I = __int128;
    const int64_t dx = x1 - x0, dy = y1 - y0;
    // The limb holds the magnitude alone, up to the full 64 bits, so it is widened before the sign
    // is applied.
    const I w = Point->W.sign() < 0 ? -I(ww.limbs()[0]) : I(ww.limbs()[0]);
    const I y = Point->Y.sign() < 0 ? -I(wy.limbs()[0]) : I(wy.limbs()[0]);
    constexpr int64_t kReach = int64_t(1) << 30;
    if (std::abs(x0) >= kReach || std::abs(y0) >= kReach || std::abs(x1) >= kReach ||
        std::abs(y1) >= kReach || std::abs(c) >= kReach)
        return false;
    const I value = w * I(dy * (x0 - c) - dx * y0) + I(dx) * y;
    const int32_t s = value > 0 ? 1 : (value < 0 ? -1 : 0);
    // The value was multiplied through by dy and W; exactly one negative factor among them
    // reverses its sign.
    sign = (dy < 0) != (Point->W.sign() < 0) ? -s : s;
    return true;
}

TRational TSweepPosition::EventX() const {
    if (OnGrid || !Point)
        return TRational(X, 1);
    return TRational(Point->X, Point->W);
}

TRational TSweepPosition::EventY() const {
    if (OnGrid || !Point)
        return TRational(Y, 1);
    return TRational(Point->Y, Point->W);
}

TRational TSweepPosition::SegmentXAtSweep(const TGridPoint& p0, const TGridPoint& p1) const {
    const int64_t x0 = p0.x;
    const int64_t y0 = p0.y;
    const int64_t x1 = p1.x;
    const int64_t y1 = p1.y;
    if (x0 == x1)
        return TRational(x0, 1);
    // A closing pixel is measured at the integer row Y even when an exact Point is present, so
    // this case must come before the Point is looked at.
    if (Kind == kPixelClose) {
        // A closing pixel only ever meets segments that climb through its row.
        assert(y1 != y0);
        return TRational(x0 * (y1 - y0) + (Y - y0) * (x1 - x0), y1 - y0);
    }
    if (OnGrid || !Point) {
        // A horizontal segment meets the sweep along its whole length; the event's own x stands
        // for it, which makes it tie with whatever passes through the event.
        if (y0 == y1)
            return TRational(X, 1);
        if (y0 == Y)
            return TRational(x0, 1);
        if (y1 == Y)
            return TRational(x1, 1);
        return TRational(x0 * (y1 - y0) + (x1 - x0) * (Y - y0), y1 - y0);
    }
    if (y0 == y1)
        return TRational(Point->X, Point->W);
    const TBigInt dy(y1 - y0);
    return TRational(TBigInt(x0) * dy * Point->W +
                         TBigInt(x1 - x0) * (Point->Y - TBigInt(y0) * Point->W),
                     dy * Point->W);
}

TRational TSweepPosition::ExactSegmentXAtSweep(const TExactSegment& s) const {
    const TRational xa(s.start.X, s.start.W);
    const TRational dx = DeltaX(s);
    if (TRational::IsZero(dx))
        return xa;
    const TRational ya(s.start.Y, s.start.W);
    const TRational dy = DeltaY(s);
    if (Kind == kPixelClose) {
        // A closing pixel only ever meets segments that climb through its row.
        assert(!TRational::IsZero(dy));
        return TRational::Sum(xa,
                              QuotientOf(TRational::Product(TRational::IntMinus(Y, ya), dx), dy));
    }
    const TRational yb(s.end.Y, s.end.W);
    const TRational ys = EventY();
    if (TRational::IsZero(dy))
        return EventX();
    // At either end the stored coordinate is returned as it is, which spares the longer product
    // and quotient.
    if (TRational::Equal(ya, ys))
        return xa;
    if (TRational::Equal(yb, ys))
        return TRational(s.end.X, s.end.W);
    return TRational::Sum(xa,
                          QuotientOf(TRational::Product(TRational::Difference(ys, ya), dx), dy));
}

// Orders two segments that meet the sweep at the same x `u`; `r` is the nonzero order of their
// inverse slopes. Just above the sweep the larger dx/dy lies further right, so `r` holds; just
// below it is reversed. With inverse slopes 1 and 0, `r` is 1: the first comes after above and
// before below.
int32_t TSweepPosition::PassingRule(int32_t r, const TRational& sa, const TRational& sb,
                                    const TRational& u) const {
    bool above = false;
    bool decided = false;
    if (Kind == kPixelClose) {
        above = false;
        decided = true;
    } else if (!OnGrid && Crossing) {
        const int32_t c = TRational::Sign(TRational(Crossing->Y, Crossing->W));
        if (c != 0) {
            above = c > 0;
            decided = true;
        }
    }
    // Without a deciding crossing, the event's x splits the row: segments left of it are already
    // passed and take their order above the sweep, those right of it keep the order below. At the
    // event itself, the kind or Side chooses.
    if (!decided) {
        const TRational xs = EventX();
        const int32_t cu = TRational::Compare(u, xs);
        if (cu == 0) {
            if (Kind == kVertex)
                above = Side > 0;
            else
                above = Kind == kExitLeft || Kind == kEnterRight;
        } else {
            above = cu < 0;
        }
    }
    // A horizontal counts as the largest inverse slope whichever way it runs: last above the
    // sweep, first below it.
    const bool ha = IsHorizontal(sa);
    const bool hb = IsHorizontal(sb);
    if (above) {
        if (ha)
            return 1;
        if (hb)
            return -1;
        return r;
    }
    if (ha)
        return -1;
    if (hb)
        return 1;
    return -r;
}

int32_t TSweepPosition::CompareKeys(const TSegment2& a, const TSegment2& b) const {
    assert(Kind != kUnrecorded);
    if (a.IsSide() && b.IsSide()) {
        if (a.X != b.X)
            return a.X < b.X ? -1 : 1;
        if (a.IsLeftSide == b.IsLeftSide)
            return 0;
        // The right side of the left pixel comes before the left side of the right pixel.
        return a.IsLeftSide ? 1 : -1;
    }
    if (a.IsSide())
        return CompareSideToSegment(a, b);
    if (b.IsSide())
        return -CompareSideToSegment(b, a);

    TGridPoint a0, a1, b0, b1;
    if (GMSegment2GridForm(a, a0, a1) && GMSegment2GridForm(b, b0, b1)) {
        // The x at the sweep lies within a segment's x range, so strictly separate ranges settle
        // the order without any quotient. Ranges that touch must go on.
        if (std::max(a0.x, a1.x) < std::min(b0.x, b1.x))
            return -1;
        if (std::max(b0.x, b1.x) < std::min(a0.x, a1.x))
            return 1;
        const TRational u = SegmentXAtSweep(a0, a1);
        const int32_t r = TRational::Compare(u, SegmentXAtSweep(b0, b1));
        if (r != 0)
            return r;
        const TRational sa(int64_t(a1.x) - a0.x, int64_t(a1.y) - a0.y);
        const TRational sb(int64_t(b1.x) - b0.x, int64_t(b1.y) - b0.y);
        const int32_t s = TRational::Compare(sa, sb);
        // The same x and the same inverse slope put both on one line: they compare equal even when
        // their ends differ.
        if (s == 0)
            return 0;
        return PassingRule(s, sa, sb, u);
    }
    TExactSegment ea, eb;
    // A key without an exact form cannot be placed and compares equal.
    if (!a.ExactForm(ea) || !b.ExactForm(eb))
        return 0;
    return CompareExactSegments(ea, eb);
}

int32_t TSweepPosition::CompareExactSegments(const TExactSegment& a, const TExactSegment& b) const {
    const TRational as(a.start.X, a.start.W), ae(a.end.X, a.end.W);
    const TRational bs(b.start.X, b.start.W), be(b.end.X, b.end.W);
    auto allBefore = [](const TRational& p, const TRational& q, const TRational& s,
                        const TRational& t) {
        return TRational::Less(p, s) && TRational::Less(p, t) && TRational::Less(q, s) &&
               TRational::Less(q, t);
    };
    if (allBefore(as, ae, bs, be))
        return -1;
    if (allBefore(bs, be, as, ae))
        return 1;
    const TRational u = ExactSegmentXAtSweep(a);
    const int32_t r = TRational::Compare(u, ExactSegmentXAtSweep(b));
    if (r != 0)
        return r;
    auto inverse = [](const TExactSegment& s) {
        const TRational dx = DeltaX(s);
        const TRational dy = DeltaY(s);
        return TRational(dx.numerator * dy.denominator, dx.denominator * dy.numerator);
    };
    const TRational sa = inverse(a);
    const TRational sb = inverse(b);
    const int32_t s = TRational::Compare(sa, sb);
    if (s == 0)
        return 0;
    return PassingRule(s, sa, sb, u);
}

// Orders a side against a segment meeting it at column c on the sweep. For a segment running
// upward, `r` is the order below the sweep and `f` the order above: with dx > 0 it lies left of
// the side below (r = 1) and right of it above (f = -1). A vertical segment on the column has both
// at -1, so the side comes first.
int32_t TSweepPosition::SideTie(const TSegment2& side, int32_t c, int32_t r, int32_t f,
                                const TRational* inverseSlope, bool horizontal) const {
    if (Kind == kPixelClose)
        return r;
    // Where the event stands along the row against the column: beyond it the order above holds,
    // while short of it the side has not been passed yet.
    const int32_t ex =
        (OnGrid || !Point) ? (X < c ? -1 : (X > c ? 1 : 0)) : TRational::CompareInt(EventX(), c);
    if (ex > 0)
        return f;
    if (ex < 0) {
        if (OnGrid || !Point)
            return -1;
        return IsMultiple(Point->Y, Point->W, 0) ? -1 : r;
    }
    // With the event on the column, only the side that the kind concerns leaves the switch; the
    // others are settled here.
    const bool left = side.IsLeftSide;
    switch (Kind) {
    case kExitRight:
        if (left)
            return r;
        break;
    case kEnterLeft:
    case kExitLeft:
        if (!left)
            return -1;
        break;
    case kEnterRight:
        if (left)
            return f;
        break;
    default:
        return -1;
    }
    if (!OnGrid && Crossing) {
        const TRational cq(Crossing->Y, Crossing->W);
        if (!TRational::IsZero(cq)) {
            // Weighs the segment's x shift over a rise of cq against one unit. With cq = 1/2, an
            // inverse slope of 4 gives 2, so the side comes before; a slope of 1 gives 1/2, so it
            // comes after.
            const int32_t h = TRational::CompareInt(TRational::Product(cq, *inverseSlope), 1);
            if (h != 0)
                return -h;
        } else if (!horizontal) {
            return -1;
        }
    }
    return Side < 0 ? r : f;
}

int32_t TSweepPosition::CompareSideToSegment(const TSegment2& side,
                                             const TSegment2& segment) const {
    TGridPoint p0, p1;
    if (!GMSegment2GridForm(segment, p0, p1)) {
        TExactSegment s;
        if (!segment.ExactForm(s))
            return 0;
        return CompareSideToExactSegment(side, s);
    }
    const int64_t c = side.X;
    const int64_t x0 = p0.x, y0 = p0.y, x1 = p1.x, y1 = p1.y;
    if (c < x0 && c < x1)
        return -1;
    if (x0 < c && x1 < c)
        return 1;
    if (OnGrid || !Point) {
        if (y0 == y1) {
            if (c < X)
                return -1;
            if (c > X)
                return 1;
        } else {
            // Cross-multiplied test of the point (c, Y) against the segment, with no division; the
            // signs read this way when p0 is the lower end. For (0,0) to (4,4), c = 1 and Y = 2, m
            // = -6 and o = -2: the side comes before the segment, which is at x = 2.
            const int64_t m = (x1 - c) * (y0 - Y);
            const int64_t o = (y1 - Y) * (x0 - c);
            if (m < o)
                return -1;
            if (m > o)
                return 1;
        }
    } else {
        int32_t h = 0;
        if (!SideOfSweepInWords(p0, p1, c, h))
            h = TRational::CompareInt(SegmentXAtSweep(p0, p1), c);
        // h places the segment against the side; the result places the side against the segment,
        // hence the minus.
        if (h != 0)
            return -h;
    }
    const int32_t r = x0 < x1 ? 1 : -1;
    const int32_t f = x1 < x0 ? 1 : -1;
    const TRational inverse(x1 - x0, y1 - y0);
    return SideTie(side, int32_t(c), r, f, &inverse, y0 == y1);
}

int32_t TSweepPosition::CompareSideToExactSegment(const TSegment2& side,
                                                  const TExactSegment& s) const {
    const int32_t c = side.X;
    const TRational xa(s.start.X, s.start.W);
    const TRational xb(s.end.X, s.end.W);
    const int32_t ca = TRational::CompareInt(xa, c);
    const int32_t cb = TRational::CompareInt(xb, c);
    if (ca > 0 && cb > 0)
        return -1;
    if (ca < 0 && cb < 0)
        return 1;
    const int32_t h = TRational::Compare(ExactSegmentXAtSweep(s), TRational(c, 1));
    if (h != 0)
        return -h;
    const TRational dx = TRational::Difference(xb, xa);
    const int32_t sign = TRational::Sign(dx);
    const int32_t r = sign > 0 ? 1 : -1;
    const int32_t f = sign < 0 ? 1 : -1;
    const TRational dy = DeltaY(s);
    // For a horizontal segment this has a zero denominator, so SideTie is told of that case by its
    // own flag.
    const TRational inverse = QuotientOf(dx, dy);
    return SideTie(side, c, r, f, &inverse, TRational::EqualInt(dy, 0));
}

} // namespace GeoMapper
