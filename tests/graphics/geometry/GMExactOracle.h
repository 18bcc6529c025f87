#pragma once

// GMP rationals evaluate the definitions of the exact predicates directly, as an oracle that
// shares no code with the predicates under test.

#include "graphics/geometry/GMExactPoint.h"

#include <gmpxx.h>

#include <cstdint>
#include <random>

namespace GeoMapperTest {

inline mpz_class ToMpz(const GeoMapper::TBigInt& v) {
    return mpz_class(v.str());
}

struct TQPoint {
    mpq_class x;
    mpq_class y;
};

inline TQPoint ToQ(const GeoMapper::TExactPoint& p) {
    mpq_class x(ToMpz(p.X), ToMpz(p.W));
    mpq_class y(ToMpz(p.Y), ToMpz(p.W));
    x.canonicalize();
    y.canonicalize();
    return {x, y};
}

inline TQPoint ToQ(const GeoMapper::TGridPoint& p) {
    return {mpq_class(p.x), mpq_class(p.y)};
}

inline int Sgn(const mpq_class& v) {
    return sgn(v);
}

inline int QCross(const TQPoint& a, const TQPoint& b, const TQPoint& c) {
    return Sgn((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

inline mpz_class QFloor(const mpq_class& v) {
    mpz_class r;
    mpz_fdiv_q(r.get_mpz_t(), v.get_num_mpz_t(), v.get_den_mpz_t());
    return r;
}

// Operands near the ends of the grid range, near zero, and in between.
class TOperandSource {
public:
    explicit TOperandSource(uint32_t seed) : m_random(seed) {}

    static constexpr int32_t kLimit = 536870910; // 2^29 - 2

    int32_t Coordinate() {
        switch (Pick(4)) {
        case 0:
            return kLimit - int32_t(Pick(4));
        case 1:
            return -kLimit + int32_t(Pick(4));
        case 2:
            return int32_t(Pick(9)) - 4;
        default:
            return std::uniform_int_distribution<int32_t>(-kLimit, kLimit)(m_random);
        }
    }

    GeoMapper::TGridPoint Grid() { return {Coordinate(), Coordinate()}; }

    // A crossing-like exact point: a W of up to 63 bits of either sign and X, Y near a grid point.
    GeoMapper::TExactPoint Exact() {
        GeoMapper::TBigInt w = GeoMapper::TBigInt(Wide()) + 1;
        if (Pick(2) == 0)
            w = -w;
        const GeoMapper::TGridPoint g = Grid();
        return GeoMapper::TExactPoint(GeoMapper::TBigInt(g.x) * w + Offset(w),
                                      GeoMapper::TBigInt(g.y) * w + Offset(w), w);
    }

    // A point on the line through a and b, with an arbitrary scale (negative included).
    GeoMapper::TExactPoint OnLine(const GeoMapper::TGridPoint& a, const GeoMapper::TGridPoint& b) {
        const int64_t d = int64_t(Pick(1000)) + 1;
        const int64_t n = int64_t(Pick(3000)) - 1000;
        const int64_t k = Pick(2) == 0 ? -int64_t(Pick(7) + 1) : int64_t(Pick(7) + 1);
        using GeoMapper::TBigInt;
        return GeoMapper::TExactPoint((TBigInt(a.x) * (d - n) + TBigInt(b.x) * n) * k,
                                      (TBigInt(a.y) * (d - n) + TBigInt(b.y) * n) * k,
                                      TBigInt(d) * k);
    }

    uint32_t Pick(uint32_t n) {
        return std::uniform_int_distribution<uint32_t>(0, n - 1)(m_random);
    }

private:
    uint64_t Wide() {
        switch (Pick(3)) {
        case 0:
            return Pick(3);
        case 1:
            return std::uniform_int_distribution<uint64_t>(0, (uint64_t(1) << 62) - 1)(m_random);
        default:
            return std::uniform_int_distribution<uint64_t>(0, 1000)(m_random);
        }
    }
    GeoMapper::TBigInt Offset(const GeoMapper::TBigInt& w) {
        switch (Pick(3)) {
        case 0:
            return 0;
        case 1:
            return w / 2;
        default: {
            const int64_t r = std::uniform_int_distribution<int64_t>(-(int64_t(1) << 40),
                                                                     int64_t(1) << 40)(m_random);
            return GeoMapper::TBigInt(r) % w;
        }
        }
    }

    std::mt19937_64 m_random;
};

} // namespace GeoMapperTest
