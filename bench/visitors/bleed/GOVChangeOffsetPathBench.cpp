// The offset outline of the offset-path fix (normalising map, offset engine, second map, outline
// engine) against Clipper's ClipperOffset of the same polygons with the same join and miter
// limit, in the same run: a five-pointed star, an L, a circle of 256 corners and a ragged
// polygon of 200 corners, each grown by 4 and shrunk by 3, with miter and round joins. Counters
// give offsets per second.
#include "core/geometry/GOPathSegments.h"
#include "visitors/bleed/GOVChangeOffsetPath.h"

#include <benchmark/benchmark.h>
#include <polyclipping/clipper.hpp>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using Polygon = std::vector<std::pair<double, double>>;

std::vector<Polygon> OffsetShapes() {
    std::vector<Polygon> shapes;
    Polygon star, circle, ragged;
    for (int i = 0; i < 10; ++i) {
        const double a = M_PI / 2 + i * M_PI / 5, r = i % 2 ? 38.2 : 100;
        star.emplace_back(200 + r * std::cos(a), 200 + r * std::sin(a));
    }
    shapes.push_back(star);
    shapes.push_back({{100, 100}, {250, 100}, {250, 160}, {160, 160}, {160, 300}, {100, 300}});
    for (int i = 0; i < 256; ++i)
        circle.emplace_back(200 + 90 * std::cos(i * 2 * M_PI / 256),
                            200 + 90 * std::sin(i * 2 * M_PI / 256));
    shapes.push_back(circle);
    // A fixed pseudo-random radius per corner.
    uint32_t seed = 280;
    for (int i = 0; i < 200; ++i) {
        seed = seed * 1103515245u + 12345u;
        const double r = 60 + (seed >> 16) % 40;
        ragged.emplace_back(200 + r * std::cos(i * 2 * M_PI / 200),
                            200 + r * std::sin(i * 2 * M_PI / 200));
    }
    shapes.push_back(ragged);
    return shapes;
}

struct OffsetCase {
    double distance;
    int32_t join;
};

const OffsetCase kOffsetCases[] = {{4, 0}, {-3, 0}, {4, 1}, {-3, 1}};

void BM_OffsetPathOutline(benchmark::State& state) {
    std::vector<std::vector<GOPathSegments>> inputs;
    for (const Polygon& shape : OffsetShapes()) {
        GOPathSegments s;
        s.MoveTo({shape[0].first, shape[0].second});
        for (size_t i = 1; i < shape.size(); ++i)
            s.LineTo({shape[i].first, shape[i].second});
        s.ClosePath();
        inputs.push_back({s});
    }
    int64_t offsets = 0;
    for (auto _ : state) {
        for (const OffsetCase& c : kOffsetCases) {
            GOVChangeOffsetPath offset;
            offset.SetDistance(c.distance);
            offset.SetJoinType(c.join);
            for (const std::vector<GOPathSegments>& input : inputs) {
                const GOPathSegments r = offset.OffsetOutline(input, 1);
                benchmark::DoNotOptimize(r.Length());
                ++offsets;
            }
        }
    }
    state.counters["offsets/s"] = benchmark::Counter(double(offsets), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OffsetPathOutline)->Unit(benchmark::kMillisecond);

void BM_ClipperOffset(benchmark::State& state) {
    constexpr double kScale = 1000;
    std::vector<ClipperLib::Paths> inputs;
    for (const Polygon& shape : OffsetShapes()) {
        ClipperLib::Path p;
        for (const auto& xy : shape)
            p.emplace_back(ClipperLib::cInt(std::llround(xy.first * kScale)),
                           ClipperLib::cInt(std::llround(xy.second * kScale)));
        inputs.push_back({p});
    }
    int64_t offsets = 0;
    for (auto _ : state) {
        for (const OffsetCase& c : kOffsetCases) {
            for (const ClipperLib::Paths& input : inputs) {
                // The fix's arc tolerance: 0.02 points.
                ClipperLib::ClipperOffset offset(10, 0.02 * kScale);
                offset.AddPaths(input, c.join == 0 ? ClipperLib::jtMiter : ClipperLib::jtRound,
                                ClipperLib::etClosedPolygon);
                ClipperLib::Paths out;
                offset.Execute(out, c.distance * kScale);
                benchmark::DoNotOptimize(out.size());
                ++offsets;
            }
        }
    }
    state.counters["offsets/s"] = benchmark::Counter(double(offsets), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ClipperOffset)->Unit(benchmark::kMillisecond);

} // namespace
