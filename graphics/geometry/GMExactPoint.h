#pragma once

// Exact points of the overlap map: grid points of two 32-bit integers, homogeneous points of three
// big integers, rationals, and the point predicates both sweeps call at every event. Grid-only
// operands take 32/64-bit paths; big integers come in only when an exact point takes part.

#include <boost/multiprecision/cpp_int.hpp>

#include <cstdint>

namespace GeoMapper {

// Crossing points carry about 94-bit X, Y and 63-bit W and the predicates multiply two to four of
// them, so 256 bits of inline storage keep almost every exact evaluation off the heap; larger
// values still grow without limit.
using TBigInt = boost::multiprecision::number<
    boost::multiprecision::cpp_int_backend<256, 0, boost::multiprecision::signed_magnitude,
                                           boost::multiprecision::unchecked,
                                           std::allocator<boost::multiprecision::limb_type>>,
    boost::multiprecision::et_off>;

struct TGridPoint {
    int32_t x = 0;
    int32_t y = 0;
};

// numerator / denominator, never reduced implicitly; the denominator may be negative.
struct TRational {
    TBigInt numerator{0};
    TBigInt denominator{1};

    TRational() = default;
    TRational(TBigInt n, TBigInt d) : numerator(std::move(n)), denominator(std::move(d)) {}
};

// sign(a - b) for two rationals with non-zero denominators.
int32_t CompareRationals(const TRational& a, const TRational& b);
// -1, 0 or +1: the sign of the value.
int32_t SignOf(const TRational& r);

// The point (X/W, Y/W); W is never 0 but may be negative, and the triple is never reduced
// implicitly. Also carries exact vectors.
struct TExactPoint {
    TBigInt X{0};
    TBigInt Y{0};
    TBigInt W{1};

    TExactPoint() = default;
    TExactPoint(TBigInt x, TBigInt y, TBigInt w)
        : X(std::move(x)), Y(std::move(y)), W(std::move(w)) {}

    void Set(const TBigInt& x, const TBigInt& y, const TBigInt& w);
    void SetFromRationals(const TRational& x, const TRational& y);
};

// A vertex that is either a grid point or an exact point; borrows the point.
class TPointRef {
public:
    TPointRef(const TGridPoint& p) : m_grid(&p) {}   // NOLINT: implicit by design
    TPointRef(const TExactPoint& p) : m_exact(&p) {} // NOLINT: implicit by design

    bool IsGrid() const { return m_grid != nullptr; }
    const TGridPoint& Grid() const { return *m_grid; }
    const TExactPoint& Exact() const { return *m_exact; }

private:
    const TGridPoint* m_grid = nullptr;
    const TExactPoint* m_exact = nullptr;
};

// Start (x0, y0) and direction (dx, dy).
struct TGridSegment {
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t dx = 0;
    int32_t dy = 0;
};

struct TExactSegment {
    TExactPoint start;
    TExactPoint end;
};

int32_t CompareX(const TPointRef& a, const TPointRef& b);
int32_t CompareX(const TPointRef& a, int32_t v);
int32_t CompareX(const TExactPoint& a, const TExactPoint& b);
int32_t CompareX(const TExactPoint& a, int32_t v);
int32_t CompareX(int32_t v, const TExactPoint& a);
int32_t CompareY(const TPointRef& a, const TPointRef& b);
int32_t CompareY(const TPointRef& a, int32_t v);
int32_t CompareY(const TExactPoint& a, const TExactPoint& b);
int32_t CompareY(const TExactPoint& a, int32_t v);
int32_t CompareY(int32_t v, const TExactPoint& a);

int32_t CompareSweepOrder(const TPointRef& a, const TPointRef& b);
int32_t CompareSweepOrder(const TExactPoint& a, const TExactPoint& b);
int32_t CompareSweepOrder(const TExactPoint& a, const TGridPoint& b);
int32_t CompareSweepOrder(const TGridPoint& a, const TExactPoint& b);
int32_t CompareXThenY(const TExactPoint& a, const TExactPoint& b);

// sign((P2 - P4) x (P3 - P1)).
int32_t CrossSign(const TPointRef& p1, const TPointRef& p2, const TPointRef& p3,
                  const TPointRef& p4);
// +1 for a counter-clockwise turn a, b, c; 0 when collinear.
int32_t Orientation(const TPointRef& a, const TPointRef& b, const TPointRef& c);

// +1 when r lies right of the directed line through s, -1 left of it, 0 on it.
int32_t SideOfSegment(const TGridSegment& s, const TGridPoint& r);
int32_t SideOfSegment(const TGridSegment& s, const TExactPoint& r);
int32_t SideOfSegment(const TExactSegment& s, const TGridPoint& r);
int32_t SideOfSegment(const TExactSegment& s, const TExactPoint& r);

int32_t CompareSlopes(const TGridSegment& a, const TGridSegment& b);
bool IsCyclicOrder(int32_t count, const TGridSegment* segments);

TGridPoint GridDifference(const TGridPoint& a, const TGridPoint& b);
TExactPoint ExactDifference(const TExactPoint& p, const TExactPoint& q);
void ReduceExactPoint(TExactPoint& p);
// Both saturate to the 32-bit range.
TGridPoint FloorToGrid(const TExactPoint& p);
// Halfway values go to the greater integer.
TGridPoint RoundToGrid(const TExactPoint& p);

} // namespace GeoMapper
