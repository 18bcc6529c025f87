// The exact predicates against their peers: grid orientation against GEOS's robust orientation
// index, orientation of crossing points against plain GMP rational evaluation, and the
// big-integer backends on one predicate mix.

#include "graphics/geometry/GMExactPoint.h"

#include <benchmark/benchmark.h>
#include <boost/multiprecision/gmp.hpp>
#include <geos_c.h>
#include <gmpxx.h>

#include <random>
#include <vector>

namespace {

using namespace GeoMapper;

// Measures sign predicates over runs of three consecutive points from fixed-seed arrays.
// GridPoints supplies integer points for the comparison with GEOS; CrossingPoints supplies
// homogeneous points X, Y, W for the rational and big-integer comparisons. Conversions to a peer's
// number type happen before the timed loop, so only the arithmetic is measured. The arrays hold
// kCount + 2 points because the last triple starts at index kCount - 1.
constexpr size_t kCount = 1024;

std::vector<TGridPoint> GridPoints() {
    std::mt19937 random(1);
    // The limit lies just below 2^29, so coordinate differences stay below 2^30 and the
    // orientation determinant below 2^61, within 64 bits.
    std::uniform_int_distribution<int32_t> coordinate(-536870910, 536870910);
    std::vector<TGridPoint> points(kCount + 2);
    for (TGridPoint& p : points)
        p = {coordinate(random), coordinate(random)};
    return points;
}

// Crossing points as the sweep makes them: (x0 g + dx l, y0 g + dy l, g) with 62-bit g.
std::vector<TExactPoint> CrossingPoints() {
    std::mt19937_64 random(2);
    std::uniform_int_distribution<int64_t> coordinate(-536870910, 536870910);
    std::uniform_int_distribution<int64_t> big(1, int64_t(1) << 61);
    std::vector<TExactPoint> points(kCount + 2);
    for (TExactPoint& p : points) {
        const TBigInt g = big(random);
        // The remainder keeps l below g, so l / g lies in [0, 1) as a parameter along a segment
        // does. The smallest g is 1, so the division is valid and W is positive.
        const TBigInt l = big(random) % g;
        p = TExactPoint(TBigInt(coordinate(random)) * g + TBigInt(coordinate(random)) * l,
                        TBigInt(coordinate(random)) * g + TBigInt(coordinate(random)) * l, g);
    }
    return points;
}

void OrientationGrid(benchmark::State& state) {
    const std::vector<TGridPoint> p = GridPoints();
    for (auto _ : state)
        for (size_t i = 0; i < kCount; ++i)
            benchmark::DoNotOptimize(Orientation(p[i], p[i + 1], p[i + 2]));
    state.SetItemsProcessed(int64_t(state.iterations() * kCount));
}
BENCHMARK(OrientationGrid);

void GEOSOrientationIndexGrid(benchmark::State& state) {
    const std::vector<TGridPoint> p = GridPoints();
    GEOSContextHandle_t context = GEOS_init_r();
    // The integer coordinates convert to double without rounding, so GEOS judges exactly the same
    // points.
    for (auto _ : state)
        for (size_t i = 0; i < kCount; ++i)
            benchmark::DoNotOptimize(GEOSOrientationIndex_r(context, p[i].x, p[i].y, p[i + 1].x,
                                                            p[i + 1].y, p[i + 2].x, p[i + 2].y));
    GEOS_finish_r(context);
    state.SetItemsProcessed(int64_t(state.iterations() * kCount));
}
BENCHMARK(GEOSOrientationIndexGrid);

void OrientationCrossingPoints(benchmark::State& state) {
    const std::vector<TExactPoint> p = CrossingPoints();
    for (auto _ : state)
        for (size_t i = 0; i < kCount; ++i)
            benchmark::DoNotOptimize(Orientation(p[i], p[i + 1], p[i + 2]));
    state.SetItemsProcessed(int64_t(state.iterations() * kCount));
}
BENCHMARK(OrientationCrossingPoints);

void MpqOrientationCrossingPoints(benchmark::State& state) {
    const std::vector<TExactPoint> p = CrossingPoints();
    std::vector<mpq_class> x, y;
    for (const TExactPoint& e : p) {
        // Decimal text carries the value from one big-integer type to the other without loss.
        x.emplace_back(mpz_class(e.X.str()), mpz_class(e.W.str()));
        y.emplace_back(mpz_class(e.Y.str()), mpz_class(e.W.str()));
        // GMP's rational arithmetic requires operands in lowest terms, and constructing from a
        // numerator and denominator does not reduce them.
        x.back().canonicalize();
        y.back().canonicalize();
    }
    for (auto _ : state)
        for (size_t i = 0; i < kCount; ++i) {
            // Rational operations reduce their results, so the greatest common divisors are part
            // of the measured time.
            const mpq_class v =
                (x[i + 1] - x[i]) * (y[i + 2] - y[i]) - (y[i + 1] - y[i]) * (x[i + 2] - x[i]);
            benchmark::DoNotOptimize(sgn(v));
        }
    state.SetItemsProcessed(int64_t(state.iterations() * kCount));
}
BENCHMARK(MpqOrientationCrossingPoints);

// One predicate mix (orientation of three crossing points, then a coordinate comparison) on each
// candidate big-integer type.
template <class Big>
void BackendMix(benchmark::State& state) {
    const std::vector<TExactPoint> p = CrossingPoints();
    std::vector<Big> X, Y, W;
    for (const TExactPoint& e : p) {
        X.emplace_back(e.X.str());
        Y.emplace_back(e.Y.str());
        W.emplace_back(e.W.str());
    }
    for (auto _ : state)
        for (size_t i = 0; i < kCount; ++i) {
            const size_t a = i, b = i + 1, c = i + 2;
            // Cross-multiplying avoids division: vx is the difference of the x coordinates times
            // W[a] * W[b]. Since W is positive, the sign of cross is that of the true orientation.
            // For (0, 0, 1), (1, 0, 2) and (0, 1, 3), vx = 1, vy = 0, ux = 0 and uy = 1, so cross
            // is 1, a left turn.
            const Big vx = X[b] * W[a] - X[a] * W[b], vy = Y[b] * W[a] - Y[a] * W[b];
            const Big ux = X[c] * W[a] - X[a] * W[c], uy = Y[c] * W[a] - Y[a] * W[c];
            const Big cross = vx * uy - vy * ux;
            benchmark::DoNotOptimize(cross.sign());
            // Positive when point a lies to the right of point b. It is -vx worked out afresh, so
            // that the comparison pays for its own two products.
            const Big compare = X[a] * W[b] - X[b] * W[a];
            benchmark::DoNotOptimize(compare.sign());
        }
    state.SetItemsProcessed(int64_t(state.iterations() * kCount));
}

namespace mp = boost::multiprecision;
// Bits is the storage kept inside the number, not a limit: the 0 leaves the size unbounded, and
// larger values go to the allocator.
template <unsigned Bits>
using TInline = mp::number<mp::cpp_int_backend<Bits, 0, mp::signed_magnitude, mp::unchecked,
                                               std::allocator<mp::limb_type>>,
                           mp::et_off>;
// X stays below 2^91 and W at or below 2^61, so vx stays below 2^153 and cross below 2^307. The
// largest values can therefore outgrow 256 bits and need the heap, while 384 bits hold them
// inline.
BENCHMARK_TEMPLATE(BackendMix, TInline<256>);
BENCHMARK_TEMPLATE(BackendMix, TInline<384>);
BENCHMARK_TEMPLATE(BackendMix, TInline<512>);
BENCHMARK_TEMPLATE(BackendMix, mp::mpz_int);

} // namespace
