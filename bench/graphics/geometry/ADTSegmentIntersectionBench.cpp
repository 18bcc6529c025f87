// Cubic-cubic intersections per second, on random crossing pairs.

#include "graphics/geometry/ADTSegmentIntersection.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

// Intersects one pair of cubics per iteration, drawn from 256 with random control points and a
// fixed seed, and reports both pairs and crossings found per second.
std::vector<ADT::TBezierSegment> Cubics() {
    std::mt19937 random(3);
    std::uniform_real_distribution<double> coordinate(0.0, 100.0);
    std::vector<ADT::TBezierSegment> cubics(256);
    for (ADT::TBezierSegment& s : cubics) {
        s.Degree = 3;
        for (ADT::TDoublePoint& p : s.ControlPoints)
            p = {coordinate(random), coordinate(random)};
    }
    return cubics;
}

void CubicCubicIntersections(benchmark::State& state) {
    const std::vector<ADT::TBezierSegment> cubics = Cubics();
    ADT::TIntersections out;
    size_t i = 0;
    int64_t found = 0;
    for (auto _ : state) {
        // The result object is reused, so it is emptied first and its vectors keep their capacity.
        out.ParametersA.clear();
        out.ParametersB.clear();
        out.Points.clear();
        // Pairs 0 with 1, 1 with 8 and 255 with 250. A cubic is not paired with itself: that needs
        // 6i + 1 divisible by 256, and 6i + 1 is odd.
        const size_t j = (i * 7 + 1) % cubics.size();
        found += ADT::IntersectBezierSegments(cubics[i], cubics[j], out);
        i = (i + 1) % cubics.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["crossings"] = benchmark::Counter(double(found), benchmark::Counter::kIsRate);
}
BENCHMARK(CubicCubicIntersections);

} // namespace
